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
#include <vector>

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

// The address text a group is written with: the adapter to bind to, or a fixed text when no
// adapter is usable.
CString AddressText()
{
    char text[18];
    std::snprintf(text, sizeof text, "%s", NETID_NO_ADAPTER_TEXT);
    CMacAddress().GetMacAddress(text);
    return text;
}

// The address texts a group may have been written with, AddressText() first: every usable
// adapter's, since the adapter bound to may have been another one while it was written, and the
// fixed text of a machine without one.
std::vector<CAdapterAddress> CandidateAddresses()
{
    std::vector<CAdapterAddress> addresses = CMacAddress().GetMacAddresses();
    CAdapterAddress none;
    none.m_strText = NETID_NO_ADAPTER_TEXT;
    addresses.push_back(none);
    return addresses;
}

void WriteValue(const std::string& key, const char* entry, const CString& text)
{
    char plain[kValueBytes + 1] = {};
    const CString whole = Utf8Prefix(text, kValueBytes);
    std::memcpy(plain, whole.GetString(), static_cast<std::size_t>(whole.GetLength()));
    char hex[2 * kValueBytes + 1] = {};
    MakeCipher(key).EncryptToHex(plain, kValueBytes, hex);
    WriteProfileString(kSection, entry, hex);
}

CString ReadValue(const std::string& key, const char* entry)
{
    const CString hex = GetProfileString(kSection, entry);
    char plain[kValueBytes + 1] = {};
    MakeCipher(key).DecryptFromHex(hex, kValueBytes, plain);
    return Utf8Prefix(plain, kValueBytes);
}

enum class ECheck
{
    Failed,
    Bound,   // holds an address text of this machine
    Rebind,  // holds another adapter's while a built-in one is there to bind to: write it again
};

// The password of a check value that holds one of this machine's address texts.
ECheck CheckGroup(const std::string& key, const char* entry, CString& password)
{
    const CString hex = GetProfileString(kSection, entry);
    if (hex.GetLength() != 2 * kValueBytes)
        return ECheck::Failed;
    char plain[kCheckBytes + 1] = {};
    MakeCipher(key).DecryptFromHex(hex, kCheckBytes, plain);
    const std::vector<CAdapterAddress> addresses = CandidateAddresses();
    for (std::size_t i = 0; i < addresses.size(); ++i)
    {
        // The bytes read may end inside a character of the password.
        CString text = Utf8Prefix(plain, kCheckBytes);
        if (text.Find(addresses[i].m_strText) < 0)
            continue;
        text.Replace(addresses[i].m_strText, "");
        if (text.IsEmpty() || text.GetLength() > kMaxPassword)
            continue;
        password = text;
        // Moving a group to an adapter that may go as well could only lose it.
        return i > 0 && addresses.front().m_bBuiltin ? ECheck::Rebind : ECheck::Bound;
    }
    return ECheck::Failed;
}

}  // namespace

void CUserDataStore::ReadSignUpData(CString& strFirstName, CString& strLastName, CString& strEmail, CString& strCountry,
                                    CString& strCity, CString& strPassword)
{
    CString password;
    const ECheck check = CheckGroup(GetSecondFixedKey(), "var4", password);
    if (check == ECheck::Failed)
        return;
    const std::string first = GetFirstFixedKey();
    strFirstName = ReadValue(first, "var1");
    strLastName = ReadValue(first, "var2");
    strEmail = ReadValue(GetSecondFixedKey(), "var3");
    strCountry = ReadValue(first, "var5");
    strCity = ReadValue(first, "var6");
    strPassword = password;
    if (check == ECheck::Rebind)
        WriteSignUpData(strFirstName, strLastName, strEmail, strCountry, strCity, strPassword);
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
    const ECheck check = CheckGroup(first, "var11", password);
    if (check == ECheck::Failed)
        return;
    strUser = ReadValue(first, "var10");
    strPassword = password;
    if (check == ECheck::Rebind)
        WriteLogin(strUser, strPassword);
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
