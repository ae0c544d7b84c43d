#pragma once
// The physical address of this machine's last usable network adapter, as the text
// "%02X:%02X:%02X:%02X:%02X:%02X" (17 characters). The adapters are enumerated afresh on
// every call; the adapter list puts the one to bind to last (platform/netid/NetBios.h).

#include "platform/core/CString.h"
#include "platform/core/Object.h"
#include "platform/core/WinTypes.h"

#include <vector>

struct CAdapterAddress
{
    CString m_strText;        // the address text
    BOOL m_bBuiltin = FALSE;  // a built-in device: neither plugged nor made by software
};

class CMacAddress : public CObject
{
public:
    // 1 when the adapter could be reset.
    UCHAR ResetAdapter(UCHAR nAdapter);
    // 1 and the six address bytes at pAddress, or 0 leaving them untouched.
    UCHAR GetAdapterStatus(UCHAR nAdapter, UCHAR* pAddress);
    // Writes the address text (18 bytes with its zero) into pszText; leaves it unchanged when
    // no adapter is usable.
    void GetMacAddress(char* pszText);
    // Every usable adapter, the one GetMacAddress names first, then the others from the last
    // in list order to the first; empty when no adapter is usable.
    std::vector<CAdapterAddress> GetMacAddresses();

private:
    // The usable adapters in list order.
    std::vector<CAdapterAddress> ListUsableAddresses();
};
