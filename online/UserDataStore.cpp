#include "online/UserDataStore.h"

#include "online/MacAddress.h"
#include "online/Md5Digest.h"
#include "codec/Blowfish.h"
#include "codec/LocDataFile.h"
#include "platform/netid/NetBios.h"
#include "platform/settings/Profile.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr char kSection[] = "Settings";
constexpr int kValueBytes = USERDATA_TEXT_BYTES;  // plain block of every value
constexpr int kCheckBytes = 32;                   // deciphered part of a check value
constexpr int kMaxPassword = USERDATA_PASSWORD_BYTES;
static_assert(kMaxPassword == kCheckBytes - 17, "the address text takes 17 bytes of the check block");

CBlowfishCipher MakeCipher(const std::string& key)
{
    return CBlowfishCipher(reinterpret_cast<const unsigned char*>(key.data()), static_cast<std::uint32_t>(key.size()),
                           CBlowfishBlock());
}

// The address texts a group may have been written with, the one to bind to first: every usable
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

// The address text a group is written with: the adapter to bind to, or the fixed text when no
// adapter is usable.
CString AddressText()
{
    return CandidateAddresses().front().m_strText;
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

// The password of a check value that holds one of this machine's address texts. A check value
// holding another adapter's while a built-in one is there to bind to is written again, bound to
// that one.
bool CheckGroup(const std::string& key, const char* entry, CString& password)
{
    const CString hex = GetProfileString(kSection, entry);
    if (hex.GetLength() != 2 * kValueBytes)
        return false;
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
        if (i > 0 && addresses.front().m_bBuiltin)
            WriteValue(key, entry, addresses.front().m_strText + password);
        return true;
    }
    return false;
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
