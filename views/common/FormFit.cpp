#include "views/common/FormFit.h"

#include <algorithm>

#include "platform/res/Resources.h"
#include "platform/res/WinStyles.h"

namespace {

// Room between buttons pressed together, pixels.
constexpr int PRESSED_GAP = 2;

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

// How many buttons of the template's widths stand side by side in `width`, with the template's
// left margin before each and after the last.
int ColumnsIn(const std::vector<CRect>& rects, int width)
{
    const int margin = std::max(0, static_cast<int>(rects.front().left));
    const int widest = WidestOf(rects);
    const int columns = (width - margin) / std::max(1, widest + margin);
    return std::clamp(columns, 1, static_cast<int>(rects.size()));
}

int RowsFor(int count, int columns)
{
    return (count + columns - 1) / columns;
}

// The height each of `rows` rows of buttons gets in `height`, gaps of `gap` between them and
// at both ends.
int RowHeightIn(int height, int rows, int gap)
{
    return (height - (rows + 1) * gap) / rows;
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

int FormTemplateLineHeight(unsigned int idd)
{
    const auto dlg = FindDialogTemplate(idd);
    return dlg ? GetTemplateBaseUnits(*dlg).cy : 0;
}

int CaptionButtonHeight(int lineHeight)
{
    constexpr int CAPTION_MARGIN = 2;  // above and below the caption
    return lineHeight + 2 * CAPTION_MARGIN;
}

std::vector<CRect> ArrangeButtons(const std::vector<CRect>& templateRects, CSize client, int minHeight)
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
        const int rows = RowsFor(count, columns);
        const int gap = std::max(PRESSED_GAP, static_cast<int>(templateRects.front().top) / 2);
        const int rowHeight = std::min(tallest, RowHeightIn(height, rows, gap));
        if (rowHeight >= minHeight)
        {
            const int margin = templateRects.front().left;
            const int top = (height - rows * rowHeight - (rows - 1) * gap) / 2;
            for (int i = 0; i < count; ++i)
            {
                const CRect& rc = templateRects[static_cast<std::size_t>(i)];
                const int x = margin + (i % columns) * (WidestOf(templateRects) + margin);
                const int y = top + (i / columns) * (rowHeight + gap);
                placed.emplace_back(x, y, x + rc.Width(), y + rowHeight);
            }
            return placed;
        }
    }
    // One column, spread evenly over the height, each as high as fits but not below minHeight.
    const int buttonHeight = std::clamp(tallest * height / needed, std::min(minHeight, tallest), tallest);
    const int gap = std::max(0, (height - count * buttonHeight) / (count + 1));
    for (int i = 0; i < count; ++i)
    {
        const int top = gap + i * (buttonHeight + gap);
        const CRect& rc = templateRects[static_cast<std::size_t>(i)];
        placed.emplace_back(rc.left, top, rc.right, top + buttonHeight);
    }
    return placed;
}

int ButtonFormMinHeight(const std::vector<CRect>& templateRects, int width, int minHeight)
{
    if (templateRects.empty())
        return 0;
    const int count = static_cast<int>(templateRects.size());
    const int columns = ColumnsIn(templateRects, width);
    if (columns > 1)
    {
        const int rows = RowsFor(count, columns);
        const int gap = std::max(PRESSED_GAP, static_cast<int>(templateRects.front().top) / 2);
        return rows * minHeight + (rows + 1) * gap;
    }
    return count * minHeight + (count + 1) * PRESSED_GAP;
}
