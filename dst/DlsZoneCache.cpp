#include "dst/DlsZoneCache.h"

#include "dst/DaylightSaving.h"
#include "dst/QtZoneSource.h"

#include <array>
#include <chrono>
#include <ctime>

namespace {

// The tz database zone, by its current name, whose clocks each id's country follows.
// Morocco (152) has none: its zone marks Ramadan as negative summer time, so the table answers.
// Ireland reads London: the same clock changes, where the Dublin zone marks winter as the offset
// period.
constexpr CDlsZoneName kZones[] = {
    {2, "Europe/Tirane", nullptr},                   // Albania
    {3, "Africa/Algiers", nullptr},                  // Algeria
    {4, "Europe/Andorra", nullptr},                  // Andorra
    {8, "America/Argentina/Buenos_Aires", nullptr},  // Argentina
    {9, "Asia/Yerevan", nullptr},                    // Armenia
    {12, "Australia/Sydney", nullptr},               // Australia
    {13, "Europe/Vienna", nullptr},                  // Austria
    {14, "Asia/Baku", nullptr},                      // Azerbaijan
    {18, "America/Barbados", nullptr},               // Barbados
    {20, "Europe/Minsk", nullptr},                   // Belarus
    {21, "Europe/Brussels", nullptr},                // Belgium
    {22, "America/Belize", nullptr},                 // Belize
    {24, "Atlantic/Bermuda", nullptr},               // Bermuda
    {30, "America/Sao_Paulo", nullptr},              // Brazil
    {34, "Europe/Sofia", nullptr},                   // Bulgaria
    {40, "America/Toronto", nullptr},                // Canada
    {44, "Africa/Ndjamena", nullptr},                // Chad
    {45, "America/Santiago", nullptr},               // Chile
    {46, "Asia/Shanghai", nullptr},                  // China
    {50, "America/Bogota", nullptr},                 // Colombia
    {57, "Europe/Zagreb", nullptr},                  // Croatia
    {58, "America/Havana", nullptr},                 // Cuba
    {59, "Asia/Nicosia", nullptr},                   // Cyprus
    {61, "Europe/Copenhagen", nullptr},              // Denmark
    {67, "Africa/Cairo", nullptr},                   // Egypt
    {71, "Europe/Tallinn", nullptr},                 // Estonia
    {76, "Pacific/Fiji", nullptr},                   // Fiji
    {77, "Europe/Helsinki", nullptr},                // Finland
    {78, "Europe/Paris", nullptr},                   // France
    {85, "Asia/Tbilisi", nullptr},                   // Georgia
    {86, "Europe/Berlin", nullptr},                  // Germany
    {88, "Europe/Gibraltar", nullptr},               // Gibraltar
    {90, "Europe/Athens", nullptr},                  // Greece
    {91, "America/Nuuk", "America/Godthab"},         // Greenland
    {94, "America/Guatemala", nullptr},              // Guatemala
    {95, "Europe/Guernsey", nullptr},                // Guernsey
    {99, "America/Port-au-Prince", nullptr},         // Haiti
    {101, "America/Tegucigalpa", nullptr},           // Honduras
    {103, "Europe/Budapest", nullptr},               // Hungary
    {107, "Asia/Tehran", nullptr},                   // Iran
    {108, "Asia/Baghdad", nullptr},                  // Iraq
    {109, "Europe/London", nullptr},                 // Ireland
    {111, "Asia/Jerusalem", nullptr},                // Israel
    {112, "Europe/Rome", nullptr},                   // Italy
    {113, "America/Jamaica", nullptr},               // Jamaica
    {116, "Europe/Jersey", nullptr},                 // Jersey
    {117, "Asia/Amman", nullptr},                    // Jordan
    {119, "Asia/Almaty", nullptr},                   // Kazakhstan
    {123, "Asia/Bishkek", nullptr},                  // Kyrgyzstan
    {125, "Europe/Riga", nullptr},                   // Latvia
    {126, "Asia/Beirut", nullptr},                   // Lebanon
    {129, "Africa/Tripoli", nullptr},                // Libya
    {130, "Europe/Vaduz", nullptr},                  // Liechtenstein
    {131, "Europe/Vilnius", nullptr},                // Lithuania
    {132, "Europe/Luxembourg", nullptr},             // Luxembourg
    {133, "Asia/Macau", nullptr},                    // Macau
    {134, "Europe/Skopje", nullptr},                 // Macedonia
    {140, "Europe/Malta", nullptr},                  // Malta
    {142, "America/Martinique", nullptr},            // Martinique
    {146, "America/Mexico_City", nullptr},           // Mexico
    {148, "Europe/Chisinau", nullptr},               // Moldova
    {149, "Europe/Monaco", nullptr},                 // Monaco
    {150, "Asia/Ulaanbaatar", nullptr},              // Mongolia
    {161, "America/Managua", nullptr},               // Nicaragua
    {167, "Europe/Oslo", nullptr},                   // Norway
    {175, "America/Asuncion", nullptr},              // Paraguay
    {176, "America/Lima", nullptr},                  // Peru
    {177, "Asia/Manila", nullptr},                   // Philippines
    {179, "Europe/Warsaw", nullptr},                 // Poland
    {180, "Europe/Lisbon", nullptr},                 // Portugal
    {183, "Europe/Bucharest", nullptr},              // Romania
    {184, "Europe/Moscow", nullptr},                 // Russia
    {196, "Europe/Podgorica", nullptr},              // Montenegro
    {200, "Europe/Bratislava", nullptr},             // Slovakia
    {201, "Europe/Ljubljana", nullptr},              // Slovenia
    {210, "Africa/Khartoum", nullptr},               // Sudan
    {212, "Arctic/Longyearbyen", nullptr},           // Svalbard
    {214, "Europe/Stockholm", nullptr},              // Sweden
    {215, "Europe/Zurich", nullptr},                 // Switzerland
    {216, "Asia/Damascus", nullptr},                 // Syria
    {217, "Asia/Taipei", nullptr},                   // Taiwan
    {218, "Asia/Dushanbe", nullptr},                 // Tajikistan
    {223, "Pacific/Tongatapu", nullptr},             // Tonga
    {226, "Africa/Tunis", nullptr},                  // Tunisia
    {227, "Europe/Istanbul", nullptr},               // Turkey
    {228, "Asia/Ashgabat", nullptr},                 // Turkmenistan
    {232, "Europe/Kyiv", "Europe/Kiev"},             // Ukraine
    {234, "Europe/London", nullptr},                 // United Kingdom
    {235, "America/Montevideo", nullptr},            // Uruguay
    {236, "Asia/Tashkent", nullptr},                 // Uzbekistan
    {237, "Pacific/Efate", nullptr},                 // Vanuatu
    {249, "Europe/Belgrade", nullptr},               // Serbia
    {500, "America/New_York", nullptr},              // USA
};

constexpr int kZoneCount = static_cast<int>(std::size(kZones));
constexpr int kUsSlot = kZoneCount - 1;
constexpr int kMaxCountryId = kZones[kUsSlot - 1].m_nDLSId;
constexpr int kYearCount = DLS_ZONE_LAST_YEAR - DLS_ZONE_FIRST_YEAR + 1;

constexpr bool ZonesAscendWithUsaLast()
{
    for (int i = 1; i < kZoneCount; ++i)
        if (kZones[i - 1].m_nDLSId >= kZones[i].m_nDLSId)
            return false;
    return kZones[kUsSlot].m_nDLSId == DLS_USA;
}
static_assert(ZonesAscendWithUsaLast());

// Slot of each country id in kZones, -1 for none.
constexpr auto kSlotById = [] {
    std::array<signed char, kMaxCountryId + 1> slots{};
    slots.fill(-1);
    for (int i = 0; i < kUsSlot; ++i)
        slots[kZones[i].m_nDLSId] = static_cast<signed char>(i);
    return slots;
}();

int SlotOf(int dlsId)
{
    if (dlsId == DLS_USA)
        return kUsSlot;
    return dlsId < 0 || dlsId > kMaxCountryId ? -1 : kSlotById[dlsId];
}

// Marks a zone year whose zone the source does not know.
constinit const CDlsZoneYear kNoZone{};

constexpr std::int64_t kSecondsPerDay = 86400;
// Offsets stay within a day, so two days either side of a year hold every change that shows in
// its local calendar.
constexpr std::int64_t kYearMarginSeconds = 2 * kSecondsPerDay;

// Seconds since 1970 UTC at 1 January 00:00 UTC of year.
std::int64_t YearStartUtc(int year)
{
    const std::chrono::sys_days start{std::chrono::year{year} / 1 / 1};
    return std::chrono::duration_cast<std::chrono::seconds>(start.time_since_epoch()).count();
}

}  // namespace

std::span<const CDlsZoneName> DlsZoneNames()
{
    return kZones;
}

const CDlsZoneName* FindDlsZoneName(int dlsId)
{
    const int slot = SlotOf(dlsId);
    return slot < 0 ? nullptr : &kZones[slot];
}

CDlsZoneYear BuildZoneYear(std::span<const CDlsZoneTransition> states, int year)
{
    const COleDateTime yearStart(year, 1, 1, 0, 0, 0);
    const COleDateTime nextYearStart(year + 1, 1, 1, 0, 0, 0);
    CDlsZoneYear result;
    for (const CDlsZoneTransition& state : states)
    {
        // The standard time of the transition's instant.
        const COleDateTime from =
            UtDateTime(static_cast<std::time_t>(state.m_nUtcSeconds + state.m_nStandardOffsetSeconds));
        if (from.GetStatus() != COleDateTime::valid)
            continue;
        if (from <= yearStart)
        {
            result.m_bSummerAtStart = state.m_bSummer;
            continue;
        }
        if (from >= nextYearStart)
            break;
        const bool current = result.m_changes.empty() ? result.m_bSummerAtStart : result.m_changes.back().m_bSummer;
        if (state.m_bSummer != current)
            result.m_changes.push_back(CDlsZoneChange{from, state.m_bSummer});
    }
    return result;
}

CDlsZoneCache::CDlsZoneCache(const CDlsZoneSource& source)
    : m_source(source), m_years(new std::atomic<const CDlsZoneYear*>[kZoneCount * kYearCount]())
{}

CDlsZoneCache::~CDlsZoneCache()
{
    for (int i = 0; i < kZoneCount * kYearCount; ++i)
    {
        const CDlsZoneYear* zoneYear = m_years[i].load(std::memory_order_acquire);
        if (zoneYear != &kNoZone)
            delete zoneYear;
    }
}

const CDlsZoneCache& CDlsZoneCache::System()
{
    static const CQtZoneSource source;
    static const CDlsZoneCache cache(source);
    return cache;
}

int CDlsZoneCache::IsSummerTime(int dlsId, const COleDateTime& local, int year) const
{
    const int slot = SlotOf(dlsId);
    if (slot < 0 || year < DLS_ZONE_FIRST_YEAR || year > DLS_ZONE_LAST_YEAR)
        return -1;
    const CDlsZoneYear* zoneYear = ZoneYear(slot, year);
    if (zoneYear == &kNoZone)
        return -1;
    bool summer = zoneYear->m_bSummerAtStart;
    for (const CDlsZoneChange& change : zoneYear->m_changes)
    {
        if (local < change.m_dtFrom)
            break;
        summer = change.m_bSummer;
    }
    return summer ? 1 : 0;
}

const CDlsZoneYear* CDlsZoneCache::ZoneYear(int slot, int year) const
{
    std::atomic<const CDlsZoneYear*>& cell = m_years[slot * kYearCount + (year - DLS_ZONE_FIRST_YEAR)];
    const CDlsZoneYear* cached = cell.load(std::memory_order_acquire);
    if (cached != nullptr)
        return cached;
    // Threads that miss together each read the year; the first to publish wins.
    const CDlsZoneYear* fresh = ReadZoneYear(slot, year);
    if (cell.compare_exchange_strong(cached, fresh, std::memory_order_acq_rel, std::memory_order_acquire))
        return fresh;
    if (fresh != &kNoZone)
        delete fresh;
    return cached;
}

const CDlsZoneYear* CDlsZoneCache::ReadZoneYear(int slot, int year) const
{
    const CDlsZoneName& name = kZones[slot];
    const std::int64_t fromUtc = YearStartUtc(year) - kYearMarginSeconds;
    const std::int64_t toUtc = YearStartUtc(year + 1) + kYearMarginSeconds;
    std::vector<CDlsZoneTransition> states;
    bool known = m_source.ReadTransitions(name.m_pszZone, fromUtc, toUtc, states);
    if (!known && name.m_pszOlderName != nullptr)
        known = m_source.ReadTransitions(name.m_pszOlderName, fromUtc, toUtc, states);
    if (!known || states.empty())
        return &kNoZone;
    return new CDlsZoneYear(BuildZoneYear(states, year));
}
