#include "views/print/PageFit.h"

#include <algorithm>

#include "views/print/SkyPrinter.h"

CPoint CChartNames::Place(int x, int y, CSize size)
{
    const int w = size.cx;
    const int h = size.cy;
    const int raise = m_nRaise;
    const CPoint candidates[] = {
        {x + m_nGap, y - raise},          // right, as the pages place it
        {x - m_nGap - w, y - raise},      // left
        {x + m_nGap, y - raise + h},      // right, a line lower
        {x - m_nGap - w, y - raise + h},  // left, a line lower
        {x + m_nGap, y - raise - h},      // right, a line higher
        {x - m_nGap - w, y - raise - h},  // left, a line higher
    };
    const auto inside = [this](const CRect& rc) {
        CRect both;
        return both.IntersectRect(&rc, &m_rcArea) && both == rc;
    };
    const auto clear = [this](const CRect& rc) {
        return std::none_of(m_placed.begin(), m_placed.end(), [&rc](const CRect& other) {
            CRect both;
            return both.IntersectRect(&rc, &other) != FALSE;
        });
    };
    const CPoint* chosen = nullptr;
    for (const CPoint& at : candidates)
    {
        const CRect rc(at, size);
        if (!inside(rc))
            continue;
        if (chosen == nullptr)
            chosen = &at;
        if (clear(rc))
        {
            chosen = &at;
            break;
        }
    }
    const CPoint place = chosen != nullptr ? *chosen : candidates[0];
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
