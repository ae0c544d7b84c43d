/*
 * Tests a report-style CListCtrl built on Qt widgets. The tests drive it through its Win32-style
 * calls, messages and Qt input events, then check its answers, the notifications its parent gets,
 * its geometry, its painted pixels, its scroll bars and its tooltips. CParentWnd is the parent
 * window: it logs every notification and answers custom-draw and display-info requests through
 * optional hooks. The ListTest fixture creates one QApplication per process, a fresh visible
 * parent for each test, and the standard three-column, four-row list through MakeList. Painting is
 * checked by grabbing the widget into a QImage and reading pixels, and scroll bars are found among
 * the widget's Qt children.
 */
#include "platform/listview/ListCtrl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QImage>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiQt.h"
#include "tests/platform/ui/RestTesting.h"

namespace {
// A parent window that records its list's notifications and answers them through hooks.
class CParentWnd : public CWnd
{
public:
    // Every notification code in arrival order, including codes with no hook and codes not copied
    // below; CodesOf counts from it.
    std::vector<UINT> codes;
    // Copies of the NMLISTVIEW for only LVN_ITEMCHANGED, LVN_DELETEITEM and LVN_COLUMNCLICK, taken
    // by value so they stay readable after the notification returns.
    std::vector<NMLISTVIEW> listEvents;
    std::vector<std::pair<DWORD, int>> drawStages;  // custom-draw stage and sub-item
    // When set, its return value becomes the custom-draw result; when unset the result stays 0,
    // which is CDRF_DODEFAULT.
    std::function<LRESULT(NMLVCUSTOMDRAW&)> customDraw;
    // When set, fills the requested item fields in place inside the list's own structure, for
    // example the text buffer of a callback cell.
    std::function<void(NMLVDISPINFOA&)> dispInfo;

    // Returns each matching code, so callers use only the size as a count; an empty log gives an
    // empty vector.
    std::vector<UINT> CodesOf(UINT code) const
    {
        std::vector<UINT> found;
        for (UINT c : codes)
            if (c == code)
                found.push_back(c);
        return found;
    }

protected:
    // The header's code decides which larger structure lParam really points to, so each cast is
    // made only inside its matching case. The result is zeroed before any hook so unhooked
    // notifications answer 0, and TRUE is returned for every code.
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) override
    {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        codes.push_back(hdr->code);
        *pResult = 0;
        switch (hdr->code)
        {
        case NM_CUSTOMDRAW:
        {
            auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
            // Logged before the hook runs, so stages are recorded even when no customDraw is set.
            drawStages.emplace_back(cd->nmcd.dwDrawStage, cd->iSubItem);
            if (customDraw)
                *pResult = customDraw(*cd);
            break;
        }
        case LVN_GETDISPINFOA:
            if (dispInfo)
                dispInfo(*reinterpret_cast<NMLVDISPINFOA*>(lParam));
            break;
        case LVN_ITEMCHANGED:
        case LVN_DELETEITEM:
        // All three codes carry an NMLISTVIEW, so one copy serves them.
        case LVN_COLUMNCLICK: listEvents.push_back(*reinterpret_cast<NMLISTVIEW*>(lParam)); break;
        default: break;
        }
        return TRUE;
    }
};

// An owner-drawn list recording the rows it was asked to draw, filling each with a colour.
class COwnerList : public CListCtrl
{
public:
    std::vector<DRAWITEMSTRUCT> drawn;
    // The structure is copied because the pointer is valid only during the call. The row's
    // rectangle is filled opaque blue when selected and green otherwise; the owner-draw test reads
    // these back as 0xff0000ff and 0xff00ff00.
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override
    {
        drawn.push_back(*lpDrawItemStruct);
        // Wraps the raw device context so the MFC-style fill can be used on it.
        CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
        const COLORREF colour = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0 ? RGB(0, 0, 255) : RGB(0, 255, 0);
        dc->FillSolidRect(&lpDrawItemStruct->rcItem, colour);
    }
};

class ListTest : public ::testing::Test
{
protected:
    // Qt allows one QApplication per process, so one is made only when none exists and is kept for
    // the rest of the run. argc and argv are static because QApplication keeps referring to them
    // for its lifetime.
    static void SetUpTestSuite()
    {
        if (QApplication::instance() == nullptr)
        {
            static int argc = 1;
            static char name[] = "listview_tests";
            static char* argv[] = {name, nullptr};
            new QApplication(argc, argv);
        }
    }

    // A failed ASSERT here stops the test before its body runs on a missing parent.
    void SetUp() override
    {
        ASSERT_TRUE(
            m_parent.CreateEx(0, nullptr, "Parent", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    }
    void TearDown() override
    {
        // Destroying the parent also takes down any list still attached to it.
        m_parent.DestroyWindow();
        // Handles messages queued by the destruction before the next test creates its own windows.
        AfxPumpPendingMessages();
    }

    // A report list of three columns "Name" (80), "Size" (60, right), "Kind" (70) and four rows.
    void MakeList(CListCtrl& list, DWORD style = 0)
    {
        // The 300 x 200 list is larger than its three columns (80 + 60 + 70 = 210), so with four
        // rows neither scroll bar shows.
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS | style, CRect(0, 0, 300, 200),
                                &m_parent, 100));
        ASSERT_EQ(list.InsertColumn(0, "Name", LVCFMT_LEFT, 80), 0);
        ASSERT_EQ(list.InsertColumn(1, "Size", LVCFMT_RIGHT, 60), 1);
        ASSERT_EQ(list.InsertColumn(2, "Kind", LVCFMT_LEFT, 70), 2);
        const char* names[] = {"delta", "alpha", "charlie", "bravo"};
        for (int i = 0; i < 4; ++i)
        {
            // Each row's item data is 100 + its index, which the notification, find and owner-draw
            // tests check against.
            ASSERT_EQ(list.InsertItem(LVIF_TEXT | LVIF_PARAM, i, names[i], 0, 0, 0, 100 + i), i);
            // The Size cells read "0", "10", "20" and "30", so row 2 shows "20".
            list.SetItemText(i, 1, std::to_string(i * 10).c_str());
            list.SetItemText(i, 2, "file");
        }
    }

    // grab() paints the widget, so custom-draw notifications and DrawItem calls happen during this
    // call.
    QImage Shot(CWnd& wnd) { return wnd.GetWidget()->grab().toImage(); }

    // The list's scroll bar of that direction when it shows, else null.
    static QScrollBar* ShownBar(CListCtrl& list, Qt::Orientation orientation)
    {
        // isVisibleTo the list rather than isVisible, so a bar counts as shown whenever the list
        // would display it.
        for (QScrollBar* bar : list.GetWidget()->findChildren<QScrollBar*>())
            if (bar->orientation() == orientation && bar->isVisibleTo(list.GetWidget()))
                return bar;
        return nullptr;
    }

    CParentWnd m_parent;
};

TEST_F(ListTest, ColumnsKeepTextWidthFormatAndDisplayOrder)
{
    CListCtrl list;
    MakeList(list);
    // 32 bytes is enough for any heading used here, and cchTextMax tells GetColumn the limit.
    char text[32] = {};
    LVCOLUMN column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_ORDER | LVCF_SUBITEM;
    column.pszText = text;
    column.cchTextMax = sizeof text;
    ASSERT_TRUE(list.GetColumn(1, &column));
    EXPECT_STREQ(text, "Size");
    EXPECT_EQ(column.cx, 60);
    EXPECT_EQ(column.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_RIGHT);
    // Before any reordering, display order matches column index.
    EXPECT_EQ(column.iOrder, 1);
    EXPECT_EQ(column.iSubItem, 1);
    // Only indexes 0 to 2 exist, so 3 fails, and an absent column reports width 0.
    EXPECT_FALSE(list.GetColumn(3, &column));
    EXPECT_EQ(list.GetColumnWidth(7), 0);

    // Display order: Kind, Name, Size.
    int order[] = {2, 0, 1};
    // The array lists column indexes in display order: Kind (2) first, then Name (0), then Size
    // (1).
    ASSERT_TRUE(list.SetColumnOrderArray(3, order));
    int back[3] = {};
    ASSERT_TRUE(list.GetColumnOrderArray(back, 3));
    EXPECT_EQ(std::vector<int>(back, back + 3), std::vector<int>({2, 0, 1}));
    CHeaderCtrl* header = list.GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->GetItemCount(), 3);
    EXPECT_EQ(header->OrderToIndex(0), 2);
    CRect kind;
    CRect name;
    header->GetItemRect(2, &kind);
    header->GetItemRect(0, &name);
    // Kind now starts the header at 0 and Name follows after Kind's 70 pixels.
    EXPECT_EQ(kind.left, 0);
    EXPECT_EQ(name.left, 70);
    HDITEM item{};
    item.mask = HDI_ORDER | HDI_FORMAT;
    ASSERT_TRUE(header->GetItem(1, &item));
    // Size (index 1) is displayed last, so its order is 2, and LVCFMT_RIGHT shows up as HDF_RIGHT.
    EXPECT_EQ(item.iOrder, 2);
    EXPECT_EQ(item.fmt & HDF_JUSTIFYMASK, HDF_RIGHT);
    int bad[] = {0, 0, 1};
    // An order naming column 0 twice is rejected.
    EXPECT_FALSE(list.SetColumnOrderArray(3, bad));

    // The cells move with their columns.
    ASSERT_TRUE(list.DeleteColumn(1));
    // Deleting Size shifts Kind into sub-item 1, so its "file" text now reads from there.
    EXPECT_EQ(list.GetItemText(0, 1), CString("file"));
    ASSERT_EQ(list.InsertColumn(1, "Date", LVCFMT_LEFT, 50), 1);
    // A newly inserted column starts empty and pushes Kind's cells to sub-item 2.
    EXPECT_EQ(list.GetItemText(0, 1), CString(""));
    EXPECT_EQ(list.GetItemText(0, 2), CString("file"));
    EXPECT_EQ(list.GetItemText(0, 0), CString("delta"));
}

TEST_F(ListTest, ItemsSubItemsStatesAndTheirNotifications)
{
    CListCtrl list;
    MakeList(list);
    EXPECT_EQ(list.GetItemCount(), 4);
    EXPECT_EQ(list.GetItemText(2, 0), CString("charlie"));
    EXPECT_EQ(list.GetItemText(2, 1), CString("20"));
    EXPECT_EQ(list.GetItemData(3), 103u);

    // A callback text is asked of the parent each time.
    m_parent.dispInfo = [](NMLVDISPINFOA& info) {
        if ((info.item.mask & LVIF_TEXT) != 0)
            std::snprintf(info.item.pszText, static_cast<size_t>(info.item.cchTextMax), "row%d col%d", info.item.iItem,
                          info.item.iSubItem);
    };
    // Marks the cell as a callback, so each GetItemText asks the parent again instead of storing
    // text.
    ASSERT_TRUE(list.SetItemText(1, 2, LPSTR_TEXTCALLBACK));
    EXPECT_EQ(list.GetItemText(1, 2), CString("row1 col2"));

    // Selecting notifies the change with old and new states.
    m_parent.listEvents.clear();
    // Both bits change in one call, so exactly one LVN_ITEMCHANGED arrives, carrying old state 0
    // and the row's data 102.
    ASSERT_TRUE(list.SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED));
    ASSERT_EQ(m_parent.listEvents.size(), 1u);
    EXPECT_EQ(m_parent.listEvents[0].hdr.code, LVN_ITEMCHANGED);
    EXPECT_EQ(m_parent.listEvents[0].iItem, 2);
    EXPECT_EQ(m_parent.listEvents[0].uNewState, LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(m_parent.listEvents[0].uOldState, 0u);
    EXPECT_EQ(m_parent.listEvents[0].lParam, 102);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);
    // The search starts after item 2, and no later row is selected.
    EXPECT_EQ(list.GetNextItem(2, LVNI_SELECTED), -1);
    EXPECT_EQ(list.GetSelectedCount(), 1u);
    EXPECT_EQ(list.GetItemState(2, LVIS_SELECTED), static_cast<UINT>(LVIS_SELECTED));

    // Find by data, from a start, wrapping round.
    LVFINDINFO find{};
    find.flags = LVFI_PARAM;
    find.lParam = 101;
    // Without a start the search covers every row and finds data 101 at row 1. Starting from 1
    // looks only after it and finds nothing unless LVFI_WRAP lets it come back round to row 1.
    EXPECT_EQ(list.FindItem(&find), 1);
    EXPECT_EQ(list.FindItem(&find, 1), -1);
    find.flags |= LVFI_WRAP;
    EXPECT_EQ(list.FindItem(&find, 1), 1);
    find.flags = LVFI_STRING;
    find.psz = "BRAVO";
    // String matching ignores case here: "BRAVO" finds "bravo" at row 3.
    EXPECT_EQ(list.FindItem(&find), 3);

    // Deleting tells the parent the item's data first.
    m_parent.listEvents.clear();
    // The parent hears of the deletion with the removed row's data (100) in lParam.
    ASSERT_TRUE(list.DeleteItem(0));
    ASSERT_EQ(m_parent.listEvents.size(), 1u);
    EXPECT_EQ(m_parent.listEvents[0].hdr.code, LVN_DELETEITEM);
    EXPECT_EQ(m_parent.listEvents[0].lParam, 100);
    // Row 9 does not exist, so nothing is deleted and no notification is expected.
    EXPECT_FALSE(list.DeleteItem(9));
    m_parent.listEvents.clear();
    ASSERT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(m_parent.listEvents.size(), 3u);  // LVN_DELETEALLITEMS answered 0: one per item
}

// Sort comparison on item data: negative keeps a before b. With a = 4 and b = 1 the ascending
// result is 3, so 4 sorts after 1; a nonzero third argument swaps the operands to sort descending.
int CALLBACK_ByData(LPARAM a, LPARAM b, LPARAM descending)
{
    return descending != 0 ? static_cast<int>(b - a) : static_cast<int>(a - b);
}

TEST_F(ListTest, SortItemsOrdersByTheCompareFunctionOnItemData)
{
    CListCtrl list;
    MakeList(list);
    list.SetItemData(0, 4);
    list.SetItemData(1, 1);
    list.SetItemData(2, 3);
    list.SetItemData(3, 2);
    // Data 4, 1, 3, 2 on delta, alpha, charlie, bravo sorts ascending to alpha, bravo, charlie,
    // delta.
    ASSERT_TRUE(list.SortItems(&CALLBACK_ByData, 0));
    EXPECT_EQ(list.GetItemText(0, 0), CString("alpha"));
    EXPECT_EQ(list.GetItemText(1, 0), CString("bravo"));
    EXPECT_EQ(list.GetItemText(3, 0), CString("delta"));
    EXPECT_EQ(list.GetItemText(3, 1), CString("0"));  // sub-items travel with their row
    // Descending puts delta (data 4) first.
    ASSERT_TRUE(list.SortItems(&CALLBACK_ByData, 1));
    EXPECT_EQ(list.GetItemText(0, 0), CString("delta"));
}

TEST_F(ListTest, CellGeometryAndHitTests)
{
    CListCtrl list;
    MakeList(list);
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 1));
    // SetImageList returns the previous list, and none was set before.
    EXPECT_EQ(list.SetImageList(&images, LVSIL_SMALL), nullptr);
    EXPECT_EQ(list.GetImageList(LVSIL_SMALL), &images);

    CRect bounds;
    CRect icon;
    CRect label;
    ASSERT_TRUE(list.GetItemRect(1, &bounds, LVIR_BOUNDS));
    ASSERT_TRUE(list.GetItemRect(1, &icon, LVIR_ICON));
    ASSERT_TRUE(list.GetItemRect(1, &label, LVIR_LABEL));
    EXPECT_EQ(bounds.left, 0);
    // Row bounds span all three columns: 80 + 60 + 70 = 210.
    EXPECT_EQ(bounds.right, 80 + 60 + 70);
    EXPECT_EQ(icon.Width(), 16);
    EXPECT_EQ(label.left, icon.right);
    // The label starts after the 16-pixel icon and ends where column 0's 80 pixels end.
    EXPECT_EQ(label.right, 80);
    EXPECT_GE(bounds.Height(), 17);
    CRect row0;
    list.GetItemRect(0, &row0, LVIR_BOUNDS);
    // Rows stack with no gap: row 1 starts where row 0 ends.
    EXPECT_EQ(bounds.top, row0.bottom);
    EXPECT_FALSE(list.GetItemRect(9, &bounds, LVIR_BOUNDS));

    CRect size;
    ASSERT_TRUE(list.GetSubItemRect(1, 1, LVIR_BOUNDS, size));
    // Sub-item 1 covers the Size column from 80 to 140.
    EXPECT_EQ(size.left, 80);
    EXPECT_EQ(size.right, 140);
    CRect whole;
    ASSERT_TRUE(list.GetSubItemRect(1, 0, LVIR_BOUNDS, whole));
    // Sub-item 0 with LVIR_BOUNDS answers for the whole row, so it reaches 210.
    EXPECT_EQ(whole.right, 210);

    struct Case
    {
        const char* name;
        CPoint at;
        int item;
        UINT flags;
    };
    // (10, 2) lies in the header strip; (10, 190) is past the four rows; x = 100 falls in the Size
    // column, which counts as no item while full-row select is off.
    const Case cases[] = {
        {"icon", CPoint(icon.left + 2, icon.top + 2), 1, LVHT_ONITEMICON},
        {"label", CPoint(label.left + 10, label.top + 2), 1, LVHT_ONITEMLABEL},
        {"header", CPoint(10, 2), -1, LVHT_NOWHERE},
        {"below the rows", CPoint(10, 190), -1, LVHT_BELOW},
        {"sub-item without full-row select", CPoint(100, label.top + 2), -1, LVHT_NOWHERE},
    };
    for (const Case& c : cases)
    {
        UINT flags = 0;
        EXPECT_EQ(list.HitTest(c.at, &flags), c.item) << c.name;
        EXPECT_EQ(flags, c.flags) << c.name;
    }
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    // With full-row select the Size column at x = 100 hits row 1.
    EXPECT_EQ(list.HitTest(CPoint(100, label.top + 2)), 1);
    LVHITTESTINFO info{};
    info.pt = CPoint(150, label.top + 2);
    // x = 150 lies in Kind (140 to 210), so the sub-item is 2.
    EXPECT_EQ(list.SubItemHitTest(&info), 1);
    EXPECT_EQ(info.iSubItem, 2);

    EXPECT_EQ(list.GetTopIndex(), 0);
    // The 200-pixel-high list has room for more than its four rows.
    EXPECT_GT(list.GetCountPerPage(), 4);
    EXPECT_EQ(list.GetStringWidth(""), 0);
    EXPECT_GT(list.GetStringWidth("alpha"), 10);
}

TEST_F(ListTest, ClicksSelectAndHeaderClicksBecomeColumnClicks)
{
    CListCtrl list;
    MakeList(list);
    CRect label;
    list.GetItemRect(3, &label, LVIR_LABEL);
    m_parent.codes.clear();
    // The point is packed as client coordinates in MAKELPARAM and sent straight to the list's
    // window procedure.
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(label.left + 5, label.top + 3));
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 3);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 3);
    EXPECT_EQ(m_parent.CodesOf(NM_CLICK).size(), 1u);

    // A click on the heading of "Kind" (header item 2).
    CHeaderCtrl* header = list.GetHeaderCtrl();
    CRect kind;
    header->GetItemRect(2, &kind);
    const LPARAM at = MAKELPARAM(kind.CenterPoint().x, kind.CenterPoint().y);
    m_parent.listEvents.clear();
    // A press and a release at the same point on a heading make one LVN_COLUMNCLICK naming that
    // column and no item (-1).
    header->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    header->SendMessage(WM_LBUTTONUP, 0, at);
    ASSERT_EQ(m_parent.listEvents.size(), 1u);
    EXPECT_EQ(m_parent.listEvents[0].hdr.code, LVN_COLUMNCLICK);
    EXPECT_EQ(m_parent.listEvents[0].iSubItem, 2);
    EXPECT_EQ(m_parent.listEvents[0].iItem, -1);

    // Double-clicking the divider after "Name" fits the column to its widest text.
    CRect name;
    header->GetItemRect(0, &name);
    // The double-click lands exactly on Name's right edge, which is the divider.
    header->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(name.right, name.CenterPoint().y));
    // The fitted width is the width of the widest text plus 12, and the test expects "charlie" to
    // set it.
    EXPECT_EQ(list.GetColumnWidth(0), list.GetStringWidth("charlie") + 12);

    // Dragging that divider resizes the column.
    header->GetItemRect(1, &name);
    header->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(name.right, 3));
    header->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(name.right + 25, 3));
    header->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(name.right + 25, 3));
    EXPECT_EQ(list.GetColumnWidth(1), 85);
}

TEST_F(ListTest, CustomDrawStagesAndColoursOfTheParent)
{
    CListCtrl list;
    MakeList(list);
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    // At pre-paint it asks for item and post-paint notices. Only row 0 asks for sub-item notices.
    // Its sub-item 1 gets a red background and a post-paint notice, and its sub-item 2 skips
    // default drawing.
    m_parent.customDraw = [](NMLVCUSTOMDRAW& cd) -> LRESULT {
        switch (cd.nmcd.dwDrawStage)
        {
        case CDDS_PREPAINT: return CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
        case CDDS_ITEMPREPAINT: return cd.nmcd.dwItemSpec == 0 ? CDRF_NOTIFYSUBITEMDRAW : CDRF_DODEFAULT;
        case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
            if (cd.iSubItem == 1)
            {
                cd.clrTextBk = RGB(255, 0, 0);
                return CDRF_NEWFONT | CDRF_NOTIFYPOSTPAINT;
            }
            return cd.iSubItem == 2 ? CDRF_SKIPDEFAULT : CDRF_DODEFAULT;
        default: return CDRF_DODEFAULT;
        }
    };
    const QImage shot = Shot(list);
    // Stages: pre-paint; per row an item pre-paint; row 0 also three sub-items and one post-paint.
    ASSERT_FALSE(m_parent.drawStages.empty());
    EXPECT_EQ(m_parent.drawStages.front().first, CDDS_PREPAINT);
    // The pre-paint answer included CDRF_NOTIFYPOSTPAINT, so a whole-control post-paint ends the
    // sequence.
    EXPECT_EQ(m_parent.drawStages.back().first, CDDS_POSTPAINT);
    int items = 0;
    int subItems = 0;
    int subPost = 0;
    for (const auto& [stage, subItem] : m_parent.drawStages)
    {
        items += stage == CDDS_ITEMPREPAINT ? 1 : 0;
        subItems += stage == (CDDS_ITEMPREPAINT | CDDS_SUBITEM) ? 1 : 0;
        subPost += stage == (CDDS_ITEMPOSTPAINT | CDDS_SUBITEM) ? 1 : 0;
    }
    // One item pre-paint per row (four), three sub-item pre-paints from row 0 alone, and one
    // sub-item post-paint from row 0's sub-item 1.
    EXPECT_EQ(items, 4);
    EXPECT_EQ(subItems, 3);
    EXPECT_EQ(subPost, 1);

    // Row 0's "Size" cell takes the parent's background; row 1's stays white.
    CRect size0;
    CRect size1;
    list.GetSubItemRect(0, 1, LVIR_BOUNDS, size0);
    list.GetSubItemRect(1, 1, LVIR_BOUNDS, size1);
    // QImage pixels are ARGB, so clrTextBk RGB(255, 0, 0) reads back as opaque red 0xffff0000.
    EXPECT_EQ(shot.pixel(size0.left + 3, size0.top + 2), 0xffff0000u);
    EXPECT_EQ(shot.pixel(size1.left + 3, size1.top + 2), 0xffffffffu);
}

TEST_F(ListTest, OwnerDrawnRowsGoThroughTheParentToDrawItem)
{
    COwnerList list;
    // An owner-draw list hands each row to DrawItem instead of painting it itself.
    MakeList(list, LVS_OWNERDRAWFIXED);
    // Selecting row 1 before the grab makes DrawItem paint it blue.
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    m_parent.drawStages.clear();
    const QImage shot = Shot(list);
    ASSERT_EQ(list.drawn.size(), 4u);
    EXPECT_TRUE(m_parent.drawStages.empty());  // no custom draw for owner-drawn lists
    for (size_t row = 0; row < list.drawn.size(); ++row)
    {
        const DRAWITEMSTRUCT& dis = list.drawn[row];
        EXPECT_EQ(dis.CtlType, ODT_LISTVIEW);
        // itemID is the row index, itemData is that row's 100 + row, and rcItem equals the row's
        // LVIR_BOUNDS.
        EXPECT_EQ(dis.itemID, row);
        EXPECT_EQ(dis.itemData, 100 + row);
        EXPECT_EQ((dis.itemState & ODS_SELECTED) != 0, row == 1);
        CRect bounds;
        list.GetItemRect(static_cast<int>(row), &bounds, LVIR_BOUNDS);
        EXPECT_EQ(CRect(dis.rcItem), bounds);
    }
    CRect row1;
    list.GetItemRect(1, &row1, LVIR_BOUNDS);
    EXPECT_EQ(shot.pixel(row1.left + 5, row1.top + 2), 0xff0000ffu);
    // Two pixels below row 1's bottom lies inside row 2, which is unselected and so green.
    EXPECT_EQ(shot.pixel(row1.left + 5, row1.bottom + 2), 0xff00ff00u);
}

TEST_F(ListTest, StylesColoursAndImageListsAnswerTheirPreviousValues)
{
    CListCtrl list;
    MakeList(list);
    // The background starts white, and SetBkColor reports success.
    EXPECT_EQ(list.GetBkColor(), RGB(255, 255, 255));
    EXPECT_TRUE(list.SetBkColor(RGB(1, 2, 3)));
    EXPECT_EQ(list.GetBkColor(), RGB(1, 2, 3));
    // The return value is the previous extended style, 0 on a new list.
    EXPECT_EQ(list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES), 0u);
    // wParam is a mask: only LVS_EX_GRIDLINES is changed, and lParam 0 clears it. The message
    // returns the previous style with both bits, and full-row select remains set.
    EXPECT_EQ(list.SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_GRIDLINES, 0),
              static_cast<LRESULT>(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES));
    EXPECT_EQ(list.GetExtendedStyle(), static_cast<DWORD>(LVS_EX_FULLROWSELECT));
    CImageList a;
    CImageList b;
    a.Create(16, 16, ILC_COLOR24, 0, 1);
    b.Create(16, 16, ILC_COLOR24, 0, 1);
    EXPECT_EQ(list.SetImageList(&a, LVSIL_STATE), nullptr);
    // Each set returns the list it replaced.
    EXPECT_EQ(list.SetImageList(&b, LVSIL_STATE), &a);
    CHeaderCtrl* header = list.GetHeaderCtrl();
    // The header keeps its own image list apart from the list's state list.
    EXPECT_EQ(header->SetImageList(&a), nullptr);
    EXPECT_EQ(header->GetImageList(), &a);
}

TEST_F(ListTest, ListViewIsTheListItself)
{
    // Made with new because DestroyWindow deletes the view at the end.
    auto* view = new CListView;
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 200, 100), &m_parent,
                             AFX_IDW_PANE_FIRST));
    CListCtrl& list = view->GetListCtrl();
    // The view and the control it returns share one window handle.
    EXPECT_EQ(list.GetSafeHwnd(), view->GetSafeHwnd());
    EXPECT_EQ(list.InsertColumn(0, "Only", LVCFMT_LEFT, 50), 0);
    EXPECT_EQ(list.InsertItem(0, "one"), 0);
    EXPECT_EQ(list.GetItemText(0, 0), CString("one"));
    view->DestroyWindow();  // deletes the view
}
TEST_F(ListTest, ScrollBarsShowWhenTheContentExceedsTheListUnlessItsStyleSaysNoScroll)
{
    // The list is 300 x 200 pixels; a row is about 17 pixels high.
    const struct
    {
        const char* name;
        int rows;
        int lastColumnWidth;  // after 80 and 60
        DWORD style;
        bool vertical;
        bool horizontal;
    } cases[] = {
        {"everything fits", 4, 70, 0, false, false},
        {"more rows than fit", 40, 70, 0, true, false},
        {"columns wider than the list", 4, 260, 0, false, true},
        {"both", 40, 260, 0, true, true},
        {"the vertical bar leaves the columns too little room", 40, 155, 0, true, true},
        {"no scroll", 40, 260, LVS_NOSCROLL, false, false},
    };
    for (const auto& c : cases)
    {
        // Tags failures with the case name, since every case runs in this one loop.
        SCOPED_TRACE(c.name);
        CListCtrl list;
        // Each case builds its own list and destroys it at the end of the iteration, so bars never
        // carry over.
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | c.style, CRect(0, 0, 300, 200), &m_parent, 100));
        list.InsertColumn(0, "Name", LVCFMT_LEFT, 80);
        list.InsertColumn(1, "Size", LVCFMT_LEFT, 60);
        list.InsertColumn(2, "Kind", LVCFMT_LEFT, c.lastColumnWidth);
        for (int i = 0; i < c.rows; ++i)
            list.InsertItem(i, ("row " + std::to_string(i)).c_str());
        QScrollBar* vertical = ShownBar(list, Qt::Vertical);
        QScrollBar* horizontal = ShownBar(list, Qt::Horizontal);
        EXPECT_EQ(vertical != nullptr, c.vertical);
        EXPECT_EQ(horizontal != nullptr, c.horizontal);

        // Every row can be scrolled into the rows the list shows whole, and no further.
        CRect client;
        list.GetClientRect(&client);
        // Rows must show above the horizontal bar when there is one.
        const int viewBottom = client.bottom - (horizontal ? horizontal->height() : 0);
        const int page = list.GetCountPerPage();
        CRect row;
        list.GetItemRect(0, &row, LVIR_BOUNDS);
        // The page is the number of whole rows between the header's bottom (row 0's top) and
        // viewBottom. With a top of 20, a bottom of 200 and 17-pixel rows, 180 / 17 gives 10.
        EXPECT_EQ(page, (viewBottom - row.top) / row.Height());
        if (vertical)
        {
            EXPECT_EQ(vertical->x(), client.right - vertical->width());
            // The maximum top index makes the last page full: with 40 rows and a page of 10, it is
            // 30.
            EXPECT_EQ(vertical->maximum(), c.rows - page);
            EXPECT_EQ(vertical->pageStep(), page);
            vertical->triggerAction(QAbstractSlider::SliderToMaximum);
            EXPECT_EQ(list.GetTopIndex(), c.rows - page);
            list.GetItemRect(c.rows - 1, &row, LVIR_BOUNDS);
            EXPECT_LE(row.bottom, viewBottom) << "the last row shows whole";
            vertical->triggerAction(QAbstractSlider::SliderSingleStepSub);
            // One single step up moves the top back one row.
            EXPECT_EQ(list.GetTopIndex(), c.rows - page - 1);
            // The keyboard moves the bar with the rows.
            list.SetItemState(0, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
            list.SendMessage(WM_KEYDOWN, VK_HOME, 0);
            EXPECT_EQ(vertical->value(), 0);
            list.SendMessage(WM_KEYDOWN, VK_END, 0);
            EXPECT_EQ(vertical->value(), c.rows - page);
        }
        if (horizontal)
        {
            const int viewWidth = client.Width() - (vertical ? vertical->width() : 0);
            // Scrolling spans the columns' total width minus the width left beside any vertical
            // bar.
            EXPECT_EQ(horizontal->maximum(), 80 + 60 + c.lastColumnWidth - viewWidth);
            horizontal->triggerAction(QAbstractSlider::SliderToMaximum);
            list.GetItemRect(0, &row, LVIR_BOUNDS);
            EXPECT_EQ(row.right, viewWidth) << "the last column ends at the bars";
            CRect heading;
            list.GetHeaderCtrl()->GetItemRect(2, &heading);
            // Taking the heading through screen coordinates into the list's client space lets it
            // be compared with the row's right edge.
            list.GetHeaderCtrl()->ClientToScreen(&heading);
            list.ScreenToClient(&heading);
            EXPECT_EQ(heading.right, viewWidth) << "the header scrolls with the columns";
        }

        // Rows that fit again take the bar away and show from the first row.
        while (list.GetItemCount() > 2)
            list.DeleteItem(list.GetItemCount() - 1);
        EXPECT_EQ(ShownBar(list, Qt::Vertical), nullptr);
        EXPECT_EQ(list.GetTopIndex(), 0);
        list.DestroyWindow();
    }
}

// A bar shows from the first pixel of columns or the first row past the room for them: columns
// exactly as wide as the list show none, one pixel more shows it; rows exactly filling the list's
// height show none, one row more (or one pixel less height) shows it. Where the other bar shows,
// the room is what it leaves.
TEST_F(ListTest, ScrollBarsShowFromTheFirstPixelOrRowPastTheRoom)
{
    const struct
    {
        const char* name;
        int extraWidth;  // columns' width past the room for them
        int extraRows;   // rows past the rows that fit whole
        int heightCut;   // pixels taken from a list whose rows area holds whole rows
        bool otherWide;  // columns far wider than the list: a horizontal bar takes its height
        bool otherLong;  // rows far more than fit: a vertical bar takes its width
        bool vertical;
        bool horizontal;
    } cases[] = {
        {"columns exactly as wide as the list", 0, -2, 0, false, false, false, false},
        {"columns one pixel wider", 1, -2, 0, false, false, false, true},
        {"rows exactly filling the list", -200, 0, 0, false, false, false, false},
        {"one row more", -200, 1, 0, false, false, true, false},
        {"the list one pixel lower than its rows", -200, 0, 1, false, false, true, false},
        {"columns as wide as the room beside the vertical bar", 0, 0, 0, false, true, true, false},
        {"one pixel wider beside the vertical bar", 1, 0, 0, false, true, true, true},
        {"rows filling the room above the horizontal bar", 0, 0, 0, true, false, false, true},
        {"one row more above the horizontal bar", 0, 1, 0, true, false, true, true},
    };
    // The list is resized to hold six whole rows below its header before each case adds its rows
    // and width.
    constexpr int kFittingRows = 6;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CListCtrl list;
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &m_parent, 100));
        list.InsertColumn(0, "Name", LVCFMT_LEFT, 80);
        list.InsertItem(0, "row 0");
        CRect row;
        list.GetItemRect(0, &row, LVIR_BOUNDS);
        // Row 0's top is the header's height, because rows start just below the header.
        const int headerHeight = row.top, rowHeight = row.Height();
        ASSERT_GT(rowHeight, 0);
        // The bar width is read from the widget's Qt style, so the cases hold on any style.
        const int barWidth = list.GetWidget()->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        // Size the list so that its rows area holds kFittingRows whole rows and nothing more.
        CRect window, client;
        list.GetWindowRect(&window);
        list.GetClientRect(&client);
        // The difference between window and client heights is the frame, which MoveWindow's height
        // must include.
        const int frameHeight = window.Height() - client.Height();
        // heightCut takes pixels off the client area below the six whole rows, so a cut of 1
        // leaves the sixth row partly hidden.
        list.MoveWindow(0, 0, 300, frameHeight + headerHeight + kFittingRows * rowHeight - c.heightCut);
        list.GetClientRect(&client);

        const int roomWidth = client.Width() - (c.otherLong ? barWidth : 0);
        // The cut is added back so row counts are taken as for the uncut list; a horizontal bar
        // takes its height from the room.
        const int roomHeight = client.Height() + c.heightCut - (c.otherWide ? barWidth : 0);
        // An otherLong case adds 18 rows. Otherwise the count is the whole rows that fit plus
        // extraRows, so "exactly filling" gives 6 rows and extraRows -2 gives 4.
        const int rows = c.otherLong ? 3 * kFittingRows : (roomHeight - headerHeight) / rowHeight + c.extraRows;
        // An otherWide case uses three times the client width. Otherwise the width is the room
        // plus extraWidth, and -200 makes the column far narrower than the list.
        const int width = c.otherWide ? 3 * client.Width() : roomWidth + c.extraWidth;
        list.SetColumnWidth(0, width);
        // Counting starts from the current item count because row 0 was inserted for measuring.
        for (int i = list.GetItemCount(); i < rows; ++i)
            list.InsertItem(i, ("row " + std::to_string(i)).c_str());
        EXPECT_EQ(ShownBar(list, Qt::Vertical) != nullptr, c.vertical);
        EXPECT_EQ(ShownBar(list, Qt::Horizontal) != nullptr, c.horizontal);
        list.DestroyWindow();
    }
}

TEST_F(ListTest, ACellWhoseTextIsCutShowsItWholeInATip)
{
    CListCtrl list;
    MakeList(list);
    const CString whole = "a text far longer than the sixty pixels of its column";
    list.SetItemText(1, 1, whole);
    // Sends a tooltip help event 10 pixels into the cell's label and returns the tip text, or
    // empty when no tip shows.
    const auto tipAt = [&](int row, int column) {
        CRect cell;
        list.GetSubItemRect(row, column, LVIR_LABEL, cell);
        const QPoint at(cell.left + 10, cell.CenterPoint().y);
        QHelpEvent help(QEvent::ToolTip, at, list.GetWidget()->mapToGlobal(at));
        QApplication::sendEvent(list.GetWidget(), &help);
        return QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string();
    };
    ASSERT_FALSE(QToolTip::isVisible());
    EXPECT_EQ(tipAt(1, 0), "") << "a text that shows whole has no tip";
    EXPECT_EQ(tipAt(2, 1), "");
    // The long text in the 60-pixel Size column of row 1 is cut, so the tip gives it whole.
    EXPECT_EQ(tipAt(1, 1), whole.Str());

    // A cell that the list's edge cuts is cut too.
    list.SetColumnWidth(2, 400);
    const CString beyond = "this text fits its column but ends beyond the list's edge";
    list.SetItemText(3, 2, beyond);
    // The text fits the 400-pixel column, allowing 4 pixels of margin, but is wider than the 160
    // pixels between 140 and the list's edge.
    ASSERT_LT(list.GetStringWidth(beyond), 400 - 4) << "the column holds it";
    ASSERT_GT(list.GetStringWidth(beyond), 300 - 140) << "the list's edge cuts it";
    EXPECT_EQ(tipAt(3, 2), beyond.Str());
    // Hides the tip so it does not remain visible into later tests.
    QToolTip::hideText();
}

// Around the width where a cell's text just fits, the tip shows exactly when the cell draws its
// text cut: when the cell's pixels differ from the same place in a column wide enough for all.
TEST_F(ListTest, ATipShowsExactlyWhenTheCellCutsItsText)
{
    CListCtrl list;
    MakeList(list);
    const CString text = "Mixed glyphs";
    list.SetItemText(1, 2, text);
    const int textWidth = list.GetStringWidth(text);
    CRect cell;
    // The cell's left edge is taken once; only column 2's width changes afterwards, so it stays
    // put.
    list.GetSubItemRect(1, 2, LVIR_LABEL, cell);
    list.SetColumnWidth(2, textWidth + 60);
    // The reference image shows the whole text, with 60 pixels to spare.
    const QImage wide = Shot(list);
    int cutWidths = 0;
    // From wide to narrow, so that a tip once shown never has to go away.
    for (int width = textWidth + 8; width >= textWidth - 3; --width)
    {
        SCOPED_TRACE(width);
        list.SetColumnWidth(2, width);
        // Only the cell's current width is compared, so pixels of the narrowed column alone decide
        // whether the text is cut.
        const QRect area(cell.left, cell.top, width, cell.Height());
        const bool cut = Shot(list).copy(area) != wide.copy(area);
        const QPoint at(cell.left + 3, cell.CenterPoint().y);
        QHelpEvent help(QEvent::ToolTip, at, list.GetWidget()->mapToGlobal(at));
        QApplication::sendEvent(list.GetWidget(), &help);
        // A tip must show with exactly the cell's text when, and only when, the cell draws it cut.
        EXPECT_EQ(QToolTip::isVisible() && QToolTip::text() == QString::fromUtf8(text.GetString()), cut);
        cutWidths += cut;
    }
    QToolTip::hideText();
    // At least one width must cut the text and at least one must not, so the tip is tested on both
    // sides of the fit.
    EXPECT_GT(cutWidths, 0);
    EXPECT_LT(cutWidths, 12);
}

TEST_F(ListTest, ClicksAndKeysFromTheUserReachTheListAndItsHeader)
{
    CListCtrl list;
    MakeList(list);
    QWidget* widget = list.GetWidget();
    CRect label;
    list.GetItemRect(2, &label, LVIR_LABEL);
    // The click goes through the Qt widget, not SendMessage, and must still select row 2.
    ClickWidget(widget, QPointF(label.left + 5, label.top + 3));
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);

    const struct
    {
        Qt::Key key;
        int selected;
    } keys[] = {{Qt::Key_Down, 3}, {Qt::Key_Home, 0}, {Qt::Key_End, 3}, {Qt::Key_Up, 2}};
    for (const auto& row : keys)
    {
        QKeyEvent key(QEvent::KeyPress, row.key, Qt::NoModifier);
        QApplication::sendEvent(widget, &key);
        EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), row.selected) << row.key;
    }

    CHeaderCtrl* header = list.GetHeaderCtrl();
    CRect kind;
    header->GetItemRect(2, &kind);
    m_parent.listEvents.clear();
    // A click through the header's own widget must produce the same single LVN_COLUMNCLICK for
    // Kind.
    ClickWidget(header->GetWidget(), QPointF(kind.CenterPoint().x, kind.CenterPoint().y));
    ASSERT_EQ(m_parent.listEvents.size(), 1u);
    EXPECT_EQ(m_parent.listEvents[0].hdr.code, LVN_COLUMNCLICK);
    EXPECT_EQ(m_parent.listEvents[0].iSubItem, 2);
}
}  // namespace
