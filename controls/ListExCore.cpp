// The extended list core: construction, the colours and images it derives, the styles it
// keeps and emulates, and the ways it reaches the native control.

#include "controls/ListExCore.h"

#include <cstdlib>

#include "platform/gdi/Gdi.h"
#include "res/resource.h"
#include "platform/ui/Module.h"

// 0 until the first core is constructed, which probes the common controls once for all later ones.
int CListExCore::s_nComCtlVersion = 0;

namespace {

// The common controls' version: 2 for version 6 or later, else 1.
int ProbeComCtlVersion()
{
    // Stays 1 when the library or its DllGetVersion export is missing or the call fails; a
    // non-negative HRESULT counts as success.
    int version = 1;
    if (HMODULE module = LoadLibrary("COMCTL32.DLL"))
    {
        if (auto getVersion = reinterpret_cast<DLLGETVERSIONPROC>(GetProcAddress(module, "DllGetVersion")))
        {
            DLLVERSIONINFO info{};
            info.cbSize = sizeof info;
            if (getVersion(&info) >= 0 && info.dwMajorVersion >= 6)
                version = 2;
        }
        FreeLibrary(module);
    }
    return version;
}
}  // namespace

// Frees the description a column record owns, its text array first.
CListExColumn::~CListExColumn()
{
    if (m_pColumn != nullptr)
    {
        delete[] m_pColumn->pszText;
        delete m_pColumn;
    }
}

void ListExFreeCellRecord(LVITEM* record)
{
    if (record == nullptr)
        return;
    // The callback marker is no allocation and is left alone.
    if (record->pszText != nullptr && record->pszText != LPSTR_TEXTCALLBACK)
        delete[] record->pszText;
    delete record;
}

CListExItem::~CListExItem()
{
    // Frees every cell record the item holds; ListExFreeCellRecord skips empty slots.
    for (INT_PTR slot = m_arrSubItems.GetSize() - 1; slot >= 0; --slot)
        ListExFreeCellRecord(m_arrSubItems[slot]);
}

CListExCore::CListExCore()
{
    if (s_nComCtlVersion == 0)
        s_nComCtlVersion = ProbeComCtlVersion();
    m_crHot = ::GetSysColor(COLOR_HOTLIGHT);
}

CListExCore::~CListExCore()
{
    // The core owns its column records.
    for (INT_PTR column = m_aColumns.GetSize() - 1; column >= 0; --column)
        delete m_aColumns[column];
}

// ---- Reaching the control ----

LRESULT CListExCore::Native(UINT message, WPARAM wParam, LPARAM lParam) const
{
    // DefWindowProc hands the message straight to the control's window procedure, bypassing this
    // class's message map, so the extended handlers do not see it. Default instead passes on the
    // message being handled.
    return m_pListCtrl->DefWindowProc(message, wParam, lParam);
}

LRESULT CListExCore::Default() const
{
    return m_pListCtrl->Default();
}

DWORD CListExCore::ListStyle() const
{
    return m_pListCtrl->GetStyle();
}

int CListExCore::ItemCount() const
{
    return static_cast<int>(Native(LVM_GETITEMCOUNT));
}

COLORREF CListExCore::BackColor() const
{
    return static_cast<COLORREF>(Native(LVM_GETBKCOLOR));
}

bool CListExCore::ListHasFocus() const
{
    return ::GetFocus() == m_pListCtrl->GetSafeHwnd();
}

CListExItem* CListExCore::RowOf(int nItem) const
{
    // Owner-data lists have no item records. The item's lParam is looked up among the adopted
    // rows, so an lParam that is not such a row yields null.
    if (nItem < 0 || (ListStyle() & LVS_OWNERDATA) != 0)
        return nullptr;
    LVITEM item{};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    if (Native(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)) == 0)
        return nullptr;
    const auto found = m_rows.find(reinterpret_cast<const CListExItem*>(item.lParam));
    return found != m_rows.end() ? found->second.get() : nullptr;
}

// The map, keyed by address, owns each adopted row; FreeRow erasing the row's entry destroys it.
CListExItem* CListExCore::AdoptRow(std::unique_ptr<CListExItem> row)
{
    CListExItem* address = row.get();
    m_rows.emplace(address, std::move(row));
    return address;
}

void CListExCore::FreeRow(const CListExItem* row)
{
    m_rows.erase(row);
}

int CListExCore::SortedColumn() const
{
    // Undoes the index + 1 encoding and its sign; -1 when unsorted or out of range.
    const int column = std::abs(m_nSortColumn) - 1;
    return m_nSortColumn != 0 && IsColumnIndex(column) ? column : -1;
}

int CListExCore::TintedCtrlColumn() const
{
    const int column = SortedColumn();
    if (!m_bTintSortColumn || column < 0 || !Column(column)->m_bVisible)
        return -1;
    // Control index of the tinted column, or -1 when tinting is off or the sorted column is
    // hidden.
    return ColumnToCtrlIndex(column);
}

// ---- Colours, arrows, cursors ----

COLORREF SortColumnTint(COLORREF background)
{
    const int r = GetRValue(background), g = GetGValue(background), b = GetBValue(background);
    // Near-white backgrounds are darkened by 8 per channel, so white becomes 247, 247, 247. Others
    // are raised by a tenth: 200 becomes 220, and 232 or more becomes 255.
    if (r > 240 && g > 240 && b > 240)
        return RGB(static_cast<BYTE>(r - 8), static_cast<BYTE>(g - 8), static_cast<BYTE>(b - 8));
    auto lift = [](int c) { return static_cast<BYTE>(c < 232 ? c + c / 10 : 255); };
    return RGB(lift(r), lift(g), lift(b));
}

void CListExCore::SetSortTint(BOOL bTint, int nSortColumn)
{
    const BOOL tint = bTint ? TRUE : FALSE;
    // Nothing to do when the tint is unchanged and the sort column is left as it is or repeated.
    if (tint == m_bTintSortColumn && (nSortColumn == 0 || nSortColumn == m_nSortColumn))
        return;
    // A sort column outside the columns is refused whole.
    if (std::abs(nSortColumn) > ColumnCount())
        return;
    if (tint)
    {
        CDC* dc = m_pListCtrl->GetDC();
        const int bits = dc != nullptr ? dc->GetDeviceCaps(BITSPIXEL) : 0;
        m_pListCtrl->ReleaseDC(dc);
        // Displays of 8 bits per pixel or fewer, or no device context, refuse turning tinting on.
        if (bits <= 8)
            return;
    }
    if (tint != m_bTintSortColumn)
    {
        if (tint)
            m_crSortColumn = SortColumnTint(m_pListCtrl->GetBkColor());
        m_bTintSortColumn = tint;
    }
    // 0 leaves the sort column as it is.
    if (nSortColumn != 0)
        m_nSortColumn = nSortColumn;
    m_pListCtrl->Invalidate(TRUE);
}

void CListExCore::CreateSortArrows()
{
    if (m_ilSortArrows.GetSafeHandle() != nullptr)
        return;
    // Two 9 by 5 arrows; black in the bitmaps becomes the grey text colour, and white is masked
    // out.
    m_ilSortArrows.Create(9, 5, ILC_COLOR24 | ILC_MASK, 2, 0);
    COLORMAP map{RGB(0, 0, 0), ::GetSysColor(COLOR_GRAYTEXT)};
    m_bmpSortUp.LoadMappedBitmap(IDB_SORT_UP, 0, &map, 1);
    m_bmpSortDown.LoadMappedBitmap(IDB_SORT_DOWN, 0, &map, 1);
    m_nSortUpImage = m_ilSortArrows.Add(&m_bmpSortUp, RGB(255, 255, 255));
    m_nSortDownImage = m_ilSortArrows.Add(&m_bmpSortDown, RGB(255, 255, 255));
}

void CListExCore::LoadCursors()
{
    if (m_hArrowCursor == nullptr)
        m_hArrowCursor = ::LoadCursor(nullptr, IDC_ARROW);
    if (m_hHandCursor == nullptr)
        m_hHandCursor = ::LoadCursor(nullptr, IDC_HAND);
}

// ---- Messages of the life cycle ----

LRESULT CListExCore::OnSetExtendedStyle(DWORD dwMask, DWORD dwExStyle)
{
    const DWORD previous = m_dwExStyle;
    // A mask of 0 changes every bit.
    const DWORD mask = dwMask != 0 ? dwMask : 0xFFFFFFFFu;
    m_dwExStyle = (m_dwExStyle & ~mask) | (dwExStyle & mask);
    if ((ListStyle() & LVS_OWNERDRAWFIXED) != 0)
    {
        // In an owner-drawn list the hot-tracking bits stay in m_dwExStyle only, and the control
        // gets the rest; the answer is the previously kept style.
        if ((mask & kListExHotTrackingStyles) != 0)
        {
            // The core emulates hot tracking; the control never sees those bits.
            if ((dwExStyle & kListExHotTrackingStyles) != 0)
                LoadCursors();
            else
                m_hCursor = nullptr;
            Native(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(m_dwExStyle & ~kListExHotTrackingStyles));
            return static_cast<LRESULT>(previous);
        }
        m_hCursor = nullptr;
    }
    return Default();
}

LRESULT CListExCore::OnSetImageList(int nImageListType, HIMAGELIST hImageList)
{
    // The control sets its list first; setting a small image list then puts the sort arrows on the
    // header.
    const LRESULT previous = Default();
    if (nImageListType == LVSIL_SMALL && hImageList != nullptr)
        if (CHeaderCtrl* header = m_pListCtrl->GetHeaderCtrl())
            header->SetImageList(&m_ilSortArrows);
    return previous;
}

LRESULT CListExCore::OnSetBkColor()
{
    if (!Default())
        return FALSE;
    if (m_bTintSortColumn)
    {
        // Turned off first so SetSortTint sees a change and computes the tint from the new
        // background.
        m_bTintSortColumn = FALSE;
        SetSortTint(TRUE, 0);
    }
    return TRUE;
}

void CListExCore::OnSysColorChange()
{
    Default();
    if (m_ilSortArrows.GetSafeHandle() != nullptr)
    {
        m_ilSortArrows.DeleteImageList();
        m_bmpSortUp.DeleteObject();
        m_bmpSortDown.DeleteObject();
        CreateSortArrows();
        if (CHeaderCtrl* header = m_pListCtrl->GetHeaderCtrl())
            header->SetImageList(&m_ilSortArrows);
        UpdateSortArrows();
    }
    // Computes the tint again from the current background, keeping it on or off.
    const BOOL tinted = m_bTintSortColumn;
    // Flipping the flag makes SetSortTint see a change in either case; when tinted is false this
    // just turns tinting off again.
    m_bTintSortColumn = tinted ? FALSE : TRUE;
    SetSortTint(tinted, 0);
}

void CListExCore::OnDestroy()
{
    // Sent through the window, not Native, so the list's own handler for deleting all items runs.
    m_pListCtrl->SendMessage(LVM_DELETEALLITEMS);
}

BOOL CListExCore::SetLeftmostLabel(bool bLeftmost)
{
    // Leftmost labels need an owner-drawn list; an unchanged setting still answers TRUE without
    // redrawing.
    if (bLeftmost && (ListStyle() & LVS_OWNERDRAWFIXED) == 0)
        return FALSE;
    if (bLeftmost != m_bLeftmostLabel)
    {
        m_bLeftmostLabel = bLeftmost;
        m_pListCtrl->Invalidate(TRUE);
    }
    return TRUE;
}
