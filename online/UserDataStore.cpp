#include "online/UserDataStore.h"

#include "online/MacAddress.h"
#include "online/Md5Digest.h"
#include "codec/Blowfish.h"
#include "codec/LocDataFile.h"
#include "platform/netid/NetBios.h"
#include "platform/settings/Profile.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr char kSection[] = "Settings";
constexpr int kValueBytes = 40;  // plain block of every value
constexpr int kCheckBytes = 32;  // deciphered part of a check value
constexpr int kMaxPassword = 15;

CBlowfishCipher MakeCipher(const std::string& key)
{
    return CBlowfishCipher(reinterpret_cast<const unsigned char*>(key.data()), static_cast<std::uint32_t>(key.size()),
                           CBlowfishBlock());
}

// The address text of this machine; a fixed text when no adapter is usable.
CString AddressText()
{
    char text[18];
    std::snprintf(text, sizeof text, "%s", NETID_NO_ADAPTER_TEXT);
    CMacAddress().GetMacAddress(text);
    return text;
}

void WriteValue(const std::string& key, const char* entry, const CString& text)
{
    char plain[kValueBytes + 1] = {};
    std::strncpy(plain, text.GetString(), kValueBytes);
    char hex[2 * kValueBytes + 1] = {};
    MakeCipher(key).EncryptToHex(plain, kValueBytes, hex);
    WriteProfileString(kSection, entry, hex);
}

CString ReadValue(const std::string& key, const char* entry)
{
    const CString hex = GetProfileString(kSection, entry);
    char plain[kValueBytes + 1] = {};
    MakeCipher(key).DecryptFromHex(hex, kValueBytes, plain);
    return plain;
}

// The password of a check value that holds this machine's address text, or false.
bool CheckGroup(const std::string& key, const char* entry, CString& password)
{
    const CString hex = GetProfileString(kSection, entry);
    if (hex.GetLength() != 2 * kValueBytes)
        return false;
    char plain[kCheckBytes + 1] = {};
    MakeCipher(key).DecryptFromHex(hex, kCheckBytes, plain);
    CString text = plain;
    const CString address = AddressText();
    if (text.Find(address) < 0)
        return false;
    text.Replace(address, "");
    if (text.IsEmpty() || text.GetLength() > kMaxPassword)
        return false;
    password = text;
    return true;
}

}  // namespace

void CUserDataStore::ReadSignUpData(CString& strFirstName, CString& strLastName, CString& strEmail, CString& strCountry,
                                    CString& strCity, CString& strPassword)
{
    CString password;
    if (!CheckGroup(GetSecondFixedKey(), "var4", password))
        return;
    const std::string first = GetFirstFixedKey();
    strFirstName = ReadValue(first, "var1");
    strLastName = ReadValue(first, "var2");
    strEmail = ReadValue(GetSecondFixedKey(), "var3");
    strCountry = ReadValue(first, "var5");
    strCity = ReadValue(first, "var6");
    strPassword = password;
}

void CUserDataStore::WriteSignUpData(CString strFirstName, CString strLastName, CString strEmail, CString strCountry,
                                     CString strCity, CString strPassword)
{
    const CString address = AddressText();
    const std::string first = GetFirstFixedKey();
    const std::string second = GetSecondFixedKey();
    WriteValue(first, "var1", strFirstName);
    WriteValue(first, "var2", strLastName);
    WriteValue(second, "var3", strEmail);
    WriteValue(second, "var4", address + strPassword);
    WriteValue(first, "var5", strCountry);
    WriteValue(first, "var6", strCity);
}

void CUserDataStore::ReadLogin(CString& strUser, CString& strPassword)
{
    const std::string first = GetFirstFixedKey();
    CString password;
    if (!CheckGroup(first, "var11", password))
        return;
    strUser = ReadValue(first, "var10");
    strPassword = password;
}

void CUserDataStore::WriteLogin(CString strUser, CString strPassword)
{
    const CString address = AddressText();
    const std::string first = GetFirstFixedKey();
    WriteValue(first, "var10", strUser);
    WriteValue(first, "var11", address + strPassword);
}

CString CUserDataStore::Md5Hex(CString strText)
{
    return CString(Md5HexDigest(strText.Str(), HEX_UPPER));
}
