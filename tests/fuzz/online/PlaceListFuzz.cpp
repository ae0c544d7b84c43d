// libFuzzer target for the place-list functions of the server and the program's reading of
// their list: each input line is offered to ParsePlaceLine; the accepted places go through
// BuildListText, and the list must come back through the program's "locdata.dat" cipher and
// record splitter as exactly the places taken, field for field.
//
// Build as HttpReadFuzz.cpp says, target online_place_list_fuzzer.

#include "codec/LocDataFile.h"
#include "server/Places.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool Near(const std::string& text, double want, double tolerance)
{
    char* end = nullptr;
    const double got = std::strtod(text.c_str(), &end);
    return end != text.c_str() && *end == '\0' && std::fabs(got - want) <= tolerance;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velmo::server;
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::vector<CPlace> places;
    std::size_t at = 0;
    while (at <= input.size() && places.size() < 64)
    {
        std::size_t end = input.find('\n', at);
        if (end == std::string::npos)
            end = input.size();
        CPlace place;
        std::string error;
        const bool accepted = ParsePlaceLine(input.substr(at, end - at), place, error);
        if (accepted != error.empty() || (accepted && !CheckPlace(place).empty()))
            __builtin_trap();
        if (accepted)
            places.push_back(place);
        at = end + 1;
    }

    int taken = -1;
    const std::string list = BuildListText(places, &taken);
    if (taken < 0 || taken > kMaxPlaces || std::size_t(taken) > places.size() || list.size() > kMaxListText)
        __builtin_trap();

    // What the program reads back from the file it stores.
    static const std::string key = "Qv7#L\xE9p2!Rk\xA7Z";
    const std::string stored = DecipherLocData(EncipherLocData(list, key), key);
    if (stored != list)
        __builtin_trap();
    const std::vector<CLocDataRecord> records = ParseLocDataRecords(stored);
    if (records.size() != std::size_t(taken))
        __builtin_trap();
    for (int i = 0; i < taken; ++i)
    {
        const CPlace& place = places[std::size_t(i)];
        const CLocDataRecord& record = records[std::size_t(i)];
        if (record[0] != std::to_string(i + 1) || record[1] != Latin1Name(place.m_strName) ||
            record[2] != place.m_strName || record[3] != place.m_strCountry || record[4] != place.m_strRegion ||
            !Near(record[5], place.m_dLongitude, 0.00005) || !Near(record[6], place.m_dLatitude, 0.00005) ||
            !Near(record[7], place.m_dTimeZone, 0.005) || record[8] != std::to_string(place.m_nDlsId))
            __builtin_trap();
    }
    return 0;
}
