#pragma once
// The framework vocabulary in one include.

#include "platform/core/Array.h"
#include "platform/core/CString.h"
#include "platform/core/Clock.h"
#include "platform/core/Colour.h"
#include "platform/core/Debug.h"
#include "platform/core/Geometry.h"
#include "platform/core/OleDateTime.h"
#include "platform/core/Rand.h"
#include "platform/core/Time.h"
#include "platform/core/WinTypes.h"
