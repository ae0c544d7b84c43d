// The NetBIOS calls over a fake interface list and over the machine's own.

#include "platform/netid/NetBios.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using velmo::netid::AdapterKind;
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

TEST_F(NetBios, UnusableInterfacesAreLeftOut)
{
    UseInterfaces({
        {3, "wlan0", false, {0x02, 0x4B, 0x0C, 0x0A, 0xFF, 0x09}, AdapterKind::Builtin},
        {1, "lo", true, {0, 0, 0, 0, 0, 0}},
        {2, "eth0", false, {0x00, 0x11, 0x22, 0x33, 0x44, 0x55}},
        {4, "dummy0", false, {0, 0, 0, 0, 0, 0}, AdapterKind::Builtin},
        {5, "tun0", false, {}},
        {6, "ib0", false, std::vector<std::uint8_t>(20, 0xAA), AdapterKind::Builtin},
        {7, "lo2", true, {1, 2, 3, 4, 5, 6}, AdapterKind::Builtin},
    });
    LANA_ENUM list{};
    ASSERT_EQ(Command(NCBENUM, 0, &list, sizeof list), NRC_GOODRET);
    ASSERT_EQ(list.length, 2);
    EXPECT_EQ(list.lana[0], 0);
    EXPECT_EQ(list.lana[1], 1);

    ADAPTER_STATUS status{};
    ASSERT_EQ(Command(NCBASTAT, 0, &status, sizeof status), NRC_GOODRET);
    const UCHAR eth0[6] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55};
    EXPECT_EQ(std::memcmp(status.adapter_address, eth0, 6), 0) << "the one to bind to comes last";

    EXPECT_EQ(LastAdapterText(), "02:4B:0C:0A:FF:09") << "upper-case digits, leading zeros kept";
}

TEST_F(NetBios, TheAdapterToBindToComesLast)
{
    const Interface builtinB{4, "enp3s0", false, {0xB0, 0, 0, 0, 0, 1}, AdapterKind::Builtin};
    const Interface builtinW{2, "wlp2s0", false, {0xA0, 0, 0, 0, 0, 1}, AdapterKind::Builtin};
    const Interface usb{9, "enx00e04c680001", false, {0xC0, 0, 0, 0, 0, 1}, AdapterKind::Removable};
    const Interface docker{5, "docker0", false, {0xD0, 0, 0, 0, 0, 1}, AdapterKind::Other};
    const Interface tap{6, "tap0", false, {0xE0, 0, 0, 0, 0, 1}, AdapterKind::Other};
    const Interface bridge{1, "br-lan", false, {0xF0, 0, 0, 0, 0, 1}, AdapterKind::Other};
    struct Row
    {
        const char* name;
        std::vector<Interface> interfaces;
        const char* last;
    };
    const Row rows[] = {
        {"a built-in adapter before a later bridge", {builtinW, docker}, "A0:00:00:00:00:01"},
        {"a built-in adapter before an earlier bridge", {bridge, builtinW}, "A0:00:00:00:00:01"},
        {"the first built-in adapter by name", {builtinW, builtinB, tap}, "B0:00:00:00:00:01"},
        {"a built-in adapter before a USB adapter named before it", {builtinW, usb}, "A0:00:00:00:00:01"},
        {"a USB adapter before a bridge", {docker, usb}, "C0:00:00:00:00:01"},
        {"without a device, the first by name", {tap, docker, bridge}, "F0:00:00:00:00:01"},
    };
    for (const Row& row : rows)
    {
        UseInterfaces(row.interfaces);
        EXPECT_EQ(LastAdapterText(), row.last) << row.name;
        const auto adapters = velmo::netid::UsableAdapters();
        EXPECT_EQ(adapters.size(), row.interfaces.size()) << row.name;
    }
}

// A folder laid out like the system's folder of network interfaces.
class InterfaceFolder
{
public:
    InterfaceFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "netid-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            m_root = pattern;
        std::filesystem::create_directories(m_root / "bus" / "usb");
        std::filesystem::create_directories(m_root / "bus" / "pci");
    }
    ~InterfaceFolder() { std::filesystem::remove_all(m_root); }
    std::string Net() const { return (m_root / "net").string(); }

    // An interface with these entries: "device:<bus>" (a device on that bus), "bridge", "tun_flags",
    // "uevent:<text>", "iflink:<n>" (ifindex is 7).
    void Add(const std::string& name, std::initializer_list<std::string> entries)
    {
        const auto folder = m_root / "net" / name;
        std::filesystem::create_directories(folder);
        Write(folder / "ifindex", "7\n");
        Write(folder / "iflink", "7\n");
        for (const std::string& entry : entries)
        {
            const auto colon = entry.find(':');
            const std::string key = entry.substr(0, colon);
            const std::string value = colon == std::string::npos ? "" : entry.substr(colon + 1);
            if (key == "device")
            {
                std::filesystem::create_directories(folder / "device");
                std::filesystem::create_directory_symlink(m_root / "bus" / value, folder / "device" / "subsystem");
            }
            else if (key == "bridge")
                std::filesystem::create_directories(folder / "bridge");
            else
                Write(folder / key, value + "\n");
        }
    }

private:
    static void Write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }
    std::filesystem::path m_root;
};

TEST(NetIdClassify, WhatStandsBehindAnInterface)
{
    InterfaceFolder sys;
    sys.Add("enp3s0", {"device:pci", "uevent:INTERFACE=enp3s0"});
    sys.Add("wlp2s0", {"device:pci", "uevent:DEVTYPE=wlan"});
    sys.Add("enx00e04c680001", {"device:usb"});
    sys.Add("docker0", {"bridge", "uevent:DEVTYPE=bridge"});
    sys.Add("tap0", {"tun_flags:0x1002"});
    sys.Add("tapdev", {"device:pci", "tun_flags:0x1002"});
    sys.Add("veth3f2a", {"iflink:12"});
    sys.Add("wg0", {"uevent:DEVTYPE=wireguard"});
    sys.Add("vlan9", {"device:pci", "uevent:DEVTYPE=vlan"});
    sys.Add("vethdev", {"device:pci", "iflink:3"});
    sys.Add("bond0", {"device:pci", "uevent:DEVTYPE=bond"});
    sys.Add("vxlan4", {"device:pci", "uevent:DEVTYPE=vxlan"});
    sys.Add("wwan0", {"device:usb", "uevent:DEVTYPE=wwan"});
    const struct
    {
        const char* name;
        AdapterKind kind;
    } rows[] = {
        {"enp3s0", AdapterKind::Builtin},
        {"wlp2s0", AdapterKind::Builtin},
        {"enx00e04c680001", AdapterKind::Removable},
        {"docker0", AdapterKind::Other},
        {"tap0", AdapterKind::Other},
        {"tapdev", AdapterKind::Other},
        {"veth3f2a", AdapterKind::Other},
        {"wg0", AdapterKind::Other},
        {"vlan9", AdapterKind::Other},
        {"vethdev", AdapterKind::Other},
        {"missing0", AdapterKind::Other},
        {"../net/enp3s0", AdapterKind::Other},
        {"", AdapterKind::Other},
        {"bond0", AdapterKind::Other},
        {"vxlan4", AdapterKind::Other},
        {"wwan0", AdapterKind::Removable},
    };
    for (const auto& row : rows)
        EXPECT_EQ(velmo::netid::ClassifyInterface(sys.Net(), row.name), row.kind) << row.name;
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
    for (const auto& adapter : velmo::netid::UsableAdapters())
        EXPECT_TRUE(adapter.address != (std::array<std::uint8_t, 6>{})) << "all-zero addresses are skipped";
    const std::string text = LastAdapterText();
    EXPECT_EQ(text.size(), 17u) << text;
}

}  // namespace
