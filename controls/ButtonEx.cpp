#include "controls/ButtonEx.h"

#include <QApplication>

#include <algorithm>
#include <cstring>

#include "platform/gdi/Gdi.h"
#include "platform/shell/Shell.h"
#include "platform/ui/MsgMacros.h"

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
}

void CButtonEx::ReleaseImages(BOOL bDestroy)
{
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
    HGDIOBJ oldSource = ::SelectObject(source.GetSafeHdc(), hSource);
    HGDIOBJ oldMask = ::SelectObject(maskDC.GetSafeHdc(), mask);
    // Transparent pixels become 1 in the mask, then black in the picture.
    source.SetBkColor(crTransparent);
    maskDC.BitBlt(0, 0, static_cast<int>(cx), static_cast<int>(cy), &source, 0, 0, SRCCOPY);
    source.SetTextColor(RGB(255, 255, 255));
    source.SetBkColor(RGB(0, 0, 0));
    source.BitBlt(0, 0, static_cast<int>(cx), static_cast<int>(cy), &maskDC, 0, 0, SRCAND);
    ::SelectObject(source.GetSafeHdc(), oldSource);
    ::SelectObject(maskDC.GetSafeHdc(), oldMask);
    return mask;
}

int CButtonEx::SetImageBitmaps(HBITMAP hBitmapHot, COLORREF crTransparentHot, HBITMAP hBitmapNormal,
                               COLORREF crTransparentNormal)
{
    ReleaseImages(TRUE);
    const struct
    {
        HBITMAP bitmap;
        COLORREF transparent;
    } given[2] = {{hBitmapHot, crTransparentHot}, {hBitmapNormal, crTransparentNormal}};
    for (int i = 0; i < 2 && given[0].bitmap; ++i)
    {
        if (!given[i].bitmap)
            continue;
        ButtonBitmap& image = m_image[i];
        image.hBitmap = given[i].bitmap;
        image.crTransparent = given[i].transparent;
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
    if (GetSafeHwnd())
        Invalidate(TRUE);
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

void CButtonEx::DrawBitmapImage(CDC* pDC, BOOL bHasCaption, const CRect& item, CRect& caption)
{
    // Hot when pressed (or hovered outside check-box mode); else the normal one when set.
    const bool hot = m_bCheckBox ? m_bPressed != FALSE : (m_bPressed || m_bHover);
    const ButtonBitmap& image = (hot || !m_image[1].hBitmap) ? m_image[0] : m_image[1];
    CRect client;
    GetClientRect(&client);
    CRect place = LayoutImage(m_nImageAlign, bHasCaption, item, caption, image.cx, image.cy, client);
    if (m_bPressed && !m_bCheckBox)
        place.OffsetRect(1, 1);
    CDC bitmapDC, maskDC;
    bitmapDC.CreateCompatibleDC(pDC);
    maskDC.CreateCompatibleDC(nullptr);
    HGDIOBJ oldBitmap = ::SelectObject(bitmapDC.GetSafeHdc(), image.hBitmap);
    HGDIOBJ oldMask = ::SelectObject(maskDC.GetSafeHdc(), image.hMask);
    const int cx = static_cast<int>(image.cx), cy = static_cast<int>(image.cy);
    // The mask clears the picture's place, the picture fills it: transparent pixels show through.
    pDC->BitBlt(place.left, place.top, cx, cy, &maskDC, 0, 0, SRCAND);
    pDC->BitBlt(place.left, place.top, cx, cy, &bitmapDC, 0, 0, SRCPAINT);
    ::SelectObject(bitmapDC.GetSafeHdc(), oldBitmap);
    ::SelectObject(maskDC.GetSafeHdc(), oldMask);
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
    CButton::PreSubclassWindow();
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
        m_bPressed = (state & ODS_SELECTED) != 0;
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
            CPen* previous = pDC->SelectObject(&pen);
            pDC->Polyline(edge.points, 3);
            pDC->SelectObject(previous);
        }
    }

    CString caption;
    GetWindowText(caption);
    CRect captionRect = lpDrawItemStruct->rcItem;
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
    else if (m_szLink[0] != '\0')
        ::ShellExecuteA(nullptr, "open", m_szLink, nullptr, nullptr, 3 /* SW_SHOWMAXIMIZED */);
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
    const int grey = static_cast<int>(0.299 * GetRValue(colour) + 0.587 * GetGValue(colour) +
                                      0.114 * GetBValue(colour));
    const BYTE g = static_cast<BYTE>(std::clamp(grey, 0, 255));
    return RGB(g, g, g);
}

int CButtonEx::SetHoverWhenInactive(BOOL bHover)
{
    m_bHoverWhenInactive = bHover;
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
