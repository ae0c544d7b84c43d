#include "server/Places.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace velmo::server {

namespace {

// Decodes one UTF-8 sequence at text[at]; returns its length, 0 when malformed.
int DecodeUtf8(const std::string& text, std::size_t at, unsigned& code)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned first = byte(at);
    int length = first < 0x80 ? 1 : (first >> 5) == 0x6 ? 2 : (first >> 4) == 0xE ? 3 : (first >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || at + static_cast<std::size_t>(length) > text.size())
        return 0;
    code = length == 1 ? first : first & (0x7Fu >> length);
    for (int i = 1; i < length; ++i)
    {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    static constexpr unsigned kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

std::string CheckText(const std::string& text, const char* what, bool required)
{
    const std::string name = what;
    if (required && text.empty())
        return name + " is missing.";
    if (text.size() > kMaxPlaceText)
        return name + " is longer than 60 bytes.";
    if (!IsUtf8(text))
        return name + " is not UTF-8 text.";
    if (text.find('|') != std::string::npos || HasControlCharacter(text))
        return name + " holds a character that is not allowed ('|' or a control character).";
    if (!text.empty() && (text.back() == '*' || text.rfind("**", 0) == 0))
        return name + " may not end with '*' or begin with '**'.";
    return "";
}

// The transliteration of a run of characters that Latin-1 cannot hold: Latin letters, then
// plain ASCII for what Latin-1 has no letter of, without marks that no letter takes.
constexpr char kSpellingRules[] = "Any-Latin; Latin-ASCII; [:Nonspacing Mark:] Remove";

// This thread's copy of the transliterator, nullptr when ICU cannot make it. The rules are
// compiled once; each thread clones them, as a transliterator must not be shared while it works.
icu::Transliterator* Speller()
{
    static std::mutex mutex;
    static const std::unique_ptr<icu::Transliterator> compiled = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> made(
            icu::Transliterator::createInstance(kSpellingRules, UTRANS_FORWARD, status));
        return U_SUCCESS(status) ? std::move(made) : nullptr;
    }();
    thread_local const std::unique_ptr<icu::Transliterator> copy = [] {
        std::lock_guard lock(mutex);
        return std::unique_ptr<icu::Transliterator>(compiled ? compiled->clone() : nullptr);
    }();
    return copy.get();
}

// What a spelling may put into field 1: printable Latin-1 without the record's separator and
// star, which would end the record or start another.
bool FitsField(UChar32 code)
{
    return ((code >= 0x20 && code < 0x7F) || (code >= 0xA0 && code <= 0xFF)) && code != '|' && code != '*';
}

// The modifier letters of primes, glottal stops and gutturals (ʹ to ʿ, ˀ and ˁ: U+02B9 to U+02C1):
// the spelling leaves some of them (ʾ and ʿ of Arabic and Hebrew), and plain Latin letters write
// each as an apostrophe.
bool IsApostropheLetter(UChar32 code)
{
    return code >= 0x02B9 && code <= 0x02C1;
}

// Appends one character of a spelled run to field 1: a character that only steers direction or
// joins letters is dropped, an apostrophe letter becomes "'", and what cannot be read becomes '?'.
void AppendSpelled(UChar32 code, std::string& latin1)
{
    if (u_charType(code) == U_FORMAT_CHAR)
        return;
    if (IsApostropheLetter(code))
        latin1 += '\'';
    else
        latin1 += FitsField(code) ? static_cast<char>(code) : '?';
}

// Latin1Name for a text with characters beyond Latin-1 (or not well-formed: those become U+FFFD):
// composed first, so that a letter and its mark written apart become one Latin-1 letter where
// there is one; then each run of characters that Latin-1 cannot hold is spelled.
std::string SpellInLatin1(const std::string& text)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(text);
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_SUCCESS(status))
        unicode = nfc->normalize(unicode, status);
    icu::Transliterator* speller = Speller();
    std::string latin1;
    for (int32_t at = 0; at < unicode.length();)
    {
        if (const UChar32 code = unicode.char32At(at); code <= 0xFF)
        {
            latin1 += static_cast<char>(code);
            at += U16_LENGTH(code);
            continue;
        }
        int32_t end = at;
        while (end < unicode.length())
        {
            const UChar32 code = unicode.char32At(end);
            if (code <= 0xFF)
                break;
            end += U16_LENGTH(code);
        }
        icu::UnicodeString run(unicode, at, end - at);
        if (speller)
            speller->transliterate(run);
        for (int32_t i = 0; i < run.length();)
        {
            const UChar32 code = run.char32At(i);
            AppendSpelled(code, latin1);
            i += U16_LENGTH(code);
        }
        at = end;
    }
    // A run spelled to nothing (marks alone) must not leave the field empty, nor end it with a
    // star or begin it with two, which would start or end a record.
    if (latin1.empty() || latin1.back() == '*')
        latin1 += '?';
    if (latin1.rfind("**", 0) == 0)
        latin1.insert(0, 1, '?');
    return latin1;
}

bool ParseNumber(const std::string& text, double& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(value);
}

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t at = 0;
    for (;;)
    {
        const std::size_t end = text.find(separator, at);
        parts.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos)
            return parts;
        at = end + 1;
    }
}

}  // namespace

bool IsUtf8(const std::string& text)
{
    unsigned code = 0;
    for (std::size_t at = 0; at < text.size();)
    {
        const int length = DecodeUtf8(text, at, code);
        if (length == 0)
            return false;
        at += static_cast<std::size_t>(length);
    }
    return true;
}

bool HasControlCharacter(const std::string& text)
{
    unsigned code = 0;
    for (std::size_t at = 0; at < text.size();)
    {
        const int length = DecodeUtf8(text, at, code);
        if (length > 0 && (code < 0x20 || (code >= 0x7F && code <= 0x9F)))
            return true;
        at += static_cast<std::size_t>(std::max(length, 1));
    }
    return false;
}

std::string Latin1Name(const std::string& text)
{
    std::string latin1;
    unsigned code = 0;
    for (std::size_t at = 0; at < text.size();)
    {
        const int length = DecodeUtf8(text, at, code);
        if (length == 0 || code > 0xFF)
            return SpellInLatin1(text);
        latin1 += static_cast<char>(code);
        at += static_cast<std::size_t>(length);
    }
    return latin1;
}

std::string CheckPlace(const CPlace& place)
{
    for (const std::string& error :
         {CheckText(place.m_strName, "The name", true), CheckText(place.m_strRegion, "The region", false),
          CheckText(place.m_strCountry, "The country", true)})
        if (!error.empty())
            return error;
    if (!(place.m_dLongitude >= -180 && place.m_dLongitude <= 180))
        return "The longitude must lie between -180 and 180 degrees.";
    if (!(place.m_dLatitude >= -90 && place.m_dLatitude <= 90))
        return "The latitude must lie between -90 and 90 degrees.";
    if (!(place.m_dTimeZone >= -14 && place.m_dTimeZone <= 14))
        return "The time zone must lie between -14 and 14 hours.";
    if (place.m_nDlsId < 0 || place.m_nDlsId > 9999)
        return "The DLS id must lie between 0 and 9999.";
    return "";
}

bool ParsePlaceTexts(const CPlaceTexts& texts, CPlace& place, std::string& error)
{
    place.m_strName = texts[0];
    place.m_strRegion = texts[1];
    place.m_strCountry = texts[2];
    double dls = 0;
    if (!ParseNumber(texts[3], place.m_dLongitude) || !ParseNumber(texts[4], place.m_dLatitude) ||
        !ParseNumber(texts[5], place.m_dTimeZone) || !ParseNumber(texts[6], dls) || dls != std::floor(dls) ||
        std::fabs(dls) > 1e6)
    {
        error = "Longitude, latitude, time zone and DLS id must be numbers (the DLS id a whole one).";
        return false;
    }
    place.m_nDlsId = static_cast<int>(dls);
    error = CheckPlace(place);
    return error.empty();
}

bool ParsePlaceLine(const std::string& line, CPlace& place, std::string& error)
{
    const std::vector<std::string> parts = Split(line, '|');
    if (parts.size() != kPlaceFields)
    {
        error = "A place has seven fields: name|region|country|longitude|latitude|timezone|dls.";
        return false;
    }
    CPlaceTexts texts;
    std::copy(parts.begin(), parts.end(), texts.begin());
    return ParsePlaceTexts(texts, place, error);
}

std::string BuildListText(const std::vector<CPlace>& places, int* taken)
{
    std::string text;
    int count = 0;
    for (const CPlace& place : places)
    {
        if (count == kMaxPlaces)
            break;
        char numbers[128];
        std::snprintf(numbers, sizeof numbers, "%.4f|%.4f|%.2f|%d", place.m_dLongitude, place.m_dLatitude,
                      place.m_dTimeZone, place.m_nDlsId);
        const std::string record = "*|" + std::to_string(count + 1) + "|" + Latin1Name(place.m_strName) + "|" +
                                   place.m_strName + "|" + place.m_strCountry + "|" + place.m_strRegion + "|" +
                                   numbers + "|**\r\n";
        if (text.size() + record.size() > kMaxListText)
            break;
        text += record;
        ++count;
    }
    if (taken)
        *taken = count;
    return text;
}

}  // namespace velmo::server
