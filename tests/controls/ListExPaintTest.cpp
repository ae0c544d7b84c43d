// Tests of the extended list's painting: the row painter of owner-drawn lists, the custom-draw
// answers and post-paint of lists the control paints, the background with the sorted column's
// stripe, and the three drawing hooks.
#include <cstring>

#include "tests/controls/ListExTestSupport.h"

namespace {
using namespace listex_test;

// Image colours blended half with the highlight colour (selected rows of a focused list).
COLORREF Blended(COLORREF colour)
{
    // Each channel is the integer mean of the two colours, so 255 against 0 gives 127: the half is
    // rounded down, as the expectations of a blended image assume.
    const COLORREF with = Highlight();
    return RGB((GetRValue(colour) + GetRValue(with)) / 2, (GetGValue(colour) + GetGValue(with)) / 2,
               (GetBValue(colour) + GetBValue(with)) / 2);
}

// The longest run of pixels other than `back` along one line of `area`.
int LongestInkRun(const QImage& image, const CRect& area, COLORREF back)
{
    // A run counts only pixels next to each other on one line, because the run is reset at the
    // start of each line and at every pixel in the background colour. A line of back, ink, ink,
    // back, ink gives 2.
    int longest = 0;
    for (int y = area.top; y < area.bottom; ++y)
    {
        // Starting at zero on each line keeps an ink run at one line's right end from joining the
        // run at the next line's left end.
        int run = 0;
        for (int x = area.left; x < area.right; ++x)
        {
            run = At(image, x, y) != back ? run + 1 : 0;
            // The maximum is taken at every pixel rather than when a run breaks, so a run that
            // reaches the area's right edge still counts.
            longest = std::max(longest, run);
        }
    }
    return longest;
}

// The first and last x on line `y` where the two pictures differ; -1 when they do not.
std::pair<int, int> DiffSpan(const QImage& a, const QImage& b, int y)
{
    // Only a's width is walked and b is read at the same x, so b must be at least as wide as a. A
    // single differing pixel gives first equal to last.
    int first = -1;
    int last = -1;
    for (int x = 0; x < a.width(); ++x)
        if (a.pixel(x, y) != b.pixel(x, y))
        {
            // The first difference fixes `first`; every later one only moves `last`.
            first = first < 0 ? x : first;
            last = x;
        }
    return {first, last};
}

// The fixture's helpers build owner-drawn lists or lists the control paints. The expectations
// below rest on column widths of 80, 60 and 70, so cells A, B and C lie at 0..80, 80..140 and
// 140..210.
class ListExPaint : public ListExFixture
{
protected:
    // Gives the list the focus without a focus rectangle on `row`.
    static void FocusWithoutRectangle(CListCtrl& list, int row)
    {
        // The focus must really be on the list, because the painter's colours depend on it: a
        // focused list highlights its selection, an unfocused one does not.
        list.SetFocus();
        ASSERT_EQ(CWnd::GetFocus(), &list);
        // A mask of LVIS_FOCUSED with state 0 clears only the focus bit and keeps the selection.
        // Without the dotted focus rectangle, the pixels the cases probe show only the fills.
        list.SetItemState(row, 0, LVIS_FOCUSED);
    }

    // Row `item` painted by the list straight into a red picture of `size`, without the
    // list's erase.
    static QImage DrawRowOnRed(CListCtrl& list, int item, const CRect& rcItem, QSize size)
    {
        // Red marks every pixel the painter leaves alone, since the list's erase never runs on
        // this picture.
        QImage image(size, QImage::Format_RGB32);
        image.fill(GdiColorToRgb(Red()));
        HDC dc = GdiCreateImageDC(&image);
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_LISTVIEW;
        dis.itemID = static_cast<UINT>(item);
        dis.itemState = ODS_SELECTED | ODS_FOCUS;  // not read by the painter
        dis.hDC = dc;
        dis.rcItem = rcItem;
        // DrawItem gets the row through the same DRAWITEMSTRUCT the control would send. The
        // picture is read only after the flush and after the DC is deleted.
        list.DrawItem(&dis);
        GdiFlushDC(dc);
        DeleteDC(dc);
        return image;
    }

    static void MoveColumnZeroRight(CListCtrl& list)
    {
        // Column 0 moves to the right end: the display order becomes B, C, A, with A at 130..210.
        int order[] = {1, 2, 0};
        ASSERT_TRUE(list.SetColumnOrderArray(3, order));
    }
};

// ---- The row painter ----

TEST_F(ListExPaint, LabelBoxHugsTheTextOnTheLabelsAlignedSide)
{
    struct Case
    {
        const char* name;
        int format;
        const char* text;
    };
    // Each case measures the label box on the selected row 1. Its width is the text's width plus
    // 8, or plus 12 when centred, capped at the label's 80 pixels. A 24-pixel text gives a
    // 32-pixel box at 0 when left-aligned, at 48 when right-aligned, and a 36-pixel box at 22 when
    // centred.
    const Case cases[] = {
        {"left", LVCFMT_LEFT, "r1c0"},
        {"right", LVCFMT_RIGHT, "r1c0"},
        {"centred", LVCFMT_CENTER, "r1c0"},
        {"empty, left", LVCFMT_LEFT, ""},
        {"empty, centred", LVCFMT_CENTER, ""},
        {"wider than the label", LVCFMT_LEFT, "a label text far wider than its column"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTestList list;
        MakeList(list, LVS_OWNERDRAWFIXED, c.format);
        ASSERT_TRUE(list.SetItemText(1, 0, c.text));
        Select(list, {1});
        FocusWithoutRectangle(list, 1);
        const QImage shot = Shot(list);
        CRect label;
        ASSERT_TRUE(list.GetSubItemRect(1, 0, LVIR_LABEL, &label));
        // Column A's label spans the whole 80-pixel cell, so the box's position can be worked out
        // from the cell alone.
        ASSERT_EQ(label, CRect(0, Row(list, 1).top, 80, Row(list, 1).bottom));
        const int text = list.GetStringWidth(c.text);
        // The cap at 80 is what the "wider than the label" case checks: its box fills the label
        // from edge to edge.
        const int width = std::min(c.format == LVCFMT_CENTER ? text + 12 : text + 8, 80);
        const int left = c.format == LVCFMT_LEFT ? 0 : c.format == LVCFMT_RIGHT ? 80 - width : (80 - width) / 2;
        // On the row's top line only the box carries the highlight, right up to its edges.
        const CRect line(0, label.top, 80, label.top + 1);
        // Between them, the highlight count and the background count add up to all 80 pixels of
        // the line, so the box holds no other colour.
        EXPECT_EQ(CountOf(shot, line, Highlight()), width);
        EXPECT_EQ(At(shot, left, label.top), Highlight());
        EXPECT_EQ(At(shot, left + width - 1, label.top), Highlight());
        EXPECT_EQ(CountOf(shot, line, Back()), 80 - width);
    }
}

TEST_F(ListExPaint, RowPainterCoversEveryPixelOfItsCells)
{
    struct Case
    {
        const char* name;
        int format;
        DWORD exStyle;
        bool selected;
    };
    // Each case paints row 1 straight onto red. The painter must leave no red inside the three
    // cells, whatever the alignment, the selection or the full-row style.
    const Case cases[] = {
        {"plain row", LVCFMT_LEFT, 0, false},
        {"box on the left", LVCFMT_LEFT, 0, true},
        {"box on the right", LVCFMT_RIGHT, 0, true},
        {"box in the middle", LVCFMT_CENTER, 0, true},
        {"full row", LVCFMT_CENTER, LVS_EX_FULLROWSELECT, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTestList list;
        MakeList(list, LVS_OWNERDRAWFIXED, c.format);
        UseImages(list, 0);
        list.SetExtendedStyle(c.exStyle);
        if (c.selected)
            Select(list, {1});
        FocusWithoutRectangle(list, 1);
        const CRect row = Row(list, 1);
        // The picture is 300 wide and the cells end at 210, so 90 columns lie to the right of the
        // row and must stay red.
        const QImage image = DrawRowOnRed(list, 1, row, QSize(300, 200));
        EXPECT_EQ(CountOf(image, CRect(0, row.top, 210, row.bottom), Red()), 0);
        // The painter must not touch anything right of the last column, even in full-row mode.
        EXPECT_EQ(CountOf(image, CRect(210, row.top, 300, row.bottom), Red()), 90 * row.Height()) << "past the cells";
    }
}

TEST_F(ListExPaint, RowColoursFollowSelectionFocusHotItemAndFullRowMode)
{
    struct Case
    {
        const char* name;
        DWORD style;
        DWORD exStyle;
        bool focused;
        bool hot;
        COLORREF label;     // at the label's left edge
        COLORREF labelEnd;  // at its right edge, past the text
        COLORREF icon;      // in the icon area
        COLORREF cell;      // in column B
        COLORREF text;      // of the label
    };
    const COLORREF white = GetSysColor(COLOR_HIGHLIGHTTEXT);
    const COLORREF black = GetSysColor(COLOR_WINDOWTEXT);
    constexpr DWORD kShowSel = LVS_SHOWSELALWAYS;
    constexpr DWORD kFull = LVS_EX_FULLROWSELECT;
    // The x probes are 16 for the label's left edge just after the 16-pixel icon, 79 for the last
    // pixel of column A, 8 inside the icon, and 81 just inside column B. Without full-row mode
    // only the label box changes colour. With it, the colour spreads to the cells, but the icon
    // area keeps the background.
    const Case cases[] = {
        {"highlighted", 0, 0, true, false, Highlight(), Back(), Back(), Back(), white},
        {"hot and highlighted", 0, 0, true, true, Hot(), Back(), Back(), Back(), white},
        {"shown selected without the focus", kShowSel, 0, false, false, BtnFace(), Back(), Back(), Back(), black},
        {"selected without the focus", 0, 0, false, false, Back(), Back(), Back(), Back(), black},
        {"full row, highlighted", 0, kFull, true, false, Highlight(), Highlight(), Back(), Highlight(), white},
        {"full row, hot", 0, kFull, true, true, Hot(), Hot(), Back(), Hot(), white},
        {"full row, shown selected", kShowSel, kFull, false, false, BtnFace(), BtnFace(), Back(), BtnFace(), black},
        {"full row without the focus", 0, kFull, false, false, Back(), Back(), Back(), Back(), black},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTestList list;
        MakeList(list, LVS_OWNERDRAWFIXED | c.style);
        UseImages(list, 0);  // image 0 is never drawn: the icon area shows its fill
        list.SetExtendedStyle(c.exStyle);
        Select(list, {1});
        if (c.focused)
            FocusWithoutRectangle(list, 1);
        // The hot row is set directly on the member, with no mouse message.
        if (c.hot)
            list.m_nHotItem = 1;
        const QImage shot = Shot(list);
        const int top = Row(list, 1).top;
        EXPECT_EQ(At(shot, 16, top), c.label);
        EXPECT_EQ(At(shot, 79, top), c.labelEnd);
        EXPECT_EQ(At(shot, 8, top), c.icon);
        EXPECT_EQ(At(shot, 81, top), c.cell);
        const int text = list.GetStringWidth("r1c0");
        // The label's text begins at 18, which is the 16-pixel icon plus an inset of 2. One pixel
        // in the expected text colour in that span is enough.
        EXPECT_GT(CountOf(shot, CRect(18, top, 18 + text + 2, Row(list, 1).bottom), c.text), 0);
        // The other rows stay plain.
        EXPECT_EQ(At(shot, 16, Row(list, 0).top), Back());
        EXPECT_EQ(At(shot, 81, Row(list, 2).top), Back());
    }
}

TEST_F(ListExPaint, SortedColumnIsTintedWhereItStandsInBothPaintPaths)
{
    struct Case
    {
        const char* name;
        int sortColumn;
        bool tint;
        int hidden;                                // caller's column hidden, -1 none
        std::vector<std::pair<int, bool>> probes;  // x, tinted
    };
    // Sort column numbers are one more than the column index: 2 is column B (80..140), 3 is column
    // C. With B hidden, C moves into 80..150. A hidden sorted column, or a sorted column without
    // the tint, puts no tint anywhere.
    const Case cases[] = {
        {"column B", 2, true, -1, {{40, false}, {81, true}, {139, true}, {140, false}, {250, false}}},
        {"column C behind a hidden B", 3, true, 1, {{40, false}, {80, true}, {149, true}, {150, false}}},
        {"hidden sorted column", 2, true, 1, {}},
        {"tint off", 2, false, -1, {}},
    };
    // Each case runs twice, once owner-drawn and once painted by the control with custom draw,
    // because both paths must lay the same stripe.
    for (DWORD style : {static_cast<DWORD>(LVS_OWNERDRAWFIXED), static_cast<DWORD>(0)})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.name) + (style != 0 ? ", owner-drawn" : ", custom draw"));
            CTestList list;
            MakeList(list, style);
            if (c.hidden >= 0)
                list.ShowColumn(c.hidden, false);
            if (c.tint)
                list.SetSortTint(TRUE, c.sortColumn);
            else
                list.SetSortColumn(c.sortColumn);
            const QImage shot = Shot(list);
            const int rowTop = Row(list, 0).top;
            // A point 20 pixels under the last row checks that the stripe comes from the
            // background and not only from the painted cells.
            const int below = Row(list, 2).bottom + 20;
            for (const auto& [x, tinted] : c.probes)
            {
                // Probe 139 is B's last pixel and 140 is C's first, so the stripe's edges are
                // exact to the pixel.
                EXPECT_EQ(At(shot, x, rowTop), tinted ? Tint() : Back()) << "row, x " << x;
                EXPECT_EQ(At(shot, x, below), tinted ? Tint() : Back()) << "below the rows, x " << x;
            }
            if (c.probes.empty())
            {
                // With no probes, nothing from the first row down to the bottom of the 300 by 200
                // area may carry the tint.
                EXPECT_EQ(CountOf(shot, CRect(0, rowTop, 300, 200), Tint()), 0);
            }
        }
}

TEST_F(ListExPaint, CellsFollowTheHeaderOrderWithTheirColumnsNumberAndAlignment)
{
    struct Case
    {
        const char* name;
        std::vector<int> order;  // caller's columns in display order
        int hidden;
    };
    // The order lists the caller's columns from left to right. A hidden column is left out of the
    // painted row and takes no width, so the cells pack to the left in the order that remains.
    const Case cases[] = {
        {"as inserted", {0, 1, 2}, -1},        {"B hidden", {0, 1, 2}, 1},
        {"dragged to C, A, B", {2, 0, 1}, -1}, {"dragged, B hidden", {2, 0, 1}, 1},
        {"column 0 rightmost", {1, 2, 0}, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTestList list;
        MakeList(list, LVS_OWNERDRAWFIXED);
        std::vector<int> order = c.order;
        ASSERT_TRUE(list.SetColumnOrderArray(3, order.data()));
        if (c.hidden >= 0)
            list.ShowColumn(c.hidden, false);
        // Calls recorded while the list was built are dropped, so only the calls from this paint
        // are counted.
        list.textCalls.clear();
        const QImage shot = Shot(list);
        const CRect row = Row(list, 0);
        std::vector<int> shown;
        for (int column : c.order)
            if (column != c.hidden)
                shown.push_back(column);
        // The text hook is given the caller's column numbers, in display order.
        std::vector<int> hooked;
        for (const TextCall& call : list.textCalls)
            if (call.item == 1)
            {
                hooked.push_back(call.itemColumn);
                EXPECT_EQ(call.recordColumn, call.itemColumn);
                EXPECT_EQ(CString(call.text.c_str()), CellText(1, call.itemColumn));
            }
        EXPECT_EQ(hooked, shown);
        // `left` adds up the widths of the shown columns, so each expected cell starts where the
        // previous one ended.
        int left = 0;
        for (int column : shown)
        {
            SCOPED_TRACE(column);
            const CRect cell(left, row.top, left + kColumnWidths[column], row.bottom);
            left = cell.right;
            const auto [first, last] = InkSpan(shot, cell, Back());
            ASSERT_GE(first, 0) << "the cell's text";
            const int text = list.GetStringWidth(CellText(0, column));
            // Column A (the label, inset 2) is left-aligned, B right-aligned and C centred, inset 6.
            if (column == 0)
            {
                EXPECT_NEAR(first, cell.left + 2, 2);
            }
            else if (column == 1)
            {
                EXPECT_NEAR(last, cell.right - 6 - 1, 2);
            }
            else
            {
                // A centred text sits in the cell minus an inset of 6 on each side. For C at
                // 140..210 with a 30-pixel text, that is 146 + (70 - 12 - 30) / 2 = 160.
                EXPECT_NEAR(first, cell.left + 6 + (cell.Width() - 12 - text) / 2, 2);
            }
        }
        // The area is checked from the last shown cell to x 300 and down to row 2's bottom, so a
        // hidden column leaves no ink behind.
        EXPECT_EQ(InkSpan(shot, CRect(left, row.top, 300, Row(list, 2).bottom), Back()).first, -1)
            << "nothing right of the shown columns";
    }
}

TEST_F(ListExPaint, FocusRectangleOutlinesTheLabelBoxOrTheRow)
{
    struct Case
    {
        const char* name;
        DWORD exStyle;
        bool moved;
        bool leftmost;
        int leftmostWidth;  // of column B, leftmost when column 0 is moved
        int scroll;
        bool selected;
        int left;
        int right;  // expected span, cut to the list's width; -1: box of the label's text
    };
    constexpr DWORD kFull = LVS_EX_FULLROWSELECT;
    // A right of -1 means the box around the label's text, which is 16 + text + 8. Full row runs
    // to 210, the end of the columns, and starts at 16 unless column 0 has been dragged from the
    // label. In the scrolled case, B is 10 wide and the view is scrolled by 5, so the rectangle
    // runs from 10 - 5 = 5 to (10 + 70 + 80) - 5 = 155, which is then cut to the list's 150.
    const Case cases[] = {
        {"label box", 0, false, false, 60, 0, true, 16, -1},
        {"label box of an unselected item", 0, false, false, 60, 0, false, 16, -1},
        {"full row from the label", kFull, false, false, 60, 0, true, 16, 210},
        {"full row of an unselected item", kFull, false, false, 60, 0, false, 16, 210},
        {"full row, column 0 dragged", kFull, true, false, 60, 0, true, 0, 210},
        {"full row, label kept leftmost", kFull, true, true, 60, 0, true, 16, 210},
        // The leftmost column is narrower than the label's offset: the rectangle starts at its
        // right edge, measured from the row's scrolled left edge.
        {"scrolled, narrow leftmost column", kFull, true, true, 10, 5, true, 5, 155},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTestList list;
        // The narrow list holds fewer pixels than the columns' 160, so the horizontal scroll
        // position can be set.
        const int width = c.scroll != 0 ? 150 : 300;
        MakeList(list, LVS_OWNERDRAWFIXED, LVCFMT_LEFT, width);
        UseImages(list);
        list.SetExtendedStyle(c.exStyle);
        if (c.moved)
            MoveColumnZeroRight(list);
        ASSERT_TRUE(list.SetLeftmostLabel(c.leftmost));
        // Column B is set to the case's width in every case. It stays 60 except in the narrow one.
        ASSERT_TRUE(list.SetColumnWidth(1, c.leftmostWidth));
        if (c.scroll != 0)
        {
            list.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, c.scroll), 0);
            // The scroll position is checked, because the expected span depends on it.
            ASSERT_EQ(list.GetScrollPos(SB_HORZ), c.scroll);
        }
        if (c.selected)
            Select(list, {1});
        list.SetFocus();
        // The two shots differ only in the focus bit, so the focus rectangle is their only
        // difference.
        list.SetItemState(1, LVIS_FOCUSED, LVIS_FOCUSED);
        const QImage focused = Shot(list);
        list.SetItemState(1, 0, LVIS_FOCUSED);
        const QImage unfocused = Shot(list);
        // The rectangle's dotted top edge is all that differs on the row's top line.
        const auto [first, last] = DiffSpan(focused, unfocused, Row(list, 1).top);
        const int right = c.right >= 0 ? c.right : c.left + list.GetStringWidth("r1c0") + 8;
        EXPECT_NEAR(first, c.left, 1);
        // The last differing x is the rectangle's right edge minus one, limited by the list's
        // width. In the scrolled case that is min(155, 150) - 1 = 149.
        EXPECT_NEAR(last, std::min(right, width) - 1, 1);
    }
}

TEST_F(ListExPaint, LabelStaysInTheLeftmostCellOrMovesWithColumnZero)
{
    struct Case
    {
        const char* name;
        bool leftmost;
        DWORD exStyle;
        int labelCell;              // left edge of the cell with state image, icon and label
        int columnZeroTextLeft;     // where column 0's text starts
        bool subItemImage;          // column B's own image is drawn
        COLORREF selectedIconArea;  // fill around the check box of the selected row
    };
    constexpr DWORD kFull = LVS_EX_FULLROWSELECT;
    // With column 0 moved to the right, the cells are B 0..60, C 60..130 and A 130..210. When the
    // label is kept leftmost, it sits in B's cell and A's text starts at 130 + 6. Otherwise, it
    // sits in A's cell after the 16-pixel check box and the 16-pixel icon, at 130 + 32 + 2.
    const Case cases[] = {
        {"kept leftmost", true, 0, 0, 130 + 6, false, Back()},
        {"kept leftmost, full row", true, kFull, 0, 130 + 6, false, Back()},
        {"with column 0", false, 0, 130, 130 + 32 + 2, true, Back()},
        {"with column 0, full row", false, kFull, 130, 130 + 32 + 2, true, Highlight()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTestList list;
        MakeList(list, LVS_OWNERDRAWFIXED);
        UseImages(list);
        list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_SUBITEMIMAGES | c.exStyle);
        // Rows 0 and 1 give column B image 2, which shows blue, so the expectations can tell B's
        // own image from the item's green image 1.
        list.SetItem(0, 1, LVIF_IMAGE, nullptr, 2, 0, 0, 0);
        list.SetItem(1, 1, LVIF_IMAGE, nullptr, 2, 0, 0, 0);
        MoveColumnZeroRight(list);
        ASSERT_TRUE(list.SetLeftmostLabel(c.leftmost));
        Select(list, {1});
        FocusWithoutRectangle(list, 1);
        const QImage shot = Shot(list);
        const CRect row = Row(list, 0);
        const COLORREF black = GetSysColor(COLOR_WINDOWTEXT);
        // The check box occupies the first 16 pixels of the label's cell, and some of its pixels
        // are in the window-text colour.
        EXPECT_GT(CountOf(shot, CRect(c.labelCell, row.top, c.labelCell + 16, row.bottom), black), 0) << "check box";
        // The item image is a full 16 by 16 block of green, so exactly 256 pixels sit right after
        // the check box.
        EXPECT_EQ(CountOf(shot, CRect(c.labelCell + 16, row.top, c.labelCell + 32, row.top + 16), Green()), 256)
            << "item image";
        EXPECT_EQ(CountOf(shot, row, Green()), 256) << "one item image only";
        // When the label takes over B's cell, B's own image gives way to the item image. It is
        // drawn only when the label stays with column 0.
        EXPECT_EQ(CountOf(shot, row, Blue()), c.subItemImage ? 256 : 0) << "column B's image";
        // Column 0's text: after the label's icon, or inset 6 in a cell of its own.
        const int from = c.leftmost ? 130 : 162;
        EXPECT_NEAR(InkSpan(shot, CRect(from, row.top, 210, row.bottom), Back()).first, c.columnZeroTextLeft, 2);
        // The selected row: the label box starts after the icon, in full-row mode the label
        // cell of a moved column 0 is highlighted whole.
        const CRect selected = Row(list, 1);
        // Only in full-row mode with the label in a moved column 0 is the cell highlighted whole.
        // In every other case, the area around the check box keeps the background.
        EXPECT_EQ(At(shot, c.labelCell, selected.top), c.selectedIconArea);
        EXPECT_EQ(At(shot, c.labelCell + 32, selected.top), Highlight());
    }
}

TEST_F(ListExPaint, SubItemImagesReserveRoomAndShowTheirOwnImage)
{
    struct Case
    {
        const char* name;
        int image;
        bool drawn;
        int room;
    };
    // Image index 0 leaves the cell as text only. A negative index keeps 16 pixels free without
    // drawing. A positive index draws that image and keeps the same room.
    const Case cases[] = {
        {"index 0: no image, no room", 0, false, 0},
        {"negative index: room only", -2, false, 16},
        {"positive index: its image", 2, true, 16},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTestList list;
        MakeList(list, LVS_OWNERDRAWFIXED);
        UseImages(list, 0);
        list.SetExtendedStyle(LVS_EX_SUBITEMIMAGES);
        ASSERT_TRUE(list.SetItem(0, 2, LVIF_IMAGE, nullptr, c.image, 0, 0, 0));
        const QImage shot = Shot(list);
        const CRect row = Row(list, 0);
        // Column C: 140..210, centred text.
        EXPECT_EQ(CountOf(shot, CRect(140, row.top, 156, row.bottom), Blue()), c.drawn ? 256 : 0);
        const auto [first, last] = InkSpan(shot, CRect(157, row.top, 210, row.bottom), Back());
        const int text = list.GetStringWidth(CellText(0, 2));
        const int textLeft = 140 + 6 + c.room;
        // The centred text fills what lies between the inset and the image room on the left and
        // 204, which is 210 minus the inset, on the right. With room 16 and a 30-pixel text, the
        // text starts at 162 + (204 - 162 - 30) / 2 = 168.
        EXPECT_NEAR(first, textLeft + (204 - textLeft - text) / 2, 2);
        EXPECT_GT(last, first);
    }
}

TEST_F(ListExPaint, ActivationStylesUnderlineTheirRowsInTheHotColour)
{
    struct Case
    {
        const char* name;
        DWORD exStyle;
        bool font;                 // the list has a font of its own
        std::vector<bool> marked;  // rows 0 (hot) and 1 (selected): hot colour and underline
    };
    // Row 0 is hot and row 1 is selected. Each case's flags say whether the row's text is drawn in
    // the hot colour. The underline also needs the list's own font, as the last case shows.
    const Case cases[] = {
        {"two-click: selected rows", LVS_EX_TWOCLICKACTIVATE, true, {false, true}},
        {"one-click alone: none", LVS_EX_ONECLICKACTIVATE, true, {false, false}},
        {"one-click with underline: the hot row", LVS_EX_ONECLICKACTIVATE | LVS_EX_UNDERLINEHOT, true, {true, false}},
        {"without a font: colour only", LVS_EX_TWOCLICKACTIVATE, false, {false, true}},
    };
    // The font is made once, before the loop, so it outlives every list that uses it.
    CFont font;
    const LOGFONT logFont = GdiDefaultGuiLogFont();
    ASSERT_TRUE(font.CreateFontIndirect(&logFont));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTestList list;
        MakeList(list, LVS_OWNERDRAWFIXED);
        if (c.font)
            list.SetFont(&font);
        list.SetExtendedStyle(c.exStyle);
        Select(list, {1});
        list.m_nHotItem = 0;
        const QImage shot = Shot(list);
        for (int r = 0; r < 2; ++r)
        {
            SCOPED_TRACE(r);
            const CRect row = Row(list, r);
            const CRect cellB(80, row.top, 140, row.bottom);
            const int text = list.GetStringWidth(CellText(r, 1));
            const bool marked = c.marked[static_cast<size_t>(r)];
            // Hot ink and window-text ink must be present in opposite cases, so a marked row has
            // no text left in the normal colour.
            EXPECT_EQ(CountOf(shot, cellB, Hot()) > 0, marked) << "hot ink";
            EXPECT_EQ(CountOf(shot, cellB, GetSysColor(COLOR_WINDOWTEXT)) > 0, !marked);
            // An underline makes one run of ink about as wide as the text, while letters alone
            // break up into shorter runs. A run of at least the text width minus 1 therefore means
            // an underline.
            EXPECT_EQ(LongestInkRun(shot, cellB, Back()) >= text - 1, marked && c.font) << "underline";
        }
    }
}

TEST_F(ListExPaint, OwnerDataRowsShowTheParentsTextsAndImages)
{
    CTestList list;
    // With LVS_OWNERDATA, the list holds no items of its own: the count comes from
    // LVM_SETITEMCOUNT, and the texts and images come from the parent's callback.
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA | LVS_OWNERDRAWFIXED,
                            CRect(0, 0, 300, 200), &m_parent, 100));
    for (int c = 0; c < 3; ++c)
        ASSERT_EQ(list.InsertColumn(c, "", LVCFMT_LEFT, kColumnWidths[c]), c);
    list.SendMessage(LVM_SETITEMCOUNT, 2);
    list.SetImageList(&m_images, LVSIL_SMALL);
    // The callback writes into the list's buffer, limited to cchTextMax. It gives each row the
    // image one past its index, so row 0 shows green image 1 and row 1 shows blue image 2.
    m_parent.dispInfo = [](NMLVDISPINFOA& info) {
        if ((info.item.mask & LVIF_TEXT) != 0)
            std::snprintf(info.item.pszText, static_cast<size_t>(info.item.cchTextMax), "%s",
                          CellText(info.item.iItem, info.item.iSubItem).GetString());
        if ((info.item.mask & LVIF_IMAGE) != 0)
            info.item.iImage = info.item.iItem + 1;
    };
    const QImage shot = Shot(list);
    const COLORREF images[] = {Green(), Blue()};
    for (int r = 0; r < 2; ++r)
    {
        SCOPED_TRACE(r);
        const CRect row = Row(list, r);
        EXPECT_EQ(CountOf(shot, CRect(0, row.top, 16, row.top + 16), images[r]), 256) << "the parent's image";
        for (int c = 0; c < 3; ++c)
        {
            // Every column here is left-aligned. Column 0's text follows the icon at 16 + 2, and
            // the others start at their cell's left edge plus the inset of 6.
            const int left = c == 0 ? 18 : c == 1 ? 86 : 146;
            const int text = list.GetStringWidth(CellText(r, c));
            // Each text's ink must span from its left edge to the edge plus its measured width, so
            // nothing is cut off and nothing is added.
            EXPECT_NEAR(InkSpan(shot, CRect(left - 2, row.top, left + 40, row.bottom), Back()).first, left, 2) << c;
            EXPECT_NEAR(InkSpan(shot, CRect(left - 2, row.top, left + 40, row.bottom), Back()).second, left + text - 1,
                        2)
                << c;
        }
    }
}

TEST_F(ListExPaint, ARowTheControlCannotReadIsPaintedInTheBackground)
{
    CTestList list;
    MakeList(list, LVS_OWNERDRAWFIXED);
    ASSERT_TRUE(list.SetBkColor(RGB(10, 200, 30)));
    // The list has no item 7, so the painter has nothing to read for it.
    const QImage image = DrawRowOnRed(list, 7, CRect(10, 5, 110, 25), QSize(120, 30));
    // The whole 100 by 20 rectangle takes the list's background colour and nothing else.
    EXPECT_EQ(CountOf(image, CRect(10, 5, 110, 25), RGB(10, 200, 30)), 100 * 20);
    // Every pixel outside the rectangle stays red, so the painter keeps within rcItem.
    EXPECT_EQ(CountOf(image, CRect(0, 0, 120, 30), Red()), 120 * 30 - 100 * 20);
    EXPECT_TRUE(list.textCalls.empty());
}

TEST_F(ListExPaint, FetchItemReadsTextsOfAnyLengthWhole)
{
    struct Case
    {
        std::size_t length;
        int buffer;  // the last buffer's size
    };
    // The buffer starts at 128 and doubles. A text of 126 fits, but 127 and 128 already need 256,
    // and 300 needs 512. The read is repeated with a larger buffer until the text ends at least 2
    // characters before the buffer's end.
    const Case cases[] = {{0, 128}, {126, 128}, {127, 256}, {128, 256}, {300, 512}};
    CTestList list;
    MakeList(list, LVS_OWNERDRAWFIXED);
    // Selecting row 1 lets the returned state show that the item's state is read along with its
    // text.
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.length);
        const std::string text(c.length, 'x');
        ASSERT_TRUE(list.SetItemText(1, 2, text.c_str()));
        // The caller owns both the returned item and its text buffer, and frees them with delete[]
        // and delete.
        LVITEM* item = list.FetchItem(1, 2);
        ASSERT_NE(item, nullptr);
        EXPECT_STREQ(item->pszText, text.c_str());
        EXPECT_EQ(item->cchTextMax, c.buffer);
        EXPECT_EQ(item->iSubItem, 2);
        EXPECT_EQ(item->state & LVIS_SELECTED, LVIS_SELECTED);
        delete[] item->pszText;
        delete item;
    }
    // There is no row 5, and a row that cannot be read gives a null pointer.
    EXPECT_EQ(list.FetchItem(5, 0), nullptr);
}

// ---- The drawing hooks ----

TEST_F(ListExPaint, SubItemTextAlignsByTheColumnFormatAndStaysInItsRectangle)
{
    struct Case
    {
        const char* name;
        int format;
        const char* text;
        CRect rect;
        int first;  // expected first ink column, -1 none
    };
    CTestList list;
    MakeList(list, LVS_OWNERDRAWFIXED);
    QImage probe(1, 1, QImage::Format_RGB32);
    HDC probeDc = GdiCreateImageDC(&probe);
    // The width is measured on a DC that has the same default font as the pictures below, so the
    // expected positions match what is drawn.
    const int width = CDC::FromHandle(probeDc)->GetTextExtent("text", 4).cx;
    DeleteDC(probeDc);
    const CRect rect(10, 0, 90, 20);
    // In an 80-pixel rectangle at 10, right alignment puts the text at 90 minus its width, and
    // centring puts it at 10 plus half of what is left over. When the right and centre bits are
    // set together, the text is centred. An empty text or a zero-width rectangle puts no ink down.
    const Case cases[] = {
        {"left", LVCFMT_LEFT, "text", rect, 10},
        {"right", LVCFMT_RIGHT, "text", rect, 90 - width},
        {"centred", LVCFMT_CENTER, "text", rect, 10 + (80 - width) / 2},
        {"right and centre bits: centred", LVCFMT_RIGHT | LVCFMT_CENTER, "text", rect, 10 + (80 - width) / 2},
        {"empty text", LVCFMT_LEFT, "", rect, -1},
        {"no width", LVCFMT_LEFT, "text", CRect(10, 0, 10, 20), -1},
        {"too long: cut with an ellipsis", LVCFMT_LEFT, "a text much too long for eighty pixels", rect, 10},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        QImage image(100, 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        HDC dc = GdiCreateImageDC(&image);
        CDC* pDC = CDC::FromHandle(dc);
        std::string text = c.text;
        LVITEM item{};
        item.pszText = text.data();
        LVCOLUMN column{};
        column.fmt = c.format;
        CRect target = c.rect;
        // The qualified name calls CListExCore's own version, without virtual dispatch, whatever
        // CTestList puts in its place.
        list.CListExCore::DrawSubItemText(pDC, &item, &column, &target);
        GdiFlushDC(dc);
        DeleteDC(dc);
        const auto [first, last] = InkSpan(image, CRect(0, 0, 100, 20), RGB(255, 255, 255));
        if (c.first < 0)
        {
            EXPECT_EQ(first, -1);
            continue;
        }
        EXPECT_NEAR(first, c.first, 2);
        // Even an over-long text ends before the rectangle's right edge.
        EXPECT_LT(last, c.rect.right);
    }
}

TEST_F(ListExPaint, ImageHooksDrawTheIndexedImageClippedToTheirRectangle)
{
    struct Case
    {
        const char* name;
        bool state;  // DrawStateImage, else DrawItemImage
        int image;   // iImage, or the state image index in bits 12..15
        CRect rect;
        bool selected;
        COLORREF colour;
        int pixels;
    };
    const CRect room(10, 2, 40, 30);
    // Image 0 and indexes the list lacks draw nothing. A rectangle draws one pixel more than its
    // size in each direction: 10 by 10 gives 11 by 11. State index n is image n - 1, and the
    // clipped state image at 10..14 shows 5 columns of 16 rows, 80 pixels.
    const Case cases[] = {
        {"image 0 is not drawn", false, 0, room, false, Red(), 0},
        {"image 1", false, 1, room, false, Green(), 256},
        {"one pixel more than the rectangle", false, 1, CRect(10, 2, 20, 12), false, Green(), 11 * 11},
        {"an image the list does not have", false, 7, room, false, Green(), 0},
        {"selected in the focused list: blended", false, 2, room, true, Blended(Blue()), 256},
        {"no state image", true, 0, room, false, Red(), 0},
        {"state 2 is image 1", true, 2, room, false, Green(), 256},
        {"state 3 clipped", true, 3, CRect(10, 2, 14, 30), false, Blue(), 5 * 16},
        {"state beyond the list", true, 9, room, false, Blue(), 0},
    };
    CTestList list;
    MakeList(list, LVS_OWNERDRAWFIXED);
    list.SetImageList(&m_images, LVSIL_SMALL);
    list.SetImageList(&m_images, LVSIL_STATE);
    // The list has the focus, so a selected item counts as selected in a focused list and its
    // image is drawn blended.
    list.SetFocus();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        QImage image(50, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        HDC dc = GdiCreateImageDC(&image);
        LVITEM item{};
        // In the state cases iImage is 1, which is green. A hook that drew iImage instead of the
        // state image would paint green where blue is expected, or paint where nothing is
        // expected.
        item.iImage = c.state ? 1 : c.image;
        item.state =
            (c.state ? INDEXTOSTATEIMAGEMASK(static_cast<UINT>(c.image)) : 0) | (c.selected ? LVIS_SELECTED : 0);
        CRect rect = c.rect;
        if (c.state)
            list.DrawStateImage(CDC::FromHandle(dc), &item, &rect);
        else
            list.DrawItemImage(CDC::FromHandle(dc), &item, &rect);
        GdiFlushDC(dc);
        DeleteDC(dc);
        EXPECT_EQ(CountOf(image, CRect(0, 0, 50, 40), c.colour), c.pixels);
        // Every other pixel must stay white, so the hook draws nothing outside its image.
        EXPECT_EQ(CountOf(image, CRect(0, 0, 50, 40), RGB(255, 255, 255)), 50 * 40 - c.pixels);
        if (c.pixels > 0)
        {
            // The image is drawn from the rectangle's top-left corner.
            EXPECT_EQ(At(image, c.rect.left, c.rect.top), c.colour) << "at the rectangle's corner";
        }
    }
}

// ---- Custom draw ----

TEST_F(ListExPaint, CustomDrawAnswersEachStageAndSetsTheCellBackground)
{
    struct Case
    {
        const char* name;
        DWORD stage;
        int subItem;
        DWORD exStyle;
        int sortColumn;  // tinted; 0 none
        int hidden;
        LRESULT answer;
        COLORREF textBack;  // CLR_NONE: left as it came
    };
    constexpr DWORD kSub = CDDS_SUBITEM | CDDS_ITEMPREPAINT;
    // The sort column is one-based, with 0 meaning none. Column 0's cell always asks for
    // post-paint. Other cells ask for it only with sub-item images. A tinted cell also gets
    // CDRF_NEWFONT and the tint as its text background. In the last case, with B hidden, sub-item
    // 1 is taken as the caller's column C, sort number 3.
    const Case cases[] = {
        {"pre-paint", CDDS_PREPAINT, 0, 0, 0, -1, CDRF_NOTIFYITEMDRAW, CLR_NONE},
        {"item pre-paint", CDDS_ITEMPREPAINT, 0, 0, 0, -1, CDRF_NOTIFYSUBITEMDRAW, CLR_NONE},
        {"post-paint", CDDS_POSTPAINT, 0, 0, 0, -1, CDRF_DODEFAULT, CLR_NONE},
        {"item post-paint", CDDS_ITEMPOSTPAINT, 0, 0, 0, -1, CDRF_DODEFAULT, CLR_NONE},
        {"cell of column 0", kSub, 0, 0, 0, -1, CDRF_NOTIFYPOSTPAINT, Back()},
        {"other cell", kSub, 1, 0, 0, -1, CDRF_DODEFAULT, Back()},
        {"other cell with sub-item images", kSub, 2, LVS_EX_SUBITEMIMAGES, 0, -1, CDRF_NOTIFYPOSTPAINT, Back()},
        {"tinted cell", kSub, 1, 0, 2, -1, CDRF_NEWFONT | CDRF_NOTIFYPOSTPAINT, Tint()},
        {"tinted cell of column 0", kSub, 0, 0, 1, -1, CDRF_NEWFONT | CDRF_NOTIFYPOSTPAINT, Tint()},
        {"cell beside the tinted one", kSub, 2, 0, 2, -1, CDRF_DODEFAULT, Back()},
        {"hidden sorted column", kSub, 1, 0, 2, 1, CDRF_DODEFAULT, Back()},
        {"tinted column behind a hidden one", kSub, 1, 0, 3, 1, CDRF_NEWFONT | CDRF_NOTIFYPOSTPAINT, Tint()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTestList list;
        MakeList(list);
        list.SetExtendedStyle(c.exStyle);
        if (c.hidden >= 0)
            list.ShowColumn(c.hidden, false);
        if (c.sortColumn != 0)
            list.SetSortTint(TRUE, c.sortColumn);
        // The notification is built as the control would send it, for item 1 and the case's stage
        // and cell.
        NMLVCUSTOMDRAW draw{};
        draw.nmcd.hdr.hwndFrom = list.GetSafeHwnd();
        draw.nmcd.hdr.code = NM_CUSTOMDRAW;
        draw.nmcd.dwDrawStage = c.stage;
        draw.nmcd.dwItemSpec = 1;
        draw.iSubItem = c.subItem;
        // The marker text colour must come back unchanged. The text background starts as CLR_NONE,
        // so any background that is set shows up.
        draw.clrText = RGB(1, 2, 3);
        draw.clrTextBk = CLR_NONE;
        // The answer starts at -1, so a stage left unanswered cannot pass for an expected 0.
        LRESULT answer = -1;
        static_cast<CListExCore&>(list).OnCustomDraw(&draw.nmcd.hdr, &answer);
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(draw.clrTextBk, c.textBack);
        EXPECT_EQ(draw.clrText, RGB(1, 2, 3));
    }
}

TEST_F(ListExPaint, CustomDrawRepaintsIconAreasAfterTheControl)
{
    struct Probe
    {
        int x;
        bool middle;  // of the row, else its second line
        COLORREF colour;
    };
    struct Case
    {
        const char* name;
        DWORD style;
        DWORD exStyle;
        bool focused;
        bool hotRow;
        int hidden;
        bool moved;      // display order B, A, C
        int firstWidth;  // of column 0; 0 unchanged
        std::vector<Probe> probes;
        COLORREF absent;  // a colour that must not be in the row
    };
    constexpr DWORD kFull = LVS_EX_FULLROWSELECT | LVS_EX_SUBITEMIMAGES;
    // The probes read the row's middle (top + 8) or its second line (top + 1). In full-row cases,
    // B's image at 84..100 sits past its 4-pixel margin, so 88 lies in the image and 97 on the
    // second line lies in the row's fill. `absent` is a colour, such as image 0's red, that must
    // be painted over everywhere in the row.
    const Case cases[] = {
        // Column 0's image 0 (red), drawn by the control, is filled over.
        {"image 0 of column 0", 0, 0, false, false, -1, false, 0, {{8, true, Back()}}, Red()},
        // Column 0 no wider than the margin: filled, no images of the core's.
        {"column 0 of 4 pixels", 0, LVS_EX_CHECKBOXES, false, false, -1, false, 4, {{2, true, Back()}}, CLR_NONE},
        // The check box the control drew is filled over and drawn again by the core.
        {"check box",
         0,
         LVS_EX_CHECKBOXES,
         false,
         false,
         -1,
         false,
         0,
         {{2, true, GetSysColor(COLOR_WINDOWTEXT)}},
         CLR_NONE},
        // Column B's image (blue): highlight fill and half blending, margin 4 included; the
        // leftmost column keeps the background.
        {"full-row selection, focused",
         0,
         kFull,
         true,
         false,
         -1,
         false,
         0,
         {{8, true, Back()}, {88, true, Blended(Blue())}, {97, false, Highlight()}, {99, false, Highlight()}},
         CLR_NONE},
        {"full-row selection, hot",
         0,
         kFull | LVS_EX_ONECLICKACTIVATE,
         true,
         true,
         -1,
         false,
         0,
         {{88, true, Blended(Blue())}, {97, false, Hot()}},
         CLR_NONE},
        {"full-row selection shown without the focus",
         LVS_SHOWSELALWAYS,
         kFull,
         false,
         false,
         -1,
         false,
         0,
         {{88, true, Blue()}, {97, false, BtnFace()}},
         CLR_NONE},
        // B leftmost keeps the background around its image; column 0 in the middle is highlighted.
        {"full-row selection, column 0 dragged",
         0,
         kFull,
         true,
         false,
         -1,
         true,
         0,
         {{8, true, Blended(Blue())}, {17, false, Back()}, {68, true, Highlight()}},
         Red()},
        // Column C (blue) shown in B's place: its own image, not B's (green).
        {"behind a hidden column", 0, LVS_EX_SUBITEMIMAGES, false, false, 1, false, 0, {{88, true, Blue()}}, Green()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTestList list;
        MakeList(list, c.style);
        UseImages(list, 0);
        list.SetExtendedStyle(c.exStyle);
        for (int r = 0; r < 3; ++r)
        {
            // When a column will be hidden, B gets green image 1 and C keeps blue image 2, so
            // finding blue in B's place shows it is C's own image.
            list.SetItem(r, 1, LVIF_IMAGE, nullptr, c.hidden >= 0 ? 1 : 2, 0, 0, 0);
            list.SetItem(r, 2, LVIF_IMAGE, nullptr, 2, 0, 0, 0);
        }
        if (c.hidden >= 0)
            list.ShowColumn(c.hidden, false);
        if (c.moved)
        {
            // The display order becomes B, A, C: B's image sits at the row's left, and column 0
            // covers 60..140, so 68 lies in its highlighted cell.
            int order[] = {1, 0, 2};
            ASSERT_TRUE(list.SetColumnOrderArray(3, order));
        }
        if (c.firstWidth != 0)
            list.SetColumnWidth(0, c.firstWidth);
        Select(list, {1});
        if (c.focused)
            FocusWithoutRectangle(list, 1);
        if (c.hotRow)
            list.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(40, MidY(list, 1)));
        const QImage shot = Shot(list);
        const CRect row = Row(list, 1);
        for (const Probe& p : c.probes)
            EXPECT_EQ(At(shot, p.x, p.middle ? row.top + 8 : row.top + 1), p.colour) << "x " << p.x;
        if (c.absent != CLR_NONE)
        {
            EXPECT_EQ(CountOf(shot, row, c.absent), 0);
        }
    }
}

TEST_F(ListExPaint, EraseLaysTheStripeAcrossTheWholeClipBox)
{
    struct Case
    {
        const char* name;
        int width;  // of the list
        int scroll;
        CRect clip;
        int stripeLeft;  // -1: the control erases, no stripe
        int stripeRight;
    };
    // The sort column is B, at 80..140, and the stripe is drawn only where it overlaps the clip
    // box. If the two only touch, as with a clip ending at 80, the control erases and leaves no
    // stripe. Scrolling by 10 moves the stripe to 70..130.
    const Case cases[] = {
        {"stripe inside the clip box", 300, 0, CRect(0, 0, 300, 200), 80, 140},
        {"clip box inside the stripe", 300, 0, CRect(90, 0, 130, 200), 80, 140},
        {"clip box beside the stripe", 300, 0, CRect(150, 0, 300, 200), -1, -1},
        {"stripe touching the clip box", 300, 0, CRect(0, 0, 80, 200), -1, -1},
        {"scrolled by 10", 150, 10, CRect(0, 0, 150, 200), 70, 130},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTestList list;
        MakeList(list, 0, LVCFMT_LEFT, c.width);
        list.SetSortTint(TRUE, 2);
        if (c.scroll != 0)
            list.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, c.scroll), 0);
        QImage image(300, 200, QImage::Format_RGB32);
        // Red marks the area outside the clip box, which the erase must not touch.
        image.fill(GdiColorToRgb(Red()));
        HDC dc = GdiCreateImageDC(&image);
        CDC::FromHandle(dc)->IntersectClipRect(&c.clip);
        // WM_ERASEBKGND must report the background as erased.
        EXPECT_TRUE(list.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0));
        GdiFlushDC(dc);
        DeleteDC(dc);
        for (int x = 0; x < 300; ++x)
        {
            const bool inClip = x >= c.clip.left && x < c.clip.right;
            const bool inStripe = x >= c.stripeLeft && x < c.stripeRight;
            // Outside the clip box the pixel stays red. Inside, it is the tint within the stripe
            // and the background everywhere else.
            const COLORREF want = !inClip ? Red() : inStripe ? Tint() : Back();
            // Only the top and bottom lines are checked, because the stripe is expected to run the
            // full height of the clip box.
            for (int y : {0, 199})
                ASSERT_EQ(At(image, x, y), want) << "x " << x << ", y " << y;
        }
    }
}
}  // namespace
