#pragma once
// The NetBIOS calls the adapter-address lookup makes, answered from the machine's network
// adapters (getifaddrs, AF_PACKET) instead of a NetBIOS driver.
//
// Loopback interfaces and interfaces without a six-byte hardware address, or with an all-zero
// one, are left out. The others are listed so that the adapter a caller should bind to comes
// last (callers take the last usable adapter): one that does not come and go with containers,
// tunnels or plugged devices. Preferred are built-in devices, then devices on USB, then
// interfaces with no device behind them (bridges, tunnels, veth, tap, wireguard); within each,
// the first by name. Adapter number i is the i-th of that list. Every call reads the interfaces
// afresh; calls are synchronous (ncb_post and ncb_event are ignored).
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

// What stands behind an interface, most stable first.
enum class AdapterKind
{
    Builtin,    // a device on a fixed bus
    Removable,  // a device on USB
    Other,      // no device: a bridge, tunnel, veth, tap or wireguard interface and the like
};

// One network interface as the system lists it.
struct Interface
{
    int index = 0;  // interface index
    std::string name;
    bool loopback = false;
    std::vector<std::uint8_t> hardwareAddress;
    AdapterKind kind = AdapterKind::Other;
};

using InterfaceSource = std::function<std::vector<Interface>()>;

// The machine's interfaces with a link-layer address (getifaddrs, AF_PACKET), each but loopback
// (Other) classified from the folder of interfaces `classFolder` (the system's /sys/class/net).
std::vector<Interface> SystemInterfaces(const std::string& classFolder = "/sys/class/net");

// The kind of the interface `name` as `classFolder` describes it: a "device" entry is a device,
// on USB when its "subsystem" entry is named "usb"; an interface that is a bridge ("bridge"), a
// tun or tap interface ("tun_flags"), a bond, vlan, vxlan or wireguard link (DEVTYPE in "uevent")
// or stands on another link ("iflink" differs from "ifindex", as veth does) is Other with or
// without a device.
AdapterKind ClassifyInterface(const std::string& classFolder, const std::string& name);

// Replaces where the interfaces come from (tests); an empty function restores the system's.
void SetInterfaceSource(InterfaceSource source);

// A usable adapter: its address and what stands behind it.
struct Adapter
{
    std::array<std::uint8_t, 6> address{};
    AdapterKind kind = AdapterKind::Other;
};

// The usable adapters in adapter-number order (the rules above: the one to bind to last).
std::vector<Adapter> UsableAdapters();

}  // namespace velmo::netid
