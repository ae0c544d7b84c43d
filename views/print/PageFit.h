#pragma once
// What keeps a printed page's texts whole: body names placed clear of the chart's edges and of
// one another, fonts made smaller where a line is wider than its room, and a user's place name
// cut with an ellipsis as the last resort.

#include <vector>

#include "platform/core/CString.h"
#include "platform/gdi/Gdi.h"

// The names on a chart: each beside its body's mark, clear of the chart's edges and of the
// names placed before it where any place beside the mark allows.
class CChartNames
{
public:
    // A chart whose names stay inside `area`: `gap` is the room between a mark and its name,
    // `raise` how far above the mark's centre a name's top stands.
    CChartNames(const CRect& area, int gap, int raise) : m_rcArea(area), m_nGap(gap), m_nRaise(raise) {}

    // Where the name of `size` goes for a mark at (x, y): right of the mark as the pages set it,
    // or left of it, or either of these a line lower, or a line higher: the first of these
    // inside the chart and clear of the names before; else the first inside the chart.
    CPoint Place(int x, int y, CSize size);

private:
    CRect m_rcArea;
    int m_nGap;
    int m_nRaise;
    std::vector<CRect> m_placed;
};

// The height, at most `height`, of a font of `weight` and `face` in which each text fits its
// room (pixels of `dc`): smaller in proportion where a text is wider, but not below three fifths
// of `height`.
struct CFittedText
{
    CString text;
    int room;
};
int FittedFontHeight(CDC& dc, int height, int weight, const char* face, const std::vector<CFittedText>& texts);

// `text` cut at its end, with "...", to the widest that fits `room` in the selected font.
CString EllipsizedText(CDC& dc, const CString& text, int room);

// The lowest a fitted font goes: this share of the height asked for.
inline constexpr double SMALLEST_FONT_SHARE = 0.6;
