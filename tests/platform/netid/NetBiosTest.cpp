// The NetBIOS calls over a fake interface list and over the machine's own.

#include "platform/netid/NetBios.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

using velmo::netid::Interface;
using velmo::netid::SetInterfaceSource;

class NetBios : public ::testing::Test
{
protected:
    void TearDown() override { SetInterfaceSource({}); }

    void UseInterfaces(std::vector<Interface> list)
    {
        SetInterfaceSource([list] { return list; });
    }
};

UCHAR Command(UCHAR command, UCHAR lana, void* buffer, WORD length)
{
    NCB ncb;
    std::memset(&ncb, 0, sizeof ncb);
    ncb.ncb_command = command;
    ncb.ncb_lana_num = lana;
    ncb.ncb_buffer = static_cast<UCHAR*>(buffer);
    ncb.ncb_length = length;
    const UCHAR code = Netbios(&ncb);
    EXPECT_EQ(ncb.ncb_retcode, code);
    return code;
}

// The whole walk a caller makes: enumerate, then reset and read every listed adapter; the text of
// the last that answers. Starts from the fixed text for "no adapter".
std::string LastAdapterText()
{
    std::string text = NETID_NO_ADAPTER_TEXT;
    LANA_ENUM list{};
    if (Command(NCBENUM, 0, &list, sizeof list) != NRC_GOODRET)
        return text;
    for (int i = 0; i < list.length; ++i)
    {
        UCHAR status[1024] = {};
        if (Command(NCBRESET, list.lana[i], nullptr, 0) != NRC_GOODRET ||
            Command(NCBASTAT, list.lana[i], status, sizeof status) != NRC_GOODRET)
            continue;
        char buf[18];
        std::snprintf(buf, sizeof buf, "%02X:%02X:%02X:%02X:%02X:%02X", status[0], status[1], status[2], status[3],
                      status[4], status[5]);
        text = buf;
    }
    return text;
}

TEST_F(NetBios, AdaptersInIndexOrderSkippingUnusable)
{
    UseInterfaces({
        {3, "wlan0", false, {0x02, 0x4B, 0x0C, 0x0A, 0xFF, 0x09}},
        {1, "lo", true, {0, 0, 0, 0, 0, 0}},
        {2, "eth0", false, {0x00, 0x11, 0x22, 0x33, 0x44, 0x55}},
        {4, "dummy0", false, {0, 0, 0, 0, 0, 0}},
        {5, "tun0", false, {}},
        {6, "ib0", false, std::vector<std::uint8_t>(20, 0xAA)},
        {7, "lo2", true, {1, 2, 3, 4, 5, 6}},
    });
    LANA_ENUM list{};
    ASSERT_EQ(Command(NCBENUM, 0, &list, sizeof list), NRC_GOODRET);
    ASSERT_EQ(list.length, 2);
    EXPECT_EQ(list.lana[0], 0);
    EXPECT_EQ(list.lana[1], 1);

    ADAPTER_STATUS status{};
    ASSERT_EQ(Command(NCBASTAT, 0, &status, sizeof status), NRC_GOODRET);
    const UCHAR eth0[6] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55};
    EXPECT_EQ(std::memcmp(status.adapter_address, eth0, 6), 0) << "index 2 comes before index 3";

    EXPECT_EQ(LastAdapterText(), "02:4B:0C:0A:FF:09") << "upper-case digits, leading zeros kept";
}

TEST_F(NetBios, CommandsOutsideTheList)
{
    UseInterfaces({{2, "eth0", false, {1, 2, 3, 4, 5, 6}}});
    UCHAR status[1024] = {};
    const struct
    {
        const char* name;
        UCHAR command;
        UCHAR lana;
        void* buffer;
        WORD length;
        UCHAR want;
    } rows[] = {
        {"reset the listed adapter", NCBRESET, 0, nullptr, 0, NRC_GOODRET},
        {"reset an adapter not listed", NCBRESET, 1, nullptr, 0, NRC_BRIDGE},
        {"status of an adapter not listed", NCBASTAT, 9, status, sizeof status, NRC_BRIDGE},
        {"status without a buffer", NCBASTAT, 0, nullptr, 0, NRC_BUFLEN},
        {"status into six bytes", NCBASTAT, 0, status, 6, NRC_INCOMP},
        {"enumerate without a buffer", NCBENUM, 0, nullptr, 0, NRC_BUFLEN},
        {"unknown command", 0x7F, 0, nullptr, 0, NRC_ILLCMD},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Command(row.command, row.lana, row.buffer, row.length), row.want) << row.name;
    const UCHAR want[6] = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(std::memcmp(status, want, 6), 0) << "a cut status still carries the address";
    EXPECT_EQ(Netbios(nullptr), NRC_ILLCMD);
}

TEST_F(NetBios, NoAdapterListsNone)
{
    UseInterfaces({{1, "lo", true, {0, 0, 0, 0, 0, 0}}});
    LANA_ENUM list{};
    list.length = 99;
    ASSERT_EQ(Command(NCBENUM, 0, &list, sizeof list), NRC_GOODRET);
    EXPECT_EQ(list.length, 0);
    EXPECT_EQ(LastAdapterText(), NETID_NO_ADAPTER_TEXT);
}

TEST_F(NetBios, MachineInterfaces)
{
    const auto interfaces = velmo::netid::SystemInterfaces();
    for (const Interface& i : interfaces)
    {
        if (i.name == "lo")
        {
            EXPECT_TRUE(i.loopback);
        }
    }
    for (const auto& address : velmo::netid::UsableAdapters())
        EXPECT_TRUE(address != (std::array<std::uint8_t, 6>{})) << "all-zero addresses are skipped";
    const std::string text = LastAdapterText();
    EXPECT_EQ(text.size(), 17u) << text;
}

}  // namespace
