#pragma once
// The view class the main frame creates for each view id; any other id answers null.

#include "platform/ui/View.h"

// The runtime class of view `nViewId` (VIEW_HELIO, VIEW_GEO, VIEW_HORI, VIEW_INTRO), or null.
CRuntimeClass* GetViewClass(int nViewId);
