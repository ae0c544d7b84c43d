#include "views/common/FormFit.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/gdi/Gdi.h"
#include "platform/la/La.h"
#include "platform/res/Resources.h"
#include "platform/res/WinStyles.h"

namespace {

// Room between buttons pressed together, pixels.
constexpr int PRESSED_GAP = 2;
// Room around a caption inside its button, pixels: above and below, and at each side.
constexpr int CAPTION_MARGIN = 2;
constexpr int CAPTION_SIDE = 4;
// How a button draws its caption.
constexpr UINT CAPTION_FORMAT = DT_WORDBREAK | DT_CENTER;

int TallestOf(const std::vector<CRect>& rects)
{
    int tallest = 0;
    for (const CRect& rc : rects)
        tallest = std::max(tallest, static_cast<int>(rc.Height()));
    return tallest;
}

int WidestOf(const std::vector<CRect>& rects)
{
    int widest = 0;
    for (const CRect& rc : rects)
        widest = std::max(widest, static_cast<int>(rc.Width()));
    return widest;
}

int MarginOf(const std::vector<CRect>& rects)
{
    return std::max(0, static_cast<int>(rects.front().left));
}

// How many buttons of the template's widths stand side by side in `width`, with the template's
// left margin before each and after the last.
int ColumnsIn(const std::vector<CRect>& rects, int width)
{
    const int margin = MarginOf(rects);
    const int columns = (width - margin) / std::max(1, WidestOf(rects) + margin);
    return std::clamp(columns, 1, static_cast<int>(rects.size()));
}

int RowsFor(int count, int columns)
{
    return (count + columns - 1) / columns;
}

// Between rows of a band: half the template's margin above its first button.
int BandGap(const std::vector<CRect>& rects)
{
    return std::max(PRESSED_GAP, static_cast<int>(rects.front().top) / 2);
}

// Each button's width in a band of `columns` in `width`: the width shared out, never below the
// template's.
int BandButtonWidth(const std::vector<CRect>& rects, int width, int columns)
{
    const int margin = MarginOf(rects);
    return std::max(WidestOf(rects), (width - margin) / columns - margin);
}

// What each row of a band needs: its highest caption need.
std::vector<int> BandRowNeeds(const std::vector<CRect>& rects, int columns, int buttonWidth, const CaptionNeed& need)
{
    const int count = static_cast<int>(rects.size());
    std::vector<int> rows(static_cast<std::size_t>(RowsFor(count, columns)), 0);
    for (int i = 0; i < count; ++i)
    {
        int& row = rows[static_cast<std::size_t>(i / columns)];
        row = std::max(row, need(static_cast<std::size_t>(i), buttonWidth));
    }
    return rows;
}

// Heights of `needs` spread over `room`: each its need and an even share of what is left, not
// above `ceiling` unless its need is.
std::vector<int> Spread(const std::vector<int>& needs, int room, int ceiling)
{
    int total = 0;
    for (const int n : needs)
        total += n;
    const int share = std::max(0, room - total) / static_cast<int>(needs.size());
    std::vector<int> heights;
    for (const int n : needs)
        heights.push_back(std::max(n, std::min(ceiling, n + share)));
    return heights;
}

int Sum(const std::vector<int>& values)
{
    int total = 0;
    for (const int v : values)
        total += v;
    return total;
}

}  // namespace

CSize FormTemplateSize(unsigned int idd)
{
    const auto dlg = FindDialogTemplate(idd);
    if (!dlg)
        return CSize(0, 0);
    const CRect rc = DialogUnitsToPixels(dlg->rect, GetTemplateBaseUnits(*dlg));
    return CSize(rc.Width(), rc.Height());
}

std::vector<CRect> FormTemplateControls(unsigned int idd)
{
    std::vector<CRect> rects;
    const auto dlg = FindDialogTemplate(idd);
    if (!dlg)
        return rects;
    const DialogBaseUnits units = GetTemplateBaseUnits(*dlg);
    for (const DlgItemTemplate& item : dlg->items)
        if ((item.style & WS_VISIBLE) != 0)
            rects.push_back(DialogUnitsToPixels(item.rect, units));
    return rects;
}

std::vector<CString> FormTemplateCaptions(unsigned int idd)
{
    std::vector<CString> captions;
    if (const auto dlg = FindDialogTemplate(idd))
        for (const DlgItemTemplate& item : dlg->items)
            if ((item.style & WS_VISIBLE) != 0)
                captions.emplace_back(LaGetStr(item.text.GetString()));
    return captions;
}

LOGFONT FormTemplateFont(unsigned int idd)
{
    const auto dlg = FindDialogTemplate(idd);
    return dlg && dlg->hasFont ? GetTemplateLogFont(dlg->font) : LOGFONT{};
}

CaptionNeed MeasureCaptions(std::vector<CString> captions, const LOGFONT& font)
{
    // The context and its font live as long as the need; the context goes first.
    struct Measure
    {
        CFont font;
        CDC dc;
    };
    auto measure = std::make_shared<Measure>();
    measure->dc.CreateCompatibleDC(nullptr);
    measure->font.CreateFontIndirect(&font);
    measure->dc.SelectObject(&measure->font);
    return [measure, captions = std::move(captions)](std::size_t index, int width) {
        CDC* dc = &measure->dc;
        if (index >= captions.size())
            return 0;
        CRect box(0, 0, std::max(1, width - 2 * CAPTION_SIDE), 0);
        dc->DrawText(captions[index], &box, CAPTION_FORMAT | DT_CALCRECT);
        return static_cast<int>(box.Height()) + 2 * CAPTION_MARGIN;
    };
}

std::vector<CRect> ArrangeButtons(const std::vector<CRect>& templateRects, CSize client, const CaptionNeed& need)
{
    if (templateRects.empty())
        return {};
    const int height = client.cy;
    // The template's own margin above the first button is kept below the last one as well.
    const int needed = templateRects.back().bottom + templateRects.front().top;
    if (height >= needed)
        return templateRects;
    const int count = static_cast<int>(templateRects.size());
    const int tallest = TallestOf(templateRects);
    const int columns = ColumnsIn(templateRects, client.cx);
    std::vector<CRect> placed;
    if (columns > 1)
    {
        const int gap = BandGap(templateRects);
        const int width = BandButtonWidth(templateRects, client.cx, columns);
        const std::vector<int> needs = BandRowNeeds(templateRects, columns, width, need);
        const int rows = static_cast<int>(needs.size());
        if (Sum(needs) + (rows + 1) * gap <= height)
        {
            const std::vector<int> rowHeights = Spread(needs, height - (rows + 1) * gap, tallest);
            const int margin = MarginOf(templateRects);
            int y = (height - Sum(rowHeights) - (rows - 1) * gap) / 2;
            for (int row = 0; row < rows; ++row)
            {
                const int rowHeight = rowHeights[static_cast<std::size_t>(row)];
                for (int col = 0; col < columns && row * columns + col < count; ++col)
                {
                    const int x = margin + col * (width + margin);
                    placed.emplace_back(x, y, x + width, y + rowHeight);
                }
                y += rowHeight + gap;
            }
            return placed;
        }
    }
    // One column, spread over the height, each as high as its caption needs at the least.
    std::vector<int> needs;
    for (int i = 0; i < count; ++i)
        needs.push_back(need(static_cast<std::size_t>(i), templateRects[static_cast<std::size_t>(i)].Width()));
    const std::vector<int> heights = Spread(needs, height - (count + 1) * PRESSED_GAP, tallest);
    const int gap = std::max(PRESSED_GAP, (height - Sum(heights)) / (count + 1));
    int top = gap;
    for (int i = 0; i < count; ++i)
    {
        const CRect& rc = templateRects[static_cast<std::size_t>(i)];
        const int h = heights[static_cast<std::size_t>(i)];
        placed.emplace_back(rc.left, top, rc.right, top + h);
        top += h + gap;
    }
    return placed;
}

int ButtonFormMinHeight(const std::vector<CRect>& templateRects, int width, const CaptionNeed& need)
{
    if (templateRects.empty())
        return 0;
    const int count = static_cast<int>(templateRects.size());
    const int columns = ColumnsIn(templateRects, width);
    if (columns > 1)
    {
        const std::vector<int> needs =
            BandRowNeeds(templateRects, columns, BandButtonWidth(templateRects, width, columns), need);
        return Sum(needs) + (static_cast<int>(needs.size()) + 1) * BandGap(templateRects);
    }
    int total = (count + 1) * PRESSED_GAP;
    for (int i = 0; i < count; ++i)
        total += need(static_cast<std::size_t>(i), templateRects[static_cast<std::size_t>(i)].Width());
    return total;
}

int ButtonFormRows(const std::vector<CRect>& templateRects, int width)
{
    if (templateRects.empty())
        return 0;
    const int columns = ColumnsIn(templateRects, width);
    return columns > 1 ? RowsFor(static_cast<int>(templateRects.size()), columns)
                       : static_cast<int>(templateRects.size());
}
