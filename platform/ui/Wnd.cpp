#include "platform/ui/Wnd.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <map>
#include <memory>
#include <unordered_set>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiQt.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/Timers.h"
#include "platform/ui/WndImpl.h"

using namespace velmo::ui;

// ---------------------------------------------------------------------------------------------
// Handles and the current message

namespace {
std::unordered_set<HWND>& LiveSet()
{
    static std::unordered_set<HWND> live;
    return live;
}

// A handle is its record's address. The records of destroyed windows are kept, emptied, for the
// rest of the run, so that no later window gets an address some code still holds as a handle
// (a posted message, a saved HWND): a dead handle stays dead. Costs one small record per window
// ever destroyed.
void RetireRecord(HWND h)
{
    static std::vector<std::unique_ptr<HWND__>> retired;
    LiveSet().erase(h);
    *h = HWND__{};
    retired.emplace_back(h);
}

struct MsgFrame
{
    MSG msg;
    const QtDefault* qtDefault;
    bool defaultRan;
};
std::vector<MsgFrame*> g_frames;

CWnd* g_pMainWnd = nullptr;
HWND g_lockoutNotifyWindow = nullptr;
AfxPreTranslateHook g_preTranslateHook;

bool IsChildStyle(DWORD style)
{
    return (style & WS_CHILD) != 0;
}

// A top-level window that the user cannot size (no sizing border, no maximise box, not
// maximised) keeps the size the program gives it: the window manager draws no handle for
// sizing it and offers no maximising, as the system does for a fixed frame.
bool HasFixedSize(DWORD style)
{
    return !IsChildStyle(style) && (style & (WS_THICKFRAME | WS_MAXIMIZEBOX | WS_MAXIMIZE)) == 0;
}

enum class EPlacement
{
    PositionAndSize,
    SizeOnly,  // a top-level window's place stays the window manager's
};

void SetWidgetGeometry(HWND h, const QRect& geometry, EPlacement placement)
{
    QWidget* w = h->widget;
    if (HasFixedSize(h->style))
        w->setFixedSize(geometry.size());
    if (placement == EPlacement::SizeOnly && w->isWindow())
        w->resize(geometry.size());
    else
        w->setGeometry(geometry);
}
}  // namespace

namespace velmo::ui {
HWND SetNotifyLockout(HWND h)
{
    HWND old = g_lockoutNotifyWindow;
    g_lockoutNotifyWindow = h;
    return old;
}

HWND LiveHandle(HWND h)
{
    return h && LiveSet().count(h) ? h : nullptr;
}

HWND HandleOfWidget(const QWidget* w)
{
    if (!w)
        return nullptr;
    const QVariant v = w->property("velmoHwnd");
    return v.isValid() ? LiveHandle(reinterpret_cast<HWND>(v.value<quintptr>())) : nullptr;
}

void BindWidget(HWND h, QWidget* w)
{
    w->setProperty("velmoHwnd", QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(h)));
}

Qt::WindowFlags TopLevelWindowFlags(DWORD style)
{
    if (!(style & WS_POPUP))
        return Qt::Window;
    if (!(style & WS_CAPTION))
        return Qt::Dialog | Qt::FramelessWindowHint;
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (style & WS_SYSMENU)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style & WS_MINIMIZEBOX)
        flags |= Qt::WindowMinimizeButtonHint;
    if (style & WS_MAXIMIZEBOX)
        flags |= Qt::WindowMaximizeButtonHint;
    if (!(style & WS_THICKFRAME))
        flags |= Qt::MSWindowsFixedSizeDialogHint;
    return flags;
}

namespace {
std::map<CString, WindowClass>& Classes()
{
    static std::map<CString, WindowClass> classes;
    return classes;
}
}  // namespace

void RegisterWindowClass(const char* className, const WindowClass& wc)
{
    CString name(className);
    name.MakeUpper();
    Classes()[name] = wc;
}

const WindowClass* FindWindowClass(const CString& className)
{
    static const bool registered = (RegisterStandardControls(), true);
    (void)registered;
    if (className.IsEmpty())
        return nullptr;
    CString name(className);
    name.MakeUpper();
    auto it = Classes().find(name);
    return it == Classes().end() ? nullptr : &it->second;
}

LRESULT CallWndProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam, const QtDefault* qtDefault)
{
    if (!LiveHandle(h) || !h->pWnd)
        return 0;
    MsgFrame frame{{h, message, wParam, lParam, GetTickCount(), {0, 0}}, qtDefault, false};
    g_frames.push_back(&frame);
    struct Pop
    {
        ~Pop() { g_frames.pop_back(); }
    } pop;
    return h->pWnd->WindowProc(message, wParam, lParam);
}
}  // namespace velmo::ui

// ---------------------------------------------------------------------------------------------
// CCmdTarget and CCmdUI

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

namespace {

// The one walk over a target's message maps, its own class's map first, then each base class's:
// answers the first entry for which `stop` answers true, or null.
template <class Stop>
const AFX_MSGMAP_ENTRY* WalkMessageMaps(const CCmdTarget& target, Stop stop)
{
    for (const AFX_MSGMAP* map = target.GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e)
            if (stop(*e))
                return e;
    return nullptr;
}

}  // namespace

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const
{
    return WalkMessageMaps(*this, [&](const AFX_MSGMAP_ENTRY& e) {
        return e.nMessage == nMessage && e.nCode == nCode && nID >= e.nID && nID <= e.nLastID;
    });
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    (void)pHandlerInfo;
    UINT nMsg = WM_COMMAND;
    UINT code = static_cast<UINT>(nCode);
    if (code != CN_UPDATE_COMMAND_UI && HIWORD(code) == WM_NOTIFY)
    {
        nMsg = WM_NOTIFY;
        code = LOWORD(code);
    }
    // Each matching entry runs in turn until one takes the command (an "_EX" handler may decline).
    auto takes = [&](const AFX_MSGMAP_ENTRY& e) {
        if (e.nMessage != nMsg || nID < e.nID || nID > e.nLastID)
            return false;
        if (nMsg == WM_NOTIFY ? LOWORD(e.nCode) != code : e.nCode != code)
            return false;
        LRESULT dummy = 0;
        WPARAM w = 0;
        LPARAM l = 0;
        LRESULT* r = &dummy;
        if (code == CN_UPDATE_COMMAND_UI && nMsg == WM_COMMAND)
            w = reinterpret_cast<WPARAM>(pExtra);
        if (nMsg == WM_NOTIFY && pExtra)
        {
            auto* notify = static_cast<AFX_NOTIFY*>(pExtra);
            l = reinterpret_cast<LPARAM>(notify->pNMHDR);
            r = notify->pResult;
        }
        return e.pfn(this, e, nID, w, l, r) != FALSE;
    };
    return WalkMessageMaps(*this, takes) != nullptr;
}

void CCmdUI::Enable(BOOL bOn)
{
    m_bEnabled = bOn;
    m_bEnableChanged = TRUE;
}
void CCmdUI::SetCheck(int nCheck)
{
    m_nCheck = nCheck;
}
void CCmdUI::SetRadio(BOOL bOn)
{
    m_nCheck = bOn ? 1 : 0;
}
void CCmdUI::SetText(LPCTSTR) {}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    m_bEnableChanged = FALSE;
    BOOL handled = pTarget->OnCmdMsg(m_nID, static_cast<int>(CN_UPDATE_COMMAND_UI), this, nullptr);
    // Without an update handler the item is enabled exactly when a command handler exists.
    if (bDisableIfNoHndler && !m_bEnableChanged && !handled)
        Enable(pTarget->FindMessageEntry(WM_COMMAND, CN_COMMAND, m_nID) != nullptr);
    return handled;
}

// ---------------------------------------------------------------------------------------------
// CWnd: binding, creation, destruction

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
ON_WM_CTLCOLOR()
ON_WM_DRAWITEM()
ON_WM_NCDESTROY()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
END_MESSAGE_MAP()

CWnd::CWnd() = default;

CWnd::~CWnd()
{
    if (HWND h = LiveHandle(m_hWnd))
    {
        if (h->pWnd == this)
            h->ownsObject = false;
        DestroyWindow();
    }
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    HWND h = LiveHandle(hWnd);
    return h ? h->pWnd : nullptr;
}

QWidget* CWnd::GetWidget() const
{
    return m_hWnd ? m_hWnd->widget : nullptr;
}

BOOL CWnd::Attach(HWND hWnd)
{
    if (!LiveHandle(hWnd) || m_hWnd)
        return FALSE;
    hWnd->pWnd = this;
    hWnd->ownsObject = false;
    m_hWnd = hWnd;
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND h = m_hWnd;
    if (h && LiveHandle(h) && h->pWnd == this)
        h->pWnd = nullptr;
    m_hWnd = nullptr;
    return h;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (!LiveHandle(hWnd) || m_hWnd)
        return FALSE;
    CWnd* previous = hWnd->pWnd;
    const bool deletePrevious = hWnd->ownsObject && previous && previous != this;
    if (previous)
        previous->m_hWnd = nullptr;
    hWnd->pWnd = this;
    hWnd->ownsObject = false;
    m_hWnd = hWnd;
    if (deletePrevious)
        delete previous;
    PreSubclassWindow();
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    CWnd* item = pParent ? pParent->GetDlgItem(static_cast<int>(nID)) : nullptr;
    return item ? SubclassWindow(item->m_hWnd) : FALSE;
}

HWND CWnd::UnsubclassWindow()
{
    HWND h = m_hWnd;
    if (!h)
        return nullptr;
    m_hWnd = nullptr;
    // The window goes back to a plain object of the layer.
    auto* plain = new CWnd;
    plain->m_hWnd = h;
    h->pWnd = plain;
    h->ownsObject = true;
    return h;
}

void CWnd::PreSubclassWindow() {}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&)
{
    return TRUE;
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, CCreateContext* pContext)
{
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    if (m_hWnd)
        return FALSE;
    CREATESTRUCT cs{};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = static_cast<LONG>(dwStyle);
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.lpCreateParams = lpParam;
    if (!PreCreateWindow(cs))
    {
        PostNcDestroy();
        return FALSE;
    }
    const DWORD style = static_cast<DWORD>(cs.style);
    HWND parent = LiveHandle(cs.hwndParent);
    if (IsChildStyle(style) && !parent)
        return FALSE;

    WatchFocus();
    auto* h = new HWND__;
    h->pWnd = this;
    h->className = (cs.lpszClass && !IS_INTRESOURCE(cs.lpszClass)) ? CString(cs.lpszClass) : CString();
    h->style = style & ~WS_VISIBLE;
    h->exStyle = cs.dwExStyle;
    h->id = IsChildStyle(style) ? static_cast<UINT>(reinterpret_cast<UINT_PTR>(cs.hMenu)) : 0;
    h->parent = parent;
    LiveSet().insert(h);
    m_hWnd = h;
    if (parent)
        parent->children.push_back(h);

    const CString text = cs.lpszName ? CString(cs.lpszName) : CString();
    QWidget* parentWidget = (IsChildStyle(style) && parent) ? parent->widget : nullptr;
    QWidget* w = nullptr;
    const WindowClass* wc = FindWindowClass(h->className);
    if (wc && wc->factory)
        w = wc->factory(h, parentWidget, text);
    if (!w)
    {
        w = new CWndWidget(h, parentWidget, IsChildStyle(style) ? Qt::Widget : TopLevelWindowFlags(style));
        if (!text.IsEmpty())
            w->setWindowTitle(QString::fromUtf8(text.GetString()));
    }
    h->widget = w;
    // Hidden until shown: a child that Qt never saw hidden would appear with its parent.
    w->hide();
    w->setMouseTracking(true);
    w->setAttribute(Qt::WA_NoMousePropagation, true);
    if (!IsChildStyle(style) && parent && parent->widget)
    {
        // An owned top-level window stays with its owner.
        w->setParent(parent->widget->window(), w->windowFlags());
    }
    if (cs.cx == CW_USEDEFAULT)
        cs.cx = cs.cy = 0;
    // A top-level window without a position of its own is placed by the window manager.
    const bool placedBySystem = cs.x == CW_USEDEFAULT;
    if (placedBySystem)
        cs.x = cs.y = 0;
    QRect geometry(cs.x, cs.y, std::max(cs.cx, 0), std::max(cs.cy, 0));
    if (wc && wc->geometry)
        geometry = wc->geometry(h, geometry);
    SetWidgetGeometry(h, geometry, placedBySystem ? EPlacement::SizeOnly : EPlacement::PositionAndSize);
    if (style & WS_DISABLED)
        w->setEnabled(false);
    ApplyFont(h);

    if (CallWndProc(h, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1)
    {
        DestroyWindow();
        return FALSE;
    }
    if (!LiveHandle(h))
        return FALSE;
    h->lastSize = w->size();
    h->lastPos = w->pos();
    CallWndProc(h, WM_SIZE, SIZE_RESTORED, MAKELPARAM(w->width(), w->height()));
    if (LiveHandle(h))
        CallWndProc(h, WM_MOVE, 0, MAKELPARAM(w->x(), w->y()));
    if (LiveHandle(h) && (style & WS_VISIBLE))
        ShowWindow((style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOW);
    return LiveHandle(h) != nullptr;
}

namespace {
void CollectPostOrder(HWND h, std::vector<HWND>& out)
{
    for (HWND c : std::vector<HWND>(h->children))
        CollectPostOrder(c, out);
    out.push_back(h);
}
void CollectPreOrder(HWND h, std::vector<HWND>& out)
{
    out.push_back(h);
    for (HWND c : std::vector<HWND>(h->children))
        CollectPreOrder(c, out);
}
}  // namespace

BOOL CWnd::DestroyWindow()
{
    HWND h = LiveHandle(m_hWnd);
    if (!h)
    {
        m_hWnd = nullptr;
        return FALSE;
    }
    if (h->destroying)
        return TRUE;
    std::vector<HWND> pre;
    CollectPreOrder(h, pre);
    for (HWND x : pre)
        x->destroying = true;
    if (h->widget)
        h->widget->hide();
    if (GetCapture() && std::find(pre.begin(), pre.end(), ::GetCapture()) != pre.end())
        ReleaseCapture();
    // WM_DESTROY goes to the parent first, then to the children.
    for (HWND x : pre)
    {
        if (!LiveHandle(x))
            continue;
        AfxTimerSource().KillAll(x);
        CallWndProc(x, WM_DESTROY, 0, 0);
    }
    // WM_NCDESTROY goes to the children first; the objects let go of their windows there.
    std::vector<HWND> post;
    CollectPostOrder(h, post);
    QWidget* widget = h->widget;
    for (HWND x : post)
    {
        if (x->widget)
            x->widget->setProperty("velmoHwnd", QVariant());
    }
    for (HWND x : post)
    {
        if (x->pWnd)
            CallWndProc(x, WM_NCDESTROY, 0, 0);
        // Objects whose WM_NCDESTROY handling did not let go are released here.
        if (CWnd* object = x->pWnd)
        {
            x->pWnd = nullptr;
            object->m_hWnd = nullptr;
            if (x->ownsObject)
                delete object;
            else
                object->PostNcDestroy();
        }
        if (x->parent && LiveHandle(x->parent))
        {
            auto& siblings = x->parent->children;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), x), siblings.end());
        }
        if (x->ownedFont)
            ::DeleteObject(x->ownedFont);
        RetireRecord(x);
    }
    if (widget)
    {
        widget->hide();
        widget->deleteLater();
    }
    return TRUE;
}

void CWnd::OnNcDestroy()
{
    HWND h = m_hWnd;
    if (h && h->pWnd == this)
    {
        const bool owned = h->ownsObject;
        h->pWnd = nullptr;
        h->ownsObject = false;
        m_hWnd = nullptr;
        if (owned)
            delete this;
        else
            PostNcDestroy();
    }
}

void CWnd::PostNcDestroy() {}

// ---------------------------------------------------------------------------------------------
// Messages

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm)
{
    (void)bOnlyPerm;
    HWND h = LiveHandle(m_hWnd);
    if (!h)
        return;
    for (HWND c : std::vector<HWND>(h->children))
    {
        if (!LiveHandle(c))
            continue;
        CallWndProc(c, message, wParam, lParam);
        if (bDeep && LiveHandle(c) && c->pWnd)
            c->pWnd->SendMessageToDescendants(message, wParam, lParam, bDeep, bOnlyPerm);
    }
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    for (HWND h = LiveHandle(pMsg->hwnd); h; h = LiveHandle(h->parent))
    {
        if (h->pWnd && h->pWnd->PreTranslateMessage(pMsg))
            return TRUE;
        if (h == hWndStop)
            break;
    }
    return FALSE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
    if (message == WM_COMMAND)
    {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        lResult = 1;
    }
    else if (message == WM_NOTIFY)
    {
        auto* nmhdr = reinterpret_cast<NMHDR*>(lParam);
        if (!nmhdr || !OnNotify(wParam, lParam, &lResult))
            return FALSE;
    }
    else if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)
    {
        const AFX_MSGMAP_ENTRY* e = FindMessageEntry(WM_CTLCOLOR, 0, 0);
        if (!e)
            return FALSE;
        AFX_CTLCOLOR ctl{reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam), message - WM_CTLCOLORMSGBOX};
        e->pfn(this, *e, 0, wParam, reinterpret_cast<LPARAM>(&ctl), &lResult);
    }
    else
    {
        const AFX_MSGMAP_ENTRY* e = FindMessageEntry(message, 0, 0);
        if (!e)
            return FALSE;
        e->pfn(this, *e, 0, wParam, lParam, &lResult);
    }
    if (pResult)
        *pResult = lResult;
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    int nCode = HIWORD(wParam);
    if (!hWndCtrl)
        nCode = CN_COMMAND;
    else
    {
        // Data exchange changes the controls: their notifications are not for the window.
        if (g_lockoutNotifyWindow && g_lockoutNotifyWindow == m_hWnd)
            return TRUE;
        if (ReflectLastMsg(hWndCtrl))
            return TRUE;
        if (nID == 0)
            return FALSE;
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    auto* nmhdr = reinterpret_cast<NMHDR*>(lParam);
    if (g_lockoutNotifyWindow && g_lockoutNotifyWindow == m_hWnd)
        return TRUE;
    if (ReflectLastMsg(nmhdr->hwndFrom, pResult))
        return TRUE;
    AFX_NOTIFY notify{pResult, nmhdr};
    return OnCmdMsg(static_cast<UINT>(nmhdr->idFrom), static_cast<int>(MAKELONG(nmhdr->code, WM_NOTIFY)), &notify,
                    nullptr);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT dummy = 0;
    if (!pResult)
        pResult = &dummy;
    auto run = [&](UINT reflected, UINT code, WPARAM w, LPARAM l) -> BOOL {
        auto takes = [&](const AFX_MSGMAP_ENTRY& e) {
            return e.nMessage == reflected && e.nCode == code && e.pfn(this, e, 0, w, l, pResult) != FALSE;
        };
        return WalkMessageMaps(*this, takes) != nullptr;
    };
    switch (message)
    {
    case WM_COMMAND: return run(WM_REFLECT_BASE + WM_COMMAND, HIWORD(wParam), wParam, lParam);
    case WM_NOTIFY: return run(WM_REFLECT_BASE + WM_NOTIFY, reinterpret_cast<NMHDR*>(lParam)->code, wParam, lParam);
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    {
        AFX_CTLCOLOR ctl{m_hWnd, reinterpret_cast<HDC>(wParam), message - WM_CTLCOLORMSGBOX};
        LRESULT brush = 0;
        LRESULT* saved = pResult;
        pResult = &brush;
        BOOL done = run(WM_REFLECT_BASE + WM_CTLCOLOR, 0, wParam, reinterpret_cast<LPARAM>(&ctl));
        pResult = saved;
        if (done && brush)
        {
            *pResult = brush;
            return TRUE;
        }
        return FALSE;
    }
    case WM_DRAWITEM:
    case WM_HSCROLL:
    case WM_VSCROLL: return run(WM_REFLECT_BASE + message, 0, wParam, lParam);
    default: return FALSE;
    }
}

BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult)
{
    CWnd* child = FromHandle(hWndChild);
    return child ? child->SendChildNotifyLastMsg(pResult) : FALSE;
}

BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult)
{
    const MSG* msg = GetCurrentMessage();
    return msg ? OnChildNotify(msg->message, msg->wParam, msg->lParam, pResult) : FALSE;
}

const MSG* CWnd::GetCurrentMessage()
{
    return g_frames.empty() ? nullptr : &g_frames.back()->msg;
}

LRESULT CWnd::Default()
{
    const MSG* msg = GetCurrentMessage();
    return msg ? DefWindowProc(msg->message, msg->wParam, msg->lParam) : 0;
}

// ---------------------------------------------------------------------------------------------
// Tree, ids, styles

CWnd* CWnd::GetParent() const
{
    HWND h = LiveHandle(m_hWnd);
    return h ? FromHandle(h->parent) : nullptr;
}

CWnd* CWnd::GetOwner() const
{
    return GetParent();
}

void CWnd::SetOwner(CWnd* pOwnerWnd)
{
    HWND h = LiveHandle(m_hWnd);
    if (h && !IsChildStyle(h->style))
        h->parent = pOwnerWnd ? pOwnerWnd->m_hWnd : nullptr;
}

CWnd* CWnd::SetParent(CWnd* pWndNewParent)
{
    HWND h = LiveHandle(m_hWnd);
    if (!h)
        return nullptr;
    CWnd* old = GetParent();
    if (h->parent && LiveHandle(h->parent))
    {
        auto& siblings = h->parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), h), siblings.end());
    }
    h->parent = pWndNewParent ? pWndNewParent->m_hWnd : nullptr;
    if (h->parent)
        h->parent->children.push_back(h);
    if (IsChildStyle(h->style) && h->parent && h->widget)
    {
        const bool visible = !h->widget->isHidden();
        h->widget->setParent(h->parent->widget);
        h->widget->setVisible(visible);
    }
    return old;
}

CFrameWnd* CWnd::GetParentFrame() const
{
    for (CWnd* p = GetParent(); p; p = p->GetParent())
        if (CFrameWnd* frame = p->GetFrameWndThis())
            return frame;
    return nullptr;
}

CWnd* CWnd::GetTopLevelParent() const
{
    HWND h = LiveHandle(m_hWnd);
    while (h && IsChildStyle(h->style) && LiveHandle(h->parent))
        h = h->parent;
    return h ? h->pWnd : nullptr;
}

CWnd* CWnd::GetDlgItem(int nID) const
{
    HWND h = ::GetDlgItem(m_hWnd, nID);
    return FromHandle(h);
}

int CWnd::GetDlgCtrlID() const
{
    return ::GetDlgCtrlID(m_hWnd);
}

int CWnd::GetScrollPos(int nBar) const
{
    HWND h = LiveHandle(m_hWnd);
    return h != nullptr && (nBar == SB_HORZ || nBar == SB_VERT) ? h->scrollPos[nBar] : 0;
}

int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw)
{
    HWND h = LiveHandle(m_hWnd);
    if (h == nullptr || (nBar != SB_HORZ && nBar != SB_VERT))
        return 0;
    const int previous = h->scrollPos[nBar];
    h->scrollPos[nBar] = nPos;
    if (bRedraw)
        Invalidate();
    return previous;
}

int CWnd::SetDlgCtrlID(int nID)
{
    HWND h = LiveHandle(m_hWnd);
    if (!h)
        return 0;
    const int old = static_cast<int>(h->id);
    h->id = static_cast<UINT>(nID);
    return old;
}

CWnd* CWnd::GetWindow(UINT nCmd) const
{
    HWND h = LiveHandle(m_hWnd);
    if (!h)
        return nullptr;
    if (nCmd == GW_CHILD)
        return h->children.empty() ? nullptr : h->children.front()->pWnd;
    if (nCmd == GW_OWNER)
        return IsChildStyle(h->style) ? nullptr : FromHandle(h->parent);
    if (!LiveHandle(h->parent) || !IsChildStyle(h->style))
        return nullptr;
    const auto& siblings = h->parent->children;
    auto it = std::find(siblings.begin(), siblings.end(), h);
    switch (nCmd)
    {
    case GW_HWNDFIRST: return siblings.front()->pWnd;
    case GW_HWNDLAST: return siblings.back()->pWnd;
    case GW_HWNDNEXT: return (it != siblings.end() && it + 1 != siblings.end()) ? (*(it + 1))->pWnd : nullptr;
    case GW_HWNDPREV: return (it != siblings.begin() && it != siblings.end()) ? (*(it - 1))->pWnd : nullptr;
    default: return nullptr;
    }
}

CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const
{
    HWND h = LiveHandle(m_hWnd);
    if (!h || h->children.empty())
        return nullptr;
    const auto& c = h->children;
    const int n = static_cast<int>(c.size());
    int start = -1;
    for (int i = 0; i < n; ++i)
        if (pWndCtl && c[static_cast<size_t>(i)] == pWndCtl->m_hWnd)
            start = i;
    for (int k = 1; k <= n; ++k)
    {
        int i = bPrevious ? (start - k + 2 * n) % n : (start + k + n) % n;
        HWND x = c[static_cast<size_t>(i)];
        if ((x->style & WS_TABSTOP) && (x->style & WS_VISIBLE) && !(x->style & WS_DISABLED))
            return x->pWnd;
    }
    return nullptr;
}

CWnd* CWnd::GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious) const
{
    HWND h = LiveHandle(m_hWnd);
    if (!h || !pWndCtl)
        return nullptr;
    const auto& c = h->children;
    auto it = std::find(c.begin(), c.end(), pWndCtl->m_hWnd);
    if (it == c.end())
        return nullptr;
    // The group runs from the control with WS_GROUP at or before this one to the next WS_GROUP;
    // hidden and disabled controls are passed over. Without another one the control itself.
    auto first = it;
    while (first != c.begin() && !((*first)->style & WS_GROUP))
        --first;
    auto last = it + 1;
    while (last != c.end() && !((*last)->style & WS_GROUP))
        ++last;
    const auto count = last - first;
    const auto at = it - first;
    for (std::ptrdiff_t k = 1; k < count; ++k)
    {
        HWND x = *(first + (bPrevious ? at - k + count : at + k) % count);
        if ((x->style & WS_VISIBLE) && !(x->style & WS_DISABLED))
            return x->pWnd;
    }
    return pWndCtl;
}

BOOL CWnd::IsChild(const CWnd* pWnd) const
{
    if (!pWnd)
        return FALSE;
    for (HWND h = LiveHandle(pWnd->m_hWnd); h && IsChildStyle(h->style); h = LiveHandle(h->parent))
        if (h->parent == m_hWnd)
            return TRUE;
    return FALSE;
}

DWORD CWnd::GetStyle() const
{
    HWND h = LiveHandle(m_hWnd);
    return h ? h->style : 0;
}

DWORD CWnd::GetExStyle() const
{
    HWND h = LiveHandle(m_hWnd);
    return h ? h->exStyle : 0;
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    HWND h = LiveHandle(m_hWnd);
    if (!h)
        return FALSE;
    const DWORD style = (h->style & ~dwRemove) | dwAdd;
    if (style == h->style)
        return FALSE;
    h->style = style;
    if (nFlags)
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    HWND h = LiveHandle(m_hWnd);
    if (!h)
        return FALSE;
    const DWORD style = (h->exStyle & ~dwRemove) | dwAdd;
    if (style == h->exStyle)
        return FALSE;
    h->exStyle = style;
    (void)nFlags;
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Text and font

void CWnd::SetWindowText(LPCTSTR lpszString)
{
    if (HWND h = LiveHandle(m_hWnd))
        SetWidgetText(h, CString(lpszString ? lpszString : ""));
}

void CWnd::GetWindowText(CString& rString) const
{
    HWND h = LiveHandle(m_hWnd);
    rString = h ? GetWidgetText(h) : CString();
}

int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const
{
    if (!lpszStringBuf || nMaxCount <= 0)
        return 0;
    CString text;
    GetWindowText(text);
    return CopyUtf8Prefix(text, lpszStringBuf, static_cast<std::size_t>(nMaxCount));
}

int CWnd::GetWindowTextLength() const
{
    CString text;
    GetWindowText(text);
    return text.GetLength();
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont ? pFont->GetSafeHandle() : nullptr), bRedraw);
}

CFont* CWnd::GetFont() const
{
    auto font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    return font ? CFont::FromHandle(font) : nullptr;
}

void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString)
{
    if (CWnd* item = GetDlgItem(nID))
        item->SetWindowText(lpszString);
}

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    rString.Empty();
    if (CWnd* item = GetDlgItem(nID))
        item->GetWindowText(rString);
    return rString.GetLength();
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned)
{
    CString text;
    if (bSigned)
        text.Format("%d", static_cast<int>(nValue));
    else
        text.Format("%u", nValue);
    SetDlgItemText(nID, text);
}

UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const
{
    CString text;
    GetDlgItemText(nID, text);
    text.Trim();
    const char* s = text.GetString();
    char* end = nullptr;
    long long value = bSigned ? std::strtoll(s, &end, 10) : static_cast<long long>(std::strtoull(s, &end, 10));
    const bool ok = !text.IsEmpty() && end && *end == '\0' && (bSigned || s[0] != '-');
    if (lpTrans)
        *lpTrans = ok;
    return ok ? static_cast<UINT>(value) : 0;
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck)
{
    if (CWnd* item = GetDlgItem(nIDButton))
        item->SendMessage(BM_SETCHECK, nCheck);
}

UINT CWnd::IsDlgButtonChecked(int nIDButton) const
{
    CWnd* item = GetDlgItem(nIDButton);
    return item ? static_cast<UINT>(item->SendMessage(BM_GETCHECK)) : 0;
}

void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton)
{
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
        CheckDlgButton(id, id == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED);
}

int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const
{
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
        if (IsDlgButtonChecked(id))
            return id;
    return 0;
}

// ---------------------------------------------------------------------------------------------
// State and geometry

BOOL CWnd::ShowWindow(int nCmdShow)
{
    HWND h = LiveHandle(m_hWnd);
    if (!h || !h->widget)
        return FALSE;
    const BOOL wasVisible = (h->style & WS_VISIBLE) != 0;
    const bool show = nCmdShow != SW_HIDE;
    if (show != static_cast<bool>(wasVisible))
    {
        CallWndProc(h, WM_SHOWWINDOW, show, 0);
        if (!LiveHandle(h))
            return wasVisible;
    }
    if (show)
        h->style |= WS_VISIBLE;
    else
        h->style &= ~WS_VISIBLE;
    QWidget* w = h->widget;
    switch (nCmdShow)
    {
    case SW_HIDE: w->hide(); break;
    case SW_SHOWMAXIMIZED:
        if (w->isWindow())
            w->showMaximized();
        else
            w->show();
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        if (w->isWindow())
            w->showMinimized();
        else
            w->show();
        break;
    default: w->show(); break;
    }
    if (show && !wasVisible)
    {
        Invalidate(TRUE);
        if (w->isWindow())
            ApplyPendingFocus(h);
    }
    return wasVisible;
}

BOOL CWnd::IsWindowVisible() const
{
    for (HWND h = LiveHandle(m_hWnd); h; h = IsChildStyle(h->style) ? LiveHandle(h->parent) : nullptr)
        if (!(h->style & WS_VISIBLE))
            return FALSE;
    return m_hWnd != nullptr;
}

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    HWND h = LiveHandle(m_hWnd);
    if (!h)
        return FALSE;
    const BOOL wasDisabled = (h->style & WS_DISABLED) != 0;
    if (static_cast<bool>(bEnable) == !wasDisabled)
        return wasDisabled;
    if (bEnable)
        h->style &= ~WS_DISABLED;
    else
        h->style |= WS_DISABLED;
    if (h->widget)
        h->widget->setEnabled(bEnable != FALSE);
    if (!bEnable && ::GetFocus() == h)
        ::SetFocus(nullptr);
    CallWndProc(h, WM_ENABLE, bEnable, 0);
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const
{
    HWND h = LiveHandle(m_hWnd);
    return h && !(h->style & WS_DISABLED);
}

BOOL CWnd::IsIconic() const
{
    QWidget* w = GetWidget();
    return w && w->isWindow() && w->isMinimized();
}

BOOL CWnd::IsZoomed() const
{
    QWidget* w = GetWidget();
    return w && w->isWindow() && w->isMaximized();
}

CWnd* CWnd::SetFocus()
{
    return FromHandle(::SetFocus(m_hWnd));
}
CWnd* CWnd::GetFocus()
{
    return FromHandle(::GetFocus());
}
CWnd* CWnd::SetCapture()
{
    return FromHandle(::SetCapture(m_hWnd));
}
CWnd* CWnd::GetCapture()
{
    return FromHandle(::GetCapture());
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    SetWindowPos(nullptr, x, y, nWidth, nHeight, SWP_NOZORDER | SWP_NOACTIVATE | (bRepaint ? 0 : SWP_NOREDRAW));
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint)
{
    MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    HWND h = LiveHandle(m_hWnd);
    if (!h || !h->widget)
        return FALSE;
    QWidget* w = h->widget;
    if (!(nFlags & SWP_NOZORDER) && pWndInsertAfter == nullptr)
        w->raise();
    QRect geometry = w->geometry();
    if (!(nFlags & SWP_NOMOVE))
        geometry.moveTo(x, y);
    if (!(nFlags & SWP_NOSIZE))
    {
        geometry.setSize(QSize(std::max(cx, 0), std::max(cy, 0)));
        const WindowClass* wc = FindWindowClass(h->className);
        if (wc && wc->geometry)
            geometry = wc->geometry(h, geometry);
    }
    if (geometry != w->geometry())
        SetWidgetGeometry(h, geometry, (nFlags & SWP_NOMOVE) ? EPlacement::SizeOnly : EPlacement::PositionAndSize);
    if (w->size() != h->lastSize)
    {
        h->lastSize = w->size();
        if (!(nFlags & SWP_NOREDRAW))
            Invalidate(TRUE);
        CallWndProc(h, WM_SIZE, SIZE_RESTORED, MAKELPARAM(w->width(), w->height()));
    }
    if (LiveHandle(h) && w->pos() != h->lastPos)
    {
        h->lastPos = w->pos();
        CallWndProc(h, WM_MOVE, 0, MAKELPARAM(w->x(), w->y()));
    }
    if (!LiveHandle(h))
        return TRUE;
    if (nFlags & SWP_SHOWWINDOW)
        ShowWindow(SW_SHOWNA);
    else if (nFlags & SWP_HIDEWINDOW)
        ShowWindow(SW_HIDE);
    return TRUE;
}

void CWnd::GetWindowRect(LPRECT lpRect) const
{
    ::GetWindowRect(m_hWnd, lpRect);
}
void CWnd::GetClientRect(LPRECT lpRect) const
{
    ::GetClientRect(m_hWnd, lpRect);
}
void CWnd::ClientToScreen(LPPOINT lpPoint) const
{
    ::ClientToScreen(m_hWnd, lpPoint);
}
void CWnd::ScreenToClient(LPPOINT lpPoint) const
{
    ::ScreenToClient(m_hWnd, lpPoint);
}

void CWnd::ClientToScreen(LPRECT lpRect) const
{
    ClientToScreen(reinterpret_cast<LPPOINT>(&lpRect->left));
    ClientToScreen(reinterpret_cast<LPPOINT>(&lpRect->right));
}

void CWnd::ScreenToClient(LPRECT lpRect) const
{
    ScreenToClient(reinterpret_cast<LPPOINT>(&lpRect->left));
    ScreenToClient(reinterpret_cast<LPPOINT>(&lpRect->right));
}

void CWnd::MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const
{
    for (UINT i = 0; i < nCount; ++i)
    {
        ClientToScreen(&lpPoint[i]);
        if (pwndTo)
            pwndTo->ScreenToClient(&lpPoint[i]);
    }
}

void CWnd::MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const
{
    MapWindowPoints(pwndTo, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    HWND h = LiveHandle(m_hWnd);
    if (!h || !h->widget)
        return;
    CRect area;
    CWnd* owner = pAlternateOwner ? pAlternateOwner : GetParent();
    if (owner && owner->m_hWnd && owner->IsWindowVisible())
        owner->GetWindowRect(&area);
    else if (QScreen* screen = QGuiApplication::primaryScreen())
    {
        const QRect g = screen->availableGeometry();
        area.SetRect(g.left(), g.top(), g.right() + 1, g.bottom() + 1);
    }
    CRect mine;
    GetWindowRect(&mine);
    int x = area.left + (area.Width() - mine.Width()) / 2;
    int y = area.top + (area.Height() - mine.Height()) / 2;
    if (IsChildStyle(h->style) && GetParent())
    {
        CPoint p(x, y);
        GetParent()->ScreenToClient(&p);
        x = p.x;
        y = p.y;
    }
    SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWnd::BringWindowToTop()
{
    if (QWidget* w = GetWidget())
    {
        w->raise();
        if (w->isWindow())
            w->activateWindow();
    }
}

void CWnd::SetRedraw(BOOL bRedraw)
{
    if (QWidget* w = GetWidget())
        w->setUpdatesEnabled(bRedraw != FALSE);
}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    return ::MessageBox(m_hWnd, lpszText, lpszCaption, nType);
}

void CWnd::DoDataExchange(CDataExchange*) {}

void CWnd::DrawItem(LPDRAWITEMSTRUCT) {}

// ---------------------------------------------------------------------------------------------
// Default handlers

int CWnd::OnCreate(LPCREATESTRUCT)
{
    return static_cast<int>(Default());
}
void CWnd::OnDestroy()
{
    Default();
}
void CWnd::OnPaint()
{
    Default();
}
BOOL CWnd::OnEraseBkgnd(CDC*)
{
    return static_cast<BOOL>(Default());
}
void CWnd::OnSize(UINT, int, int)
{
    Default();
}
void CWnd::OnMove(int, int)
{
    Default();
}
void CWnd::OnShowWindow(BOOL, UINT)
{
    Default();
}
void CWnd::OnClose()
{
    Default();
}
void CWnd::OnLButtonDown(UINT, CPoint)
{
    Default();
}
void CWnd::OnLButtonUp(UINT, CPoint)
{
    Default();
}
void CWnd::OnLButtonDblClk(UINT, CPoint)
{
    Default();
}
void CWnd::OnRButtonDown(UINT, CPoint)
{
    Default();
}
void CWnd::OnRButtonUp(UINT, CPoint)
{
    Default();
}
void CWnd::OnRButtonDblClk(UINT, CPoint)
{
    Default();
}
void CWnd::OnMButtonDown(UINT, CPoint)
{
    Default();
}
void CWnd::OnMButtonUp(UINT, CPoint)
{
    Default();
}
void CWnd::OnMouseMove(UINT, CPoint)
{
    Default();
}
BOOL CWnd::OnMouseWheel(UINT, short, CPoint)
{
    return static_cast<BOOL>(Default());
}
void CWnd::OnMouseLeave()
{
    Default();
}
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT)
{
    return static_cast<BOOL>(Default());
}
void CWnd::OnKeyDown(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnKeyUp(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnSysKeyDown(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnSysKeyUp(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnChar(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnSetFocus(CWnd*)
{
    Default();
}
void CWnd::OnKillFocus(CWnd*)
{
    Default();
}
void CWnd::OnTimer(UINT_PTR)
{
    Default();
}
void CWnd::OnContextMenu(CWnd*, CPoint)
{
    Default();
}
UINT CWnd::OnGetDlgCode()
{
    return static_cast<UINT>(Default());
}
void CWnd::OnCancelMode()
{
    Default();
}
void CWnd::OnActivate(UINT, CWnd*, BOOL)
{
    Default();
}
void CWnd::OnEnable(BOOL)
{
    Default();
}
void CWnd::OnSysColorChange()
{
    Default();
}
void CWnd::OnCaptureChanged(CWnd*)
{
    Default();
}
void CWnd::OnSettingChange(UINT, LPCTSTR)
{
    Default();
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT)
{
    LRESULT result = 0;
    if (pWnd && pWnd->SendChildNotifyLastMsg(&result))
        return reinterpret_cast<HBRUSH>(result);
    return reinterpret_cast<HBRUSH>(Default());
}

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (lpDrawItemStruct && ReflectLastMsg(lpDrawItemStruct->hwndItem))
        return;
    Default();
}

void CWnd::OnHScroll(UINT, UINT, CScrollBar*)
{
    const MSG* msg = GetCurrentMessage();
    if (msg && msg->lParam && ReflectLastMsg(reinterpret_cast<HWND>(msg->lParam)))
        return;
    Default();
}

void CWnd::OnVScroll(UINT, UINT, CScrollBar*)
{
    const MSG* msg = GetCurrentMessage();
    if (msg && msg->lParam && ReflectLastMsg(reinterpret_cast<HWND>(msg->lParam)))
        return;
    Default();
}

HBRUSH CWnd::GetClassBackground() const
{
    return nullptr;
}
HCURSOR CWnd::GetClassCursor() const
{
    return AfxLoadStandardCursor(IDC_ARROW);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND h = LiveHandle(m_hWnd);
    if (!h)
        return 0;
    // Qt's own handling of the event this message came from. A double click passed on as a
    // press (as a window without double clicks sees it) reaches Qt as a press. A control of
    // Qt's is done with it then; a window that the layer draws itself (a list view, a header)
    // has its class's handling below, as for a sent message.
    if (!g_frames.empty())
    {
        MsgFrame* f = g_frames.back();
        if (f->msg.hwnd == h && f->qtDefault && !f->defaultRan &&
            (f->msg.message == message || PressOfDoubleClick(f->msg.message) == message))
        {
            f->defaultRan = true;
            (*f->qtDefault)(message);
            if (!LiveHandle(h))
                return 0;
            const bool drawnByLayer = dynamic_cast<CWndWidget*>(h->widget.data()) != nullptr;
            if (message != WM_SETCURSOR && message != WM_MOUSEWHEEL && !drawnByLayer)
                return 0;
        }
    }
    if (const WindowClass* wc = FindWindowClass(h->className); wc && wc->proc)
    {
        LRESULT result = 0;
        if (wc->proc(h, message, wParam, lParam, result))
            return result;
    }
    switch (message)
    {
    case WM_PAINT:
    {
        CPaintDC dc(this);
        return 0;
    }
    case WM_ERASEBKGND:
    {
        HBRUSH brush = GetClassBackground();
        if (!brush)
            return 0;
        CRect rc;
        GetClientRect(&rc);
        ::FillRect(reinterpret_cast<HDC>(wParam), &rc, brush);
        return 1;
    }
    case WM_SETCURSOR:
    {
        if (IsChildStyle(h->style) && LiveHandle(h->parent) && ::SendMessage(h->parent, WM_SETCURSOR, wParam, lParam))
            return TRUE;
        if (LOWORD(static_cast<DWORD>(lParam)) == HTCLIENT)
            ::SetCursor(GetClassCursor());
        return FALSE;
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    {
        auto dc = reinterpret_cast<HDC>(wParam);
        const bool window = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
        ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
        ::SetBkColor(dc, ::GetSysColor(window ? COLOR_WINDOW : COLOR_BTNFACE));
        return reinterpret_cast<LRESULT>(::GetSysColorBrush(window ? COLOR_WINDOW : COLOR_BTNFACE));
    }
    case WM_CLOSE: DestroyWindow(); return 0;
    case WM_CONTEXTMENU:
    case WM_MOUSEWHEEL:
        if (IsChildStyle(h->style) && LiveHandle(h->parent))
            return ::SendMessage(h->parent, message, wParam, lParam);
        return 0;
    case WM_SETFONT:
        h->font = reinterpret_cast<HFONT>(wParam);
        ApplyFont(h);
        if (lParam)
            Invalidate();
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(h->font);
    case WM_SETTEXT: SetWidgetText(h, CString(reinterpret_cast<LPCTSTR>(lParam))); return TRUE;
    case WM_GETTEXTLENGTH: return GetWidgetText(h).GetLength();
    case WM_GETTEXT: return GetWindowText(reinterpret_cast<LPTSTR>(lParam), static_cast<int>(wParam));
    default: return 0;
    }
}

// ---------------------------------------------------------------------------------------------
// Free functions over handles

LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return CallWndProc(hWnd, message, wParam, lParam);
}

BOOL IsWindow(HWND hWnd)
{
    return LiveHandle(hWnd) != nullptr;
}

HWND GetParent(HWND hWnd)
{
    HWND h = LiveHandle(hWnd);
    return h ? LiveHandle(h->parent) : nullptr;
}

HWND GetDlgItem(HWND hDlg, int nIDDlgItem)
{
    HWND h = LiveHandle(hDlg);
    if (!h)
        return nullptr;
    for (HWND c : h->children)
        if (static_cast<int>(c->id) == nIDDlgItem || (nIDDlgItem >= 0 && c->id == static_cast<UINT>(nIDDlgItem)))
            return c;
    return nullptr;
}

int GetDlgCtrlID(HWND hWnd)
{
    HWND h = LiveHandle(hWnd);
    return h ? static_cast<int>(h->id) : 0;
}

BOOL IsWindowVisible(HWND hWnd)
{
    CWnd* p = CWnd::FromHandle(hWnd);
    return p ? p->IsWindowVisible() : FALSE;
}

BOOL IsWindowEnabled(HWND hWnd)
{
    CWnd* p = CWnd::FromHandle(hWnd);
    return p ? p->IsWindowEnabled() : FALSE;
}

BOOL EnableWindow(HWND hWnd, BOOL bEnable)
{
    CWnd* p = CWnd::FromHandle(hWnd);
    return p ? p->EnableWindow(bEnable) : FALSE;
}

BOOL ShowWindow(HWND hWnd, int nCmdShow)
{
    CWnd* p = CWnd::FromHandle(hWnd);
    return p ? p->ShowWindow(nCmdShow) : FALSE;
}

BOOL DestroyWindow(HWND hWnd)
{
    CWnd* p = CWnd::FromHandle(hWnd);
    return p ? p->DestroyWindow() : FALSE;
}

BOOL GetClientRect(HWND hWnd, LPRECT lpRect)
{
    HWND h = LiveHandle(hWnd);
    if (!lpRect)
        return FALSE;
    *lpRect = RECT{0, 0, 0, 0};
    if (!h || !h->widget)
        return FALSE;
    lpRect->right = h->widget->width();
    lpRect->bottom = h->widget->height();
    return TRUE;
}

BOOL GetWindowRect(HWND hWnd, LPRECT lpRect)
{
    HWND h = LiveHandle(hWnd);
    if (!lpRect)
        return FALSE;
    *lpRect = RECT{0, 0, 0, 0};
    if (!h || !h->widget)
        return FALSE;
    QWidget* w = h->widget;
    QRect r = w->isWindow() ? w->frameGeometry() : QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    if (w->isWindow() && !w->isVisible())
        r = w->geometry();
    *lpRect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    return TRUE;
}

BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint)
{
    HWND h = LiveHandle(hWnd);
    if (!h || !h->widget || !lpPoint)
        return FALSE;
    const QPoint p = h->widget->mapToGlobal(QPoint(lpPoint->x, lpPoint->y));
    lpPoint->x = p.x();
    lpPoint->y = p.y();
    return TRUE;
}

BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint)
{
    HWND h = LiveHandle(hWnd);
    if (!h || !h->widget || !lpPoint)
        return FALSE;
    const QPoint p = h->widget->mapFromGlobal(QPoint(lpPoint->x, lpPoint->y));
    lpPoint->x = p.x();
    lpPoint->y = p.y();
    return TRUE;
}

CWnd* AfxGetMainWnd()
{
    return g_pMainWnd;
}
void AfxSetMainWnd(CWnd* pWnd)
{
    g_pMainWnd = pWnd;
}

void AfxSetPreTranslateHook(AfxPreTranslateHook hook)
{
    g_preTranslateHook = std::move(hook);
}

void AfxDispatchQueuedMessage(MSG& msg)
{
    if (!LiveHandle(msg.hwnd))
        return;
    if (CWnd::WalkPreTranslateTree(nullptr, &msg))
        return;
    if (g_preTranslateHook && g_preTranslateHook(&msg))
        return;
    CallWndProc(msg.hwnd, msg.message, msg.wParam, msg.lParam);
}

namespace {
// Posted messages travel as Qt events to one receiver and are checked against the live
// handles when they arrive.
class CPostedMessage : public QEvent
{
public:
    static QEvent::Type Kind()
    {
        static const int type = QEvent::registerEventType();
        return static_cast<QEvent::Type>(type);
    }
    explicit CPostedMessage(const MSG& msg) : QEvent(Kind()), m_msg(msg) {}
    MSG m_msg;
};

class CPostReceiver : public QObject
{
public:
    bool event(QEvent* e) override
    {
        if (e->type() == CPostedMessage::Kind())
        {
            AfxDispatchQueuedMessage(static_cast<CPostedMessage*>(e)->m_msg);
            return true;
        }
        return QObject::event(e);
    }
};

CPostReceiver& PostReceiver()
{
    static CPostReceiver* receiver = new CPostReceiver;
    return *receiver;
}
}  // namespace

BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!LiveHandle(hWnd))
        return FALSE;
    MSG msg{hWnd, message, wParam, lParam, GetTickCount(), {0, 0}};
    QCoreApplication::postEvent(&PostReceiver(), new CPostedMessage(msg));
    return TRUE;
}

void AfxHandleWaitingEvents(int limitMs)
{
    QCoreApplication::processEvents(QEventLoop::AllEvents, limitMs);
}

void AfxPumpPendingMessages()
{
    for (int i = 0; i < 8; ++i)
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}
