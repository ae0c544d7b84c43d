#pragma once
// Inside the list-view layer: the state of a header and of a list, kept by their widgets.

#include <optional>
#include <vector>

#include "platform/listview/ListCtrl.h"
#include "platform/ui/WndImpl.h"

class QScrollBar;

namespace velmo::listview {
struct HeaderItem
{
    CString text;
    int cx = 0;
    int fmt = HDF_LEFT | HDF_STRING;
    int image = 0;
    LPARAM lParam = 0;
};

struct HeaderState
{
    std::vector<HeaderItem> items;
    std::vector<int> order;  // item indexes from left to right
    HIMAGELIST images = nullptr;
    int pressed = -1;
    int tracking = -1;
    bool dragging = false;
    CPoint pressAt;
};

struct Cell
{
    CString text;
    bool callbackText = false;
    int image = 0;
};

struct ListItem
{
    std::vector<Cell> cells;  // by control column index; cell 0 is the item's label
    UINT state = 0;
    LPARAM lParam = 0;
    int indent = 0;
};

// What a list's scroll bars and its header's place follow from.
struct ScrollInputs
{
    int clientWidth = 0;
    int clientHeight = 0;
    int rows = 0;
    int columnsWidth = 0;
    int headerHeight = 0;
    int rowHeight = 0;
    int barWidth = 0;   // a vertical bar's
    int barHeight = 0;  // a horizontal bar's
    DWORD style = 0;    // LVS_NOSCROLL and LVS_NOCOLUMNHEADER
    int top = 0;
    int scrollX = 0;
    bool operator==(const ScrollInputs&) const = default;
};

struct ListState
{
    HWND header = nullptr;
    std::vector<ListItem> items;
    int ownerDataCount = 0;         // LVS_OWNERDATA: the item count
    std::vector<UINT> ownerStates;  // LVS_OWNERDATA: the items' states
    DWORD exStyle = 0;
    COLORREF back = 0;
    COLORREF text = 0;
    COLORREF textBack = CLR_DEFAULT;
    HIMAGELIST normal = nullptr;
    HIMAGELIST small = nullptr;
    HIMAGELIST stateImages = nullptr;
    HIMAGELIST checkImages = nullptr;  // the check boxes' state images the list made; owned
    int top = 0;                       // first row shown
    int scrollX = 0;                   // pixels scrolled to the right
    QScrollBar* vertical = nullptr;    // the list's own scroll bars, children of its widget
    QScrollBar* horizontal = nullptr;
    bool verticalShown = false;
    bool horizontalShown = false;
    std::optional<ScrollInputs> synced;  // as the bars were last set for
    int hot = -1;
    int selectionMark = -1;
};

class HeaderWidget : public velmo::ui::CWndWidget
{
public:
    using CWndWidget::CWndWidget;
    HeaderState state;
};

class ListWidget : public velmo::ui::CWndWidget
{
public:
    using CWndWidget::CWndWidget;
    ~ListWidget() override;
    ListState state;

protected:
    // Tips for cells whose text is cut, then the window's own handling.
    bool event(QEvent* e) override;
};

HeaderState* HeaderStateOf(HWND h);
ListState* ListStateOf(HWND h);
// The font a list or header draws with (its own, the parent list's, or the default GUI font).
CFont* ListFont(HWND h);

void MoveToOrder(HeaderState& s, int index, int order);
int OrderOf(const HeaderState& s, int index);
CRect HeaderItemRect(const HeaderState& s, int index, int height);
int HeaderTotalWidth(const HeaderState& s);

bool HeaderProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
bool ListProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
}  // namespace velmo::listview
