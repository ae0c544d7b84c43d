#include "views/heliocentric/HelioNavigation.h"

#include "res/resource.h"
#include "sky/GlobalState.h"
#include "views/common/ViewMessages.h"
#include "views/print/PrintJob.h"

namespace {

// The form shows the top-left 320 x 574 pixels of the background, repeated.
constexpr int TILE_WIDTH = 320;
constexpr int TILE_HEIGHT = 574;

}  // namespace

IMPLEMENT_DYNCREATE(CHelioNavigation, CFormView)

BEGIN_MESSAGE_MAP(CHelioNavigation, CFormView)
ON_SKY_NAV_CONTROLS()
ON_BN_CLICKED(IDC_NAV_CLOSER, OnCloser)
ON_BN_CLICKED(IDC_NAV_FARTHER, OnFarther)
ON_MESSAGE(UWM_HELIO_DEMO, OnHelioDemoMessage)
ON_MESSAGE(UWM_HELIO_STOP, OnStopMessage)
END_MESSAGE_MAP()

CHelioNavigation::CHelioNavigation()
    : CSkyNavFormView(static_cast<UINT>(theState.m_nHelioNavIDD), TILE_WIDTH, TILE_HEIGHT)
{}

void CHelioNavigation::DoDataExchange(CDataExchange* pDX)
{
    CFormView::DoDataExchange(pDX);
    ExchangeSkyControls(pDX);
    DDX_Control(pDX, IDC_NAV_CLOSER, m_btnCloser);
    DDX_Control(pDX, IDC_NAV_FARTHER, m_btnFarther);
}

void CHelioNavigation::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    FillStepTable();
    StyleSkyButtons({&m_btnCloser, &m_btnFarther});
}

void CHelioNavigation::OnDraw(CDC*)
{
    if (!m_pOuterSplitter)
        return;
    CRect outer;
    m_pOuterSplitter->GetClientRect(&outer);
    const CHelioPaneRects rects = HelioPaneRects(theState.m_nHelioColWidth, theState.m_nHelioPane, outer);
    m_rcOrbit = rects.orbit;
    m_rcOrbit.bottom -= m_nSkyBand;
    m_rcMoon = rects.moon;
    m_rcData = rects.data;
}

void CHelioNavigation::InvalidatePanes()
{
    if (!m_pOuterSplitter || !m_pInnerSplitter)
        return;
    m_pOuterSplitter->InvalidateRect(&m_rcOrbit, TRUE);
    m_pInnerSplitter->InvalidateRect(&m_rcMoon, TRUE);
    m_pInnerSplitter->InvalidateRect(&m_rcData, TRUE);
}

LRESULT CHelioNavigation::OnHelioDemoMessage(WPARAM wParam, LPARAM)
{
    OnHelioDemo(wParam);
    return 0;
}

void CHelioNavigation::OnPrintButton()
{
    OnStop();
    PrintViewPage(*this, DMORIENT_PORTRAIT);
}

void CHelioNavigation::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    PrintHeliocentricStep(pDC, pInfo);
    CFormView::OnPrint(pDC, pInfo);
}
