#pragma once
// Shared by the tests of the extended list's model: a parent window that records what its list
// lets through, a temporary settings file, and a list of four columns A-D with three rows whose
// cells read "r<row>c<column>" and whose item data is 10 + row.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "controls/ListCtrlEx.h"

namespace listex_model {
// Records the notifications that reach the parent's own handling, and answers display-text
// requests with `dispInfoAnswer`.
class CListParent : public CWnd
{
public:
    std::vector<int> columnClicks;  // iSubItem of each LVN_COLUMNCLICK
    int dispInfoRequests = 0;
    int dispInfoSubItem = -2;
    int cacheHints = 0;
    int customDraws = 0;
    int contextMenus = 0;
    std::vector<LPARAM> changedParams;  // lParam of each LVN_ITEMCHANGED
    const char* dispInfoAnswer = "from parent";

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (CWnd::OnNotify(wParam, lParam, pResult))
            return TRUE;
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        if (hdr->code == LVN_COLUMNCLICK)
            columnClicks.push_back(reinterpret_cast<NMLISTVIEW*>(lParam)->iSubItem);
        else if (hdr->code == LVN_GETDISPINFOA)
        {
            auto* info = reinterpret_cast<NMLVDISPINFOA*>(lParam);
            ++dispInfoRequests;
            dispInfoSubItem = info->item.iSubItem;
            if ((info->item.mask & LVIF_TEXT) != 0 && info->item.pszText != nullptr && info->item.cchTextMax > 0)
                ListExCopyText(dispInfoAnswer, info->item.pszText, info->item.cchTextMax);
        }
        else if (hdr->code == LVN_ODCACHEHINT)
            ++cacheHints;
        else if (hdr->code == NM_CUSTOMDRAW)
            ++customDraws;
        else if (hdr->code == LVN_ITEMCHANGED)
            changedParams.push_back(reinterpret_cast<NMLISTVIEW*>(lParam)->lParam);
        return TRUE;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CONTEXTMENU)
            ++contextMenus;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

constexpr const char* kHeadings[] = {"A", "B", "C", "D"};
constexpr int kWidths[] = {50, 60, 70, 80};
constexpr int kListId = 100;

inline CString CellText(int row, int column)
{
    return CString(("r" + std::to_string(row) + "c" + std::to_string(column)).c_str());
}

// Headings of the native control's columns in display order, asked past the core.
inline std::string NativeHeadings(CListCtrl& list)
{
    const int count = list.GetHeaderCtrl()->GetItemCount();
    std::vector<int> order(static_cast<std::size_t>(count));
    if (count > 0)
        list.DefWindowProc(LVM_GETCOLUMNORDERARRAY, order.size(), reinterpret_cast<LPARAM>(order.data()));
    std::string shown;
    for (int index : order)
    {
        char text[16] = {};
        LVCOLUMN column{};
        column.mask = LVCF_TEXT;
        column.pszText = text;
        column.cchTextMax = sizeof text;
        list.DefWindowProc(LVM_GETCOLUMNA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column));
        shown += text;
    }
    return shown;
}

// The caller's column order, hidden columns included.
inline std::vector<int> CallerOrder(CListCtrl& list, int count = 4)
{
    std::vector<int> order(static_cast<std::size_t>(count), -1);
    list.GetColumnOrderArray(order.data(), count);
    return order;
}

inline bool Shown(const CListExCore& core, int column)
{
    return core.m_aColumns[column]->m_bVisible;
}

// The bounding rectangle of what is waiting to be painted; empty when nothing is.
inline CRect Invalidated(CWnd& wnd)
{
    CRect rect;
    wnd.GetUpdateRect(&rect);
    return rect;
}

// Sends a header notification to the list as its header would.
inline LRESULT SendHeaderNotify(CListCtrl& list, UINT code, int item, HDITEM* record = nullptr)
{
    CHeaderCtrl* header = list.GetHeaderCtrl();
    NMHEADER nm{};
    nm.hdr.hwndFrom = header->GetSafeHwnd();
    nm.hdr.idFrom = static_cast<UINT_PTR>(header->GetDlgCtrlID());
    nm.hdr.code = code;
    nm.iItem = item;
    nm.pitem = record;
    return list.SendMessage(WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
}

class ListExFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
            m_parent.CreateEx(0, nullptr, "Parent", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
        m_path = std::filesystem::temp_directory_path() / ("controls_listex_" + std::to_string(::getpid()) + ".conf");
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

    // Four columns A-D (B right-aligned) and `rows` rows; every column hideable when asked.
    void MakeList(CListCtrlEx& list, DWORD style = 0, int rows = 3, bool hideable = true)
    {
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | style, CRect(0, 0, 360, 200), &m_parent, kListId));
        FillList(list, list, rows, hideable);
    }

    // The same, with column `hidden` hidden when it is not -1.
    void MakeListHiding(CListCtrlEx& list, int hidden)
    {
        MakeList(list);
        if (hidden >= 0)
            list.ShowColumn(hidden, false);
    }

    static void FillList(CListCtrl& list, CListExCore& core, int rows, bool hideable)
    {
        for (int c = 0; c < 4; ++c)
        {
            ASSERT_EQ(list.InsertColumn(c, kHeadings[c], c == 1 ? LVCFMT_RIGHT : LVCFMT_LEFT, kWidths[c]), c);
            if (hideable)
                core.SetColumnHideable(c, true);
        }
        for (int r = 0; r < rows; ++r)
        {
            ASSERT_EQ(list.InsertItem(LVIF_TEXT | LVIF_PARAM, r, CellText(r, 0), 0, 0, 0, 10 + r), r);
            for (int c = 1; c < 4; ++c)
                ASSERT_TRUE(list.SetItemText(r, c, CellText(r, c)));
        }
    }

    CListParent m_parent;
    std::filesystem::path m_path;
};
}  // namespace listex_model
