#include "views/common/LayeredFrame.h"

#include <algorithm>

bool CLayeredFrame::Surface::Ensure(CDC* pDC, int width, int height)
{
    if (dc.GetSafeHdc() && bitmap.GetSafeHandle())
    {
        BITMAP info{};
        bitmap.GetBitmap(&info);
        if (info.bmWidth == width && info.bmHeight == height)
            return false;
    }
    if (!dc.GetSafeHdc())
        dc.CreateCompatibleDC(pDC);
    if (oldBitmap)
        dc.SelectObject(oldBitmap);
    bitmap.DeleteObject();
    bitmap.CreateCompatibleBitmap(pDC, width, height);
    oldBitmap = dc.SelectObject(&bitmap);
    return true;
}

CLayeredFrame::Surface::~Surface()
{
    if (oldBitmap)
        dc.SelectObject(oldBitmap);
}

CLayeredFrame::~CLayeredFrame() = default;

CDC& CLayeredFrame::BeginLayer(CDC* pDC, int width, int height)
{
    m_layer.Ensure(pDC, std::max(width, 1), std::max(height, 1));
    m_bFrameFromLayer = false;
    return m_layer.dc;
}

CDC& CLayeredFrame::BeginFrame(CDC* pDC, int width, int height)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    m_rcSurface = CRect(0, 0, width, height);
    if (m_frame.Ensure(pDC, width, height))
        m_bFrameFromLayer = false;
    m_bFrameWhole = !m_bFrameFromLayer;
    if (!m_bFrameFromLayer)
    {
        m_frame.dc.BitBlt(0, 0, width, height, &m_layer.dc, 0, 0, SRCCOPY);
        m_bFrameFromLayer = true;
    }
    else
    {
        for (const CRect& r : m_rcDrawn)
            m_frame.dc.BitBlt(r.left, r.top, r.Width(), r.Height(), &m_layer.dc, r.left, r.top, SRCCOPY);
    }
    m_rcRestored.swap(m_rcDrawn);
    m_rcDrawn.clear();
    return m_frame.dc;
}

void CLayeredFrame::MarkDrawn(const CRect& area)
{
    CRect cut;
    if (cut.IntersectRect(&area, &m_rcSurface))
        m_rcDrawn.push_back(cut);
}

void CLayeredFrame::Present(CDC* pDC)
{
    CRect area;
    const int clip = pDC->GetClipBox(&area);
    const auto copy = [&](const CRect& r) {
        pDC->BitBlt(r.left, r.top, r.Width(), r.Height(), &m_frame.dc, r.left, r.top, SRCCOPY);
    };
    // Contexts on a window's backing image are numbered: the next number means that nothing has
    // drawn there since this frame's last copy.
    const std::uint64_t session = GdiWindowSurfaceSession(pDC->GetSafeHdc());
    if (session != 0 && m_nShownSession != 0 && session == m_nShownSession + 1 && !m_bFrameWhole)
    {
        for (const std::vector<CRect>* areas : {&m_rcRestored, &m_rcDrawn})
            for (const CRect& r : *areas)
            {
                CRect cut;
                if (cut.IntersectRect(&r, &area))
                    copy(cut);
            }
    }
    else
        copy(area);
    // Whether the surface now holds this frame whole.
    CRect shown;
    shown.IntersectRect(&area, &m_rcSurface);
    m_nShownSession = clip == SIMPLEREGION && shown == m_rcSurface ? session : 0;
}
