#pragma once
// The window layer in one include: windows, messages, controls, dialogs, views, splitters.

#include "platform/core/Afx.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/Splitter.h"
#include "platform/ui/Timers.h"
#include "platform/ui/View.h"
#include "platform/ui/Wnd.h"
