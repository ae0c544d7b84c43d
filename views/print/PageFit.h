#pragma once
// What keeps a printed page's texts whole: body names placed clear of the chart's edges, the
// bodies' marks and one another, fonts made smaller where a line or a table is wider than its
// room, and a user's place name cut with an ellipsis as the last resort.

#include <functional>
#include <vector>

#include "platform/core/CString.h"
#include "platform/gdi/Gdi.h"
#include "views/common/TableFit.h"

// The names on a chart: each beside its body's mark, clear of the chart's edges, of every mark
// and of the names placed before it, and nearer its own mark than any other by a sixth of the
// gap at least, so that it reads as that mark's name.
class CChartNames
{
public:
    // A chart whose names stay inside `area`: `gap` is the room between a mark's centre and its
    // name, `raise` how far above the mark's centre a name's top stands, both device units that
    // need not be whole.
    CChartNames(const CRect& area, double gap, double raise) : m_rcArea(area), m_dGap(gap), m_dRaise(raise) {}

    // A mark on the chart, before any name is placed, whose name goes around `centre`; its
    // number for Place and Mark. The name's first place is the centre moved by the gap and the
    // raise from the point of a chart whose corner is `corner`, each sum truncated once.
    int AddMark(const CRect& mark, CPoint centre, CPoint corner = CPoint(0, 0));
    // A body's disc of `radius` around (x, y) of a chart whose corner is `corner`, each edge
    // truncated on its own, as a mark.
    int AddDisc(CPoint corner, int x, int y, double radius);
    // The rectangle of mark number `mark`.
    const CRect& Mark(int mark) const { return m_marks[static_cast<std::size_t>(mark)].rect; }

    // Where the name of `size` goes for mark number `mark`: at its first place, right of the
    // mark as the pages set it; or left of it (at the gap and the raise, each truncated); or
    // either of these a line lower or higher; or above or below it; then the same twice and
    // three times as far out: the first of these that keeps every rule; else the first that
    // keeps clear of the marks and the names; else the first inside the chart.
    CPoint Place(int mark, CSize size);

private:
    // Whether `rc` keeps clear of every mark; whether it is clearly nearer mark number `own` than
    // any other; whether it keeps clear of the names placed.
    bool ClearOfMarks(const CRect& rc) const;
    bool NamesMark(const CRect& rc, int own) const;
    bool ClearOfNames(const CRect& rc) const;

    struct CMark
    {
        CRect rect;
        CPoint centre;
        CPoint first;  // the name's first place
    };

    CRect m_rcArea;
    double m_dGap;
    double m_dRaise;
    std::vector<CMark> m_marks;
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

// A table's columns as `place` puts them for the texts in `tableFont`, made like the selected
// font and selected: smaller where the columns would end past `end`, as far as a fitted font
// goes.
std::vector<CTableColumn> FitPageTable(CDC& dc, CFont& tableFont, int end,
                                       const std::function<std::vector<CTableColumn>(CDC&)>& place);
