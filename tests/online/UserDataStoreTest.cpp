// The protected user-data store over a temporary settings file and a fake adapter list, and the
// adapter address it binds to.

#include "online/MacAddress.h"
#include "online/UserDataStore.h"
#include "codec/Blowfish.h"
#include "codec/LocDataFile.h"
#include "platform/settings/Profile.h"

#include "tests/online/OnlineTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using velmo::netid::AdapterKind;
using velmo::netid::Interface;
using velmo::test::FakeAdapters;
using velmo::test::FakeInterfaces;
using velmo::test::TempSettings;

const std::vector<std::uint8_t> kAdapterA = {0x02, 0x4B, 0x0C, 0x0A, 0xFF, 0x09};
const std::vector<std::uint8_t> kAdapterB = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
const std::vector<std::uint8_t> kSkipped = {0x44, 0x45, 0x53, 0x54, 0x00, 0x00};

// The store's cipher under `key`.
CBlowfishCipher Cipher(const std::string& key)
{
    return CBlowfishCipher(reinterpret_cast<const unsigned char*>(key.data()), std::uint32_t(key.size()), {});
}

std::string AddressText()
{
    char text[18] = "unchanged";
    CMacAddress().GetMacAddress(text);
    return text;
}

TEST(MacAddress, TheAdapterToBindTo)
{
    struct Row
    {
        const char* name;
        std::vector<std::vector<std::uint8_t>> adapters;
        const char* text;
    };
    const Row rows[] = {
        {"one adapter, upper-case digits and leading zeros", {kAdapterA}, "02:4B:0C:0A:FF:09"},
        {"the first of two by name", {kAdapterA, kAdapterB}, "02:4B:0C:0A:FF:09"},
        {"the skipped address gives way to the next", {kSkipped, kAdapterB}, "00:1A:2B:3C:4D:5E"},
        {"only the first four bytes of the skipped address",
         {{0x44, 0x45, 0x53, 0x54, 0x00, 0x01}},
         "44:45:53:54:00:01"},
        {"no adapter leaves the text", {}, "unchanged"},
    };
    for (const Row& row : rows)
    {
        FakeAdapters adapters(row.adapters);
        EXPECT_EQ(AddressText(), row.text) << row.name;
    }
}

TEST(MacAddress, EveryAdapterTheOneToBindToFirst)
{
    FakeAdapters adapters({kAdapterB, kSkipped, kAdapterA});
    const std::vector<CAdapterAddress> found = CMacAddress().GetMacAddresses();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].m_strText, CString("00:1A:2B:3C:4D:5E"));
    EXPECT_EQ(found[1].m_strText, CString("02:4B:0C:0A:FF:09"));
    EXPECT_TRUE(found[0].m_bBuiltin);
}

class UserDataStoreTest : public ::testing::Test
{
protected:
    TempSettings m_settings;
};

// A laptop's and a desktop's interfaces, and those that come and go beside them.
const Interface kEthernet{2, "enp3s0", false, kAdapterB, AdapterKind::Builtin};
const Interface kWireless{3, "wlp2s0", false, kAdapterA, AdapterKind::Builtin};
const Interface kDocker{5, "docker0", false, {0x02, 0x42, 0xAC, 0x11, 0x00, 0x01}, AdapterKind::Other};
const Interface kVeth{6, "veth3f2a", false, {0x6E, 0x1D, 0x02, 0x9A, 0x33, 0x10}, AdapterKind::Other};
const Interface kTap{7, "tap0", false, {0x7A, 0x01, 0x02, 0x03, 0x04, 0x05}, AdapterKind::Other};
const Interface kTun{8, "tun0", false, {}, AdapterKind::Other};
const Interface kUsb{9, "enx00e04c680001", false, {0x00, 0xE0, 0x4C, 0x68, 0x00, 0x01}, AdapterKind::Removable};

// The login and the sign-up data as read now; empty texts when absent.
struct CReadBack
{
    CString m_strUser, m_strPassword, m_strFirst, m_strSignUpPassword;
};

CReadBack ReadBoth()
{
    CReadBack r;
    CUserDataStore().ReadLogin(r.m_strUser, r.m_strPassword);
    CString last, email, country, city;
    CUserDataStore().ReadSignUpData(r.m_strFirst, last, email, country, city, r.m_strSignUpPassword);
    return r;
}

TEST_F(UserDataStoreTest, AnInterfaceComingOrGoingKeepsTheDataReadable)
{
    struct Row
    {
        const char* name;
        std::vector<Interface> written;
        std::vector<Interface> read;
    };
    const Row rows[] = {
        {"a container bridge comes", {kEthernet}, {kEthernet, kDocker}},
        {"a container bridge goes", {kEthernet, kDocker}, {kEthernet}},
        {"a container's veth comes", {kEthernet, kDocker}, {kEthernet, kDocker, kVeth}},
        {"a VPN tap comes", {kWireless}, {kWireless, kTap, kTun}},
        {"a VPN tap goes", {kWireless, kTap, kTun}, {kWireless}},
        {"a USB adapter comes", {kWireless}, {kWireless, kUsb}},
        {"a USB adapter goes", {kWireless, kUsb}, {kWireless}},
        {"a USB adapter comes beside a bridge only", {kDocker}, {kDocker, kUsb}},
        {"a bridge comes without a built-in adapter", {kVeth}, {kVeth, kDocker}},
    };
    for (const Row& row : rows)
    {
        TempSettings settings;
        {
            FakeInterfaces interfaces(row.written);
            CUserDataStore().WriteLogin("a@b.c", "pw");
            CUserDataStore().WriteSignUpData("Ada", "L", "a@b.c", "UK", "London", "signpw");
        }
        // After the change, and back again.
        for (const auto* list : {&row.read, &row.written, &row.read})
        {
            FakeInterfaces interfaces(*list);
            const CReadBack r = ReadBoth();
            EXPECT_EQ(r.m_strUser, CString("a@b.c")) << row.name;
            EXPECT_EQ(r.m_strPassword, CString("pw")) << row.name;
            EXPECT_EQ(r.m_strFirst, CString("Ada")) << row.name;
            EXPECT_EQ(r.m_strSignUpPassword, CString("signpw")) << row.name;
        }
    }
}

// The plain text of a check value, up to its first zero byte.
std::string CheckText(const std::string& key, const char* entry)
{
    char plain[41] = {};
    Cipher(key).DecryptFromHex(GetProfileString("Settings", entry), 40, plain);
    return plain;
}

TEST_F(UserDataStoreTest, DataBoundToAnotherAdapterIsReadAndBoundAgain)
{
    {
        // Written while the bridge was the adapter bound to, or on a machine without an adapter.
        FakeInterfaces interfaces({kDocker});
        CUserDataStore().WriteLogin("a@b.c", "pw");
    }
    {
        FakeInterfaces interfaces({});
        CUserDataStore().WriteSignUpData("Ada", "L", "a@b.c", "UK", "London", "signpw");
    }
    ASSERT_EQ(CheckText(GetFirstFixedKey(), "var11"), "02:42:AC:11:00:01pw");
    ASSERT_EQ(CheckText(GetSecondFixedKey(), "var4"), std::string(NETID_NO_ADAPTER_TEXT) + "signpw");
    {
        FakeInterfaces interfaces({kEthernet, kDocker});
        const CReadBack r = ReadBoth();
        EXPECT_EQ(r.m_strPassword, CString("pw"));
        EXPECT_EQ(r.m_strSignUpPassword, CString("signpw"));
        EXPECT_EQ(CheckText(GetFirstFixedKey(), "var11"), "00:1A:2B:3C:4D:5Epw");
        EXPECT_EQ(CheckText(GetSecondFixedKey(), "var4"), "00:1A:2B:3C:4D:5Esignpw");
    }
    // Now bound to the built-in adapter, the data outlives the bridge.
    FakeInterfaces interfaces({kEthernet});
    const CReadBack r = ReadBoth();
    EXPECT_EQ(r.m_strUser, CString("a@b.c"));
    EXPECT_EQ(r.m_strFirst, CString("Ada"));
    EXPECT_EQ(r.m_strSignUpPassword, CString("signpw"));
}

TEST_F(UserDataStoreTest, LoginRoundTripOnTheSameMachineOnly)
{
    {
        FakeAdapters adapters({kAdapterA});
        CUserDataStore().WriteLogin("User@Example.org", "Secret1");
        CString user = "NOEMAIL", password = "NOPASS";
        CUserDataStore().ReadLogin(user, password);
        EXPECT_EQ(user, CString("User@Example.org"));
        EXPECT_EQ(password, CString("Secret1"));
    }
    {
        FakeAdapters adapters({kAdapterB});
        CString user = "NOEMAIL", password = "NOPASS";
        CUserDataStore().ReadLogin(user, password);
        EXPECT_EQ(user, CString("NOEMAIL"));
        EXPECT_EQ(password, CString("NOPASS"));
    }
}

TEST_F(UserDataStoreTest, StoredValuesAreTheCfbCipherOfTheirPlainBlocks)
{
    FakeAdapters adapters({kAdapterA});
    CUserDataStore().WriteLogin("a@b.c", "pw");
    const CString stored = GetProfileString("Settings", "var11");
    ASSERT_EQ(stored.GetLength(), 80);
    for (char ch : stored.Str())
        EXPECT_TRUE((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F')) << stored.GetString();
    char plain[41];
    Cipher(GetFirstFixedKey()).DecryptFromHex(stored, 40, plain);
    EXPECT_EQ(std::string(plain, 40), std::string("02:4B:0C:0A:FF:09pw") + std::string(21, '\0'));
    // Equal texts under the same key give equal values: each value starts its own chain.
    CUserDataStore().WriteLogin("a@b.c", "pw");
    EXPECT_EQ(GetProfileString("Settings", "var11"), stored);
}

TEST_F(UserDataStoreTest, LoginLengthRules)
{
    FakeAdapters adapters({kAdapterA});
    struct Row
    {
        const char* name;
        CString user;
        CString password;
        bool present;
        CString wantUser;
        CString wantPassword;
    };
    const CString user45(std::string(45, 'u'));
    const auto repeat = [](const char* letter, int count) {
        CString text;
        for (int i = 0; i < count; ++i)
            text += letter;
        return text;
    };
    const CString cyrillic25 = repeat("\u0436", 25), cyrillic19 = repeat("\u0436", 19);
    const CString umlauts8 = repeat("\u00e4", 8), umlauts7 = repeat("\u00e4", 7);
    const Row rows[] = {
        {"empty password reads as absent", "a@b.c", "", false, "", ""},
        {"empty user name reads back empty", "", "pw", true, "", "pw"},
        {"password of 20 reads back as 15", "a@b.c", "12345678901234567890", true, "a@b.c", "123456789012345"},
        {"user name of 45 reads back as 40", user45, "pw", true, CString(std::string(40, 'u')), "pw"},
        // The blocks hold bytes: a text cut to them keeps whole characters.
        {"user name of 51 bytes keeps the 19 letters that fit whole", "a" + cyrillic25, "pw", true, "a" + cyrillic19,
         "pw"},
        {"password of 16 bytes keeps the 7 letters that fit whole", "a@b.c", umlauts8, true, "a@b.c", umlauts7},
        {"user name of 40 bytes in two-byte letters reads back whole", "aa" + cyrillic19, "pw", true, "aa" + cyrillic19,
         "pw"},
        {"password of 15 bytes in two-byte letters reads back whole", "a@b.c", "a" + umlauts7, true, "a@b.c",
         "a" + umlauts7},
    };
    for (const Row& row : rows)
    {
        CUserDataStore().WriteLogin(row.user, row.password);
        CString user = "NOEMAIL", password = "NOPASS";
        CUserDataStore().ReadLogin(user, password);
        if (row.present)
        {
            EXPECT_EQ(user, row.wantUser) << row.name;
            EXPECT_EQ(password, row.wantPassword) << row.name;
        }
        else
        {
            EXPECT_EQ(user, CString("NOEMAIL")) << row.name;
            EXPECT_EQ(password, CString("NOPASS")) << row.name;
        }
    }
}

TEST_F(UserDataStoreTest, CheckValueOfWrongLengthOrMissingReadsAsAbsent)
{
    FakeAdapters adapters({kAdapterA});
    CUserDataStore().WriteLogin("a@b.c", "pw");
    const CString good = GetProfileString("Settings", "var11");
    for (const CString& bad : {good.Left(79), good + "0", CString()})
    {
        WriteProfileString("Settings", "var11", bad);
        CString user = "NOEMAIL", password = "NOPASS";
        CUserDataStore().ReadLogin(user, password);
        EXPECT_EQ(user, CString("NOEMAIL")) << bad.GetLength();
    }
}

TEST_F(UserDataStoreTest, AddressTextAnywhereInTheCheckValuePasses)
{
    FakeAdapters adapters({kAdapterA});
    CUserDataStore().WriteLogin("a@b.c", "unused");
    // A check value holding the address text after the password's first characters.
    char hex[81];
    Cipher(GetFirstFixedKey()).EncryptToHex("xy02:4B:0C:0A:FF:09z", 40, hex);
    WriteProfileString("Settings", "var11", hex);
    CString user, password;
    CUserDataStore().ReadLogin(user, password);
    EXPECT_EQ(user, CString("a@b.c"));
    EXPECT_EQ(password, CString("xyz"));
}

TEST_F(UserDataStoreTest, SignUpRoundTripAndGroupsIndependent)
{
    FakeAdapters adapters({kAdapterA});
    CUserDataStore().WriteSignUpData("Jürgen", "Weiß", "J@Example.org", "Deutschland", "Köln", "twelvechars1");
    CUserDataStore().WriteLogin("other@example.org", "loginpw");
    CString first, last, email, country, city, password;
    CUserDataStore().ReadSignUpData(first, last, email, country, city, password);
    EXPECT_EQ(first, CString("Jürgen"));
    EXPECT_EQ(last, CString("Weiß"));
    EXPECT_EQ(email, CString("J@Example.org"));
    EXPECT_EQ(country, CString("Deutschland"));
    EXPECT_EQ(city, CString("Köln"));
    EXPECT_EQ(password, CString("twelvechars1"));
    CString user, loginPassword;
    CUserDataStore().ReadLogin(user, loginPassword);
    EXPECT_EQ(user, CString("other@example.org"));
    EXPECT_EQ(loginPassword, CString("loginpw"));
}

TEST_F(UserDataStoreTest, SignUpOnAnotherMachineLeavesTheCallersValues)
{
    {
        FakeAdapters adapters({kAdapterA});
        CUserDataStore().WriteSignUpData("A", "B", "c@d.e", "F", "G", "secret");
    }
    FakeAdapters adapters({kAdapterB});
    CString first = "1", last = "2", email = "3", country = "4", city = "5", password = "6";
    CUserDataStore().ReadSignUpData(first, last, email, country, city, password);
    EXPECT_EQ(first + last + email + country + city + password, CString("123456"));
}

TEST_F(UserDataStoreTest, NoAdapterUsesOneFixedTextForWritingAndReading)
{
    FakeAdapters adapters({});
    CUserDataStore().WriteLogin("a@b.c", "pw");
    CString user, password;
    CUserDataStore().ReadLogin(user, password);
    EXPECT_EQ(password, CString("pw"));
}

}  // namespace
