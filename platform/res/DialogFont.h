#pragma once

// The font a dialog template's FONT statement stands for, as Qt draws it.

#include <QFont>

#include "platform/res/Resources.h"

// Face mapped to its installed stand-in; the point size at 96 dpi gives the
// character height (a negative LOGFONT height).
QFont MakeDialogQFont(const DlgFont& font);
