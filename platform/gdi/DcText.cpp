// Text output and measurement.

#include <QFontInfo>
#include <QFontMetrics>

#include <cstring>

#include "platform/gdi/DcInternal.h"

namespace gdi {
namespace {

// ---- Text ----

const HFONT__& FontOf(HDC__& dc)
{
    // ResolveFont fills in the selected font's QFont and metrics on first use, then returns the
    // same object, so later text calls only check a flag.
    return ResolveFont(*dc.state.font);
}

QString ToQString(LPCTSTR text, int count)
{
    if (!text)
        return QString();
    // The count is in UTF-8 bytes, not characters. A negative count reads up to the terminating
    // NUL, and null text gives an empty string whatever the count.
    if (count < 0)
        count = static_cast<int>(std::strlen(text));
    return QString::fromUtf8(text, count);
}

// The pixels of a shaped line drawn with its cell at (0, 0), as DrawTextCell's painter draws
// them, into a picture with room around the cell; false when its glyphs are not plain on/off
// pixels (then only QPainter draws them).
bool BuildMask(const HFONT__& font, const TextShape& shape, std::vector<TextSpan>& spans)
{
    spans.clear();
    const int height = font.metrics.ascent + font.metrics.descent;
    // The margin is at least the cell height and never under 8, so overhanging pixels still land
    // inside the picture. A pixel on the picture's border may have been cut off, so it fails the
    // mask.
    const int margin = std::max(height, 8);
    QImage picture(shape.width + 2 * margin, height + 2 * margin, QImage::Format_ARGB32_Premultiplied);
    // Zero alpha marks untouched pixels. With antialiasing off and an opaque white pen, every
    // pixel the glyphs set should come out with alpha 255.
    picture.fill(0u);
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setPen(QColor::fromRgb(0xffffffffu));
        // The baseline lands at margin + ascent. This is where DrawTextCell's glyph path puts it
        // for a cell at (margin, margin), so the spans repeat that drawing.
        const QPointF origin(margin, margin + font.metrics.ascent - shape.lineAscent);
        for (const QGlyphRun& run : shape.runs)
            painter.drawGlyphRun(origin, run);
    }
    // Each row is cut into runs of fully opaque pixels, stored relative to the cell's top-left
    // with an exclusive end. With a margin of 13, a lone pixel at column 15 of row 14 becomes {1,
    // 2, 3}.
    for (int y = 0; y < picture.height(); ++y)
    {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        int x = 0;
        while (x < picture.width())
        {
            if (qAlpha(row[x]) == 0)
            {
                ++x;
                continue;
            }
            const int start = x;
            while (x < picture.width() && qAlpha(row[x]) == 255)
                ++x;
            // A pixel with alpha from 1 to 254 means the glyphs are not plain on/off, and the
            // whole mask is dropped. It makes no difference whether that pixel ends a run or would
            // start one.
            const bool partial = x < picture.width() && qAlpha(row[x]) != 0;
            const bool atTheEdge = start == 0 || x == picture.width() || y == 0 || y == picture.height() - 1;
            if (partial || atTheEdge)
                return false;
            spans.push_back(TextSpan{y - margin, start - margin, x - margin});
        }
    }
    return true;
}

// The mask of a shaped line, or null when it has none and on the line's first drawing.
const std::vector<TextSpan>* TextMask(const HFONT__& font, const TextShape& shape)
{
    // maskState is 0 when never drawn, 2 when drawn once with the mask still to build, 1 once the
    // mask is built, and -1 when the glyphs cannot be masked. The caller draws with QPainter
    // whenever this returns null.
    if (shape.maskState == 0)
    {
        // A line drawn once (a changing number) is not worth a mask: wait for its second time.
        shape.maskState = 2;
        return nullptr;
    }
    // States 1 and -1 are final, so BuildMask runs at most once per shape.
    if (shape.maskState != 2)
        return shape.maskState == 1 ? &shape.mask : nullptr;
    std::vector<TextSpan> spans;
    if (!BuildMask(font, shape, spans))
    {
        shape.maskState = -1;
        return nullptr;
    }
    shape.mask = std::move(spans);
    shape.maskState = 1;
    return &shape.mask;
}

// ---- Lines put together from their characters ----
//
// A changing number is drawn once and never again, so laying it out is most of its cost. Where
// the font gives each character a whole-pixel advance and on/off pixels, and each neighbouring
// pair of a line draws as its two characters side by side (no kerning, no ligature), the line
// is the characters' masks one after the other.

struct CharPiece
{
    // width is the shaped advance in pixels; usable means that advance is whole and the glyph is
    // on/off; mask holds spans relative to the cell's top-left.
    int width = 0;
    bool usable = false;
    std::vector<TextSpan> mask;
};

struct FontPieces
{
    int lines = 0;  // lines asked for; a font starts putting lines together after a few dozen
    std::unordered_map<char16_t, CharPiece> chars;
    std::unordered_map<std::uint32_t, bool> pairs;  // (first << 16 | second) joins side by side
};

// A font made for one drawing (a page, a hot item) is not worth its characters' masks.
constexpr int LINES_BEFORE_PIECES = 64;

struct ComposedLine
{
    int width = 0;
    std::vector<TextSpan> mask;
};

// Characters of the Latin scripts only: no marks, no surrogates, no right-to-left text.
bool ComposableChar(char16_t c)
{
    // This covers printable ASCII plus U+00A0 to U+024F. Any other character, tabs and control
    // characters included, sends the whole line back to ordinary shaping.
    return (c >= 0x20 && c < 0x7f) || (c >= 0xa0 && c < 0x250);
}

FontPieces& PiecesOf(const HFONT__& font)
{
    // Entries are keyed by font serial. When 32 are kept and a new font arrives, the fonts still
    // below the threshold go first, and everything is cleared only if all 32 already compose.
    static std::unordered_map<std::uint64_t, FontPieces> fonts;
    constexpr std::size_t kFontsKept = 32;
    if (fonts.size() >= kFontsKept && fonts.find(font.serial) == fonts.end())
    {
        std::erase_if(fonts, [](const auto& entry) { return entry.second.lines <= LINES_BEFORE_PIECES; });
        if (fonts.size() >= kFontsKept)
            fonts.clear();
    }
    return fonts[font.serial];
}

const CharPiece& PieceOf(const HFONT__& font, FontPieces& pieces, char16_t c)
{
    // Each character is shaped and tested once per font. A character that fails stays cached as
    // unusable.
    auto [it, fresh] = pieces.chars.try_emplace(c);
    CharPiece& piece = it->second;
    if (fresh)
    {
        const QChar character(c);
        const TextShape& shape = ShapeText(font, QString(character));
        piece.width = shape.width;
        // The fractional advance must equal the integer shape width, so a character advancing 6.4
        // pixels is never usable.
        piece.usable =
            QFontMetricsF(font.font).horizontalAdvance(character) == shape.width && BuildMask(font, shape, piece.mask);
    }
    return piece;
}

// The masks' pixels as rows of sorted, merged spans.
std::vector<TextSpan> Normalised(std::vector<TextSpan> spans)
{
    // Spans sort by row, then by start. A span starting at or before the previous span's exclusive
    // end joins it, so [0, 2) and [2, 4) become [0, 4), and masks built in different orders
    // compare equal.
    std::sort(spans.begin(), spans.end(),
              [](const TextSpan& a, const TextSpan& b) { return a.y != b.y ? a.y < b.y : a.x0 < b.x0; });
    std::vector<TextSpan> merged;
    for (const TextSpan& span : spans)
    {
        if (!merged.empty() && merged.back().y == span.y && span.x0 <= merged.back().x1)
            merged.back().x1 = std::max(merged.back().x1, span.x1);
        else
            merged.push_back(span);
    }
    return merged;
}

void AppendShifted(std::vector<TextSpan>& to, const std::vector<TextSpan>& from, int dx)
{
    for (const TextSpan& span : from)
        to.push_back(TextSpan{span.y, span.x0 + dx, span.x1 + dx});
}

bool PairJoins(const HFONT__& font, FontPieces& pieces, char16_t first, char16_t second, const CharPiece& a,
               const CharPiece& b)
{
    // The key puts the first character in the high 16 bits. The entry starts false, so each pair
    // is judged once and then only looked up.
    auto [it, fresh] = pieces.pairs.try_emplace((std::uint32_t{first} << 16) | second, false);
    if (fresh)
    {
        const TextShape& shape = ShapeText(font, QString(QChar(first)) + QChar(second));
        std::vector<TextSpan> drawn;
        // These are the expected pixels: the first mask, then the second shifted by the first's
        // width. With a width of 6, the second mask's [0, 1) becomes [6, 7).
        std::vector<TextSpan> joined = a.mask;
        AppendShifted(joined, b.mask, a.width);
        // The pair joins only if its shaped width is the plain sum and it sets exactly those
        // pixels. This rules out kerning and ligatures for that pair.
        it->second = shape.width == a.width + b.width && BuildMask(font, shape, drawn) &&
                     Normalised(std::move(drawn)) == Normalised(std::move(joined));
    }
    return it->second;
}

// The line put together from its characters, or null where the font does not allow it. Valid
// until the next call.
const ComposedLine* ComposeLine(const HFONT__& font, const QString& text)
{
    // One shared line is rebuilt on each call. Any later call, including one made through Advance,
    // overwrites what an earlier result points to.
    static ComposedLine line;
    if (text.isEmpty())
        return nullptr;
    for (const QChar c : text)
        if (!ComposableChar(c.unicode()))
            return nullptr;
    FontPieces& pieces = PiecesOf(font);
    // The counter stops once past the threshold. The first 65 composable lines of a font return
    // null and the 66th composes. Measuring through Advance counts as much as drawing.
    if (pieces.lines <= LINES_BEFORE_PIECES)
    {
        ++pieces.lines;
        return nullptr;
    }
    line.width = 0;
    line.mask.clear();
    // These pointers into pieces.chars stay valid while PieceOf inserts, since unordered_map never
    // moves its elements on insertion.
    const CharPiece* previous = nullptr;
    char16_t previousChar = 0;
    for (const QChar c : text)
    {
        const CharPiece& piece = PieceOf(font, pieces, c.unicode());
        // One unusable character or one pair that does not join sends the whole line back to
        // shaping. Characters and pairs already judged stay cached.
        if (!piece.usable || (previous && !PairJoins(font, pieces, previousChar, c.unicode(), *previous, piece)))
            return nullptr;
        // Each mask moves right by the widths before it. In "ab" with an a of width 6, b's spans
        // start 6 pixels on.
        AppendShifted(line.mask, piece.mask, line.width);
        line.width += piece.width;
        previous = &piece;
        previousChar = c.unicode();
    }
    return &line;
}

int Advance(const HFONT__& font, const QString& text)
{
    // Lines already composed skip ShapeText and its cache entirely.
    if (const ComposedLine* line = ComposeLine(font, text))
        return line->width;
    return ShapeText(font, text).width;
}

// Draws one line with the top-left of its cell at device (x, y); `limit` clips it further.
void DrawTextCell(HDC__& dc, int x, int y, const QString& text, const std::optional<QRect>& limit, bool opaque,
                  int underlineIndex = -1)
{
    const HFONT__& font = FontOf(dc);
    const int escapement = dc.state.font->logFont.lfEscapement;
    Op op(dc);
    // Lines of plain pixels are written straight, as the painter would set them.
    const bool plainPixels = op.Direct() && !op.Mono() && escapement == 0 && underlineIndex < 0;
    // Composing is tried only on the direct path. The shape is looked up only when composing is
    // refused, so exactly one of the two pointers is set.
    const ComposedLine* composed = plainPixels ? ComposeLine(font, text) : nullptr;
    const TextShape* shape = composed ? nullptr : &ShapeText(font, text);
    const int width = composed ? composed->width : shape->width;
    const int height = font.metrics.ascent + font.metrics.descent;
    // The background covers the advance width by ascent + descent, cut to the limit. QRect's
    // right() is inclusive, hence right() + 1 for the span's end.
    if (opaque && width > 0)
    {
        QRect cell(x, y, width, height);
        if (limit)
            cell &= *limit;
        Sink& sink = op.SinkFor(R2_COPYPEN);
        for (int row = cell.top(); row <= cell.bottom(); ++row)
            sink.Span(row, cell.left(), cell.right() + 1, Rgb(dc.state.bkColour));
    }
    if (text.isEmpty())
        return;
    if (plainPixels)
    {
        // TextMask returns null on a shape's first drawing and for glyphs with partial pixels.
        // Both cases fall through to the painter.
        if (const std::vector<TextSpan>* mask = composed ? &composed->mask : TextMask(font, *shape))
        {
            const std::uint32_t rgb = Rgb(dc.state.textColour);
            Sink& sink = op.SinkFor(R2_COPYPEN);
            for (const TextSpan& span : *mask)
            {
                const int row = y + span.y;
                int x0 = x + span.x0;
                int x1 = x + span.x1;
                // Only the limit applies here. Rows outside it are skipped, each span's ends are
                // clamped, and spans cut to nothing are dropped.
                if (limit)
                {
                    if (row < limit->top() || row > limit->bottom())
                        continue;
                    x0 = std::max(x0, limit->left());
                    x1 = std::min(x1, limit->right() + 1);
                    if (x0 >= x1)
                        continue;
                }
                sink.Span(row, x0, x1, rgb);
            }
            return;
        }
    }
    QPainter& painter = op.Painter();
    // The limit narrows the DC's clip for this line only. The final step sets the clip back to the
    // DC's region.
    if (limit)
        painter.setClipRegion(Clip(dc).region.intersected(*limit));
    std::uint32_t rgb = Rgb(dc.state.textColour);
    if (op.Mono())
        rgb = ToMono(rgb);
    // Setting a font on the painter is costly; keep the last one.
    if (dc.painterFont != font.serial)
    {
        painter.setFont(font.font);
        dc.painterFont = font.serial;
    }
    painter.setPen(QColor::fromRgb(0xff000000u | rgb));
    // lfEscapement is in tenths of a degree, counter-clockwise. Qt rotates clockwise on a y-down
    // device, so the angle is negated, and 900 makes the text run upward from (x, y).
    if (escapement != 0)
    {
        painter.save();
        painter.translate(x, y);
        painter.rotate(-escapement / 10.0);
        painter.drawText(QPoint(0, font.metrics.ascent), text);
        painter.restore();
    }
    else if (op.Vector())
    {
        // Printers and other devices lay the text out at their own resolution.
        painter.drawText(QPoint(x, y + font.metrics.ascent), text);
    }
    else
    {
        // The laid-out glyphs with their baseline at the cell's top + ascent (the same pixels
        // as QPainter::drawText, without laying the line out again).
        const QPointF origin(x, y + font.metrics.ascent - shape->lineAscent);
        for (const QGlyphRun& run : shape->runs)
            painter.drawGlyphRun(origin, run);
    }
    // The underline is one pixel high, one pixel below the baseline, and spans the marked
    // character's advance. Its x comes from the integer advance of the text before it.
    if (underlineIndex >= 0 && underlineIndex < text.size())
    {
        const QFontMetrics metrics(font.font);
        const int ux = x + metrics.horizontalAdvance(text.left(underlineIndex));
        const int uw = metrics.horizontalAdvance(text.mid(underlineIndex, 1));
        painter.fillRect(QRect(ux, y + font.metrics.ascent + 1, uw, 1), QColor::fromRgb(0xff000000u | rgb));
    }
    if (limit)
        painter.setClipRegion(Clip(dc).region);
}

// DrawText's prefix rule: "&&" is "&", "&x" is x underlined.
QString StripPrefix(const QString& text, int* underline)
{
    // Only the first "&x" sets the index, counted in output characters: "&&Save &As" gives "&Save
    // As" with index 6. A lone trailing '&' is dropped.
    QString out;
    out.reserve(text.size());
    if (underline)
        *underline = -1;
    for (int i = 0; i < text.size(); ++i)
    {
        if (text[i] == QLatin1Char('&'))
        {
            if (i + 1 < text.size())
            {
                ++i;
                if (text[i] != QLatin1Char('&') && underline && *underline < 0)
                    *underline = static_cast<int>(out.size());
                out += text[i];
            }
            continue;
        }
        out += text[i];
    }
    return out;
}

QStringList BreakWords(const HFONT__& font, const QString& line, int width)
{
    QStringList lines;
    QString current;
    int i = 0;
    const int n = static_cast<int>(line.size());
    // Each pass takes one word (a run of non-spaces) and its trailing spaces. The word is measured
    // without those spaces.
    while (i < n)
    {
        // Next word with its trailing spaces.
        int j = i;
        while (j < n && line[j] != QLatin1Char(' '))
            ++j;
        const QString word = line.mid(i, j - i);
        int k = j;
        while (k < n && line[k] == QLatin1Char(' '))
            ++k;
        const QString candidate = current + word;
        // A word is never split. A word wider than the width by itself still goes onto an empty
        // line and stands there alone.
        if (!current.isEmpty() && Advance(font, candidate) > width)
        {
            // trimmed() also removes any spaces the paragraph began with.
            lines << current.trimmed();
            current = word + line.mid(j, k - j);
        }
        else
        {
            current = candidate + line.mid(j, k - j);
        }
        i = k;
    }
    // An empty paragraph still yields one empty line, so blank lines keep their height in
    // DrawText.
    if (!current.isEmpty() || lines.isEmpty())
    {
        while (current.endsWith(QLatin1Char(' ')))
            current.chop(1);
        lines << current;
    }
    return lines;
}

QString EndEllipsis(const HFONT__& font, const QString& text, int width)
{
    // Text that fits is returned untouched. Otherwise characters come off the end until the text
    // plus "..." fits. If nothing fits, the result is "..." alone, which may still be too wide.
    if (Advance(font, text) <= width)
        return text;
    const QString dots = QStringLiteral("...");
    QString cut = text;
    while (!cut.isEmpty() && Advance(font, cut + dots) > width)
        cut.chop(1);
    return cut + dots;
}

}  // namespace
}  // namespace gdi

using namespace gdi;

// ---- Text ----

BOOL TextOut(HDC handle, int x, int y, LPCTSTR text, int count)
{
    HDC__* dc = LookupDC(handle);
    if (!dc)
        return FALSE;
    const QString string = ToQString(text, count);
    const HFONT__& font = FontOf(*dc);
    const int width = Advance(font, string);
    const int height = font.metrics.ascent + font.metrics.descent;
    const UINT align = dc->state.textAlign;
    // With TA_UPDATECP, the DC's current position replaces (x, y).
    QPoint at = (align & TA_UPDATECP) ? dc->state.position : QPoint(x, y);
    int left = at.x();
    // TA_CENTER contains TA_RIGHT's bit and TA_BASELINE contains TA_BOTTOM's, so the full values
    // are tested first. A 40-pixel line centred at x 100 starts at 80.
    if ((align & TA_CENTER) == TA_CENTER)
        left -= width / 2;
    else if (align & TA_RIGHT)
        left -= width;
    int top = at.y();
    if ((align & TA_BASELINE) == TA_BASELINE)
        top -= font.metrics.ascent;
    else if (align & TA_BOTTOM)
        top -= height;
    const QPoint device = ToDevice(*dc, left, top);
    DrawTextCell(*dc, device.x(), device.y(), string, std::nullopt, dc->state.bkMode == OPAQUE);
    // For left-aligned text the position moves past the text; for right-aligned text it moves back
    // by the width; for centred text it stays. Its y never changes.
    if (align & TA_UPDATECP)
    {
        if ((align & TA_CENTER) == TA_CENTER)
            ;
        else if (align & TA_RIGHT)
            dc->state.position.rx() -= width;
        else
            dc->state.position.rx() += width;
    }
    return TRUE;
}

namespace gdi {

BOOL ExtTextOutImpl(HDC handle, int x, int y, UINT options, const RECT* rect, LPCTSTR text, UINT count)
{
    HDC__* dc = LookupDC(handle);
    if (!dc)
        return FALSE;
    // The rectangle is filled even when there is no text. Vector devices get a painter fill;
    // others get row spans over [top, bottom) × [left, right).
    if (rect && (options & ETO_OPAQUE))
    {
        const Box b = DeviceBox(*dc, rect->left, rect->top, rect->right, rect->bottom);
        Op op(*dc);
        if (op.Vector())
            op.Painter().fillRect(QRect(b.left, b.top, b.Width(), b.Height()),
                                  QColor::fromRgb(0xff000000u | Rgb(dc->state.bkColour)));
        else
        {
            Sink& sink = op.SinkFor(R2_COPYPEN);
            for (int row = b.top; row < b.bottom; ++row)
                sink.Span(row, b.left, b.right, Rgb(dc->state.bkColour));
        }
    }
    if (!text || count == 0)
        return TRUE;
    const QString string = ToQString(text, static_cast<int>(count));
    const QPoint device = ToDevice(*dc, x, y);
    std::optional<QRect> limit;
    // ETO_CLIPPED without a rectangle leaves the text unclipped.
    if (rect && (options & ETO_CLIPPED))
    {
        const Box b = DeviceBox(*dc, rect->left, rect->top, rect->right, rect->bottom);
        limit = QRect(b.left, b.top, b.Width(), b.Height());
    }
    // When ETO_OPAQUE has already filled the rectangle, the cell background is skipped.
    DrawTextCell(*dc, device.x(), device.y(), string, limit,
                 dc->state.bkMode == OPAQUE && !(rect && (options & ETO_OPAQUE)));
    return TRUE;
}

}  // namespace gdi

int DrawText(HDC handle, LPCTSTR text, int count, LPRECT rect, UINT format)
{
    HDC__* dc = LookupDC(handle);
    if (!dc || !rect)
        return 0;
    const HFONT__& font = FontOf(*dc);
    const int lineHeight =
        font.metrics.ascent + font.metrics.descent + ((format & DT_EXTERNALLEADING) ? font.metrics.externalLeading : 0);
    QString string = ToQString(text, count);
    if (format & DT_EXPANDTABS)
        string.replace(QLatin1Char('\t'), QString(8, QLatin1Char(' ')));
    const int width = rect->right - rect->left;
    // Split into lines.
    QStringList lines;
    if (format & DT_SINGLELINE)
    {
        // In a single line, CR is dropped and LF becomes a space, so line breaks read as spaces.
        string.remove(QLatin1Char('\r'));
        string.replace(QLatin1Char('\n'), QLatin1Char(' '));
        lines << string;
    }
    else
    {
        // CRLF and lone CR both become LF before splitting, so each break ends exactly one
        // paragraph.
        string.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        string.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        const QStringList paragraphs = string.split(QLatin1Char('\n'));
        for (const QString& paragraph : paragraphs)
        {
            if (format & DT_WORDBREAK)
                lines << BreakWords(font, paragraph, width);
            else
                lines << paragraph;
        }
    }
    // Each final line gets one underline index, -1 where none. Under DT_NOPREFIX every index stays
    // -1 and '&' is drawn as is.
    std::vector<int> underline(static_cast<std::size_t>(lines.size()), -1);
    if (!(format & DT_NOPREFIX))
        for (qsizetype i = 0; i < lines.size(); ++i)
            lines[i] = StripPrefix(lines[i], &underline[static_cast<std::size_t>(i)]);
    if (format & DT_END_ELLIPSIS)
        for (QString& line : lines)
            line = EndEllipsis(font, line, width);
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, Advance(font, line));
    const int total = lineHeight * static_cast<int>(lines.size());
    // DT_CALCRECT only measures. The rectangle takes the widest line's width and all lines'
    // height, and that height is returned without drawing anything.
    if (format & DT_CALCRECT)
    {
        // The width shrinks or grows to the widest line.
        rect->right = rect->left + widest;
        rect->bottom = rect->top + total;
        return total;
    }
    int top = rect->top;
    // Vertical alignment applies to single lines only. Under DT_VCENTER, a 13-pixel line in a
    // 30-pixel rectangle starts 8 pixels down.
    if (format & DT_SINGLELINE)
    {
        if (format & DT_VCENTER)
            top = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
        else if (format & DT_BOTTOM)
            top = rect->bottom - lineHeight;
    }
    std::optional<QRect> limit;
    if (!(format & DT_NOCLIP))
    {
        const Box b = DeviceBox(*dc, rect->left, rect->top, rect->right, rect->bottom);
        limit = QRect(b.left, b.top, b.Width(), b.Height());
    }
    const bool opaque = dc->state.bkMode == OPAQUE;
    for (qsizetype i = 0; i < lines.size(); ++i)
    {
        const int w = Advance(font, lines[i]);
        int left = rect->left;
        if (format & DT_CENTER)
            left = rect->left + (width - w) / 2;
        else if (format & DT_RIGHT)
            left = rect->right - w;
        const QPoint device = ToDevice(*dc, left, top + static_cast<int>(i) * lineHeight);
        DrawTextCell(*dc, device.x(), device.y(), lines[i], limit, opaque, underline[static_cast<std::size_t>(i)]);
    }
    // A centred or bottom single line returns the distance from the rectangle's top to the line's
    // bottom: 8 + 13 = 21 in the example above.
    if (format & DT_SINGLELINE)
        return (format & (DT_VCENTER | DT_BOTTOM)) ? top - rect->top + lineHeight : lineHeight;
    return total;
}

BOOL GetTextExtentPoint32(HDC handle, LPCTSTR text, int count, LPSIZE size)
{
    HDC__* dc = LookupDC(handle);
    if (!dc || !size)
        return FALSE;
    const HFONT__& font = FontOf(*dc);
    *size = SIZE{Advance(font, ToQString(text, count)), font.metrics.ascent + font.metrics.descent};
    return TRUE;
}

BOOL GetTextMetrics(HDC handle, LPTEXTMETRIC metrics)
{
    HDC__* dc = LookupDC(handle);
    if (!dc || !metrics)
        return FALSE;
    const HFONT__& font = FontOf(*dc);
    const LOGFONT& lf = font.logFont;
    *metrics = TEXTMETRIC{};
    metrics->tmAscent = font.metrics.ascent;
    metrics->tmDescent = font.metrics.descent;
    metrics->tmHeight = font.metrics.ascent + font.metrics.descent;
    metrics->tmInternalLeading = font.metrics.internalLeading;
    metrics->tmExternalLeading = font.metrics.externalLeading;
    metrics->tmAveCharWidth = font.metrics.averageWidth;
    metrics->tmMaxCharWidth = font.metrics.maxWidth;
    // A weight of 0 or below reads as FW_NORMAL, as BaseFont treats it.
    metrics->tmWeight = lf.lfWeight <= 0 ? FW_NORMAL : lf.lfWeight;
    // The aspect and character-range fields are fixed values, not read from the font or device.
    metrics->tmDigitizedAspectX = 96;
    metrics->tmDigitizedAspectY = 96;
    metrics->tmFirstChar = 0x20;
    metrics->tmLastChar = 0xff;
    metrics->tmDefaultChar = 0x1f;
    metrics->tmBreakChar = 0x20;
    metrics->tmItalic = lf.lfItalic ? 1 : 0;
    metrics->tmUnderlined = lf.lfUnderline ? 1 : 0;
    metrics->tmStruckOut = lf.lfStrikeOut ? 1 : 0;
    // Pitch comes from the face QFontInfo reports for the resolved font. Only the family nibble of
    // lfPitchAndFamily is carried over.
    const bool fixed = QFontInfo(font.font).fixedPitch();
    // TMPF_FIXED_PITCH set means variable pitch (the bit's name says the opposite).
    metrics->tmPitchAndFamily =
        static_cast<BYTE>((fixed ? 0 : TMPF_FIXED_PITCH) | TMPF_VECTOR | TMPF_TRUETYPE | (lf.lfPitchAndFamily & 0xf0));
    metrics->tmCharSet = lf.lfCharSet;
    return TRUE;
}
