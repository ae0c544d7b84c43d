/*
 * Builds dialog windows from templates, runs them modeless or modal, steers keys the way a dialog
 * manager does, and exchanges member values with controls. AfxCreateFromTemplate makes the window
 * and its controls; CDialog::Create and DoModal call it, then send WM_INITDIALOG, whose handler
 * runs OnInitDialog and focuses the first tab stop. DoModal runs a nested QEventLoop kept in
 * m_pModalLoop, which EndDialog and WM_NCDESTROY exit through ExitModalLoop. PreTranslateMessage
 * passes key messages to AfxIsDialogMessage. UpdateData runs DoDataExchange with a CDataExchange
 * whose Fail throws CUserException, which UpdateData turns into FALSE.
 */
#include "platform/ui/Dialog.h"

#include <QEventLoop>
#include <QLineEdit>
#include <cfloat>
#include <cstdlib>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiQt.h"
#include "platform/res/Resources.h"
#include "platform/ui/ModalWindow.h"
#include "platform/ui/TextLength.h"
#include "platform/ui/WndImpl.h"

using namespace velmo::ui;

// ---------------------------------------------------------------------------------------------
// Templates

namespace {
// The layer's object for a template control of `className`.
CWnd* MakeControlObject(const CString& className)
{
    // Class names compare without case. Any class not listed still gets an object, a plain CWnd.
    if (className.CompareNoCase("BUTTON") == 0)
        return new CButton;
    if (className.CompareNoCase("STATIC") == 0)
        return new CStatic;
    if (className.CompareNoCase("EDIT") == 0)
        return new CEdit;
    if (className.CompareNoCase("COMBOBOX") == 0)
        return new CComboBox;
    if (className.CompareNoCase("LISTBOX") == 0)
        return new CListBox;
    if (className.CompareNoCase("SysDateTimePick32") == 0)
        return new CDateTimeCtrl;
    if (className.CompareNoCase("SCROLLBAR") == 0)
        return new CScrollBar;
    return new CWnd;
}

// Enter on a focused window that passes this is clicked in place of the default button, so
// owner-drawn buttons count as push buttons too.
bool IsPushButton(HWND h)
{
    if (h->className.CompareNoCase("BUTTON") != 0)
        return false;
    const UINT type = h->style & BS_TYPEMASK;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW;
}

// The child of `dlg` that holds `h` (h itself or one of its ancestors), or null.
HWND ChildOfDialog(HWND dlg, HWND h)
{
    // Climbs from h through live parents until one whose parent is dlg. The walk stops at the
    // first window without WS_CHILD, so it never climbs past a popup. For an edit inside a child
    // panel of dlg, the panel is returned.
    for (HWND x = LiveHandle(h); x; x = LiveHandle(x->parent))
    {
        if (x->parent == dlg)
            return x;
        if (!(x->style & WS_CHILD))
            break;
    }
    return nullptr;
}

// Children are tried in list order, so the earliest visible, enabled tab stop wins; null when
// there is none.
HWND FirstTabStop(HWND dlg)
{
    for (HWND c : dlg->children)
        if ((c->style & WS_TABSTOP) && (c->style & WS_VISIBLE) && !(c->style & WS_DISABLED))
            return c;
    return nullptr;
}

// Focus to a control, selecting an edit's whole text as the dialog manager does.
void FocusControl(HWND h)
{
    ::SetFocus(h);
    // Only a QLineEdit widget gets its text selected; other controls just take the focus.
    if (auto* edit = qobject_cast<QLineEdit*>(h->widget))
        edit->selectAll();
}

// From the first move of the focus by the keyboard on, the controls of the window show it.
void ShowFocusCues(HWND dlg)
{
    // The attribute goes on the top-level widget, so the cues show for every control in that
    // window.
    if (dlg->widget)
        dlg->widget->window()->setAttribute(Qt::WA_KeyboardFocusChange);
}

bool ModifierDown()
{
    // The high bit of GetKeyState's answer marks a key held down.
    return (GetKeyState(VK_CONTROL) & 0x8000) || (GetKeyState(VK_MENU) & 0x8000);
}

// A key that types a character (without Ctrl or Alt).
bool IsCharacterKey(UINT vk)
{
    // Digits and letters use their character codes as virtual keys; the other ranges are the
    // keypad and punctuation keys.
    return vk == VK_SPACE || vk == VK_BACK || (vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z') ||
           (vk >= VK_NUMPAD0 && vk <= VK_DIVIDE) || (vk >= VK_OEM_1 && vk <= VK_OEM_3);
}

// Whether the focused control, whose WM_GETDLGCODE answer is `code`, takes key `vk`. Controls
// that take characters take the letters and their editing and paging keys; buttons take only
// Space. Keys with Ctrl or Alt belong to the accelerators above.
bool ControlTakesKey(UINT code, UINT vk)
{
    // DLGC_WANTALLKEYS takes every key, even with Ctrl or Alt held. For a button answering only
    // DLGC_BUTTON, Space is taken but 'A' and the arrows are not.
    if (code & DLGC_WANTALLKEYS)
        return true;
    if (vk == 0 || ModifierDown())
        return false;
    if (vk == VK_SPACE)
        return (code & (DLGC_WANTCHARS | DLGC_BUTTON)) != 0;
    if (IsCharacterKey(vk))
        return (code & DLGC_WANTCHARS) != 0;
    return (code & (DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL)) != 0;
}

// The control an arrow moves to from `current`: the next (or previous) one of its group that
// can take the focus, or null; `code` gets its WM_GETDLGCODE answer.
HWND NextInGroup(CWnd* pDlg, HWND current, bool previous, UINT& code)
{
    // Steps through the group from the current control, skipping controls that answer DLGC_STATIC.
    // It gives up when the group has no next item or wraps back to `current`.
    CWnd* at = current->pWnd;
    for (;;)
    {
        CWnd* next = pDlg->GetNextDlgGroupItem(at, previous);
        if (!next || next->m_hWnd == current)
            return nullptr;
        code = static_cast<UINT>(::SendMessage(next->m_hWnd, WM_GETDLGCODE, 0, 0));
        if (!(code & DLGC_STATIC))
            return next->m_hWnd;
        at = next;
    }
}

// An arrow on a control that does not take arrows: the focus moves within the group and
// selects an automatic radio button it lands on.
void MoveWithinGroup(CWnd* pDlg, HWND dlg, HWND current, bool previous)
{
    // With code left at 0, the radio-button test below fails when nothing was found.
    UINT code = 0;
    HWND next = NextInGroup(pDlg, current, previous, code);
    if (!next)
        return;
    ShowFocusCues(dlg);
    FocusControl(next);
    // The window is checked again after the focus moved. Only an automatic radio button that is
    // not yet checked is clicked, so landing on the checked one sends no second click.
    if ((code & DLGC_RADIOBUTTON) && LiveHandle(next) && (next->style & BS_TYPEMASK) == BS_AUTORADIOBUTTON &&
        ::SendMessage(next, BM_GETCHECK, 0, 0) != BST_CHECKED)
        ::SendMessage(next, BM_CLICK, 0, 0);
}
}  // namespace

BOOL AfxCreateFromTemplate(CWnd* pWnd, const DlgTemplate& tpl, CWnd* pParent, DWORD dwStyleOverride, const RECT* rect,
                           UINT nID, LPVOID lpParam)
{
    // Template rectangles are in dialog units, turned into pixels with the base units of the
    // template's font.
    const DialogBaseUnits units = GetTemplateBaseUnits(tpl);
    CRect rc = DialogUnitsToPixels(tpl.rect, units);
    // A nonzero override replaces the template style. WS_VISIBLE is taken off so the window shows
    // only after all its controls exist; `visible` keeps whether to show it at the end.
    DWORD style = dwStyleOverride ? dwStyleOverride : tpl.style;
    style &= ~static_cast<DWORD>(WS_VISIBLE);
    const BOOL visible = ((dwStyleOverride ? dwStyleOverride : tpl.style) & WS_VISIBLE) != 0;
    // An explicit rect wins. A top-level window without one is moved to the origin, keeping its
    // size: (10,20)-(210,120) becomes (0,0)-(200,100), and callers then place it.
    if (rect)
        rc = *rect;
    else if (!(style & WS_CHILD))
        rc.OffsetRect(-rc.left, -rc.top);
    // On failure no control is made.
    if (!pWnd->CreateEx(tpl.exStyle, nullptr, tpl.caption, style, rc, pParent, nID, lpParam))
        return FALSE;
    HWND h = pWnd->m_hWnd;
    // The template's font: the dialog's and every control's.
    if (tpl.hasFont)
    {
        // One font is made for the dialog, kept in ownedFont and used as h->font; each control
        // gets the same handle through WM_SETFONT below.
        const LOGFONT lf = GetTemplateLogFont(tpl.font);
        h->ownedFont = ::CreateFontIndirect(&lf);
        h->font = h->ownedFont;
        ApplyFont(h);
    }
    for (const DlgItemTemplate& item : tpl.items)
    {
        // Each item gets its own object made with new. A control that fails to be created has its
        // object deleted and is skipped, and the rest of the template is still built.
        CWnd* control = MakeControlObject(item.className);
        const CRect itemRect = DialogUnitsToPixels(item.rect, units);
        CString text = item.text;
        // A text resource id with no text becomes "#id": id 130 gives "#130".
        if (item.textId && text.IsEmpty())
            text.Format("#%d", item.textId);
        // The id is narrowed through WORD, so an id of -1 becomes 65535.
        const UINT id = static_cast<UINT>(static_cast<WORD>(item.id));
        // WS_CHILD is forced, whatever the item's style says.
        if (!control->CreateEx(item.exStyle, item.className, text, item.style | WS_CHILD, itemRect, pWnd, id))
        {
            delete control;
            continue;
        }
        // The control object was made with new here and is held by its window record, which
        // ownsObject marks.
        control->m_hWnd->ownsObject = true;
        if (h->font)
            control->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(h->font), FALSE);
        // Pictures named by a resource id.
        const UINT type = item.style & SS_TYPEMASK;
        if (item.className.CompareNoCase("STATIC") == 0 && type == SS_BITMAP)
        {
            // The bitmap id is the item's text id, or else the number in its text with a leading
            // '#' skipped: "#205" and "205" both give 205. Text with no number gives 0, and a
            // bitmap that fails to load leaves the static without a picture.
            const UINT bitmapId =
                item.textId ? static_cast<UINT>(item.textId)
                            : static_cast<UINT>(std::atoi(item.text.GetString() + (item.text.Left(1) == "#" ? 1 : 0)));
            if (HBITMAP bitmap = GdiLoadBitmap(bitmapId, nullptr))
                static_cast<CStatic*>(control)->SetBitmap(bitmap);
        }
    }
    // Shown only after every control exists.
    if (visible)
        pWnd->ShowWindow(SW_SHOW);
    return TRUE;
}

UINT AfxGetDefaultButtonId(CWnd* pDlg)
{
    // A DM_GETDEFID answer with DC_HASDEFID in its high word carries the id in its low word. Any
    // other answer falls back to IDOK.
    const LRESULT def = pDlg->SendMessage(DM_GETDEFID);
    if (HIWORD(static_cast<DWORD>(def)) == DC_HASDEFID)
        return LOWORD(static_cast<DWORD>(def));
    return IDOK;
}

BOOL AfxDialogDefault(CWnd* pDlg, UINT nDefID, UINT message, WPARAM wParam, LPARAM, LRESULT* pResult)
{
    // The default dialog handling for four messages. FALSE for a dead window or any other message
    // sends the caller on to its own default.
    HWND h = LiveHandle(pDlg->m_hWnd);
    if (!h)
        return FALSE;
    switch (message)
    {
    case WM_ERASEBKGND:
    {
        // The dialog's background is the brush its WM_CTLCOLORDLG answers.
        auto dc = reinterpret_cast<HDC>(wParam);
        // The brush comes from the window's own procedure, with the dialog as lParam. A null brush
        // leaves the background unpainted but still reports it erased.
        auto brush = reinterpret_cast<HBRUSH>(CallWndProc(h, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(h)));
        if (brush)
        {
            CRect rc;
            pDlg->GetClientRect(&rc);
            ::FillRect(dc, &rc, brush);
        }
        *pResult = 1;
        return TRUE;
    }
    case DM_GETDEFID:
    {
        // An id from SetDefID wins; else the first BS_DEFPUSHBUTTON child in list order; else
        // IDOK. DC_HASDEFID is always set, so this answer always names an id.
        UINT id = nDefID;
        if (!id)
            for (HWND c : h->children)
                if (c->className.CompareNoCase("BUTTON") == 0 && (c->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
                {
                    id = c->id;
                    break;
                }
        *pResult = MAKELONG(id ? id : IDOK, DC_HASDEFID);
        return TRUE;
    }
    case WM_CLOSE:
    {
        // Closing acts as a Cancel click. A disabled Cancel beeps and the window stays. With no
        // Cancel control, IDCANCEL is still sent with a null handle and reaches OnCancel.
        CWnd* cancel = pDlg->GetDlgItem(IDCANCEL);
        if (cancel && !cancel->IsWindowEnabled())
        {
            ::MessageBeep(0);
            *pResult = 0;
            return TRUE;
        }
        pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                          reinterpret_cast<LPARAM>(cancel ? cancel->m_hWnd : nullptr));
        *pResult = 0;
        return TRUE;
    }
    // The dialog window itself asks for no keys.
    case WM_GETDLGCODE: *pResult = 0; return TRUE;
    default: return FALSE;
    }
}

namespace {
// The dialog manager's own keys: Tab, Enter, Escape and the arrows between controls. TRUE when
// it acted on the key.
BOOL HandleDialogKey(CWnd* pDlg, HWND dlg, HWND target, UINT vk, UINT code)
{
    // `current` is the dialog's child that holds the target, or null when the target is the dialog
    // itself.
    HWND current = ChildOfDialog(dlg, target);
    switch (vk)
    {
    case VK_TAB:
    {
        // A control that asks for Tab keeps it. Shift reverses the order. TRUE even when no next
        // control exists, so Tab never reaches the control.
        if (code & (DLGC_WANTTAB | DLGC_WANTALLKEYS))
            return FALSE;
        CWnd* next = pDlg->GetNextDlgTabItem(current ? current->pWnd : nullptr, (GetKeyState(VK_SHIFT) & 0x8000) != 0);
        if (next)
        {
            ShowFocusCues(dlg);
            FocusControl(next->m_hWnd);
        }
        return TRUE;
    }
    case VK_RETURN:
    {
        if (code & DLGC_WANTALLKEYS)
            return FALSE;
        UINT id = 0;
        HWND button = nullptr;
        // A focused push button is clicked by Enter. Otherwise the default button's id is used,
        // and `button` is null when no control has that id; WM_COMMAND is still sent. With no
        // default button set, Enter sends IDOK and so reaches OnOK.
        if (current && IsPushButton(current))
        {
            id = current->id;
            button = current;
        }
        else
        {
            id = AfxGetDefaultButtonId(pDlg);
            button = ::GetDlgItem(dlg, static_cast<int>(id));
        }
        // A disabled default button takes no Enter; a hidden one does.
        if (button && (button->style & WS_DISABLED))
        {
            ::MessageBeep(0);
            return TRUE;
        }
        pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
        return TRUE;
    }
    case VK_ESCAPE:
    {
        if (code & DLGC_WANTALLKEYS)
            return FALSE;
        // Escape acts as a Cancel click, reading the disabled flag from the style bits.
        HWND cancel = ::GetDlgItem(dlg, IDCANCEL);
        if (cancel && (cancel->style & WS_DISABLED))
        {
            ::MessageBeep(0);
            return TRUE;
        }
        pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
        return TRUE;
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        // Arrows move through the group only when the control does not ask for them and neither
        // Ctrl nor Alt is down. Left and Up move backwards.
        if (!current || (code & (DLGC_WANTARROWS | DLGC_WANTALLKEYS)) || ModifierDown())
            return FALSE;
        MoveWithinGroup(pDlg, dlg, current, vk == VK_LEFT || vk == VK_UP);
        return TRUE;
    default: return FALSE;
    }
}
}  // namespace

BOOL AfxIsDialogMessage(CWnd* pDlg, MSG* pMsg)
{
    // Only key messages, for the dialog or a window under it, are handled here; everything else is
    // left to the caller.
    HWND dlg = LiveHandle(pDlg->m_hWnd);
    if (!dlg || pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    HWND target = LiveHandle(pMsg->hwnd);
    if (!target || (target != dlg && !ChildOfDialog(dlg, target)))
        return FALSE;
    const UINT vk = static_cast<UINT>(pMsg->wParam);
    // The target is asked WM_GETDLGCODE with the key and the whole MSG. The dialog window itself
    // counts as asking for nothing.
    const UINT code =
        target == dlg ? 0 : static_cast<UINT>(::SendMessage(target, WM_GETDLGCODE, vk, reinterpret_cast<LPARAM>(pMsg)));
    const bool character = pMsg->message == WM_CHAR;
    // Only key-down messages can be the dialog manager's keys; their character messages are
    // swallowed just below.
    if (pMsg->message == WM_KEYDOWN && HandleDialogKey(pDlg, dlg, target, vk, code))
        return TRUE;
    // The characters of the dialog manager's keys go nowhere.
    if (character && (vk == '\r' || vk == 0x1B || vk == '\t') && !(code & DLGC_WANTALLKEYS))
        return TRUE;
    // Every other key belongs to the control with the focus. A dialog window keeps all of them
    // from the windows above it; a form passes on those its control does not take.
    const bool form = (dlg->style & WS_CHILD) != 0;
    // Characters are taken by DLGC_WANTCHARS; key-down and key-up go through ControlTakesKey. In a
    // form with a button focused, 'A' is not taken, so FALSE lets the windows above see it.
    const bool taken = character ? (code & DLGC_WANTCHARS) != 0 : ControlTakesKey(code, vk);
    if (form && (target == dlg || !taken))
        return FALSE;
    // TRUE tells the caller the message is already delivered.
    DeliverInputMessage(pMsg);
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// CDialog

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog() = default;

// Only stores the template id and parent; the window is made by Create or DoModal.
CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog()
{
    // A window still present when the object goes is destroyed with it.
    if (m_hWnd)
        DestroyWindow();
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    // OnInitDialog's TRUE asks for the default focus, the first tab stop. The window is checked
    // again since OnInitDialog may destroy it. The value is also WM_INITDIALOG's result.
    const BOOL focusDefault = OnInitDialog();
    HWND h = LiveHandle(m_hWnd);
    if (focusDefault && h)
        if (HWND first = FirstTabStop(h))
            FocusControl(first);
    return focusDefault;
}

BOOL CDialog::OnInitDialog()
{
    // The first exchange shows the members (and binds the controls).
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    // A failed exchange leaves the dialog open, with Fail having focused the control at fault.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    // Every message that reaches PreTranslateMessage goes through the dialog manager's key
    // handling.
    return AfxIsDialogMessage(this, pMsg);
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A modal dialog's window destroyed without EndDialog ends the loop with the result it has.
    // Checked before the handlers run: an object may go with its window.
    if (message == WM_NCDESTROY)
        ExitModalLoop();
    return CWnd::WindowProc(message, wParam, lParam);
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // m_nDefID is passed so an id from SetDefID wins over the template's default button.
    if (AfxDialogDefault(this, m_nDefID, message, wParam, lParam, &result))
        return result;
    return CWnd::DefWindowProc(message, wParam, lParam);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    // Makes a modeless dialog. FALSE when the template is missing or the window cannot be made.
    m_nIDTemplate = nIDTemplate;
    m_pParentWnd = pParentWnd;
    const std::optional<DlgTemplate> tpl = FindDialogTemplate(nIDTemplate);
    if (!tpl)
        return FALSE;
    // The owner is the parent or else the main window. A child template goes straight into the
    // owner; any other gets WS_POPUP and the owner's top-level window as parent.
    CWnd* owner = pParentWnd ? pParentWnd : AfxGetMainWnd();
    DWORD style = tpl->style;
    const bool child = (style & WS_CHILD) != 0;
    if (!child)
        style |= WS_POPUP;
    if (!AfxCreateFromTemplate(this, *tpl, child ? owner : (owner ? owner->GetTopLevelParent() : nullptr),
                               style & ~static_cast<DWORD>(WS_VISIBLE), nullptr, 0))
        return FALSE;
    SendMessage(WM_INITDIALOG, 0, 0);
    // m_hWnd is checked because WM_INITDIALOG may destroy the window. A visible popup is centred
    // on its owner before showing.
    if (m_hWnd && (tpl->style & WS_VISIBLE))
    {
        if (!child)
            CenterWindow(owner);
        ShowWindow(SW_SHOW);
    }
    // TRUE only when the window survived WM_INITDIALOG.
    return m_hWnd != nullptr;
}

INT_PTR CDialog::DoModal()
{
    // -1 when a modal run is already going, a window already exists, the template is missing, or
    // creation fails.
    if (m_bInModal || m_hWnd)
        return -1;
    const std::optional<DlgTemplate> tpl = FindDialogTemplate(m_nIDTemplate);
    if (!tpl)
        return -1;
    m_bInModal = TRUE;
    m_nModalResult = -1;
    CWnd* owner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    CWnd* top = owner ? owner->GetTopLevelParent() : nullptr;
    // WS_CHILD is dropped, so even a child template runs as a popup.
    const DWORD style = (tpl->style | WS_POPUP) & ~static_cast<DWORD>(WS_CHILD | WS_VISIBLE);
    // The guard clears the modal state on every return after this point, early ones included.
    struct Guard
    {
        CDialog* dlg;
        ~Guard()
        {
            dlg->m_bInModal = FALSE;
            dlg->m_pModalLoop = nullptr;
        }
    } guard{this};
    if (!AfxCreateFromTemplate(this, *tpl, top, style, nullptr, 0))
        return -1;
    QWidget* widget = GetWidget();
    // Application modality blocks input to every other window while the dialog is up.
    widget->setWindowModality(Qt::ApplicationModal);
    bool ended = false;
    SendMessage(WM_INITDIALOG, 0, 0);
    // EndDialog called in OnInitDialog sets the result, so the dialog is never shown and the loop
    // never runs.
    if (m_hWnd && m_nModalResult == -1)
    {
        CenterWindow(top);
        ShowWindow(SW_SHOW);
        HWND h = m_hWnd;
        // The first tab stop is focused only when OnInitDialog left the focus outside the dialog.
        if (HWND first = FirstTabStop(h); first && !ChildOfDialog(h, ::GetFocus()))
            FocusControl(first);
        // Checked again, since showing and focusing run handlers that may end or destroy the
        // dialog.
        if (m_nModalResult == -1 && m_hWnd)
        {
            const CModalWindowKeeper keeper(widget);
            QEventLoop loop;
            m_pModalLoop = &loop;
            // exec returns when ExitModalLoop exits this loop.
            loop.exec();
            m_pModalLoop = nullptr;
            ended = true;
        }
    }
    (void)ended;
    // The window is destroyed here after the loop, unless it is already gone.
    if (m_hWnd)
    {
        ShowWindow(SW_HIDE);
        DestroyWindow();
    }
    // The focus goes back to the owner's top-level window.
    if (top && top->m_hWnd)
        top->SetFocus();
    // EndDialog's value, or -1 when the window was destroyed without EndDialog.
    return m_nModalResult;
}

void CDialog::EndDialog(int nResult)
{
    // Modal: the loop ends and DoModal destroys the window. Modeless: the window is only hidden.
    m_nModalResult = nResult;
    if (m_bInModal)
        ExitModalLoop();
    else if (m_hWnd)
        ShowWindow(SW_HIDE);
}

void CDialog::ExitModalLoop()
{
    // Before the loop starts, m_pModalLoop is null and nothing exits; DoModal then sees
    // m_nModalResult set and skips the loop.
    if (m_bInModal && m_pModalLoop)
        static_cast<QEventLoop*>(m_pModalLoop)->exit(0);
}

void CDialog::NextDlgCtrl() const
{
    // Moves on from the window that holds the focus now, with an edit's text selected.
    CWnd* next = GetNextDlgTabItem(CWnd::GetFocus(), FALSE);
    if (next)
        FocusControl(next->m_hWnd);
}

void CDialog::PrevDlgCtrl() const
{
    CWnd* prev = GetNextDlgTabItem(CWnd::GetFocus(), TRUE);
    if (prev)
        FocusControl(prev->m_hWnd);
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    if (pWndCtrl && pWndCtrl->m_hWnd)
        FocusControl(pWndCtrl->m_hWnd);
}

void CDialog::SetDefID(UINT nID)
{
    m_nDefID = nID;
}

DWORD CDialog::GetDefID() const
{
    // Asked by message so the answer matches the button Enter would click.
    return static_cast<DWORD>(SendMessage(DM_GETDEFID));
}

void CDialog::MapDialogRect(LPRECT lpRect) const
{
    const std::optional<DlgTemplate> tpl = FindDialogTemplate(m_nIDTemplate);
    // Uses the template's own base units; fixed ones stand in when the template is missing.
    const DialogBaseUnits units = tpl ? GetTemplateBaseUnits(*tpl) : DialogBaseUnits{8, 16};
    *lpRect = MapDialogUnits(CRect(*lpRect), units);
}

// ---------------------------------------------------------------------------------------------
// Data exchange

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
{}

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    // The control is recorded for Fail even when the handle is null; m_bEditLastControl is cleared
    // until PrepareEditCtrl sets it.
    HWND h = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
    m_idLastControl = h;
    m_bEditLastControl = FALSE;
    return h;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND h = PrepareCtrl(nIDC);
    m_bEditLastControl = TRUE;
    return h;
}

void CDataExchange::Fail()
{
    // While saving, the last prepared control takes the focus, an edit with its text selected. The
    // throw always happens, so no exchange after the failing one runs.
    if (m_bSaveAndValidate && LiveHandle(m_idLastControl))
    {
        if (m_bEditLastControl)
            FocusControl(m_idLastControl);
        else
            ::SetFocus(m_idLastControl);
    }
    throw CUserException();
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    // Notifications are locked out for this window during the exchange; the restorer puts back the
    // previous lockout even when an exception leaves.
    const HWND oldLockout = SetNotifyLockout(m_hWnd);
    struct Restore
    {
        HWND old;
        ~Restore() { SetNotifyLockout(old); }
    } restore{oldLockout};
    try
    {
        DoDataExchange(&dx);
        return TRUE;
    }
    catch (const CUserException&)
    {
        // Only CUserException, thrown by Fail, is turned into FALSE; other exceptions pass on.
        return FALSE;
    }
}

namespace {
CWnd* ControlOf(HWND h)
{
    return CWnd::FromHandle(h);
}

void ParseFailure(CDataExchange* pDX, const char* text)
{
    // The message box comes first, then Fail throws, so this never returns.
    AfxMessageBox(text, MB_ICONEXCLAMATION);
    pDX->Fail();
}

// Exchanges a member with the text of edit control nIDC: `read` takes the trimmed text (and
// fails the exchange on bad input), `write` gives the text to show.
template <class Read, class Write>
void ExchangeEditText(CDataExchange* pDX, int nIDC, Read read, Write write)
{
    // A missing control skips the member. Saved text is trimmed before `read`; `write` starts from
    // empty text.
    CWnd* ctl = ControlOf(pDX->PrepareEditCtrl(nIDC));
    if (!ctl)
        return;
    CString text;
    if (pDX->m_bSaveAndValidate)
    {
        ctl->GetWindowText(text);
        text.Trim();
        read(text);
    }
    else
    {
        write(text);
        ctl->SetWindowText(text);
    }
}

template <class T>
void TextInteger(CDataExchange* pDX, int nIDC, T& value, bool isSigned)
{
    // Base 10; the whole text must be used, with no overflow and a value within T. Unsigned text
    // may not start with '-'. For a BYTE, "300" parses to 300, above 255, so it fails.
    const auto read = [&](const CString& text) {
        char* end = nullptr;
        errno = 0;
        const char* s = text.GetString();
        const long long parsed =
            isSigned ? std::strtoll(s, &end, 10) : static_cast<long long>(std::strtoull(s, &end, 10));
        const bool fits = parsed >= static_cast<long long>(std::numeric_limits<T>::min()) &&
                          parsed <= static_cast<long long>(std::numeric_limits<T>::max());
        if (text.IsEmpty() || !end || *end != '\0' || errno == ERANGE || !fits || (!isSigned && s[0] == '-'))
            ParseFailure(pDX, isSigned ? "Please enter an integer." : "Please enter a positive integer.");
        value = static_cast<T>(parsed);
    };
    const auto write = [&](CString& text) {
        // Signed values print with %lld, unsigned with %llu.
        if (isSigned)
            text.Format("%lld", static_cast<long long>(value));
        else
            text.Format("%llu", static_cast<unsigned long long>(value));
    };
    ExchangeEditText(pDX, nIDC, read, write);
}

template <class T>
void TextFloat(CDataExchange* pDX, int nIDC, T& value, int digits)
{
    // Only the form of the text is checked here; a range check belongs to DDV_MinMaxDouble.
    const auto read = [&](const CString& text) {
        char* end = nullptr;
        const double parsed = std::strtod(text.GetString(), &end);
        if (text.IsEmpty() || !end || *end != '\0')
            ParseFailure(pDX, "Please enter a number.");
        value = static_cast<T>(parsed);
    };
    // %.*g with the type's digit count prints 0.1 as "0.1" and drops trailing zeros.
    const auto write = [&](CString& text) { text.Format("%.*g", digits, static_cast<double>(value)); };
    ExchangeEditText(pDX, nIDC, read, write);
}
}  // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    // Unlike the numeric exchanges, the text is neither trimmed nor checked.
    HWND h = pDX->PrepareEditCtrl(nIDC);
    CWnd* ctl = ControlOf(h);
    if (!ctl)
        return;
    if (pDX->m_bSaveAndValidate)
        ctl->GetWindowText(value);
    else
        ctl->SetWindowText(value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    TextInteger(pDX, nIDC, value, true);
}
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    TextInteger(pDX, nIDC, value, false);
}
void DDX_Text(CDataExchange* pDX, int nIDC, long& value)
{
    TextInteger(pDX, nIDC, value, true);
}
void DDX_Text(CDataExchange* pDX, int nIDC, short& value)
{
    TextInteger(pDX, nIDC, value, true);
}
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value)
{
    TextInteger(pDX, nIDC, value, false);
}
void DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    TextFloat(pDX, nIDC, value, DBL_DIG);
}
void DDX_Text(CDataExchange* pDX, int nIDC, float& value)
{
    TextFloat(pDX, nIDC, value, FLT_DIG);
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    // Saving reads the check state as is. Loading sends values outside 0 to 2 as 0, so 5 leaves
    // the box unchecked.
    HWND h = pDX->PrepareCtrl(nIDC);
    if (!LiveHandle(h))
        return;
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessage(h, BM_GETCHECK, 0, 0));
    else
        ::SendMessage(h, BM_SETCHECK, (value >= 0 && value <= 2) ? static_cast<WPARAM>(value) : 0, 0);
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    // The group starts at nIDC and runs through the following siblings up to the next WS_GROUP.
    // Controls that are not radio buttons take no index.
    HWND first = pDX->PrepareCtrl(nIDC);
    if (!LiveHandle(first) || !LiveHandle(first->parent))
        return;
    if (pDX->m_bSaveAndValidate)
        value = -1;
    const auto& siblings = first->parent->children;
    auto it = std::find(siblings.begin(), siblings.end(), first);
    int index = 0;
    for (; it != siblings.end(); ++it)
    {
        HWND c = *it;
        if (c != first && (c->style & WS_GROUP))
            break;
        const UINT code = static_cast<UINT>(::SendMessage(c, WM_GETDLGCODE, 0, 0));
        if (!(code & DLGC_RADIOBUTTON))
            continue;
        if (pDX->m_bSaveAndValidate)
        {
            if (::SendMessage(c, BM_GETCHECK, 0, 0) != 0)
                value = index;
        }
        else
            ::SendMessage(c, BM_SETCHECK, index == value, 0);
        ++index;
    }
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // A control already attached is left alone, so repeated exchanges subclass it only once.
    if (rControl.m_hWnd)
        return;
    HWND h = pDX->PrepareCtrl(nIDC);
    if (LiveHandle(h))
        rControl.SubclassWindow(h);
}

void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, COleDateTime& value)
{
    HWND h = pDX->PrepareCtrl(nIDC);
    // A picker whose object is of another class is reached through a temporary CDateTimeCtrl that
    // borrows the handle. The handle is cleared before the probe goes out of scope, so it ends
    // attached to nothing.
    auto* ctl = dynamic_cast<CDateTimeCtrl*>(ControlOf(h));
    if (!ctl)
    {
        // A picker bound to an object of another class still answers through its widget.
        CDateTimeCtrl probe;
        if (!LiveHandle(h))
            return;
        probe.m_hWnd = h;
        if (pDX->m_bSaveAndValidate)
            probe.GetTime(value);
        else
            probe.SetTime(value);
        probe.m_hWnd = nullptr;
        return;
    }
    if (pDX->m_bSaveAndValidate)
        ctl->GetTime(value);
    else
        ctl->SetTime(value);
}

namespace {
// Runs `exchange` on a temporary wrapper of control nIDC; nothing when the control is missing.
template <class TControl, class F>
void ExchangeWithProbe(CDataExchange* pDX, int nIDC, F exchange)
{
    // Same borrowing as above: the probe holds h only while `exchange` runs.
    HWND h = pDX->PrepareCtrl(nIDC);
    if (!LiveHandle(h))
        return;
    TControl probe;
    probe.m_hWnd = h;
    exchange(probe);
    probe.m_hWnd = nullptr;
}

// The position of the selected item of a combo or list box.
template <class TControl>
void ExchangeCurSel(CDataExchange* pDX, int nIDC, int& index)
{
    ExchangeWithProbe<TControl>(pDX, nIDC, [&](TControl& probe) {
        if (pDX->m_bSaveAndValidate)
            index = probe.GetCurSel();
        else
            probe.SetCurSel(index);
    });
}
}  // namespace

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    ExchangeCurSel<CComboBox>(pDX, nIDC, index);
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
    // Saving reads the combo's text. Loading searches from the start with SelectString; a negative
    // answer means no item was selected, and the text is set directly.
    ExchangeWithProbe<CComboBox>(pDX, nIDC, [&](CComboBox& probe) {
        if (pDX->m_bSaveAndValidate)
            probe.GetWindowText(value);
        else if (probe.SelectString(-1, value) < 0)
            probe.SetWindowText(value);
    });
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    ExchangeCurSel<CListBox>(pDX, nIDC, index);
}

void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value)
{
    ExchangeWithProbe<CListBox>(pDX, nIDC, [&](CListBox& probe) {
        if (pDX->m_bSaveAndValidate)
        {
            // Empty when nothing is selected.
            const int sel = probe.GetCurSel();
            value.Empty();
            if (sel >= 0)
                probe.GetText(sel, value);
        }
        else
            probe.SelectString(-1, value);
    });
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    // Relies on the last control prepared, so it must follow the DDX_Text of the same edit. Saving
    // counts characters with CharacterCount and fails above the limit; loading sends the limit to
    // the edit.
    if (pDX->m_bSaveAndValidate && CharacterCount(value) > nChars)
    {
        CString text;
        text.Format("Please enter no more than %d characters.", nChars);
        ParseFailure(pDX, text);
    }
    else if (!pDX->m_bSaveAndValidate && pDX->m_bEditLastControl && LiveHandle(pDX->m_idLastControl))
        ::SendMessage(pDX->m_idLastControl, 0x00C5 /* EM_LIMITTEXT */, static_cast<WPARAM>(nChars), 0);
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    // Does nothing while loading, and must follow the exchange of the same value. Value 0 against
    // 1 and 10 fails with "between 1 and 10".
    if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal))
    {
        CString text;
        text.Format("Please enter an integer between %d and %d.", minVal, maxVal);
        ParseFailure(pDX, text);
    }
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal)
{
    // Same rule as DDV_MinMaxInt, with bounds printed unsigned.
    if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal))
    {
        CString text;
        text.Format("Please enter an integer between %u and %u.", minVal, maxVal);
        ParseFailure(pDX, text);
    }
}

void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal)
{
    // The bounds print with DBL_DIG digits, matching how the value is shown.
    if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal))
    {
        CString text;
        text.Format("Please enter a number between %.*g and %.*g.", DBL_DIG, minVal, DBL_DIG, maxVal);
        ParseFailure(pDX, text);
    }
}
