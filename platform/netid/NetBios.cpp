#include "platform/netid/NetBios.h"

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>

#include <algorithm>
#include <cstring>
#include <mutex>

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

}  // namespace

std::vector<Interface> SystemInterfaces()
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

std::vector<std::array<std::uint8_t, 6>> UsableAdapters()
{
    std::vector<Interface> interfaces;
    {
        std::lock_guard lock(g_sourceMutex);
        interfaces = g_source ? g_source() : SystemInterfaces();
    }
    std::stable_sort(interfaces.begin(), interfaces.end(),
                     [](const Interface& a, const Interface& b) { return a.index < b.index; });
    std::vector<std::array<std::uint8_t, 6>> usable;
    for (const Interface& i : interfaces)
    {
        const auto& hw = i.hardwareAddress;
        if (i.loopback || hw.size() != 6 || std::all_of(hw.begin(), hw.end(), [](std::uint8_t b) { return b == 0; }))
            continue;
        std::array<std::uint8_t, 6> address;
        std::copy(hw.begin(), hw.end(), address.begin());
        usable.push_back(address);
        if (usable.size() == MAX_LANA)
            break;
    }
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
        std::copy(adapters[ncb->ncb_lana_num].begin(), adapters[ncb->ncb_lana_num].end(), status.adapter_address);
        status.rev_major = 3;
        status.adapter_type = 0xFE;  // Ethernet
        const std::size_t room = std::min<std::size_t>(ncb->ncb_length, sizeof status);
        std::memcpy(ncb->ncb_buffer, &status, room);
        return Finish(ncb, room < sizeof status ? NRC_INCOMP : NRC_GOODRET);
    }
    default: return Finish(ncb, NRC_ILLCMD);
    }
}
