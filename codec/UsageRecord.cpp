#include "codec/UsageRecord.h"

#include "platform/core/Clock.h"
#include "platform/core/Rand.h"
#include "platform/core/Time.h"

#include <algorithm>

namespace {

// Symbol of each digit value 0..63.
constexpr char kAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz@:";
static_assert(sizeof kAlphabet - 1 == 64);

constexpr int kRadix = 64;
constexpr int kMaxSignificant = 4;       // symbols a number is ever written with
constexpr int kInstallStepSeconds = 15;  // resolution of the install time
constexpr int kInstallRandomRange = 4000;
constexpr int kStartCountOffset = 800;
constexpr int kViewSecondsPerUnit = 10;

// Positions inside the field text.
constexpr int kBuildAt = 0, kBuildWidth = 2;
constexpr int kStartsAt = 2, kStartsWidth = 2;
constexpr int kHelioAt = 4, kGeoAt = 7, kHoriAt = 10, kViewWidth = 3;

// The install epoch, 2005-01-01 00:00:00 local time, in seconds since 1970.
std::time_t InstallEpoch()
{
    return CTime(2005, 1, 1, 0, 0, 0).GetTime();
}

// 64^width - 1 for width 1..4.
int LargestValue(int width)
{
    int value = 1;
    for (int i = 0; i < std::clamp(width, 1, kMaxSignificant); ++i)
        value *= kRadix;
    return value - 1;
}

}  // namespace

CUsageRecord::CUsageRecord()
{
    MsSrand(static_cast<unsigned>(VelmoClockNow()));
}

CUsageRecord::~CUsageRecord() = default;

int CUsageRecord::CharToDigit(char symbol)
{
    if (symbol == '\0')
        return -1;
    const char* found = std::char_traits<char>::find(kAlphabet, kRadix, symbol);
    return found ? static_cast<int>(found - kAlphabet) : -1;
}

bool CUsageRecord::IsUsageText(const CString& text)
{
    const std::string& bytes = text.Str();
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return CharToDigit(c) >= 0; });
}

CString CUsageRecord::DigitToChar(int digit) const
{
    if (digit < 0 || digit >= kRadix)
        return CString();
    return CString(kAlphabet[digit]);
}

CString CUsageRecord::NumberToDigits(int number, int width) const
{
    const int capped = std::clamp(number, 0, LargestValue(width));
    CString digits;
    int rest = capped;
    do
    {
        digits.Insert(0, DigitToChar(rest % kRadix)[0]);
        rest /= kRadix;
    } while (rest > 0);
    while (digits.GetLength() < width)
        digits.Insert(0, kAlphabet[0]);
    return digits;
}

int CUsageRecord::DigitsToNumber(const CString& digits) const
{
    int number = 0;
    const int count = std::min(digits.GetLength(), kMaxSignificant);
    for (int i = 0; i < count; ++i)
        number = number * kRadix + std::max(CharToDigit(digits[i]), 0);
    return number;
}

CString CUsageRecord::CheckDigits(const CString& text) const
{
    int sum = 0;
    for (char c : text.Str())
        sum += static_cast<signed char>(c) - '0';
    return NumberToDigits(sum, USAGE_CHECK_WIDTH);
}

void CUsageRecord::EncodeFields(CUsageData& data) const
{
    data.m_strFields = NumberToDigits(data.m_nBuildNumber, kBuildWidth) +
                       NumberToDigits(data.m_nStartCount + kStartCountOffset, kStartsWidth) +
                       NumberToDigits(data.m_nHelioSeconds / kViewSecondsPerUnit, kViewWidth) +
                       NumberToDigits(data.m_nGeoSeconds / kViewSecondsPerUnit, kViewWidth) +
                       NumberToDigits(data.m_nHoriSeconds / kViewSecondsPerUnit, kViewWidth);
}

void CUsageRecord::Encode(CUsageData& data) const
{
    EncodeFields(data);
    const CString body = data.m_strInstallId + data.m_strFields + data.m_strSuffix;
    data.m_strText = body + CheckDigits(body);
    data.m_nTextLength = data.m_strText.GetLength();
}

void CUsageRecord::Decode(const CString& text, CUsageData& data) const
{
    data.m_bValid = 0;
    if (text.GetLength() <= USAGE_MIN_DECODE_LENGTH || !IsUsageText(text))
        return;
    data.m_bValid = 1;
    InstallDate(text.Left(USAGE_INSTALL_TIME_WIDTH), data.m_strInstallDate);
    data.m_strInstallId = text.Left(USAGE_INSTALL_ID_LENGTH);
    const CString fields = text.Mid(USAGE_INSTALL_ID_LENGTH, USAGE_FIELDS_LENGTH);
    data.m_nBuildNumber = DigitsToNumber(fields.Mid(kBuildAt, kBuildWidth));
    data.m_nStartCount = DigitsToNumber(fields.Mid(kStartsAt, kStartsWidth)) - kStartCountOffset;
    data.m_nHelioSeconds = DigitsToNumber(fields.Mid(kHelioAt, kViewWidth)) * kViewSecondsPerUnit;
    data.m_nGeoSeconds = DigitsToNumber(fields.Mid(kGeoAt, kViewWidth)) * kViewSecondsPerUnit;
    data.m_nHoriSeconds = DigitsToNumber(fields.Mid(kHoriAt, kViewWidth)) * kViewSecondsPerUnit;
}

CString CUsageRecord::NewInstallId() const
{
    const std::time_t now = VelmoClockNow();
    const long long steps = (static_cast<long long>(now) - InstallEpoch()) / kInstallStepSeconds;
    const int cappedSteps = static_cast<int>(std::clamp<long long>(steps, 0, LargestValue(USAGE_INSTALL_TIME_WIDTH)));
    const int random = MsRand() % kInstallRandomRange + VelmoLocalTime(now).tm_sec;
    return NumberToDigits(cappedSteps, USAGE_INSTALL_TIME_WIDTH) + NumberToDigits(random, USAGE_INSTALL_RANDOM_WIDTH);
}

void CUsageRecord::InstallDate(const CString& installId, CString& date) const
{
    const int steps = DigitsToNumber(installId.Left(USAGE_INSTALL_TIME_WIDTH));
    const CTime moment(InstallEpoch() + static_cast<std::time_t>(steps) * kInstallStepSeconds);
    date = moment.Format("20%y-%m-%d %H:%M:%S");
}
