#include "controls/TiledDialog.h"

#include <cstdlib>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiQt.h"
#include "platform/res/Resources.h"
#include "platform/ui/MsgMacros.h"

void CTiledBitmap::Empty()
{
    // The holders own what they hold: the previous picture and palette are freed.
    m_bitmap.DeleteObject();
    m_palette.DeleteObject();
}

BOOL CTiledBitmap::Load(UINT id)
{
    Empty();
    if (id == 0)
        return TRUE;
    if (!LoadDIBSection(id, &m_bitmap, &m_palette))
        return FALSE;
    BITMAP description{};
    m_bitmap.GetBitmap(&description);
    m_nWidth = description.bmWidth;
    m_nHeight = description.bmHeight;
    return TRUE;
}

BOOL CTiledBitmap::Load(LPCTSTR name)
{
    if (!name)
        return Load(0u);
    char* end = nullptr;
    const unsigned long id = name[0] == '#' ? std::strtoul(name + 1, &end, 10) : 0;
    if (!end || end == name + 1 || *end != '\0' || id == 0 || id > 0xFFFF)
    {
        Empty();
        return FALSE;
    }
    return Load(static_cast<UINT>(id));
}

BOOL CTiledBitmap::LoadDIBSection(UINT id, CBitmap* pBitmap, CPalette* pPalette)
{
    const QImage image = LoadBitmapImage(id);
    HBITMAP section = image.isNull() ? nullptr : GdiCreateBitmapFromImage(image, true);
    return section ? AttachSection(section, pBitmap, pPalette) : FALSE;
}

BOOL CTiledBitmap::AttachSection(HBITMAP section, CBitmap* pBitmap, CPalette* pPalette)
{
    pBitmap->Attach(section);
    DIBSECTION ds{};
    ::GetObject(section, sizeof(DIBSECTION), &ds);
    const DWORD colours = ds.dsBmih.biClrUsed != 0     ? ds.dsBmih.biClrUsed
                          : ds.dsBmih.biBitCount >= 32 ? 0xFFFFFFFFu
                                                       : 1u << ds.dsBmih.biBitCount;
    CDC screen;
    screen.Attach(GdiCreateScreenDC());
    if (colours > 256)
        pPalette->CreateHalftonePalette(&screen);
    else
    {
        std::vector<RGBQUAD> table(colours);
        CDC memory;
        memory.CreateCompatibleDC(&screen);
        CSaveDC keep(memory);
        memory.SelectObject(pBitmap);
        ::GetDIBColorTable(memory.GetSafeHdc(), 0, colours, table.data());
        std::vector<BYTE> block(sizeof(LOGPALETTE) + colours * sizeof(PALETTEENTRY));
        auto* logPalette = reinterpret_cast<LOGPALETTE*>(block.data());
        logPalette->palVersion = 0x300;
        logPalette->palNumEntries = static_cast<WORD>(colours);
        PALETTEENTRY* entries = logPalette->palPalEntry;
        for (DWORD i = 0; i < colours; ++i)
            entries[i] = PALETTEENTRY{table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue, 0};
        pPalette->CreatePalette(logPalette);
    }
    screen.DeleteDC();
    return TRUE;
}

BOOL CTiledBitmap::Tile(CDC* pDC, CRect rect)
{
    return CBitmapTiles::Tile(pDC, rect.Width(), rect.Height());
}

BEGIN_MESSAGE_MAP(CTiledDialog, CDialog)
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CTiledDialog::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    if (Tile(pDC, client))
        return TRUE;
    return CDialog::OnEraseBkgnd(pDC);
}
