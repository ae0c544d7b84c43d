#include "controls/ListCtrlEx.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiQt.h"
#include "platform/settings/Profile.h"

namespace
{
// A parent that remembers the column its list reported as clicked.
class CListParent : public CWnd
{
public:
    int clickedColumn = -2;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        const BOOL handled = CWnd::OnNotify(wParam, lParam, pResult);
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        if (!handled && hdr->code == LVN_COLUMNCLICK)
            clickedColumn = reinterpret_cast<NMLISTVIEW*>(lParam)->iSubItem;
        return TRUE;
    }
};

constexpr const char* kHeadings[] = {"A", "B", "C", "D"};
constexpr int kWidths[] = {50, 60, 70, 80};

CString CellText(int row, int column)
{
    return CString(("r" + std::to_string(row) + "c" + std::to_string(column)).c_str());
}

class ListCtrlExTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "Parent", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                                      nullptr));
        m_path = std::filesystem::temp_directory_path() /
                 ("controls_listex_" + std::to_string(::getpid()) + ".conf");
        std::filesystem::remove(m_path);
        setenv("VELMO_CONFIG", m_path.c_str(), 1);
    }
    void TearDown() override
    {
        m_parent.DestroyWindow();
        AfxPumpPendingMessages();
        std::filesystem::remove(m_path);
        unsetenv("VELMO_CONFIG");
    }

    // Four hideable columns A..D and three rows whose cells are "r<row>c<column>", item data 10 + row.
    void MakeList(CListCtrlEx& list, DWORD style = 0)
    {
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS | style,
                                CRect(0, 0, 360, 200), &m_parent, 100));
        for (int c = 0; c < 4; ++c)
        {
            ASSERT_EQ(list.InsertColumn(c, kHeadings[c], c == 1 ? LVCFMT_RIGHT : LVCFMT_LEFT, kWidths[c]), c);
            list.SetColumnHideable(c, true);
        }
        for (int r = 0; r < 3; ++r)
        {
            ASSERT_EQ(list.InsertItem(LVIF_TEXT | LVIF_PARAM, r, CellText(r, 0), 0, 0, 0, 10 + r), r);
            for (int c = 1; c < 4; ++c)
                list.SetItemText(r, c, CellText(r, c));
        }
    }

    // Headings of the native control's columns in display order.
    static std::string NativeDisplay(CListCtrlEx& list)
    {
        const int count = list.GetHeaderCtrl()->GetItemCount();
        std::vector<int> order(static_cast<std::size_t>(count));
        list.DefWindowProc(LVM_GETCOLUMNORDERARRAY, order.size(), reinterpret_cast<LPARAM>(order.data()));
        std::string shown;
        for (int index : order)
        {
            char text[8] = {};
            LVCOLUMN column{};
            column.mask = LVCF_TEXT;
            column.pszText = text;
            column.cchTextMax = sizeof text;
            list.DefWindowProc(LVM_GETCOLUMNA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column));
            shown += text;
        }
        return shown;
    }

    static std::vector<int> CallerOrder(CListCtrlEx& list)
    {
        std::vector<int> order(4);
        EXPECT_TRUE(list.GetColumnOrderArray(order.data(), 4));
        return order;
    }

    void ClickHeader(CListCtrlEx& list, int ctrlColumn)
    {
        NMLISTVIEW click{};
        click.hdr.hwndFrom = list.GetSafeHwnd();
        click.hdr.idFrom = 100;
        click.hdr.code = LVN_COLUMNCLICK;
        click.iItem = -1;
        click.iSubItem = ctrlColumn;
        m_parent.SendMessage(WM_NOTIFY, 100, reinterpret_cast<LPARAM>(&click));
    }

    CListParent m_parent;
    std::filesystem::path m_path;
};

// Steps: "h<c>" hide, "s<c>" show, "o<cccc>" caller order array, "k<n>" click control column n.
struct ColumnCase
{
    const char* name;
    std::vector<std::string> steps;
    std::string nativeDisplay;
    std::vector<int> callerOrder;
    std::vector<int> widths;
    int sortColumn;
};

TEST_F(ListCtrlExTest, HideShowReorderAndSortKeepBothNumberings)
{
    const std::vector<ColumnCase> cases = {
        {"untouched", {}, "ABCD", {0, 1, 2, 3}, {50, 60, 70, 80}, 0},
        {"hide a middle column", {"h1"}, "ACD", {0, 1, 2, 3}, {50, 0, 70, 80}, 0},
        {"hide and show again", {"h1", "s1"}, "ABCD", {0, 1, 2, 3}, {50, 60, 70, 80}, 0},
        {"hide column 0", {"h0"}, "BCD", {0, 1, 2, 3}, {0, 60, 70, 80}, 0},
        {"hide column 0 and show it", {"h0", "s0"}, "ABCD", {0, 1, 2, 3}, {50, 60, 70, 80}, 0},
        {"reorder", {"o3012"}, "DABC", {3, 0, 1, 2}, {50, 60, 70, 80}, 0},
        {"reorder then hide", {"o3012", "h0"}, "DBC", {3, 0, 1, 2}, {0, 60, 70, 80}, 0},
        {"hide, reorder, show", {"h2", "o2310", "s2"}, "CDBA", {2, 3, 1, 0}, {50, 60, 70, 80}, 0},
        {"hide every column but one", {"h0", "h1", "h2", "h3"}, "D", {0, 1, 2, 3}, {0, 0, 0, 80}, 0},
        {"click a column", {"k2"}, "ABCD", {0, 1, 2, 3}, {50, 60, 70, 80}, 3},
        {"click it twice", {"k2", "k2"}, "ABCD", {0, 1, 2, 3}, {50, 60, 70, 80}, -3},
        {"click behind a hidden column", {"h1", "k1"}, "ACD", {0, 1, 2, 3}, {50, 0, 70, 80}, 3},
        {"sorted column follows a hide", {"k3", "h1"}, "ACD", {0, 1, 2, 3}, {50, 0, 70, 80}, 4},
    };
    for (const ColumnCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        CListCtrlEx list;
        MakeList(list);
        for (const std::string& step : test.steps)
        {
            const int value = step[1] - '0';
            switch (step[0])
            {
            case 'h': list.ShowColumn(value, false); break;
            case 's': list.ShowColumn(value, true); break;
            case 'k': ClickHeader(list, value); break;
            case 'o':
            {
                std::vector<int> order;
                for (std::size_t i = 1; i < step.size(); ++i)
                    order.push_back(step[i] - '0');
                ASSERT_TRUE(list.SetColumnOrderArray(static_cast<int>(order.size()), order.data()));
                break;
            }
            default: FAIL() << step;
            }
        }
        EXPECT_EQ(NativeDisplay(list), test.nativeDisplay);
        EXPECT_EQ(CallerOrder(list), test.callerOrder);
        for (int c = 0; c < 4; ++c)
        {
            EXPECT_EQ(list.GetColumnWidth(c), list.IsColumnShown(c) ? test.widths[static_cast<std::size_t>(c)] : 0)
                << c;
            EXPECT_EQ(list.IsColumnShown(c), test.widths[static_cast<std::size_t>(c)] != 0) << c;
            for (int r = 0; r < 3; ++r)
                EXPECT_EQ(list.GetItemText(r, c), CellText(r, c)) << r << "," << c;
        }
        EXPECT_EQ(list.GetSortColumn(), test.sortColumn);
        EXPECT_EQ(list.GetItemData(1), 11u);
        if (test.sortColumn != 0)
        {
            EXPECT_EQ(m_parent.clickedColumn, std::abs(test.sortColumn) - 1);
            // The header marks the sorted column where the control shows it.
            const int sorted = std::abs(test.sortColumn) - 1;
            if (list.IsColumnShown(sorted))
            {
                HDITEM item{};
                item.mask = HDI_FORMAT;
                ASSERT_TRUE(list.GetHeaderCtrl()->GetItem(list.ColumnToCtrlIndex(sorted), &item));
                EXPECT_EQ(item.fmt & (HDF_SORTUP | HDF_SORTDOWN), test.sortColumn > 0 ? HDF_SORTUP : HDF_SORTDOWN);
            }
        }
    }
}

TEST_F(ListCtrlExTest, HiddenCellsColumnsAndItemDataStayWithTheCallerNumbering)
{
    CListCtrlEx list;
    MakeList(list);
    ASSERT_TRUE(list.ShowColumn(2, false));
    // Writing a hidden cell keeps it until the column comes back.
    ASSERT_TRUE(list.SetItemText(1, 2, "changed"));
    EXPECT_EQ(list.GetItemText(1, 2), CString("changed"));
    ASSERT_TRUE(list.SetItemText(1, 3, "shown"));
    EXPECT_EQ(list.GetItemText(1, 3), CString("shown"));
    EXPECT_EQ(list.InsertItem(LVIF_TEXT | LVIF_PARAM, 3, "r3c0", 0, 0, 0, 13), 3);
    // The hidden column's width is kept and may be changed while hidden.
    ASSERT_TRUE(list.SetColumnWidth(2, 90));
    LVCOLUMN column{};
    char text[8] = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_ORDER | LVCF_SUBITEM;
    column.pszText = text;
    column.cchTextMax = sizeof text;
    ASSERT_TRUE(list.GetColumn(2, &column));
    EXPECT_STREQ(text, "C");
    EXPECT_EQ(column.cx, 90);
    EXPECT_EQ(column.iOrder, 2);
    EXPECT_EQ(column.iSubItem, 2);
    ASSERT_TRUE(list.ShowColumn(2, true));
    EXPECT_EQ(list.GetItemText(1, 2), CString("changed"));
    EXPECT_EQ(list.GetItemText(3, 2), CString(""));
    EXPECT_EQ(list.GetColumnWidth(2), 90);

    // A column that may not be hidden stays.
    list.SetColumnHideable(0, false);
    EXPECT_FALSE(list.ShowColumn(0, false));
    EXPECT_TRUE(list.IsColumnShown(0));
    // The column menu's command toggles the column of that number.
    list.SendMessage(WM_COMMAND, 3);
    EXPECT_FALSE(list.IsColumnShown(3));
    list.SendMessage(WM_COMMAND, MAKEWPARAM(3, 1));
    EXPECT_FALSE(list.IsColumnShown(3));

    // Deleting a hidden column renumbers the later ones.
    ASSERT_TRUE(list.ShowColumn(1, false));
    ASSERT_TRUE(list.DeleteColumn(1));
    EXPECT_EQ(list.GetItemText(0, 1), CellText(0, 2));
    EXPECT_EQ(list.GetItemText(0, 2), CellText(0, 3));
    EXPECT_FALSE(list.IsColumnShown(2));

    // Sorting and searching see the caller's item data.
    list.SortItems([](LPARAM a, LPARAM b, LPARAM) { return a < b ? 1 : a > b ? -1 : 0; }, 0);
    EXPECT_EQ(list.GetItemText(0, 0), CString("r3c0"));
    EXPECT_EQ(list.GetItemData(3), 10u);
    LVFINDINFO find{};
    find.flags = LVFI_PARAM;
    find.lParam = 11;
    EXPECT_EQ(list.FindItem(&find), 2);
    find.lParam = 99;
    EXPECT_EQ(list.FindItem(&find), -1);

    // The kept extended style is answered, not the control's.
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    EXPECT_EQ(list.GetExtendedStyle(), static_cast<DWORD>(LVS_EX_FULLROWSELECT));
    ASSERT_TRUE(list.DeleteItem(0));
    EXPECT_EQ(list.GetItemCount(), 3);
}

TEST_F(ListCtrlExTest, ColumnStateRoundTripsThroughTheProfile)
{
    {
        CListCtrlEx list;
        EXPECT_FALSE(list.SaveColumnState("Lists", "Stars"));  // no window, no column
    }
    {
        CListCtrlEx list;
        MakeList(list);
        int order[] = {3, 0, 1, 2};
        ASSERT_TRUE(list.SetColumnOrderArray(4, order));
        ASSERT_TRUE(list.SetColumnWidth(3, 44));
        ASSERT_TRUE(list.ShowColumn(1, false));
        ASSERT_TRUE(list.SetColumnWidth(1, 33));
        ASSERT_TRUE(list.SetSortColumn(-3));
        ASSERT_TRUE(list.SaveColumnState("Lists", "Stars"));
        list.DestroyWindow();
    }
    std::vector<BYTE> block;
    ASSERT_TRUE(GetProfileBinary("Lists", "Stars", block));
    EXPECT_EQ(block.size(), 44u);

    CListCtrlEx list;
    MakeList(list);
    EXPECT_FALSE(list.LoadColumnState("Lists", "Missing"));
    ASSERT_TRUE(list.LoadColumnState("Lists", "Stars"));
    EXPECT_EQ(NativeDisplay(list), "DAC");
    EXPECT_EQ(CallerOrder(list), (std::vector<int>{3, 0, 1, 2}));
    EXPECT_EQ(list.GetColumnWidth(3), 44);
    EXPECT_EQ(list.GetSortColumn(), -3);
    ASSERT_TRUE(list.ShowColumn(1, true));
    EXPECT_EQ(list.GetColumnWidth(1), 33);
    EXPECT_EQ(list.GetItemText(2, 1), CellText(2, 1));

    // Blocks that do not fit are refused or ignored, and leave the list as it was.
    struct Bad
    {
        const char* name;
        std::size_t offset;  // byte to change (SIZE_MAX: cut the block)
        BYTE value;
        bool result;
    };
    const Bad bad[] = {
        {"sort beyond the columns", 4, 5, false},
        {"position out of range", 8 + 9 * 2 + 5, 4, false},
        {"two columns at one position", 8 + 9 * 0 + 5, 2, false},
        {"another column count", 0, 3, true},
        {"another size", SIZE_MAX, 0, true},
    };
    for (const Bad& test : bad)
    {
        SCOPED_TRACE(test.name);
        std::vector<BYTE> changed = block;
        changed[1 * 9 + 8 + 5] = 2;  // column 1 at position 2 ...
        changed[2 * 9 + 8 + 5] = 3;  // ... column 2 at 3 and column 3 at 0: a valid block
        if (test.offset == SIZE_MAX)
            changed.pop_back();
        else
            changed[test.offset] = test.value;
        ASSERT_TRUE(WriteProfileBinary("Lists", "Bad", changed.data(), static_cast<UINT>(changed.size())));
        EXPECT_EQ(list.LoadColumnState("Lists", "Bad"), test.result);
        EXPECT_EQ(NativeDisplay(list), "DABC");
        EXPECT_EQ(list.GetSortColumn(), -3);
    }
}

TEST_F(ListCtrlExTest, OwnerDrawnRowsPaintCellsAndAMissingItemEmpty)
{
    CListCtrlEx list;
    MakeList(list, LVS_OWNERDRAWFIXED);
    list.SetBkColor(RGB(255, 255, 255));
    list.SetTextColor(RGB(0, 0, 0));
    ASSERT_TRUE(list.ShowColumn(2, false));
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);

    const QImage shot = list.GetWidget()->grab().toImage();
    CRect row0;
    CRect row1;
    ASSERT_TRUE(list.GetItemRect(0, &row0, LVIR_BOUNDS));
    ASSERT_TRUE(list.GetItemRect(1, &row1, LVIR_BOUNDS));
    const QRgb highlight = GdiColorToRgb(GetSysColor(COLOR_HIGHLIGHT)) | 0xff000000u;
    // The selected row is filled with the highlight, the others with the background.
    EXPECT_EQ(shot.pixel(row1.right - 2, row1.top + 1), highlight);
    EXPECT_EQ(shot.pixel(row0.right - 2, row0.top + 1), 0xffffffffu);
    // Each shown column's text lies in its own cell: count dark pixels per cell of row 0.
    auto inkIn = [&](int left, int right) {
        int dark = 0;
        for (int x = left; x < right; ++x)
            for (int y = row0.top; y < row0.bottom; ++y)
                dark += qGray(shot.pixel(x, y)) < 128 ? 1 : 0;
        return dark;
    };
    EXPECT_GT(inkIn(0, 50), 0);                   // A, left-aligned
    EXPECT_EQ(inkIn(52, 75), 0);                  // B is right-aligned: its left part stays empty
    EXPECT_GT(inkIn(80, 110), 0);                 // B's text at its right edge
    EXPECT_GT(inkIn(110, 190), 0);                // D follows B (C is hidden)
    EXPECT_EQ(inkIn(200, 340), 0);                // nothing right of the columns

    // A row the list does not have paints the background only.
    QImage image(120, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    HDC dc = GdiCreateImageDC(&image);
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_LISTVIEW;
    dis.itemID = 7;
    dis.itemState = ODS_SELECTED;
    dis.hDC = dc;
    dis.rcItem = CRect(0, 0, 120, 20);
    list.DrawItem(&dis);
    GdiFlushDC(dc);
    DeleteDC(dc);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 120; ++x)
            ASSERT_EQ(image.pixel(x, y), 0xffffffffu) << x << "," << y;
}
}  // namespace
