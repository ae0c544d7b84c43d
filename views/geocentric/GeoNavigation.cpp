#include "views/geocentric/GeoNavigation.h"

#include "res/resource.h"
#include "sky/GlobalState.h"
#include "views/common/ViewMessages.h"
#include "views/print/PrintJob.h"

namespace {

// The form shows the top-left 320 x 240 pixels of the background, repeated.
constexpr int TILE_WIDTH = 320;
constexpr int TILE_HEIGHT = 240;

}  // namespace

IMPLEMENT_DYNCREATE(CGeoNavigation, CFormView)

BEGIN_MESSAGE_MAP(CGeoNavigation, CFormView)
ON_WM_TIMER()
ON_BN_CLICKED(IDC_NAV_NOW_ANIMATION, OnNowAnimation)
ON_BN_CLICKED(IDC_NAV_FASTER, OnFaster)
ON_BN_CLICKED(IDC_NAV_RUN_BACK, OnRunBackward)
ON_BN_CLICKED(IDC_NAV_STEP_BACK, OnStepBackward)
ON_BN_CLICKED(IDC_NAV_STOP, OnStop)
ON_BN_CLICKED(IDC_NAV_STEP_FWD, OnStepForward)
ON_BN_CLICKED(IDC_NAV_RUN_FWD, OnRunForward)
ON_BN_CLICKED(IDC_NAV_SLOWER, OnSlower)
ON_BN_CLICKED(IDC_NAV_NOW, OnNowButton)
ON_CBN_SELCHANGE(IDC_NAV_STEP, OnStepChange)
ON_NOTIFY(DTN_DATETIMECHANGE, IDC_NAV_DATE, OnDateChangeNotify)
ON_NOTIFY(DTN_DATETIMECHANGE, IDC_NAV_TIME, OnTimeChangeNotify)
ON_BN_CLICKED(IDC_NAV_SYNC, OnSync)
ON_NOTIFY(NM_SETFOCUS, IDC_NAV_DATE, OnDateFocusNotify)
ON_NOTIFY(NM_SETFOCUS, IDC_NAV_TIME, OnTimeFocusNotify)
ON_WM_CTLCOLOR()
ON_BN_CLICKED(IDC_NAV_PRINT, OnPrintButton)
ON_MESSAGE(UWM_GEO_RESYNC, OnGeoRepaintMessage)
ON_MESSAGE(UWM_GEO_STOP, OnStopMessage)
ON_WM_ERASEBKGND()
ON_MESSAGE(UWM_NAV_KEY, OnNavKeyMessage)
END_MESSAGE_MAP()

CGeoNavigation::CGeoNavigation()
    : CNavFormView(static_cast<UINT>(theState.m_nGeoNavIDD), TILE_WIDTH, TILE_HEIGHT, IDC_NAV_SYNC)
{}

void CGeoNavigation::DoDataExchange(CDataExchange* pDX)
{
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_NAV_STEP, m_cbStep);
    DDX_DateTimeCtrl(pDX, IDC_NAV_DATE, m_dtDate);
    DDX_DateTimeCtrl(pDX, IDC_NAV_TIME, m_dtTime);
    DDX_Check(pDX, IDC_NAV_SYNC, m_bSync);
    DDX_Control(pDX, IDC_NAV_STOP, m_btnStop);
    DDX_Control(pDX, IDC_NAV_STEP_BACK, m_btnStepBackward);
    DDX_Control(pDX, IDC_NAV_STEP_FWD, m_btnStepForward);
    DDX_Control(pDX, IDC_NAV_NOW, m_btnNow);
    DDX_Control(pDX, IDC_NAV_NOW_ANIMATION, m_btnNowAnimation);
    DDX_Control(pDX, IDC_NAV_RUN_BACK, m_btnRunBackward);
    DDX_Control(pDX, IDC_NAV_RUN_FWD, m_btnRunForward);
    DDX_Control(pDX, IDC_NAV_SLOWER, m_btnSlower);
    DDX_Control(pDX, IDC_NAV_FASTER, m_btnFaster);
    DDX_Control(pDX, IDC_NAV_PRINT, m_btnPrint);
}

void CGeoNavigation::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    FillStepTable();
    for (CShadedButton* button : {&m_btnStop, &m_btnStepBackward, &m_btnStepForward, &m_btnNow, &m_btnNowAnimation,
                                  &m_btnRunBackward, &m_btnRunForward, &m_btnSlower, &m_btnFaster, &m_btnPrint})
        button->SetFaceStyle(8, 8, 16, 32, RGB(255, 255, 0));
}

void CGeoNavigation::OnDraw(CDC*)
{
    if (!m_pOuterSplitter || !m_pInnerSplitter)
        return;
    CRect outer;
    CRect inner;
    m_pOuterSplitter->GetClientRect(&outer);
    m_pInnerSplitter->GetClientRect(&inner);
    const CGeoPaneRects rects = GeoPaneRects(theState.m_nGeoPane, outer, inner);
    m_rcChart = rects.chart;
    m_rcData = rects.data;
    m_rcMoon = rects.moon;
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
