#pragma once
// Where the drawing layer meets Qt: contexts over Qt surfaces, bitmaps from and to QImage,
// the Qt font of a GDI font, and the hooks the resource and print layers install.
//
// The whole drawing layer belongs to the user-interface thread. A context keeps a QPainter open
// on its surface between calls; GdiFlushDC or DeleteDC ends it, and a context over an image must
// be deleted (or flushed) before that image is resized, replaced or destroyed.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRegion>

#include <cstdint>

#include "platform/gdi/GdiTypes.h"

class QPaintDevice;
class QPainter;

// Device capabilities of a context over an arbitrary device (the printer answers from its page).
class GdiDeviceCaps
{
public:
    virtual ~GdiDeviceCaps() = default;
    virtual int GetDeviceCaps(int index) const = 0;
};

// A context drawing into `image` (not owned; it must outlive the context). RGB32 and ARGB32
// images take the direct pixel path; other formats are drawn through QPainter.
HDC GdiCreateImageDC(QImage* image);
// A context over any paint device (a QPrinter, a QPdfWriter...), drawn through QPainter only.
// `caps` (not owned, may be null) answers GetDeviceCaps; `printing` sets CDC::m_bPrinting for
// CDC wrappers attached to it.
HDC GdiCreateDeviceDC(QPaintDevice* device, const GdiDeviceCaps* caps, bool printing);
// The screen's context: a 1 x 1 surface with the screen's device capabilities.
HDC GdiCreateScreenDC();
BOOL GdiIsPrintingDC(HDC dc);
// Ends the context's painter if it has one (before the caller hands the device to QPainter).
void GdiFlushDC(HDC dc);

// The system clip of the context in device pixels (the update region of a paint); null removes
// it. It stays under SelectClipRgn and RestoreDC and is ANDed with their clip.
void GdiSetSystemClip(HDC dc, const QRegion* region);

// Marks a context over a window's backing image, which the window shows only after its paint:
// an off-screen context made on it may draw straight into that image (GdiCreateSurfaceDC).
// `session` numbers the contexts made on the window's backing (one more for each context and for
// each new image; 0 unnumbered), so that a picture copied onto it can tell at the next paint
// that nothing else has drawn there since.
void GdiMarkWindowSurface(HDC dc, std::uint64_t session = 0);
// The session given to GdiMarkWindowSurface; 0 for any other context.
std::uint64_t GdiWindowSurfaceSession(HDC dc);
// A fresh context (default pen, brush, font and colours) drawing straight onto the surface of a
// context marked by GdiMarkWindowSurface, with its mapping mode, origins and extents, clipped to
// its clip and to `area` (logical units). Null for any other context, and for a surface other
// than a 32-bit colour image. The target must keep its surface until this context is deleted.
HDC GdiCreateSurfaceDC(HDC target, const RECT& area);

// Copies the parts of `image` under `region` to the same place on the painter's device (a
// window's backing image onto its widget), in bands of a few dozen rows: Qt hands larger image
// copies to its thread pool, and for a picture shown every few milliseconds waking those
// threads costs more than the copy.
void GdiShowImage(QPainter& painter, const QImage& image, const QRegion& region);

// Tests: with false, every pixel drawing goes through QPainter instead of direct pixel writes.
void GdiSetDirectPixels(HDC dc, bool direct);

// Draws what Ellipse(left, top, right, bottom) draws with a solid one-pixel pen and a solid
// brush both of `colour`, without selecting them (the context's pen and brush stay). Small
// discs (stars) inside a single-rectangle clip of a 32-bit surface are stamped straight into it.
BOOL GdiSolidEllipse(HDC dc, int left, int top, int right, int bottom, COLORREF colour);

// A painter on the context's surface with the context's origin and clip applied, for drawing
// with Qt (control faces). Valid until the next drawing call on the context or GdiFlushDC.
QPainter* GdiPainter(HDC dc);

// The drawing of DrawState for pictures (DST_ICON, DST_BITMAP): `image` (with its alpha) at
// logical (x, y), scaled to cx x cy when those are not 0. With DSS_DISABLED the picture is
// embossed: its ink (opaque pixels darker than light grey) in COLOR_3DHILIGHT one pixel down
// and right, then in COLOR_3DSHADOW in place.
BOOL GdiDrawStateImage(HDC dc, const QImage& image, int x, int y, int cx, int cy, UINT flags);

// Bitmaps and QImage.
// The bitmap's picture (RGB32); for a DIB section, a copy of its current bits.
QImage GdiBitmapToImage(HBITMAP bitmap);
// A screen-compatible bitmap (32 bits) of `image`; with asDibSection, a DIB section keeping the
// image's depth (8-bit indexed images keep their colour table).
HBITMAP GdiCreateBitmapFromImage(const QImage& image, bool asDibSection);

// The resource layer's bitmap loader: by id (name null) or by name. Answers null when missing.
using GdiBitmapLoader = HBITMAP (*)(UINT id, const char* name);
void SetBitmapLoader(GdiBitmapLoader loader);
HBITMAP GdiLoadBitmap(UINT id, const char* name);

// Fonts.
QFont GdiMakeQFont(const LOGFONT& logFont);
QFont GdiFontToQFont(HFONT font);
// The default GUI font's description (MS Shell Dlg, 8 points at 96 dpi: height -11).
LOGFONT GdiDefaultGuiLogFont();

inline QRgb GdiColorToRgb(COLORREF colour)
{
    return qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}
inline COLORREF GdiRgbToColor(QRgb rgb)
{
    return RGB(static_cast<BYTE>(qRed(rgb)), static_cast<BYTE>(qGreen(rgb)), static_cast<BYTE>(qBlue(rgb)));
}
