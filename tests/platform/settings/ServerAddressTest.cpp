// Addresses of the default server moved to the one the settings name.

#include "platform/settings/ServerAddress.h"

#include "platform/settings/Profile.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <string>

namespace {

class ServerAddressTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        setenv("VELMO_CONFIG", m_dir.filePath("settings.conf").toUtf8().constData(), 1);
    }
    void TearDown() override { unsetenv("VELMO_CONFIG"); }

    static void Configure(const char* host, int port)
    {
        WriteProfileString("Online", "Host", host);
        WriteProfileInt("Online", "Port", port);
    }

    QTemporaryDir m_dir;
};

TEST(ServerAddress, HostFieldNamesThePortUnlessItIs80)
{
    struct Row
    {
        const char* host;
        USHORT port;
        const char* field;
    };
    const Row rows[] = {
        {"127.0.0.1", 8080, "127.0.0.1:8080"},
        {"www.example.org", 80, "www.example.org"},
        {"www.example.org", 443, "www.example.org:443"},
        {"h", 1, "h:1"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(FormatHostField(row.host, row.port), CString(row.field)) << row.host << " " << row.port;
}

TEST_F(ServerAddressTest, TextsFollowTheConfiguredServer)
{
    Configure("sky.example.org", 9090);
    struct Case
    {
        const char* name;
        const char* text;
        const char* want;
    };
    const Case cases[] = {
        {"a page keeps its path", "http://127.0.0.1:8080/EN/manual.php", "http://sky.example.org:9090/EN/manual.php"},
        {"the site's closing slash goes", "Get your free copy at http://127.0.0.1:8080/ !",
         "Get your free copy at http://sky.example.org:9090 !"},
        {"before a line break code", "link: http://127.0.0.1:8080/%0A%0APS",
         "link: http://sky.example.org:9090%0A%0APS"},
        {"the site at the end", "Visit http://127.0.0.1:8080", "Visit http://sky.example.org:9090"},
        {"a slash at the end", "http://127.0.0.1:8080/", "http://sky.example.org:9090"},
        {"every address", "a http://127.0.0.1:8080/x b http://127.0.0.1:8080 c",
         "a http://sky.example.org:9090/x b http://sky.example.org:9090 c"},
        {"another port", "http://127.0.0.1:80800/x", "http://127.0.0.1:80800/x"},
        {"another host", "http://127.0.0.1:8080.example.org/x", "http://127.0.0.1:8080.example.org/x"},
        {"another server", "https://example.org/DE/manual.php", "https://example.org/DE/manual.php"},
        {"no address", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WithOnlineServer(c.text), CString(c.want)) << c.name;
}

// A configured host and port stand as they are up to their limits; past them the default does.
TEST_F(ServerAddressTest, ConfiguredHostAndPortUpToTheirLimits)
{
    struct Row
    {
        const char* name;
        std::string host;
        int port;
        std::string wantHost;
        USHORT wantPort;
    };
    // Four labels of 63, 63, 63 and 61 letters and their three dots.
    const std::string host253 =
        std::string(63, 'a') + "." + std::string(63, 'b') + "." + std::string(63, 'c') + "." + std::string(61, 'd');
    ASSERT_EQ(host253.size(), 253u);
    const Row rows[] = {
        {"a host of 253 characters", host253, 8080, host253, 8080},
        {"a host of 254 characters", host253 + "d", 8080, ONLINE_DEFAULT_HOST, 8080},
        {"a host with a hyphen", "velmo-server.example.org", 8080, "velmo-server.example.org", 8080},
        {"port 65535", "sky.example.org", 65535, "sky.example.org", 65535},
        {"port 65536", "sky.example.org", 65536, "sky.example.org", ONLINE_DEFAULT_PORT},
        {"port 1", "sky.example.org", 1, "sky.example.org", 1},
        {"port 0", "sky.example.org", 0, "sky.example.org", ONLINE_DEFAULT_PORT},
        {"port -1", "sky.example.org", -1, "sky.example.org", ONLINE_DEFAULT_PORT},
    };
    for (const Row& row : rows)
    {
        Configure(row.host.c_str(), row.port);
        EXPECT_EQ(GetOnlineServerHost(), CString(row.wantHost)) << row.name;
        EXPECT_EQ(GetOnlineServerPort(), row.wantPort) << row.name;
    }
}

TEST_F(ServerAddressTest, PortEightyAndTheDefault)
{
    EXPECT_EQ(WithOnlineServer("Get your free copy at http://127.0.0.1:8080/ !"),
              CString("Get your free copy at http://127.0.0.1:8080 !"));
    EXPECT_EQ(WithOnlineServer("http://127.0.0.1:8080/EN/manual.php"), CString("http://127.0.0.1:8080/EN/manual.php"));
    Configure("sky.example.org", 80);
    EXPECT_EQ(WithOnlineServer("http://127.0.0.1:8080/EN/manual.php"), CString("http://sky.example.org/EN/manual.php"));
    // A host the setting may not hold is the default one.
    Configure("evil.example.org/x?", 9090);
    EXPECT_EQ(WithOnlineServer("http://127.0.0.1:8080/"), CString("http://127.0.0.1:9090"));
}

// A stored host outside the host-name alphabet gives the default.
TEST_F(ServerAddressTest, HostsOutsideTheAlphabetGiveTheDefault)
{
    const struct
    {
        std::string stored;
        const char* host;
    } hosts[] = {
        {"Sky-1.example_org", "Sky-1.example_org"},       {"", ONLINE_DEFAULT_HOST},
        {"sky example.org", ONLINE_DEFAULT_HOST},         {"sky.example.org:80", ONLINE_DEFAULT_HOST},
        {"user@sky.example.org", ONLINE_DEFAULT_HOST},    {"sky.example.org/", ONLINE_DEFAULT_HOST},
        {"z\u00fcrich.example.org", ONLINE_DEFAULT_HOST},
    };
    for (const auto& row : hosts)
    {
        WriteProfileString("Online", "Host", row.stored.c_str());
        EXPECT_EQ(GetOnlineServerHost(), CString(row.host)) << '"' << row.stored << '"';
    }
}

}  // namespace
