#include "views/geocentric/GeoNavigation.h"

#include "res/resource.h"
#include "sky/GlobalState.h"
#include "views/common/PaneArea.h"
#include "views/common/ViewMessages.h"
#include "views/print/PrintJob.h"

namespace {

// The form shows the top-left 320 x 240 pixels of the background, repeated.
constexpr int TILE_WIDTH = 320;
constexpr int TILE_HEIGHT = 240;

}  // namespace

IMPLEMENT_DYNCREATE(CGeoNavigation, CFormView)

BEGIN_MESSAGE_MAP(CGeoNavigation, CFormView)
ON_SKY_NAV_CONTROLS()
ON_MESSAGE(UWM_GEO_RESYNC, OnGeoRepaintMessage)
ON_MESSAGE(UWM_GEO_STOP, OnStopMessage)
END_MESSAGE_MAP()

CGeoNavigation::CGeoNavigation() : CSkyNavFormView(static_cast<UINT>(theState.m_nGeoNavIDD), TILE_WIDTH, TILE_HEIGHT) {}

void CGeoNavigation::DoDataExchange(CDataExchange* pDX)
{
    CFormView::DoDataExchange(pDX);
    ExchangeSkyControls(pDX);
}

void CGeoNavigation::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    FillStepTable();
    StyleSkyButtons();
}

void CGeoNavigation::OnDraw(CDC*)
{
    if (!m_pOuterSplitter || !m_pInnerSplitter)
        return;
    // The chart in the outer splitter, the data table and the Moon (large layout) in the inner one;
    // a narrow window's form under the table has no Moon pane beside it.
    m_rcChart = PaneArea(*m_pOuterSplitter, 0, 0);
    m_rcData = PaneArea(*m_pInnerSplitter, 0, 0);
    m_rcMoon = PaneArea(*m_pInnerSplitter, 0, 2);
}

void CGeoNavigation::InvalidatePanes()
{
    if (!m_pOuterSplitter || !m_pInnerSplitter)
        return;
    m_pOuterSplitter->InvalidateRect(&m_rcChart, TRUE);
    m_pInnerSplitter->InvalidateRect(&m_rcData, TRUE);
    m_pInnerSplitter->InvalidateRect(&m_rcMoon, TRUE);
}

LRESULT CGeoNavigation::OnGeoRepaintMessage(WPARAM, LPARAM)
{
    OnGeoRepaint();
    return 0;
}

void CGeoNavigation::OnPrintButton()
{
    OnStop();
    PrintViewPage(*this, DMORIENT_LANDSCAPE);
}

void CGeoNavigation::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    PrintGeocentricStep(pDC, pInfo);
    CFormView::OnPrint(pDC, pInfo);
}
