#include "SampleApp.h"

#include "SampleRes.h"

IMPLEMENT_DYNCREATE(CSampleForm, CFormView)

BEGIN_MESSAGE_MAP(CSampleForm, CFormView)
ON_BN_CLICKED(IDC_S_GO, OnGo)
END_MESSAGE_MAP()

CSampleForm::CSampleForm() : CFormView(IDD_SAMPLE_FORM) {}

void CSampleForm::DoDataExchange(CDataExchange* pDX)
{
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_S_STEP, m_cbStep);
    DDX_Check(pDX, IDC_S_SYNC, m_bSync);
}

void CSampleForm::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    for (const char* step : {"1 Minute", "1 Hour", "1 Day", "7 Days"})
        m_cbStep.InsertString(-1, step);
    m_cbStep.SetCurSel(m_nStep);
}

void CSampleForm::OnGo()
{
    ++m_nGo;
    m_nStep = m_cbStep.GetCurSel();
    // The drawing pane is the splitter's other cell.
    if (CWnd* pane = GetParent()->GetDlgItem(AFX_IDW_PANE_FIRST + 1))
        pane->Invalidate(FALSE);
}

IMPLEMENT_DYNCREATE(CSampleDrawView, CView)

BEGIN_MESSAGE_MAP(CSampleDrawView, CView)
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CSampleDrawView::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CSampleDrawView::OnDraw(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(&rc, kSky);
    CBrush disc;
    disc.CreateSolidBrush(kDisc);
    CBrush* old = pDC->SelectObject(&disc);
    const CPoint c = rc.CenterPoint();
    pDC->Ellipse(c.x - m_nRadius, c.y - m_nRadius, c.x + m_nRadius, c.y + m_nRadius);
    pDC->SelectObject(old);
}

BEGIN_MESSAGE_MAP(CSampleWindow, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CSampleWindow::CreateSample(int width, int height)
{
    return CreateEx(0, nullptr, "Sample", WS_OVERLAPPEDWINDOW, CRect(0, 0, width, height), nullptr, 0);
}

int CSampleWindow::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_wndSplitter.CreateStatic(this, 1, 2))
        return -1;
    m_wndSplitter.CreateView(0, 0, RUNTIME_CLASS(CSampleForm), CSize(kFormWidth, 0), nullptr);
    m_wndSplitter.CreateView(0, 1, RUNTIME_CLASS(CSampleDrawView), CSize(0, 0), nullptr);
    return 0;
}

void CSampleWindow::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (m_wndSplitter.GetSafeHwnd())
        m_wndSplitter.MoveWindow(0, 0, cx, cy);
}
