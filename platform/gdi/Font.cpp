#include <QFontMetrics>
#include <QGuiApplication>
#include <QTextLayout>

#include <algorithm>
#include <cstring>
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

}  // namespace

const HFONT__& ResolveFont(HFONT__& object)
{
    if (object.resolved)
        return object;
    const LOGFONT& lf = object.logFont;
    QFont font = BaseFont(lf);
    int pixelSize;
    if (lf.lfHeight > 0)
        pixelSize = PixelSizeForCell(font, lf.lfHeight);
    else if (lf.lfHeight < 0)
        pixelSize = -lf.lfHeight;
    else
        pixelSize = PixelSizeForCell(font, 16);  // the default height of a height-0 request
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
