#pragma once
// Loading a module and finding a function in it, for the modules this layer provides itself:
// a library registers its module's name and exported functions, and LoadLibrary finds them by
// name (case-insensitive). Nothing is ever loaded from disk.

#include <cstdint>
#include <map>
#include <string>

#include "platform/ui/UiTypes.h"

using HRESULT = std::int32_t;
using FARPROC = void (*)();

// The record a module's DllGetVersion fills.
struct DLLVERSIONINFO
{
    DWORD cbSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformID;
};
using DLLGETVERSIONPROC = HRESULT (*)(DLLVERSIONINFO*);

constexpr HRESULT S_OK = 0;
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);

// Makes `name` loadable with these exports; registering a name again replaces its exports.
void RegisterModule(const char* name, std::map<std::string, FARPROC> exports);

// A handle of a registered module, null for any other name; each load needs a FreeLibrary.
HMODULE LoadLibrary(LPCTSTR lpLibFileName);
FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName);
BOOL FreeLibrary(HMODULE hLibModule);
