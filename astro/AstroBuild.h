// Build guard shared by every file of the astronomy library.
#pragma once

// Fast-math reorders and contracts floating-point expressions; the series and
// transformations here are checked to the last digit against reference values.
#ifdef __FAST_MATH__
#error "The astronomy library must not be built with -ffast-math."
#endif
