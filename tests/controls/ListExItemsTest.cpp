// The extended list's item records: the caller's item data and every cell kept beside the
// native control, the item messages in the caller's column numbering, display texts, checks.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/listview/ListInternal.h"
#include "tests/controls/ListExModelFixture.h"

namespace {
using listex_model::CellText;
using listex_model::ListExFixture;
using listex_model::NativeHeadings;

// Fixture whose helpers read the native control's own records directly, so a test can compare what
// CListCtrlEx reports with what the control really holds.
class ListExItemsTest : public ListExFixture
{
protected:
    // The control's own record of a cell, past the core.
    static const velmo::listview::Cell& NativeCell(CListCtrl& list, int row, int ctrlColumn)
    {
        // The state's items are indexed by row and its cells by the control's column, not the
        // caller's; nothing is bounds-checked, so row and ctrlColumn must exist.
        const auto* state = velmo::listview::ListStateOf(list.GetSafeHwnd());
        return state->items[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(ctrlColumn)];
    }
    // The control's own lParam of an item, past the core: the address of its row record.
    static LPARAM NativeParam(CListCtrl& list, int row)
    {
        LVITEM item{};
        item.mask = LVIF_PARAM;
        item.iItem = row;
        // DefWindowProc skips CListCtrlEx's handling, so this reads the control's lParam rather
        // than the caller's item data.
        list.DefWindowProc(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
        return item.lParam;
    }
    static const CListExItem& Row(CListCtrl& list, int row)
    {
        // Valid only where the control's lParam is a row record; owner-data lists have none.
        return *reinterpret_cast<const CListExItem*>(NativeParam(list, row));
    }
};

// In an unsorted list the control holds callback texts that the core answers itself; a list that
// sorts itself needs real texts to sort by.
TEST_F(ListExItemsTest, TextsLiveInTheRecordsAndTheControlAsksForThem)
{
    struct Case
    {
        const char* name;
        DWORD style;
        bool wantCallbacks;
        std::vector<std::string> wantOrder;  // column 0 from the top
    } const cases[] = {
        {"the control holds callbacks", 0, true, {"b", "a", "c"}},
        {"a list that sorts itself holds the texts", LVS_SORTASCENDING, false, {"a", "b", "c"}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        // m_parent is shared by both cases, so its counter is reset for each one.
        m_parent.dispInfoRequests = 0;
        CListCtrlEx list;
        MakeList(list, test.style, 0);
        // The rows are inserted as b, a, c at the end each time; LVS_SORTASCENDING reorders them
        // to a, b, c, and without it they stay as inserted.
        for (const char* text : {"b", "a", "c"})
        {
            char buffer[8] = {};
            std::strcpy(buffer, text);
            const int row = list.InsertItem(list.GetItemCount(), buffer);
            ASSERT_GE(row, 0);
            // Overwriting the buffer after the insert proves a copy was taken; if the text were
            // held by pointer, column 0 would later read "gone".
            std::strcpy(buffer, "gone");  // the core keeps its own copy
            // Column 2 gets the same letter, so after sorting both columns of a row must still
            // match, showing that a row's cells move together.
            ASSERT_TRUE(list.SetItemText(row, 2, text));
        }
        for (int r = 0; r < 3; ++r)
        {
            const std::string want = test.wantOrder[static_cast<std::size_t>(r)];
            EXPECT_EQ(std::string(list.GetItemText(r, 0)), want);
            EXPECT_EQ(std::string(list.GetItemText(r, 2)), want);
            // callbackText tells whether the native cell holds a callback marker instead of a copy
            // of the text.
            EXPECT_EQ(NativeCell(list, r, 0).callbackText, test.wantCallbacks);
            EXPECT_EQ(NativeCell(list, r, 2).callbackText, test.wantCallbacks);
        }
        list.Invalidate();
        list.UpdateWindow();
        // Repainting makes the control ask for every shown text; the parent seeing no request
        // means the core answered all the callbacks.
        EXPECT_EQ(m_parent.dispInfoRequests, 0) << "the core answers every text it holds";
        ASSERT_EQ(Row(list, 0).m_arrSubItems.GetSize(), 4) << "one slot per column";
        // With rows=0 nothing fills the list, and column 1 is never given a text, so its slot is
        // expected to stay null.
        EXPECT_EQ(Row(list, 0).m_arrSubItems[1], nullptr);
    }
}

TEST_F(ListExItemsTest, TheItemDataStaysTheCallers)
{
    CListCtrlEx list;
    MakeList(list);
    ASSERT_EQ(list.InsertItem(3, "no data"), 3);
    // Inserted without LVIF_PARAM, row 3 reads 0, while row 1 keeps the fixture's 10 + 1 = 11.
    EXPECT_EQ(list.GetItemData(3), 0u);
    EXPECT_EQ(list.GetItemData(1), 11u);
    EXPECT_NE(NativeParam(list, 1), 11) << "the control holds the row record";

    // The steps share one list and build on each other: "hiding a column" still expects the 23 set
    // one step earlier.
    struct Case
    {
        const char* name;
        std::function<void(CListCtrlEx&)> step;
        DWORD_PTR want;
    } const cases[] = {
        {"set through column 0", [](CListCtrlEx& l) { l.SetItemData(1, 21); }, 21},
        {"set through column 2", [](CListCtrlEx& l) { l.SetItem(1, 2, LVIF_PARAM, nullptr, 0, 0, 0, 22); }, 22},
        {"set with a text", [](CListCtrlEx& l) { l.SetItem(1, 3, LVIF_PARAM | LVIF_TEXT, "t", 0, 0, 0, 23); }, 23},
        {"hiding a column", [](CListCtrlEx& l) { l.ShowColumn(2, false); }, 23},
        {"set through the hidden column", [](CListCtrlEx& l) { l.SetItem(1, 2, LVIF_PARAM, nullptr, 0, 0, 0, 24); },
         24},
        {"showing it again", [](CListCtrlEx& l) { l.ShowColumn(2, true); }, 24},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        test.step(list);
        EXPECT_EQ(list.GetItemData(1), test.want);
        LVFINDINFO find{};
        find.flags = LVFI_PARAM;
        find.lParam = static_cast<LPARAM>(test.want);
        // LVFI_PARAM matches the caller's data, not the control's lParam, which holds the row
        // record.
        EXPECT_EQ(list.FindItem(&find), 1);
    }
    EXPECT_EQ(list.GetItemText(1, 3), CString("t"));
    // Column 2 was only ever given LVIF_PARAM, so its text stays r1c2 through hiding and showing;
    // column 3 took the "t" from the third step.
    EXPECT_EQ(list.GetItemText(1, 2), CellText(1, 2));

    // Notifications the core does not handle carry the control's lParam.
    m_parent.changedParams.clear();
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    ASSERT_FALSE(m_parent.changedParams.empty());
    // LVN_ITEMCHANGED is not translated, so the parent receives the row record's address, not the
    // caller's 24.
    EXPECT_EQ(m_parent.changedParams.back(), NativeParam(list, 1));
}

TEST_F(ListExItemsTest, GetItemPutsBackWhatTheCallerDidNotAskFor)
{
    CListCtrlEx list;
    MakeList(list);
    // Column 2 is hidden, so its reads go to the core; column 3 is still shown and checks the same
    // rules against the native path.
    list.ShowColumn(2, false);
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    // wantParam 0x1234 and wantText "untouched" mean the field must keep the sentinel because the
    // mask did not ask for it. For example, state only on the hidden column returns LVIS_SELECTED
    // and leaves both lParam and text alone.
    struct Case
    {
        const char* name;
        int column;
        UINT mask;
        LPARAM wantParam;
        UINT wantState;
        const char* wantText;
    } const cases[] = {
        {"hidden column, text only", 2, LVIF_TEXT, 0x1234, 0, "r1c2"},
        {"hidden column, text and data", 2, LVIF_TEXT | LVIF_PARAM, 11, 0, "r1c2"},
        {"hidden column, state only", 2, LVIF_STATE, 0x1234, LVIS_SELECTED, "untouched"},
        {"hidden column, state and text", 2, LVIF_STATE | LVIF_TEXT, 0x1234, LVIS_SELECTED, "r1c2"},
        {"shown column, text only", 3, LVIF_TEXT, 0x1234, 0, "r1c3"},
        {"shown column, data", 3, LVIF_PARAM, 11, 0, "untouched"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        char text[16] = "untouched";
        LVITEM item{};
        item.mask = test.mask;
        item.iItem = 1;
        item.iSubItem = test.column;
        item.stateMask = LVIS_SELECTED;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        item.lParam = 0x1234;
        ASSERT_TRUE(list.GetItem(&item));
        // The mask and iSubItem come back exactly as given, even where the core had to map a
        // hidden caller column.
        EXPECT_EQ(item.mask, test.mask);
        EXPECT_EQ(item.iSubItem, test.column);
        EXPECT_EQ(item.lParam, test.wantParam);
        if ((test.mask & LVIF_STATE) != 0)
        {
            EXPECT_EQ(item.state, test.wantState);
        }
        EXPECT_STREQ(text, test.wantText);
    }
}

TEST_F(ListExItemsTest, HiddenCellsAreKeptAndComeBack)
{
    CListCtrlEx list;
    MakeList(list, LVS_OWNERDRAWFIXED);
    list.SetExtendedStyle(LVS_EX_SUBITEMIMAGES);
    list.ShowColumn(2, false);
    // The native header count after hiding column 2 (three) is kept to check that later writes to
    // the hidden column add no native column.
    const int columns = list.GetHeaderCtrl()->GetItemCount();

    LVITEM item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_INDENT;
    item.iItem = 1;
    item.iSubItem = 2;
    char text[16] = {};
    item.pszText = text;
    item.cchTextMax = sizeof text;
    ASSERT_TRUE(list.GetItem(&item));
    EXPECT_STREQ(text, "r1c2");
    // A cell never given an image or indent reads 0 for both.
    EXPECT_EQ(item.iImage, 0) << "no image given";
    EXPECT_EQ(item.iIndent, 0);

    ASSERT_TRUE(list.SetItem(1, 2, LVIF_TEXT | LVIF_IMAGE, "hidden", 5, 0, 0, 0));
    LVITEM indent{};
    indent.mask = LVIF_INDENT;
    indent.iItem = 1;
    indent.iSubItem = 2;
    indent.iIndent = 2;
    ASSERT_TRUE(list.SetItem(&indent));
    ASSERT_TRUE(list.SetItemText(2, 2, "also hidden"));
    // Text, image and indent for hidden column 2 are all kept by the core; the native header does
    // not grow.
    EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), columns) << "the control does not get the column";
    ASSERT_TRUE(list.GetItem(&item));
    EXPECT_STREQ(text, "hidden");
    EXPECT_EQ(item.iImage, 5);
    EXPECT_EQ(item.iIndent, 2);
    EXPECT_EQ(list.GetItemText(2, 2), CString("also hidden"));

    // The state given for a hidden column 0 reaches the control.
    list.ShowColumn(0, false);
    // State belongs to the whole item, so LVIS_SELECTED reaches the native item even though column
    // 0, the label, is hidden; the text is kept for later.
    ASSERT_TRUE(list.SetItem(2, 0, LVIF_STATE | LVIF_TEXT, "label", 0, LVIS_SELECTED, LVIS_SELECTED, 0));
    EXPECT_EQ(list.GetItemState(2, LVIS_SELECTED), static_cast<UINT>(LVIS_SELECTED));
    EXPECT_EQ(list.GetItemText(2, 0), CString("label"));

    // Shown again, the control shows what was kept.
    list.ShowColumn(0, true);
    list.ShowColumn(2, true);
    // "ABCD" confirms all four columns are native again and back in their original order before
    // the kept values are checked.
    ASSERT_EQ(NativeHeadings(list), "ABCD");
    char shown[16] = {};
    LVITEM native{};
    native.mask = LVIF_TEXT | LVIF_IMAGE;
    native.iItem = 1;
    native.iSubItem = 2;
    native.pszText = shown;
    native.cchTextMax = sizeof shown;
    // Read past the core: the text and image 5 written while the column was hidden must now be in
    // the native cell.
    ASSERT_TRUE(list.DefWindowProc(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&native)));
    EXPECT_STREQ(shown, "hidden");
    EXPECT_EQ(native.iImage, 5);
    native.iItem = 2;
    native.iSubItem = 0;
    ASSERT_TRUE(list.DefWindowProc(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&native)));
    // The label written while column 0 was hidden has reached the native item.
    EXPECT_STREQ(shown, "label");
    EXPECT_EQ(list.GetItemText(2, 2), CString("also hidden"));
    EXPECT_EQ(list.GetItemState(2, LVIS_SELECTED), static_cast<UINT>(LVIS_SELECTED));
}

// The buffer size counts the terminator and is in bytes. "abcdefg" with 5 gives four bytes plus
// NUL, "abcd". "ab" plus a two-byte sequence with 4 leaves three bytes; the second byte would be
// cut off, so only "ab" is kept. A three-byte sequence after "a" with 3 leaves two bytes, so only
// "a".
TEST_F(ListExItemsTest, HiddenTextsAreCutToTheBufferWithoutSplittingACharacter)
{
    struct Case
    {
        const char* name;
        const char* text;
        int buffer;
        const char* want;
    } const cases[] = {
        {"seven characters in five bytes", "abcdefg", 5, "abcd"},
        {"an exact fit", "abcd", 5, "abcd"},
        {"a one-byte buffer", "abcd", 1, ""},
        {"a two-byte character that does not fit",
         "ab\xC2\xB0"
         "c",
         4, "ab"},
        {"a two-byte character that fits",
         "ab\xC2\xB0"
         "c",
         5, "ab\xC2\xB0"},
        {"a three-byte character cut after one byte", "a\xE2\x82\xAC", 3, "a"},
        {"no text", "", 5, ""},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        CListCtrlEx list;
        MakeList(list, 0, 1);
        ASSERT_TRUE(list.SetItemText(0, 2, test.text));
        LVCOLUMN heading{};
        heading.mask = LVCF_TEXT;
        // The heading gets the same text, so GetColumn on the hidden column is held to the same
        // cutting rule.
        heading.pszText = const_cast<LPSTR>(test.text);
        ASSERT_TRUE(list.SetColumn(2, &heading));
        // Hiding column 2 makes the core, not the control, answer all three reads below.
        list.ShowColumn(2, false);
        // The returned length is the number of bytes copied, without the terminator.
        const auto wantLength = static_cast<int>(std::strlen(test.want));

        // The arrays hold 8 bytes, but the call is given test.buffer; the 'x' filler would show
        // any write past the terminator.
        char viaText[8] = "xxxxxxx";
        EXPECT_EQ(list.GetItemText(0, 2, viaText, test.buffer), wantLength);
        EXPECT_STREQ(viaText, test.want);

        char viaItem[8] = "xxxxxxx";
        // iItem is left at 0 by the zero-initialisation, the only row.
        LVITEM item{};
        item.mask = LVIF_TEXT;
        item.iSubItem = 2;
        item.pszText = viaItem;
        item.cchTextMax = test.buffer;
        EXPECT_TRUE(list.GetItem(&item));
        EXPECT_STREQ(viaItem, test.want);

        char viaColumn[8] = "xxxxxxx";
        LVCOLUMN column{};
        column.mask = LVCF_TEXT;
        column.pszText = viaColumn;
        column.cchTextMax = test.buffer;
        EXPECT_TRUE(list.GetColumn(2, &column));
        EXPECT_STREQ(viaColumn, test.want);
    }
}

// Five rows with data 10 through 14. A start of -1 searches from row 0; any other start searches
// only after it, and LVFI_WRAP continues from row 0 up to and including the start. For example,
// start 3 with data 13 finds nothing in row 4, wraps, and finds row 3.
TEST_F(ListExItemsTest, FindByItemData)
{
    CListCtrlEx list;
    MakeList(list, 0, 5);
    struct Case
    {
        const char* name;
        UINT flags;
        int start;
        LPARAM data;
        const char* text;
        int want;
    } const cases[] = {
        {"from the first item", LVFI_PARAM, -1, 10, nullptr, 0},
        {"after the start only", LVFI_PARAM, 0, 10, nullptr, -1},
        {"after the start", LVFI_PARAM, 2, 14, nullptr, 4},
        {"wrapping back to the start", LVFI_PARAM | LVFI_WRAP, 3, 13, nullptr, 3},
        {"wrapping to an earlier item", LVFI_PARAM | LVFI_WRAP, 3, 11, nullptr, 1},
        {"not wrapping from -1", LVFI_PARAM | LVFI_WRAP, -1, 99, nullptr, -1},
        {"no such data", LVFI_PARAM, -1, 99, nullptr, -1},
        {"a text search is the control's", LVFI_STRING, -1, 0, "r2c0", 2},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        LVFINDINFO find{};
        find.flags = test.flags;
        find.lParam = test.data;
        find.psz = test.text;
        EXPECT_EQ(list.FindItem(&find, test.start), test.want);
    }
}

// Each case gets a fresh 3x4 list, and after the call every cell must still read r<row>c<column>.
// Valid columns are 0-3 and valid rows 0-2, so 4, 7, 3 and negatives are all out of range.
TEST_F(ListExItemsTest, BadArgumentsChangeNothing)
{
    struct Case
    {
        const char* name;
        std::function<LRESULT(CListCtrlEx&)> call;
        LRESULT want;
    } const cases[] = {
        {"insert at -1", [](CListCtrlEx& l) { return static_cast<LRESULT>(l.InsertItem(-1, "x")); }, -1},
        {"set a column beyond",
         [](CListCtrlEx& l) { return static_cast<LRESULT>(l.SetItem(1, 4, LVIF_TEXT, "x", 0, 0, 0, 0)); }, FALSE},
        {"set a negative column",
         [](CListCtrlEx& l) { return static_cast<LRESULT>(l.SetItem(1, -1, LVIF_TEXT, "x", 0, 0, 0, 0)); }, FALSE},
        {"set a negative item",
         [](CListCtrlEx& l) { return static_cast<LRESULT>(l.SetItem(-1, 1, LVIF_TEXT, "x", 0, 0, 0, 0)); }, FALSE},
        {"set an item the control lacks",
         [](CListCtrlEx& l) { return static_cast<LRESULT>(l.SetItem(7, 1, LVIF_TEXT, "x", 0, 0, 0, 0)); }, FALSE},
        {"set a text beyond", [](CListCtrlEx& l) { return static_cast<LRESULT>(l.SetItemText(1, 4, "x")); }, FALSE},
        {"set a text of a negative item",
         [](CListCtrlEx& l) { return static_cast<LRESULT>(l.SetItemText(-1, 1, "x")); }, FALSE},
        {"set a text of an item the control lacks",
         [](CListCtrlEx& l) { return static_cast<LRESULT>(l.SetItemText(7, 1, "x")); }, FALSE},
        {"get a column beyond",
         [](CListCtrlEx& l) {
             LVITEM item{};
             item.mask = LVIF_PARAM;
             item.iItem = 1;
             item.iSubItem = 4;
             return static_cast<LRESULT>(l.GetItem(&item));
         },
         FALSE},
        {"get a text beyond",
         [](CListCtrlEx& l) {
             // The "keep" sentinel shows that a failed read writes nothing into the buffer.
             char text[8] = "keep";
             const int got = l.GetItemText(1, 4, text, sizeof text);
             EXPECT_STREQ(text, "keep");
             return static_cast<LRESULT>(got);
         },
         0},
        {"get a hidden text of an item the control lacks",
         [](CListCtrlEx& l) {
             // Hiding column 2 sends this read to the core's path, so the row check is made there;
             // the column is shown again before returning.
             l.ShowColumn(2, false);
             char text[8] = "keep";
             const int got = l.GetItemText(7, 2, text, sizeof text);
             EXPECT_STREQ(text, "keep");
             l.ShowColumn(2, true);
             return static_cast<LRESULT>(got);
         },
         0},
        {"delete an item the control lacks", [](CListCtrlEx& l) { return static_cast<LRESULT>(l.DeleteItem(3)); },
         FALSE},
        {"delete a negative item", [](CListCtrlEx& l) { return static_cast<LRESULT>(l.DeleteItem(-1)); }, FALSE},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        CListCtrlEx list;
        MakeList(list);
        EXPECT_EQ(test.call(list), test.want);
        ASSERT_EQ(list.GetItemCount(), 3);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                EXPECT_EQ(list.GetItemText(r, c), CellText(r, c)) << r << "," << c;
    }
}

TEST_F(ListExItemsTest, RowsFollowTheColumnsAndTheItems)
{
    CListCtrlEx list;
    // Created without MakeList, the list has no columns at all.
    ASSERT_TRUE(list.Create(WS_CHILD | LVS_REPORT, CRect(0, 0, 300, 200), &m_parent, listex_model::kListId));
    ASSERT_EQ(list.InsertItem(0, "alone"), 0);
    // A row still gets one slot even when the list has no columns.
    EXPECT_EQ(Row(list, 0).m_arrSubItems.GetSize(), 1) << "one slot even without columns";

    CListCtrlEx full;
    MakeList(full);
    // Inserting E at 2 gives every row five slots; the new slot is null, and the old columns 2 and
    // 3 shift to 3 and 4.
    ASSERT_EQ(full.InsertColumn(2, "E", LVCFMT_LEFT, 40), 2);
    for (int r = 0; r < 3; ++r)
    {
        ASSERT_EQ(Row(full, r).m_arrSubItems.GetSize(), 5);
        EXPECT_EQ(Row(full, r).m_arrSubItems[2], nullptr);
    }
    // C moved from 2 to 3, so deleting 3 removes it; D then returns to 3 and still reads r<row>c3.
    ASSERT_TRUE(full.DeleteColumn(3));  // C, after the new column
    for (int r = 0; r < 3; ++r)
    {
        ASSERT_EQ(Row(full, r).m_arrSubItems.GetSize(), 4);
        EXPECT_EQ(full.GetItemText(r, 3), CellText(r, 3));
    }

    // Deleting items keeps the others whole.
    ASSERT_TRUE(full.DeleteItem(1));
    ASSERT_EQ(full.GetItemCount(), 2);
    // After row 1 is deleted, the former row 2 sits at index 1 with its texts (r2c1) and its data
    // 12.
    EXPECT_EQ(full.GetItemText(1, 1), CellText(2, 1));
    EXPECT_EQ(full.GetItemData(1), 12u);
    EXPECT_TRUE(full.DeleteAllItems());
    EXPECT_EQ(full.GetItemCount(), 0);
}

TEST_F(ListExItemsTest, ANullTextCountsAsEmpty)
{
    CListCtrlEx list;
    MakeList(list, 0, 1);
    // A null text with LVIF_TEXT is taken as empty, both when inserting and when setting.
    ASSERT_EQ(list.InsertItem(LVIF_TEXT | LVIF_PARAM, 1, nullptr, 0, 0, 0, 5), 1);
    EXPECT_EQ(list.GetItemText(1, 0), CString(""));
    ASSERT_TRUE(list.SetItemText(0, 1, nullptr));
    EXPECT_EQ(list.GetItemText(0, 1), CString(""));
    list.ShowColumn(2, false);
    // The same holds on the hidden path, and the empty text is what the native cell shows once the
    // column is visible again.
    ASSERT_TRUE(list.SetItem(0, 2, LVIF_TEXT, nullptr, 0, 0, 0, 0));
    EXPECT_EQ(list.GetItemText(0, 2), CString(""));
    list.ShowColumn(2, true);
    EXPECT_EQ(list.GetItemText(0, 2), CString(""));
}

// Each case leaves one text the core cannot give, so the parent must be asked exactly once. In the
// first case, column 1 is hidden, so caller column 2 is native column 1, but the parent must see
// iSubItem 2.
TEST_F(ListExItemsTest, DisplayTextsTheCoreCannotGiveComeFromTheParentOnce)
{
    struct Case
    {
        const char* name;
        DWORD style;
        int hide;
        int column;
        int wantSubItem;
    } const cases[] = {
        {"a callback cell behind a hidden column", 0, 1, 2, 2},
        {"a callback label", 0, -1, 0, 0},
        {"an owner-data list", LVS_OWNERDATA, 1, 3, 3},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        m_parent.dispInfoRequests = 0;
        // -2 cannot be a real iSubItem, so a request that never came stays visible.
        m_parent.dispInfoSubItem = -2;
        CListCtrlEx list;
        // An owner-data list gets no inserted rows; its three rows come from the item count
        // instead.
        MakeList(list, test.style, (test.style & LVS_OWNERDATA) != 0 ? 0 : 3);
        if ((test.style & LVS_OWNERDATA) != 0)
            list.SendMessage(LVM_SETITEMCOUNT, 3);
        else
        {
            // LPSTR_TEXTCALLBACK marks the cell's text as the parent's to supply.
            ASSERT_TRUE(list.SetItemText(1, test.column, LPSTR_TEXTCALLBACK));
        }
        if (test.hide >= 0)
            list.ShowColumn(test.hide, false);
        EXPECT_EQ(list.GetItemText(1, test.column), CString(m_parent.dispInfoAnswer));
        EXPECT_EQ(m_parent.dispInfoRequests, 1);
        EXPECT_EQ(m_parent.dispInfoSubItem, test.wantSubItem) << "the parent sees the caller's column";
        // The flag that guards the forwarded request must be cleared once it has been answered.
        EXPECT_FALSE(list.m_bInGetDispInfo);
    }

    // A request that arrives while the core passes one on is left to the parent.
    CListCtrlEx list;
    MakeList(list, 0, 1);
    // Setting the flag by hand makes this request look as if it arrived while the core was already
    // passing one on.
    list.m_bInGetDispInfo = true;
    NMLVDISPINFOA info{};
    info.hdr.hwndFrom = list.GetSafeHwnd();
    info.hdr.code = LVN_GETDISPINFOA;
    info.item.mask = LVIF_TEXT;
    // FALSE leaves the request to the parent, and the flag is left as found, so it is cleared
    // again by hand.
    EXPECT_FALSE(static_cast<CListExCore&>(list).OnGetDispInfo(&info.hdr));
    EXPECT_TRUE(list.m_bInGetDispInfo);
    list.m_bInGetDispInfo = false;
}

TEST_F(ListExItemsTest, CacheHintsAreKeptAndPassedOn)
{
    CListCtrlEx list;
    MakeList(list, LVS_OWNERDATA, 0);
    // INT_MAX to 0 is an empty range until the first hint arrives.
    EXPECT_EQ(list.m_nCacheFrom, INT_MAX);
    EXPECT_EQ(list.m_nCacheTo, 0);
    NMLVCACHEHINT hint{};
    hint.hdr.hwndFrom = list.GetSafeHwnd();
    hint.hdr.idFrom = listex_model::kListId;
    hint.hdr.code = LVN_ODCACHEHINT;
    hint.iFrom = 5;
    hint.iTo = 9;
    m_parent.cacheHints = 0;
    // Sent to the parent as the control would send it; the core is expected to record 5 to 9 and
    // still let the parent's own handling count it once.
    m_parent.SendMessage(WM_NOTIFY, listex_model::kListId, reinterpret_cast<LPARAM>(&hint));
    EXPECT_EQ(list.m_nCacheFrom, 5);
    EXPECT_EQ(list.m_nCacheTo, 9);
    EXPECT_EQ(m_parent.cacheHints, 1);
}

TEST_F(ListExItemsTest, OwnerDataItemsHaveNoRowsToFree)
{
    CListCtrlEx list;
    MakeList(list, LVS_OWNERDATA, 0);
    list.SendMessage(LVM_SETITEMCOUNT, 5);
    ASSERT_EQ(list.GetItemCount(), 5);
    // An owner-data list has no row records, yet deleting all items must still succeed and empty
    // it.
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(list.GetItemCount(), 0);
}

TEST_F(ListExItemsTest, WalkingTheCheckedItems)
{
    struct Case
    {
        const char* name;
        bool checkBoxes;
        std::vector<int> checked;
        std::vector<int> wantWalk;
    } const cases[] = {
        {"two of four", true, {1, 3}, {1, 3}},        {"none", true, {}, {}},
        {"all", true, {0, 1, 2, 3}, {0, 1, 2, 3}},    {"the first only", true, {0}, {0}},
        {"items without check boxes", false, {}, {}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        CListCtrlEx list;
        MakeList(list, 0, 4);
        if (test.checkBoxes)
            list.SetExtendedStyle(LVS_EX_CHECKBOXES);
        for (int item : test.checked)
            ASSERT_TRUE(list.SetCheck(item));
        std::vector<int> walk;
        // A position of 0 ends the walk; each call returns an item and moves pos on to the next
        // checked one.
        for (int pos = list.GetFirstCheckedItemPosition(); pos != 0;)
            walk.push_back(list.GetNextCheckedItem(pos));
        EXPECT_EQ(walk, test.wantWalk);
        // The no-check-box case sets no checks, so its walk is empty like "none".
        int pos = 0;
        EXPECT_EQ(list.GetNextCheckedItem(pos), -1);
        // Called with pos 0, the walk returns -1 yet still moves pos to the first checked item's
        // index plus one. For example, checked {1,3} leaves pos at 2; with nothing checked it
        // stays 0.
        EXPECT_EQ(pos, test.wantWalk.empty() ? 0 : test.wantWalk.front() + 1);
    }
}
}  // namespace
