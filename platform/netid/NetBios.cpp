#include "platform/netid/NetBios.h"

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <tuple>

namespace velmo::netid {

namespace {

std::mutex g_sourceMutex;
InterfaceSource g_source;

UCHAR Finish(NCB* ncb, UCHAR code)
{
    ncb->ncb_retcode = code;
    ncb->ncb_cmd_cplt = code;
    return code;
}

// The first line of a small attribute file; empty when it cannot be read.
std::string ReadLine(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// Whether the "uevent" file names a link type that no device carries (DEVTYPE=...); wireless
// and mobile-broadband devices name theirs too ("wlan", "wwan").
bool HasVirtualLinkType(const std::filesystem::path& uevent)
{
    static constexpr const char* kVirtual[] = {"bridge", "bond", "vlan", "vxlan", "wireguard"};
    std::ifstream in(uevent);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("DEVTYPE=", 0) == 0)
            return std::any_of(std::begin(kVirtual), std::end(kVirtual),
                               [&](const char* type) { return line.substr(8) == type; });
    return false;
}

}  // namespace

AdapterKind ClassifyInterface(const std::string& classFolder, const std::string& name)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path folder = fs::path(classFolder) / name;
    if (name.empty() || name.find('/') != std::string::npos || !fs::is_directory(folder, error))
        return AdapterKind::Other;
    const std::string link = ReadLine(folder / "iflink");
    const bool standsOnAnother = !link.empty() && link != ReadLine(folder / "ifindex");
    if (fs::exists(folder / "bridge", error) || fs::exists(folder / "tun_flags", error) ||
        HasVirtualLinkType(folder / "uevent") || standsOnAnother)
        return AdapterKind::Other;
    if (!fs::exists(folder / "device", error))
        return AdapterKind::Other;
    const fs::path bus = fs::read_symlink(folder / "device" / "subsystem", error);
    return !error && bus.filename() == "usb" ? AdapterKind::Removable : AdapterKind::Builtin;
}

std::vector<Interface> SystemInterfaces(const std::string& classFolder)
{
    std::vector<Interface> found;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return found;
    for (const ifaddrs* a = list; a; a = a->ifa_next)
    {
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_PACKET)
            continue;
        const auto* link = reinterpret_cast<const sockaddr_ll*>(a->ifa_addr);
        const std::size_t length = std::min<std::size_t>(link->sll_halen, sizeof link->sll_addr);
        Interface i;
        i.index = link->sll_ifindex;
        i.name = a->ifa_name ? a->ifa_name : "";
        i.loopback = (a->ifa_flags & IFF_LOOPBACK) != 0;
        i.hardwareAddress.assign(link->sll_addr, link->sll_addr + length);
        // Loopback is never usable: its folder is not read (it has no device, so Other anyway).
        i.kind = i.loopback ? AdapterKind::Other : ClassifyInterface(classFolder, i.name);
        found.push_back(std::move(i));
    }
    ::freeifaddrs(list);
    return found;
}

void SetInterfaceSource(InterfaceSource source)
{
    std::lock_guard lock(g_sourceMutex);
    g_source = std::move(source);
}

std::vector<Adapter> UsableAdapters()
{
    std::vector<Interface> interfaces;
    {
        std::lock_guard lock(g_sourceMutex);
        interfaces = g_source ? g_source() : SystemInterfaces();
    }
    // The most stable first.
    std::sort(interfaces.begin(), interfaces.end(), [](const Interface& a, const Interface& b) {
        return std::tie(a.kind, a.name, a.index) < std::tie(b.kind, b.name, b.index);
    });
    std::vector<Adapter> usable;
    for (const Interface& i : interfaces)
    {
        const auto& hw = i.hardwareAddress;
        if (i.loopback || hw.size() != 6 || std::all_of(hw.begin(), hw.end(), [](std::uint8_t b) { return b == 0; }))
            continue;
        Adapter adapter;
        std::copy(hw.begin(), hw.end(), adapter.address.begin());
        adapter.kind = i.kind;
        usable.push_back(adapter);
        if (usable.size() == MAX_LANA)
            break;
    }
    // Callers bind to the last adapter.
    std::reverse(usable.begin(), usable.end());
    return usable;
}

}  // namespace velmo::netid

UCHAR Netbios(NCB* ncb)
{
    using velmo::netid::Finish;
    if (!ncb)
        return NRC_ILLCMD;
    const auto adapters = velmo::netid::UsableAdapters();
    switch (ncb->ncb_command)
    {
    case NCBENUM:
    {
        if (!ncb->ncb_buffer || ncb->ncb_length < 1)
            return Finish(ncb, NRC_BUFLEN);
        LANA_ENUM list{};
        list.length = UCHAR(adapters.size());
        for (std::size_t i = 0; i < adapters.size(); ++i)
            list.lana[i] = UCHAR(i);
        const std::size_t room = std::min<std::size_t>(ncb->ncb_length, sizeof list);
        std::memcpy(ncb->ncb_buffer, &list, room);
        return Finish(ncb, room < std::size_t(1 + adapters.size()) ? NRC_INCOMP : NRC_GOODRET);
    }
    case NCBRESET: return Finish(ncb, ncb->ncb_lana_num < adapters.size() ? NRC_GOODRET : NRC_BRIDGE);
    case NCBASTAT:
    {
        if (ncb->ncb_lana_num >= adapters.size())
            return Finish(ncb, NRC_BRIDGE);
        if (!ncb->ncb_buffer || ncb->ncb_length < 1)
            return Finish(ncb, NRC_BUFLEN);
        ADAPTER_STATUS status{};
        const auto& address = adapters[ncb->ncb_lana_num].address;
        std::copy(address.begin(), address.end(), status.adapter_address);
        status.rev_major = 3;
        status.adapter_type = 0xFE;  // Ethernet
        const std::size_t room = std::min<std::size_t>(ncb->ncb_length, sizeof status);
        std::memcpy(ncb->ncb_buffer, &status, room);
        return Finish(ncb, room < sizeof status ? NRC_INCOMP : NRC_GOODRET);
    }
    default: return Finish(ncb, NRC_ILLCMD);
    }
}
