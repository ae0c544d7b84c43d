/*
 * Works out how many pixels a dialog unit covers for a template font, and converts dialog-unit
 * rectangles with that size. The font is built as a LOGFONT and measured in a memory device
 * context. The result is cached per face, size, weight, italic and charset behind one mutex, so
 * each distinct font is measured once. Templates without a font use fixed 8 by 16 units.
 */
#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <tuple>

#include "platform/gdi/Gdi.h"
#include "platform/res/Resources.h"

namespace {

// Measures like the system does for a dialog: a memory context with the font
// selected, the text metrics' cell height and the extent of the alphabet.
DialogBaseUnits MeasureBaseUnits(const LOGFONT& logFont)
{
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = CreateFontIndirect(&logFont);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRIC metrics{};
    SIZE extent{};
    GetTextMetrics(dc, &metrics);
    GetTextExtentPoint32(dc, kAlphabet, 52, &extent);
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
    // Dividing by 26 and then halving with +1 rounds the average of the 52 widths: an extent of
    // 338 gives 13, then 14 / 2 = 7, which is 6.5 rounded up.
    return DialogBaseUnits{(extent.cx / 26 + 1) / 2, metrics.tmHeight};
}

}  // namespace

LOGFONT GetTemplateLogFont(const DlgFont& font)
{
    LOGFONT logFont{};
    logFont.lfHeight = -MulDiv(font.pointSize, 96, 72);
    logFont.lfWeight = font.weight;
    logFont.lfItalic = font.italic ? 1 : 0;
    logFont.lfCharSet = static_cast<BYTE>(font.charset);
    // The face is cut to LF_FACESIZE - 1 bytes, so the terminator written below always fits.
    const std::size_t length = std::min<std::size_t>(font.face.GetLength(), LF_FACESIZE - 1);
    std::memcpy(logFont.lfFaceName, font.face.GetString(), length);
    logFont.lfFaceName[length] = '\0';
    return logFont;
}

DialogBaseUnits GetFontBaseUnits(const DlgFont& font)
{
    using Key = std::tuple<std::string, int, int, bool, int>;
    static std::mutex mutex;
    static std::map<Key, DialogBaseUnits> cache;
    const Key key{font.face.GetString(), font.pointSize, font.weight, font.italic != FALSE, font.charset};
    // The lock is held through the measurement, so threads asking for the same new font at once
    // measure it only once.
    const std::lock_guard lock(mutex);
    if (const auto it = cache.find(key); it != cache.end())
        return it->second;
    const DialogBaseUnits units = MeasureBaseUnits(GetTemplateLogFont(font));
    cache.emplace(key, units);
    return units;
}

DialogBaseUnits GetTemplateBaseUnits(const DlgTemplate& dlg)
{
    if (!dlg.hasFont)
        return DialogBaseUnits{8, 16};
    return GetFontBaseUnits(dlg.font);
}

CRect DialogUnitsToPixels(const DlgRect& rect, const DialogBaseUnits& units)
{
    // The width is converted on its own, not as the right edge minus the left, so equal widths in
    // dialog units give equal pixel widths wherever the control sits.
    const int left = MulDiv(rect.x, units.cx, 4);
    const int top = MulDiv(rect.y, units.cy, 8);
    return CRect(left, top, left + MulDiv(rect.cx, units.cx, 4), top + MulDiv(rect.cy, units.cy, 8));
}

CRect MapDialogUnits(const CRect& rect, const DialogBaseUnits& units)
{
    return CRect(MulDiv(rect.left, units.cx, 4), MulDiv(rect.top, units.cy, 8), MulDiv(rect.right, units.cx, 4),
                 MulDiv(rect.bottom, units.cy, 8));
}
