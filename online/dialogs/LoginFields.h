#pragma once
// The e-mail address and the password of a log-in as the protected store keeps them. A form
// refuses a value that the store would cut, so that what the server registers and what this
// machine stores always match.

#include "platform/core/CString.h"

enum ELoginFieldFit
{
    LOGIN_FIELDS_FIT,
    LOGIN_EMAIL_TOO_LONG,
    LOGIN_PASSWORD_TOO_LONG,
};

// The first of the two values that the store would not keep whole, the e-mail address first.
ELoginFieldFit CheckLoginFields(const CString& strEmail, const CString& strPassword);

// The language of a refusal: the log-in dialog speaks the user's, the sign-up form English.
enum ELoginRefusalText
{
    LOGIN_REFUSAL_TRANSLATED,
    LOGIN_REFUSAL_ENGLISH,
};

// The refusal of a value that does not fit, ending in its limit in bytes; empty for
// LOGIN_FIELDS_FIT.
CString LoginFieldRefusal(ELoginFieldFit fit, ELoginRefusalText text);
