#pragma once
// The ON_* entries of message maps. Each entry names its handler through ThisClass (the class
// of BEGIN_MESSAGE_MAP) and a thunk that cracks the message for the handler's signature, which
// is that of the framework (OnLButtonDown(UINT, CPoint), OnCtlColor(CDC*, CWnd*, UINT), ...).
// Included by Wnd.h; not meant to be included alone.

class CScrollBar;

// WM_CTLCOLOR* as handlers receive it: the control, the DC it paints with and its kind.
struct AFX_CTLCOLOR
{
    HWND hWnd;
    HDC hDC;
    UINT nCtlType;
};

namespace afxthunk {
inline CPoint PointOf(LPARAM l)
{
    return CPoint(static_cast<short>(LOWORD(static_cast<DWORD>(l))), static_cast<short>(HIWORD(static_cast<DWORD>(l))));
}
inline CDC* DcOf(WPARAM w)
{
    return CDC::FromHandle(reinterpret_cast<HDC>(w));
}
inline CWnd* WndOf(UINT_PTR h)
{
    return CWnd::FromHandle(reinterpret_cast<HWND>(h));
}
// The scroll bar control of the handle (CScrollBar adds no data to CWnd).
template <class T>
CScrollBar* ScrollBarOf(LPARAM l)
{
    return reinterpret_cast<CScrollBar*>(WndOf(static_cast<UINT_PTR>(l)));
}

#define VELMO_THUNK_ARGS   CCmdTarget *p, const AFX_MSGMAP_ENTRY &, UINT nID, WPARAM w, LPARAM l, LRESULT *r
#define VELMO_THUNK_UNUSED (void)p, (void)nID, (void)w, (void)l, (void)r

template <class T, auto F>
BOOL v_v(VELMO_THUNK_ARGS)
{
    VELMO_THUNK_UNUSED;
    (static_cast<T*>(p)->*F)();
    return TRUE;
}
template <class T, auto F>
BOOL b_v(VELMO_THUNK_ARGS)
{
    VELMO_THUNK_UNUSED;
    return (static_cast<T*>(p)->*F)();
}
template <class T, auto F>
BOOL create(VELMO_THUNK_ARGS)
{
    VELMO_THUNK_UNUSED;
    *r = (static_cast<T*>(p)->*F)(reinterpret_cast<LPCREATESTRUCT>(l));
    return TRUE;
}
template <class T, auto F>
BOOL erase(VELMO_THUNK_ARGS)
{
    VELMO_THUNK_UNUSED;
    *r = (static_cast<T*>(p)->*F)(DcOf(w));
    return TRUE;
}
template <class T, auto F>
BOOL size(VELMO_THUNK_ARGS)
{
    VELMO_THUNK_UNUSED;
    (static_cast<T*>(p)->*F)(static_cast<UINT>(w), static_cast<short>(LOWORD(static_cast<DWORD>(l))),
                             static_cast<short>(HIWORD(static_cast<DWORD>(l))));
    return TRUE;
}
template <class T, auto F>
BOOL move(VELMO_THUNK_ARGS)
{
    VELMO_THUNK_UNUSED;
    (static_cast<T*>(p)->*F)(static_cast<short>(LOWORD(static_cast<DWORD>(l))),
                             static_cast<short>(HIWORD(static_cast<DWORD>(l))));
    return TRUE;
}
template <class T, auto F>
BOOL b_u(VELMO_THUNK_ARGS)
{
    VELMO_THUNK_UNUSED;
    (static_cast<T*>(p)->*F)(static_cast<BOOL>(w), static_cast<UINT>(l));
    return TRUE;
}
template <class T, auto F>
BOOL v_b(VELMO_THUNK_ARGS)
{
    VELMO_THUNK_UNUSED;
    (static_cast<T*>(p)->*F)(static_cast<BOOL>(w));
    return TRUE;
}
template <class T, auto F>
BOOL mouse(VELMO_THUNK_ARGS)
{
    VELMO_THUNK_UNUSED;
    (static_cast<T*>(p)->*F)(static_cast<UINT>(w), PointOf(l));
    return TRUE;
}
template <class T, auto F>
BOOL wheel(VELMO_THUNK_ARGS)
{
    VELMO_THUNK_UNUSED;
    *r = (static_cast<T*>(p)->*F)(LOWORD(w), static_cast<short>(HIWORD(w)), PointOf(l));
    return TRUE;
}
template <class T, auto F>
BOOL setcursor(VELMO_THUNK_ARGS)
{
    VELMO_THUNK_UNUSED;
    *r = (static_cast<T*>(p)->*F)(WndOf(w), LOWORD(static_cast<DWORD>(l)), HIWORD(static_cast<DWORD>(l)));
    return TRUE;
}
template <class T, auto F>
BOOL key(VELMO_THUNK_ARGS)
{
    VELMO_THUNK_UNUSED;
    (static_cast<T*>(p)->*F)(static_cast<UINT>(w), LOWORD(static_cast<DWORD>(l)), HIWORD(static_cast<DWORD>(l)));
    return TRUE;
}
template <class T, auto F>
BOOL wnd(VELMO_THUNK_ARGS)
{
    VELMO_THUNK_UNUSED;
    (static_cast<T*>(p)->*F)(WndOf(w));
    return TRUE;
}
template <class T, auto F>
BOOL capture(VELMO_THUNK_ARGS)
{
    VELMO_THUNK_UNUSED;
    (static_cast<T*>(p)->*F)(WndOf(static_cast<UINT_PTR>(l)));
    return TRUE;
}
template <class T, auto F>
BOOL timer(VELMO_THUNK_ARGS)
{
    VELMO_THUNK_UNUSED;
    (static_cast<T*>(p)->*F)(static_cast<UINT_PTR>(w));
    return TRUE;
}
template <class T, auto F>
BOOL ctlcolor(VELMO_THUNK_ARGS)
{
    VELMO_THUNK_UNUSED;
    const auto* c = reinterpret_cast<const AFX_CTLCOLOR*>(l);
    *r = reinterpret_cast<LRESULT>(
        (static_cast<T*>(p)->*F)(CDC::FromHandle(c->hDC), CWnd::FromHandle(c->hWnd), c->nCtlType));
    return TRUE;
}
template <class T, auto F>
BOOL ctlcolor_reflect(VELMO_THUNK_ARGS)
{
    VELMO_THUNK_UNUSED;
    const auto* c = reinterpret_cast<const AFX_CTLCOLOR*>(l);
    *r = reinterpret_cast<LRESULT>((static_cast<T*>(p)->*F)(CDC::FromHandle(c->hDC), c->nCtlType));
    return TRUE;
}
template <class T, auto F>
BOOL drawitem(VELMO_THUNK_ARGS)
{
    VELMO_THUNK_UNUSED;
    (static_cast<T*>(p)->*F)(static_cast<int>(w), reinterpret_cast<LPDRAWITEMSTRUCT>(l));
    *r = TRUE;
    return TRUE;
}
template <class T, auto F>
BOOL drawitem_reflect(VELMO_THUNK_ARGS)
{
    VELMO_THUNK_UNUSED;
    (static_cast<T*>(p)->*F)(reinterpret_cast<LPDRAWITEMSTRUCT>(l));
    *r = TRUE;
    return TRUE;
}
template <class T, auto F>
BOOL scroll(VELMO_THUNK_ARGS)
{
    VELMO_THUNK_UNUSED;
    (static_cast<T*>(p)->*F)(LOWORD(w), static_cast<short>(HIWORD(w)), ScrollBarOf<T>(l));
    return TRUE;
}
template <class T, auto F>
BOOL scroll_reflect(VELMO_THUNK_ARGS)
{
    VELMO_THUNK_UNUSED;
    (static_cast<T*>(p)->*F)(LOWORD(w), static_cast<short>(HIWORD(w)));
    return TRUE;
}
template <class T, auto F>
BOOL contextmenu(VELMO_THUNK_ARGS)
{
    VELMO_THUNK_UNUSED;
    (static_cast<T*>(p)->*F)(WndOf(w), PointOf(l));
    return TRUE;
}
template <class T, auto F>
BOOL u_v(VELMO_THUNK_ARGS)
{
    VELMO_THUNK_UNUSED;
    *r = static_cast<LRESULT>((static_cast<T*>(p)->*F)());
    return TRUE;
}
template <class T, auto F>
BOOL activate(VELMO_THUNK_ARGS)
{
    VELMO_THUNK_UNUSED;
    (static_cast<T*>(p)->*F)(LOWORD(w), WndOf(static_cast<UINT_PTR>(l)), HIWORD(w));
    return TRUE;
}
template <class T, auto F>
BOOL settingchange(VELMO_THUNK_ARGS)
{
    VELMO_THUNK_UNUSED;
    (static_cast<T*>(p)->*F)(static_cast<UINT>(w), reinterpret_cast<LPCTSTR>(l));
    return TRUE;
}
template <class T, auto F>
BOOL lresult_msg(VELMO_THUNK_ARGS)
{
    VELMO_THUNK_UNUSED;
    *r = (static_cast<T*>(p)->*F)(w, l);
    return TRUE;
}
// Commands: nID is the command id; for update entries w carries the CCmdUI.
template <class T, auto F>
BOOL b_id(VELMO_THUNK_ARGS)
{
    VELMO_THUNK_UNUSED;
    return (static_cast<T*>(p)->*F)(nID);
}
template <class T, auto F>
BOOL v_id(VELMO_THUNK_ARGS)
{
    VELMO_THUNK_UNUSED;
    (static_cast<T*>(p)->*F)(nID);
    return TRUE;
}
template <class T, auto F>
BOOL cmdui(VELMO_THUNK_ARGS)
{
    VELMO_THUNK_UNUSED;
    (static_cast<T*>(p)->*F)(reinterpret_cast<CCmdUI*>(w));
    return TRUE;
}
// Notifications: l is the NMHDR record, r the result slot.
template <class T, auto F>
BOOL notify(VELMO_THUNK_ARGS)
{
    VELMO_THUNK_UNUSED;
    (static_cast<T*>(p)->*F)(reinterpret_cast<NMHDR*>(l), r);
    return TRUE;
}
template <class T, auto F>
BOOL b_notify(VELMO_THUNK_ARGS)
{
    VELMO_THUNK_UNUSED;
    return (static_cast<T*>(p)->*F)(reinterpret_cast<NMHDR*>(l), r);
}
template <class T, auto F>
BOOL id_notify(VELMO_THUNK_ARGS)
{
    VELMO_THUNK_UNUSED;
    (static_cast<T*>(p)->*F)(nID, reinterpret_cast<NMHDR*>(l), r);
    return TRUE;
}
template <class T, auto F>
BOOL b_id_notify(VELMO_THUNK_ARGS)
{
    VELMO_THUNK_UNUSED;
    return (static_cast<T*>(p)->*F)(nID, reinterpret_cast<NMHDR*>(l), r);
}
#undef VELMO_THUNK_ARGS
#undef VELMO_THUNK_UNUSED
}  // namespace afxthunk

#define VELMO_MSG_ENTRY(msg, thunk, fn) \
    {static_cast<UINT>(msg), 0, 0, 0, &::afxthunk::thunk<ThisClass, &ThisClass::fn>},

// Window messages
#define ON_WM_CREATE()             VELMO_MSG_ENTRY(WM_CREATE, create, OnCreate)
#define ON_WM_DESTROY()            VELMO_MSG_ENTRY(WM_DESTROY, v_v, OnDestroy)
#define ON_WM_NCDESTROY()          VELMO_MSG_ENTRY(WM_NCDESTROY, v_v, OnNcDestroy)
#define ON_WM_PAINT()              VELMO_MSG_ENTRY(WM_PAINT, v_v, OnPaint)
#define ON_WM_ERASEBKGND()         VELMO_MSG_ENTRY(WM_ERASEBKGND, erase, OnEraseBkgnd)
#define ON_WM_SIZE()               VELMO_MSG_ENTRY(WM_SIZE, size, OnSize)
#define ON_WM_MOVE()               VELMO_MSG_ENTRY(WM_MOVE, move, OnMove)
#define ON_WM_SHOWWINDOW()         VELMO_MSG_ENTRY(WM_SHOWWINDOW, b_u, OnShowWindow)
#define ON_WM_CLOSE()              VELMO_MSG_ENTRY(WM_CLOSE, v_v, OnClose)
#define ON_WM_LBUTTONDOWN()        VELMO_MSG_ENTRY(WM_LBUTTONDOWN, mouse, OnLButtonDown)
#define ON_WM_LBUTTONUP()          VELMO_MSG_ENTRY(WM_LBUTTONUP, mouse, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK()      VELMO_MSG_ENTRY(WM_LBUTTONDBLCLK, mouse, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN()        VELMO_MSG_ENTRY(WM_RBUTTONDOWN, mouse, OnRButtonDown)
#define ON_WM_RBUTTONUP()          VELMO_MSG_ENTRY(WM_RBUTTONUP, mouse, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK()      VELMO_MSG_ENTRY(WM_RBUTTONDBLCLK, mouse, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN()        VELMO_MSG_ENTRY(WM_MBUTTONDOWN, mouse, OnMButtonDown)
#define ON_WM_MBUTTONUP()          VELMO_MSG_ENTRY(WM_MBUTTONUP, mouse, OnMButtonUp)
#define ON_WM_MOUSEMOVE()          VELMO_MSG_ENTRY(WM_MOUSEMOVE, mouse, OnMouseMove)
#define ON_WM_MOUSEWHEEL()         VELMO_MSG_ENTRY(WM_MOUSEWHEEL, wheel, OnMouseWheel)
#define ON_WM_MOUSELEAVE()         VELMO_MSG_ENTRY(WM_MOUSELEAVE, v_v, OnMouseLeave)
#define ON_WM_SETCURSOR()          VELMO_MSG_ENTRY(WM_SETCURSOR, setcursor, OnSetCursor)
#define ON_WM_KEYDOWN()            VELMO_MSG_ENTRY(WM_KEYDOWN, key, OnKeyDown)
#define ON_WM_KEYUP()              VELMO_MSG_ENTRY(WM_KEYUP, key, OnKeyUp)
#define ON_WM_SYSKEYDOWN()         VELMO_MSG_ENTRY(WM_SYSKEYDOWN, key, OnSysKeyDown)
#define ON_WM_SYSKEYUP()           VELMO_MSG_ENTRY(WM_SYSKEYUP, key, OnSysKeyUp)
#define ON_WM_CHAR()               VELMO_MSG_ENTRY(WM_CHAR, key, OnChar)
#define ON_WM_SETFOCUS()           VELMO_MSG_ENTRY(WM_SETFOCUS, wnd, OnSetFocus)
#define ON_WM_KILLFOCUS()          VELMO_MSG_ENTRY(WM_KILLFOCUS, wnd, OnKillFocus)
#define ON_WM_TIMER()              VELMO_MSG_ENTRY(WM_TIMER, timer, OnTimer)
#define ON_WM_CTLCOLOR()           VELMO_MSG_ENTRY(WM_CTLCOLOR, ctlcolor, OnCtlColor)
#define ON_WM_DRAWITEM()           VELMO_MSG_ENTRY(WM_DRAWITEM, drawitem, OnDrawItem)
#define ON_WM_HSCROLL()            VELMO_MSG_ENTRY(WM_HSCROLL, scroll, OnHScroll)
#define ON_WM_VSCROLL()            VELMO_MSG_ENTRY(WM_VSCROLL, scroll, OnVScroll)
#define ON_WM_CONTEXTMENU()        VELMO_MSG_ENTRY(WM_CONTEXTMENU, contextmenu, OnContextMenu)
#define ON_WM_GETDLGCODE()         VELMO_MSG_ENTRY(WM_GETDLGCODE, u_v, OnGetDlgCode)
#define ON_WM_CANCELMODE()         VELMO_MSG_ENTRY(WM_CANCELMODE, v_v, OnCancelMode)
#define ON_WM_ACTIVATE()           VELMO_MSG_ENTRY(WM_ACTIVATE, activate, OnActivate)
#define ON_WM_ENABLE()             VELMO_MSG_ENTRY(WM_ENABLE, v_b, OnEnable)
#define ON_WM_SYSCOLORCHANGE()     VELMO_MSG_ENTRY(WM_SYSCOLORCHANGE, v_v, OnSysColorChange)
#define ON_WM_CAPTURECHANGED()     VELMO_MSG_ENTRY(WM_CAPTURECHANGED, capture, OnCaptureChanged)
#define ON_WM_SETTINGCHANGE()      VELMO_MSG_ENTRY(WM_SETTINGCHANGE, settingchange, OnSettingChange)
#define ON_MESSAGE(msg, memberFxn) VELMO_MSG_ENTRY(msg, lresult_msg, memberFxn)

// Commands and control notifications (WM_COMMAND)
#define VELMO_CMD_ENTRY(msg, code, id, lastId, thunk, fn)                                               \
    {static_cast<UINT>(msg), static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(lastId), \
     &::afxthunk::thunk<ThisClass, &ThisClass::fn>},
#define ON_COMMAND(id, memberFxn)               VELMO_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, id, v_v, memberFxn)
#define ON_COMMAND_EX(id, memberFxn)            VELMO_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, id, b_id, memberFxn)
#define ON_COMMAND_RANGE(id, idLast, memberFxn) VELMO_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, v_id, memberFxn)
#define ON_UPDATE_COMMAND_UI(id, memberFxn)     VELMO_CMD_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id, cmdui, memberFxn)
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn) \
    VELMO_CMD_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, idLast, cmdui, memberFxn)
#define ON_CONTROL(wNotifyCode, id, memberFxn) VELMO_CMD_ENTRY(WM_COMMAND, wNotifyCode, id, id, v_v, memberFxn)
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn) \
    VELMO_CMD_ENTRY(WM_COMMAND, wNotifyCode, id, idLast, v_id, memberFxn)
#define ON_BN_CLICKED(id, memberFxn)       ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn)      ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn)     ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn)      ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_STN_DBLCLK(id, memberFxn)       ON_CONTROL(STN_DBLCLK, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn)        ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn)        ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn)      ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn)     ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn)       ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn)    ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn)       ON_CONTROL(CBN_DBLCLK, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn)     ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn)    ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn)   ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn)   ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn)     ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn)      ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn)     ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn)    ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn)       ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn)     ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn)    ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)

// Notifications (WM_NOTIFY)
#define ON_NOTIFY(wNotifyCode, id, memberFxn)    VELMO_CMD_ENTRY(WM_NOTIFY, wNotifyCode, id, id, notify, memberFxn)
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn) VELMO_CMD_ENTRY(WM_NOTIFY, wNotifyCode, id, id, b_id_notify, memberFxn)
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn) \
    VELMO_CMD_ENTRY(WM_NOTIFY, wNotifyCode, id, idLast, id_notify, memberFxn)
#define ON_NOTIFY_EX_RANGE(wNotifyCode, id, idLast, memberFxn) \
    VELMO_CMD_ENTRY(WM_NOTIFY, wNotifyCode, id, idLast, b_id_notify, memberFxn)

// Reflected entries: the control handles its own notification; the _EX forms let the parent
// see it too when they answer FALSE.
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn) \
    VELMO_CMD_ENTRY(WM_REFLECT_BASE + WM_COMMAND, wNotifyCode, 0, 0, v_v, memberFxn)
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn) \
    VELMO_CMD_ENTRY(WM_REFLECT_BASE + WM_COMMAND, wNotifyCode, 0, 0, b_v, memberFxn)
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn) \
    VELMO_CMD_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, wNotifyCode, 0, 0, notify, memberFxn)
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn) \
    VELMO_CMD_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, wNotifyCode, 0, 0, b_notify, memberFxn)
#define ON_WM_CTLCOLOR_REFLECT()         VELMO_MSG_ENTRY(WM_REFLECT_BASE + WM_CTLCOLOR, ctlcolor_reflect, CtlColor)
#define ON_WM_DRAWITEM_REFLECT()         VELMO_MSG_ENTRY(WM_REFLECT_BASE + WM_DRAWITEM, drawitem_reflect, DrawItem)
#define ON_WM_HSCROLL_REFLECT()          VELMO_MSG_ENTRY(WM_REFLECT_BASE + WM_HSCROLL, scroll_reflect, HScroll)
#define ON_WM_VSCROLL_REFLECT()          VELMO_MSG_ENTRY(WM_REFLECT_BASE + WM_VSCROLL, scroll_reflect, VScroll)
#define ON_BN_CLICKED_REFLECT(memberFxn) ON_CONTROL_REFLECT(BN_CLICKED, memberFxn)
