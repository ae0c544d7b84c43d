#include "controls/ListExColumns.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace
{
int Magnitude(int value)
{
    return value < 0 ? -value : value;  // callers never hold INT_MIN: sort columns are bounded
}

void PutInt(std::vector<BYTE>& out, std::size_t at, int value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        out[at + static_cast<std::size_t>(i)] = static_cast<BYTE>(bits >> (8 * i));
}

int GetInt(const BYTE* in)
{
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= static_cast<std::uint32_t>(in[i]) << (8 * i);
    return static_cast<int>(bits);
}
}  // namespace

int CListExColumns::ColumnToCtrlIndex(int column) const
{
    int shown = 0;
    for (int i = 0; i < column && i < GetCount(); ++i)
        shown += At(i).m_bVisible ? 1 : 0;
    return shown;
}

int CListExColumns::CtrlToColumnIndex(int ctrlIndex) const
{
    if (ctrlIndex < 0)
        return -1;
    int shown = 0;
    for (int i = 0; i < GetCount(); ++i)
        if (At(i).m_bVisible && shown++ == ctrlIndex)
            return i;
    return -1;
}

int CListExColumns::OrderToCtrlOrder(int order) const
{
    int shown = 0;
    for (int i = 0; i < GetCount(); ++i)
        if (At(i).m_bVisible && At(i).m_nOrder < order)
            ++shown;
    return shown;
}

int CListExColumns::ColumnAtOrder(int order) const
{
    // From the highest column index down, as the orders are searched everywhere.
    for (int i = GetCount() - 1; i >= 0; --i)
        if (At(i).m_nOrder == order)
            return i;
    return -1;
}

int CListExColumns::CtrlOrderToOrder(int ctrlOrder) const
{
    if (ctrlOrder < 0)
        return -1;
    int shown = 0;
    for (int order = 0; order < GetCount(); ++order)
    {
        const int column = ColumnAtOrder(order);
        if (column >= 0 && At(column).m_bVisible && shown++ == ctrlOrder)
            return order;
    }
    return -1;
}

void CListExColumns::Insert(int column, std::optional<int> order, const CListExColumnInfo& info)
{
    column = std::clamp(column, 0, GetCount());
    // A given position outside the columns would break the permutation: held to the ends.
    const int position = std::clamp(order.value_or(column), 0, GetCount());
    for (auto& record : m_aColumns)
        if (record->m_nOrder >= position)
            ++record->m_nOrder;
    auto record = std::make_unique<CListExColumn>();
    record->m_nOrder = position;
    record->m_column = info;
    m_aColumns.insert(m_aColumns.begin() + column, std::move(record));
    if (m_nSortColumn != 0 && column < Magnitude(m_nSortColumn))
        m_nSortColumn += m_nSortColumn > 0 ? 1 : -1;
}

void CListExColumns::Delete(int column)
{
    if (!IsColumn(column))
        return;
    const int order = At(column).m_nOrder;
    for (auto& record : m_aColumns)
        if (record->m_nOrder > order)
            --record->m_nOrder;
    if (At(column).m_bHideable)
        --m_nHideableCount;
    m_aColumns.erase(m_aColumns.begin() + column);
    const int sorted = Magnitude(m_nSortColumn) - 1;
    if (m_nSortColumn != 0 && column == sorted)
        m_nSortColumn = 0;
    else if (m_nSortColumn != 0 && column < sorted)
        m_nSortColumn += m_nSortColumn > 0 ? -1 : 1;
}

void CListExColumns::MoveColumn(int column, int order)
{
    if (!IsColumn(column) || order < 0 || order >= GetCount())
        return;
    const int current = At(column).m_nOrder;
    for (auto& record : m_aColumns)
    {
        if (order < current && record->m_nOrder >= order && record->m_nOrder < current)
            ++record->m_nOrder;
        else if (order > current && record->m_nOrder > current && record->m_nOrder <= order)
            --record->m_nOrder;
    }
    At(column).m_nOrder = order;
}

bool CListExColumns::SetSortColumn(int sortColumn)
{
    if (sortColumn < -GetCount() || sortColumn > GetCount())
        return false;
    m_nSortColumn = sortColumn;
    return true;
}

void CListExColumns::ClickSortColumn(int column)
{
    if (!IsColumn(column))
        m_nSortColumn = 0;
    else if (m_nSortColumn != 0 && column == Magnitude(m_nSortColumn) - 1)
        m_nSortColumn = -m_nSortColumn;
    else
        m_nSortColumn = column + 1;
}

bool CListExColumns::SetHideable(int column, bool hideable)
{
    if (!IsColumn(column) || At(column).m_bHideable == hideable)
        return false;
    At(column).m_bHideable = hideable;
    m_nHideableCount += hideable ? 1 : -1;
    return true;
}

bool CListExColumns::SetVisible(int column, bool visible)
{
    if (!IsColumn(column) || !At(column).m_bHideable || At(column).m_bVisible == visible)
        return false;
    At(column).m_bVisible = visible;
    return true;
}

std::vector<int> CListExColumns::GetOrderArray() const
{
    std::vector<int> columns(static_cast<std::size_t>(GetCount()), -1);
    for (int order = 0; order < GetCount(); ++order)
        columns[static_cast<std::size_t>(order)] = ColumnAtOrder(order);
    return columns;
}

bool CListExColumns::SetOrderArray(const std::vector<int>& columns)
{
    if (columns.empty())
        return false;
    const std::size_t count = std::min(columns.size(), static_cast<std::size_t>(GetCount()));
    for (std::size_t j = 0; j < count; ++j)
        if (!IsColumn(columns[j]))
            return false;
    for (std::size_t j = 0; j < count; ++j)
        MoveColumn(columns[j], static_cast<int>(j));
    return true;
}

std::vector<BYTE> EncodeColumnState(const ListExColumnState& state)
{
    const std::size_t count = state.columns.size();
    std::vector<BYTE> block(8 + 9 * count);
    PutInt(block, 0, static_cast<int>(count));
    PutInt(block, 4, state.sortColumn);
    for (std::size_t i = 0; i < count; ++i)
    {
        const ListExColumnEntry& entry = state.columns[i];
        block[8 + 9 * i] = entry.shown ? 1 : 0;
        PutInt(block, 9 + 9 * i, entry.width);
        PutInt(block, 13 + 9 * i, entry.order);
    }
    return block;
}

ColumnStateCheck DecodeColumnState(const BYTE* block, UINT size, int columnCount, ListExColumnState& state)
{
    if (columnCount < 1 || !block || static_cast<std::uint64_t>(size) != 8 + 9ull * static_cast<unsigned>(columnCount) ||
        GetInt(block) != columnCount)
        return ColumnStateCheck::Ignored;
    ListExColumnState decoded;
    decoded.sortColumn = GetInt(block + 4);
    if (decoded.sortColumn < -columnCount || decoded.sortColumn > columnCount)
        return ColumnStateCheck::Rejected;
    std::vector<bool> taken(static_cast<std::size_t>(columnCount), false);
    for (int i = 0; i < columnCount; ++i)
    {
        const BYTE* entry = block + 8 + 9 * i;
        ListExColumnEntry column{entry[0] != 0, GetInt(entry + 1), GetInt(entry + 5)};
        // Positions must each be in range and together name every position once.
        if (column.order < 0 || column.order >= columnCount || taken[static_cast<std::size_t>(column.order)])
            return ColumnStateCheck::Rejected;
        taken[static_cast<std::size_t>(column.order)] = true;
        decoded.columns.push_back(column);
    }
    state = decoded;
    return ColumnStateCheck::Valid;
}

COLORREF SortColumnTint(COLORREF background)
{
    const int r = GetRValue(background), g = GetGValue(background), b = GetBValue(background);
    if (r > 240 && g > 240 && b > 240)
        return RGB(static_cast<BYTE>(r - 8), static_cast<BYTE>(g - 8), static_cast<BYTE>(b - 8));
    auto lift = [](int c) { return static_cast<BYTE>(c < 232 ? c + c / 10 : 255); };
    return RGB(lift(r), lift(g), lift(b));
}
