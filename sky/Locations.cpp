// Loading the location table from the settings and the downloaded list "locdata.dat".

#include "sky/AstroCalc.h"

#include "codec/LocDataFile.h"
#include "platform/files/DataFiles.h"
#include "platform/settings/Profile.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// The plain letter of each letter of Latin Extended Additional: U+1E00..U+1E9B at positions
// 0..155 (U+1E96..U+1E9B fold to h t w y a l), then U+1EA0..U+1EF9 from position 156.
constexpr char FOLD_TABLE[] =
    "AaBbBbBbCcDdDdDdDdDdEeEeEeEeEeFfGgHhHhHhHhHhIiIiKkKkKkLlLlLlLlMmMmMmNnNnNnNnOoOoOoOoPpPpRrRrRrRrSsSsSsSsSs"
    "TtTtTtTtUuUuUuUuUuVvVvWwWwWwWwWwXxXxYyZzZzZzhtwyalAaAaAaAaAaAaAaAaAaAaAaAaEeEeEeEeEeEeEeEeIiIiOoOoOoOoOoOo"
    "OoOoOoOoOoOoUuUuUuUuUuUuUuYyYyYyYy";
static_assert(sizeof FOLD_TABLE - 1 == 246);
constexpr unsigned FOLD_FIRST_START = 0x1E00, FOLD_FIRST_END = 0x1E9B;
constexpr unsigned FOLD_SECOND_START = 0x1EA0, FOLD_SECOND_END = 0x1EF9;
constexpr int FOLD_SECOND_AT = 156;
// Output of a lossy character that has no byte of its own.
constexpr unsigned char UNMAPPED = '?';

constexpr char LOCATIONS_SECTION[] = "Locations";
constexpr int LAST_STORED_SLOT = 4;  // slots 0..4 come from the settings

// The UTF-8 form of Latin-1 bytes.
std::string Latin1ToUtf8(const std::string& latin1)
{
    std::string utf8;
    utf8.reserve(latin1.size() * 2);
    for (const char c : latin1)
    {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80)
        {
            utf8 += c;
        }
        else
        {
            utf8 += static_cast<char>(0xC0 | (byte >> 6));
            utf8 += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return utf8;
}

bool IsValidUtf8(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size())
    {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80             ? 1
                                   : (lead & 0xE0) == 0xC0 ? 2
                                   : (lead & 0xF0) == 0xE0 ? 3
                                   : (lead & 0xF8) == 0xF0 ? 4
                                                           : 0;
        if (length == 0 || i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

// A text field of the file whose encoding the file does not fix: kept when it is UTF-8, read as
// Latin-1 otherwise.
std::string TextField(const std::string& field)
{
    return IsValidUtf8(field) ? field : Latin1ToUtf8(field);
}

// atoi with the result held to the range of int.
int ParseInt(const std::string& text)
{
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

CString SlotEntry(const char* format, int slot)
{
    CString entry;
    entry.Format(format, slot);
    return entry;
}

// A place's number: 0 when it is not finite or its magnitude exceeds `limit`, as a text that
// holds no number reads.
double WithinLimit(double value, double limit)
{
    return std::fabs(value) <= limit ? value : 0.0;
}

double ReadNumberText(const char* format, int slot, double limit)
{
    return WithinLimit(std::atof(GetProfileString(LOCATIONS_SECTION, SlotEntry(format, slot), "").GetString()), limit);
}

void ReadStoredSlot(CSkyState& sky, int slot)
{
    sky.m_strLocName[slot] = GetProfileString(LOCATIONS_SECTION, SlotEntry("location%d", slot), "");
    sky.m_dLocLongitude[slot] = ReadNumberText("longitude%d", slot, MAX_LOC_LONGITUDE);
    sky.m_dLocLatitude[slot] = ReadNumberText("latitude%d", slot, MAX_LOC_LATITUDE);
    sky.m_dLocTimeZone[slot] = ReadNumberText("timezone%d", slot, MAX_LOC_TIMEZONE);
    sky.m_nLocDLSId[slot] = static_cast<int>(GetProfileInt(LOCATIONS_SECTION, SlotEntry("DLSID%d", slot), 0));
}

}  // namespace

unsigned char CAstroCalc::Utf8ToLatin1(const char* text, char* out, std::size_t outSize) const
{
    if (outSize == 0)
        return 1;
    unsigned char lossy = 0;
    std::size_t written = 0;
    const auto* in = reinterpret_cast<const unsigned char*>(text ? text : "");
    while (*in != 0)
    {
        if (written + 1 == outSize)
        {  // no room left before the terminator: the rest is lost
            lossy = 1;
            break;
        }
        const unsigned char lead = in[0];
        unsigned codePoint = 0;
        unsigned char byte = 0;
        if (lead < 0x80)
        {
            byte = lead;
            in += 1;
        }
        else if (lead >= 0xC0 && lead <= 0xDF)
        {
            if (in[1] == 0)
            {  // cut short by the end of the text
                lossy = 1;
                break;
            }
            codePoint = ((lead & 0x1Fu) << 6) | (in[1] & 0x3Fu);
            byte = static_cast<unsigned char>(codePoint & 0xFF);
            if (codePoint > 0xFF)
                lossy = 1;
            in += 2;
        }
        else
        {
            // 0x80..0xBF out of place, or 0xE0..0xFF: read as a three-byte sequence.
            lossy = 1;
            if (in[1] == 0 || in[2] == 0)
                break;
            codePoint = ((lead & 0x0Fu) << 12) | ((in[1] & 0x3Fu) << 6) | (in[2] & 0x3Fu);
            if (lead == 0xE1 && codePoint >= FOLD_FIRST_START && codePoint <= FOLD_FIRST_END)
                byte = static_cast<unsigned char>(FOLD_TABLE[codePoint - FOLD_FIRST_START]);
            else if (lead == 0xE1 && codePoint >= FOLD_SECOND_START && codePoint <= FOLD_SECOND_END)
                byte = static_cast<unsigned char>(FOLD_TABLE[codePoint - FOLD_SECOND_START + FOLD_SECOND_AT]);
            else if (lead == 0xE1)
                byte = UNMAPPED;
            else
                byte = static_cast<unsigned char>(codePoint & 0xFF);
            in += 3;
        }
        // A lossy character whose low byte is zero would end the text early.
        out[written++] = static_cast<char>(byte != 0 ? byte : UNMAPPED);
    }
    out[written] = '\0';
    return lossy;
}

void CAstroCalc::LoadLocations(CSkyState& sky) const
{
    sky.m_nCitySel = ValidLocationSlot(static_cast<int>(GetProfileInt("Preferences", "CITYSEL", 0)));
    for (int slot = 0; slot <= LAST_STORED_SLOT; ++slot)
        ReadStoredSlot(sky, slot);

    // The downloaded slots after the first mirror the file: a place the new file no longer
    // holds does not stay behind.
    for (int slot = FIRST_ONLINE_SLOT + 1; slot < MAX_LOCATIONS; ++slot)
        sky.m_strLocName[slot].Empty();

    const std::string text = ReadLocDataText(GetUserFilePath("locdata.dat").GetString());
    int slot = FIRST_ONLINE_SLOT;
    for (const CLocDataRecord& record : ParseLocDataRecords(text))
    {
        if (slot >= MAX_LOCATIONS)
            break;
        // The UTF-8 name (field 2) when Latin-1 holds it exactly, else the Latin-1 one (field 1).
        char converted[LOCATION_NAME_BUFFER];
        std::string place = Latin1ToUtf8(record[1]);
        if (Utf8ToLatin1(record[2].c_str(), converted, sizeof converted) == 0 && converted[0] != '\0')
            place = Latin1ToUtf8(converted);
        std::string name = place + ", ";
        if (!record[4].empty())
            name += TextField(record[4]) + ", ";
        name += TextField(record[3]);

        sky.m_strLocName[slot] = name;
        sky.m_dLocLongitude[slot] = WithinLimit(-std::atof(record[5].c_str()), MAX_LOC_LONGITUDE);
        sky.m_dLocLatitude[slot] = WithinLimit(std::atof(record[6].c_str()), MAX_LOC_LATITUDE);
        sky.m_dLocTimeZone[slot] = WithinLimit(std::atof(record[7].c_str()), MAX_LOC_TIMEZONE);
        sky.m_nLocDLSId[slot] = ParseInt(record[8]);
        ++slot;
    }

    for (int free = FIRST_ONLINE_SLOT; free < MAX_LOCATIONS; ++free)
    {
        if (!sky.m_strLocName[free].IsEmpty())
            continue;
        sky.m_strLocName[free] = EMPTY_LOCATION_NAME;
        sky.m_dLocLongitude[free] = 0.0;
        sky.m_dLocLatitude[free] = 0.0;
        sky.m_dLocTimeZone[free] = 0.0;
        sky.m_nLocDLSId[free] = 0;
    }
}
