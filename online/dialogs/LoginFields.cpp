/*
 * Checks an e-mail address and a password against what CUserDataStore keeps whole, and turns the
 * outcome into a refusal text that ends in the byte limit.
 */
#include "online/dialogs/LoginFields.h"

#include "online/UserDataStore.h"
#include "platform/la/La.h"

ELoginFieldFit CheckLoginFields(const CString& strEmail, const CString& strPassword)
{
    if (!CUserDataStore::KeepsTextWhole(strEmail))
        return LOGIN_EMAIL_TOO_LONG;
    if (!CUserDataStore::KeepsPasswordWhole(strPassword))
        return LOGIN_PASSWORD_TOO_LONG;
    return LOGIN_FIELDS_FIT;
}

CString LoginFieldRefusal(ELoginFieldFit fit, ELoginRefusalText text)
{
    // The English text serves as the translation key and, for LOGIN_REFUSAL_ENGLISH, as the text
    // itself.
    const auto shown = [text](const char* english) {
        return CString(text == LOGIN_REFUSAL_TRANSLATED ? LaGetStr(english) : english);
    };
    // The number is formatted on its own: a translation never becomes a format.
    CString limit;
    switch (fit)
    {
    case LOGIN_FIELDS_FIT: return CString();
    case LOGIN_EMAIL_TOO_LONG:
        limit.Format(" %d", USERDATA_TEXT_BYTES);
        return shown("E-mail address too long to be stored. Bytes at most:") + limit;
    case LOGIN_PASSWORD_TOO_LONG:
        limit.Format(" %d", USERDATA_PASSWORD_BYTES);
        return shown("Password too long to be stored. Bytes at most:") + limit;
    }
    // Reached only for a value outside the enum, and gives an empty text.
    return CString();
}
