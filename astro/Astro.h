// The astronomy library: free functions of a Julian day and three small value types.
#pragma once

#include "astro/Coordinates.h"
#include "astro/Earth.h"
#include "astro/JulianDate.h"
#include "astro/Jupiter.h"
#include "astro/Mars.h"
#include "astro/Mercury.h"
#include "astro/Moon.h"
#include "astro/MoonPhase.h"
#include "astro/Neptune.h"
#include "astro/Nutation.h"
#include "astro/Perihelion.h"
#include "astro/Saturn.h"
#include "astro/SiderealTime.h"
#include "astro/Sun.h"
#include "astro/Uranus.h"
#include "astro/Venus.h"
