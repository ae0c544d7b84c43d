#pragma once
// The sign-up form and the login of the online location list, kept enciphered in the settings
// section "Settings" and bound to this machine by its adapter address text. A group reads as
// absent on another machine: the read then leaves the caller's values as they were. A group
// bound to another of this machine's adapters than the one to bind to reads as present, and when
// the one to bind to is built in, the group's check value is written again, bound to it.

#include "platform/core/CString.h"
#include "platform/core/Object.h"

// What a stored value keeps whole, in bytes of its UTF-8 text: a text value (names, the e-mail
// address, the user name) and the password beside the address text in a group's check value.
inline constexpr int USERDATA_TEXT_BYTES = 40;
inline constexpr int USERDATA_PASSWORD_BYTES = 15;

class CUserDataStore : public CObject
{
public:
    // Whether a text value, or a password, is stored whole; a longer one is cut when written.
    static bool KeepsTextWhole(const CString& strText) { return strText.GetLength() <= USERDATA_TEXT_BYTES; }
    static bool KeepsPasswordWhole(const CString& strPassword)
    {
        return strPassword.GetLength() <= USERDATA_PASSWORD_BYTES;
    }

    void ReadSignUpData(CString& strFirstName, CString& strLastName, CString& strEmail, CString& strCountry,
                        CString& strCity, CString& strPassword);
    void WriteSignUpData(CString strFirstName, CString strLastName, CString strEmail, CString strCountry,
                         CString strCity, CString strPassword);
    void ReadLogin(CString& strUser, CString& strPassword);
    void WriteLogin(CString strUser, CString strPassword);
    // The MD5 digest of the text as 32 upper-case hexadecimal digits.
    CString Md5Hex(CString strText);
};
