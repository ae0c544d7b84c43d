#include "platform/frame/ControlBars.h"

#include <algorithm>

#include "platform/frame/FrameWnd.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiQt.h"
#include "platform/res/Resources.h"
#include "platform/ui/PaintDC.h"

namespace {
constexpr int kSeparatorWidth = 8;
constexpr int kBarBorder = 2;   // above and below the buttons
constexpr int kPaneGap = 2;     // between status-bar panes
constexpr int kPaneMargin = 6;  // text margin inside a pane

// The bars' font: the default GUI font, made once.
CFont* BarFont()
{
    static CFont* font = [] {
        auto* made = new CFont;
        const LOGFONT logFont = GdiDefaultGuiLogFont();
        made->CreateFontIndirect(&logFont);
        return made;
    }();
    return font;
}

// A command's tool tip: the part of its string-table text after the line break, or the whole
// text (its status line) when it has no such part.
CString TipText(UINT id)
{
    CString text;
    if (id == 0 || !text.LoadString(id))
        return CString();
    const int lineBreak = text.Find('\n');
    return lineBreak < 0 ? text : text.Mid(lineBreak + 1);
}
}  // namespace

// ---- CControlBar ----

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    if (CFrameWnd* frame = GetTargetFrame(); frame != nullptr && IsWindowVisible())
        OnUpdateCmdUI(frame, static_cast<BOOL>(wParam));
    return 0;
}

HBRUSH CControlBar::GetClassBackground() const
{
    return ::GetSysColorBrush(COLOR_BTNFACE);
}

CFrameWnd* CControlBar::GetTargetFrame() const
{
    if (CWnd* owner = GetOwner(); owner != nullptr && owner->IsFrameWnd())
        return static_cast<CFrameWnd*>(owner);
    return GetParentFrame();
}

// ---- CToolBarCtrl ----

namespace {
CImageList* ListFromResult(LRESULT result)
{
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(result));
}
LPARAM ListParam(CImageList* list)
{
    return reinterpret_cast<LPARAM>(list != nullptr ? list->GetSafeHandle() : nullptr);
}
}  // namespace

CImageList* CToolBarCtrl::SetImageList(CImageList* pImageList)
{
    return ListFromResult(SendMessage(TB_SETIMAGELIST, 0, ListParam(pImageList)));
}
CImageList* CToolBarCtrl::GetImageList() const
{
    return ListFromResult(SendMessage(TB_GETIMAGELIST));
}
CImageList* CToolBarCtrl::SetHotImageList(CImageList* pImageList)
{
    return ListFromResult(SendMessage(TB_SETHOTIMAGELIST, 0, ListParam(pImageList)));
}
CImageList* CToolBarCtrl::GetHotImageList() const
{
    return ListFromResult(SendMessage(TB_GETHOTIMAGELIST));
}
CImageList* CToolBarCtrl::SetDisabledImageList(CImageList* pImageList)
{
    return ListFromResult(SendMessage(TB_SETDISABLEDIMAGELIST, 0, ListParam(pImageList)));
}
CImageList* CToolBarCtrl::GetDisabledImageList() const
{
    return ListFromResult(SendMessage(TB_GETDISABLEDIMAGELIST));
}
BOOL CToolBarCtrl::EnableButton(int nID, BOOL bEnable)
{
    return static_cast<BOOL>(SendMessage(TB_ENABLEBUTTON, static_cast<WPARAM>(nID), MAKELPARAM(bEnable ? 1 : 0, 0)));
}
BOOL CToolBarCtrl::CheckButton(int nID, BOOL bCheck)
{
    return static_cast<BOOL>(SendMessage(TB_CHECKBUTTON, static_cast<WPARAM>(nID), MAKELPARAM(bCheck ? 1 : 0, 0)));
}
BOOL CToolBarCtrl::PressButton(int nID, BOOL bPress)
{
    return static_cast<BOOL>(SendMessage(TB_PRESSBUTTON, static_cast<WPARAM>(nID), MAKELPARAM(bPress ? 1 : 0, 0)));
}
BOOL CToolBarCtrl::IsButtonEnabled(int nID) const
{
    return static_cast<BOOL>(SendMessage(TB_ISBUTTONENABLED, static_cast<WPARAM>(nID)));
}
BOOL CToolBarCtrl::IsButtonChecked(int nID) const
{
    return static_cast<BOOL>(SendMessage(TB_ISBUTTONCHECKED, static_cast<WPARAM>(nID)));
}
int CToolBarCtrl::GetState(int nID) const
{
    return static_cast<int>(SendMessage(TB_GETSTATE, static_cast<WPARAM>(nID)));
}
BOOL CToolBarCtrl::SetState(int nID, UINT nState)
{
    return static_cast<BOOL>(SendMessage(TB_SETSTATE, static_cast<WPARAM>(nID), MAKELPARAM(nState, 0)));
}
int CToolBarCtrl::GetButtonCount() const
{
    return static_cast<int>(SendMessage(TB_BUTTONCOUNT));
}
int CToolBarCtrl::CommandToIndex(UINT nID) const
{
    return static_cast<int>(SendMessage(TB_COMMANDTOINDEX, nID));
}
BOOL CToolBarCtrl::GetItemRect(int nIndex, LPRECT lpRect) const
{
    return static_cast<BOOL>(
        SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpRect)));
}
BOOL CToolBarCtrl::SetButtonSize(CSize size)
{
    return static_cast<BOOL>(
        SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(static_cast<UINT>(size.cx), static_cast<UINT>(size.cy))));
}
BOOL CToolBarCtrl::SetBitmapSize(CSize size)
{
    return static_cast<BOOL>(
        SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(static_cast<UINT>(size.cx), static_cast<UINT>(size.cy))));
}
int CToolBarCtrl::HitTest(LPPOINT ppt) const
{
    return static_cast<int>(SendMessage(TB_HITTEST, 0, reinterpret_cast<LPARAM>(ppt)));
}
int CToolBarCtrl::GetHotItem() const
{
    return static_cast<int>(SendMessage(TB_GETHOTITEM));
}

// ---- CToolBar ----

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

CToolBar::CToolBar() = default;

CToolBar::~CToolBar()
{
    // The control view of the window is no owner of it.
    m_ctrl.m_hWnd = nullptr;
}

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, TBSTYLE_FLAT, dwStyle, CRect(0, 0, 0, 0), nID);
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID)
{
    if (pParentWnd == nullptr)
        return FALSE;
    m_dwStyle = dwStyle & CBRS_ALL_STYLES;
    m_rectBorders = rcBorders;
    const DWORD windowStyle = (dwStyle & ~CBRS_ALL_STYLES) | (dwCtrlStyle & 0xFFFF) | WS_CHILD;
    if (!CWnd::CreateEx(0, "ToolbarWindow32", nullptr, windowStyle, CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    m_ctrl.m_hWnd = m_hWnd;
    SetOwner(pParentWnd);
    if ((m_dwStyle & CBRS_TOOLTIPS) != 0 && !m_tips.Create(this))
        return FALSE;
    return TRUE;
}

BOOL CToolBar::LoadToolBar(UINT nIDResource)
{
    const auto bar = FindToolBarTemplate(nIDResource);
    if (!bar)
        return FALSE;
    SetSizes(CSize(bar->cx + 7, bar->cy + 6), CSize(bar->cx, bar->cy));
    if (!SetButtons(bar->buttons.data(), static_cast<int>(bar->buttons.size())))
        return FALSE;
    m_resourceImages.DeleteImageList();
    const QImage strip = LoadBitmapImage(nIDResource);
    if (!strip.isNull() && m_resourceImages.Create(bar->cx, bar->cy, ILC_COLOR24 | ILC_MASK, 0, 1))
    {
        ImageListAddImage(m_resourceImages, strip, RGB(192, 192, 192));
        if (m_normal == nullptr)
            m_normal = m_resourceImages;
    }
    return TRUE;
}

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount)
{
    m_buttons.clear();
    int image = 0;
    for (int i = 0; i < nIDCount; ++i)
    {
        Button button;
        button.id = lpIDArray != nullptr ? lpIDArray[i] : 0;
        if (button.id == ID_SEPARATOR)
            button.style = TBSTYLE_SEP;
        else
            button.image = image++;
        m_buttons.push_back(button);
    }
    m_hot = m_pressed = -1;
    SyncTips();
    Invalidate();
    return TRUE;
}

void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage)
{
    m_sizeButton = sizeButton;
    m_sizeImage = sizeImage;
    SyncTips();
    Invalidate();
}

void CToolBar::SyncTips()
{
    if (!m_tips.GetSafeHwnd())
        return;
    for (int i = 0; i < GetCount(); ++i)
    {
        const Button& button = m_buttons[static_cast<size_t>(i)];
        m_tips.DelTool(this, static_cast<UINT_PTR>(i) + 1);
        if (button.style != TBSTYLE_SEP)
        {
            const CRect rect = ButtonRect(i);
            m_tips.AddTool(this, TipText(button.id).GetString(), &rect, static_cast<UINT_PTR>(i) + 1);
        }
    }
}

void CToolBar::RelayToTips(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_tips.GetSafeHwnd())
        return;
    MSG msg{m_hWnd, message, wParam, lParam, 0, {0, 0}};
    m_tips.RelayEvent(&msg);
}

UINT CToolBar::GetItemID(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_buttons[static_cast<size_t>(nIndex)].id : 0;
}

int CToolBar::CommandToIndex(UINT nIDFind) const
{
    return IndexOfCommand(nIDFind);
}

int CToolBar::IndexOfCommand(UINT id) const
{
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i].id == id && m_buttons[i].style != TBSTYLE_SEP)
            return static_cast<int>(i);
    return -1;
}

void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    *lpRect = ButtonRect(nIndex);
}

UINT CToolBar::GetButtonStyle(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_buttons[static_cast<size_t>(nIndex)].style : 0;
}

CRect CToolBar::ButtonRect(int index) const
{
    if (index < 0 || index >= GetCount())
        return CRect(0, 0, 0, 0);
    int x = m_rectBorders.left;
    for (int i = 0; i < index; ++i)
        x += m_buttons[static_cast<size_t>(i)].style == TBSTYLE_SEP ? kSeparatorWidth : m_sizeButton.cx;
    const int width = m_buttons[static_cast<size_t>(index)].style == TBSTYLE_SEP ? kSeparatorWidth : m_sizeButton.cx;
    const int top = m_rectBorders.top + kBarBorder;
    return CRect(x, top, x + width, top + m_sizeButton.cy);
}

int CToolBar::HitButton(CPoint point) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_buttons[static_cast<size_t>(i)].style != TBSTYLE_SEP && ButtonRect(i).PtInRect(point))
            return i;
    return -1;
}

CSize CToolBar::CalcFixedLayout(BOOL, BOOL)
{
    CRect parent(0, 0, 0, 0);
    if (CWnd* wnd = GetParent())
        wnd->GetClientRect(&parent);
    return CSize(parent.Width(), m_sizeButton.cy + 2 * kBarBorder + m_rectBorders.top + m_rectBorders.bottom);
}

// A CCmdUI for one tool-bar button.
class CToolCmdUI : public CCmdUI
{
public:
    void Enable(BOOL bOn) override
    {
        CCmdUI::Enable(bOn);
        auto* bar = static_cast<CToolBar*>(m_pOther);
        bar->GetToolBarCtrl().EnableButton(static_cast<int>(m_nID), bOn);
    }
    void SetCheck(int nCheck) override
    {
        CCmdUI::SetCheck(nCheck);
        auto* bar = static_cast<CToolBar*>(m_pOther);
        bar->GetToolBarCtrl().CheckButton(static_cast<int>(m_nID), nCheck != 0);
    }
    void SetRadio(BOOL bOn) override { SetCheck(bOn ? 1 : 0); }
    void SetText(LPCTSTR) override {}
};

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CToolCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    for (int i = 0; i < GetCount(); ++i)
    {
        const Button& button = m_buttons[static_cast<size_t>(i)];
        if (button.style == TBSTYLE_SEP)
            continue;
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = button.id;
        pTarget->UpdateCmdUI(state, bDisableIfNoHndler);
    }
}

CImageList* CToolBar::WrapList(HIMAGELIST list) const
{
    return CImageList::FromHandle(list);
}

LRESULT CToolBar::SetList(HIMAGELIST& slot, LPARAM lParam)
{
    HIMAGELIST previous = slot;
    slot = reinterpret_cast<HIMAGELIST>(lParam);
    Invalidate();
    return reinterpret_cast<LRESULT>(previous);
}

void CToolBar::SetHot(int index)
{
    if (index == m_hot)
        return;
    m_hot = index;
    ShowFlyBy(index);
    Invalidate();
}

void CToolBar::ShowFlyBy(int index)
{
    const UINT id = index >= 0 ? m_buttons[static_cast<size_t>(index)].id : 0;
    // The tip's text as the strings are now (the language may have changed).
    if (index >= 0)
        m_tips.UpdateTipText(TipText(id).GetString(), this, static_cast<UINT_PTR>(index) + 1);
    if ((m_dwStyle & CBRS_FLYBY) == 0)
        return;
    if (CFrameWnd* frame = GetTargetFrame())
        frame->SendMessage(WM_SETMESSAGESTRING, index >= 0 ? id : AFX_IDS_IDLEMESSAGE);
}

void CToolBar::Paint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    for (int i = 0; i < GetCount(); ++i)
    {
        const Button& button = m_buttons[static_cast<size_t>(i)];
        const CRect rect = ButtonRect(i);
        if (button.style == TBSTYLE_SEP)
        {
            const int x = rect.left + rect.Width() / 2 - 1;
            dc.FillSolidRect(x, rect.top + 2, 1, rect.Height() - 4, ::GetSysColor(COLOR_BTNSHADOW));
            dc.FillSolidRect(x + 1, rect.top + 2, 1, rect.Height() - 4, ::GetSysColor(COLOR_BTNHIGHLIGHT));
            continue;
        }
        const bool enabled = (button.state & TBSTATE_ENABLED) != 0;
        const bool pushed =
            (button.state & (TBSTATE_CHECKED | TBSTATE_PRESSED)) != 0 || (enabled && i == m_pressed && i == m_hot);
        const bool hot = enabled && i == m_hot;
        if (pushed)
            dc.Draw3dRect(&rect, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
        else if (hot)
            dc.Draw3dRect(&rect, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
        HIMAGELIST list = !enabled && m_disabled != nullptr ? m_disabled
                          : hot && m_hotList != nullptr     ? m_hotList
                                                            : m_normal;
        int cx = m_sizeImage.cx;
        int cy = m_sizeImage.cy;
        ImageList_GetIconSize(list, &cx, &cy);
        const int offset = pushed ? 1 : 0;
        ImageList_Draw(list, button.image, dc.m_hDC, rect.left + (rect.Width() - cx) / 2 + offset,
                       rect.top + (rect.Height() - cy) / 2 + offset, ILD_TRANSPARENT);
    }
}

LRESULT CToolBar::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const int index = IndexOfCommand(static_cast<UINT>(wParam));
    Button* button = index >= 0 ? &m_buttons[static_cast<size_t>(index)] : nullptr;
    const auto setState = [this, button](BYTE bit, bool on) {
        if (button == nullptr)
            return FALSE;
        const BYTE state = on ? static_cast<BYTE>(button->state | bit) : static_cast<BYTE>(button->state & ~bit);
        if (state != button->state)
        {
            button->state = state;
            Invalidate();
        }
        return TRUE;
    };
    switch (message)
    {
    case TB_SETIMAGELIST: return SetList(m_normal, lParam);
    case TB_GETIMAGELIST: return reinterpret_cast<LRESULT>(m_normal);
    case TB_SETHOTIMAGELIST: return SetList(m_hotList, lParam);
    case TB_GETHOTIMAGELIST: return reinterpret_cast<LRESULT>(m_hotList);
    case TB_SETDISABLEDIMAGELIST: return SetList(m_disabled, lParam);
    case TB_GETDISABLEDIMAGELIST: return reinterpret_cast<LRESULT>(m_disabled);
    case TB_ENABLEBUTTON: return setState(TBSTATE_ENABLED, LOWORD(lParam) != 0);
    case TB_CHECKBUTTON: return setState(TBSTATE_CHECKED, LOWORD(lParam) != 0);
    case TB_PRESSBUTTON: return setState(TBSTATE_PRESSED, LOWORD(lParam) != 0);
    case TB_HIDEBUTTON: return setState(TBSTATE_HIDDEN, LOWORD(lParam) != 0);
    case TB_ISBUTTONENABLED: return button != nullptr && (button->state & TBSTATE_ENABLED) != 0;
    case TB_ISBUTTONCHECKED: return button != nullptr && (button->state & TBSTATE_CHECKED) != 0;
    case TB_ISBUTTONPRESSED: return button != nullptr && (button->state & TBSTATE_PRESSED) != 0;
    case TB_GETSTATE: return button != nullptr ? button->state : -1;
    case TB_SETSTATE:
        if (button == nullptr)
            return FALSE;
        button->state = static_cast<BYTE>(LOWORD(lParam));
        Invalidate();
        return TRUE;
    case TB_BUTTONCOUNT: return GetCount();
    case TB_COMMANDTOINDEX: return index;
    case TB_GETITEMRECT:
        if (static_cast<int>(wParam) < 0 || static_cast<int>(wParam) >= GetCount() || lParam == 0)
            return FALSE;
        *reinterpret_cast<RECT*>(lParam) = ButtonRect(static_cast<int>(wParam));
        return TRUE;
    case TB_SETBUTTONSIZE:
        m_sizeButton = CSize(LOWORD(lParam), HIWORD(lParam));
        SyncTips();
        Invalidate();
        return TRUE;
    case TB_SETBITMAPSIZE: m_sizeImage = CSize(LOWORD(lParam), HIWORD(lParam)); return TRUE;
    case TB_HITTEST: return lParam != 0 ? HitButton(*reinterpret_cast<POINT*>(lParam)) : -1;
    case TB_GETHOTITEM: return m_hot;
    case WM_PAINT: Paint(); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_MOUSEMOVE:
    {
        const int hit = HitButton(CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
        if (hit >= 0 && m_hot < 0)
        {
            TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
            _TrackMouseEvent(&track);
        }
        SetHot(hit);
        RelayToTips(message, wParam, lParam);
        return 0;
    }
    case WM_MOUSELEAVE:
        SetHot(-1);
        RelayToTips(message, wParam, lParam);
        return 0;
    case WM_LBUTTONDOWN:
    {
        RelayToTips(message, wParam, lParam);
        const int hit = HitButton(CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
        if (hit >= 0 && (m_buttons[static_cast<size_t>(hit)].state & TBSTATE_ENABLED) != 0)
        {
            m_pressed = hit;
            SetCapture();
            Invalidate();
        }
        return 0;
    }
    case WM_LBUTTONUP:
    {
        const int pressed = m_pressed;
        if (pressed < 0)
            return 0;
        m_pressed = -1;
        ReleaseCapture();
        Invalidate();
        const int hit = HitButton(CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
        const Button& chosen = m_buttons[static_cast<size_t>(pressed)];
        if (hit == pressed && (chosen.state & TBSTATE_ENABLED) != 0)
            if (CFrameWnd* frame = GetTargetFrame())
                frame->SendMessage(WM_COMMAND, MAKEWPARAM(chosen.id, BN_CLICKED), reinterpret_cast<LPARAM>(m_hWnd));
        return 0;
    }
    default: break;
    }
    return CControlBar::DefWindowProc(message, wParam, lParam);
}

// ---- CStatusBar ----

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, 0, dwStyle, nID);
}

BOOL CStatusBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, UINT nID)
{
    if (pParentWnd == nullptr)
        return FALSE;
    m_dwStyle = dwStyle & CBRS_ALL_STYLES;
    const DWORD windowStyle = (dwStyle & ~CBRS_ALL_STYLES) | (dwCtrlStyle & 0xFFFF) | WS_CHILD;
    if (!CWnd::CreateEx(0, "msctls_statusbar32", nullptr, windowStyle, CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    SetOwner(pParentWnd);
    return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    std::vector<Pane> panes;
    CClientDC dc(this);
    CFont* oldFont = dc.SelectObject(BarFont());
    bool ok = true;
    for (int i = 0; i < nIDCount && lpIDArray != nullptr; ++i)
    {
        Pane pane;
        pane.id = lpIDArray[i];
        if (pane.id != ID_SEPARATOR)
        {
            if (!pane.fullText.LoadString(pane.id))
            {
                ok = false;
                break;
            }
            pane.cx = dc.GetTextExtent(pane.fullText).cx;
        }
        panes.push_back(pane);
    }
    dc.SelectObject(oldFont);
    if (!ok)
        return FALSE;
    if (!panes.empty() && panes.front().id == ID_SEPARATOR)
    {
        // The message pane, showing the idle text until the frame has another.
        panes.front().style = SBPS_NOBORDERS | SBPS_STRETCH;
        panes.front().text.LoadString(AFX_IDS_IDLEMESSAGE);
    }
    m_panes = std::move(panes);
    Invalidate();
    return TRUE;
}

UINT CStatusBar::GetItemID(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<size_t>(nIndex)].id : 0;
}

int CStatusBar::CommandToIndex(UINT nIDFind) const
{
    for (size_t i = 0; i < m_panes.size(); ++i)
        if (m_panes[i].id == nIDFind)
            return static_cast<int>(i);
    return -1;
}

std::vector<CRect> CStatusBar::PaneRects() const
{
    CRect client;
    GetClientRect(&client);
    std::vector<CRect> rects(m_panes.size());
    // Fixed panes from the right, the stretching one takes what is left.
    int right = client.right - kPaneGap;
    for (size_t i = m_panes.size(); i-- > 0;)
    {
        const Pane& pane = m_panes[i];
        if ((pane.style & SBPS_STRETCH) != 0)
            continue;
        const int width = pane.cx + 2 * kPaneMargin;
        rects[i] = CRect(right - width, client.top + kPaneGap, right, client.bottom - 1);
        right -= width + kPaneGap;
    }
    int left = client.left;
    for (size_t i = 0; i < m_panes.size(); ++i)
    {
        if ((m_panes[i].style & SBPS_STRETCH) == 0)
            continue;
        rects[i] = CRect(left, client.top + kPaneGap, std::max(left, right), client.bottom - 1);
        left = right;
    }
    return rects;
}

void CStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    const std::vector<CRect> rects = PaneRects();
    *lpRect = nIndex >= 0 && nIndex < GetCount() ? rects[static_cast<size_t>(nIndex)] : CRect(0, 0, 0, 0);
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    const CString text = lpszNewText != nullptr ? CString(lpszNewText) : CString();
    if (pane.text != text)
    {
        pane.text = text;
        if (bUpdate)
            Invalidate();
    }
    return TRUE;
}

CString CStatusBar::GetPaneText(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<size_t>(nIndex)].text : CString();
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    pane.id = nID;
    pane.style = nStyle;
    pane.cx = cxWidth;
    Invalidate();
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    const Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    nID = pane.id;
    nStyle = pane.style;
    cxWidth = pane.cx;
}

UINT CStatusBar::GetPaneStyle(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<size_t>(nIndex)].style : 0;
}

void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle)
{
    if (nIndex >= 0 && nIndex < GetCount())
    {
        m_panes[static_cast<size_t>(nIndex)].style = nStyle;
        Invalidate();
    }
}

CSize CStatusBar::CalcFixedLayout(BOOL, BOOL)
{
    CRect parent(0, 0, 0, 0);
    if (CWnd* wnd = GetParent())
        wnd->GetClientRect(&parent);
    CClientDC dc(this);
    CFont* oldFont = dc.SelectObject(BarFont());
    TEXTMETRIC metrics{};
    dc.GetTextMetrics(&metrics);
    dc.SelectObject(oldFont);
    return CSize(parent.Width(), metrics.tmHeight + 2 * kPaneGap + 4);
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd*, BOOL)
{
    // The key indicators show their text while the key's toggle is on.
    for (int i = 0; i < GetCount(); ++i)
    {
        const Pane& pane = m_panes[static_cast<size_t>(i)];
        int key = 0;
        switch (pane.id)
        {
        case ID_INDICATOR_CAPS: key = VK_CAPITAL; break;
        case ID_INDICATOR_NUM: key = VK_NUMLOCK; break;
        case ID_INDICATOR_SCRL: key = VK_SCROLL; break;
        default: continue;
        }
        SetPaneText(i, (::GetKeyState(key) & 1) != 0 ? pane.fullText.GetString() : "");
    }
}

void CStatusBar::Paint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    CFont* oldFont = dc.SelectObject(BarFont());
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    const std::vector<CRect> rects = PaneRects();
    for (size_t i = 0; i < m_panes.size(); ++i)
    {
        CRect rect = rects[i];
        if ((m_panes[i].style & SBPS_NOBORDERS) == 0)
            dc.Draw3dRect(&rect, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
        rect.DeflateRect(kPaneMargin / 2 + 1, 1);
        dc.DrawText(m_panes[i].text, &rect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    dc.SelectObject(oldFont);
}

LRESULT CStatusBar::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_PAINT: Paint(); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETTEXT:
    {
        // The window text is the text of the stretching pane.
        const int pane = CommandToIndex(ID_SEPARATOR);
        SetPaneText(pane >= 0 ? pane : 0, reinterpret_cast<LPCTSTR>(lParam));
        return TRUE;
    }
    default: break;
    }
    return CControlBar::DefWindowProc(message, wParam, lParam);
}
