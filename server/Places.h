#pragma once
// A user's places as the server keeps them, their checks, and the list text of the
// location-list reply (records "*|F0|...|F8|**", the same text "locdata.dat" holds).

#include <array>
#include <string>
#include <vector>

namespace velmo::server {

inline constexpr int kMaxPlaces = 20;     // the program's online slots
inline constexpr int kMaxPlaceText = 60;  // bytes of a name, region or country
inline constexpr std::size_t kMaxListText = 2047;

struct CPlace
{
    std::string m_strName;    // UTF-8
    std::string m_strRegion;  // may be empty
    std::string m_strCountry;
    double m_dLongitude = 0;  // degrees, positive east
    double m_dLatitude = 0;   // degrees, positive north
    double m_dTimeZone = 0;   // hours ahead of UT
    int m_nDlsId = 0;
};

// "" when the place can be stored, else what is wrong with it (English, for the page and the
// command line).
std::string CheckPlace(const CPlace& place);

// The texts of one place as typed: name, region, country, longitude, latitude, time zone, DLS id.
inline constexpr int kPlaceFields = 7;
using CPlaceTexts = std::array<std::string, kPlaceFields>;

// Reads one place from its texts; false with a reason when they do not give a place that
// CheckPlace accepts.
bool ParsePlaceTexts(const CPlaceTexts& texts, CPlace& place, std::string& error);
// The same from "name|region|country|longitude|latitude|timezone|dls".
bool ParsePlaceLine(const std::string& line, CPlace& place, std::string& error);

// The list text of the places in order, as many as fit kMaxListText; *taken tells how many.
std::string BuildListText(const std::vector<CPlace>& places, int* taken = nullptr);

// The single-byte name of field 1 for a UTF-8 name: the Latin-1 characters stay, every run of
// other characters is spelled in Latin letters (transliterated, "Новосибирск" as "Novosibirsk"),
// characters that only steer direction or join letters are dropped, the modifier letters ʾ and ʿ
// become an apostrophe, and a character that no spelling reads (an emoji, a symbol) becomes '?'.
// The result holds no '|', '*' or control character that the spelling made. Safe to call from
// any thread.
std::string Latin1Name(const std::string& text);
// True when the text is well-formed UTF-8.
bool IsUtf8(const std::string& text);
// True when the text holds a control character: U+0000 to U+001F, U+007F to U+009F. Bytes that
// are not UTF-8 are passed over (IsUtf8 refuses them).
bool HasControlCharacter(const std::string& text);

}  // namespace velmo::server
