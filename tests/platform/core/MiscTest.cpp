#include <gtest/gtest.h>

#include <thread>

#include "platform/core/Afx.h"
#include "platform/core/Exception.h"

namespace {

TEST(Exception, TheBaseHasNoMessage)
{
    CException* e = new CException;
    EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_STREQ(e->GetRuntimeClass()->m_lpszClassName, "CException");
    char text[8] = "old";
    UINT help = 99;
    EXPECT_FALSE(e->GetErrorMessage(text, sizeof text, &help));
    EXPECT_STREQ(text, "");
    EXPECT_EQ(help, 0u);
    EXPECT_FALSE(e->GetErrorMessage(nullptr, 0));
    e->Delete();
}

TEST(MsRand, PublishedSequenceAfterSeedOne)
{
    // The C runtime's documented first values for srand(1).
    MsSrand(1);
    const int want[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    for (int value : want)
        EXPECT_EQ(MsRand(), value);
}

TEST(MsRand, ReseedRestartsAndRangeHolds)
{
    MsSrand(12345);
    const int first = MsRand();
    for (int i = 0; i < 10000; ++i)
    {
        const int value = MsRand();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, MS_RAND_MAX);
    }
    MsSrand(12345);
    EXPECT_EQ(MsRand(), first);
}

TEST(MsRand, EachThreadStartsWithSeedOne)
{
    int firstInThread = 0;
    std::thread([&] { firstInThread = MsRand(); }).join();
    EXPECT_EQ(firstInThread, 41);
}

TEST(Colour, RgbLayout)
{
    EXPECT_EQ(RGB(0x12, 0x34, 0x56), 0x00563412u);
    EXPECT_EQ(GetRValue(RGB(1, 2, 3)), 1);
    EXPECT_EQ(GetGValue(RGB(1, 2, 3)), 2);
    EXPECT_EQ(GetBValue(RGB(1, 2, 3)), 3);
}

TEST(WinTypes, WordMacros)
{
    EXPECT_EQ(MAKELONG(0x1234, 0xabcd), static_cast<LONG>(0xabcd1234u));
    EXPECT_EQ(LOWORD(0xabcd1234u), 0x1234);
    EXPECT_EQ(HIWORD(0xabcd1234u), 0xabcd);
    EXPECT_EQ(LOBYTE(0x1234), 0x34);
    EXPECT_EQ(HIBYTE(0x1234), 0x12);
    EXPECT_EQ(MAKEWORD(0x34, 0x12), 0x1234);
    EXPECT_EQ(MAKELPARAM(5, 7), static_cast<LPARAM>(0x00070005));
    EXPECT_EQ(sizeof(LONG), 4u);
    EXPECT_EQ(sizeof(WPARAM), sizeof(void*));
}

TEST(WinTypes, MulDivRoundsHalfAwayFromZero)
{
    const struct
    {
        int number, numerator, denominator, want;
    } cases[] = {
        {2540, 96, 2540, 96},   {13, 96, 2540, 0},
        {14, 96, 2540, 1},      {-14, 96, 2540, -1},
        {5, 1, 2, 3},           {-5, 1, 2, -3},
        {5, -1, 2, -3},         {1, 1, 0, -1},
        {0x7fffffff, 4, 2, -1}, {0x7fffffff, 2, 2, 0x7fffffff},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.want)
            << c.number << " * " << c.numerator << " / " << c.denominator;
}

TEST(CArray, FrameworkOperations)
{
    CArray<int, int> values;
    EXPECT_EQ(values.Add(5), 0);
    EXPECT_EQ(values.Add(7), 1);
    values.InsertAt(1, 6);
    values.InsertAt(0, 1, 2);
    EXPECT_EQ(values.GetSize(), 5);
    EXPECT_EQ(values[0], 1);
    EXPECT_EQ(values[2], 5);
    EXPECT_EQ(values[4], 7);
    values.RemoveAt(0, 2);
    EXPECT_EQ(values.GetCount(), 3);
    EXPECT_EQ(values.GetUpperBound(), 2);
    values.SetAtGrow(5, 9);
    EXPECT_EQ(values.GetSize(), 6);
    EXPECT_EQ(values[4], 0) << "grown elements are zero";
    values.ElementAt(0) = 50;
    EXPECT_EQ(values.GetAt(0), 50);
    values.SetSize(2);
    EXPECT_EQ(values.GetSize(), 2);
    EXPECT_EQ(values.GetData()[1], 6);

    CArray<int, int> more;
    more.Copy(values);
    EXPECT_EQ(more.Append(values), 2);
    EXPECT_EQ(more.GetSize(), 4);
    EXPECT_EQ(more.Append(more), 4) << "appending itself";
    EXPECT_EQ(more.GetSize(), 8);
    more.InsertAt(1, &values);
    EXPECT_EQ(more[1], 50);
    EXPECT_EQ(more.GetSize(), 10);
    more.RemoveAll();
    EXPECT_TRUE(more.IsEmpty());
    EXPECT_EQ(more.GetData(), nullptr);
}

TEST(CArray, NamedArrays)
{
    CStringArray names;
    names.Add("Rigel");
    names.Add(CString("Vega"));
    EXPECT_EQ(names[1], "Vega");
    names.InsertAt(1, "Deneb", 2);
    ASSERT_EQ(names.GetSize(), 4);
    EXPECT_EQ(names[0], "Rigel");
    EXPECT_EQ(names[1], "Deneb");
    EXPECT_EQ(names[2], "Deneb");
    EXPECT_EQ(names[3], "Vega");
    names.InsertAt(6, "Altair");
    EXPECT_EQ(names[4], "");
    EXPECT_EQ(names[6], "Altair");
    CWordArray ids;
    ids.Add(static_cast<WORD>(65535));
    EXPECT_EQ(ids[0], 65535);
    CPtrArray pointers;
    pointers.SetSize(3);
    EXPECT_EQ(pointers[2], nullptr);
    int total = 0;
    CUIntArray numbers;
    numbers.Add(1);
    numbers.Add(2);
    for (UINT n : numbers)
        total += static_cast<int>(n);
    EXPECT_EQ(total, 3);
}

TEST(Debug, CountOf)
{
    const int table[7] = {};
    EXPECT_EQ(_countof(table), 7u);
}

// VERIFY keeps its expression's side effects in every build (ASSERT may drop them).
TEST(Debug, VerifyEvaluatesItsExpression)
{
    int evaluated = 0;
    VERIFY(++evaluated == 1);
    EXPECT_EQ(evaluated, 1);
}

}  // namespace
