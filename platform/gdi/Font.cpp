#include <QFontMetrics>
#include <QGuiApplication>
#include <QTextLayout>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <string>
#include <tuple>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiInternal.h"

const char* MapFaceName(const char* faceName)
{
    // Stand-ins with the same metrics where one exists (Liberation), else the nearest in shape.
    static const struct
    {
        const char* face;
        const char* family;
    } table[] = {
        {"MS Sans Serif", "Liberation Sans"},
        {"MS Shell Dlg", "Liberation Sans"},
        {"MS Shell Dlg 2", "Liberation Sans"},
        {"Microsoft Sans Serif", "Liberation Sans"},
        {"Arial", "Liberation Sans"},
        {"Helvetica", "Liberation Sans"},
        {"SansSerif", "Liberation Sans"},
        {"System", "Liberation Sans"},
        {"Tahoma", "DejaVu Sans Condensed"},
        {"Verdana", "DejaVu Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Times", "Liberation Serif"},
        {"MS Serif", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
        {"Courier", "Liberation Mono"},
        {"Fixedsys", "Liberation Mono"},
        {"Terminal", "Liberation Mono"},
    };
    if (faceName)
    {
        for (const auto& entry : table)
            if (qstricmp(entry.face, faceName) == 0)
                return entry.family;
        // Families that are installed as named pass through.
        for (const char* installed : {"Liberation Sans", "Liberation Serif", "Liberation Mono", "DejaVu Sans",
                                      "DejaVu Sans Condensed", "DejaVu Serif", "DejaVu Sans Mono"})
            if (qstricmp(installed, faceName) == 0)
                return installed;
    }
    return "Liberation Sans";
}

LOGFONT GdiDefaultGuiLogFont()
{
    LOGFONT lf{};
    lf.lfHeight = -11;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    std::strcpy(lf.lfFaceName, "MS Shell Dlg");
    return lf;
}

namespace gdi {
namespace {

QFont BaseFont(const LOGFONT& lf)
{
    QFont font(QString::fromLatin1(MapFaceName(lf.lfFaceName)));
    const int weight = lf.lfWeight <= 0 ? FW_NORMAL : std::clamp<int>(lf.lfWeight, 1, 1000);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    font.setStyleStrategy(static_cast<QFont::StyleStrategy>(QFont::NoAntialias | QFont::NoFontMerging));
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setKerning(false);
    return font;
}

int CellHeight(const QFont& font, int pixelSize)
{
    QFont sized(font);
    sized.setPixelSize(pixelSize);
    const QFontMetrics metrics(sized);
    return metrics.ascent() + metrics.descent();
}

// The largest pixel (em) size whose cell (ascent + descent) is at most `cell`.
int PixelSizeForCell(const QFont& font, int cell)
{
    using Key = std::tuple<QString, int, bool, int>;
    static std::map<Key, int> cache;
    const Key key{font.family(), font.weight(), font.italic(), cell};
    if (auto it = cache.find(key); it != cache.end())
        return it->second;
    int low = 1, high = std::max(2, cell * 2);
    while (low < high)
    {
        const int mid = (low + high + 1) / 2;
        if (CellHeight(font, mid) <= cell)
            low = mid;
        else
            high = mid - 1;
    }
    cache[key] = low;
    return low;
}

constexpr int DEFAULT_REQUEST_HEIGHT = 16;  // the cell a height-0 request asks for

// A request without a face name gets the system's default face: the bitmap sans serif of the
// dialogs, which comes in these sizes only (pixels at 96 dpi, 8 to 24 points). As for any
// bitmap face, a height picks the largest size that does not exceed it; the stand-in outline
// face is then drawn at that size's character height, so text keeps the widths the face has
// (digits 6 pixels wide in the 13-pixel cell that a 15-pixel request gets).
struct BitmapSize
{
    int cell;       // ascent + descent
    int character;  // cell less internal leading: the stand-in's em size
};
constexpr BitmapSize DEFAULT_FACE_SIZES[] = {{13, 11}, {16, 13}, {20, 16}, {24, 19}, {29, 24}, {37, 32}};

// The em size of the default face for a LOGFONT height; 0 outside the bitmap sizes, where the
// outline face scales to the request like any named face.
int DefaultFacePixelSize(int height)
{
    const bool cellHeight = height >= 0;
    const int wanted = height == 0 ? DEFAULT_REQUEST_HEIGHT : std::abs(height);
    int chosen = 0;
    for (const BitmapSize& size : DEFAULT_FACE_SIZES)
        if ((cellHeight ? size.cell : size.character) <= wanted)
            chosen = size.character;
    const BitmapSize& largest = DEFAULT_FACE_SIZES[std::size(DEFAULT_FACE_SIZES) - 1];
    return wanted > (cellHeight ? largest.cell : largest.character) ? 0 : chosen;
}

// The em size in pixels for the LOGFONT's height: a positive height is the cell, a negative
// one the character height.
int RequestedPixelSize(const QFont& font, const LOGFONT& lf)
{
    if (lf.lfFaceName[0] == '\0')
        if (const int size = DefaultFacePixelSize(lf.lfHeight); size > 0)
            return size;
    if (lf.lfHeight > 0)
        return PixelSizeForCell(font, lf.lfHeight);
    if (lf.lfHeight < 0)
        return -lf.lfHeight;
    return PixelSizeForCell(font, DEFAULT_REQUEST_HEIGHT);
}

}  // namespace

const HFONT__& ResolveFont(HFONT__& object)
{
    if (object.resolved)
        return object;
    const LOGFONT& lf = object.logFont;
    QFont font = BaseFont(lf);
    const int pixelSize = RequestedPixelSize(font, lf);
    font.setPixelSize(std::max(1, pixelSize));
    if (lf.lfWidth > 0)
    {
        // A requested average width stretches the face horizontally.
        const int natural = QFontMetrics(font).averageCharWidth();
        if (natural > 0)
            font.setStretch(std::clamp<int>(lf.lfWidth * 100 / natural, 1, 4000));
    }
    const QFontMetrics metrics(font);
    object.font = font;
    object.metrics.ascent = metrics.ascent();
    object.metrics.descent = metrics.descent();
    object.metrics.internalLeading = std::max(0, metrics.ascent() + metrics.descent() - font.pixelSize());
    object.metrics.externalLeading = std::max(0, metrics.leading());
    object.metrics.averageWidth = metrics.averageCharWidth();
    object.metrics.maxWidth = metrics.maxWidth();
    object.resolved = true;
    return object;
}

const TextShape& ShapeText(const HFONT__& font, const QString& text)
{
    using Key = std::pair<std::uint64_t, QString>;
    static std::map<Key, TextShape> shapes;
    constexpr std::size_t kKept = 4096;
    Key key{font.serial, text};
    if (auto it = shapes.find(key); it != shapes.end())
        return it->second;
    if (shapes.size() >= kKept)
        shapes.clear();
    TextShape shape;
    shape.width = QFontMetrics(font.font).horizontalAdvance(text);
    if (!text.isEmpty())
    {
        QTextLayout layout(text, font.font);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setPosition(QPointF(0, 0));
        layout.endLayout();
        shape.lineAscent = line.ascent();
        shape.runs = layout.glyphRuns();
    }
    return shapes.emplace(std::move(key), std::move(shape)).first->second;
}

}  // namespace gdi

QFont GdiMakeQFont(const LOGFONT& logFont)
{
    HFONT__ font;
    font.logFont = logFont;
    return gdi::ResolveFont(font).font;
}

QFont GdiFontToQFont(HFONT handle)
{
    auto* font = gdi::As<HFONT__>(handle, gdi::Kind::Font);
    if (!font)
        font = static_cast<HFONT__*>(gdi::StockFont(DEFAULT_GUI_FONT));
    return gdi::ResolveFont(*font).font;
}
