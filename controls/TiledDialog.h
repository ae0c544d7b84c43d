#pragma once
// A bitmap resource tiled into a device context from its origin, and a dialog that erases its
// background with it.

#include "controls/BitmapTiles.h"
#include "platform/ui/Dialog.h"

// The tile is the whole bitmap: m_nWidth and m_nHeight are its size while it holds one.
class CTiledBitmap : public CBitmapTiles
{
public:
    CTiledBitmap() = default;
    virtual ~CTiledBitmap() = default;

    // Loads bitmap resource `id` (0: stays empty, TRUE) with a palette built for it.
    BOOL Load(UINT id);
    // A name of the form "#123" names resource 123; null empties the holders and answers TRUE.
    BOOL Load(LPCTSTR name);
    BOOL LoadDIBSection(UINT id, CBitmap* pBitmap, CPalette* pPalette);
    // Takes `section` into pBitmap and builds pPalette from its colour table (a halftone palette
    // above 256 colours).
    static BOOL AttachSection(HBITMAP section, CBitmap* pBitmap, CPalette* pPalette);
    // Tiles the bitmap over rect's width and height from the target's origin; FALSE when no
    // bitmap is loaded.
    BOOL Tile(CDC* pDC, CRect rect);

    CPalette m_palette;

private:
    void Empty();
};

class CTiledDialog : public CDialog, public CTiledBitmap
{
public:
    CTiledDialog() = default;
    CTiledDialog(UINT nIDTemplate, CWnd* pParentWnd) : CDialog(nIDTemplate, pParentWnd) {}
    ~CTiledDialog() override = default;

protected:
    void DoDataExchange(CDataExchange* pDX) override { CDialog::DoDataExchange(pDX); }
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};
