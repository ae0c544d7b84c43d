#pragma once
// The basic Win32 type names and word/byte macros, for code written against them.
// Text is char based (UTF-8): TCHAR is char and _T(x) leaves x alone.

#include <cstddef>
#include <cstdint>

using BOOL = int;
#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using INT = int;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;
using CHAR = char;
using UCHAR = unsigned char;
using TCHAR = char;
using FLOAT = float;
using BOOLEAN = BYTE;

using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using DWORD_PTR = std::uintptr_t;
using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;

using LPSTR = char*;
using LPCSTR = const char*;
using LPTSTR = char*;
using LPCTSTR = const char*;
using LPVOID = void*;
using LPCVOID = const void*;
using PVOID = void*;
using LPBYTE = BYTE*;
using LPWORD = WORD*;
using LPDWORD = DWORD*;
using LPINT = int*;
using LPLONG = LONG*;
using LPBOOL = BOOL*;

#define _T(x)    x
#define _TEXT(x) x
#define TEXT(x)  x

constexpr WORD MAKEWORD(unsigned low, unsigned high)
{
    return static_cast<WORD>((low & 0xffu) | ((high & 0xffu) << 8));
}
constexpr LONG MAKELONG(unsigned low, unsigned high)
{
    return static_cast<LONG>((low & 0xffffu) | ((high & 0xffffu) << 16));
}
constexpr WORD LOWORD(std::uintptr_t value)
{
    return static_cast<WORD>(value & 0xffffu);
}
constexpr WORD HIWORD(std::uintptr_t value)
{
    return static_cast<WORD>((value >> 16) & 0xffffu);
}
constexpr BYTE LOBYTE(std::uintptr_t value)
{
    return static_cast<BYTE>(value & 0xffu);
}
constexpr BYTE HIBYTE(std::uintptr_t value)
{
    return static_cast<BYTE>((value >> 8) & 0xffu);
}
constexpr WPARAM MAKEWPARAM(unsigned low, unsigned high)
{
    return static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(low, high)));
}
constexpr LPARAM MAKELPARAM(unsigned low, unsigned high)
{
    return static_cast<LPARAM>(static_cast<DWORD>(MAKELONG(low, high)));
}
constexpr LRESULT MAKELRESULT(unsigned low, unsigned high)
{
    return static_cast<LRESULT>(static_cast<DWORD>(MAKELONG(low, high)));
}

// number * numerator / denominator with a 64-bit intermediate, rounded half away from zero;
// -1 when denominator is 0 or the result does not fit in 32 bits.
int MulDiv(int number, int numerator, int denominator);

// Milliseconds since an arbitrary start (monotonic), wrapping at 2^32 like the system call;
// replaceable by tests (platform/core/Clock.h).
DWORD GetTickCount();
