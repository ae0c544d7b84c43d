#pragma once
// The lock keys' toggle state (Caps Lock, Num Lock, Scroll Lock), which GetKeyState answers in
// its low bit. The system's source is the X keyboard extension's indicators; where none can be
// read (another platform, no display) every lock reads as off.

#include <functional>

namespace velmo::ui {
// One bit per lock key.
constexpr unsigned KEY_LOCK_CAPS = 0x1;
constexpr unsigned KEY_LOCK_NUM = 0x2;
constexpr unsigned KEY_LOCK_SCROLL = 0x4;

// Answers the bits of the locks that are on.
using KeyLockSource = std::function<unsigned()>;

// Reads the locks from `source` from now on; an empty source restores the system's.
void SetKeyLockSource(KeyLockSource source);

// The bits of the locks that are on now.
unsigned KeyLocksOn();
}  // namespace velmo::ui
