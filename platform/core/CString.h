#pragma once
// CString: a text value of UTF-8 bytes with the framework's operations and their edge rules
// (positions and counts are in bytes; Find answers -1 when nothing is found; Mid, Left and
// Right clamp out-of-range arguments instead of failing).
//
// Format and AppendFormat take printf conversions. A CString or std::string argument may be
// passed directly for %s (it is passed on as its C string); writing (LPCTSTR)s works as well.

#include <cstdarg>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/WinTypes.h"

class CString;

// Resource string loader: fills `text` with string `id` and answers TRUE, or answers FALSE.
using CStringLoader = BOOL (*)(UINT id, CString& text);

class CString
{
public:
    CString() = default;
    CString(const char* text) : m_text(text ? text : "") {}
    CString(const char* text, int length);
    CString(char ch, int repeat = 1);
    CString(std::string text) : m_text(std::move(text)) {}
    CString(std::string_view text) : m_text(text) {}

    // Length in bytes.
    int GetLength() const { return static_cast<int>(m_text.size()); }
    BOOL IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }

    // Byte at `index`; asserts 0 <= index < GetLength().
    char GetAt(int index) const;
    void SetAt(int index, char ch);
    char operator[](int index) const { return GetAt(index); }

    operator const char*() const { return m_text.c_str(); }
    const char* GetString() const { return m_text.c_str(); }
    const std::string& Str() const { return m_text; }

    CString& operator=(const char* text);
    CString& operator=(char ch);
    CString& operator+=(const CString& text);
    CString& operator+=(const char* text);
    CString& operator+=(char ch);

    // Up to `count` bytes from `first`; a negative first or count counts as 0, and the range is
    // cut at the end of the text.
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;
    CString SpanIncluding(const char* charSet) const;
    CString SpanExcluding(const char* charSet) const;

    // Position of the first match at or after `start`, or -1. A start outside the text gives -1.
    int Find(char ch, int start = 0) const;
    int Find(const char* sub, int start = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(const char* charSet) const;

    // Each answers the number of replacements or removals.
    int Replace(char oldCh, char newCh);
    int Replace(const char* oldText, const char* newText);
    int Remove(char ch);
    // Each answers the new length.
    int Insert(int index, char ch);
    int Insert(int index, const char* text);
    int Delete(int index, int count = 1);

    // Case mapping touches ASCII letters only, whatever the locale.
    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();

    // Without an argument: ASCII white space (space, \t, \n, \v, \f, \r).
    CString& TrimLeft();
    CString& TrimLeft(char target);
    CString& TrimLeft(const char* targets);
    CString& TrimRight();
    CString& TrimRight(char target);
    CString& TrimRight(const char* targets);
    CString& Trim();
    CString& Trim(char target);
    CString& Trim(const char* targets);

    // strcmp-style results (negative, 0, positive); CompareNoCase folds ASCII letters.
    int Compare(const char* text) const;
    int CompareNoCase(const char* text) const;
    int Collate(const char* text) const { return Compare(text); }

    template <typename... Args>
    void Format(const char* format, const Args&... args)
    {
        static_assert((IsFormatArgument<Args>() && ...), "Format argument cannot go through printf");
        FormatRaw(format, PassToPrintf(args)...);
    }
    template <typename... Args>
    void AppendFormat(const char* format, const Args&... args)
    {
        static_assert((IsFormatArgument<Args>() && ...), "Format argument cannot go through printf");
        AppendFormatRaw(format, PassToPrintf(args)...);
    }
    void FormatV(const char* format, va_list args);
    void AppendFormatV(const char* format, va_list args);

    // A writable buffer of at least `minLength` bytes plus a terminating zero; call
    // ReleaseBuffer afterwards. ReleaseBuffer(-1) takes the length up to the first zero byte.
    char* GetBuffer(int minLength = 0);
    char* GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

    // Loads string resource `id` through the installed loader; FALSE (text unchanged) when none
    // is installed or the loader has no such string.
    BOOL LoadString(UINT id);
    static void SetStringLoader(CStringLoader loader);
    static CStringLoader GetStringLoader();

private:
    template <typename T>
    static constexpr bool IsFormatArgument()
    {
        using U = std::decay_t<T>;
        return std::is_arithmetic_v<U> || std::is_pointer_v<U> || std::is_enum_v<U> ||
               std::is_same_v<U, std::nullptr_t> || std::is_same_v<U, CString> || std::is_same_v<U, std::string>;
    }
    static const char* PassToPrintf(const CString& text) { return text.GetString(); }
    static const char* PassToPrintf(const std::string& text) { return text.c_str(); }
    template <typename T>
    static auto PassToPrintf(const T& value)
    {
        if constexpr (std::is_array_v<T>)
            return static_cast<const std::remove_extent_t<T>*>(value);
        else
            return value;
    }

    void FormatRaw(const char* format, ...);
    void AppendFormatRaw(const char* format, ...);

    std::string m_text;
};

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, const char* b);
CString operator+(const char* a, const CString& b);
CString operator+(const CString& a, char b);
CString operator+(char a, const CString& b);

bool operator==(const CString& a, const CString& b);
bool operator==(const CString& a, const char* b);
bool operator!=(const CString& a, const CString& b);
bool operator!=(const CString& a, const char* b);
bool operator!=(const char* a, const CString& b);
bool operator<(const CString& a, const CString& b);
bool operator<(const CString& a, const char* b);
bool operator<(const char* a, const CString& b);
bool operator>(const CString& a, const CString& b);
bool operator>(const CString& a, const char* b);
bool operator>(const char* a, const CString& b);
bool operator<=(const CString& a, const CString& b);
bool operator<=(const CString& a, const char* b);
bool operator<=(const char* a, const CString& b);
bool operator>=(const CString& a, const CString& b);
bool operator>=(const CString& a, const char* b);
bool operator>=(const char* a, const CString& b);

template <>
struct std::hash<CString>
{
    std::size_t operator()(const CString& text) const noexcept { return std::hash<std::string>()(text.Str()); }
};

// The longest beginning of `text` within `maxBytes` bytes that ends with a whole character: a
// field or buffer of fixed bytes never gets part of a character's bytes.
CString Utf8Prefix(const CString& text, int maxBytes);
// Copies that beginning of `text` which fits `buffer` of `size` bytes (size > 0) with its
// terminating zero, and answers its length in bytes.
int CopyUtf8Prefix(const CString& text, char* buffer, std::size_t size);

// The framework's string loader: copies string `id` (cut to bufferSize - 1 bytes, whole
// characters) into `buffer` and answers its length, or 0 when there is no such string.
int AfxLoadString(UINT id, LPTSTR buffer, UINT bufferSize);
