#include "codec/UsageRecord.h"

#include "platform/core/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <ctime>
#include <string>

namespace {

// Local time is UTC and the clock fixed, so install ids and dates are reproducible.
class UsageRecordTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void TearDown() override { SetClockForTesting({}); }

    CUsageRecord codec;
};

CUsageData Record(const char* installId, int build, int starts, int helio, int geo, int hori)
{
    CUsageData data;
    data.m_strInstallId = installId;
    data.m_nBuildNumber = build;
    data.m_nStartCount = starts;
    data.m_nHelioSeconds = helio;
    data.m_nGeoSeconds = geo;
    data.m_nHoriSeconds = hori;
    return data;
}

}  // namespace

TEST_F(UsageRecordTest, NumberToDigitsWritesFixedWidthsAndCaps)
{
    struct Case
    {
        const char* name;
        int number;
        int width;
        const char* want;
    };
    const Case cases[] = {
        {"zero", 0, 2, "00"},
        {"one symbol padded", 10, 3, "00A"},
        {"build 283", 283, 2, "4R"},
        {"starts 0 + 800", 800, 2, "CW"},
        {"largest of 2", 4095, 2, "::"},
        {"too large for 2 is capped", 4096, 2, "::"},
        {"too large for 3 is capped", 262144, 3, ":::"},
        {"64^4 is capped", 16777216, 4, "::::"},
        {"negative is 0", -5, 3, "000"},
        {"wide field", 1, 6, "000001"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(codec.NumberToDigits(c.number, c.width)), c.want) << c.name;
}

TEST_F(UsageRecordTest, DigitsReadBackAndStayBounded)
{
    EXPECT_EQ(codec.DigitsToNumber(""), 0);
    EXPECT_EQ(codec.DigitsToNumber("4R"), 283);
    EXPECT_EQ(codec.DigitsToNumber("::::"), 16777215);
    // Only four symbols count, so no value overflows.
    EXPECT_EQ(codec.DigitsToNumber("::::::::"), 16777215);
    // A symbol outside the alphabet counts 0.
    EXPECT_EQ(codec.DigitsToNumber("1#"), 64);
    EXPECT_EQ(std::string(codec.DigitToChar(63)), ":");
    EXPECT_EQ(std::string(codec.DigitToChar(64)), "");
    EXPECT_EQ(std::string(codec.DigitToChar(-1)), "");
    for (int digit = 0; digit < 64; ++digit)
        EXPECT_EQ(CUsageRecord::CharToDigit(codec.DigitToChar(digit)[0]), digit);
    EXPECT_EQ(CUsageRecord::CharToDigit('\0'), -1);
}

TEST_F(UsageRecordTest, EncodeTable)
{
    struct Case
    {
        const char* name;
        CUsageData data;
        const char* want;
    };
    const Case cases[] = {
        {"new record", Record("e7q2Fw", 283, 0, 0, 0, 0), "e7q2Fw4RCW000000000"},
        {"counted record", Record("ABCDEF", 283, 5, 1234, 4567, 19), "ABCDEF4RCb01x078001"},
        {"oversized fields capped", Record("ABCDEF", 9999, 5000, 30000000, -20, 0), "ABCDEF:::::::000000"},
    };
    for (const Case& c : cases)
    {
        CUsageData data = c.data;
        codec.Encode(data);
        const std::string body = c.want;
        ASSERT_EQ(data.m_strFields.GetLength(), USAGE_FIELDS_LENGTH) << c.name;
        EXPECT_EQ(std::string(data.m_strFields), body.substr(USAGE_INSTALL_ID_LENGTH, USAGE_FIELDS_LENGTH)) << c.name;
        EXPECT_EQ(data.m_strText.Left(19).Str(), body.substr(0, 19)) << c.name;
        EXPECT_EQ(data.m_nTextLength, USAGE_TEXT_LENGTH) << c.name;
        EXPECT_EQ(data.m_strText.GetLength(), USAGE_TEXT_LENGTH) << c.name;
        // The check of 19 alphabet symbols is at most 1406: its first symbol is the zero symbol.
        EXPECT_EQ(data.m_strText[19], '0') << c.name;
        EXPECT_TRUE(CUsageRecord::IsUsageText(data.m_strText)) << c.name;
    }
    // Sum of (code - 48) over "ABCDEF4RCb01x078001" is 313.
    CUsageData counted = Record("ABCDEF", 283, 5, 1234, 4567, 19);
    codec.Encode(counted);
    EXPECT_EQ(counted.m_strText.Str(), "ABCDEF4RCb01x07800104v");
}

TEST_F(UsageRecordTest, EncodeWithoutInstallIdGivesSixteenSymbolsThatDecodeRefuses)
{
    CUsageData data = Record("", 283, 0, 0, 0, 0);
    codec.Encode(data);
    EXPECT_EQ(data.m_nTextLength, 16);
    CUsageData target = Record("KEEPME", 1, 2, 30, 40, 50);
    codec.Decode(data.m_strText, target);
    EXPECT_EQ(target.m_bValid, 0);
    EXPECT_EQ(target.m_strInstallId.Str(), "KEEPME");
    EXPECT_EQ(target.m_nStartCount, 2);
}

TEST_F(UsageRecordTest, DecodeRoundTripRoundsViewTimesDown)
{
    CUsageData data = Record("e7q2Fw", 283, 7, 1234, 4567, 19);
    codec.Encode(data);
    CUsageData back;
    codec.Decode(data.m_strText, back);
    EXPECT_EQ(back.m_bValid, 1);
    EXPECT_EQ(back.m_strInstallId.Str(), "e7q2Fw");
    EXPECT_EQ(back.m_nBuildNumber, 283);
    EXPECT_EQ(back.m_nStartCount, 7);
    EXPECT_EQ(back.m_nHelioSeconds, 1230);
    EXPECT_EQ(back.m_nGeoSeconds, 4560);
    EXPECT_EQ(back.m_nHoriSeconds, 10);
    // e7q2 = 10517762 steps of 15 s after 2005-01-01 00:00 (local time, UTC here).
    EXPECT_EQ(back.m_strInstallDate.Str(), "2010-01-01 00:00:30");
    // Decode leaves the encoded members alone.
    EXPECT_TRUE(back.m_strText.IsEmpty());
    EXPECT_EQ(back.m_nTextLength, 0);
}

TEST_F(UsageRecordTest, DecodeLengthsAndAlphabet)
{
    struct Case
    {
        const char* name;
        const char* text;
        int valid;
        int hori;
    };
    const Case cases[] = {
        {"16 symbols are refused", "e7q2Fw4RCW000000", 0, -1},
        {"17 symbols: horizontal time from one symbol", "e7q2Fw4RCW0000003", 1, 30},
        {"wrong check decodes", "e7q2Fw4RCW000000001zzz", 1, 10},
        {"longer text decodes its fixed positions", "e7q2Fw4RCW000000001000extra", 1, 10},
        {"a character outside the alphabet is refused", "e7q2Fw4RCW00000000 000", 0, -1},
        {"a header-breaking character is refused", "e7q2Fw4RCW000000001\r\nX", 0, -1},
        {"empty", "", 0, -1},
    };
    for (const Case& c : cases)
    {
        CUsageData data = Record("OLD", 1, 2, 3, 4, -1);
        data.m_bValid = 1;
        codec.Decode(c.text, data);
        EXPECT_EQ(data.m_bValid, c.valid) << c.name;
        EXPECT_EQ(data.m_nHoriSeconds, c.hori) << c.name;
        if (c.valid == 0)
        {
            EXPECT_EQ(data.m_strInstallId.Str(), "OLD") << c.name;
        }
    }
}

TEST_F(UsageRecordTest, CheckSumsCharacterCodesLessFortyEight)
{
    EXPECT_EQ(std::string(codec.CheckDigits("")), "000");
    EXPECT_EQ(std::string(codec.CheckDigits("1")), "001");
    EXPECT_EQ(std::string(codec.CheckDigits("A")), "00H");  // 'A' - 48 = 17
    // A sum below zero is written as zero.
    EXPECT_EQ(std::string(codec.CheckDigits(" ")), "000");
}

TEST_F(UsageRecordTest, NewInstallIdFromTheInjectedClock)
{
    // 2010-01-01 00:00:30 UTC; the codec seeds the generator from the same clock.
    const std::time_t now = 1262304030;
    SetClockForTesting([now] { return now; });
    CUsageRecord seeded;
    // 10517762 steps; the first value of the sequence seeded with `now` is 4988: 4988 % 4000 + 30.
    EXPECT_EQ(seeded.NewInstallId().Str(), "e7q2Fw");
}

TEST_F(UsageRecordTest, InstallTimesOutsideTheFieldAreCapped)
{
    struct Case
    {
        const char* name;
        std::time_t now;
        const char* wantTime;
        const char* wantDate;
    };
    const Case cases[] = {
        {"the epoch", 1104537600, "0000", "2005-01-01 00:00:00"},
        {"14 s later is still step 0", 1104537614, "0000", "2005-01-01 00:00:00"},
        {"after 2012-12-22 17:03:45", 1765000000, "::::", "2012-12-22 17:03:45"},
        {"a clock before 2005", 1000000000, "0000", "2005-01-01 00:00:00"},
    };
    for (const Case& c : cases)
    {
        SetClockForTesting([t = c.now] { return t; });
        const CString id = codec.NewInstallId();
        ASSERT_EQ(id.GetLength(), USAGE_INSTALL_ID_LENGTH) << c.name;
        EXPECT_TRUE(CUsageRecord::IsUsageText(id)) << c.name;
        EXPECT_EQ(id.Left(4).Str(), c.wantTime) << c.name;
        CString date;
        codec.InstallDate(id, date);
        EXPECT_EQ(date.Str(), c.wantDate) << c.name;
    }
}

TEST_F(UsageRecordTest, DecodeOfRandomTextsStaysInRange)
{
    // Texts of 0 to 40 characters, mostly of the alphabet: whatever is taken stays within the
    // ranges of its fields, and a text with any other character is refused.
    std::mt19937 random(283);
    const std::string symbols = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz@:";
    std::uniform_int_distribution<int> length(0, 40), pick(0, 80), anyByte(1, 255);
    for (int round = 0; round < 20000; ++round)
    {
        std::string text(std::size_t(length(random)), '0');
        for (char& c : text)
        {
            const int p = pick(random);
            c = p < 64 ? symbols[std::size_t(p)] : static_cast<char>(anyByte(random));
        }
        CUsageData data;
        codec.Decode(text.c_str(), data);
        const bool alphabet = CUsageRecord::IsUsageText(text.c_str());
        ASSERT_EQ(data.m_bValid, text.size() > 16 && alphabet ? 1 : 0) << text;
        ASSERT_GE(data.m_nStartCount, -800);
        ASSERT_LE(data.m_nStartCount, 4095 - 800);
        for (const int seconds : {data.m_nHelioSeconds, data.m_nGeoSeconds, data.m_nHoriSeconds})
        {
            ASSERT_GE(seconds, 0);
            ASSERT_LE(seconds, 2621430);
        }
        if (data.m_bValid)
        {
            codec.Encode(data);
            ASSERT_EQ(data.m_nTextLength, USAGE_TEXT_LENGTH);
        }
    }
}
