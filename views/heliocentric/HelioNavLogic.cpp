#include "views/heliocentric/HelioNavLogic.h"

#include "platform/ui/WinMessages.h"
#include "sky/GlobalState.h"
#include "views/common/ViewMessages.h"

namespace {

constexpr double ZOOM_FACTOR = 1.13;

// The integer part of a scaled zoom, held within 12..250 (bounded before the conversion, which
// gives the same for every value and never overflows).
int ZoomInRange(double zoom)
{
    if (zoom > HELIO_ZOOM_MAX)
        zoom = HELIO_ZOOM_MAX;
    int z = static_cast<int>(zoom > 0 ? zoom : 0);
    if (z < HELIO_ZOOM_MIN)
        z = HELIO_ZOOM_MIN;
    return z;
}

// Step-list rows the demonstrations select.
constexpr int SIX_HOURS_ROW = 4;
constexpr int SEVEN_DAYS_ROW = 6;

}  // namespace

int HelioZoomCloser(int zoom)
{
    return ZoomInRange(zoom * ZOOM_FACTOR);
}

int HelioZoomFarther(int zoom)
{
    return ZoomInRange(zoom / ZOOM_FACTOR);
}

CHelioNavLogic::CHelioNavLogic() : CNavEngine(86400.0, 3600.0) {}

UINT CHelioNavLogic::RunTimerId() const
{
    return TIMER_HELIO_RUN;
}

void CHelioNavLogic::SetZoom(int zoom)
{
    theState.m_nHelioZoom = zoom;
    InvalidatePanes();
}

void CHelioNavLogic::OnCloser()
{
    SetZoom(HelioZoomCloser(theState.m_nHelioZoom));
}

void CHelioNavLogic::OnFarther()
{
    SetZoom(HelioZoomFarther(theState.m_nHelioZoom));
}

void CHelioNavLogic::OnHelioDemo(WPARAM w)
{
    int zoom = 0;
    int step = 0;
    switch (w)
    {
    case HELIO_DEMO_INNER:
        zoom = 240;
        step = SIX_HOURS_ROW;
        break;
    case HELIO_DEMO_OUTER:
        zoom = 11;
        step = SEVEN_DAYS_ROW;
        break;
    default: return;
    }
    NavExchange(TRUE);
    COleDateTime start;
    if (start.SetDateTime(m_dtDate.GetYear(), m_dtDate.GetMonth(), m_dtDate.GetDay(), static_cast<int>(w), 0, 0) == 0)
        m_dtDate = start;
    m_dtTime = m_dtDate;
    m_bSync = 1;
    theState.m_nHelioZoom = zoom;
    NavSelectStep(step);
    NavExchange(FALSE);
    OnRunForward();
}

bool CHelioNavLogic::OnFormKey(WPARAM key)
{
    switch (key)
    {
    case VK_ADD: OnCloser(); return true;
    case VK_SUBTRACT: OnFarther(); return true;
    default: return false;
    }
}
