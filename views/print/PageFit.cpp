#include "views/print/PageFit.h"

#include <algorithm>
#include <cmath>

#include "views/print/PrintRules.h"
#include "views/print/SkyPrinter.h"

namespace {

bool Meet(const CRect& a, const CRect& b)
{
    CRect both;
    return both.IntersectRect(&a, &b) != FALSE;
}

// How far apart two rectangles are, device units; 0 where they meet.
double Apart(const CRect& a, const CRect& b)
{
    const int dx = std::max({0, static_cast<int>(a.left - b.right), static_cast<int>(b.left - a.right)});
    const int dy = std::max({0, static_cast<int>(a.top - b.bottom), static_cast<int>(b.top - a.bottom)});
    return std::hypot(dx, dy);
}

}  // namespace

int CChartNames::AddMark(const CRect& mark, CPoint centre, CPoint corner)
{
    const CPoint first(corner.x + Trunc(centre.x - corner.x + m_dGap),
                       corner.y + Trunc(centre.y - corner.y - m_dRaise));
    m_marks.push_back({mark, centre, first});
    return static_cast<int>(m_marks.size()) - 1;
}

int CChartNames::AddDisc(CPoint corner, int x, int y, double radius)
{
    const CRect disc(corner.x + Trunc(x - radius), corner.y + Trunc(y - radius), corner.x + Trunc(x + radius),
                     corner.y + Trunc(y + radius));
    return AddMark(disc, CPoint(corner.x + x, corner.y + y), corner);
}

bool CChartNames::ClearOfMarks(const CRect& rc) const
{
    return std::none_of(m_marks.begin(), m_marks.end(), [&rc](const CMark& mark) { return Meet(rc, mark.rect); });
}

bool CChartNames::NamesMark(const CRect& rc, int own) const
{
    if (own < 0 || own >= static_cast<int>(m_marks.size()))
        return true;
    // Clearly nearer: by a sixth of the gap at least.
    const double ownApart = Apart(rc, Mark(own)) + Trunc(m_dGap) / 6.0;
    for (std::size_t i = 0; i < m_marks.size(); ++i)
        if (static_cast<int>(i) != own && Apart(rc, m_marks[i].rect) <= ownApart)
            return false;
    return true;
}

bool CChartNames::ClearOfNames(const CRect& rc) const
{
    return std::none_of(m_placed.begin(), m_placed.end(), [&rc](const CRect& other) { return Meet(rc, other); });
}

CPoint CChartNames::Place(int mark, CSize size)
{
    const CMark& own = m_marks[static_cast<std::size_t>(mark)];
    const int x = static_cast<int>(own.centre.x);
    const int y = static_cast<int>(own.centre.y);
    const int w = size.cx;
    const int h = size.cy;
    const int pageGap = Trunc(m_dGap);
    const int top = y - Trunc(m_dRaise);
    std::vector<CPoint> candidates;
    // The pages' own gap first, then two thirds of it (a crowd of marks leaves room close by),
    // then twice and three times as far out.
    for (const double ring : {1.0, 2.0 / 3.0, 2.0, 3.0})
    {
        const int gap = static_cast<int>(pageGap * ring);
        // Right and left of the mark, level with it as the pages place it first, then half a
        // line and a line lower and higher; then above and below it, centred.
        for (const int lines : {0, 1, -1, 2, -2})
        {
            const int shifted = top + lines * h / 2;
            candidates.insert(candidates.end(), {{x + gap, shifted}, {x - gap - w, shifted}});
        }
        candidates.insert(candidates.end(), {{x - w / 2, y - gap - h}, {x - w / 2, y + gap}});
    }
    // Right of the mark and level with it, where the pages set a name.
    candidates.front() = own.first;
    const auto inside = [this](const CRect& rc) {
        CRect both;
        return both.IntersectRect(&rc, &m_rcArea) && both == rc;
    };
    // The first candidate inside the chart that keeps every rule; failing that, clear of the
    // marks and the names; failing that, the first inside.
    const CPoint* best = nullptr;
    int bestRank = 0;
    for (const CPoint& at : candidates)
    {
        const CRect rc(at, size);
        if (!inside(rc))
            continue;
        const bool clear = ClearOfMarks(rc) && ClearOfNames(rc);
        const int rank = clear ? (NamesMark(rc, mark) ? 3 : 2) : 1;
        if (rank > bestRank)
        {
            best = &at;
            bestRank = rank;
        }
        if (rank == 3)
            break;
    }
    const CPoint place = best != nullptr ? *best : candidates.front();
    m_placed.emplace_back(place, size);
    return place;
}

int FittedFontHeight(CDC& dc, int height, int weight, const char* face, const std::vector<CFittedText>& texts)
{
    const int lowest = std::max(1, static_cast<int>(height * SMALLEST_FONT_SHARE));
    const auto fits = [&](int h) {
        CFont font;
        CreatePageFont(font, h, weight, face);
        CSelectGuard selected(dc, font);
        return std::all_of(texts.begin(), texts.end(),
                           [&dc](const CFittedText& t) { return dc.GetTextExtent(t.text).cx <= t.room; });
    };
    int h = height;
    while (h > lowest && !fits(h))
        h = std::max(lowest, h * 19 / 20);
    return h;
}

CString EllipsizedText(CDC& dc, const CString& text, int room)
{
    if (dc.GetTextExtent(text).cx <= room)
        return text;
    const CString dots("...");
    // Cut between characters, never inside one's UTF-8 bytes.
    for (int length = text.GetLength() - 1; length > 0; --length)
    {
        if ((static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            continue;
        const CString cut = text.Left(length) + dots;
        if (dc.GetTextExtent(cut).cx <= room)
            return cut;
    }
    return dots;
}

std::vector<CTableColumn> FitPageTable(CDC& dc, CFont& tableFont, int end,
                                       const std::function<std::vector<CTableColumn>(CDC&)>& place)
{
    LOGFONT text{};
    if (CFont* current = dc.GetCurrentFont())
        current->GetLogFont(&text);
    std::vector<CTableColumn> columns;
    for (int height = text.lfHeight;; height = std::max(1, height * 19 / 20))
    {
        tableFont.DeleteObject();
        CreatePageFont(tableFont, height, text.lfWeight, text.lfFaceName);
        dc.SelectObject(&tableFont);
        columns = place(dc);
        if (TableRightEdge(columns) <= end || height <= text.lfHeight * SMALLEST_FONT_SHARE)
            return columns;
    }
}
