// Tests of the extended list's input: cell geometry, the hit test, check boxes, Ctrl with the
// keypad plus, the focus state and hot tracking.
#include "tests/controls/ListExTestSupport.h"

namespace {
using namespace listex_test;

// In every row of a check list: state image 0..16, icon 16..32, label 32..80.
constexpr int kStateX = 5;
// Inside the icon's 16..32.
constexpr int kIconX = 20;
// Inside the label's 32..80.
constexpr int kLabelX = 40;
constexpr int kOtherCellX = 100;  // in column B

// Fixture for the input tests. Each list comes from MakeList with three rows and columns A, B and
// C 80, 60 and 70 wide, as the width and row cases below expect.
class ListExInput : public ListExFixture
{
protected:
    // A check list: the fixture's list (owner-drawn unless told) with check boxes and images.
    void MakeCheckList(CTestList& list, DWORD style = LVS_OWNERDRAWFIXED)
    {
        MakeList(list, style);
        // SetExtendedStyle replaces the whole extended style, so any style set earlier is dropped.
        list.SetExtendedStyle(LVS_EX_CHECKBOXES);
        UseImages(list);
    }

    static void Send(CWnd& wnd, UINT message, CPoint at)
    {
        // Every message but a mouse move carries MK_LBUTTON, as if the left button were down. The
        // point is packed into lParam as client coordinates.
        wnd.SendMessage(message, message == WM_MOUSEMOVE ? 0 : MK_LBUTTON, MAKELPARAM(at.x, at.y));
    }

    // The check state of each row, in row order.
    static std::vector<int> Checks(CListCtrl& list)
    {
        std::vector<int> checks;
        for (int r = 0; r < list.GetItemCount(); ++r)
            checks.push_back(list.GetCheck(r));
        return checks;
    }

    // The masked state bits of each row, in row order.
    static std::vector<UINT> States(CListCtrl& list, UINT mask)
    {
        std::vector<UINT> states;
        for (int r = 0; r < list.GetItemCount(); ++r)
            states.push_back(list.GetItemState(r, mask));
        return states;
    }
};

// ---- Cell geometry ----

TEST_F(ListExInput, CellRectanglesFollowTheLabelAndTheDisplayOrder)
{
    // With order {1, 2, 0}, B spans 0..60, C 60..130 and A 130..210, so a moved column 0's label
    // starts 32 into its cell at 162. Kept leftmost, the label sits in B's cell at 32..60 and the
    // icon keeps its 16..32 offset there. A narrowed cell cuts the icon: to 20 at column 0's edge,
    // or to 19, one pixel short, in the leftmost cell.
    struct Case
    {
        const char* name;
        bool moved;     // column 0 dragged to display position 2 (order B, C, A)
        bool leftmost;  // label kept in the leftmost displayed column
        int resized;    // caller's column given width 20, -1 none
        int subItem;
        int area;
        BOOL ok;
        int left;
        int right;
    };
    // Select bounds are always refused, and a sub-item has no icon while the label is drawn
    // leftmost.
    const Case cases[] = {
        {"select bounds are refused", false, false, -1, 0, LVIR_SELECTBOUNDS, FALSE, 0, 0},
        {"column 0 bounds end at the label's end", false, false, -1, 0, LVIR_BOUNDS, TRUE, 0, 80},
        {"column 0 bounds after the cell before it", true, false, -1, 0, LVIR_BOUNDS, TRUE, 130, 210},
        {"sub-item bounds are the control's", true, false, -1, 2, LVIR_BOUNDS, TRUE, 60, 130},
        {"label whatever the sub-item", false, false, -1, 2, LVIR_LABEL, TRUE, 32, 80},
        {"label of a moved column 0", true, false, -1, 0, LVIR_LABEL, TRUE, 162, 210},
        {"label kept leftmost", true, true, -1, 1, LVIR_LABEL, TRUE, 32, 60},
        {"icon of column 0", false, false, -1, 0, LVIR_ICON, TRUE, 16, 32},
        {"icon cut to a narrow column 0", false, false, 0, 0, LVIR_ICON, TRUE, 16, 20},
        {"icon kept leftmost at its offset", true, true, -1, 0, LVIR_ICON, TRUE, 16, 32},
        {"icon in a narrow leftmost cell", true, true, 1, 0, LVIR_ICON, TRUE, 16, 19},
        {"no sub-item icon while the label is leftmost", true, true, -1, 1, LVIR_ICON, FALSE, 0, 0},
        {"sub-item icon without the label leftmost", true, false, -1, 1, LVIR_ICON, TRUE, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTestList list;
        MakeCheckList(list);
        if (c.moved)
        {
            // Column 0 dragged behind B and C.
            int order[] = {1, 2, 0};
            ASSERT_TRUE(list.SetColumnOrderArray(3, order));
        }
        ASSERT_TRUE(list.SetLeftmostLabel(c.leftmost));
        if (c.resized >= 0)
        {
            // Narrows the given column to 20 after the leftmost-label choice is made.
            ASSERT_TRUE(list.SetColumnWidth(c.resized, 20));
        }
        CRect rect;
        ASSERT_EQ(list.GetSubItemRect(1, c.subItem, c.area, &rect), c.ok);
        if (c.ok)
        {
            EXPECT_EQ(rect.left, c.left);
            EXPECT_EQ(rect.right, c.right);
            // Whatever the area, the rectangle spans exactly row 1's height.
            EXPECT_EQ(CRect(rect.left, Row(list, 1).top, rect.right, Row(list, 1).bottom), rect);
        }
    }
}

TEST_F(ListExInput, StateImageRectangleAndItsMarginMeasuredOnce)
{
    CTestList list;
    MakeCheckList(list);
    CRect state;
    ASSERT_TRUE(list.GetStateIconRect(1, &state));
    // The 16-pixel box fills the room in front of the icon: no margin.
    EXPECT_EQ(state, CRect(0, Row(list, 1).top, 15, Row(list, 1).bottom));
    // The margin is cached on the list by the first measurement.
    EXPECT_EQ(list.m_nStateIconMargin, 0);

    int order[] = {1, 2, 0};
    ASSERT_TRUE(list.SetColumnOrderArray(3, order));
    ASSERT_TRUE(list.SetLeftmostLabel(true));
    ASSERT_TRUE(list.GetStateIconRect(1, &state));
    EXPECT_EQ(state.left, 0) << "in the leftmost cell";
    EXPECT_EQ(state.right, 15);

    // A list that gets its state images after the first measurement keeps a margin of 4.
    CTestList late;
    MakeList(late, LVS_OWNERDRAWFIXED);
    UseImages(late);
    // This first measurement runs before check boxes are set. The margin it fixes is kept for the
    // later call.
    ASSERT_TRUE(late.GetStateIconRect(0, &state));
    late.SetExtendedStyle(LVS_EX_CHECKBOXES);
    ASSERT_TRUE(late.GetStateIconRect(0, &state));
    EXPECT_EQ(late.m_nStateIconMargin, 4);
    // The box starts after the 4-pixel margin but still ends at 15.
    EXPECT_EQ(state.left, 4);
    EXPECT_EQ(state.right, 15);
}

// ---- Hit test ----

TEST_F(ListExInput, OwnerDrawnHitTestNamesThePartsTheCoreDraws)
{
    CTestList list;
    MakeCheckList(list);
    CTestList margined;  // state images attached after the margin was measured: margin 4
    MakeList(margined, LVS_OWNERDRAWFIXED);
    UseImages(margined);
    CRect unused;
    // Measures the margin before the check boxes exist, which fixes it at 4.
    margined.GetStateIconRect(0, &unused);
    margined.SetExtendedStyle(LVS_EX_CHECKBOXES);

    struct Case
    {
        const char* name;
        CTestList& list;
        int x;
        int row;  // -1: below the rows
        int item;
        UINT flags;
    };
    // A y five pixels below the last row.
    const int below = Row(list, 2).bottom + 5;
    // A point in another column's cell reports only LVHT_ONITEM. In the margined list, x 2 falls
    // inside the 4-pixel margin while x 5 is on the state image.
    const Case cases[] = {
        {"label", list, kLabelX, 1, 1, LVHT_ONITEMLABEL},
        {"icon", list, kIconX, 1, 1, LVHT_ONITEMICON},
        {"state image", list, kStateX, 1, 1, LVHT_ONITEMSTATEICON},
        {"another column's cell", list, kOtherCellX, 1, 1, LVHT_ONITEM},
        {"below the rows", list, kLabelX, -1, -1, LVHT_BELOW},
        {"in the left margin", margined, 2, 0, 0, LVHT_NOWHERE},
        {"just past the margin", margined, 5, 0, 0, LVHT_ONITEMSTATEICON},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LVHITTESTINFO info{};
        info.pt = CPoint(c.x, c.row >= 0 ? MidY(c.list, c.row) : below);
        // The returned item and iItem must agree.
        EXPECT_EQ(c.list.HitTest(&info), c.item);
        EXPECT_EQ(info.iItem, c.item);
        EXPECT_EQ(info.flags, c.flags);
    }
}

TEST_F(ListExInput, HitTestOfAListTheControlDrawsIsTheControls)
{
    CTestList list;
    // Style 0 is not owner-drawn, so the control draws its own rows.
    MakeCheckList(list, 0);
    // Sweeps points across every part of the row and around the rows. Each time it compares the
    // list's answer with the control's default window procedure.
    for (int x : {kStateX, kIconX, kLabelX, kOtherCellX, 250})
        for (int y : {5, MidY(list, 0), MidY(list, 2), 190})
        {
            LVHITTESTINFO core{};
            core.pt = CPoint(x, y);
            // A copy, so both calls start from the same point.
            LVHITTESTINFO control = core;
            const LRESULT item = list.SendMessage(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&core));
            EXPECT_EQ(item, list.DefWindowProc(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&control))) << x << "," << y;
            EXPECT_EQ(core.flags, control.flags) << x << "," << y;
        }
}

// ---- Check boxes ----

TEST_F(ListExInput, ClicksOnCheckBoxesToggleTheClickedOrEverySelectedItem)
{
    // A click on the state image of a selected row changes the checks of every selected row, in
    // the first case all from 0 to 1. On an unselected row, only that row toggles. Clicks on the
    // label or on another cell select the row instead of toggling.
    struct Case
    {
        const char* name;
        std::vector<int> selected;
        std::vector<UINT> messages;
        int row;
        int x;
        std::vector<int> checks;
        std::vector<UINT> selection;  // LVIS_SELECTED of each row afterwards
    };
    constexpr UINT S = LVIS_SELECTED;
    const Case cases[] = {
        {"a selected item checks every selected one", {0, 1, 2}, {WM_LBUTTONDOWN}, 1, kStateX, {1, 1, 1}, {S, S, S}},
        {"an unselected item toggles alone", {0}, {WM_LBUTTONDOWN}, 2, kStateX, {0, 0, 1}, {S, 0, 0}},
        {"only the selected items follow", {0, 2}, {WM_LBUTTONDOWN}, 0, kStateX, {1, 0, 1}, {S, 0, S}},
        {"a double click toggles twice",
         {},
         {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK},
         1,
         kStateX,
         {0, 0, 0},
         {0, 0, 0}},
        {"a click on the label selects", {0}, {WM_LBUTTONDOWN}, 1, kLabelX, {0, 0, 0}, {0, S, 0}},
        {"a click on another cell selects", {0}, {WM_LBUTTONDOWN}, 2, kOtherCellX, {0, 0, 0}, {0, 0, S}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTestList list;
        MakeCheckList(list);
        // Select is called once per row. The first case's three selected rows show that earlier
        // selections are kept.
        for (int r : c.selected)
            Select(list, {r});
        // Focus is recorded before the clicks so the test can check that a toggle left it in
        // place.
        const std::vector<UINT> focusBefore = States(list, LVIS_FOCUSED);
        // In the double-click case, the press toggles the check and the double click toggles it
        // back, so it ends unchecked. None of the state-image clicks changes the selection.
        for (UINT message : c.messages)
            Send(list, message, CPoint(c.x, MidY(list, c.row)));
        EXPECT_EQ(Checks(list), c.checks);
        EXPECT_EQ(States(list, LVIS_SELECTED), c.selection);
        if (c.x == kStateX)
        {
            EXPECT_EQ(States(list, LVIS_FOCUSED), focusBefore) << "a toggle moves no focus";
        }
    }
}

TEST_F(ListExInput, StateImagesWithoutTheCheckBoxStyleAreClickedLikeTheRow)
{
    CTestList list;
    MakeList(list, LVS_OWNERDRAWFIXED);
    UseImages(list);
    // A state image list without LVS_EX_CHECKBOXES, with every row at state image 1.
    list.SetImageList(&m_images, LVSIL_STATE);
    for (int r = 0; r < 3; ++r)
        list.SetItemState(r, INDEXTOSTATEIMAGEMASK(1), LVIS_STATEIMAGEMASK);
    UINT flags = 0;
    // The hit test still names the state image.
    ASSERT_EQ(list.HitTest(CPoint(kStateX, MidY(list, 1)), &flags), 1);
    ASSERT_EQ(flags, LVHT_ONITEMSTATEICON);
    Send(list, WM_LBUTTONDOWN, CPoint(kStateX, MidY(list, 1)));
    // The click changes no state image but selects row 1, like a click on the row.
    EXPECT_EQ(States(list, LVIS_STATEIMAGEMASK), std::vector<UINT>(3, INDEXTOSTATEIMAGEMASK(1)));
    EXPECT_EQ(States(list, LVIS_SELECTED), (std::vector<UINT>{0, LVIS_SELECTED, 0}));
}

// ---- Keyboard ----

TEST_F(ListExInput, CtrlAndKeypadPlusSizeEveryColumnWhileTheLabelIsLeftmost)
{
    struct Key
    {
        UINT message;
        UINT key;
    };
    struct Case
    {
        const char* name;
        bool moved;
        bool leftmost;
        std::vector<Key> keys;
        bool sized;
        int reachedControl;  // LVN_KEYDOWN from the control
    };
    const Key ctrlDown{WM_KEYDOWN, VK_CONTROL};
    const Key ctrlUp{WM_KEYUP, VK_CONTROL};
    const Key plus{WM_KEYDOWN, VK_ADD};
    // The list takes Ctrl with the keypad plus only when column 0 is dragged and the label is
    // leftmost; then neither key raises LVN_KEYDOWN. Elsewhere both keys do, giving 2. A Ctrl
    // release on the list ends the combination, so the later plus reaches the control alone. A
    // release the list never sees leaves Ctrl held for both plus presses.
    const Case cases[] = {
        {"label leftmost, column 0 dragged", true, true, {ctrlDown, plus}, true, 0},
        {"column 0 leftmost", false, true, {ctrlDown, plus}, false, 2},
        {"label with column 0", true, false, {ctrlDown, plus}, false, 2},
        {"plus alone", true, true, {plus}, false, 1},
        {"Ctrl released on the list", true, true, {ctrlDown, ctrlUp, plus}, false, 1},
        {"Ctrl up never reaching the list", true, true, {ctrlDown, plus, plus}, true, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTestList list;
        MakeList(list, LVS_OWNERDRAWFIXED);
        UseImages(list);
        // Gives row 2 the longest text in column B, so B's fitted width depends on that row.
        list.SetItemText(2, 1, "a much longer text");
        if (c.moved)
        {
            int order[] = {1, 2, 0};
            ASSERT_TRUE(list.SetColumnOrderArray(3, order));
        }
        ASSERT_TRUE(list.SetLeftmostLabel(c.leftmost));
        // Clears notifications from building the list so only the key presses are counted.
        m_parent.codes.clear();
        for (const Key& key : c.keys)
            list.SendMessage(key.message, key.key, 1);
        auto widest = [&](int column) {
            int width = 0;
            for (int r = 0; r < 3; ++r)
                width = std::max(width, list.GetStringWidth(list.GetItemText(r, column)));
            return width;
        };
        // Leftmost column B: texts, the label's 16-pixel offset, 2 and 6; C: the control's own
        // fit (6 each side); column 0: texts, 6 and 6.
        const std::vector<int> sized = {widest(0) + 12, widest(1) + 16 + 8, widest(2) + 12};
        const std::vector<int> widths = {list.GetColumnWidth(0), list.GetColumnWidth(1), list.GetColumnWidth(2)};
        if (c.sized)
            EXPECT_EQ(widths, sized);
        else
            EXPECT_EQ(widths, (std::vector<int>{80, 60, 70}));
        EXPECT_EQ(m_parent.Count(LVN_KEYDOWN), c.reachedControl);
    }
}

// ---- Focus ----

TEST_F(ListExInput, TheFirstSelectedItemHoldsTheFocusStateWhileTheListHasTheFocus)
{
    CTestList list;
    MakeList(list, LVS_OWNERDRAWFIXED);
    // Rows 1 and 2 are selected before the list has the focus.
    Select(list, {1, 2});
    list.SetFocus();
    ASSERT_EQ(CWnd::GetFocus(), &list);
    // Row 1, the first selected row, holds the focus state.
    EXPECT_EQ(States(list, LVIS_FOCUSED), (std::vector<UINT>{0, LVIS_FOCUSED, 0}));
    m_parent.SetFocus();
    ASSERT_NE(CWnd::GetFocus(), &list);
    // Losing the focus clears the focus state from every row.
    EXPECT_EQ(States(list, LVIS_FOCUSED), (std::vector<UINT>{0, 0, 0}));

    // Nothing selected: no item is given the focus state.
    list.SetItemState(-1, 0, LVIS_SELECTED);
    list.SetFocus();
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), -1);
}

// ---- Hot tracking ----

TEST_F(ListExInput, HotItemAndCursorFollowThePointer)
{
    // hot is the expected hot item, -1 for none. hand says whether the list's stored cursor is the
    // hand rather than the arrow.
    struct Case
    {
        const char* name;
        DWORD exStyle;
        DWORD style;
        int x;
        int row;
        bool selected;
        int hot;
        bool hand;
    };
    constexpr DWORD kOwner = LVS_OWNERDRAWFIXED;
    // Two-click activation tracks only a selected row. One-click tracks the icon, the label and
    // other cells, but not the state image or the space below the rows. Underline alone tracks
    // nothing, and a list the control draws tracks the item yet stores no cursor.
    const Case cases[] = {
        {"two-click, unselected label", LVS_EX_TWOCLICKACTIVATE, kOwner, kLabelX, 1, false, -1, false},
        {"two-click, selected label", LVS_EX_TWOCLICKACTIVATE, kOwner, kLabelX, 1, true, 1, true},
        {"one-click, icon", LVS_EX_ONECLICKACTIVATE, kOwner, kIconX, 2, false, 2, true},
        {"one-click, another cell", LVS_EX_ONECLICKACTIVATE, kOwner, kOtherCellX, 0, false, 0, true},
        {"one-click, state image", LVS_EX_ONECLICKACTIVATE, kOwner, kStateX, 1, false, -1, false},
        {"one-click, below the rows", LVS_EX_ONECLICKACTIVATE, kOwner, kLabelX, -1, false, -1, false},
        {"underline alone", LVS_EX_UNDERLINEHOT, kOwner, kLabelX, 1, true, -1, false},
        {"one-click, drawn by the control", LVS_EX_ONECLICKACTIVATE, 0, kLabelX, 1, false, 1, false},
    };
    const HCURSOR hand = ::LoadCursor(nullptr, IDC_HAND);
    const HCURSOR arrow = ::LoadCursor(nullptr, IDC_ARROW);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTestList list;
        MakeCheckList(list, c.style);
        // Adds the case's activation style to the check boxes, since this call replaces the whole
        // set.
        list.SetExtendedStyle(LVS_EX_CHECKBOXES | c.exStyle);
        if (c.selected)
            Select(list, {c.row});
        const int y = c.row >= 0 ? MidY(list, c.row) : Row(list, 2).bottom + 5;
        Send(list, WM_MOUSEMOVE, CPoint(c.x, y));
        EXPECT_EQ(list.m_nHotItem, c.hot);
        // The cursor is checked only for owner-drawn lists; the control-drawn list keeps m_hCursor
        // null.
        if (c.style == kOwner)
        {
            EXPECT_EQ(list.m_hCursor, c.hand ? hand : arrow);
            // The cursor on screen is the one the list stored.
            EXPECT_EQ(::GetCursor(), list.m_hCursor);
        }
        else
            EXPECT_EQ(list.m_hCursor, nullptr);
    }

    // Without a hot-tracking style nothing is tracked.
    CTestList plain;
    // Check boxes only, with no activation style.
    MakeCheckList(plain);
    Send(plain, WM_MOUSEMOVE, CPoint(kLabelX, MidY(plain, 1)));
    EXPECT_EQ(plain.m_nHotItem, -1);
    EXPECT_EQ(plain.m_hCursor, nullptr);
}

TEST_F(ListExInput, ANewHotRowRepaintsTheOldAndTheNewRowOnly)
{
    CTestList list;
    MakeCheckList(list);
    // One-click activation, so label hits make rows hot.
    list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_ONECLICKACTIVATE);
    Send(list, WM_MOUSEMOVE, CPoint(kLabelX, MidY(list, 0)));
    ASSERT_EQ(list.m_nHotItem, 0);
    // Paints now so the update region is empty before the steps.
    list.UpdateWindow();

    struct Step
    {
        const char* name;
        int x;
        int row;
        int hot;
        CRect invalid;
    };
    // Moving from row 0 to row 2 invalidates both rows. GetUpdateRect reports the smallest
    // rectangle around the update region, so the expected rectangle runs from row 0's top to row
    // 2's bottom. Moving within the hot row invalidates nothing. Moving onto the state image,
    // which is never hot, repaints only row 2, and a move with nothing hot repaints nothing.
    const CRect row0 = Row(list, 0);
    const CRect row2 = Row(list, 2);
    const Step steps[] = {
        {"to another row", kLabelX, 2, 2, CRect(row0.left, row0.top, row0.right, row2.bottom)},
        {"within the hot row", kOtherCellX, 2, 2, CRect()},
        {"off every row", kStateX, 2, -1, row2},
        {"nothing hot again", kStateX, 1, -1, CRect()},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        Send(list, WM_MOUSEMOVE, CPoint(step.x, MidY(list, step.row)));
        EXPECT_EQ(list.m_nHotItem, step.hot);
        CRect invalid;
        list.GetUpdateRect(&invalid);
        EXPECT_EQ(invalid, step.invalid);
        // Validates the window so the next step sees only its own invalidation.
        list.UpdateWindow();
    }

    // A button press tracks as well and shows the core's cursor.
    Send(list, WM_LBUTTONDOWN, CPoint(kLabelX, MidY(list, 1)));
    EXPECT_EQ(list.m_nHotItem, 1);
    EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_HAND));
}
}  // namespace
