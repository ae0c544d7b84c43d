#include "views/common/OffscreenDC.h"

#include "platform/gdi/GdiQt.h"

COffscreenDC::COffscreenDC(CDC* pTargetDC, const CRect* pRect)
    : m_pTargetDC(pTargetDC), m_bOffscreen(!pTargetDC->IsPrinting())
{
    if (pRect)
        m_rcArea = *pRect;
    else
        pTargetDC->GetClipBox(&m_rcArea);

    if (m_bOffscreen && Attach(GdiCreateSurfaceDC(pTargetDC->m_hDC, m_rcArea)))
        m_bWindowSurface = TRUE;
    else if (m_bOffscreen)
    {
        CreateCompatibleDC(pTargetDC);
        pTargetDC->LPtoDP(&m_rcArea);
        m_bmpOffscreen.CreateCompatibleBitmap(pTargetDC, m_rcArea.Width(), m_rcArea.Height());
        m_pOldBitmap = SelectObject(&m_bmpOffscreen);
        SetMapMode(pTargetDC->GetMapMode());
        SetWindowExt(pTargetDC->GetWindowExt());
        SetViewportExt(pTargetDC->GetViewportExt());
        pTargetDC->DPtoLP(&m_rcArea);
        SetWindowOrg(m_rcArea.left, m_rcArea.top);
    }
    else
    {
        m_bPrinting = pTargetDC->m_bPrinting;
        m_hDC = pTargetDC->m_hDC;
        m_hAttribDC = pTargetDC->m_hAttribDC;
    }
    FillSolidRect(&m_rcArea, pTargetDC->GetBkColor());
}

COffscreenDC::~COffscreenDC()
{
    if (m_bWindowSurface)
        return;
    if (m_bOffscreen)
    {
        m_pTargetDC->BitBlt(m_rcArea.left, m_rcArea.top, m_rcArea.Width(), m_rcArea.Height(), this, m_rcArea.left,
                            m_rcArea.top, SRCCOPY);
        SelectObject(m_pOldBitmap);
    }
    else
    {
        m_hDC = nullptr;
        m_hAttribDC = nullptr;
    }
}
