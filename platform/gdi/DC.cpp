// CDC: the class over a context's handle.

#include "platform/gdi/DC.h"

#include <cstring>
#include <utility>

#include "platform/gdi/DcInternal.h"

using namespace gdi;

// ---- CDC ----

CDC::~CDC()
{
    if (!m_hDC)
        return;
    HDC__* dc = LookupDC(m_hDC);
    if (dc && dc->temporary.get() == this)
        return;
    DeleteDC();
}

BOOL CDC::CreateCompatibleDC(CDC* dc)
{
    return Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr));
}

BOOL CDC::DeleteDC()
{
    if (!m_hDC)
        return FALSE;
    return ::DeleteDC(Detach());
}

BOOL CDC::Attach(HDC handle)
{
    HDC__* dc = LookupDC(handle);
    if (!dc || m_hDC)
        return FALSE;
    m_hDC = m_hAttribDC = handle;
    m_bPrinting = dc->printing;
    if (!dc->attached)
        dc->attached = this;
    return TRUE;
}

HDC CDC::Detach()
{
    HDC handle = m_hDC;
    if (HDC__* dc = LookupDC(handle); dc && dc->attached == this)
        dc->attached = nullptr;
    m_hDC = m_hAttribDC = nullptr;
    return handle;
}

CDC* CDC::FromHandle(HDC handle)
{
    HDC__* dc = LookupDC(handle);
    if (!dc)
        return nullptr;
    if (dc->attached)
        return dc->attached;
    if (!dc->temporary)
    {
        dc->temporary = std::make_unique<CDC>();
        dc->temporary->m_hDC = dc->temporary->m_hAttribDC = handle;
        dc->temporary->m_bPrinting = dc->printing;
    }
    return dc->temporary.get();
}

CPen* CDC::SelectObject(CPen* pen)
{
    return CPen::FromHandle(static_cast<HPEN>(::SelectObject(m_hDC, pen ? pen->m_hObject : nullptr)));
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    return CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, brush ? brush->m_hObject : nullptr)));
}

CFont* CDC::SelectObject(CFont* font)
{
    return CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, font ? font->m_hObject : nullptr)));
}

CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    return CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, bitmap ? bitmap->m_hObject : nullptr)));
}

int CDC::SelectObject(CRgn* region)
{
    return ::SelectClipRgn(m_hDC, region ? static_cast<HRGN>(region->m_hObject) : nullptr);
}

CGdiObject* CDC::SelectObject(CGdiObject* object)
{
    return CGdiObject::FromHandle(::SelectObject(m_hDC, object ? object->m_hObject : nullptr));
}

HGDIOBJ CDC::SelectObject(HGDIOBJ object)
{
    return ::SelectObject(m_hDC, object);
}

CGdiObject* CDC::SelectStockObject(int index)
{
    return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(index)));
}

CPalette* CDC::SelectPalette(CPalette* palette, BOOL forceBackground)
{
    return CPalette::FromHandle(
        ::SelectPalette(m_hDC, palette ? static_cast<HPALETTE>(palette->m_hObject) : nullptr, forceBackground));
}

UINT CDC::RealizePalette()
{
    return ::RealizePalette(m_hDC);
}

CPen* CDC::GetCurrentPen() const
{
    return CPen::FromHandle(static_cast<HPEN>(GetCurrentObject(m_hDC, OBJ_PEN)));
}

CBrush* CDC::GetCurrentBrush() const
{
    return CBrush::FromHandle(static_cast<HBRUSH>(GetCurrentObject(m_hDC, OBJ_BRUSH)));
}

CFont* CDC::GetCurrentFont() const
{
    return CFont::FromHandle(static_cast<HFONT>(GetCurrentObject(m_hDC, OBJ_FONT)));
}

CBitmap* CDC::GetCurrentBitmap() const
{
    return CBitmap::FromHandle(static_cast<HBITMAP>(GetCurrentObject(m_hDC, OBJ_BITMAP)));
}

CPalette* CDC::GetCurrentPalette() const
{
    return CPalette::FromHandle(static_cast<HPALETTE>(GetCurrentObject(m_hDC, OBJ_PAL)));
}

COLORREF CDC::SetTextColor(COLORREF colour)
{
    return ::SetTextColor(m_hDC, colour);
}
COLORREF CDC::GetTextColor() const
{
    return ::GetTextColor(m_hDC);
}
COLORREF CDC::SetBkColor(COLORREF colour)
{
    return ::SetBkColor(m_hDC, colour);
}
COLORREF CDC::GetBkColor() const
{
    return ::GetBkColor(m_hDC);
}
int CDC::SetBkMode(int mode)
{
    return ::SetBkMode(m_hDC, mode);
}
int CDC::GetBkMode() const
{
    return ::GetBkMode(m_hDC);
}
int CDC::SetROP2(int mode)
{
    return ::SetROP2(m_hDC, mode);
}
int CDC::GetROP2() const
{
    return WithDC<int>(m_hDC, 0, [](HDC__& dc) { return dc.state.rop2; });
}
int CDC::SetStretchBltMode(int mode)
{
    return ::SetStretchBltMode(m_hDC, mode);
}
int CDC::GetStretchBltMode() const
{
    return WithDC<int>(m_hDC, 0, [](HDC__& dc) { return dc.state.stretchMode; });
}
UINT CDC::SetTextAlign(UINT flags)
{
    return ::SetTextAlign(m_hDC, flags);
}
UINT CDC::GetTextAlign() const
{
    return WithDC<UINT>(m_hDC, GDI_ERROR, [](HDC__& dc) { return dc.state.textAlign; });
}

int CDC::SetPolyFillMode(int mode)
{
    if (mode != ALTERNATE && mode != WINDING)
        return 0;
    return WithDC<int>(m_hDC, 0, [&](HDC__& dc) { return std::exchange(dc.state.polyFillMode, mode); });
}

int CDC::GetPolyFillMode() const
{
    return WithDC<int>(m_hDC, 0, [](HDC__& dc) { return dc.state.polyFillMode; });
}

CPoint CDC::SetBrushOrg(int x, int y)
{
    POINT previous{0, 0};
    SetBrushOrgEx(m_hDC, x, y, &previous);
    return CPoint(previous);
}

CPoint CDC::GetBrushOrg() const
{
    return OriginOf(m_hDC, &DcState::brushOrg);
}

int CDC::SetMapMode(int mode)
{
    return ::SetMapMode(m_hDC, mode);
}
int CDC::GetMapMode() const
{
    return WithDC<int>(m_hDC, 0, [](HDC__& dc) { return dc.state.mapMode; });
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    POINT previous{0, 0};
    SetWindowOrgEx(m_hDC, x, y, &previous);
    return CPoint(previous);
}

CPoint CDC::OffsetWindowOrg(int dx, int dy)
{
    POINT previous{0, 0};
    MoveOrigin(m_hDC, &DcState::windowOrg, QPoint(dx, dy), true, &previous);
    return CPoint(previous);
}

CPoint CDC::GetWindowOrg() const
{
    return OriginOf(m_hDC, &DcState::windowOrg);
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    POINT previous{0, 0};
    SetViewportOrgEx(m_hDC, x, y, &previous);
    return CPoint(previous);
}

CPoint CDC::OffsetViewportOrg(int dx, int dy)
{
    POINT previous{0, 0};
    OffsetViewportOrgEx(m_hDC, dx, dy, &previous);
    return CPoint(previous);
}

CPoint CDC::GetViewportOrg() const
{
    return OriginOf(m_hDC, &DcState::viewportOrg);
}

CSize CDC::SetWindowExt(int cx, int cy)
{
    return ExchangeExtent(m_hDC, &DcState::windowExt, QSize(cx, cy));
}
CSize CDC::GetWindowExt() const
{
    return ExtentOf(m_hDC, &DcState::windowExt);
}
CSize CDC::SetViewportExt(int cx, int cy)
{
    return ExchangeExtent(m_hDC, &DcState::viewportExt, QSize(cx, cy));
}
CSize CDC::GetViewportExt() const
{
    return ExtentOf(m_hDC, &DcState::viewportExt);
}

void CDC::LPtoDP(LPPOINT points, int count) const
{
    ::LPtoDP(m_hDC, points, count);
}
void CDC::LPtoDP(LPRECT rect) const
{
    ::LPtoDP(m_hDC, reinterpret_cast<LPPOINT>(rect), 2);
}
void CDC::DPtoLP(LPPOINT points, int count) const
{
    ::DPtoLP(m_hDC, points, count);
}
void CDC::DPtoLP(LPRECT rect) const
{
    ::DPtoLP(m_hDC, reinterpret_cast<LPPOINT>(rect), 2);
}

int CDC::GetClipBox(LPRECT rect) const
{
    return ::GetClipBox(m_hDC, rect);
}
int CDC::IntersectClipRect(int l, int t, int r, int b)
{
    return ::IntersectClipRect(m_hDC, l, t, r, b);
}
int CDC::IntersectClipRect(LPCRECT rect)
{
    return ::IntersectClipRect(m_hDC, rect->left, rect->top, rect->right, rect->bottom);
}
int CDC::ExcludeClipRect(int l, int t, int r, int b)
{
    return ::ExcludeClipRect(m_hDC, l, t, r, b);
}
int CDC::ExcludeClipRect(LPCRECT rect)
{
    return ::ExcludeClipRect(m_hDC, rect->left, rect->top, rect->right, rect->bottom);
}
int CDC::SelectClipRgn(CRgn* region)
{
    return ::SelectClipRgn(m_hDC, region ? static_cast<HRGN>(region->m_hObject) : nullptr);
}

int CDC::SelectClipRgn(CRgn* region, int mode)
{
    return ::ExtSelectClipRgn(m_hDC, region ? static_cast<HRGN>(region->m_hObject) : nullptr, mode);
}

BOOL CDC::PtVisible(int x, int y) const
{
    return WithDC<BOOL>(m_hDC, FALSE,
                        [&](HDC__& dc) { return Clip(dc).region.contains(ToDevice(dc, x, y)) ? TRUE : FALSE; });
}

BOOL CDC::RectVisible(LPCRECT rect) const
{
    return WithDC<BOOL>(m_hDC, FALSE, [&](HDC__& dc) {
        const Box b = DeviceBox(dc, rect->left, rect->top, rect->right, rect->bottom);
        return Clip(dc).region.intersects(QRect(b.left, b.top, b.Width(), b.Height())) ? TRUE : FALSE;
    });
}

int CDC::SaveDC()
{
    return ::SaveDC(m_hDC);
}
BOOL CDC::RestoreDC(int savedDC)
{
    return ::RestoreDC(m_hDC, savedDC);
}

CPoint CDC::MoveTo(int x, int y)
{
    POINT previous{0, 0};
    MoveToEx(m_hDC, x, y, &previous);
    return CPoint(previous);
}

CPoint CDC::GetCurrentPosition() const
{
    return WithDC<CPoint>(m_hDC, CPoint(),
                          [](HDC__& dc) { return CPoint(dc.state.position.x(), dc.state.position.y()); });
}

BOOL CDC::LineTo(int x, int y)
{
    return ::LineTo(m_hDC, x, y);
}
BOOL CDC::Polyline(const POINT* points, int count)
{
    return ::Polyline(m_hDC, points, count);
}
BOOL CDC::Polygon(const POINT* points, int count)
{
    return ::Polygon(m_hDC, points, count);
}
BOOL CDC::Rectangle(int l, int t, int r, int b)
{
    return ::Rectangle(m_hDC, l, t, r, b);
}
BOOL CDC::Rectangle(LPCRECT rect)
{
    return ::Rectangle(m_hDC, rect->left, rect->top, rect->right, rect->bottom);
}
BOOL CDC::Ellipse(int l, int t, int r, int b)
{
    return ::Ellipse(m_hDC, l, t, r, b);
}
BOOL CDC::Ellipse(LPCRECT rect)
{
    return ::Ellipse(m_hDC, rect->left, rect->top, rect->right, rect->bottom);
}

BOOL CDC::Arc(int l, int t, int r, int b, int startX, int startY, int endX, int endY)
{
    return ::Arc(m_hDC, l, t, r, b, startX, startY, endX, endY);
}

BOOL CDC::Arc(LPCRECT rect, POINT start, POINT end)
{
    return ::Arc(m_hDC, rect->left, rect->top, rect->right, rect->bottom, start.x, start.y, end.x, end.y);
}

void CDC::FillRect(LPCRECT rect, CBrush* brush)
{
    ::FillRect(m_hDC, rect, brush ? static_cast<HBRUSH>(brush->m_hObject) : nullptr);
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF colour)
{
    ::SetBkColor(m_hDC, colour);
    ExtTextOutImpl(m_hDC, 0, 0, ETO_OPAQUE, rect, nullptr, 0);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF colour)
{
    const RECT rect{x, y, x + cx, y + cy};
    FillSolidRect(&rect, colour);
}

void CDC::FrameRect(LPCRECT rect, CBrush* brush)
{
    ::FrameRect(m_hDC, rect, brush ? static_cast<HBRUSH>(brush->m_hObject) : nullptr);
}

void CDC::InvertRect(LPCRECT rect)
{
    ::InvertRect(m_hDC, rect);
}

void CDC::Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight)
{
    Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft, bottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight)
{
    // Top and left in the first colour, right and bottom in the second (which owns the corners
    // top-right and bottom-left).
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    FillSolidRect(x + cx, y, -1, cy, bottomRight);
    FillSolidRect(x, y + cy, cx, -1, bottomRight);
}

void CDC::DrawFocusRect(LPCRECT rect)
{
    ::DrawFocusRect(m_hDC, rect);
}

BOOL CDC::FillRgn(CRgn* region, CBrush* brush)
{
    return ::FillRgn(m_hDC, region ? static_cast<HRGN>(region->m_hObject) : nullptr,
                     brush ? static_cast<HBRUSH>(brush->m_hObject) : nullptr);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF colour)
{
    return ::SetPixel(m_hDC, x, y, colour);
}
BOOL CDC::SetPixelV(int x, int y, COLORREF colour)
{
    return ::SetPixelV(m_hDC, x, y, colour);
}
COLORREF CDC::GetPixel(int x, int y) const
{
    return ::GetPixel(m_hDC, x, y);
}
BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop)
{
    return ::PatBlt(m_hDC, x, y, width, height, rop);
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, DWORD rop)
{
    return ::BitBlt(m_hDC, x, y, width, height, source ? source->m_hDC : nullptr, sourceX, sourceY, rop);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, int sourceWidth,
                     int sourceHeight, DWORD rop)
{
    return ::StretchBlt(m_hDC, x, y, width, height, source ? source->m_hDC : nullptr, sourceX, sourceY, sourceWidth,
                        sourceHeight, rop);
}

BOOL CDC::TextOut(int x, int y, LPCTSTR text, int count)
{
    return ::TextOut(m_hDC, x, y, text, count);
}
BOOL CDC::TextOut(int x, int y, const CString& text)
{
    return ::TextOut(m_hDC, x, y, text, text.GetLength());
}

BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCTSTR text, UINT count, LPINT)
{
    return ExtTextOutImpl(m_hDC, x, y, options, rect, text, count);
}

int CDC::DrawText(LPCTSTR text, int count, LPRECT rect, UINT format)
{
    return ::DrawText(m_hDC, text, count, rect, format);
}
int CDC::DrawText(const CString& text, LPRECT rect, UINT format)
{
    return ::DrawText(m_hDC, text, text.GetLength(), rect, format);
}

CSize CDC::GetTextExtent(LPCTSTR text, int count) const
{
    SIZE size{0, 0};
    GetTextExtentPoint32(m_hDC, text, count, &size);
    return CSize(size);
}

CSize CDC::GetTextExtent(const CString& text) const
{
    return GetTextExtent(text, text.GetLength());
}
BOOL CDC::GetTextMetrics(LPTEXTMETRIC metrics) const
{
    return ::GetTextMetrics(m_hDC, metrics);
}

int CDC::GetTextFace(int count, LPTSTR faceName) const
{
    HDC__* dc = LookupDC(m_hDC);
    if (!dc || !faceName || count <= 0)
        return 0;
    const char* face = dc->state.font->logFont.lfFaceName;
    std::strncpy(faceName, face, static_cast<std::size_t>(count - 1));
    faceName[count - 1] = '\0';
    return static_cast<int>(std::strlen(faceName));
}

int CDC::GetTextFace(CString& faceName) const
{
    char buffer[LF_FACESIZE] = {};
    const int n = GetTextFace(LF_FACESIZE, buffer);
    faceName = buffer;
    return n;
}

int CDC::GetDeviceCaps(int index) const
{
    return ::GetDeviceCaps(m_hAttribDC ? m_hAttribDC : m_hDC, index);
}
