#pragma once
// Rules the sky panes and data tables share: the shown azimuth, the table font and the
// translator credit line.

#include <functional>

#include "platform/core/CString.h"
#include "platform/gdi/Gdi.h"

// An azimuth counted from the south, turned to count from the north when `ns` is 1 (+ 180,
// less 360 above 360, so due north shows as 360).
double DisplayAzimuth(double azimuth, int ns);

// Height in pixels of the data tables' font for a user-interface language id: 13 for Russian
// (1049), Czech (1029) and Arabic (1025), else 15.
int DataTableFontHeight(unsigned short langId);
// The data tables' font: every field zero but the height.
void CreateDataTableFont(CFont& font, int height);
// What `measure` answers in a memory context with the data tables' font of `height` selected.
int MeasureInTableFont(int height, const std::function<int(CDC&)>& measure);

// The maker's copyright line; never translated.
inline constexpr const char* MAKER_COPYRIGHT = "Copyright 2007 Velmo Software";

// The translator credit line of the current language.
CString TranslationCredit();
