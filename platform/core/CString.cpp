#include "platform/core/CString.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstdio>
#include <cstring>

namespace {

std::atomic<CStringLoader> g_loader{nullptr};

bool IsAsciiSpace(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

char AsciiUpper(char ch)
{
    return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
}

char AsciiLower(char ch)
{
    return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
}

int Sign(int value)
{
    return (value > 0) - (value < 0);
}

// Appends the printf result of `format` to `out`.
void AppendPrintf(std::string& out, const char* format, va_list args)
{
    if (!format)
        return;
    va_list measure;
    va_copy(measure, args);
    const int needed = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (needed <= 0)
        return;
    const std::size_t oldSize = out.size();
    out.resize(oldSize + static_cast<std::size_t>(needed) + 1);
    std::vsnprintf(out.data() + oldSize, static_cast<std::size_t>(needed) + 1, format, args);
    out.resize(oldSize + static_cast<std::size_t>(needed));
}

}  // namespace

CString::CString(const char* text, int length)
{
    if (text && length > 0)
        m_text.assign(text, static_cast<std::size_t>(length));
}

CString::CString(char ch, int repeat)
{
    if (repeat > 0)
        m_text.assign(static_cast<std::size_t>(repeat), ch);
}

char CString::GetAt(int index) const
{
    assert(index >= 0 && index < GetLength());
    return m_text[static_cast<std::size_t>(index)];
}

void CString::SetAt(int index, char ch)
{
    assert(index >= 0 && index < GetLength());
    m_text[static_cast<std::size_t>(index)] = ch;
}

CString& CString::operator=(const char* text)
{
    m_text = text ? text : "";
    return *this;
}

CString& CString::operator=(char ch)
{
    m_text.assign(1, ch);
    return *this;
}

CString& CString::operator+=(const CString& text)
{
    m_text += text.m_text;
    return *this;
}

CString& CString::operator+=(const char* text)
{
    if (text)
        m_text += text;
    return *this;
}

CString& CString::operator+=(char ch)
{
    m_text += ch;
    return *this;
}

CString CString::Mid(int first) const
{
    return Mid(first, GetLength() - std::max(first, 0));
}

CString CString::Mid(int first, int count) const
{
    const int length = GetLength();
    first = std::clamp(first, 0, length);
    count = std::clamp(count, 0, length - first);
    return CString(m_text.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(count)));
}

CString CString::Left(int count) const
{
    return Mid(0, count);
}

CString CString::Right(int count) const
{
    count = std::clamp(count, 0, GetLength());
    return Mid(GetLength() - count, count);
}

CString CString::SpanIncluding(const char* charSet) const
{
    if (!charSet)
        return CString();
    return Left(static_cast<int>(std::strspn(m_text.c_str(), charSet)));
}

CString CString::SpanExcluding(const char* charSet) const
{
    if (!charSet)
        return *this;
    return Left(static_cast<int>(std::strcspn(m_text.c_str(), charSet)));
}

int CString::Find(char ch, int start) const
{
    if (start < 0 || start >= GetLength())
        return -1;
    const std::size_t at = m_text.find(ch, static_cast<std::size_t>(start));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::Find(const char* sub, int start) const
{
    if (!sub || start < 0 || start > GetLength())
        return -1;
    const std::size_t at = m_text.find(sub, static_cast<std::size_t>(start));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(char ch) const
{
    const std::size_t at = m_text.rfind(ch);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::FindOneOf(const char* charSet) const
{
    if (!charSet || !*charSet)
        return -1;
    const std::size_t at = m_text.find_first_of(charSet);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::Replace(char oldCh, char newCh)
{
    int count = 0;
    for (char& ch : m_text)
    {
        if (ch == oldCh)
        {
            ch = newCh;
            ++count;
        }
    }
    return count;
}

int CString::Replace(const char* oldText, const char* newText)
{
    if (!oldText || !*oldText)
        return 0;
    const std::string_view from(oldText);
    const std::string_view to(newText ? newText : "");
    std::string result;
    int count = 0;
    std::size_t pos = 0;
    for (;;)
    {
        const std::size_t at = m_text.find(from, pos);
        if (at == std::string::npos)
            break;
        result.append(m_text, pos, at - pos);
        result.append(to);
        pos = at + from.size();
        ++count;
    }
    if (count > 0)
    {
        result.append(m_text, pos, std::string::npos);
        m_text = std::move(result);
    }
    return count;
}

int CString::Remove(char ch)
{
    const std::size_t before = m_text.size();
    m_text.erase(std::remove(m_text.begin(), m_text.end(), ch), m_text.end());
    return static_cast<int>(before - m_text.size());
}

int CString::Insert(int index, char ch)
{
    const char text[2] = {ch, '\0'};
    return Insert(index, text);
}

int CString::Insert(int index, const char* text)
{
    index = std::clamp(index, 0, GetLength());
    if (text)
        m_text.insert(static_cast<std::size_t>(index), text);
    return GetLength();
}

int CString::Delete(int index, int count)
{
    index = std::max(index, 0);
    if (count > 0 && index < GetLength())
    {
        count = std::min(count, GetLength() - index);
        m_text.erase(static_cast<std::size_t>(index), static_cast<std::size_t>(count));
    }
    return GetLength();
}

CString& CString::MakeUpper()
{
    std::transform(m_text.begin(), m_text.end(), m_text.begin(), AsciiUpper);
    return *this;
}

CString& CString::MakeLower()
{
    std::transform(m_text.begin(), m_text.end(), m_text.begin(), AsciiLower);
    return *this;
}

CString& CString::MakeReverse()
{
    std::reverse(m_text.begin(), m_text.end());
    return *this;
}

CString& CString::TrimLeft()
{
    const auto first = std::find_if_not(m_text.begin(), m_text.end(), IsAsciiSpace);
    m_text.erase(m_text.begin(), first);
    return *this;
}

CString& CString::TrimLeft(char target)
{
    m_text.erase(0, m_text.find_first_not_of(target));
    return *this;
}

CString& CString::TrimLeft(const char* targets)
{
    if (targets && *targets)
        m_text.erase(0, m_text.find_first_not_of(targets));
    return *this;
}

CString& CString::TrimRight()
{
    while (!m_text.empty() && IsAsciiSpace(m_text.back()))
        m_text.pop_back();
    return *this;
}

CString& CString::TrimRight(char target)
{
    const std::size_t last = m_text.find_last_not_of(target);
    m_text.erase(last == std::string::npos ? 0 : last + 1);
    return *this;
}

CString& CString::TrimRight(const char* targets)
{
    if (targets && *targets)
    {
        const std::size_t last = m_text.find_last_not_of(targets);
        m_text.erase(last == std::string::npos ? 0 : last + 1);
    }
    return *this;
}

CString& CString::Trim()
{
    return TrimRight().TrimLeft();
}

CString& CString::Trim(char target)
{
    return TrimRight(target).TrimLeft(target);
}

CString& CString::Trim(const char* targets)
{
    return TrimRight(targets).TrimLeft(targets);
}

int CString::Compare(const char* text) const
{
    return Sign(std::strcmp(m_text.c_str(), text ? text : ""));
}

int CString::CompareNoCase(const char* text) const
{
    const char* a = m_text.c_str();
    const char* b = text ? text : "";
    for (;; ++a, ++b)
    {
        const auto ca = static_cast<unsigned char>(AsciiLower(*a));
        const auto cb = static_cast<unsigned char>(AsciiLower(*b));
        if (ca != cb || ca == 0)
            return Sign(static_cast<int>(ca) - static_cast<int>(cb));
    }
}

void CString::FormatV(const char* format, va_list args)
{
    std::string text;
    AppendPrintf(text, format, args);
    m_text = std::move(text);
}

void CString::AppendFormatV(const char* format, va_list args)
{
    AppendPrintf(m_text, format, args);
}

void CString::FormatRaw(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::AppendFormatRaw(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    AppendFormatV(format, args);
    va_end(args);
}

char* CString::GetBuffer(int minLength)
{
    if (minLength > GetLength())
        m_text.resize(static_cast<std::size_t>(minLength), '\0');
    return m_text.data();
}

char* CString::GetBufferSetLength(int length)
{
    m_text.resize(static_cast<std::size_t>(std::max(length, 0)), '\0');
    return m_text.data();
}

void CString::ReleaseBuffer(int newLength)
{
    if (newLength < 0)
        newLength = static_cast<int>(std::strlen(m_text.c_str()));
    m_text.resize(static_cast<std::size_t>(std::min(newLength, GetLength())));
}

BOOL CString::LoadString(UINT id)
{
    const CStringLoader loader = g_loader.load();
    if (!loader)
        return FALSE;
    CString text;
    if (!loader(id, text))
        return FALSE;
    *this = std::move(text);
    return TRUE;
}

void CString::SetStringLoader(CStringLoader loader)
{
    g_loader.store(loader);
}

CStringLoader CString::GetStringLoader()
{
    return g_loader.load();
}

CString Utf8Prefix(const CString& text, int maxBytes)
{
    const std::string& bytes = text.Str();
    std::size_t end = std::min<std::size_t>(bytes.size(), static_cast<std::size_t>(std::max(maxBytes, 0)));
    const auto at = [&bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    // The last character that starts before the end: its lead byte and how many bytes it needs.
    std::size_t lead = end;
    for (int back = 0; back < 4 && lead > 0; ++back)
    {
        --lead;
        if ((at(lead) & 0xC0) != 0x80)
            break;
    }
    if (lead < end)
    {
        const unsigned char first = at(lead);
        const std::size_t need = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
        if (lead + need > end)
            end = lead;
    }
    return CString(bytes.substr(0, end));
}

int CopyUtf8Prefix(const CString& text, char* buffer, std::size_t size)
{
    const CString prefix = Utf8Prefix(text, static_cast<int>(std::min<std::size_t>(size - 1, 0x7FFFFFFF)));
    const std::size_t length = prefix.Str().size();
    std::memcpy(buffer, prefix.GetString(), length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}

int AfxLoadString(UINT id, LPTSTR buffer, UINT bufferSize)
{
    if (!buffer || bufferSize == 0)
        return 0;
    CString text;
    if (!text.LoadString(id))
    {
        buffer[0] = '\0';
        return 0;
    }
    return CopyUtf8Prefix(text, buffer, bufferSize);
}

CString operator+(const CString& a, const CString& b)
{
    return CString(a.Str() + b.Str());
}

CString operator+(const CString& a, const char* b)
{
    CString result(a);
    result += b;
    return result;
}

CString operator+(const char* a, const CString& b)
{
    CString result(a);
    result += b;
    return result;
}

CString operator+(const CString& a, char b)
{
    CString result(a);
    result += b;
    return result;
}

CString operator+(char a, const CString& b)
{
    CString result(a);
    result += b;
    return result;
}

bool operator==(const CString& a, const CString& b)
{
    return a.Str() == b.Str();
}
bool operator==(const CString& a, const char* b)
{
    return a.Compare(b) == 0;
}
bool operator!=(const CString& a, const CString& b)
{
    return !(a == b);
}
bool operator!=(const CString& a, const char* b)
{
    return !(a == b);
}
bool operator!=(const char* a, const CString& b)
{
    return !(b == a);
}
bool operator<(const CString& a, const CString& b)
{
    return a.Compare(b) < 0;
}
bool operator<(const CString& a, const char* b)
{
    return a.Compare(b) < 0;
}
bool operator<(const char* a, const CString& b)
{
    return b.Compare(a) > 0;
}
bool operator>(const CString& a, const CString& b)
{
    return a.Compare(b) > 0;
}
bool operator>(const CString& a, const char* b)
{
    return a.Compare(b) > 0;
}
bool operator>(const char* a, const CString& b)
{
    return b.Compare(a) < 0;
}
bool operator<=(const CString& a, const CString& b)
{
    return a.Compare(b) <= 0;
}
bool operator<=(const CString& a, const char* b)
{
    return a.Compare(b) <= 0;
}
bool operator<=(const char* a, const CString& b)
{
    return b.Compare(a) >= 0;
}
bool operator>=(const CString& a, const CString& b)
{
    return a.Compare(b) >= 0;
}
bool operator>=(const CString& a, const char* b)
{
    return a.Compare(b) >= 0;
}
bool operator>=(const char* a, const CString& b)
{
    return b.Compare(a) <= 0;
}
