#include "online/MacAddress.h"

#include "platform/netid/NetBios.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Adapters reporting this address are skipped: the letters D, E, S, T and two zero bytes.
constexpr UCHAR kSkippedAddress[6] = {0x44, 0x45, 0x53, 0x54, 0x00, 0x00};

}  // namespace

UCHAR CMacAddress::ResetAdapter(UCHAR nAdapter)
{
    NCB ncb;
    std::memset(&ncb, 0, sizeof ncb);
    ncb.ncb_command = NCBRESET;
    ncb.ncb_lsn = 0;
    ncb.ncb_callname[0] = 20;   // sessions
    ncb.ncb_callname[2] = 100;  // names
    ncb.ncb_lana_num = nAdapter;
    return Netbios(&ncb) == NRC_GOODRET ? 1 : 0;
}

UCHAR CMacAddress::GetAdapterStatus(UCHAR nAdapter, UCHAR* pAddress)
{
    UCHAR status[1024] = {};
    NCB ncb;
    std::memset(&ncb, 0, sizeof ncb);
    ncb.ncb_command = NCBASTAT;
    ncb.ncb_callname[0] = '*';
    ncb.ncb_buffer = status;
    ncb.ncb_length = sizeof status;
    ncb.ncb_lana_num = nAdapter;
    if (Netbios(&ncb) != NRC_GOODRET)
        return 0;
    std::memcpy(pAddress, status, 6);
    return 1;
}

void CMacAddress::GetMacAddress(char* pszText)
{
    const std::vector<CAdapterAddress> adapters = ListUsableAddresses();
    if (!adapters.empty())
        std::snprintf(pszText, 18, "%s", adapters.back().m_strText.GetString());
}

std::vector<CAdapterAddress> CMacAddress::GetMacAddresses()
{
    std::vector<CAdapterAddress> adapters = ListUsableAddresses();
    std::reverse(adapters.begin(), adapters.end());
    return adapters;
}

std::vector<CAdapterAddress> CMacAddress::ListUsableAddresses()
{
    LANA_ENUM adapters;
    std::memset(&adapters, 0, sizeof adapters);
    int count = 1;
    NCB ncb;
    std::memset(&ncb, 0, sizeof ncb);
    ncb.ncb_command = NCBENUM;
    ncb.ncb_buffer = reinterpret_cast<UCHAR*>(&adapters);
    ncb.ncb_length = sizeof adapters;
    if (Netbios(&ncb) == NRC_GOODRET)
        count = adapters.length;

    // What stands behind each address; NetBIOS has no word for it.
    const std::vector<velmo::netid::Adapter> kinds = velmo::netid::UsableAdapters();
    const auto isBuiltin = [&](const UCHAR* address) {
        return std::any_of(kinds.begin(), kinds.end(), [&](const velmo::netid::Adapter& a) {
            return a.kind == velmo::netid::AdapterKind::Builtin && std::memcmp(a.address.data(), address, 6) == 0;
        });
    };
    std::vector<CAdapterAddress> found;
    for (int i = 0; i < count; ++i)
    {
        const UCHAR number = adapters.lana[i];
        UCHAR address[6];
        if (!ResetAdapter(number) || !GetAdapterStatus(number, address))
            continue;
        if (std::memcmp(address, kSkippedAddress, sizeof address) == 0)
            continue;
        CAdapterAddress adapter;
        adapter.m_strText.Format("%02X:%02X:%02X:%02X:%02X:%02X", address[0], address[1], address[2], address[3],
                                 address[4], address[5]);
        adapter.m_bBuiltin = isBuiltin(address) ? TRUE : FALSE;
        found.push_back(adapter);
    }
    return found;
}
