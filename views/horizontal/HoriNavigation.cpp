#include "views/horizontal/HoriNavigation.h"

#include <algorithm>

#include "platform/la/La.h"
#include "platform/settings/Profile.h"
#include "platform/ui/PaintDC.h"
#include "res/resource.h"
#include "sky/GlobalState.h"
#include "views/common/LocationEditorHook.h"
#include "views/common/PaneArea.h"
#include "views/common/ViewMessages.h"
#include "views/print/PrintJob.h"

namespace {

// The navigation form shows the top-left 320 x 240 pixels of the background, repeated.
constexpr int TILE_WIDTH = 320;
constexpr int TILE_HEIGHT = 240;

// Room a push button keeps around its caption, pixels.
constexpr int CAPTION_MARGIN = 16;

}  // namespace

IMPLEMENT_DYNCREATE(CHoriNavigation, CFormView)

BEGIN_MESSAGE_MAP(CHoriNavigation, CFormView)
ON_BN_CLICKED(IDC_HORI_STEP_FWD, OnStepForward)
ON_BN_CLICKED(IDC_HORI_STEP_BACK, OnStepBackward)
ON_BN_CLICKED(IDC_HORI_RUN_FWD, OnRunForward)
ON_BN_CLICKED(IDC_HORI_RUN_BACK, OnRunBackward)
ON_BN_CLICKED(IDC_HORI_NOW_ANIMATION, OnNowAnimation)
ON_BN_CLICKED(IDC_HORI_STOP, OnStop)
ON_BN_CLICKED(IDC_HORI_NOW, OnNow)
ON_BN_CLICKED(IDC_HORI_FASTER, OnFaster)
ON_BN_CLICKED(IDC_HORI_SLOWER, OnSlower)
ON_BN_CLICKED(IDC_HORI_SYNC, OnSync)
ON_BN_CLICKED(IDC_HORI_PRINT, OnPrintButton)
ON_BN_CLICKED(IDC_HORI_LOCATIONS, OnEditLocations)
ON_CBN_SELCHANGE(IDC_HORI_STEP, OnStepChange)
ON_CBN_SELCHANGE(IDC_HORI_LOCATION, OnLocationChange)
ON_NOTIFY(DTN_DATETIMECHANGE, IDC_HORI_DATE, OnDateChangeNotify)
ON_NOTIFY(DTN_DATETIMECHANGE, IDC_HORI_TIME, OnTimeChangeNotify)
ON_NOTIFY(NM_SETFOCUS, IDC_HORI_DATE, OnDateFocusNotify)
ON_NOTIFY(NM_SETFOCUS, IDC_HORI_TIME, OnTimeFocusNotify)
ON_WM_TIMER()
ON_WM_ERASEBKGND()
ON_WM_CTLCOLOR()
ON_MESSAGE(UWM_HORI_DEMO, OnHoriDemoMessage)
ON_MESSAGE(UWM_HORI_RUN, OnHoriRunMessage)
ON_MESSAGE(UWM_HORI_RESYNC, OnHoriResyncMessage)
ON_MESSAGE(UWM_HORI_STOP, OnStopMessage)
ON_MESSAGE(UWM_NAV_KEY, OnNavKeyMessage)
END_MESSAGE_MAP()

CHoriNavigation::CHoriNavigation()
    : CNavFormView(static_cast<UINT>(theState.m_nHoriNavIDD), TILE_WIDTH, TILE_HEIGHT, IDC_HORI_SYNC)
{}

void CHoriNavigation::DoDataExchange(CDataExchange* pDX)
{
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_HORI_LOCATION, m_cbLocation);
    DDX_Control(pDX, IDC_HORI_STEP, m_cbStep);
    DDX_DateTimeCtrl(pDX, IDC_HORI_DATE, m_dtDate);
    DDX_DateTimeCtrl(pDX, IDC_HORI_TIME, m_dtTime);
    DDX_Check(pDX, IDC_HORI_SYNC, m_bSync);
    DDX_Control(pDX, IDC_HORI_STOP, m_btnStop);
    DDX_Control(pDX, IDC_HORI_STEP_BACK, m_btnStepBack);
    DDX_Control(pDX, IDC_HORI_STEP_FWD, m_btnStepFwd);
    DDX_Control(pDX, IDC_HORI_NOW, m_btnNow);
    DDX_Control(pDX, IDC_HORI_NOW_ANIMATION, m_btnNowAnim);
    DDX_Control(pDX, IDC_HORI_RUN_BACK, m_btnRunBack);
    DDX_Control(pDX, IDC_HORI_RUN_FWD, m_btnRunFwd);
    DDX_Control(pDX, IDC_HORI_SLOWER, m_btnSlower);
    DDX_Control(pDX, IDC_HORI_FASTER, m_btnFaster);
    DDX_Control(pDX, IDC_HORI_LOCATIONS, m_btnLocations);
    DDX_Control(pDX, IDC_HORI_PRINT, m_btnPrint);
}

void CHoriNavigation::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    CRect client;
    GetClientRect(&client);
    if (NeedsSizeWarning(client.Width()))
    {
        AfxMessageBox(LaGetStr("Please CLOSE and START the the program again to adjust the navigation screen size"),
                      MB_OK);
        WriteProfileInt("Preferences", "SMALLDIALOG", 1);
        theState.m_nSmallDialog = 1;
    }
    FitTimePicker();
    FillStepTable();
    StartFillLocations(ELeftOutPlace::KeepTheSky);
    for (CShadedButton* button : {&m_btnStop, &m_btnStepBack, &m_btnStepFwd, &m_btnNow, &m_btnNowAnim, &m_btnRunBack,
                                  &m_btnRunFwd, &m_btnFaster, &m_btnSlower, &m_btnLocations, &m_btnPrint})
        button->SetFaceStyle(8, 8, 16, 32, RGB(255, 255, 0));
}

void CHoriNavigation::FitTimePicker()
{
    auto* picker = static_cast<CDateTimeCtrl*>(GetDlgItem(IDC_HORI_TIME));
    CWnd* beside = GetDlgItem(IDC_HORI_NOW_ANIMATION);
    SIZE ideal{};
    if (picker == nullptr || beside == nullptr || !picker->GetIdealSize(&ideal))
        return;
    CRect pickerRect, besideRect;
    picker->GetWindowRect(&pickerRect);
    beside->GetWindowRect(&besideRect);
    ScreenToClient(&pickerRect);
    ScreenToClient(&besideRect);
    const int missing = ideal.cx - pickerRect.Width();
    if (missing <= 0)
        return;
    CString caption;
    beside->GetWindowText(caption);
    int captionWidth = 0;
    {
        CClientDC dc(beside);
        CSaveDC saved(dc);
        dc.SelectObject(beside->GetFont());
        captionWidth = dc.GetTextExtent(caption).cx;
    }
    const int spare = std::max(0, besideRect.Width() - captionWidth - CAPTION_MARGIN);
    const int shift = std::min(missing, spare);
    pickerRect.right += shift;
    besideRect.left += shift;
    picker->MoveWindow(&pickerRect);
    beside->MoveWindow(&besideRect);
}

void CHoriNavigation::OnDraw(CDC*)
{
    if (!m_pOuterSplitter || !m_pInnerSplitter)
        return;
    // The sky in the outer splitter's right cell, the Moon and the data table in the inner one.
    m_rcSky = PaneArea(*m_pOuterSplitter, 0, 1);
    // A band under it holds the info form: that is no part of the picture repainted.
    m_rcSky.bottom -= m_nSkyBand;
    m_rcMoon = PaneArea(*m_pInnerSplitter, 1, 0);
    m_rcData = PaneArea(*m_pInnerSplitter, 2, 0);
}

void CHoriNavigation::InvalidatePanes()
{
    if (!m_pOuterSplitter || !m_pInnerSplitter)
        return;
    m_pOuterSplitter->InvalidateRect(&m_rcSky, FALSE);
    m_pInnerSplitter->InvalidateRect(&m_rcMoon, TRUE);
    m_pInnerSplitter->InvalidateRect(&m_rcData, TRUE);
}

LRESULT CHoriNavigation::OnHoriDemoMessage(WPARAM wParam, LPARAM lParam)
{
    OnHoriDemo(wParam, lParam);
    return 0;
}

LRESULT CHoriNavigation::OnHoriRunMessage(WPARAM, LPARAM lParam)
{
    OnHoriRun(lParam);
    return 0;
}

LRESULT CHoriNavigation::OnHoriResyncMessage(WPARAM, LPARAM)
{
    OnHoriResync();
    return 0;
}

void CHoriNavigation::OnPrintButton()
{
    OnStop();
    PrintViewPage(*this, DMORIENT_PORTRAIT);
}

void CHoriNavigation::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    PrintHorizontalStep(pDC, pInfo);
    CFormView::OnPrint(pDC, pInfo);
}

void CHoriNavigation::OnEditLocations()
{
    OnStop();
    RunLocationEditor();
    // Whichever way the editor closed, the table comes back from the settings and the file.
    m_calc.LoadLocations(theSky);
    StartFillLocations(ELeftOutPlace::TakeFirstEntry);
}
