#pragma once
// The physical address of this machine's last usable network adapter, as the text
// "%02X:%02X:%02X:%02X:%02X:%02X" (17 characters). The adapters are enumerated afresh on
// every call.

#include "platform/core/WinTypes.h"
#include "platform/core/Object.h"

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
};
