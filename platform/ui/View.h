#pragma once
// Views: CView (a child window that draws with OnDraw and gets an initial update), CFormView
// (a view built from a dialog template), and the small document record views belong to. The
// document-template machinery and printing build on these hooks.

#include <vector>

#include "platform/ui/Dialog.h"

class CView;
class CDocTemplate;
class CPrintInfo;

class CDocument : public CCmdTarget
{
    DECLARE_DYNCREATE(CDocument)
public:
    CDocument() = default;
    ~CDocument() override;

    virtual void AddView(CView* pView);
    virtual void RemoveView(CView* pView);
    const std::vector<CView*>& GetViews() const { return m_viewList; }
    // OnUpdate of every view but pSender.
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);
    virtual BOOL OnNewDocument();
    virtual void DeleteContents();
    virtual void SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle; }
    const CString& GetTitle() const { return m_strTitle; }

    CString m_strTitle;
    CDocTemplate* m_pDocTemplate = nullptr;

protected:
    std::vector<CView*> m_viewList;
};

// What a frame passes to the views it creates.
struct CCreateContext
{
    CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

// Sent by a view to its frame while the view's window is destroyed (lParam: the view), so that
// the frame stops routing to it. The layer's own message.
#define WM_VIEWDESTROYING 0x037F

class CView : public CWnd
{
    DECLARE_DYNAMIC(CView)
public:
    CView() = default;
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    virtual void OnDraw(CDC* pDC) = 0;
    virtual void OnInitialUpdate();
    // Default: invalidates the whole view.
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
    // Printing hooks, driven by the print layer.
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    HBRUSH GetClassBackground() const override;

    CDocument* m_pDocument = nullptr;

protected:
    // A view deletes its object when its window is destroyed.
    void PostNcDestroy() override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg LRESULT HandleInitialUpdate(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};

class CFormView : public CView
{
    DECLARE_DYNAMIC(CFormView)
public:
    explicit CFormView(UINT nIDTemplate);

    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, CCreateContext* pContext = nullptr) override;
    // The first data exchange (binding and showing the controls), then the view's update.
    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    UINT m_nIDTemplate;
    UINT m_nIDHelp = 0;

protected:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
