#pragma once
// Diagnostic macros: ASSERT checks in debug builds only, VERIFY always evaluates its
// expression, TRACE is silent.

#include <cassert>
#include <cstddef>

#define ASSERT(expr)      assert(expr)
#define VERIFY(expr)      ((void)(expr))
#define ASSERT_VALID(ptr) assert((ptr) != nullptr)

template <typename... Args>
inline void TRACE(const char*, const Args&...)
{}

template <typename T, std::size_t N>
constexpr std::size_t VelmoCountOf(const T (&)[N])
{
    return N;
}
#define _countof(array) VelmoCountOf(array)
