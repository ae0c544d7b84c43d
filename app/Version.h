#pragma once
// The program's version and build, as shown in the caption and sent with the version check.

inline constexpr int APP_BUILD_NUMBER = 283;
inline constexpr char APP_VERSION_CODE[] = "0220";  // version text of the version check
inline constexpr char APP_VERSION_NAME[] = "2.20";  // shown in the caption
inline constexpr char APP_VERSION_EDITION[] = "E - 7/14/07";
