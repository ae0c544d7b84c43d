/*
 * Tests a CString class and the Utf8Prefix helper against fixed expectations. Covered: index
 * clamping in slicing and searching, in-place edits and their return values, ASCII case changes,
 * trimming, three-way comparison, printf-style formatting, direct buffer access, operators,
 * hashing, and string loading through an installable loader. The loader set by SetStringLoader is
 * shared state across tests, so the test that installs one puts it back to nullptr before it
 * returns.
 */
#include "platform/core/CString.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

namespace {

// One table row: a label printed on failure, the source text, the Mid arguments, and the expected
// slice.
struct SliceCase
{
    const char* name;
    const char* text;
    int first;
    int count;
    const char* want;
};

// A negative first becomes 0 but the count is kept: (-2, 3) gives "abc", not "a". A negative
// count, or a first at or past the length, gives an empty result.
TEST(CStringMid, ClampsLikeTheFramework)
{
    const SliceCase cases[] = {
        {"inside", "abcdef", 1, 3, "bcd"},          {"count past end", "abcdef", 4, 10, "ef"},
        {"first at end", "abcdef", 6, 2, ""},       {"first past end", "abcdef", 9, 2, ""},
        {"negative first", "abcdef", -2, 3, "abc"}, {"negative count", "abcdef", 2, -1, ""},
        {"zero count", "abcdef", 2, 0, ""},         {"empty text", "", 0, 5, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CString(c.text).Mid(c.first, c.count), c.want) << c.name;
    // The one-argument Mid runs to the end, and its start clamps the same way.
    EXPECT_EQ(CString("abcdef").Mid(2), "cdef");
    EXPECT_EQ(CString("abcdef").Mid(-3), "abcdef");
    EXPECT_EQ(CString("abcdef").Mid(7), "");
}

// Counts larger than the length return the whole text; negative counts return an empty text.
TEST(CStringLeftRight, ClampCounts)
{
    const CString text("43 Bet And");
    EXPECT_EQ(text.Right(3), "And");
    EXPECT_EQ(text.Left(2), "43");
    EXPECT_EQ(text.Left(50), "43 Bet And");
    EXPECT_EQ(text.Right(50), "43 Bet And");
    EXPECT_EQ(text.Left(-1), "");
    EXPECT_EQ(text.Right(-1), "");
    EXPECT_EQ(CString("ab").Right(3), "ab");
}

// Character search with a start at the length or below zero fails. An empty substring still
// matches at the start, even at the very end: 3 gives 3 and 6 gives 6.
TEST(CStringFind, AnswersMinusOneWhenAbsent)
{
    const CString text("abcabc");
    EXPECT_EQ(text.Find('b'), 1);
    EXPECT_EQ(text.Find('b', 2), 4);
    EXPECT_EQ(text.Find('z'), -1);
    EXPECT_EQ(text.Find('a', 6), -1) << "start at the end";
    EXPECT_EQ(text.Find('a', -1), -1) << "negative start";
    EXPECT_EQ(text.Find("ca"), 2);
    EXPECT_EQ(text.Find("bc", 2), 4);
    EXPECT_EQ(text.Find("bcd"), -1);
    EXPECT_EQ(text.Find("", 3), 3);
    EXPECT_EQ(text.Find("", text.GetLength()), 6) << "empty text at the end";
    EXPECT_EQ(text.Find("a", 7), -1);
    EXPECT_EQ(text.ReverseFind('a'), 3);
    EXPECT_EQ(text.ReverseFind('x'), -1);
    EXPECT_EQ(text.FindOneOf("xc"), 2);
    EXPECT_EQ(text.FindOneOf("xyz"), -1);
    EXPECT_EQ(CString().Find('a'), -1);
}

// Replace returns the number of matches it replaced, and an empty search text replaces nothing.
// The scan moves past each inserted replacement, so "aaa" with a→aa makes 3 replacements and stops
// at six letters.
TEST(CStringEdit, ReplaceRemoveInsertDelete)
{
    CString text("a,b,,c");
    EXPECT_EQ(text.Replace(',', ';'), 3);
    EXPECT_EQ(text, "a;b;;c");
    EXPECT_EQ(text.Replace(";;", "--"), 1);
    EXPECT_EQ(text, "a;b--c");
    EXPECT_EQ(text.Replace("", "x"), 0);
    EXPECT_EQ(text.Replace("-", ""), 2);
    EXPECT_EQ(text, "a;bc");
    EXPECT_EQ(text.Replace("zz", "y"), 0);
    CString grow("aaa");
    EXPECT_EQ(grow.Replace("a", "aa"), 3) << "replacement text is not searched again";
    EXPECT_EQ(grow, "aaaaaa");

    CString spaced(" 53    Aqr");
    // The text has one leading space and four inner spaces, so Remove reports 5.
    EXPECT_EQ(spaced.Remove(' '), 5);
    EXPECT_EQ(spaced, "53Aqr");

    // Insert clamps its index to the text and returns the new length: "ace"→"abce"(4)→"abcef"(5,
    // index 99 goes to the end)→"_abcef"(6, index -3 goes to the front). Delete(4,10) removes only
    // the two characters left. Delete(10) removes nothing, and Delete(0) removes one character.
    CString ins("ace");
    EXPECT_EQ(ins.Insert(1, 'b'), 4);
    EXPECT_EQ(ins.Insert(99, "f"), 5);
    EXPECT_EQ(ins.Insert(-3, "_"), 6);
    EXPECT_EQ(ins, "_abcef");
    EXPECT_EQ(ins.Delete(4, 10), 4);
    EXPECT_EQ(ins, "_abc");
    EXPECT_EQ(ins.Delete(10), 4);
    EXPECT_EQ(ins.Delete(0), 3);
    EXPECT_EQ(ins, "abc");
}

// Only ASCII letters change case, so the multi-byte degree sign passes through unchanged.
TEST(CStringCase, AsciiOnlyAndUtf8Safe)
{
    CString text("abc 12° xyZ");
    text.MakeUpper();
    EXPECT_EQ(text, "ABC 12° XYZ");
    text.MakeLower();
    EXPECT_EQ(text, "abc 12° xyz");
    EXPECT_EQ(CString("abc").MakeReverse(), "cba");
}

// With no argument, whitespace (space, tab, CR, LF) is stripped. With a char, only runs of that
// char are stripped, and with a string, any char in the set is. Text made only of stripped chars
// becomes empty.
TEST(CStringTrim, WhitespaceCharAndSet)
{
    EXPECT_EQ(CString(" \t x y \r\n").TrimLeft(), "x y \r\n");
    EXPECT_EQ(CString(" \t x y \r\n").TrimRight(), " \t x y");
    EXPECT_EQ(CString("  x  ").Trim(), "x");
    EXPECT_EQ(CString("xxaxx").TrimLeft('x'), "axx");
    EXPECT_EQ(CString("xxaxx").TrimRight('x'), "xxa");
    EXPECT_EQ(CString("0.500").TrimRight("0"), "0.5");
    EXPECT_EQ(CString("-+-5").TrimLeft("+-"), "5");
    EXPECT_EQ(CString("    ").TrimRight(), "");
    EXPECT_EQ(CString("xxx").TrimRight('x'), "");
}

// Compare returns exactly -1, 0 or 1. The degree sign starts with a byte of 0x80 or more, which
// sorts after 'z' only when bytes are compared unsigned.
TEST(CStringCompare, SignAndCase)
{
    EXPECT_EQ(CString("abc").Compare("abd"), -1);
    EXPECT_EQ(CString("abc").Compare("abc"), 0);
    EXPECT_EQ(CString("abd").Compare("abc"), 1);
    EXPECT_EQ(CString("ABC").CompareNoCase("abc"), 0);
    EXPECT_EQ(CString("ABC").CompareNoCase("abd"), -1);
    EXPECT_EQ(CString("b").CompareNoCase("A"), 1);
    EXPECT_EQ(CString("°").Compare("z"), 1) << "bytes compare unsigned";
    EXPECT_TRUE(CString("a") < CString("b"));
    EXPECT_TRUE("a" < CString("b"));
    EXPECT_TRUE(CString("b") >= "b");
    EXPECT_TRUE(CString("x") != "y");
    EXPECT_TRUE("x" == CString("x"));
}

// "%4d" pads nothing here because 2026 already has four digits, and 1.23456789 rounds to 1.2346.
TEST(CStringFormat, PrintfConversions)
{
    CString text;
    text.Format("%4d %s", 2026, "AD");
    EXPECT_EQ(text, "2026 AD");
    text.Format("%0.4f", 1.23456789);
    EXPECT_EQ(text, "1.2346");
    text.Format("%02X:%02X", 0xab, 5);
    EXPECT_EQ(text, "AB:05");
    text.Format("100%%");
    EXPECT_EQ(text, "100%");
    text.Format("");
    EXPECT_EQ(text, "");
}

// Format accepts CString and std::string directly for %s. The last call formats the string from
// its own old contents.
TEST(CStringFormat, TakesCStringArguments)
{
    const CString name("Polaris");
    const std::string kind("star");
    CString text;
    text.Format("%s is a %s (%s)", name, kind, static_cast<LPCTSTR>(name));
    EXPECT_EQ(text, "Polaris is a star (Polaris)");
    text.Format("%s", text);  // the argument is the old text
    EXPECT_EQ(text, "Polaris is a star (Polaris)");
}

// 5000 letters plus the two angle brackets give 5002, so the output has no fixed-size limit.
TEST(CStringFormat, LongResultIsNotCut)
{
    const std::string longText(5000, 'q');
    CString text;
    text.Format("<%s>", longText.c_str());
    ASSERT_EQ(text.GetLength(), 5002);
    EXPECT_EQ(text.Mid(1, 5000), longText.c_str());
    text.AppendFormat("%d", 7);
    EXPECT_EQ(text.Right(2), ">7");
}

// GetBuffer(10) leaves room for 10 chars plus a terminator, hence the size 11. ReleaseBuffer()
// takes the length from the terminator, while ReleaseBuffer(3) cuts "hallo" to "hal".
// GetBufferSetLength(2) shortens the text to "ha".
TEST(CStringBuffer, GetBufferAndRelease)
{
    CString text("ab");
    char* buffer = text.GetBuffer(10);
    std::snprintf(buffer, 11, "%s", "hello");
    text.ReleaseBuffer();
    EXPECT_EQ(text, "hello");
    EXPECT_EQ(text.GetLength(), 5);
    buffer = text.GetBuffer(0);
    buffer[1] = 'a';
    text.ReleaseBuffer(3);
    EXPECT_EQ(text, "hal");
    buffer = text.GetBufferSetLength(2);
    text.ReleaseBuffer();
    EXPECT_EQ(text, "ha");
}

// "Gliese 581!" has 11 chars, and '?' plus "x" make 13, so index 12 is the last one. A null
// pointer builds an empty string. SpanIncluding keeps the leading run of chars from the set ('2'
// is not in it), and SpanExcluding keeps the chars before the first one in the set.
TEST(CStringOperators, ConcatenationAndAccess)
{
    CString text = CString("Gliese") + ' ' + "581" + CString("!");
    EXPECT_EQ(text, "Gliese 581!");
    text += '?';
    text += CString("x");
    EXPECT_EQ(text.GetLength(), 13);
    EXPECT_EQ(text[0], 'G');
    EXPECT_EQ(text.GetAt(12), 'x');
    text.SetAt(0, 'g');
    EXPECT_STREQ(static_cast<LPCTSTR>(text), "gliese 581!?x");
    EXPECT_EQ('a' + CString("b"), "ab");
    EXPECT_EQ(CString('-', 3), "---");
    EXPECT_EQ(CString("abcdef", 3), "abc");
    EXPECT_EQ(CString(static_cast<const char*>(nullptr)), "");
    EXPECT_TRUE(CString().IsEmpty());
    EXPECT_EQ(CString("K2III").SpanIncluding("ABFGKMO"), "K");
    EXPECT_EQ(CString("name=value").SpanExcluding("="), "name");
}

// A std::hash for CString makes it usable as a key, and texts built differently but equal are
// found.
TEST(CStringHash, WorksAsAKey)
{
    std::unordered_set<CString> names{"Vega", "Rigel"};
    EXPECT_EQ(names.count(CString("Ve") + "ga"), 1u);
    EXPECT_EQ(names.count("Deneb"), 0u);
}

// Knows only id 7; any other id fails and leaves text untouched.
BOOL FakeLoader(UINT id, CString& text)
{
    if (id != 7)
        return FALSE;
    text = "Seven";
    return TRUE;
}

// A missing loader and a failed lookup both leave the text as it was.
TEST(CStringLoadString, UsesTheInstalledLoader)
{
    CString text("unchanged");
    CString::SetStringLoader(nullptr);
    EXPECT_FALSE(text.LoadString(7));
    EXPECT_EQ(text, "unchanged");

    CString::SetStringLoader(FakeLoader);
    EXPECT_TRUE(text.LoadString(7));
    EXPECT_EQ(text, "Seven");
    EXPECT_FALSE(text.LoadString(8));
    EXPECT_EQ(text, "Seven");

    // AfxLoadString copies at most size-1 chars and terminates them: a 4-byte buffer holds "Sev"
    // and returns 3. On failure it returns 0 and leaves an empty string.
    char buffer[4];
    EXPECT_EQ(AfxLoadString(7, buffer, sizeof buffer), 3);
    EXPECT_STREQ(buffer, "Sev");
    EXPECT_EQ(AfxLoadString(8, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    CString::SetStringLoader(nullptr);
}

}  // namespace

// Utf8Prefix returns the longest prefix of at most maxBytes bytes that ends on a whole UTF-8
// character. For example, "ab€" has a 3-byte € that needs 5 bytes in all, so with 4 it shrinks to
// "ab". A trailing lead byte with no continuation is dropped even when there is room, and zero or
// negative room gives empty.
TEST(CStringUtf8Prefix, EndsWithAWholeCharacter)
{
    struct Row
    {
        const char* name;
        const char* text;
        int maxBytes;
        const char* want;
    };
    const Row rows[] = {
        {"fits", "a\u00e4", 3, "a\u00e4"},
        {"cut inside a two-byte letter", "a\u00e4", 2, "a"},
        {"cut inside a three-byte sign", "ab\u20ac", 4, "ab"},
        {"cut inside a four-byte sign", "a\U0001F30D", 4, "a"},
        {"a three-byte sign that just fits", "ab\u20ac", 5, "ab\u20ac"},
        {"a four-byte sign that just fits", "a\U0001F30D", 5, "a\U0001F30D"},
        {"cut after a whole letter", "\u0436\u0436\u0436", 4, "\u0436\u0436"},
        {"text ending inside a letter", "ab\xc3", 8, "ab"},
        {"no room", "\u00e4", 0, ""},
        {"negative room", "abc", -1, ""},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Utf8Prefix(row.text, row.maxBytes), CString(row.want)) << row.name;
}
