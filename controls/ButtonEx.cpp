#include "controls/ButtonEx.h"

#include <QApplication>

#include <algorithm>
#include <cstring>

#include "platform/frame/Icons.h"
#include "platform/frame/WinApp.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MsgMacros.h"
#include "platform/web/OpenAddress.h"

BEGIN_MESSAGE_MAP(CButtonEx, CButton)
ON_WM_SETCURSOR()
ON_WM_KILLFOCUS()
ON_WM_MOUSEMOVE()
ON_WM_SYSCOLORCHANGE()
ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClicked)
ON_WM_ACTIVATE()
ON_WM_ENABLE()
ON_WM_CANCELMODE()
ON_WM_GETDLGCODE()
ON_WM_CTLCOLOR_REFLECT()
ON_MESSAGE(WM_MENUCHAR, OnMenuChar)
ON_MESSAGE(WM_MEASUREITEM, OnMeasureItem)
ON_MESSAGE(BM_SETSTYLE, OnSetStyle)
ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
ON_MESSAGE(BM_SETCHECK, OnSetCheck)
ON_MESSAGE(BM_GETCHECK, OnGetCheck)
END_MESSAGE_MAP()

CButtonEx::CButtonEx()
{
    ResetStateColors(FALSE);
}

CButtonEx::~CButtonEx()
{
    if (m_dcParentBack.GetSafeHdc() && m_pOldParentBack)
        m_dcParentBack.SelectObject(m_pOldParentBack);
    ReleaseImages(TRUE);
    if (m_hButtonCursor)
        ::DestroyCursor(m_hButtonCursor);
    if (m_menu.GetSafeHmenu())
        m_menu.DestroyMenu();
}

void CButtonEx::ReleaseImages(BOOL bDestroy)
{
    for (ButtonIcon& icon : m_icon)
    {
        if (bDestroy && icon.hIcon)
            ::DestroyIcon(icon.hIcon);
        icon = ButtonIcon{};
    }
    for (ButtonBitmap& image : m_image)
    {
        if (bDestroy && image.hBitmap)
            ::DeleteObject(image.hBitmap);
        if (bDestroy && image.hMask)
            ::DeleteObject(image.hMask);
        image = ButtonBitmap{};
    }
}

HBITMAP CButtonEx::CreateMaskBitmap(HBITMAP hSource, DWORD cx, DWORD cy, COLORREF crTransparent)
{
    HBITMAP mask = ::CreateBitmap(static_cast<int>(cx), static_cast<int>(cy), 1, 1, nullptr);
    if (!mask)
        return nullptr;
    CDC source, maskDC;
    source.CreateCompatibleDC(nullptr);
    maskDC.CreateCompatibleDC(nullptr);
    CSelectGuard keepSource(source.GetSafeHdc(), hSource);
    CSelectGuard keepMask(maskDC.GetSafeHdc(), mask);
    // Transparent pixels become 1 in the mask, then black in the picture.
    source.SetBkColor(crTransparent);
    maskDC.BitBlt(0, 0, static_cast<int>(cx), static_cast<int>(cy), &source, 0, 0, SRCCOPY);
    source.SetTextColor(RGB(255, 255, 255));
    source.SetBkColor(RGB(0, 0, 0));
    source.BitBlt(0, 0, static_cast<int>(cx), static_cast<int>(cy), &maskDC, 0, 0, SRCAND);
    return mask;
}

namespace {
// The size an icon is drawn at: twice its hot spot. False when the icon cannot be queried.
bool SizeIcon(ButtonIcon& icon)
{
    ICONINFO info{};
    if (!::GetIconInfo(icon.hIcon, &info))
        return false;
    icon.cx = info.xHotspot * 2;
    icon.cy = info.yHotspot * 2;
    ::DeleteObject(info.hbmMask);
    ::DeleteObject(info.hbmColor);
    return true;
}
}  // namespace

int CButtonEx::LoadImageIcons(WORD nIconHot, int nIconNormal)
{
    HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCE(nIconHot), RT_GROUP_ICON);
    auto load = [module](int id) {
        return static_cast<HICON>(::LoadImage(module, MAKEINTRESOURCE(id), IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR));
    };
    HICON hot = load(nIconHot);
    HICON normal = nIconNormal == BTNEX_GREY_ICON ? GreyIconHandle() : nIconNormal != 0 ? load(nIconNormal) : nullptr;
    if (!hot || (nIconNormal != 0 && !normal))
    {
        // A missing resource is a failure, and nothing loaded is kept.
        ::DestroyIcon(hot);
        if (normal != GreyIconHandle())
            ::DestroyIcon(normal);
        ReleaseImages(TRUE);
        Repaint(TRUE);
        return BTNEX_BAD_RESOURCE;
    }
    return SetImageIcons(hot, normal);
}

int CButtonEx::SetImageIcons(HICON hIconHot, HICON hIconNormal)
{
    ReleaseImages(TRUE);
    const bool grey = hIconNormal == GreyIconHandle();
    if (!hIconHot)
    {
        // Without a hot icon the normal one is not used; it is the button's all the same.
        if (hIconNormal && !grey)
            ::DestroyIcon(hIconNormal);
        Repaint(TRUE);
        return BTNEX_OK;
    }
    m_icon[0].hIcon = hIconHot;
    if (!grey)
        m_icon[1].hIcon = hIconNormal;
    if (!SizeIcon(m_icon[0]))
    {
        ReleaseImages(TRUE);
        return BTNEX_BAD_RESOURCE;
    }
    if (grey)
        m_icon[1].hIcon = MakeGreyIcon(hIconHot);
    if ((grey || m_icon[1].hIcon) && !SizeIcon(m_icon[1]))
    {
        ReleaseImages(TRUE);
        return BTNEX_BAD_RESOURCE;
    }
    Repaint(TRUE);
    return BTNEX_OK;
}

HICON CButtonEx::MakeGreyIcon(HICON hIcon)
{
    ICONINFO info{};
    if (!::GetIconInfo(hIcon, &info))
        return nullptr;
    HICON grey = nullptr;
    CClientDC windowDC(this);
    CDC sourceDC, greyDC;
    BITMAP colour{};
    if (windowDC.GetSafeHdc() && sourceDC.CreateCompatibleDC(&windowDC) && greyDC.CreateCompatibleDC(&windowDC) &&
        ::GetObject(info.hbmColor, sizeof(BITMAP), &colour))
    {
        const int cx = static_cast<int>(info.xHotspot * 2), cy = static_cast<int>(info.yHotspot * 2);
        if (HBITMAP greyBitmap = ::CreateBitmap(cx, cy, colour.bmPlanes, colour.bmBitsPixel, nullptr))
        {
            {
                CSelectGuard keepSource(sourceDC.GetSafeHdc(), info.hbmColor);
                CSelectGuard keepGrey(greyDC.GetSafeHdc(), greyBitmap);
                greyDC.BitBlt(0, 0, cx, cy, &sourceDC, 0, 0, SRCCOPY);
                for (int y = 0; y < cy; ++y)
                    for (int x = 0; x < cx; ++x)
                        greyDC.SetPixel(x, y, GreyOf(greyDC.GetPixel(x, y)));
            }
            ICONINFO greyInfo{TRUE, 0, 0, info.hbmMask, greyBitmap};
            grey = ::CreateIconIndirect(&greyInfo);
            ::DeleteObject(greyBitmap);
        }
    }
    ::DeleteObject(info.hbmMask);
    ::DeleteObject(info.hbmColor);
    return grey;
}

int CButtonEx::LoadImageBitmaps(WORD nBitmapHot, COLORREF crTransparentHot, WORD nBitmapNormal,
                                COLORREF crTransparentNormal)
{
    HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCE(nBitmapHot), RT_BITMAP);
    auto load = [module](WORD id) {
        return static_cast<HBITMAP>(::LoadImage(module, MAKEINTRESOURCE(id), IMAGE_BITMAP, 0, 0, 0));
    };
    HBITMAP hot = load(nBitmapHot);
    HBITMAP normal = nBitmapNormal != 0 ? load(nBitmapNormal) : nullptr;
    if (!hot || (nBitmapNormal != 0 && !normal))
    {
        // A missing resource is a failure, and nothing loaded is kept.
        ::DeleteObject(hot);
        ::DeleteObject(normal);
        ReleaseImages(TRUE);
        Repaint(TRUE);
        return BTNEX_BAD_RESOURCE;
    }
    return SetImageBitmaps(hot, crTransparentHot, normal, crTransparentNormal);
}

int CButtonEx::SetImageBitmaps(HBITMAP hBitmapHot, COLORREF crTransparentHot, HBITMAP hBitmapNormal,
                               COLORREF crTransparentNormal)
{
    ReleaseImages(TRUE);
    if (!hBitmapHot)
    {
        // Without a hot bitmap the normal one is not used; it is the button's all the same.
        if (hBitmapNormal)
            ::DeleteObject(hBitmapNormal);
        Repaint(TRUE);
        return BTNEX_OK;
    }
    m_image[0].hBitmap = hBitmapHot;
    m_image[0].crTransparent = crTransparentHot;
    m_image[1].hBitmap = hBitmapNormal;
    m_image[1].crTransparent = crTransparentNormal;
    for (ButtonBitmap& image : m_image)
    {
        if (!image.hBitmap)
            continue;
        BITMAP description{};
        if (!::GetObject(image.hBitmap, sizeof(BITMAP), &description))
        {
            ReleaseImages(TRUE);
            return BTNEX_BAD_RESOURCE;
        }
        image.cx = static_cast<DWORD>(description.bmWidth);
        image.cy = static_cast<DWORD>(description.bmHeight);
        image.hMask = CreateMaskBitmap(image.hBitmap, image.cx, image.cy, image.crTransparent);
        if (!image.hMask)
        {
            ReleaseImages(TRUE);
            return BTNEX_MASK_FAILED;
        }
    }
    Repaint(TRUE);
    return BTNEX_OK;
}

CRect CButtonEx::LayoutImage(BYTE nAlign, BOOL bHasCaption, const CRect& item, CRect& caption, DWORD cx, DWORD cy,
                             const CRect& client)
{
    CRect image = item;
    const int W = item.Width(), H = item.Height();
    const int w = static_cast<int>(cx), h = static_cast<int>(cy);
    if (!bHasCaption || nAlign > BTNEX_IMAGE_RIGHT)
    {
        image.left += (W - w) / 2;
        image.top += (H - h) / 2;
    }
    else if (nAlign == BTNEX_IMAGE_LEFT)
    {
        image.left += 3;
        caption.left += w + 3;
        image.top += (H - h) / 2;
    }
    else if (nAlign == BTNEX_IMAGE_TOP)
    {
        image.left += (W - w) / 2;
        image.top = 3;
        caption.top += h;
    }
    else
    {
        caption.right = caption.Width() - w - 3;
        caption.left = 3;
        image.left = client.right - w - 3;
        image.top += (H - h) / 2;
    }
    return image;
}

int CButtonEx::ChooseImage(bool bNormalSet) const
{
    // Hot when pressed (or hovered outside check-box mode); else the normal one when set.
    const bool hot = m_bCheckBox ? m_bPressed != FALSE : (m_bPressed || m_bHover);
    return hot || !bNormalSet ? 0 : 1;
}

CRect CButtonEx::PlaceImage(BOOL bHasCaption, const CRect& item, CRect& caption, DWORD cx, DWORD cy)
{
    CRect client;
    GetClientRect(&client);
    CRect place = LayoutImage(m_nImageAlign, bHasCaption, item, caption, cx, cy, client);
    if (m_bPressed && !m_bCheckBox)
        place.OffsetRect(1, 1);
    return place;
}

void CButtonEx::DrawIconImage(CDC* pDC, BOOL bHasCaption, const CRect& item, CRect& caption)
{
    const ButtonIcon& icon = m_icon[ChooseImage(m_icon[1].hIcon != nullptr)];
    const CRect place = PlaceImage(bHasCaption, item, caption, icon.cx, icon.cy);
    ::DrawState(pDC->GetSafeHdc(), nullptr, nullptr, reinterpret_cast<LPARAM>(icon.hIcon), 0, place.left, place.top,
                place.Width(), place.Height(), DST_ICON | (m_bDisabled ? DSS_DISABLED : DSS_NORMAL));
}

void CButtonEx::DrawBitmapImage(CDC* pDC, BOOL bHasCaption, const CRect& item, CRect& caption)
{
    const ButtonBitmap& image = m_image[ChooseImage(m_image[1].hBitmap != nullptr)];
    const CRect place = PlaceImage(bHasCaption, item, caption, image.cx, image.cy);
    CDC bitmapDC, maskDC;
    bitmapDC.CreateCompatibleDC(pDC);
    maskDC.CreateCompatibleDC(nullptr);
    CSelectGuard keepBitmap(bitmapDC.GetSafeHdc(), image.hBitmap);
    CSelectGuard keepMask(maskDC.GetSafeHdc(), image.hMask);
    const int cx = static_cast<int>(image.cx), cy = static_cast<int>(image.cy);
    if (m_bDisabled)
    {
        // The picture on white, embossed.
        CDC scratchDC;
        CBitmap scratch;
        scratchDC.CreateCompatibleDC(pDC);
        scratch.CreateCompatibleBitmap(pDC, cx, cy);
        {
            CSelectGuard keepScratch(scratchDC, scratch);
            scratchDC.PatBlt(0, 0, cx, cy, WHITENESS);
            scratchDC.SetBkColor(RGB(255, 255, 255));
            scratchDC.BitBlt(0, 0, cx, cy, &maskDC, 0, 0, SRCAND);
            scratchDC.BitBlt(0, 0, cx, cy, &bitmapDC, 0, 0, SRCPAINT);
        }
        ::DrawState(pDC->GetSafeHdc(), nullptr, nullptr, reinterpret_cast<LPARAM>(scratch.m_hObject), 0, place.left,
                    place.top, cx, cy, DST_BITMAP | DSS_DISABLED);
    }
    else
    {
        // The mask clears the picture's place, the picture fills it: transparent pixels show through.
        pDC->BitBlt(place.left, place.top, cx, cy, &maskDC, 0, 0, SRCAND);
        pDC->BitBlt(place.left, place.top, cx, cy, &bitmapDC, 0, 0, SRCPAINT);
    }
}

void CButtonEx::Repaint(BOOL bRepaint)
{
    if (bRepaint && GetSafeHwnd())
        Invalidate(TRUE);
}

void CButtonEx::PreSubclassWindow()
{
    const DWORD style = GetStyle();
    if (style & 0x2)  // the check-box and auto check-box types
        m_bCheckBox = TRUE;
    if ((style & 0x1F) == BS_DEFPUSHBUTTON)
        m_bDefault = TRUE;
    ModifyStyle(0x1F, BS_OWNERDRAW, SWP_FRAMECHANGED);
    // Owner-drawn, the button no longer marks itself as the default: its dialog keeps the role
    // for it, so that Enter still presses it.
    if (m_bDefault)
        if (auto* dialog = dynamic_cast<CDialog*>(GetParent()))
            dialog->SetDefID(static_cast<UINT>(GetDlgCtrlID()));
    CButton::PreSubclassWindow();
}

BOOL CButtonEx::PreTranslateMessage(MSG* pMsg)
{
    if (EnsureTip())
        m_tipCtrl.RelayEvent(pMsg);
    return CButton::PreTranslateMessage(pMsg);
}

LRESULT CButtonEx::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A double click presses the button a second time.
    if (message == WM_LBUTTONDBLCLK)
        message = WM_LBUTTONDOWN;
    return CButton::DefWindowProc(message, wParam, lParam);
}

void CButtonEx::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    const UINT state = lpDrawItemStruct->itemState;
    if (m_bCheckBox)
        m_bPressed = (state & ODS_SELECTED) || m_nCheckState != 0;
    else
        m_bPressed = (state & ODS_SELECTED) != 0 || (m_menu.GetSafeHmenu() && m_bMenuShown);
    m_bFocused = (state & ODS_FOCUS) != 0;
    m_bDisabled = (state & ODS_DISABLED) != 0;

    CRect face = lpDrawItemStruct->rcItem;
    pDC->SetBkMode(TRANSPARENT);
    if (!m_bFlat && (m_bFocused || m_bDefault))
    {
        CBrush black(RGB(0, 0, 0));
        pDC->FrameRect(&face, &black);
        face.DeflateRect(1, 1);
    }

    if (m_bTransparent)
        PaintParentBackground(pDC);
    else
        DrawBackground(pDC, &face);

    if (m_bPressed)
    {
        if (m_bFlat)
        {
            if (m_bFlatBorder)
                DrawBorder(pDC, &face);
        }
        else
        {
            CBrush shadow(GetSysColor(COLOR_BTNSHADOW));
            pDC->FrameRect(&face, &shadow);
        }
    }
    else if (m_bFlat)
    {
        if (m_bHover && m_bFlatBorder)
            DrawBorder(pDC, &face);
    }
    else
    {
        struct Edge
        {
            int colour;
            POINT points[3];
        } const edges[] = {
            {COLOR_BTNHIGHLIGHT, {{face.left, face.bottom - 1}, {face.left, face.top}, {face.right, face.top}}},
            {COLOR_3DLIGHT,
             {{face.left + 1, face.bottom - 1}, {face.left + 1, face.top + 1}, {face.right, face.top + 1}}},
            {COLOR_3DDKSHADOW,
             {{face.left, face.bottom - 1}, {face.right - 1, face.bottom - 1}, {face.right - 1, face.top - 1}}},
            {COLOR_BTNSHADOW,
             {{face.left + 1, face.bottom - 2}, {face.right - 2, face.bottom - 2}, {face.right - 2, face.top}}},
        };
        for (const Edge& edge : edges)
        {
            CPen pen(PS_SOLID, 1, GetSysColor(edge.colour));
            CSelectGuard keep(*pDC, pen);
            pDC->Polyline(edge.points, 3);
        }
    }

    CString caption;
    GetWindowText(caption);
    CRect captionRect = lpDrawItemStruct->rcItem;
    if (m_icon[0].hIcon)
        DrawIconImage(pDC, !caption.IsEmpty(), CRect(lpDrawItemStruct->rcItem), captionRect);
    if (m_image[0].hBitmap)
    {
        pDC->SetBkColor(RGB(255, 255, 255));
        DrawBitmapImage(pDC, !caption.IsEmpty(), CRect(lpDrawItemStruct->rcItem), captionRect);
    }
    if (!caption.IsEmpty())
    {
        if (m_bPressed && !m_bCheckBox)
            captionRect.OffsetRect(1, 1);
        const CRect frame = captionRect;
        pDC->DrawText(caption, &captionRect, DT_WORDBREAK | DT_CENTER | DT_CALCRECT);
        captionRect.OffsetRect((frame.Width() - captionRect.Width()) / 2, (frame.Height() - captionRect.Height()) / 2);
        pDC->SetBkMode(TRANSPARENT);
        if (m_bDisabled)
        {
            // Embossed: highlight one pixel down-right, shadow on top.
            captionRect.OffsetRect(1, 1);
            pDC->SetTextColor(GetSysColor(COLOR_BTNHIGHLIGHT));
            pDC->DrawText(caption, &captionRect, DT_WORDBREAK | DT_CENTER);
            captionRect.OffsetRect(-1, -1);
            pDC->SetTextColor(GetSysColor(COLOR_BTNSHADOW));
            pDC->DrawText(caption, &captionRect, DT_WORDBREAK | DT_CENTER);
        }
        else
        {
            pDC->SetTextColor(m_crState[(m_bHover || m_bPressed) ? BTNEX_TEXT_HOT : BTNEX_TEXT_NORMAL]);
            pDC->DrawText(caption, &captionRect, DT_WORDBREAK | DT_CENTER);
        }
    }

    if (m_bFocused && (!m_bFlat || m_bFlatFocusRect))
    {
        CRect focus = face;
        focus.DeflateRect(3, 3);
        pDC->DrawFocusRect(&focus);
    }
}

int CButtonEx::DrawBackground(CDC* pDC, CRect* pRect)
{
    const BYTE index = (m_bHover || m_bPressed) ? BTNEX_BACK_HOT : m_bFocused ? BTNEX_BACK_FOCUS : BTNEX_BACK_NORMAL;
    CBrush brush(m_crState[index]);
    pDC->FillRect(pRect, &brush);
    return BTNEX_OK;
}

int CButtonEx::DrawBorder(CDC* pDC, CRect* pRect)
{
    if (m_bPressed)
        pDC->Draw3dRect(pRect, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    else
        pDC->Draw3dRect(pRect, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    return BTNEX_OK;
}

void CButtonEx::CancelHover()
{
    if (m_bFlat && m_bHover)
    {
        m_bHover = FALSE;
        Invalidate(TRUE);
    }
}

BOOL CButtonEx::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_hButtonCursor)
    {
        ::SetCursor(m_hButtonCursor);
        return TRUE;
    }
    return CButton::OnSetCursor(pWnd, nHitTest, message);
}

void CButtonEx::OnKillFocus(CWnd*)
{
    Default();
    CancelHover();
}

void CButtonEx::OnMouseMove(UINT nFlags, CPoint point)
{
    Default();
    // The window under the point: this button while the point lies in its client area.
    CRect client;
    GetClientRect(&client);
    const bool overButton = client.PtInRect(point) != FALSE;
    if ((nFlags & MK_LBUTTON) && !m_bHover)
        return;  // dragging onto the button gives no hover
    if (!m_bFlat)
        return;
    const bool active = m_bHoverWhenInactive || QApplication::activeWindow() != nullptr;
    if (overButton && active)
    {
        if (!m_bHover)
        {
            m_bHover = TRUE;
            Invalidate(TRUE);
            TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, HOVER_DEFAULT};
            ::_TrackMouseEvent(&track);
        }
    }
    else
        CancelHover();
}

void CButtonEx::OnSysColorChange()
{
    CButton::OnSysColorChange();
    if (m_dcParentBack.GetSafeHdc() && m_pOldParentBack)
        m_dcParentBack.SelectObject(m_pOldParentBack);
    m_pOldParentBack = nullptr;
    m_dcParentBack.DeleteDC();
    m_bmpParentBack.DeleteObject();
}

BOOL CButtonEx::OnClicked()
{
    SetFocus();
    if (m_bCheckBox)
    {
        m_nCheckState = m_nCheckState == 0 ? 1 : 0;
        Invalidate(TRUE);
    }
    else if (m_menu.GetSafeHmenu())
        ShowPopupMenu();
    else if (m_szLink[0] != '\0')
        OpenOrShowAddress(m_szLink);
    return FALSE;  // the parent still gets BN_CLICKED
}

void CButtonEx::OnActivate(UINT nState, CWnd*, BOOL)
{
    Default();
    if (nState == WA_INACTIVE)
        CancelHover();
}

void CButtonEx::OnEnable(BOOL bEnable)
{
    Default();
    if (!bEnable)
    {
        CWnd* parent = GetParent();
        if (parent)
        {
            CWnd* next = parent->GetNextDlgTabItem(this, FALSE);
            if (next && next != this)
                next->SetFocus();
            else
                parent->SetFocus();
        }
        CancelHover();
    }
}

void CButtonEx::OnCancelMode()
{
    Default();
    CancelHover();
}

UINT CButtonEx::OnGetDlgCode()
{
    UINT code = static_cast<UINT>(Default());
    code &= ~static_cast<UINT>(DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON);
    return code | (m_bDefault ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
}

HBRUSH CButtonEx::CtlColor(CDC*, UINT)
{
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}

LRESULT CButtonEx::OnSetStyle(WPARAM wParam, LPARAM lParam)
{
    const UINT type = static_cast<UINT>(wParam) & 0x1F;
    if (type == BS_DEFPUSHBUTTON)
        m_bDefault = TRUE;
    else if (type == BS_PUSHBUTTON)
        m_bDefault = FALSE;
    return DefWindowProc(BM_SETSTYLE, (wParam & ~static_cast<WPARAM>(0x1F)) | BS_OWNERDRAW, lParam);
}

LRESULT CButtonEx::OnMouseLeave(WPARAM, LPARAM)
{
    CancelHover();
    return 0;
}

LRESULT CButtonEx::OnSetCheck(WPARAM wParam, LPARAM)
{
    SetCheckState(wParam == 1 || wParam == 2 ? 1 : 0, TRUE);
    return 0;
}

LRESULT CButtonEx::OnGetCheck(WPARAM, LPARAM)
{
    return m_nCheckState;
}

LRESULT CButtonEx::OnMenuChar(WPARAM wParam, LPARAM lParam)
{
    const auto menu = reinterpret_cast<HMENU>(lParam);
    if (CDrawnMenu::IsDrawnMenu(menu))
        return CDrawnMenu::AnswerMenuChar(LOWORD(wParam), menu);
    return Default();
}

LRESULT CButtonEx::OnMeasureItem(WPARAM, LPARAM lParam)
{
    // An owner-drawn menu item names its menu in itemData, a pointer-sized field; only a live
    // menu counts.
    auto* measure = reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam);
    if (measure && measure->CtlType == ODT_MENU)
    {
        const auto menu = reinterpret_cast<HMENU>(measure->itemData);
        if (CDrawnMenu::IsDrawnMenu(menu))
        {
            m_menu.MeasureItem(measure);
            return TRUE;
        }
    }
    return Default();
}

void CButtonEx::ShowPopupMenu()
{
    CRect window;
    GetWindowRect(&window);
    m_bMenuShown = TRUE;
    Invalidate(TRUE);
    // Left-aligned below the button; a menu resource without a pop-up has nothing to open.
    UINT chosen = 0;
    if (CMenu* popup = m_menu.GetSubMenu(0))
        chosen = static_cast<UINT>(popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_NONOTIFY | TPM_RETURNCMD,
                                                         window.left, window.bottom, this));
    m_bMenuShown = FALSE;
    Invalidate(TRUE);
    if (chosen != 0)
        ::PostMessage(m_hWndMenuTarget, WM_COMMAND, MAKEWPARAM(chosen & 0xFFFF, 0), 0);
}

void CButtonEx::PaintParentBackground(CDC* pDC)
{
    CWnd* parent = GetParent();
    if (!parent)
        return;
    CClientDC parentDC(parent);
    CRect client, window;
    GetClientRect(&client);
    GetWindowRect(&window);
    parent->ScreenToClient(&window);
    if (!m_dcParentBack.GetSafeHdc())
    {
        m_dcParentBack.CreateCompatibleDC(&parentDC);
        m_bmpParentBack.CreateCompatibleBitmap(&parentDC, client.Width(), client.Height());
        m_pOldParentBack = m_dcParentBack.SelectObject(&m_bmpParentBack);
        m_dcParentBack.BitBlt(0, 0, client.Width(), client.Height(), &parentDC, window.left, window.top, SRCCOPY);
    }
    pDC->BitBlt(0, 0, client.Width(), client.Height(), &m_dcParentBack, 0, 0, SRCCOPY);
}

int CButtonEx::SetFlatLook(BOOL bFlat, BOOL bRepaint)
{
    m_bFlat = bFlat;
    Repaint(bRepaint);
    return BTNEX_OK;
}

int CButtonEx::SetImageAlign(BYTE nAlign, BOOL bRepaint)
{
    if (nAlign > BTNEX_IMAGE_RIGHT)
        return BTNEX_BAD_ALIGN;
    m_nImageAlign = nAlign;
    Repaint(bRepaint);
    return BTNEX_OK;
}

int CButtonEx::SetCheckState(int nCheck, BOOL bRepaint)
{
    if (m_bCheckBox)
    {
        m_nCheckState = nCheck != 0 ? 1 : 0;
        Repaint(bRepaint);
    }
    return BTNEX_OK;
}

int CButtonEx::ResetStateColors(BOOL bRepaint)
{
    m_crState[BTNEX_BACK_HOT] = GetSysColor(COLOR_BTNFACE);
    m_crState[BTNEX_TEXT_HOT] = GetSysColor(COLOR_BTNTEXT);
    m_crState[BTNEX_BACK_NORMAL] = GetSysColor(COLOR_BTNFACE);
    m_crState[BTNEX_TEXT_NORMAL] = GetSysColor(COLOR_BTNTEXT);
    m_crState[BTNEX_BACK_FOCUS] = GetSysColor(COLOR_BTNFACE);
    m_crState[BTNEX_TEXT_FOCUS] = GetSysColor(COLOR_BTNTEXT);
    Repaint(bRepaint);
    return BTNEX_OK;
}

int CButtonEx::SetStateColor(BYTE nIndex, COLORREF crColor, BOOL bRepaint)
{
    if (nIndex > BTNEX_TEXT_FOCUS)
        return BTNEX_BAD_INDEX;
    m_crState[nIndex] = crColor;
    Repaint(bRepaint);
    return BTNEX_OK;
}

int CButtonEx::GetStateColor(BYTE nIndex, COLORREF* crpColor) const
{
    if (nIndex > BTNEX_TEXT_FOCUS)
        return BTNEX_BAD_INDEX;
    *crpColor = m_crState[nIndex];
    return BTNEX_OK;
}

int CButtonEx::ShiftColor(COLORREF colour, int nShift, COLORREF* result)
{
    if (nShift < -255 || nShift > 255)
        return BTNEX_BAD_VALUE;
    const int channels[3] = {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
    int applied = nShift;
    for (int c : channels)
    {
        // As far as all three channels can go.
        if (nShift > 0)
            applied = std::min(applied, c + nShift > 255 ? 255 - c : nShift);
        else
            applied = std::max(applied, c + nShift < 0 ? -c : nShift);
    }
    *result = RGB(static_cast<BYTE>(channels[0] + applied), static_cast<BYTE>(channels[1] + applied),
                  static_cast<BYTE>(channels[2] + applied));
    return BTNEX_OK;
}

int CButtonEx::ShiftStateColor(BYTE nIndex, short nShift, BOOL bRepaint)
{
    if (nIndex > BTNEX_TEXT_FOCUS)
        return BTNEX_BAD_INDEX;
    COLORREF shifted = 0;
    const int result = ShiftColor(m_crState[nIndex], nShift, &shifted);
    if (result != BTNEX_OK)
        return result;
    m_crState[nIndex] = shifted;
    Repaint(bRepaint);
    return BTNEX_OK;
}

COLORREF CButtonEx::GreyOf(COLORREF colour)
{
    if ((colour & 0xFFFFFFu) == 0)
        return 0;
    const int grey =
        static_cast<int>(0.299 * GetRValue(colour) + 0.587 * GetGValue(colour) + 0.114 * GetBValue(colour));
    const BYTE g = static_cast<BYTE>(std::clamp(grey, 0, 255));
    return RGB(g, g, g);
}

int CButtonEx::SetHoverWhenInactive(BOOL bHover)
{
    m_bHoverWhenInactive = bHover;
    return BTNEX_OK;
}

int CButtonEx::SetButtonCursor(WORD nCursorId, BOOL bRepaint)
{
    if (m_hButtonCursor)
    {
        ::DestroyCursor(m_hButtonCursor);
        m_hButtonCursor = nullptr;
    }
    if (nCursorId == 0)
        return BTNEX_OK;
    HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCE(nCursorId), RT_GROUP_CURSOR);
    m_hButtonCursor = static_cast<HCURSOR>(::LoadImage(module, MAKEINTRESOURCE(nCursorId), IMAGE_CURSOR, 0, 0, 0));
    if (!m_hButtonCursor)
        return BTNEX_BAD_RESOURCE;
    Repaint(bRepaint);
    return BTNEX_OK;
}

int CButtonEx::SetFlatBorder(BOOL bBorder, BOOL bRepaint)
{
    m_bFlatBorder = bBorder;
    Repaint(bRepaint);
    return BTNEX_OK;
}

int CButtonEx::SetFlatFocusRect(BOOL bFocusRect, BOOL bRepaint)
{
    m_bFlatFocusRect = bFocusRect;
    Repaint(bRepaint);
    return BTNEX_OK;
}

void CButtonEx::SetTransparent(BOOL bRepaint)
{
    m_bTransparent = TRUE;
    if (m_dcParentBack.GetSafeHdc() && m_pOldParentBack)
        m_dcParentBack.SelectObject(m_pOldParentBack);
    m_pOldParentBack = nullptr;
    m_bmpParentBack.DeleteObject();
    m_dcParentBack.DeleteDC();
    Repaint(bRepaint);
}

int CButtonEx::SetLink(LPCTSTR lpszLink)
{
    std::memset(m_szLink, 0, sizeof(m_szLink));
    if (lpszLink)
        std::strncpy(m_szLink, lpszLink, sizeof(m_szLink) - 1);  // always terminated
    return BTNEX_OK;
}

int CButtonEx::SetPopupMenu(UINT nMenu, HWND hParentWnd, BOOL bDrawStyle, UINT nToolbarID, int nToolbarCx,
                            int nToolbarCy, COLORREF crToolbarBk, BOOL bRepaint)
{
    if (m_menu.GetSafeHmenu())
    {
        m_menu.DestroyMenu();
        m_hWndMenuTarget = nullptr;
        m_bMenuShown = FALSE;
    }
    if (nMenu != 0)
    {
        CDrawnMenu::SetDrawStyle(bDrawStyle);
        if (!m_menu.LoadMenu(nMenu))
            return BTNEX_BAD_RESOURCE;
        if (nToolbarID != 0)
        {
            m_menu.SetImageBackground(crToolbarBk);
            m_menu.SetImageSize(nToolbarCx, nToolbarCy);
            if (!m_menu.LoadToolBar(nToolbarID))
            {
                m_menu.DestroyMenu();
                return BTNEX_BAD_RESOURCE;
            }
        }
        m_hWndMenuTarget = hParentWnd;
    }
    Repaint(bRepaint);
    return BTNEX_OK;
}

bool CButtonEx::EnsureTip()
{
    if (m_tipCtrl.GetSafeHwnd())
        return true;
    // The tip belongs to the button's window; without one there is nothing to own it.
    if (!GetSafeHwnd() || !m_tipCtrl.Create(this, 0))
        return false;
    m_tipCtrl.Activate(FALSE);
    m_tipCtrl.SetMaxTipWidth(400);  // long tips wrap
    return true;
}

void CButtonEx::SetTipText(int nText, BOOL bActivate)
{
    CString text;
    text.LoadString(static_cast<UINT>(nText));
    if (!text.IsEmpty())
        SetTipText(text.GetString(), bActivate);
}

void CButtonEx::SetTipText(LPCTSTR lpszText, BOOL bActivate)
{
    if (!lpszText || !EnsureTip())
        return;
    if (m_tipCtrl.GetToolCount() == 0)
    {
        CRect client;
        GetClientRect(&client);
        m_tipCtrl.AddTool(this, lpszText, &client, 1);
    }
    m_tipCtrl.UpdateTipText(lpszText, this, 1);
    m_tipCtrl.Activate(bActivate);
}

void CButtonEx::ActivateTip(BOOL bActivate)
{
    if (m_tipCtrl.GetSafeHwnd() && m_tipCtrl.GetToolCount() > 0)
        m_tipCtrl.Activate(bActivate);
}
