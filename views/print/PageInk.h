#pragma once
// What the printed pages share besides the frame: their colours and the bodies of their
// tables.

#include "platform/core/Colour.h"
#include "platform/gdi/Gdi.h"
#include "sky/SkyState.h"

inline constexpr COLORREF PAGE_BLACK = RGB(0, 0, 0);
inline constexpr COLORREF PAGE_WHITE = RGB(255, 255, 255);
// Body names on the charts.
inline constexpr COLORREF PAGE_NAME_GREY = RGB(32, 32, 32);
// Grid labels, the horizontal page's diameters, the heliocentric orbits and every other table
// row.
inline constexpr COLORREF PAGE_DARK_GREY = RGB(64, 64, 64);

// The rows of the horizontal and geocentric tables, in body order: Earth and Pluto have none.
inline constexpr int PAGE_TABLE_BODIES[] = {BODY_SUN,    BODY_MERCURY, BODY_VENUS,   BODY_MARS, BODY_JUPITER,
                                            BODY_SATURN, BODY_URANUS,  BODY_NEPTUNE, BODY_MOON};

// A solid pen (and a brush) of a page's own, selected for one drawing step; the context's
// previous objects are selected back before the two are freed.
class CPageInk
{
public:
    CPageInk(CDC& dc, int penWidth, COLORREF penColour) : m_pen(PS_SOLID, penWidth, penColour), m_saved(dc)
    {
        dc.SelectObject(&m_pen);
    }
    CPageInk(CDC& dc, int penWidth, COLORREF penColour, COLORREF fill)
        : m_pen(PS_SOLID, penWidth, penColour), m_brush(fill), m_saved(dc)
    {
        dc.SelectObject(&m_pen);
        dc.SelectObject(&m_brush);
    }
    CPageInk(const CPageInk&) = delete;
    CPageInk& operator=(const CPageInk&) = delete;

private:
    CPen m_pen;
    CBrush m_brush;
    CSaveDC m_saved;
};
