#pragma once
// An owner-drawn push button: face, border, caption and focus rectangle drawn from its own
// state (hover, pressed, focused, disabled, default), with a flat look whose border shows on
// hover and press, six state colours, default-button handling towards the dialog manager, a
// check-box mode, icons or bitmaps beside the caption, its own cursor, a tip window, a link
// opened on click and a pop-up menu opened on click. Derived buttons replace DrawBackground
// and DrawBorder.

#include "platform/frame/DrawnMenu.h"
#include "platform/frame/ToolTip.h"
#include "platform/ui/Controls.h"
#include "platform/ui/PaintDC.h"

// Result codes of the setters.
constexpr int BTNEX_OK = 0;
constexpr int BTNEX_BAD_RESOURCE = 1;
constexpr int BTNEX_MASK_FAILED = 2;
constexpr int BTNEX_BAD_INDEX = 3;
constexpr int BTNEX_BAD_ALIGN = 4;
constexpr int BTNEX_BAD_VALUE = 5;

// State colour indexes.
constexpr BYTE BTNEX_BACK_HOT = 0;
constexpr BYTE BTNEX_TEXT_HOT = 1;
constexpr BYTE BTNEX_BACK_NORMAL = 2;
constexpr BYTE BTNEX_TEXT_NORMAL = 3;
constexpr BYTE BTNEX_BACK_FOCUS = 4;
constexpr BYTE BTNEX_TEXT_FOCUS = 5;

// Image alignments.
constexpr BYTE BTNEX_IMAGE_LEFT = 0;
constexpr BYTE BTNEX_IMAGE_TOP = 1;
constexpr BYTE BTNEX_IMAGE_RIGHT = 2;

// Given as the normal icon: a grey copy of the hot icon.
constexpr int BTNEX_GREY_ICON = -2;
inline HICON GreyIconHandle()
{
    return reinterpret_cast<HICON>(static_cast<INT_PTR>(BTNEX_GREY_ICON));
}

// An icon beside the caption; its size is twice its hot spot (an icon's hot spot is its centre).
struct ButtonIcon
{
    HICON hIcon;
    DWORD cx;
    DWORD cy;
};

// A bitmap beside the caption: the picture (its transparent pixels turned black), its size,
// and a monochrome mask that is 1 where the picture is transparent.
struct ButtonBitmap
{
    HBITMAP hBitmap;
    DWORD cx;
    DWORD cy;
    HBITMAP hMask;
    COLORREF crTransparent;
};

class CButtonEx : public CButton
{
public:
    CButtonEx();
    ~CButtonEx() override;

    void PreSubclassWindow() override;
    // Creates the tip window on first use and relays every message to it.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    virtual int DrawBackground(CDC* pDC, CRect* pRect);
    virtual int DrawBorder(CDC* pDC, CRect* pRect);

    // Icons of the resource script: the hot one and the normal one (0 for none, or
    // BTNEX_GREY_ICON). BTNEX_BAD_RESOURCE, and no image, when one of them cannot be loaded.
    int LoadImageIcons(WORD nIconHot, int nIconNormal);
    // Hot and normal (null, GreyIconHandle() or an icon) icons; the button owns both from now on.
    int SetImageIcons(HICON hIconHot, HICON hIconNormal);
    // Bitmaps of the resource script, as LoadImageIcons.
    int LoadImageBitmaps(WORD nBitmapHot, COLORREF crTransparentHot, WORD nBitmapNormal, COLORREF crTransparentNormal);
    // Hot and normal (may be null) bitmaps; the button owns both from now on.
    int SetImageBitmaps(HBITMAP hBitmapHot, COLORREF crTransparentHot, HBITMAP hBitmapNormal,
                        COLORREF crTransparentNormal);
    int SetFlatLook(BOOL bFlat, BOOL bRepaint = TRUE);
    int SetImageAlign(BYTE nAlign, BOOL bRepaint = TRUE);
    int SetCheckState(int nCheck, BOOL bRepaint = TRUE);
    int GetCheckState() const { return m_nCheckState; }
    int ResetStateColors(BOOL bRepaint = TRUE);
    int SetStateColor(BYTE nIndex, COLORREF crColor, BOOL bRepaint = TRUE);
    int GetStateColor(BYTE nIndex, COLORREF* crpColor) const;
    int ShiftStateColor(BYTE nIndex, short nShift, BOOL bRepaint = TRUE);
    int SetHoverWhenInactive(BOOL bHover);
    // The cursor resource shown over the button; 0 for none.
    int SetButtonCursor(WORD nCursorId, BOOL bRepaint = TRUE);
    int SetFlatBorder(BOOL bBorder, BOOL bRepaint = TRUE);
    int SetFlatFocusRect(BOOL bFocusRect, BOOL bRepaint = TRUE);
    // A string-table entry (nothing when empty) or a text (nothing when null) as the tip.
    void SetTipText(int nText, BOOL bActivate);
    void SetTipText(LPCTSTR lpszText, BOOL bActivate);
    void ActivateTip(BOOL bActivate);
    BOOL IsDefault() const { return m_bDefault; }
    void SetTransparent(BOOL bRepaint = TRUE);
    // The link opened on click; a text of 260 bytes or more is cut to 259 and stays terminated.
    int SetLink(LPCTSTR lpszLink);
    // The menu resource whose first pop-up opens on click (0 for none); the chosen command goes
    // to `hParentWnd`. With a tool-bar resource, its images stand beside the items of the same
    // commands; bDrawStyle is the drawing style of every owner-drawn menu.
    int SetPopupMenu(UINT nMenu, HWND hParentWnd, BOOL bDrawStyle, UINT nToolbarID, int nToolbarCx, int nToolbarCy,
                     COLORREF crToolbarBk, BOOL bRepaint = TRUE);

    // Places an image of cx x cy in the item rectangle and moves the caption rectangle aside.
    static CRect LayoutImage(BYTE nAlign, BOOL bHasCaption, const CRect& item, CRect& caption, DWORD cx, DWORD cy,
                             const CRect& client);
    // The grey of a picture's pixel as the grey icon copy makes it (black stays black).
    static COLORREF GreyOf(COLORREF colour);
    // All three channels moved by the same amount, as far as all three can go; BTNEX_BAD_VALUE
    // for a shift outside -255..255.
    static int ShiftColor(COLORREF colour, int nShift, COLORREF* result);

protected:
    BOOL m_bFlat = TRUE;
    BOOL m_bHover = FALSE;
    BOOL m_bTransparent = FALSE;
    BOOL m_bPressed = FALSE;
    BOOL m_bFocused = FALSE;
    BOOL m_bDisabled = FALSE;
    BOOL m_bDefault = FALSE;
    BOOL m_bCheckBox = FALSE;
    BYTE m_nImageAlign = BTNEX_IMAGE_LEFT;
    BOOL m_bFlatBorder = TRUE;
    BOOL m_bFlatFocusRect = FALSE;
    COLORREF m_crState[6] = {};
    HWND m_hWndMenuTarget = nullptr;
    BOOL m_bMenuShown = FALSE;
    CDrawnMenu m_menu;
    HCURSOR m_hButtonCursor = nullptr;
    CToolTipCtrl m_tipCtrl;
    CDC m_dcParentBack;
    CBitmap m_bmpParentBack;
    CBitmap* m_pOldParentBack = nullptr;
    BOOL m_bHoverWhenInactive = TRUE;
    int m_nCheckState = 0;
    char m_szLink[260] = {};
    ButtonIcon m_icon[2] = {};     // 0 hot, 1 normal
    ButtonBitmap m_image[2] = {};  // 0 hot, 1 normal

    void ReleaseImages(BOOL bDestroy);
    static HBITMAP CreateMaskBitmap(HBITMAP hSource, DWORD cx, DWORD cy, COLORREF crTransparent);
    HICON MakeGreyIcon(HICON hIcon);
    // 0 for the hot image, 1 for the normal one (when set).
    int ChooseImage(bool bNormalSet) const;
    // The image's place, with the caption rectangle moved aside.
    CRect PlaceImage(BOOL bHasCaption, const CRect& item, CRect& caption, DWORD cx, DWORD cy);
    void DrawIconImage(CDC* pDC, BOOL bHasCaption, const CRect& item, CRect& caption);
    void DrawBitmapImage(CDC* pDC, BOOL bHasCaption, const CRect& item, CRect& caption);
    bool EnsureTip();
    void ShowPopupMenu();

    void CancelHover();
    void PaintParentBackground(CDC* pDC);
    void Repaint(BOOL bRepaint);

    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnSysColorChange();
    afx_msg BOOL OnClicked();
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnCancelMode();
    afx_msg UINT OnGetDlgCode();
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    afx_msg LRESULT OnSetStyle(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetCheck(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetCheck(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMenuChar(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMeasureItem(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
