#include "platform/ui/View.h"

#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/res/Resources.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/WndImpl.h"

// CDocument -----------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CDocument, CCmdTarget)

CDocument::~CDocument()
{
    for (CView* view : m_viewList)
        view->m_pDocument = nullptr;
}

void CDocument::AddView(CView* pView)
{
    if (std::find(m_viewList.begin(), m_viewList.end(), pView) == m_viewList.end())
        m_viewList.push_back(pView);
    pView->m_pDocument = this;
}

void CDocument::RemoveView(CView* pView)
{
    m_viewList.erase(std::remove(m_viewList.begin(), m_viewList.end(), pView), m_viewList.end());
    if (pView->m_pDocument == this)
        pView->m_pDocument = nullptr;
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    for (CView* view : std::vector<CView*>(m_viewList))
        if (view != pSender)
            view->OnUpdate(pSender, lHint, pHint);
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    return TRUE;
}

void CDocument::DeleteContents() {}

// CView ---------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_PAINT()
ON_MESSAGE(WM_INITIALUPDATE, HandleInitialUpdate)
END_MESSAGE_MAP()

LRESULT CView::HandleInitialUpdate(WPARAM, LPARAM)
{
    OnInitialUpdate();
    return 0;
}

CView::~CView()
{
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= WS_CHILD;
    return TRUE;
}

HBRUSH CView::GetClassBackground() const
{
    return ::GetSysColorBrush(COLOR_WINDOW);
}

int CView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    auto* context = static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams);
    if (context && context->m_pCurrentDoc)
        context->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnDestroy()
{
    for (CWnd* p = GetParent(); p; p = p->GetParent())
        if (p->IsFrameWnd())
        {
            p->SendMessage(WM_VIEWDESTROYING, 0, reinterpret_cast<LPARAM>(this));
            break;
        }
    if (m_pDocument)
        m_pDocument->RemoveView(this);
    CWnd::OnDestroy();
}

void CView::OnPaint()
{
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView*, LPARAM, CObject*)
{
    Invalidate(TRUE);
}

void CView::OnPrepareDC(CDC*, CPrintInfo*) {}

void CView::OnActivateView(BOOL, CView*, CView*) {}

BOOL CView::OnPreparePrinting(CPrintInfo*)
{
    return TRUE;
}
void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}
void CView::OnPrint(CDC* pDC, CPrintInfo*)
{
    OnDraw(pDC);
}
void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

void CView::PostNcDestroy()
{
    delete this;
}

// CFormView -----------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CFormView, CView)

CFormView::CFormView(UINT nIDTemplate) : m_nIDTemplate(nIDTemplate) {}

BOOL CFormView::Create(LPCTSTR, LPCTSTR, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                       CCreateContext* pContext)
{
    const std::optional<DlgTemplate> tpl = FindDialogTemplate(m_nIDTemplate);
    if (!tpl)
        return FALSE;
    // The template gives the controls and font; the caller the place and the child style.
    const DWORD style =
        (tpl->style & ~static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | WS_THICKFRAME)) | dwStyle |
        WS_CHILD;
    return AfxCreateFromTemplate(this, *tpl, pParentWnd, style, &rect, nID, pContext);
}

void CFormView::OnInitialUpdate()
{
    UpdateData(FALSE);
    CView::OnInitialUpdate();
}

void CFormView::OnDraw(CDC*) {}

BOOL CFormView::PreTranslateMessage(MSG* pMsg)
{
    return AfxIsDialogMessage(this, pMsg);
}

LRESULT CFormView::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (AfxDialogDefault(this, 0, message, wParam, lParam, &result))
        return result;
    return CView::DefWindowProc(message, wParam, lParam);
}
