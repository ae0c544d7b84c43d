#pragma once
// The view class the main frame creates for each view id. The sky views that are not part of
// the program yet answer a stand-in (the horizontal view) or null (the others, whose View
// items then stay disabled).

#include "platform/ui/View.h"

// The runtime class of view `nViewId` (VIEW_HELIO, VIEW_GEO, VIEW_HORI, VIEW_INTRO), or null.
CRuntimeClass* GetViewClass(int nViewId);

// Stands in for the horizontal view until that view is built: a black pane.
class CPendingSkyView : public CView
{
    DECLARE_DYNCREATE(CPendingSkyView)
public:
    CPendingSkyView() = default;
    void OnDraw(CDC* pDC) override;
};
