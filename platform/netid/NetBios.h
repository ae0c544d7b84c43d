#pragma once
// The NetBIOS calls the adapter-address lookup makes, answered from the machine's network
// adapters (getifaddrs, AF_PACKET) instead of a NetBIOS driver.
//
// Adapters are listed in interface-index order; loopback interfaces and interfaces without a
// six-byte hardware address, or with an all-zero one, are left out. Adapter number i is the i-th
// of that list. Every call reads the interfaces afresh; calls are synchronous (ncb_post and
// ncb_event are ignored).
//
// When no adapter is listed, a caller that needs an address text uses NETID_NO_ADAPTER_TEXT, the
// same for writing and for reading.

#include "platform/core/WinTypes.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

inline constexpr int NCBNAMSZ = 16;
inline constexpr int MAX_LANA = 254;

inline constexpr UCHAR NCBRESET = 0x32;
inline constexpr UCHAR NCBASTAT = 0x33;
inline constexpr UCHAR NCBENUM = 0x37;

inline constexpr UCHAR NRC_GOODRET = 0x00;
inline constexpr UCHAR NRC_BUFLEN = 0x01;
inline constexpr UCHAR NRC_ILLCMD = 0x03;
inline constexpr UCHAR NRC_INCOMP = 0x06;
inline constexpr UCHAR NRC_BRIDGE = 0x23;  // no such adapter number

inline constexpr const char* NETID_NO_ADAPTER_TEXT = "00:00:00:00:00:00";

struct NCB
{
    UCHAR ncb_command;
    UCHAR ncb_retcode;
    UCHAR ncb_lsn;
    UCHAR ncb_num;
    UCHAR* ncb_buffer;
    WORD ncb_length;
    UCHAR ncb_callname[NCBNAMSZ];
    UCHAR ncb_name[NCBNAMSZ];
    UCHAR ncb_rto;
    UCHAR ncb_sto;
    void (*ncb_post)(NCB*);
    UCHAR ncb_lana_num;
    UCHAR ncb_cmd_cplt;
    UCHAR ncb_reserve[10];
    void* ncb_event;
};

struct LANA_ENUM
{
    UCHAR length;              // number of adapters
    UCHAR lana[MAX_LANA + 1];  // their adapter numbers
};
static_assert(sizeof(LANA_ENUM) == 256);

struct ADAPTER_STATUS
{
    UCHAR adapter_address[6];
    UCHAR rev_major;
    UCHAR reserved0;
    UCHAR adapter_type;
    UCHAR rev_minor;
    WORD duration;
    WORD frmr_recv;
    WORD frmr_xmit;
    WORD iframe_recv_err;
    WORD xmit_aborts;
    DWORD xmit_success;
    DWORD recv_success;
    WORD iframe_xmit_err;
    WORD recv_buff_unavail;
    WORD t1_timeouts;
    WORD ti_timeouts;
    DWORD reserved1;
    WORD free_ncbs;
    WORD max_cfg_ncbs;
    WORD max_ncbs;
    WORD xmit_buf_unavail;
    WORD max_dgram_size;
    WORD pending_sess;
    WORD max_cfg_sess;
    WORD max_sess;
    WORD max_sess_pkt_size;
    WORD name_count;
};

// Issues one NetBIOS command: NCBENUM fills the LANA_ENUM at ncb_buffer, NCBRESET checks the
// adapter number, NCBASTAT writes the adapter's ADAPTER_STATUS (as much as ncb_length holds,
// NRC_INCOMP when cut). Returns the code it also stores in ncb_retcode and ncb_cmd_cplt.
UCHAR Netbios(NCB* ncb);

namespace velmo::netid {

// One network interface as the system lists it.
struct Interface
{
    int index = 0;  // interface index
    std::string name;
    bool loopback = false;
    std::vector<std::uint8_t> hardwareAddress;
};

using InterfaceSource = std::function<std::vector<Interface>()>;

// The machine's interfaces with a link-layer address (getifaddrs, AF_PACKET).
std::vector<Interface> SystemInterfaces();

// Replaces where the interfaces come from (tests); an empty function restores the system's.
void SetInterfaceSource(InterfaceSource source);

// The usable adapters' addresses in adapter-number order (the filtering rules above).
std::vector<std::array<std::uint8_t, 6>> UsableAdapters();

}  // namespace velmo::netid
