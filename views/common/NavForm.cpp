#include "views/common/NavForm.h"

#include "platform/ui/WinMessages.h"

void TakeArrowKey(CNavEngine& engine, MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN)
        return;
    if (engine.HandleArrowKey(static_cast<UINT>(pMsg->wParam)))
        pMsg->wParam = 0;
}

HBRUSH SyncCheckBoxBrush(CDC* pDC, CBrush& white)
{
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->SetBkColor(RGB(255, 255, 255));
    if (!white.GetSafeHandle())
        white.CreateSolidBrush(RGB(255, 255, 255));
    return static_cast<HBRUSH>(white.GetSafeHandle());
}
