#include "app/TimeView.h"

IMPLEMENT_DYNCREATE(CTimeView, CPaneView)

void CTimeView::OnDraw(CDC*)
{
    (void)GetDocument();
}
