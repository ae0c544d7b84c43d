#pragma once
// CArray: a growable array of values with the framework's operations. Indices are INT_PTR;
// an index outside the array is a programming error (asserted in debug builds).

#include <algorithm>
#include <cassert>
#include <utility>
#include <vector>

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

template <typename TYPE, typename ARG_TYPE = const TYPE&>
class CArray
{
public:
    CArray() = default;
    virtual ~CArray() = default;
    CArray(const CArray&) = default;
    CArray& operator=(const CArray&) = default;

    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_items.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    BOOL IsEmpty() const { return m_items.empty(); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }

    // New elements are value-initialised (0 for numbers and pointers); growBy is ignored.
    void SetSize(INT_PTR newSize, INT_PTR growBy = -1)
    {
        (void)growBy;
        assert(newSize >= 0);
        m_items.resize(static_cast<std::size_t>(newSize < 0 ? 0 : newSize));
    }
    void FreeExtra() { m_items.shrink_to_fit(); }
    void RemoveAll() { m_items.clear(); }

    const TYPE& GetAt(INT_PTR index) const { return m_items[Checked(index)]; }
    TYPE& GetAt(INT_PTR index) { return m_items[Checked(index)]; }
    void SetAt(INT_PTR index, ARG_TYPE element) { m_items[Checked(index)] = element; }
    TYPE& ElementAt(INT_PTR index) { return m_items[Checked(index)]; }
    const TYPE& ElementAt(INT_PTR index) const { return m_items[Checked(index)]; }
    const TYPE& operator[](INT_PTR index) const { return GetAt(index); }
    TYPE& operator[](INT_PTR index) { return GetAt(index); }
    TYPE* GetData() { return m_items.empty() ? nullptr : m_items.data(); }
    const TYPE* GetData() const { return m_items.empty() ? nullptr : m_items.data(); }

    // Grows the array as needed so that `index` exists, then sets it.
    void SetAtGrow(INT_PTR index, ARG_TYPE element)
    {
        assert(index >= 0);
        if (index >= GetSize())
            SetSize(index + 1);
        m_items[Checked(index)] = element;
    }
    // Answers the index of the new element.
    INT_PTR Add(ARG_TYPE element)
    {
        m_items.push_back(element);
        return GetSize() - 1;
    }
    // Answers the index of the first appended element.
    INT_PTR Append(const CArray& source)
    {
        const INT_PTR first = GetSize();
        if (&source == this)
        {
            const std::vector<TYPE> copy = source.m_items;
            m_items.insert(m_items.end(), copy.begin(), copy.end());
        }
        else
        {
            m_items.insert(m_items.end(), source.m_items.begin(), source.m_items.end());
        }
        return first;
    }
    void Copy(const CArray& source)
    {
        if (&source != this)
            m_items = source.m_items;
    }
    // Inserts `count` copies at `index`; an index past the end grows the array up to it first.
    void InsertAt(INT_PTR index, ARG_TYPE element, INT_PTR count = 1)
    {
        assert(index >= 0 && count >= 0);
        if (index > GetSize())
            SetSize(index);
        // Grow, shift, fill: vector::insert(pos, n, value) draws a false overflow warning
        // from GCC 12 at -O3.
        const TYPE value = element;
        const auto at = static_cast<std::size_t>(index);
        const auto n = static_cast<std::size_t>(count);
        m_items.resize(m_items.size() + n);
        std::move_backward(m_items.begin() + at, m_items.end() - n, m_items.end());
        std::fill_n(m_items.begin() + at, n, value);
    }
    void InsertAt(INT_PTR start, const CArray* source)
    {
        assert(source != nullptr && start >= 0);
        if (start > GetSize())
            SetSize(start);
        const std::vector<TYPE> copy = source->m_items;
        m_items.insert(m_items.begin() + start, copy.begin(), copy.end());
    }
    void RemoveAt(INT_PTR index, INT_PTR count = 1)
    {
        assert(index >= 0 && count >= 0 && index + count <= GetSize());
        m_items.erase(m_items.begin() + index, m_items.begin() + index + count);
    }

    // Range-for support.
    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::size_t Checked(INT_PTR index) const
    {
        assert(index >= 0 && index < GetSize());
        return static_cast<std::size_t>(index);
    }

    std::vector<TYPE> m_items;
};

class CStringArray : public CArray<CString, const CString&>
{};
class CByteArray : public CArray<BYTE, BYTE>
{};
class CWordArray : public CArray<WORD, WORD>
{};
class CDWordArray : public CArray<DWORD, DWORD>
{};
class CUIntArray : public CArray<UINT, UINT>
{};
class CPtrArray : public CArray<void*, void*>
{};
