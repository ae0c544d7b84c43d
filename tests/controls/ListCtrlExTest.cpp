// The extended list's core and its two owners: life cycle, colours and styles, the column
// model, the header and the saved column state, sorting.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controls/ListViewEx.h"
#include "platform/gdi/Gdi.h"
#include "platform/frame/Menu.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Module.h"
#include "tests/controls/ListExModelFixture.h"

namespace {
using listex_model::CallerOrder;
using listex_model::CellText;
using listex_model::Invalidated;
using listex_model::kHeadings;
using listex_model::kWidths;
using listex_model::ListExFixture;
using listex_model::NativeHeadings;
using listex_model::SendHeaderNotify;
using listex_model::Shown;

// Puts a value back when the test ends, however it ends.
class Restore
{
public:
    explicit Restore(std::function<void()> undo) : m_undo(std::move(undo)) {}
    ~Restore() { m_undo(); }
    // Copying is deleted so the undo runs once, from the single object that owns it.
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;

private:
    std::function<void()> m_undo;
};

// The sort-mark bits of header item `ctrlIndex`.
int SortMarks(CListCtrl& list, int ctrlIndex)
{
    // Returns -1 when the header item cannot be read, so a missing item is told apart from an item
    // without marks (0).
    HDITEM item{};
    item.mask = HDI_FORMAT;
    if (!list.GetHeaderCtrl()->GetItem(ctrlIndex, &item))
        return -1;
    return item.fmt & (HDF_SORTUP | HDF_SORTDOWN);
}

int HeaderFormat(CListCtrl& list, int ctrlIndex)
{
    // Unlike SortMarks there is no failure value: a failed read leaves the zeroed item and returns
    // 0.
    HDITEM item{};
    item.mask = HDI_FORMAT;
    list.GetHeaderCtrl()->GetItem(ctrlIndex, &item);
    return item.fmt;
}

// With no column hidden: the header marks `sort` when the arrows are on and nothing else, and
// every item keeps its column's justification.
void ExpectSortMarks(CListCtrl& list, BOOL arrows, int sort)
{
    // sort is the list's signed, one-based column: +3 marks header item 2 ascending, -3 marks it
    // descending, and 0 marks nothing. Header item 1, column B in the fixture, is the only
    // right-aligned one; the others are left-aligned.
    for (int h = 0; h < list.GetHeaderCtrl()->GetItemCount(); ++h)
    {
        int want = 0;
        if (arrows && h == std::abs(sort) - 1)
            want = sort > 0 ? HDF_SORTUP : HDF_SORTDOWN;
        EXPECT_EQ(SortMarks(list, h), want) << "header item " << h;
        EXPECT_EQ(HeaderFormat(list, h) & HDF_JUSTIFYMASK, h == 1 ? HDF_RIGHT : HDF_LEFT) << "header item " << h;
    }
}

HIMAGELIST HeaderImages(CListCtrl& list)
{
    return reinterpret_cast<HIMAGELIST>(list.GetHeaderCtrl()->SendMessage(HDM_GETIMAGELIST));
}

DWORD ControlExStyle(CListCtrl& list)
{
    // DefWindowProc skips the list's own handling, so this reads the style word the control itself
    // holds rather than the kept word the owner answers.
    return static_cast<DWORD>(list.DefWindowProc(LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
}

void ExpectTextsIntact(CListCtrl& list, int rows)
{
    // Compares every cell of the four fixture columns with the fixture text, in the caller's
    // numbering.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(list.GetItemText(r, c), CellText(r, c)) << "row " << r << ", column " << c;
}

// ---- Life cycle: the version probe, colours, styles, image lists ----

// A failure code that is negative whatever the width of HRESULT.
constexpr HRESULT kProbeFailure = -2147024809;
// State read and written by CountingGetVersion, and reset by each case before any list is built.
int g_probeCalls = 0;
DWORD g_probeMajor = 6;
HRESULT g_probeAnswer = S_OK;

HRESULT CountingGetVersion(DLLVERSIONINFO* info)
{
    ++g_probeCalls;
    // A request is refused unless the caller filled in the size and left the major version at
    // zero, so a probe that skips either step is answered like a failing call.
    if (info == nullptr || info->cbSize != sizeof(DLLVERSIONINFO) || info->dwMajorVersion != 0)
        return kProbeFailure;
    info->dwMajorVersion = g_probeMajor;
    return g_probeAnswer;
}

TEST(ListCtrlExLifeCycle, TheCommonControlsVersionIsProbedOnce)
{
    // s_nComCtlVersion is one static shared by every list, and 0 means not yet probed. The Restore
    // puts back both the platform's module and the saved value, even when an assertion ends the
    // test early.
    const int saved = CListExCore::s_nComCtlVersion;
    const Restore restore([saved] {
        RegisterListViewClasses();  // the platform's own module again
        CListExCore::s_nComCtlVersion = saved;
    });
    struct Case
    {
        const char* name;
        bool exported;
        DWORD major;
        HRESULT answer;
        int want;
    } const cases[] = {
        {"version 6", true, 6, S_OK, 2},
        {"version 7", true, 7, S_OK, 2},
        {"version 5", true, 5, S_OK, 1},
        {"a failing call", true, 6, kProbeFailure, 1},
        {"no version function", false, 6, S_OK, 1},
    };
    // Each case clears the version and builds one list of each owner kind; a probe count of 1
    // shows the second constructor reused the first result. Only a major version of 6 or more with
    // S_OK gives 2. A lower version, a failing call or a module without DllGetVersion gives 1.
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        std::map<std::string, FARPROC> exports;
        if (test.exported)
            exports["DllGetVersion"] = reinterpret_cast<FARPROC>(&CountingGetVersion);
        // The map becomes the module's whole export table, so an empty map leaves no version
        // function to call.
        RegisterModule("COMCTL32.DLL", exports);
        g_probeCalls = 0;
        g_probeMajor = test.major;
        g_probeAnswer = test.answer;
        CListExCore::s_nComCtlVersion = 0;
        {
            CListCtrlEx first;
            CListViewEx second;
        }
        EXPECT_EQ(CListExCore::s_nComCtlVersion, test.want);
        EXPECT_EQ(g_probeCalls, test.exported ? 1 : 0);
    }
    // With the platform's own module back and the version cleared, a new list probes again.
    RegisterListViewClasses();
    CListExCore::s_nComCtlVersion = 0;
    CListCtrlEx list;
    EXPECT_EQ(CListExCore::s_nComCtlVersion, 2) << "the platform reports common controls 6.0";
    EXPECT_EQ(list.m_crHot, ::GetSysColor(COLOR_HOTLIGHT));
}

class ListCtrlExLifeCycleTest : public ListExFixture
{};

TEST_F(ListCtrlExLifeCycleTest, SortTint)
{
    constexpr COLORREF kUnset = 0x01020304;
    // Tint colour rule traced by the cases. When every channel is at least 241, each drops by 8
    // (255 to 247, 241 to 233). Otherwise each channel is scaled by eleven tenths, truncated and
    // capped at 255 (231 to 254, 250 to 255). A column of 0 keeps the current sort column, and a
    // column beyond the four (5 or -5) refuses the whole call. A repaint follows only when the
    // flag or the column changes.
    struct Case
    {
        const char* name;
        COLORREF background;
        bool startTinted;
        int startSort;
        BOOL tint;
        int column;
        BOOL wantTint;
        int wantSort;
        COLORREF wantColour;  // kUnset: the colour is not computed
        bool wantRepaint;
    } const cases[] = {
        {"switching on tints from white", RGB(255, 255, 255), false, 0, TRUE, 0, TRUE, 0, RGB(247, 247, 247), true},
        {"switching on with a column", RGB(255, 255, 255), false, 0, TRUE, 3, TRUE, 3, RGB(247, 247, 247), true},
        {"a pale background darkens", RGB(241, 241, 241), false, 0, TRUE, 0, TRUE, 0, RGB(233, 233, 233), true},
        {"a mixed background lightens", RGB(100, 200, 231), false, 0, TRUE, 0, TRUE, 0, RGB(110, 220, 254), true},
        {"one pale channel is not enough", RGB(240, 250, 250), false, 0, TRUE, 0, TRUE, 0, RGB(255, 255, 255), true},
        {"the same flag and no column", RGB(255, 255, 255), true, 2, TRUE, 0, TRUE, 2, RGB(247, 247, 247), false},
        {"the same flag and column", RGB(255, 255, 255), true, 2, TRUE, 2, TRUE, 2, RGB(247, 247, 247), false},
        {"the same flag, another column", RGB(255, 255, 255), true, 2, TRUE, -4, TRUE, -4, RGB(247, 247, 247), true},
        {"switching off keeps the column", RGB(255, 255, 255), true, 2, FALSE, 0, FALSE, 2, RGB(247, 247, 247), true},
        {"a column beyond the columns", RGB(255, 255, 255), false, 0, TRUE, 5, FALSE, 0, kUnset, false},
        {"a column beyond on the other side", RGB(255, 255, 255), true, 2, FALSE, -5, TRUE, 2, RGB(247, 247, 247),
         false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        CListCtrlEx list;
        MakeList(list);
        ASSERT_TRUE(list.SetBkColor(test.background));
        // kUnset shows whether SetSortTint computed a colour at all; a refused call leaves it in
        // place.
        list.m_crSortColumn = kUnset;
        if (test.startTinted)
            list.SetSortTint(TRUE, test.startSort);
        // Clears the pending invalid area so Invalidated reports only what SetSortTint asks to
        // repaint.
        list.Validate();
        list.SetSortTint(test.tint, test.column);
        EXPECT_EQ(list.m_bTintSortColumn, test.wantTint);
        EXPECT_EQ(list.m_nSortColumn, test.wantSort);
        EXPECT_EQ(list.m_crSortColumn, test.wantColour);
        EXPECT_EQ(!Invalidated(list).IsRectEmpty(), test.wantRepaint);
    }
}

TEST_F(ListCtrlExLifeCycleTest, BackgroundAndSystemColoursRecomputeTheTint)
{
    // Both paths start tinted from white (247) on column 2. The tint colour follows the new
    // background only while tinting is on: 100, 200, 231 gives 110, 220, 254. When tinting is
    // switched off, the colour computed from white stays. The sort column 2 survives either path.
    struct Case
    {
        const char* name;
        bool tinted;
        bool systemColours;  // else a new background through the list
        BOOL wantTint;
        COLORREF wantColour;
    } const cases[] = {
        {"new background, tint on", true, false, TRUE, RGB(110, 220, 254)},
        {"new background, tint off", false, false, FALSE, RGB(247, 247, 247)},
        {"system colours, tint on", true, true, TRUE, RGB(110, 220, 254)},
        {"system colours, tint off", false, true, FALSE, RGB(247, 247, 247)},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        CListCtrlEx list;
        MakeList(list);
        ASSERT_TRUE(list.SetBkColor(RGB(255, 255, 255)));
        list.SetSortTint(TRUE, 2);
        if (!test.tinted)
            list.SetSortTint(FALSE, 0);
        list.Validate();
        if (test.systemColours)
        {
            // The background changes past the core, then the system colours change.
            list.DefWindowProc(LVM_SETBKCOLOR, 0, static_cast<LPARAM>(RGB(100, 200, 231)));
            list.SendMessage(WM_SYSCOLORCHANGE);
        }
        else
        {
            EXPECT_TRUE(list.SetBkColor(RGB(100, 200, 231)));
        }
        EXPECT_EQ(list.GetBkColor(), RGB(100, 200, 231));
        EXPECT_EQ(list.m_bTintSortColumn, test.wantTint);
        EXPECT_EQ(list.m_crSortColumn, test.wantColour);
        EXPECT_EQ(list.m_nSortColumn, 2);
        if (test.systemColours)
        {
            EXPECT_FALSE(Invalidated(list).IsRectEmpty()) << "repainted either way";
        }
    }
}

TEST_F(ListCtrlExLifeCycleTest, ExtendedStylesAreKeptAndHotTrackingIsEmulated)
{
    constexpr DWORD kHot = LVS_EX_UNDERLINEHOT;
    constexpr DWORD kFull = LVS_EX_FULLROWSELECT;
    constexpr DWORD kOne = LVS_EX_ONECLICKACTIVATE;
    constexpr DWORD kCheck = LVS_EX_CHECKBOXES;
    // On an owner-drawn list every style is kept in m_dwExStyle and answered by GetExtendedStyle.
    // LVS_EX_UNDERLINEHOT is stripped before the control sees it, and the arrow and hand cursors
    // are loaded to emulate hot tracking. A masked call changes only the masked bits of the kept
    // word. A plain list passes every bit through and loads no cursors.
    struct Case
    {
        const char* name;
        DWORD listStyle;
        DWORD start;  // set first, with mask 0
        DWORD mask;
        DWORD styles;
        DWORD wantResult;
        DWORD wantKept;
        DWORD wantControl;
        bool wantCursors;        // arrow and hand cursors loaded
        bool wantCursorDropped;  // m_hCursor cleared
    } const cases[] = {
        {"owner-drawn: the control never sees the hot styles", LVS_OWNERDRAWFIXED, 0, 0, kFull | kHot, 0, kFull | kHot,
         kFull, true, false},
        {"owner-drawn: the former kept word is answered", LVS_OWNERDRAWFIXED, kCheck | kOne, 0, kFull | kHot,
         kCheck | kOne, kFull | kHot, kFull, true, false},
        {"owner-drawn: a masked change keeps the other bits", LVS_OWNERDRAWFIXED, kFull | kHot, kCheck, kCheck, kFull,
         kFull | kHot | kCheck, kFull | kCheck, true, true},
        {"owner-drawn: hot styles off drop the cursor", LVS_OWNERDRAWFIXED, kOne, kOne, 0, kOne, 0, 0, true, true},
        {"plain list: every bit reaches the control", 0, 0, 0, kFull | kHot, 0, kFull | kHot, kFull | kHot, false,
         false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        CListCtrlEx list;
        MakeList(list, test.listStyle, 1);
        if (test.start != 0)
            list.SetExtendedStyle(test.start);
        // A marker cursor is planted so each case can tell whether the call cleared m_hCursor.
        const HCURSOR marker = ::LoadCursor(nullptr, IDC_ARROW);
        list.m_hCursor = marker;
        const auto result = static_cast<DWORD>(list.SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, test.mask, test.styles));
        EXPECT_EQ(result, test.wantResult);
        EXPECT_EQ(list.m_dwExStyle, test.wantKept);
        EXPECT_EQ(list.GetExtendedStyle(), test.wantKept) << "the owner answers the kept word";
        EXPECT_EQ(ControlExStyle(list), test.wantControl);
        EXPECT_EQ(list.m_hArrowCursor != nullptr && list.m_hHandCursor != nullptr, test.wantCursors);
        EXPECT_EQ(list.m_hCursor == nullptr, test.wantCursorDropped);
    }
}

TEST_F(ListCtrlExLifeCycleTest, ASmallImageListGivesTheHeaderTheArrowImages)
{
    const int saved = CListExCore::s_nComCtlVersion;
    const Restore restore([saved] { CListExCore::s_nComCtlVersion = saved; });
    // The header first gets an image list of its own. Setting small images hands the header
    // m_ilSortArrows instead: the built arrows on older common controls (version 1), while on
    // version 2 without arrows the header's list is cleared. State images, or a null small list,
    // leave the header's list in place. The list itself takes whatever it is given in every case.
    struct Case
    {
        const char* name;
        int version;
        bool arrowsBuilt;
        int type;
        bool nullList;
        bool wantHeaderUntouched;
    } const cases[] = {
        {"state images leave the header alone", 2, false, LVSIL_STATE, false, true},
        {"no small images leave the header alone", 2, false, LVSIL_SMALL, true, true},
        {"small images without arrows clear the header's", 2, false, LVSIL_SMALL, false, false},
        {"small images with arrows give the header the arrows", 1, true, LVSIL_SMALL, false, false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        CListExCore::s_nComCtlVersion = test.version;
        CListCtrlEx list;
        MakeList(list, 0, 1);
        if (test.arrowsBuilt)
            list.SetSortArrows(TRUE);
        CImageList own;
        ASSERT_TRUE(own.Create(8, 8, ILC_COLOR24, 1, 0));
        list.GetHeaderCtrl()->SetImageList(&own);
        CImageList small;
        ASSERT_TRUE(small.Create(16, 16, ILC_COLOR24, 1, 0));
        list.SetImageList(test.nullList ? nullptr : &small, test.type);
        EXPECT_EQ(HeaderImages(list),
                  test.wantHeaderUntouched ? own.GetSafeHandle() : list.m_ilSortArrows.GetSafeHandle());
        EXPECT_EQ(reinterpret_cast<HIMAGELIST>(list.SendMessage(LVM_GETIMAGELIST, static_cast<WPARAM>(test.type))),
                  test.nullList ? nullptr : small.GetSafeHandle());
    }
}

TEST_F(ListCtrlExLifeCycleTest, LeftmostLabelNeedsAnOwnerDrawnList)
{
    // SetLeftmostLabel refuses TRUE on a list that is not owner-drawn, returning FALSE and leaving
    // the flag unchanged; switching off is accepted. A repaint follows only a real change of the
    // flag.
    struct Case
    {
        const char* name;
        DWORD listStyle;
        bool start;
        bool value;
        BOOL wantResult;
        bool wantValue;
        bool wantRepaint;
    } const cases[] = {
        {"plain list refuses", 0, false, true, FALSE, false, false},
        {"plain list: off is fine", 0, false, false, TRUE, false, false},
        {"owner-drawn list switches on", LVS_OWNERDRAWFIXED, false, true, TRUE, true, true},
        {"owner-drawn list: no change, no repaint", LVS_OWNERDRAWFIXED, true, true, TRUE, true, false},
        {"owner-drawn list switches off", LVS_OWNERDRAWFIXED, true, false, TRUE, false, true},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        CListCtrlEx list;
        MakeList(list, test.listStyle, 1);
        list.m_bLeftmostLabel = test.start;
        list.Validate();
        EXPECT_EQ(list.SetLeftmostLabel(test.value), test.wantResult);
        EXPECT_EQ(list.m_bLeftmostLabel, test.wantValue);
        EXPECT_EQ(!Invalidated(list).IsRectEmpty(), test.wantRepaint);
    }
}

// ---- Column model ----

class ListCtrlExColumnsTest : public ListExFixture
{};

// Steps: "h<c>" hide, "s<c>" show, "o<cccc>" caller order array, "k<n>" click control column n.
struct ColumnCase
{
    // Fields: the control's headings in its own order, one letter each; the column order array in
    // the caller's numbering; whether each caller column is shown; and the expected signed,
    // one-based sort column.
    const char* name;
    DWORD listStyle;
    std::vector<std::string> steps;
    std::string native;
    std::vector<int> callerOrder;
    std::vector<bool> shown;
    int sortColumn;
};

TEST_F(ListCtrlExColumnsTest, HideShowReorderAndClickKeepBothNumberings)
{
    const std::vector<bool> all{true, true, true, true};
    const std::vector<ColumnCase> cases = {
        {"untouched", 0, {}, "ABCD", {0, 1, 2, 3}, all, 0},
        {"hide a middle column", 0, {"h1"}, "ACD", {0, 1, 2, 3}, {true, false, true, true}, 0},
        {"hide and show again", 0, {"h1", "s1"}, "ABCD", {0, 1, 2, 3}, all, 0},
        {"column 0 of a plain list stays", 0, {"h0"}, "ABCD", {0, 1, 2, 3}, all, 0},
        {"hide column 0 of an owner-drawn list",
         LVS_OWNERDRAWFIXED,
         {"h0"},
         "BCD",
         {0, 1, 2, 3},
         {false, true, true, true},
         0},
        {"show column 0 again", LVS_OWNERDRAWFIXED, {"h0", "s0"}, "ABCD", {0, 1, 2, 3}, all, 0},
        {"show a column landing first",
         LVS_OWNERDRAWFIXED,
         {"h0", "h1", "s1"},
         "BCD",
         {0, 1, 2, 3},
         {false, true, true, true},
         0},
        {"reorder", 0, {"o3012"}, "DABC", {3, 0, 1, 2}, all, 0},
        {"reorder then hide", 0, {"o3012", "h2"}, "DAB", {3, 0, 1, 2}, {true, true, false, true}, 0},
        {"hidden column keeps its place in the order", 0, {"h1", "o2103", "s1"}, "CBAD", {2, 1, 0, 3}, all, 0},
        {"hide, reorder, show", 0, {"h2", "o2310", "s2"}, "CDBA", {2, 3, 1, 0}, all, 0},
        {"hide every hideable column", 0, {"h1", "h2", "h3"}, "A", {0, 1, 2, 3}, {true, false, false, false}, 0},
        {"hide every column",
         LVS_OWNERDRAWFIXED,
         {"h0", "h1", "h2", "h3"},
         "",
         {0, 1, 2, 3},
         {false, false, false, false},
         0},
        {"click a column", 0, {"k2"}, "ABCD", {0, 1, 2, 3}, all, 3},
        {"click it twice", 0, {"k2", "k2"}, "ABCD", {0, 1, 2, 3}, all, -3},
        {"click behind a hidden column", 0, {"h1", "k1"}, "ACD", {0, 1, 2, 3}, {true, false, true, true}, 3},
        {"a hidden sorted column keeps the sort", 0, {"k3", "h3"}, "ABC", {0, 1, 2, 3}, {true, true, true, false}, 4},
        {"the sort follows a hide before it", 0, {"k3", "h1"}, "ACD", {0, 1, 2, 3}, {true, false, true, true}, 4},
    };
    // Each case builds a fresh four-column list with arrows on and runs its steps. On a plain list
    // column 0 cannot hide, so h0 changes nothing. A hidden column keeps its slot in the caller
    // order, so h1, o2103, s1 puts B back between C and A. k1 with B hidden clicks control item 1,
    // which is C, giving sort 3. k3 then h1 keeps sort 4, because the sort is held in the caller's
    // numbering.
    for (const ColumnCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        m_parent.columnClicks.clear();
        CListCtrlEx list;
        MakeList(list, test.listStyle);
        list.SetSortArrows(TRUE);
        for (const std::string& step : test.steps)
        {
            // Each step carries one digit, so columns and order entries run from 0 to 9.
            const int value = step[1] - '0';
            switch (step[0])
            {
            case 'h': list.ShowColumn(value, false); break;
            case 's': list.ShowColumn(value, true); break;
            case 'k': SendHeaderNotify(list, HDN_ITEMCLICKA, value); break;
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
        EXPECT_EQ(NativeHeadings(list), test.native);
        EXPECT_EQ(CallerOrder(list), test.callerOrder);
        for (int c = 0; c < 4; ++c)
        {
            const bool shown = test.shown[static_cast<std::size_t>(c)];
            EXPECT_EQ(Shown(list, c), shown) << c;
            // A hidden column reports width 0, while a shown one keeps its fixture width.
            EXPECT_EQ(list.GetColumnWidth(c), shown ? kWidths[c] : 0) << c;
        }
        ExpectTextsIntact(list, 3);
        EXPECT_EQ(list.GetItemData(1), 11u);
        EXPECT_EQ(list.m_nSortColumn, test.sortColumn);
        if (test.sortColumn != 0)
        {
            const int sorted = std::abs(test.sortColumn) - 1;
            EXPECT_EQ(m_parent.columnClicks.back(), sorted) << "the parent sees the caller's column";
            if (Shown(list, sorted))
            {
                // The mark is checked at the control index the caller column maps to, since hidden
                // columns shift it.
                EXPECT_EQ(SortMarks(list, list.ColumnToCtrlIndex(sorted)),
                          test.sortColumn > 0 ? HDF_SORTUP : HDF_SORTDOWN);
            }
        }
        // The header holds exactly the shown columns.
        EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), static_cast<int>(test.native.size()));
    }
}

TEST_F(ListCtrlExColumnsTest, ShowingAColumnGivesBackItsCellsAndFirstColumnFormat)
{
    CListCtrlEx list;
    MakeList(list, LVS_OWNERDRAWFIXED);
    // With A and B hidden, showing B puts it at control index 0. The core then records B's right
    // alignment as the first column format and the header item takes it; showing A again restores
    // left. Text set while B was hidden comes back with it.
    list.ShowColumn(0, false);
    list.ShowColumn(1, false);
    ASSERT_TRUE(list.SetItemText(1, 1, "changed"));
    list.ShowColumn(1, true);  // B, right-aligned, lands at control index 0
    EXPECT_EQ(list.m_nFirstColumnFormat, LVCFMT_RIGHT);
    EXPECT_EQ(HeaderFormat(list, 0) & HDF_JUSTIFYMASK, HDF_RIGHT);
    EXPECT_EQ(list.GetItemText(1, 1), CString("changed"));
    EXPECT_EQ(list.GetItemText(2, 1), CellText(2, 1));
    list.ShowColumn(0, true);
    EXPECT_EQ(list.m_nFirstColumnFormat, LVCFMT_LEFT);
    EXPECT_EQ(HeaderFormat(list, 0) & HDF_JUSTIFYMASK, HDF_LEFT);
    EXPECT_EQ(NativeHeadings(list), "ABCD");
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(list.GetItemText(r, 0), CellText(r, 0));
    EXPECT_EQ(list.GetItemText(1, 1), CString("changed"));
    // Showing a column puts back its state-free cells only: the selection is the control's.
    list.SetItemState(0, 0, LVIS_SELECTED);
    EXPECT_EQ(list.GetItemState(0, LVIS_SELECTED), 0u);
}

TEST_F(ListCtrlExColumnsTest, InsertColumn)
{
    struct Case
    {
        const char* name;
        std::vector<int> orderFirst;  // an order array applied next, when not empty
        int hide;                     // column hidden first, or -1
        int sortBefore;
        int at;
        int order;  // LVCF_ORDER when not INT_MIN
        int wantResult;
        std::string wantNative;
        std::vector<int> wantOrder;
        int wantSort;
    } const cases[] = {
        {"append at the count", {}, -1, 0, 4, INT_MIN, 4, "ABCDE", {0, 1, 2, 3, 4}, 0},
        {"insert in the middle", {}, -1, 0, 2, INT_MIN, 2, "ABECD", {0, 1, 2, 3, 4}, 0},
        {"beyond the count", {}, -1, 0, 5, INT_MIN, -1, "ABCD", {0, 1, 2, 3, -1}, 0},
        {"a negative index", {}, -1, 0, -1, INT_MIN, -1, "ABCD", {0, 1, 2, 3, -1}, 0},
        {"with a display position", {}, -1, 0, 4, 1, 4, "AEBCD", {0, 4, 1, 2, 3}, 0},
        {"a display position behind a hidden column", {}, 1, 0, 4, 2, 4, "AECD", {0, 1, 4, 2, 3}, 0},
        {"a display position beyond the columns", {}, -1, 0, 4, 9, 4, "ABCDE", {0, 1, 2, 3, 4}, 0},
        {"a negative display position", {}, -1, 0, 4, -3, 4, "EABCD", {4, 0, 1, 2, 3}, 0},
        {"before the sort column", {}, -1, 3, 2, INT_MIN, 2, "ABECD", {0, 1, 2, 3, 4}, 4},
        {"right of the sort column", {}, -1, 3, 3, INT_MIN, 3, "ABCED", {0, 1, 2, 3, 4}, 3},
        {"before a descending sort", {}, -1, -3, 0, INT_MIN, 0, "EABCD", {0, 1, 2, 3, 4}, -4},
        {"without a position, a hidden column elsewhere",
         {0, 2, 3, 1},
         1,
         0,
         2,
         INT_MIN,
         2,
         "ACED",
         {0, 3, 2, 4, 1},
         0},
    };
    // An index above the count or below 0 returns -1 and inserts nothing, so CallerOrder shows -1
    // for the missing fifth entry. LVCF_ORDER places the column at that position of the caller
    // order, counting hidden columns: position 2 behind hidden B gives 0, 1, 4, 2, 3. A position
    // beyond the columns goes last, and a negative one goes first. The sort column shifts when the
    // insertion is at or left of it: sort 3 (column 2) becomes 4 for an insertion at 2 but stays 3
    // for one at 3.
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        CListCtrlEx list;
        MakeListHiding(list, test.hide);
        // Without LVCF_ORDER the new column's display position equals its index. With order 0, 2,
        // 3, 1, old columns 2 and 3 become 3 and 4, and the new column 2 goes to position 2. That
        // gives 0, 3, 2, 4, 1 and, with B hidden, the headings ACED.
        std::vector<int> first = test.orderFirst;
        if (!first.empty())
        {
            ASSERT_TRUE(list.SetColumnOrderArray(4, first.data()));
        }
        list.SetSortColumn(test.sortBefore);
        LVCOLUMN column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        column.pszText = const_cast<LPSTR>("E");
        column.cx = 40;
        if (test.order != INT_MIN)
        {
            column.mask |= LVCF_ORDER;
            column.iOrder = test.order;
        }
        EXPECT_EQ(list.InsertColumn(test.at, &column), test.wantResult);
        EXPECT_EQ(NativeHeadings(list), test.wantNative);
        EXPECT_EQ(CallerOrder(list, 5), test.wantOrder);
        EXPECT_EQ(list.m_nSortColumn, test.wantSort);
        const bool inserted = test.wantResult >= 0;
        ASSERT_EQ(list.m_aColumns.GetSize(), inserted ? 5 : 4);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
            {
                // Existing cells at or right of the insertion index move one column right; the new
                // column starts empty with its given width.
                const int moved = inserted && c >= test.at ? c + 1 : c;
                EXPECT_EQ(list.GetItemText(r, moved), CellText(r, c)) << r << "," << c;
            }
        if (inserted)
        {
            EXPECT_EQ(list.GetItemText(1, test.at), CString(""));
            EXPECT_EQ(list.GetColumnWidth(test.at), 40);
            EXPECT_TRUE(list.SetItemText(1, test.at, "new"));
            EXPECT_EQ(list.GetItemText(1, test.at), CString("new"));
        }
    }
}

TEST_F(ListCtrlExColumnsTest, DeleteColumn)
{
    struct Case
    {
        const char* name;
        int hide;
        int sortBefore;
        int column;
        BOOL wantResult;
        std::string wantNative;
        int wantSort;
        int wantHideable;
    } const cases[] = {
        {"the sorted column", -1, -3, 2, TRUE, "ABD", 0, 2},
        {"a column before the sort", -1, -3, 1, TRUE, "ACD", -2, 2},
        {"a column after the sort", -1, -3, 3, TRUE, "ABC", -3, 2},
        {"a hidden column", 2, 0, 2, TRUE, "ABD", 0, 2},
        {"column 0, not hideable", -1, 0, 0, TRUE, "BCD", 0, 3},
        {"beyond the columns", -1, 2, 4, FALSE, "ABCD", 2, 3},
        {"a negative column", -1, 2, -1, FALSE, "ABCD", 2, 3},
    };
    // Deleting the sorted column clears the sort, deleting a column left of it moves it one nearer
    // (-3 to -2), and deleting a column right of it leaves it alone. Columns 1 to 3 are hideable
    // here, so deleting any of them, hidden or not, drops m_nHideableCount from 3 to 2; deleting
    // column 0 keeps it at 3. An index out of range returns FALSE and changes nothing.
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        CListCtrlEx list;
        MakeListHiding(list, test.hide);
        list.SetSortColumn(test.sortBefore);
        EXPECT_EQ(list.DeleteColumn(test.column), test.wantResult);
        EXPECT_EQ(NativeHeadings(list), test.wantNative);
        EXPECT_EQ(list.m_nSortColumn, test.wantSort);
        EXPECT_EQ(list.m_nHideableCount, test.wantHideable);
        const int count = test.wantResult ? 3 : 4;
        ASSERT_EQ(list.m_aColumns.GetSize(), count);
        EXPECT_EQ(CallerOrder(list, count),
                  (test.wantResult ? std::vector<int>{0, 1, 2} : std::vector<int>{0, 1, 2, 3}));
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < count; ++c)
            {
                const int was = test.wantResult && c >= test.column ? c + 1 : c;
                EXPECT_EQ(list.GetItemText(r, c), CellText(r, was)) << r << "," << c;
            }
    }
}

TEST_F(ListCtrlExColumnsTest, GetColumnAnswersInTheCallersNumbering)
{
    // Setup: a fifth column given only text is made hideable, and the order becomes 3, 0, 1, 2, 4.
    // B is hidden and then sized to 90 while hidden, and the fifth column is hidden too.
    CListCtrlEx list;
    MakeList(list);
    LVCOLUMN bare{};
    bare.mask = LVCF_TEXT;  // neither format nor image given
    bare.pszText = const_cast<LPSTR>("Bare");
    ASSERT_EQ(list.InsertColumn(4, &bare), 4);
    list.SetColumnHideable(4, true);
    int order[] = {3, 0, 1, 2, 4};
    ASSERT_TRUE(list.SetColumnOrderArray(5, order));
    list.ShowColumn(1, false);
    ASSERT_TRUE(list.SetColumnWidth(1, 90));
    list.ShowColumn(4, false);

    constexpr UINT kAll = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM | LVCF_IMAGE | LVCF_ORDER;
    constexpr int kNoBuffer = -1;
    struct Case
    {
        const char* name;
        int column;
        UINT mask;
        int buffer;  // bytes, or kNoBuffer for a null text pointer
        BOOL wantResult;
        const char* wantText;
        int wantWidth;
        int wantSubItem;
        int wantOrder;
        int wantFormat;
        int wantImage;
    } const cases[] = {
        {"shown: order and sub-item are the caller's", 3, kAll, 16, TRUE, "D", 80, 3, 0, LVCFMT_LEFT, 0},
        {"hidden: from the record", 1, kAll, 16, TRUE, "B", 90, 1, 2, LVCFMT_RIGHT, -1},
        {"hidden, never given format or image", 4, kAll, 16, TRUE, "Bare", 0, 4, 4, 0, -1},
        {"hidden: a one-byte buffer", 1, LVCF_TEXT, 1, TRUE, "", -7, -7, -7, -7, -7},
        {"hidden: no buffer", 1, LVCF_TEXT | LVCF_WIDTH, kNoBuffer, TRUE, nullptr, 90, -7, -7, -7, -7},
        {"hidden: a buffer of no size", 1, LVCF_TEXT, 0, TRUE, "untouched", -7, -7, -7, -7, -7},
        {"beyond the columns", 5, kAll, 16, FALSE, "untouched", -7, -7, -7, -7, -7},
        {"a negative column", -1, kAll, 16, FALSE, "untouched", -7, -7, -7, -7, -7},
    };
    // For hidden columns the answer comes from the core's record. B reports its kept width 90, its
    // caller position 2 and image -1. The bare column reports width 0 and format 0. Text is cut to
    // the buffer, so one byte yields an empty string, while a null pointer or a zero size leaves
    // the text alone. -7 marks every field the call must not write.
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        char text[16] = "untouched";
        LVCOLUMN column{};
        column.mask = test.mask;
        // cchTextMax stays 16 for a null pointer, so only the pointer itself decides that case.
        column.pszText = test.buffer == kNoBuffer ? nullptr : text;
        column.cchTextMax = test.buffer == kNoBuffer ? 16 : test.buffer;
        column.cx = column.iSubItem = column.iOrder = column.fmt = column.iImage = -7;
        EXPECT_EQ(list.SendMessage(LVM_GETCOLUMNA, static_cast<WPARAM>(test.column), reinterpret_cast<LPARAM>(&column)),
                  test.wantResult);
        if (test.wantText != nullptr)
        {
            EXPECT_STREQ(text, test.wantText);
        }
        EXPECT_EQ(column.cx, test.wantWidth);
        EXPECT_EQ(column.iSubItem, test.wantSubItem);
        EXPECT_EQ(column.iOrder, test.wantOrder);
        EXPECT_EQ(column.fmt & LVCFMT_JUSTIFYMASK, test.wantFormat & LVCFMT_JUSTIFYMASK);
        EXPECT_EQ(column.iImage, test.wantImage);
    }
    EXPECT_EQ(list.GetColumnWidth(1), 0) << "a hidden column has no width in the control";
}

TEST_F(ListCtrlExColumnsTest, SetColumn)
{
    struct Case
    {
        const char* name;
        int hide;
        int column;
        UINT mask;
        int order;
        BOOL wantResult;
        std::string wantNative;
        std::vector<int> wantOrder;
    } const cases[] = {
        {"a new display position", -1, 3, LVCF_ORDER, 0, TRUE, "DABC", {3, 0, 1, 2}},
        {"moving right", -1, 0, LVCF_ORDER, 2, TRUE, "BCAD", {1, 2, 0, 3}},
        {"moving a hidden column", 1, 1, LVCF_ORDER, 3, TRUE, "ACD", {0, 2, 3, 1}},
        {"moving past a hidden column", 1, 3, LVCF_ORDER, 1, TRUE, "ADC", {0, 3, 1, 2}},
        {"a position beyond the columns", -1, 0, LVCF_ORDER, 7, TRUE, "ABCD", {0, 1, 2, 3}},
        {"a negative position", -1, 2, LVCF_ORDER, -1, TRUE, "ABCD", {0, 1, 2, 3}},
        {"beyond the columns", -1, 4, LVCF_ORDER, 0, FALSE, "ABCD", {0, 1, 2, 3}},
    };
    // LVCF_ORDER moves a column within the caller order, and a hidden column moves too: B hidden
    // and moved to position 3 gives 0, 2, 3, 1 with headings ACD. A position beyond the columns or
    // below 0 is accepted with TRUE but moves nothing; column 4 returns FALSE.
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        CListCtrlEx list;
        MakeListHiding(list, test.hide);
        LVCOLUMN column{};
        column.mask = test.mask;
        column.iOrder = test.order;
        EXPECT_EQ(list.SetColumn(test.column, &column), test.wantResult);
        EXPECT_EQ(NativeHeadings(list), test.wantNative);
        EXPECT_EQ(CallerOrder(list), test.wantOrder);
    }

    // A hidden column keeps what it is given and shows it when it comes back.
    CListCtrlEx list;
    MakeList(list);
    list.ShowColumn(2, false);
    LVCOLUMN column{};
    column.mask = LVCF_TEXT | LVCF_FMT | LVCF_IMAGE | LVCF_WIDTH;
    column.pszText = const_cast<LPSTR>("Cee");
    column.fmt = LVCFMT_CENTER;
    column.iImage = 3;
    column.cx = 99;
    // SetColumn on a hidden column stores text, format and image for when it returns but ignores
    // the width 99. m_nHiddenWidth stays 70, unlike SetColumnWidth, which does replace it.
    ASSERT_TRUE(list.SetColumn(2, &column));
    EXPECT_EQ(list.m_aColumns[2]->m_nHiddenWidth, 70) << "the width of a hidden column stays";
    list.ShowColumn(2, true);
    EXPECT_EQ(NativeHeadings(list), "ABCeeD");
    HDITEM item{};
    item.mask = HDI_FORMAT | HDI_IMAGE;
    ASSERT_TRUE(list.GetHeaderCtrl()->GetItem(2, &item));
    EXPECT_EQ(item.fmt & HDF_JUSTIFYMASK, HDF_CENTER);
    EXPECT_EQ(item.iImage, 3);
    EXPECT_EQ(list.GetColumnWidth(2), 70);
}

TEST_F(ListCtrlExColumnsTest, WidthsOfHiddenColumnsAreKept)
{
    struct Case
    {
        const char* name;
        int column;
        int width;
        BOOL wantResult;
        int wantKept;
    } const cases[] = {
        {"a width", 2, 90, TRUE, 90},
        {"the auto-size code survives", 2, LVSCW_AUTOSIZE, TRUE, LVSCW_AUTOSIZE},
        {"the header auto-size code survives", 2, LVSCW_AUTOSIZE_USEHEADER, TRUE, LVSCW_AUTOSIZE_USEHEADER},
        {"beyond the columns", 4, 90, FALSE, 70},
    };
    // SetColumnWidth on hidden column 2 leaves the control width at 0 and stores the value as the
    // kept width, even the negative auto-size codes. On showing, those codes make the control size
    // the column, so the expected width is measured on a second list. Column 4 returns FALSE and
    // the kept width stays 70.
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        CListCtrlEx list;
        MakeList(list);
        list.ShowColumn(2, false);
        EXPECT_EQ(list.m_aColumns[2]->m_nHiddenWidth, 70);
        EXPECT_EQ(list.SetColumnWidth(test.column, test.width), test.wantResult);
        EXPECT_EQ(list.GetColumnWidth(2), 0);
        EXPECT_EQ(list.m_aColumns[2]->m_nHiddenWidth, test.wantKept);
        list.ShowColumn(2, true);
        int want = test.wantKept;
        if (want < 0)
        {
            // The control sizes the column itself, as it does a shown one.
            CListCtrlEx shown;
            MakeList(shown);
            ASSERT_TRUE(shown.SetColumnWidth(2, test.width));
            want = shown.GetColumnWidth(2);
            EXPECT_GT(want, 0);
        }
        EXPECT_EQ(list.GetColumnWidth(2), want);
    }
    CListCtrlEx list;
    MakeList(list);
    // Out-of-range columns read as width 0.
    EXPECT_EQ(list.GetColumnWidth(4), 0);
    EXPECT_EQ(list.GetColumnWidth(-1), 0);
}

TEST_F(ListCtrlExColumnsTest, OrderArrays)
{
    CListCtrlEx list;
    MakeList(list);
    struct Get
    {
        const char* name;
        int count;
        LRESULT want;
    } const gets[] = {{"more than the columns", 6, 4}, {"fewer", 2, 2}, {"none", 0, 0}, {"negative", -1, 0}};
    // LVM_GETCOLUMNORDERARRAY writes at most the smaller of count and 4 entries and returns that
    // number; a negative count writes none. Entries left at -1 show that nothing was written past
    // the answer.
    for (const Get& test : gets)
    {
        SCOPED_TRACE(test.name);
        std::vector<int> order(6, -1);
        EXPECT_EQ(list.SendMessage(LVM_GETCOLUMNORDERARRAY, static_cast<WPARAM>(test.count),
                                   reinterpret_cast<LPARAM>(order.data())),
                  test.want);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(order[static_cast<std::size_t>(i)], i < test.want ? i : -1) << i;
    }

    struct Set
    {
        const char* name;
        std::vector<int> order;
        int count;
        BOOL want;
    } const sets[] = {
        {"an entry beyond the columns", {3, 0, 1, 4}, 4, FALSE},
        {"a negative entry", {3, 0, -1, 2}, 4, FALSE},
        {"no entries", {3, 0, 1, 2}, 0, FALSE},
        {"the same column twice", {3, 3, 1, 2}, 4, FALSE},
    };
    // Each bad array is refused as a whole: out-of-range or negative entries, a count of 0 or a
    // repeated column all leave the order and headings as they were.
    for (const Set& test : sets)
    {
        SCOPED_TRACE(test.name);
        std::vector<int> order = test.order;
        EXPECT_EQ(list.SetColumnOrderArray(test.count, order.data()), test.want);
        EXPECT_EQ(CallerOrder(list), (std::vector<int>{0, 1, 2, 3}));
        EXPECT_EQ(NativeHeadings(list), "ABCD");
    }
}

TEST_F(ListCtrlExColumnsTest, SetColumnHideable)
{
    struct Case
    {
        const char* name;
        DWORD listStyle;
        int column;
        std::vector<bool> calls;
        bool hideFirst;  // hide the column between the first and second call
        bool wantHideable;
        int wantCount;
        bool wantShown;
    } const cases[] = {
        {"column 0 of a plain list", 0, 0, {true}, false, false, 0, true},
        {"column 0 of an owner-drawn list", LVS_OWNERDRAWFIXED, 0, {true}, false, true, 1, true},
        {"column 1", 0, 1, {true}, false, true, 1, true},
        {"a second call", 0, 1, {true, true}, false, true, 1, true},
        {"taken back", 0, 1, {true, false}, false, false, 0, true},
        {"taken back from a hidden column shows it", 0, 1, {true, false}, true, false, 0, true},
        {"taking back what was never given", 0, 1, {false}, false, false, 0, true},
        {"beyond the columns", 0, 4, {true}, false, false, 0, true},
    };
    // The last argument false starts with no hideable column, so the count begins at 0 and one
    // SetColumnHideable call gives 1. Column 0 of a plain list cannot become hideable, and a
    // repeated call counts once. Taking hideability back from a hidden column shows it again.
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        CListCtrlEx list;
        MakeList(list, test.listStyle, 3, false);
        for (std::size_t i = 0; i < test.calls.size(); ++i)
        {
            list.SetColumnHideable(test.column, test.calls[i]);
            if (i == 0 && test.hideFirst)
            {
                list.ShowColumn(test.column, false);
                ASSERT_FALSE(Shown(list, test.column));
            }
        }
        EXPECT_EQ(list.m_nHideableCount, test.wantCount);
        if (test.column < 4)
        {
            EXPECT_EQ(list.m_aColumns[test.column]->m_bHideable, test.wantHideable);
            EXPECT_EQ(Shown(list, test.column), test.wantShown);
            list.ShowColumn(test.column, false);
            EXPECT_EQ(Shown(list, test.column), !test.wantHideable) << "only a hideable column hides";
        }
    }
}

TEST_F(ListCtrlExColumnsTest, MenuCommandsToggleColumns)
{
    struct Case
    {
        const char* name;
        std::vector<WPARAM> commands;
        std::vector<bool> wantShown;
    } const cases[] = {
        {"a column's number hides it", {2}, {true, true, false, true}},
        {"again shows it", {2, 2}, {true, true, true, true}},
        {"a notification code is ignored", {MAKEWPARAM(2, 1)}, {true, true, true, true}},
        {"no such column", {7}, {true, true, true, true}},
        {"a column that may not hide", {0}, {true, true, true, true}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        CListCtrlEx list;
        MakeList(list);
        // The command's low word is the caller column, and a hideable column toggles. A nonzero
        // high word, an unknown column or a column that may not hide changes nothing.
        for (WPARAM command : test.commands)
            EXPECT_EQ(list.SendMessage(WM_COMMAND, command), 1) << "every command is handled";
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(Shown(list, c), test.wantShown[static_cast<std::size_t>(c)]) << c;
    }
}

// ---- Header: saved state, menu, notifications ----

class ListCtrlExHeaderTest : public ListExFixture
{
protected:
    void TearDown() override
    {
        // The chooser captures locals of the test that set it, so it is cleared before the next
        // test runs.
        AfxSetPopupMenuChooser(nullptr);
        ListExFixture::TearDown();
    }
};

TEST_F(ListCtrlExHeaderTest, ColumnStateRoundTripsThroughTheProfile)
{
    {
        CListCtrlEx list;
        MakeList(list);
        int order[] = {3, 0, 1, 2};
        ASSERT_TRUE(list.SetColumnOrderArray(4, order));
        ASSERT_TRUE(list.SetColumnWidth(3, 44));
        list.ShowColumn(1, false);
        ASSERT_TRUE(list.SetColumnWidth(1, 33));
        list.SetSortColumn(-3);
        ASSERT_TRUE(list.SaveColumnState("Lists", "Stars"));
    }
    std::vector<BYTE> block;
    ASSERT_TRUE(GetProfileBinary("Lists", "Stars", block));
    // Block layout read here: 8 bytes of header, then 9 per column, so 8 + 4 * 9 = 44. Byte 0 is
    // the column count and byte 4 the sort column (-3 as 0xFD). Within each column's 9 bytes, byte
    // 0 is the shown flag, byte 1 starts the width and byte 5 starts the display position.
    ASSERT_EQ(block.size(), 44u);
    EXPECT_EQ(block[4], 0xFD);           // -3
    EXPECT_EQ(block[8 + 9], 0);          // B hidden
    EXPECT_EQ(block[9 + 9], 33);         // its kept width
    EXPECT_EQ(block[8 + 9 * 3 + 5], 0);  // D leftmost

    CListCtrlEx list;
    MakeList(list);
    EXPECT_FALSE(list.LoadColumnState("Lists", "Missing"));
    ASSERT_TRUE(list.LoadColumnState("Lists", "Stars"));
    // B is hidden, so the control shows D, A, C; the caller order still keeps B at position 2.
    EXPECT_EQ(NativeHeadings(list), "DAC");
    EXPECT_EQ(CallerOrder(list), (std::vector<int>{3, 0, 1, 2}));
    EXPECT_EQ(list.GetColumnWidth(3), 44);
    EXPECT_EQ(list.m_nSortColumn, -3);
    EXPECT_FALSE(Shown(list, 1));
    list.ShowColumn(1, true);
    EXPECT_EQ(list.GetColumnWidth(1), 33);
    EXPECT_EQ(NativeHeadings(list), "DABC");
    ExpectTextsIntact(list, 3);
}

TEST_F(ListCtrlExHeaderTest, ABlockThatDoesNotFitChangesNothing)
{
    // A valid block that differs from the list in every field: D hidden, other widths, B
    // leftmost, sorted by A.
    const std::vector<BYTE> valid =
        EncodeColumnState(ListExColumnState{1, {{true, 51, 1}, {true, 61, 0}, {true, 71, 2}, {false, 81, 3}}});
    struct Case
    {
        const char* name;
        std::size_t at;  // byte to change, or SIZE_MAX to cut the block short
        BYTE value;
        bool want;
    } const cases[] = {
        {"sort beyond the columns", 4, 5, false},
        {"sort beyond on the other side", 4, 0xFB, false},
        {"a position beyond the columns", 8 + 9 * 2 + 5, 4, false},
        {"a position beyond in the last column", 8 + 9 * 3 + 5, 4, false},
        {"two columns at one position", 8 + 9 * 2 + 5, 1, false},
        {"another column count", 0, 3, true},
        {"another size", SIZE_MAX, 0, true},
    };
    // A sort outside -4..4 (5, or 0xFB as -5), a position above 3, or two columns at one position
    // make SetColumnState return false and change nothing. A block for another column count or of
    // another size returns true, yet it is still ignored: the list keeps its headings, order, sort
    // and widths.
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        CListCtrlEx list;
        MakeList(list);
        std::vector<BYTE> changed = valid;
        if (test.at == SIZE_MAX)
            changed.pop_back();
        else
            changed[test.at] = test.value;
        EXPECT_EQ(list.SetColumnState(changed.data(), static_cast<UINT>(changed.size())), test.want);
        EXPECT_EQ(NativeHeadings(list), "ABCD");
        EXPECT_EQ(CallerOrder(list), (std::vector<int>{0, 1, 2, 3}));
        EXPECT_EQ(list.m_nSortColumn, 0);
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(list.GetColumnWidth(c), kWidths[c]) << c;
    }
    CListCtrlEx list;
    MakeList(list);
    // The valid block then applies in full: B leftmost, D hidden with its width 81 kept, A widened
    // to 51, and sort 1.
    ASSERT_TRUE(list.SetColumnState(valid.data(), static_cast<UINT>(valid.size())));
    EXPECT_EQ(NativeHeadings(list), "BAC");
    EXPECT_EQ(list.m_nSortColumn, 1);
    EXPECT_EQ(list.GetColumnWidth(0), 51);
    EXPECT_EQ(list.m_aColumns[3]->m_nHiddenWidth, 81);
}

TEST_F(ListCtrlExHeaderTest, AColumnThatMayNotHideKeepsShowingButTakesItsWidth)
{
    CListCtrlEx list;
    MakeList(list, 0, 3, false);
    // The last argument false leaves column 1 not hideable, so the block's hidden flag for B is
    // ignored, while its width 77 and the sort -4 are applied.
    const std::vector<BYTE> block =
        EncodeColumnState(ListExColumnState{-4, {{true, 50, 0}, {false, 77, 1}, {true, 70, 2}, {true, 80, 3}}});
    ASSERT_TRUE(list.SetColumnState(block.data(), static_cast<UINT>(block.size())));
    EXPECT_TRUE(Shown(list, 1));
    EXPECT_EQ(list.GetColumnWidth(1), 77);
    EXPECT_EQ(list.m_nSortColumn, -4);
    BYTE* saved = nullptr;
    UINT size = 0;
    ASSERT_TRUE(list.GetColumnState(&saved, &size));
    // GetColumnState hands over a new array; the test takes ownership with unique_ptr<BYTE[]>.
    const std::unique_ptr<BYTE[]> owned(saved);
    ASSERT_EQ(size, 44u);
    EXPECT_EQ(saved[8 + 9], 1) << "a column that may not hide is saved as shown";
}

TEST_F(ListCtrlExHeaderTest, AListWithoutColumnsKeepsNoState)
{
    const std::vector<BYTE> block = EncodeColumnState(ListExColumnState{0, {{true, 50, 0}}});
    ASSERT_TRUE(WriteProfileBinary("Lists", "One", block.data(), static_cast<UINT>(block.size())));
    CListCtrlEx list;
    // Created without columns: no state can be got or saved, and a stored block fails to load.
    // SetColumnState returns TRUE but leaves the sort at 0, as for a block of another column
    // count. The size pointer may be null here, and the data pointer stays null.
    ASSERT_TRUE(list.Create(WS_CHILD | LVS_REPORT, CRect(0, 0, 100, 100), &m_parent, listex_model::kListId));
    BYTE* none = nullptr;
    EXPECT_FALSE(list.GetColumnState(&none, nullptr));
    EXPECT_EQ(none, nullptr);
    EXPECT_FALSE(list.SaveColumnState("Lists", "Empty"));
    std::vector<BYTE> stored;
    EXPECT_FALSE(GetProfileBinary("Lists", "Empty", stored));
    EXPECT_FALSE(list.LoadColumnState("Lists", "One"));
    EXPECT_TRUE(list.SetColumnState(block.data(), static_cast<UINT>(block.size())));
    EXPECT_EQ(list.m_nSortColumn, 0);
}

struct MenuItem
{
    UINT id;
    std::string text;
    bool checked;
    bool grayed;
    // The defaulted comparison lets a whole vector of items be compared with one EXPECT_EQ.
    bool operator==(const MenuItem&) const = default;
};

TEST_F(ListCtrlExHeaderTest, TheHeaderMenuListsEveryColumn)
{
    std::vector<MenuItem> items;
    int menus = 0;
    UINT choice = 0;
    // Stands in for showing the popup: records each menu item by position and returns choice as
    // the chosen command. Flags are expected to be 0.
    AfxSetPopupMenuChooser([&](HMENU menu, UINT flags, CPoint) -> UINT {
        ++menus;
        EXPECT_EQ(flags, 0u);
        items.clear();
        for (int i = 0; i < ::GetMenuItemCount(menu); ++i)
        {
            char text[16] = {};
            ::GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
            const UINT state = ::GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
            items.push_back({::GetMenuItemID(menu, i), text, (state & MF_CHECKED) != 0, (state & MF_GRAYED) != 0});
        }
        return choice;
    });
    struct Case
    {
        const char* name;
        bool fromHeader;
        bool anyHideable;
        bool wantMenu;
    } const cases[] = {
        {"from the rows", false, true, false},
        {"from the header without a hideable column", true, false, false},
        {"from the header", true, true, true},
    };
    // A menu comes only from a WM_CONTEXTMENU whose window is the header, and only while some
    // column may hide.
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        menus = 0;
        m_parent.contextMenus = 0;
        CListCtrlEx list;
        MakeList(list, 0, 3, false);
        if (test.anyHideable)
        {
            list.SetColumnHideable(1, true);
            list.ShowColumn(1, false);
        }
        CWnd* from = test.fromHeader ? static_cast<CWnd*>(list.GetHeaderCtrl()) : &list;
        list.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(from->GetSafeHwnd()), MAKELPARAM(20, 20));
        EXPECT_EQ(menus, test.wantMenu ? 1 : 0);
        EXPECT_EQ(m_parent.contextMenus, 0) << "the request never travels on to the parent";
    }
    // Item ids are caller column numbers and texts are headings. A column is checked while shown
    // and grayed when it may not hide, so hidden, hideable B is the only unchecked, enabled entry.
    const std::vector<MenuItem> want = {
        {0, "A", true, true}, {1, "B", false, false}, {2, "C", true, true}, {3, "D", true, true}};
    EXPECT_EQ(items, want);

    // Choosing the hidden column shows it; once no column may hide, no menu is offered.
    CListCtrlEx list;
    MakeList(list, 0, 3, false);
    list.SetColumnHideable(1, true);
    list.ShowColumn(1, false);
    choice = 1;
    menus = 0;
    const auto header = reinterpret_cast<WPARAM>(list.GetHeaderCtrl()->GetSafeHwnd());
    list.SendMessage(WM_CONTEXTMENU, header, MAKELPARAM(20, 20));
    // With choice 1 the menu picks B. The choice takes effect once pending messages are pumped, so
    // B is checked only after that.
    AfxPumpPendingMessages();
    EXPECT_TRUE(Shown(list, 1));
    // Deleting B leaves no hideable column, so the last request shows no menu and the count stays
    // 1.
    ASSERT_TRUE(list.DeleteColumn(1));
    list.SendMessage(WM_CONTEXTMENU, header, MAKELPARAM(20, 20));
    EXPECT_EQ(menus, 1);
}

TEST_F(ListCtrlExHeaderTest, AColumnClickReachesTheCoreOnceThenTheParent)
{
    struct Case
    {
        const char* name;
        UINT code;
        int hide;
        int ctrlColumn;
        int wantColumn;
    } const cases[] = {
        {"ANSI form", HDN_ITEMCLICKA, -1, 2, 2},
        {"Unicode form", HDN_ITEMCLICKW, -1, 2, 2},
        {"behind a hidden column", HDN_ITEMCLICKA, 1, 1, 2},
    };
    // ANSI and Unicode click codes are handled alike. The clicked control index is turned into the
    // caller column (control 1 is C when B is hidden), the parent hears of it once, and the sort
    // becomes that column plus one, ascending.
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        m_parent.columnClicks.clear();
        CListCtrlEx list;
        MakeListHiding(list, test.hide);
        SendHeaderNotify(list, test.code, test.ctrlColumn);
        EXPECT_EQ(m_parent.columnClicks, std::vector<int>{test.wantColumn});
        EXPECT_EQ(list.m_nSortColumn, test.wantColumn + 1);
    }
    // The core leaves notifications of other windows alone.
    CListCtrlEx list;
    MakeList(list);
    // Both the core and the list's own OnNotify decline it and return FALSE.
    NMHDR other{m_parent.GetSafeHwnd(), 0, HDN_ITEMCLICKA};
    EXPECT_FALSE(static_cast<CListExCore&>(list).OnNotify(&other));
    LRESULT result = 0;
    EXPECT_FALSE(list.OnNotify(0, reinterpret_cast<LPARAM>(&other), &result));
}

TEST_F(ListCtrlExHeaderTest, DraggingAHeadingRenumbersThePositions)
{
    struct Case
    {
        const char* name;
        int hide;
        std::vector<std::pair<int, int>> drops;  // control index, new control order
        std::vector<int> wantOrder;
    } const cases[] = {
        {"position 3 onto 1", -1, {{3, 1}}, {0, 3, 1, 2}},
        {"and back", -1, {{3, 1}, {3, 3}}, {0, 1, 2, 3}},
        {"position 0 onto 2", -1, {{0, 2}}, {1, 2, 0, 3}},
        {"with a hidden column", 1, {{2, 1}}, {0, 1, 3, 2}},
        {"rightwards past a hidden column", 1, {{0, 2}}, {1, 2, 3, 0}},
        {"a negative drop position", -1, {{3, -1}}, {0, 1, 2, 3}},
    };
    // HDN_ENDDRAG gives the dragged control item and its new position among the shown columns, and
    // the caller order is renumbered from it. With B hidden, dropping D (control 2) at 1 gives 0,
    // 1, 3, 2. Dropping A at 2 gives 1, 2, 3, 0. A negative drop position changes nothing.
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        CListCtrlEx list;
        MakeListHiding(list, test.hide);
        for (const auto& [item, order] : test.drops)
        {
            HDITEM dropped{};
            dropped.mask = HDI_ORDER;
            dropped.iOrder = order;
            SendHeaderNotify(list, HDN_ENDDRAG, item, &dropped);
        }
        EXPECT_EQ(CallerOrder(list), test.wantOrder);
    }
}

TEST_F(ListCtrlExHeaderTest, ScrollingRepaintsTheBandsWithoutRows)
{
    struct Case
    {
        const char* name;
        int rows;
        int sort;
        bool tint;
        bool wantBand;
    } const cases[] = {
        {"sorted, not tinted", 3, 2, false, true},
        {"sorted and tinted", 3, -2, true, true},
        {"unsorted", 3, 0, false, false},
        {"sorted, without rows", 0, 2, false, true},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        CListCtrlEx list;
        MakeList(list, 0, test.rows);
        list.SetSortColumn(test.sort);
        if (test.tint)
            list.SetSortTint(TRUE);
        CRect client;
        list.GetClientRect(&client);
        CRect heading;
        ASSERT_TRUE(list.GetHeaderCtrl()->GetItemRect(0, &heading));
        // The expected band runs across the full client width, from below the last row (or below
        // the header when there are no rows) to the bottom of the client area. A horizontal scroll
        // repaints it only when the list is sorted, whether tinted or not.
        CRect band(client.left, heading.bottom, client.right, client.bottom);
        if (test.rows > 0)
        {
            CRect last;
            ASSERT_TRUE(list.GetItemRect(test.rows - 1, &last, LVIR_BOUNDS));
            band.top = last.bottom;
        }
        list.Validate();
        list.SendMessage(WM_HSCROLL, SB_LINERIGHT);
        EXPECT_EQ(Invalidated(list), test.wantBand ? band : CRect(0, 0, 0, 0));
    }
}

TEST_F(ListCtrlExHeaderTest, ADividerDoubleClickSizesTheLeftmostLabelColumn)
{
    struct Case
    {
        const char* name;
        bool leftmostLabel;
        int ctrlItem;
        bool wantCoreSize;
    } const cases[] = {
        {"column 0 moved right", true, 0, true},
        {"the column standing leftmost", true, 1, true},
        {"another column", true, 2, false},
        {"without the leftmost label", false, 0, false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        CListCtrlEx list;
        MakeList(list, LVS_OWNERDRAWFIXED);
        ASSERT_TRUE(list.SetLeftmostLabel(test.leftmostLabel));
        int order[] = {1, 0, 2, 3};
        ASSERT_TRUE(list.SetColumnOrderArray(4, order));
        const int column = list.CtrlToColumnIndex(test.ctrlItem);
        int widest = 0;
        for (int r = 0; r < 3; ++r)
            widest = std::max(widest, list.GetStringWidth(CellText(r, column)));
        // For the core's sizing, the width for caller column 0 is the widest cell text plus 12,
        // even when column 0 has moved right. For another column it is the widest text plus its
        // label's offset within the cell, plus 2 and 6 more.
        int want = widest + 12;
        if (test.wantCoreSize && column > 0)
        {
            CRect label;
            CRect bounds;
            ASSERT_TRUE(static_cast<CListExCore&>(list).GetSubItemRect(0, test.ctrlItem, LVIR_LABEL, &label));
            ASSERT_TRUE(static_cast<CListExCore&>(list).GetSubItemRect(0, test.ctrlItem, LVIR_BOUNDS, &bounds));
            want = widest + (label.left - bounds.left) + 2 + 6;
        }
        // Shrinking to 5 first makes any resize visible; the control's own sizing only has to
        // widen it.
        ASSERT_TRUE(list.SetColumnWidth(column, 5));
        SendHeaderNotify(list, HDN_DIVIDERDBLCLICKA, test.ctrlItem);
        if (test.wantCoreSize)
        {
            EXPECT_EQ(list.GetColumnWidth(column), want);
        }
        else
        {
            EXPECT_GT(list.GetColumnWidth(column), 5) << "the control's own sizing";
        }
    }
}

TEST_F(ListCtrlExHeaderTest, AnOwnerDataListMeasuresThePageAndTheCachedRows)
{
    CListCtrlEx list;
    MakeList(list, LVS_OWNERDRAWFIXED | LVS_OWNERDATA, 0);
    // The list holds 60 rows whose cell texts are asked of the parent through display-info
    // requests, which the fixture counts.
    list.SendMessage(LVM_SETITEMCOUNT, 60);
    ASSERT_TRUE(list.SetLeftmostLabel(true));
    int order[] = {1, 0, 2, 3};
    ASSERT_TRUE(list.SetColumnOrderArray(4, order));
    NMLVCACHEHINT hint{};
    hint.hdr.hwndFrom = list.GetSafeHwnd();
    hint.hdr.idFrom = listex_model::kListId;
    hint.hdr.code = LVN_ODCACHEHINT;
    hint.iFrom = 40;
    hint.iTo = 45;
    m_parent.SendMessage(WM_NOTIFY, listex_model::kListId, reinterpret_cast<LPARAM>(&hint));
    // This guarantees the cached rows 40 to 45 lie below the first page.
    ASSERT_LT(list.GetCountPerPage(), 40);
    m_parent.dispInfoRequests = 0;
    SendHeaderNotify(list, HDN_DIVIDERDBLCLICKA, 0);
    EXPECT_EQ(m_parent.dispInfoRequests, 46) << "rows 0 to 45: the page from the top and the cached rows";
    // The width is the fixture's answer text plus 12, the same margin column 0 gets in the divider
    // test above.
    EXPECT_EQ(list.GetColumnWidth(0), list.GetStringWidth(m_parent.dispInfoAnswer) + 12);
}

// ---- Sorting ----

class ListCtrlExSortTest : public ListExFixture
{};

TEST_F(ListCtrlExSortTest, ClicksSetAndReverseTheSortWithItsMark)
{
    struct Click
    {
        int ctrlColumn;
        int wantSort;
    };
    struct Case
    {
        const char* name;
        BOOL arrows;
        std::vector<Click> clicks;
    } const cases[] = {
        {"up, down, up, then another column", TRUE, {{2, 3}, {2, -3}, {2, 3}, {0, 1}}},
        {"without arrows the sort is kept unmarked", FALSE, {{2, 3}, {2, -3}}},
    };
    // A click on the sorted column reverses it, and a click on another column sorts that one
    // ascending. Without arrows the sort value changes the same way, but no header item is marked.
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        CListCtrlEx list;
        MakeList(list);
        list.SetSortArrows(test.arrows);
        for (const Click& click : test.clicks)
        {
            SendHeaderNotify(list, HDN_ITEMCLICKA, click.ctrlColumn);
            EXPECT_EQ(list.m_nSortColumn, click.wantSort);
            ExpectSortMarks(list, test.arrows, click.wantSort);
        }
    }
}

TEST_F(ListCtrlExSortTest, SetSortColumnAndArrows)
{
    struct Case
    {
        const char* name;
        int start;
        std::function<void(CListExCore&)> call;
        int wantSort;
        BOOL wantArrows;
    } const cases[] = {
        {"the same value", 3, [](CListExCore& c) { c.SetSortColumn(3); }, 3, TRUE},
        {"the other direction", 3, [](CListExCore& c) { c.SetSortColumn(-3); }, -3, TRUE},
        {"another column", 3, [](CListExCore& c) { c.SetSortColumn(1); }, 1, TRUE},
        {"no column", 3, [](CListExCore& c) { c.SetSortColumn(0); }, 0, TRUE},
        {"beyond the columns", 3, [](CListExCore& c) { c.SetSortColumn(5); }, 3, TRUE},
        {"beyond on the other side", 3, [](CListExCore& c) { c.SetSortColumn(-5); }, 3, TRUE},
        {"arrows with a column", 3, [](CListExCore& c) { c.SetSortArrows(TRUE, -4); }, -4, TRUE},
        {"arrows keep the column", 3, [](CListExCore& c) { c.SetSortArrows(TRUE, 0); }, 3, TRUE},
        {"arrows with a column beyond", 3, [](CListExCore& c) { c.SetSortArrows(FALSE, 9); }, 3, FALSE},
        {"arrows off", 3, [](CListExCore& c) { c.SetSortArrows(FALSE); }, 3, FALSE},
    };
    // SetSortColumn ignores a column outside -4..4. SetSortArrows treats its column the same way
    // and keeps the current one for 0, but it applies its flag even when the column is ignored.
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        CListCtrlEx list;
        MakeList(list);
        list.SetSortArrows(TRUE, test.start);
        test.call(list);
        EXPECT_EQ(list.m_nSortColumn, test.wantSort);
        EXPECT_EQ(list.m_bSortArrows, test.wantArrows);
        ExpectSortMarks(list, test.wantArrows, test.wantSort);
        EXPECT_EQ(HeaderImages(list), nullptr) << "common controls 6 need no arrow images";
    }
}

TEST_F(ListCtrlExSortTest, OlderCommonControlsShowImageArrows)
{
    const int saved = CListExCore::s_nComCtlVersion;
    const Restore restore([saved] { CListExCore::s_nComCtlVersion = saved; });
    // Version 1 makes the core draw arrows with images: two images are built and attached to the
    // header.
    CListExCore::s_nComCtlVersion = 1;
    CListCtrlEx list;
    MakeList(list);
    list.SetSortArrows(TRUE, -3);
    const HIMAGELIST arrows = list.m_ilSortArrows.GetSafeHandle();
    ASSERT_NE(arrows, nullptr);
    EXPECT_EQ(list.m_ilSortArrows.GetImageCount(), 2);
    EXPECT_EQ(HeaderImages(list), arrows);
    struct Case
    {
        const char* name;
        int sort;
        BOOL arrows;
        int wantImage;  // header item 2's image, -1 when not marked
    } const cases[] = {
        {"descending", -3, TRUE, 1},
        {"ascending", 3, TRUE, 0},
        {"arrows off", 3, FALSE, -1},
    };
    // Only header item 2 (column C, sort 3 or -3) may be marked. It uses HDF_IMAGE and
    // HDF_BITMAP_ON_RIGHT instead of the sort flags, with the up or down image; arrows off clears
    // it.
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        list.SetSortArrows(test.arrows, test.sort);
        for (int h = 0; h < 4; ++h)
        {
            HDITEM item{};
            item.mask = HDI_FORMAT | HDI_IMAGE;
            ASSERT_TRUE(list.GetHeaderCtrl()->GetItem(h, &item));
            const bool marked = h == 2 && test.wantImage >= 0;
            EXPECT_EQ(item.fmt & (HDF_IMAGE | HDF_BITMAP_ON_RIGHT | HDF_SORTUP | HDF_SORTDOWN),
                      marked ? HDF_IMAGE | HDF_BITMAP_ON_RIGHT : 0)
                << h;
            if (marked)
            {
                EXPECT_EQ(item.iImage, test.wantImage == 0 ? list.m_nSortUpImage : list.m_nSortDownImage);
            }
        }
        EXPECT_EQ(HeaderImages(list), arrows) << "the images stay attached";
    }
    // New system colours build the arrows again and hand them to the header.
    list.SendMessage(WM_SYSCOLORCHANGE);
    EXPECT_EQ(list.m_ilSortArrows.GetImageCount(), 2);
    EXPECT_EQ(HeaderImages(list), list.m_ilSortArrows.GetSafeHandle());
}

TEST_F(ListCtrlExSortTest, SortItemsComparesTheCallersData)
{
    CListCtrlEx list;
    MakeList(list, 0, 3);
    static std::vector<LPARAM> seen;
    seen.clear();
    // The comparison sees each row's item data (10 to 12), not row numbers, plus the sort data 77.
    // Ranking larger values first reverses the rows. Texts and data move together, so row r ends
    // with the cells of fixture row 2 - r.
    ASSERT_TRUE(list.SortItems(
        [](LPARAM a, LPARAM b, LPARAM sortData) {
            seen.push_back(a);
            seen.push_back(b);
            EXPECT_EQ(sortData, 77);
            return a < b ? 1 : a > b ? -1 : 0;
        },
        77));
    ASSERT_FALSE(seen.empty());
    for (LPARAM value : seen)
        EXPECT_TRUE(value >= 10 && value <= 12) << value;
    for (int r = 0; r < 3; ++r)
    {
        EXPECT_EQ(list.GetItemText(r, 0), CellText(2 - r, 0));
        EXPECT_EQ(list.GetItemText(r, 3), CellText(2 - r, 3));
        EXPECT_EQ(list.GetItemData(r), static_cast<DWORD_PTR>(12 - r));
    }
}

// ---- The two owners ----

// Counts the cells the core draws through its hook.
template <class TList>
class CCountingList : public TList
{
public:
    int cells = 0;
    // Counts a cell, then forwards to the owner's drawing so the output is unchanged.
    void DrawSubItemText(CDC* pDC, LVITEM* pItem, LVCOLUMN* pColumn, CRect* pRect) override
    {
        ++cells;
        TList::DrawSubItemText(pDC, pItem, pColumn, pRect);
    }
};

class ListCtrlExOwnersTest : public ListExFixture
{};

TEST_F(ListCtrlExOwnersTest, TheViewTakesTheSameColumnModelOnItsOwnWindow)
{
    auto* view = new CCountingList<CListViewEx>;  // a view deletes itself when its window goes
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED,
                             CRect(0, 0, 300, 200), &m_parent, 101));
    CListCtrl& list = view->GetListCtrl();
    // Two rows of the fixture's four columns. Hiding B through the view changes the headings,
    // while texts, widths and item data stay reachable by caller column.
    FillList(list, *view, 2, true);
    view->ShowColumn(1, false);
    EXPECT_EQ(NativeHeadings(list), "ACD");
    EXPECT_EQ(list.GetItemText(1, 1), CellText(1, 1));
    EXPECT_EQ(list.GetItemText(1, 2), CellText(1, 2));
    EXPECT_EQ(list.GetColumnWidth(2), 70);
    EXPECT_EQ(list.GetItemData(1), 11u);
    view->ShowColumn(1, true);
    EXPECT_EQ(list.GetColumnWidth(1), 60);
    EXPECT_EQ(CString(view->GetRuntimeClass()->m_lpszClassName), CString("CListViewEx"));
    // On this owner-drawn view the underline-hot style is kept and answered but not passed to the
    // control.
    list.SetExtendedStyle(LVS_EX_UNDERLINEHOT);
    EXPECT_EQ(list.GetExtendedStyle(), static_cast<DWORD>(LVS_EX_UNDERLINEHOT));
    EXPECT_EQ(ControlExStyle(list), 0u);
    view->Invalidate();
    view->UpdateWindow();
    EXPECT_EQ(view->cells, 2 * 4) << "owner-drawn rows reach the core";
    view->DestroyWindow();
}

TEST_F(ListCtrlExOwnersTest, OwnerDrawnRowsAndCustomDrawStayWithTheList)
{
    struct Case
    {
        const char* name;
        DWORD style;
        int wantCells;
    } const cases[] = {{"owner-drawn", LVS_OWNERDRAWFIXED, 3 * 4}, {"custom draw", 0, 0}};
    // An owner-drawn list draws every cell, three rows by four columns, through the core's hook. A
    // list without that style is painted by custom draw, which never calls the hook.
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        m_parent.customDraws = 0;
        CCountingList<CListCtrlEx> list;
        MakeList(list, test.style);
        list.Invalidate();
        list.UpdateWindow();
        EXPECT_EQ(list.cells, test.wantCells);
        EXPECT_EQ(m_parent.customDraws, 0) << "custom draw never reaches the parent";
    }
    EXPECT_EQ(CString(CListCtrlEx().GetRuntimeClass()->m_lpszClassName), CString("CListCtrlEx"));
}
}  // namespace
