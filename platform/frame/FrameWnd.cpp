#include "platform/frame/FrameWnd.h"

#include <QCoreApplication>
#include <QMenuBar>
#include <map>
#include <memory>

#include "platform/frame/MenuInternal.h"
#include "platform/frame/WinApp.h"
#include "platform/gdi/Gdi.h"

// ---- Accelerators ----

struct HACCEL__
{
    std::vector<ACCEL> entries;
};

namespace {
std::map<UINT, std::unique_ptr<HACCEL__>>& LoadedTables()
{
    static std::map<UINT, std::unique_ptr<HACCEL__>> tables;
    return tables;
}
std::vector<std::unique_ptr<HACCEL__>>& CreatedTables()
{
    static std::vector<std::unique_ptr<HACCEL__>> tables;
    return tables;
}

bool KeyDown(int key)
{
    return (::GetKeyState(key) & 0x8000) != 0;
}

bool Matches(const ACCEL& entry, const MSG& msg)
{
    const bool alt = KeyDown(VK_MENU) || msg.message == WM_SYSKEYDOWN || msg.message == WM_SYSCHAR;
    if ((entry.fVirt & FVIRTKEY) != 0)
    {
        if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN)
            return false;
        return entry.key == msg.wParam && ((entry.fVirt & FSHIFT) != 0) == KeyDown(VK_SHIFT) &&
               ((entry.fVirt & FCONTROL) != 0) == KeyDown(VK_CONTROL) && ((entry.fVirt & FALT) != 0) == alt;
    }
    if (msg.message != WM_CHAR && msg.message != WM_SYSCHAR)
        return false;
    return entry.key == msg.wParam && ((entry.fVirt & FALT) != 0) == alt;
}

// The pop-up of `menu` (at any depth) that holds command `id`, or null.
HMENU PopupHolding(HMENU menu, UINT id)
{
    if (!velmo::frame::LiveMenu(menu))
        return nullptr;
    for (const MenuItem& item : menu->items)
    {
        if (item.popup != nullptr)
        {
            if (HMENU found = PopupHolding(item.popup, id))
                return found;
        }
        else if ((item.flags & MF_SEPARATOR) == 0 && item.id == id)
            return menu;
    }
    return nullptr;
}
}  // namespace

HACCEL LoadAccelerators(HINSTANCE, LPCTSTR lpTableName)
{
    if (!IS_INTRESOURCE(lpTableName))
        return nullptr;
    const UINT id = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpTableName));
    auto& tables = LoadedTables();
    if (auto it = tables.find(id); it != tables.end())
        return it->second.get();
    const auto entries = FindAcceleratorTable(id);
    if (!entries)
        return nullptr;
    auto table = std::make_unique<HACCEL__>();
    table->entries = *entries;
    HACCEL handle = table.get();
    tables[id] = std::move(table);
    return handle;
}

HACCEL CreateAcceleratorTable(const ACCEL* paccel, int cAccel)
{
    if (paccel == nullptr || cAccel <= 0)
        return nullptr;
    auto table = std::make_unique<HACCEL__>();
    table->entries.assign(paccel, paccel + cAccel);
    HACCEL handle = table.get();
    CreatedTables().push_back(std::move(table));
    return handle;
}

BOOL DestroyAcceleratorTable(HACCEL hAccel)
{
    auto& created = CreatedTables();
    for (auto it = created.begin(); it != created.end(); ++it)
        if (it->get() == hAccel)
        {
            created.erase(it);
            return TRUE;
        }
    return FALSE;  // loaded tables live as long as the program
}

int CopyAcceleratorTable(HACCEL hAccelSrc, ACCEL* lpAccelDst, int cAccelEntries)
{
    if (hAccelSrc == nullptr)
        return 0;
    const int count = static_cast<int>(hAccelSrc->entries.size());
    if (lpAccelDst == nullptr)
        return count;
    const int copied = std::min(count, cAccelEntries);
    std::copy(hAccelSrc->entries.begin(), hAccelSrc->entries.begin() + copied, lpAccelDst);
    return copied;
}

int TranslateAccelerator(HWND hWnd, HACCEL hAccTable, LPMSG lpMsg)
{
    if (hAccTable == nullptr || lpMsg == nullptr || !IsWindow(hWnd))
        return 0;
    for (const ACCEL& entry : hAccTable->entries)
    {
        if (!Matches(entry, *lpMsg))
            continue;
        // A command whose menu item is disabled once its pop-up is brought up to date is eaten.
        if (HMENU popup = PopupHolding(GetMenu(hWnd), entry.cmd))
        {
            if (auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandle(hWnd)))
                frame->UpdateMenuCmdUI(popup);
            if ((GetMenuState(popup, entry.cmd, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)) != 0)
                return 1;
        }
        SendMessage(hWnd, WM_COMMAND, MAKEWPARAM(entry.cmd, 1), 0);
        return 1;
    }
    return 0;
}

void PostQuitMessage(int nExitCode)
{
    AfxNoteQuit(nExitCode);
    QCoreApplication::exit(nExitCode);
}

// ---- Update-command-UI of menu items ----

namespace {
class CMenuCmdUI : public CCmdUI
{
public:
    explicit CMenuCmdUI(HMENU menu) : m_menu(menu) { m_pMenu = CMenu::FromHandle(menu); }

    void Enable(BOOL bOn) override
    {
        CCmdUI::Enable(bOn);
        ::EnableMenuItem(m_menu, m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : MF_GRAYED));
    }
    void SetCheck(int nCheck) override
    {
        CCmdUI::SetCheck(nCheck);
        if (MenuItem* item = Item())
            item->flags = (item->flags & ~(MF_CHECKED | MFT_RADIOCHECK)) | (nCheck != 0 ? MF_CHECKED : 0);
    }
    void SetRadio(BOOL bOn) override
    {
        CCmdUI::SetRadio(bOn);
        if (MenuItem* item = Item())
            item->flags = (item->flags & ~(MF_CHECKED | MFT_RADIOCHECK)) | (bOn ? MF_CHECKED | MFT_RADIOCHECK : 0);
    }
    void SetText(LPCTSTR lpszText) override
    {
        if (MenuItem* item = Item())
            item->text = lpszText != nullptr ? CString(lpszText) : CString();
    }

private:
    MenuItem* Item() const
    {
        if (!velmo::frame::LiveMenu(m_menu) || m_nIndex >= m_menu->items.size())
            return nullptr;
        return &m_menu->items[m_nIndex];
    }
    HMENU m_menu;
};

CString FirstLine(const CString& text)
{
    const int lineBreak = text.Find('\n');
    return lineBreak < 0 ? text : text.Left(lineBreak);
}
}  // namespace

// ---- CFrameWnd ----

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_CLOSE()
ON_WM_SETFOCUS()
ON_WM_ERASEBKGND()
ON_MESSAGE(WM_INITMENUPOPUP, OnInitMenuPopupMessage)
ON_MESSAGE(WM_MENUSELECT, OnMenuSelectMessage)
ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
ON_MESSAGE(WM_VIEWDESTROYING, OnViewDestroying)
END_MESSAGE_MAP()

// 800 x 600 wherever the window manager puts it.
const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT + 800, CW_USEDEFAULT + 600);

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd()
{
    if (AfxGetMainWnd() == this)
        AfxSetMainWnd(nullptr);
    if (CWinApp* app = AfxGetApp(); app != nullptr && app->m_pMainWnd == this)
        app->m_pMainWnd = nullptr;
}

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                       LPCTSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext)
{
    m_strTitle = lpszWindowName != nullptr ? CString(lpszWindowName) : m_strTitle;
    m_hMenuToShow = lpszMenuName != nullptr ? ::LoadMenu(nullptr, lpszMenuName) : nullptr;
    if (lpszMenuName != nullptr && m_hMenuToShow == nullptr)
        return FALSE;
    m_hMenuDefault = m_hMenuToShow;
    m_pCreateContext = pContext;
    return CreateEx(dwExStyle, lpszClassName, m_strTitle.GetString(), dwStyle, rect, pParentWnd, 0, pContext);
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    CString text;
    if (text.LoadString(nIDResource))
        m_strTitle = FirstLine(text);
    m_nIDHelp = nIDResource;
    m_hAccelTable = ::LoadAccelerators(nullptr, MAKEINTRESOURCE(nIDResource));
    const bool hasMenu = FindMenuTemplate(nIDResource).has_value();
    return Create(nullptr, m_strTitle.GetString(), dwDefaultStyle, rectDefault, pParentWnd,
                  hasMenu ? MAKEINTRESOURCE(nIDResource) : nullptr, 0, pContext);
}

BOOL CFrameWnd::LoadAccelTable(LPCTSTR lpszResourceName)
{
    if (m_hAccelTable != nullptr)
        return FALSE;
    m_hAccelTable = ::LoadAccelerators(nullptr, lpszResourceName);
    return m_hAccelTable != nullptr;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // Frames are top-level windows.
    cs.style &= ~static_cast<LONG>(WS_CHILD);
    return TRUE;
}

HBRUSH CFrameWnd::GetClassBackground() const
{
    return ::GetSysColorBrush(COLOR_BTNFACE);
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (m_hMenuToShow != nullptr)
        ::SetMenu(m_hWnd, m_hMenuToShow);
    auto* context = static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams);
    if (!OnCreateClient(lpCreateStruct, context))
        return -1;
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    if (pContext != nullptr && pContext->m_pNewViewClass != nullptr)
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    if (pContext == nullptr || pContext->m_pNewViewClass == nullptr)
        return nullptr;
    CObject* object = pContext->m_pNewViewClass->CreateObject();
    auto* view = dynamic_cast<CWnd*>(object);
    if (view == nullptr)
    {
        delete object;
        return nullptr;
    }
    // A view that fails to be created deletes itself (PostNcDestroy).
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), this, nID, pContext))
        return nullptr;
    return view;
}

CView* CFrameWnd::GetActiveView() const
{
    // The view's object goes with its window: trust the pointer only while the window lives.
    if (m_hWndViewActive == nullptr || !IsWindow(m_hWndViewActive))
        return nullptr;
    return dynamic_cast<CView*>(CWnd::FromHandle(m_hWndViewActive));
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    CView* old = GetActiveView();
    if (pViewNew == old)
        return;
    m_hWndViewActive = pViewNew != nullptr ? pViewNew->GetSafeHwnd() : nullptr;
    if (!bNotify)
        return;
    if (old != nullptr)
        old->OnActivateView(FALSE, pViewNew, old);
    if (pViewNew != nullptr)
    {
        pViewNew->OnActivateView(TRUE, pViewNew, old);
        pViewNew->SetFocus();
    }
}

LRESULT CFrameWnd::OnViewDestroying(WPARAM, LPARAM lParam)
{
    // The active view is going: it hears of its deactivation, and no view is active until
    // another one is set.
    if (GetActiveView() == reinterpret_cast<CView*>(lParam))
        SetActiveView(nullptr);
    return 0;
}

CDocument* CFrameWnd::GetActiveDocument()
{
    CView* view = GetActiveView();
    return view != nullptr ? view->GetDocument() : nullptr;
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    CView* view = GetActiveView();
    if (view == nullptr)
    {
        view = dynamic_cast<CView*>(GetDlgItem(AFX_IDW_PANE_FIRST));
        if (view != nullptr)
            SetActiveView(view, FALSE);
    }
    if (bMakeVisible)
    {
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
        CWinApp* app = AfxGetApp();
        ActivateFrame(app != nullptr && app->m_pMainWnd == this ? app->m_nCmdShow : -1);
        if (view != nullptr)
        {
            view->OnActivateView(TRUE, view, view);
            view->SetFocus();
        }
    }
    (void)pDoc;
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    if (nCmdShow == -1)
        nCmdShow = IsWindowVisible() ? (IsIconic() ? SW_RESTORE : SW_SHOW) : SW_SHOWNORMAL;
    ShowWindow(nCmdShow);
    BringWindowToTop();
    RecalcLayout();
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if ((GetStyle() & FWS_ADDTOTITLE) == 0)
        return;
    CString title = m_strTitle;
    if (CDocument* doc = GetActiveDocument(); bAddToTitle && doc != nullptr && !doc->GetTitle().IsEmpty())
        title = doc->GetTitle() + " - " + m_strTitle;
    SetWindowText(title.GetString());
}

void CFrameWnd::GetFrameClientRect(LPRECT lpRect) const
{
    GetClientRect(lpRect);
    lpRect->top = std::min(lpRect->bottom, lpRect->top + velmo::frame::MenuBarHeight(m_hWnd));
}

void CFrameWnd::PlaceControlBars(LPRECT lpRest, bool move) const
{
    CRect rest;
    GetFrameClientRect(&rest);
    // Bars in creation order, each taking its edge of what is left.
    for (CWnd* child = GetWindow(GW_CHILD); child != nullptr; child = child->GetWindow(GW_HWNDNEXT))
    {
        auto* bar = dynamic_cast<CControlBar*>(child);
        if (bar == nullptr || !bar->IsWindowVisible())
            continue;
        const CSize size = bar->CalcFixedLayout(TRUE, TRUE);
        if ((bar->m_dwStyle & CBRS_ALIGN_BOTTOM) != 0)
        {
            if (move)
                bar->MoveWindow(rest.left, rest.bottom - size.cy, rest.Width(), size.cy);
            rest.bottom -= size.cy;
        }
        else if ((bar->m_dwStyle & CBRS_ALIGN_TOP) != 0)
        {
            if (move)
                bar->MoveWindow(rest.left, rest.top, rest.Width(), size.cy);
            rest.top += size.cy;
        }
    }
    *lpRest = rest;
}

void CFrameWnd::GetPaneArea(LPRECT lpRect) const
{
    PlaceControlBars(lpRect, false);
}

void CFrameWnd::RecalcLayout(BOOL)
{
    if (!IsWindow(m_hWnd))
        return;
    CRect client;
    GetClientRect(&client);
    if (QMenuBar* bar = velmo::frame::MenuBarOf(m_hWnd))
        bar->setGeometry(0, 0, client.Width(), velmo::frame::MenuBarHeight(m_hWnd));
    CRect rest;
    PlaceControlBars(&rest, true);
    if (CWnd* pane = GetDlgItem(AFX_IDW_PANE_FIRST))
        pane->MoveWindow(rest.left, rest.top, std::max(0, static_cast<int>(rest.Width())),
                         std::max(0, static_cast<int>(rest.Height())));
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::OnClose()
{
    DestroyWindow();
}

void CFrameWnd::OnDestroy()
{
    HMENU menu = ::GetMenu(m_hWnd);
    velmo::frame::ForgetWindowMenu(m_hWnd);
    ::DestroyMenu(menu);
    if (m_hMenuDefault != menu)
        ::DestroyMenu(m_hMenuDefault);
    m_hMenuDefault = m_hMenuToShow = nullptr;
    m_hWndViewActive = nullptr;
    CWnd::OnDestroy();
}

void CFrameWnd::PostNcDestroy()
{
    CWinApp* app = AfxGetApp();
    const bool mainWindow = AfxGetMainWnd() == this || (app != nullptr && app->m_pMainWnd == this);
    if (mainWindow)
    {
        AfxSetMainWnd(nullptr);
        if (app != nullptr)
            app->m_pMainWnd = nullptr;
        PostQuitMessage(0);
    }
    delete this;
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd)
{
    if (CView* view = GetActiveView())
        view->SetFocus();
    else
        CWnd::OnSetFocus(pOldWnd);
}

BOOL CFrameWnd::OnEraseBkgnd(CDC* pDC)
{
    return GetActiveView() != nullptr ? TRUE : CWnd::OnEraseBkgnd(pDC);
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    if (CView* view = GetActiveView())
    {
        if (view->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
        if (CDocument* doc = view->GetDocument(); doc != nullptr && doc->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    }
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWinApp* app = AfxGetApp(); app != nullptr && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return FALSE;
}

BOOL CFrameWnd::HasCommandHandler(UINT nID)
{
    const auto has = [nID](const CCmdTarget* target) {
        return target != nullptr && target->FindMessageEntry(WM_COMMAND, CN_COMMAND, nID) != nullptr;
    };
    CView* view = GetActiveView();
    return has(view) || (view != nullptr && has(view->GetDocument())) || has(this) || has(AfxGetApp());
}

void CFrameWnd::UpdateCmdUI(CCmdUI& state, BOOL bDisableIfNoHndler)
{
    state.m_bEnableChanged = FALSE;
    const BOOL handled = OnCmdMsg(state.m_nID, static_cast<int>(CN_UPDATE_COMMAND_UI), &state, nullptr);
    if (!handled && bDisableIfNoHndler && !state.m_bEnableChanged)
        state.Enable(HasCommandHandler(state.m_nID));
}

void CFrameWnd::UpdateMenuCmdUI(HMENU hMenu)
{
    if (!velmo::frame::LiveMenu(hMenu))
        return;
    CMenuCmdUI state(hMenu);
    state.m_nIndexMax = static_cast<UINT>(::GetMenuItemCount(hMenu));
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex)
    {
        const UINT id = ::GetMenuItemID(hMenu, static_cast<int>(state.m_nIndex));
        if (id == 0 || id == static_cast<UINT>(-1))
            continue;  // separators and pop-ups
        state.m_nID = id;
        UpdateCmdUI(state, TRUE);
        // An update handler may have changed the menu: go on after the items it removed.
        const UINT count = static_cast<UINT>(::GetMenuItemCount(hMenu));
        if (count < state.m_nIndexMax)
        {
            const UINT removed = state.m_nIndexMax - count;
            state.m_nIndex = state.m_nIndex >= removed ? state.m_nIndex - removed : 0;
            while (state.m_nIndex < count && ::GetMenuItemID(hMenu, static_cast<int>(state.m_nIndex)) == state.m_nID)
                ++state.m_nIndex;
        }
        state.m_nIndexMax = count;
    }
}

LRESULT CFrameWnd::OnInitMenuPopupMessage(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(static_cast<DWORD>(lParam)) == 0)
        UpdateMenuCmdUI(reinterpret_cast<HMENU>(wParam));
    return 0;
}

LRESULT CFrameWnd::OnMenuSelectMessage(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const UINT flags = HIWORD(wParam);
    if (flags == 0xFFFF && lParam == 0)
        SetMessageText(AFX_IDS_IDLEMESSAGE);  // the menu closed
    else if ((flags & (MF_POPUP | MF_SEPARATOR)) != 0)
        SetMessageText("");
    else
        SetMessageText(id);
    return 0;
}

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    if (lParam != 0)
        SetMessageText(reinterpret_cast<LPCTSTR>(lParam));
    else
        SetMessageText(static_cast<UINT>(wParam));
    return 0;
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    SendMessageToDescendants(WM_IDLEUPDATECMDUI, wParam, 0, TRUE, TRUE);
    return 0;
}

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const
{
    CString text;
    rMessage = nID != 0 && text.LoadString(nID) ? FirstLine(text) : CString();
}

void CFrameWnd::SetMessageText(UINT nID)
{
    CString text;
    GetMessageString(nID, text);
    m_nIDLastMessage = nID;
    SetMessageText(text.GetString());
}

void CFrameWnd::SetMessageText(LPCTSTR lpszText)
{
    if (auto* bar = dynamic_cast<CStatusBar*>(GetMessageBar()))
    {
        const int pane = bar->CommandToIndex(ID_SEPARATOR);
        bar->SetPaneText(pane >= 0 ? pane : 0, lpszText);
    }
}

CWnd* CFrameWnd::GetMessageBar()
{
    return GetDlgItem(AFX_IDW_STATUS_BAR);
}

CControlBar* CFrameWnd::GetControlBar(UINT nID)
{
    return dynamic_cast<CControlBar*>(GetDlgItem(static_cast<int>(nID)));
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_hAccelTable != nullptr)
        return ::TranslateAccelerator(m_hWnd, m_hAccelTable, pMsg) != 0;
    return FALSE;
}
