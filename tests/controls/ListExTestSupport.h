#pragma once
// What the extended list's input and painting tests share: a parent window that reflects the
// list's notifications and notes their codes, a list that opens the core's protected helpers
// and records the cell texts it was asked to draw, a small three-column fixture, and pixel
// helpers over screenshots.

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "controls/ListCtrlEx.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiQt.h"

namespace listex_test {
// Reflects notifications to the list first, then notes their codes; answers the display
// requests that the list passes on with `dispInfo`.
class CParentWnd : public CWnd
{
public:
    std::vector<UINT> codes;
    std::function<void(NMLVDISPINFOA&)> dispInfo;

    int Count(UINT code) const
    {
        int count = 0;
        for (UINT c : codes)
            count += c == code ? 1 : 0;
        return count;
    }

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        codes.push_back(hdr->code);
        if (!CWnd::OnNotify(wParam, lParam, pResult) && hdr->code == LVN_GETDISPINFOA && dispInfo)
            dispInfo(*reinterpret_cast<NMLVDISPINFOA*>(lParam));
        return TRUE;
    }
};

// One call of the text hook: the caller's column in the item and in the column record.
struct TextCall
{
    int item;
    int itemColumn;
    int recordColumn;
    std::string text;
};

class CTestList : public CListCtrlEx
{
public:
    using CListCtrl::GetSubItemRect;
    using CListExCore::FetchItem;
    using CListExCore::GetSubItemRect;
    std::vector<TextCall> textCalls;

    void DrawSubItemText(CDC* pDC, LVITEM* pItem, LVCOLUMN* pColumn, CRect* pRect) override
    {
        textCalls.push_back({pItem->iItem, pItem->iSubItem, pColumn->iSubItem, pItem->pszText});
        CListExCore::DrawSubItemText(pDC, pItem, pColumn, pRect);
    }
};

// Colours of the fixture.
inline COLORREF Back()
{
    return RGB(255, 255, 255);
}
inline COLORREF Tint()
{
    return RGB(247, 247, 247);
}  // tint of a white background
inline COLORREF Highlight()
{
    return GetSysColor(COLOR_HIGHLIGHT);
}
inline COLORREF BtnFace()
{
    return GetSysColor(COLOR_BTNFACE);
}
inline COLORREF Hot()
{
    return GetSysColor(COLOR_HOTLIGHT);
}
inline COLORREF Red()
{
    return RGB(255, 0, 0);
}
inline COLORREF Green()
{
    return RGB(0, 255, 0);
}
inline COLORREF Blue()
{
    return RGB(0, 0, 255);
}

// Cell text of the fixture: "r<row>c<column>".
inline CString CellText(int row, int column)
{
    return CString(("r" + std::to_string(row) + "c" + std::to_string(column)).c_str());
}

constexpr int kColumnWidths[] = {80, 60, 70};

class ListExFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
            m_parent.CreateEx(0, nullptr, "Parent", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
        // Solid 16 x 16 images: 0 red, 1 green, 2 blue.
        ASSERT_TRUE(m_images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 3, 0));
        for (COLORREF colour : {Red(), Green(), Blue()})
        {
            QImage picture(16, 16, QImage::Format_RGB32);
            picture.fill(GdiColorToRgb(colour));
            ImageListAddImage(m_images, picture, RGB(255, 0, 255));
        }
    }
    void TearDown() override
    {
        m_parent.DestroyWindow();
        AfxPumpPendingMessages();
    }

    // Columns "A" (80, left; `firstFormat` for column 0), "B" (60, right), "C" (70, centred),
    // all hideable, and three rows of "r<row>c<column>" with item data 10 + row.
    void MakeList(CTestList& list, DWORD style = 0, int firstFormat = LVCFMT_LEFT, int width = 300)
    {
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | style, CRect(0, 0, width, 200), &m_parent, 100));
        const int formats[] = {firstFormat, LVCFMT_RIGHT, LVCFMT_CENTER};
        const char* headings[] = {"A", "B", "C"};
        for (int c = 0; c < 3; ++c)
        {
            ASSERT_EQ(list.InsertColumn(c, headings[c], formats[c], kColumnWidths[c]), c);
            list.SetColumnHideable(c, true);
        }
        for (int r = 0; r < 3; ++r)
        {
            ASSERT_EQ(list.InsertItem(LVIF_TEXT | LVIF_PARAM, r, CellText(r, 0), 0, 0, 0, 10 + r), r);
            for (int c = 1; c < 3; ++c)
                ASSERT_TRUE(list.SetItemText(r, c, CellText(r, c)));
        }
        ASSERT_TRUE(list.SetBkColor(Back()));
    }

    // Gives every item image `image` (and sub-items with `subImages`) and the list the images.
    void UseImages(CTestList& list, int image = 1)
    {
        list.SetImageList(&m_images, LVSIL_SMALL);
        for (int r = 0; r < list.GetItemCount(); ++r)
            list.SetItem(r, 0, LVIF_IMAGE, nullptr, image, 0, 0, 0);
    }

    static QImage Shot(CWnd& wnd)
    {
        wnd.Invalidate();
        return wnd.GetWidget()->grab().toImage();
    }

    static CRect Row(CListCtrl& list, int row)
    {
        CRect bounds;
        EXPECT_TRUE(list.GetItemRect(row, &bounds, LVIR_BOUNDS));
        return bounds;
    }

    static int MidY(CListCtrl& list, int row) { return Row(list, row).CenterPoint().y; }

    static void Select(CListCtrl& list, std::initializer_list<int> rows)
    {
        for (int r : rows)
            list.SetItemState(r, LVIS_SELECTED, LVIS_SELECTED);
    }

    CParentWnd m_parent;
    CImageList m_images;
};

inline COLORREF At(const QImage& image, int x, int y)
{
    return GdiRgbToColor(image.pixel(x, y));
}

// Pixels of `colour` in `area`.
inline int CountOf(const QImage& image, const CRect& area, COLORREF colour)
{
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            count += At(image, x, y) == colour ? 1 : 0;
    return count;
}

// Pixels in `area` that are neither `back` nor `other`.
inline int InkIn(const QImage& image, const CRect& area, COLORREF back, COLORREF other = CLR_NONE)
{
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
        {
            const COLORREF pixel = At(image, x, y);
            count += pixel != back && pixel != other ? 1 : 0;
        }
    return count;
}

// The leftmost and rightmost x in `area` holding a pixel other than `back`; -1 when none.
inline std::pair<int, int> InkSpan(const QImage& image, const CRect& area, COLORREF back)
{
    int left = -1;
    int right = -1;
    for (int x = area.left; x < area.right; ++x)
        for (int y = area.top; y < area.bottom; ++y)
            if (At(image, x, y) != back)
            {
                left = left < 0 ? x : left;
                right = x;
                break;
            }
    return {left, right};
}
}  // namespace listex_test
