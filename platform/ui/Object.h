#pragma once
// CObject and the runtime classes live in platform/core; this name stays for the window layer.

#include "platform/core/Object.h"
