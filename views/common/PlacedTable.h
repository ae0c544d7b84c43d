#pragma once
// A data table pane's font and its columns' places, kept between paints: both are made again
// when the height asked for changes. The table keeps the layout of the window that made its
// pane.

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "sky/GlobalState.h"
#include "views/common/PaneTexts.h"

template <class Places>
class CPlacedTable
{
public:
    // Makes the font of `height` and has `place(dc)` place the columns with it selected in `dc`,
    // unless both were made for this height already.
    template <class Place>
    void Update(CDC& dc, int height, Place&& place)
    {
        if (height == m_nHeight)
            return;
        m_font.DeleteObject();
        CreateDataTableFont(m_font, height);
        m_nHeight = height;
        CSelectGuard font(dc, m_font);
        m_places = place(dc);
    }

    CFont* Font() { return &m_font; }
    const Places& Placed() const { return m_places; }
    // The main frame's small-mode flag when the table was made. The flag follows the frame's
    // size; the window keeps its layout until it is made again.
    int SmallMode() const { return m_nSmallMode; }

private:
    const int m_nSmallMode = theState.m_bSmallMode;
    CFont m_font;
    int m_nHeight = 0;  // no font yet
    Places m_places{};
};
