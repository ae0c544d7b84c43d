#pragma once
// An owner-drawn push button: face, border, caption and focus rectangle drawn from its own
// state (hover, pressed, focused, disabled, default), with a flat look whose border shows on
// hover and press, six state colours, default-button handling towards the dialog manager, a
// check-box mode and a link opened on click. Derived buttons replace DrawBackground and
// DrawBorder.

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
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    virtual int DrawBackground(CDC* pDC, CRect* pRect);
    virtual int DrawBorder(CDC* pDC, CRect* pRect);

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
    int SetFlatBorder(BOOL bBorder, BOOL bRepaint = TRUE);
    int SetFlatFocusRect(BOOL bFocusRect, BOOL bRepaint = TRUE);
    BOOL IsDefault() const { return m_bDefault; }
    void SetTransparent(BOOL bRepaint = TRUE);
    // The link opened on click; a text of 260 bytes or more is cut to 259 and stays terminated.
    int SetLink(LPCTSTR lpszLink);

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
    HCURSOR m_hButtonCursor = nullptr;
    CDC m_dcParentBack;
    CBitmap m_bmpParentBack;
    CBitmap* m_pOldParentBack = nullptr;
    BOOL m_bHoverWhenInactive = TRUE;
    int m_nCheckState = 0;
    char m_szLink[260] = {};
    ButtonBitmap m_image[2] = {};  // 0 hot, 1 normal

    void ReleaseImages(BOOL bDestroy);
    static HBITMAP CreateMaskBitmap(HBITMAP hSource, DWORD cx, DWORD cy, COLORREF crTransparent);
    void DrawBitmapImage(CDC* pDC, BOOL bHasCaption, const CRect& item, CRect& caption);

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
    DECLARE_MESSAGE_MAP()
};
