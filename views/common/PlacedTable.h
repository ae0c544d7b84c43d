#pragma once
// A data table pane's font and its columns' places, kept between paints: the font is made again
// when the height asked for changes, the columns are placed again when the height or the layout
// mode changes.

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "views/common/PaneTexts.h"

template <class Places>
class CPlacedTable
{
public:
    // Makes the font of `height` and has `place(dc)` place the columns with it selected in `dc`,
    // unless both were made for this height and mode already.
    template <class Place>
    void Update(CDC& dc, int height, int mode, Place&& place)
    {
        if (height == m_nHeight && mode == m_nMode)
            return;
        if (height != m_nHeight)
        {
            m_font.DeleteObject();
            CreateDataTableFont(m_font, height);
            m_nHeight = height;
        }
        m_nMode = mode;
        CSelectGuard font(dc, m_font);
        m_places = place(dc);
    }

    CFont* Font() { return &m_font; }
    const Places& Placed() const { return m_places; }

private:
    CFont m_font;
    int m_nHeight = 0;  // no font yet
    int m_nMode = 0;
    Places m_places{};
};
