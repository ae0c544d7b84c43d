#include "views/heliocentric/HelioNavigation.h"

#include "res/resource.h"
#include "sky/GlobalState.h"
#include "views/common/PaneArea.h"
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
    if (!m_pOuterSplitter || !m_pInnerSplitter)
        return;
    // The orbits in the outer splitter's right cell, the Moon and the data table in the inner one.
    m_rcOrbit = PaneArea(*m_pOuterSplitter, 0, 1);
    // A band under it holds the info form: that is no part of the picture repainted.
    m_rcOrbit.bottom -= m_nSkyBand;
    m_rcMoon = PaneArea(*m_pInnerSplitter, 1, 0);
    m_rcData = PaneArea(*m_pInnerSplitter, 2, 0);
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
