/*
 * Gives the location dialogs' shaded buttons one face style with a chosen tint, and sets a
 * control's colours for WM_CTLCOLOR.
 */
#include "online/dialogs/DialogLook.h"

#include "platform/gdi/DC.h"

void ApplyOnlineButtonFace(CShadedButton& button, const COnlineTint& tint)
{
    button.SetFaceStyle(8, 8, 16, tint.nPercent, tint.crColour);
}

HBRUSH PaintControl(CDC* pDC, COLORREF crText, COLORREF crBack, CBrush& brush)
{
    pDC->SetTextColor(crText);
    pDC->SetBkColor(crBack);
    return static_cast<HBRUSH>(brush.GetSafeHandle());
}
