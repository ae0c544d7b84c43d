#pragma once
// The usage record: how often the program was started and how long each sky view was shown,
// kept between runs as one short text of radix-64 symbols (settings value Installed/Data).
//
// Text layout (22 symbols, most significant symbol first, no separators):
//   0  4  install time: whole 15-second steps from 2005-01-01 00:00 local time
//   4  2  install random part: rand() % 4000 plus the second of the minute
//   6  2  build number
//   8  2  start count + 800
//  10  3  heliocentric view seconds / 10
//  13  3  geocentric view seconds / 10
//  16  3  horizontal view seconds / 10
//  19  3  check: sum over symbols 0..18 of (character code - 48)
// Symbols 0..5 are the install id, 6..18 the field text.

#include "platform/core/CString.h"

// Number of symbols of each part of the record text.
inline constexpr int USAGE_INSTALL_TIME_WIDTH = 4;
inline constexpr int USAGE_INSTALL_RANDOM_WIDTH = 2;
inline constexpr int USAGE_INSTALL_ID_LENGTH = 6;
inline constexpr int USAGE_FIELDS_LENGTH = 13;
inline constexpr int USAGE_CHECK_WIDTH = 3;
inline constexpr int USAGE_TEXT_LENGTH = 22;
// Decode takes a text only when it is longer than this.
inline constexpr int USAGE_MIN_DECODE_LENGTH = 16;

// The usage-statistics record. Numbers start at 0, texts empty.
struct CUsageData
{
    CString m_strText;         // the encoded text, as stored
    CString m_strSuffix;       // appended after the field text by Encode; never assigned
    CString m_strFields;       // the 13-symbol field text
    CString m_strInstallId;    // the 6-symbol install id
    int m_nHelioSeconds = 0;   // seconds with the heliocentric view shown
    int m_nGeoSeconds = 0;     // seconds with the geocentric view shown
    int m_nHoriSeconds = 0;    // seconds with the horizontal view shown
    int m_nStartCount = 0;     // program starts recorded
    int m_nBuildNumber = 0;    // build that last wrote the record
    int m_nTextLength = 0;     // length of m_strText after the last Encode
    CString m_strInstallDate;  // "20%y-%m-%d %H:%M:%S" of the install id
    int m_bValid = 0;          // 1 when the last Decode took its text
};

// Encoder and decoder of the usage text. Stateless; constructing it seeds the program's
// pseudo-random generator (MsSrand) with the clock of platform/core/Clock.h.
class CUsageRecord
{
public:
    CUsageRecord();
    ~CUsageRecord();

    // m_strFields from the numbers, then m_strText = install id + fields + suffix + check and
    // m_nTextLength. A value that does not fit its field is written as the largest one that
    // does (a negative one as 0), so every field keeps its width.
    void Encode(CUsageData& data) const;

    // Sets m_bValid 0; a text of more than 16 symbols, all of the alphabet, sets m_bValid 1
    // and the install id, install date, build number, start count and view times from their
    // positions (a part cut short by the end of the text is read from the symbols present).
    // Any other text leaves the rest of the record unchanged. The check is not compared.
    void Decode(const CString& text, CUsageData& data) const;

    // A new install id of 6 symbols for the current time.
    CString NewInstallId() const;

    // The local time of the install id's first four symbols, "20%y-%m-%d %H:%M:%S".
    void InstallDate(const CString& installId, CString& date) const;

    // Builds m_strFields.
    void EncodeFields(CUsageData& data) const;

    // The 3-symbol check of a text.
    CString CheckDigits(const CString& text) const;

    // `number` in `width` symbols (at least 1, at most 4 significant ones), capped into
    // [0, 64^width - 1]; widths above 4 are filled with zero symbols in front.
    CString NumberToDigits(int number, int width) const;

    // The value of the first four symbols of `digits`; a symbol outside the alphabet counts 0.
    int DigitsToNumber(const CString& digits) const;

    // The symbol of a value 0..63; "" for any other value.
    CString DigitToChar(int digit) const;

    // Value 0..63 of an alphabet symbol, or -1.
    static int CharToDigit(char symbol);

    // True when every character of `text` is a symbol of the alphabet (an empty text is).
    // The text goes into a request only after this check.
    static bool IsUsageText(const CString& text);
};
