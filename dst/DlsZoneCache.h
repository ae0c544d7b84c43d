#pragma once

// Summer time from the tz database, for the years the period table could not know.

#include "dst/DlsZoneSource.h"
#include "platform/core/OleDateTime.h"

#include <atomic>
#include <memory>
#include <span>
#include <vector>

// The years answered from the tz database instead of the period table and rules.
inline constexpr int DLS_ZONE_FIRST_YEAR = 2010;
inline constexpr int DLS_ZONE_LAST_YEAR = 2100;

// The tz zone of a daylight-saving id; m_pszOlderName (or nullptr) is the zone's name in older
// databases, tried when the current name is missing.
struct CDlsZoneName
{
    int m_nDLSId;
    const char* m_pszZone;
    const char* m_pszOlderName;
};

// From m_dtFrom (local civil time) on, summer time is m_bSummer.
struct CDlsZoneChange
{
    COleDateTime m_dtFrom;
    bool m_bSummer;
};

// One local calendar year of a zone: the state at 1 January 00:00:00 and the changes after it.
struct CDlsZoneYear
{
    bool m_bSummerAtStart = false;
    std::vector<CDlsZoneChange> m_changes;  // ascending, each one flips the state
};

// Zones of the ids answered from the tz database, ascending by id (DLS_USA last).
std::span<const CDlsZoneName> DlsZoneNames();

// The zone of dlsId, or nullptr when the id is answered by the period table alone.
const CDlsZoneName* FindDlsZoneName(int dlsId);

// Given the states of a zone as CDlsZoneSource::ReadTransitions gives them, starting before
// local year `year` (DLS_ZONE_FIRST_YEAR..DLS_ZONE_LAST_YEAR) and reaching past its end.
// Returns that year's summer time by local civil time read on the zone's standard-time clock:
// a transition takes effect when standard time reaches it (its instant plus the standard offset
// it brings). So the hour the clocks skip in spring reads as summer time and the hour they repeat
// in autumn as standard time, as under the EU rule, and a caller that asks at standard time (the
// place's current time) gets the state of that instant.
CDlsZoneYear BuildZoneYear(std::span<const CDlsZoneTransition> states, int year);

// Answers from one zone source, caching each zone's year on first use. Safe to call from any
// thread; the source must outlive the cache.
class CDlsZoneCache
{
public:
    explicit CDlsZoneCache(const CDlsZoneSource& source);
    ~CDlsZoneCache();
    CDlsZoneCache(const CDlsZoneCache&) = delete;
    CDlsZoneCache& operator=(const CDlsZoneCache&) = delete;

    // The cache over the system's tz database that every CDaylightSaving uses by default.
    static const CDlsZoneCache& System();

    // 1 or 0: summer time at local under dlsId, where year is local's year. -1 when the tz
    // database does not decide: a year outside DLS_ZONE_FIRST_YEAR..DLS_ZONE_LAST_YEAR, an id
    // without a zone, or a zone the source does not know under either name.
    int IsSummerTime(int dlsId, const COleDateTime& local, int year) const;

private:
    const CDlsZoneYear* ZoneYear(int slot, int year) const;
    const CDlsZoneYear* ReadZoneYear(int slot, int year) const;

    const CDlsZoneSource& m_source;
    // One per zone and year, filled on first use: nullptr until then.
    std::unique_ptr<std::atomic<const CDlsZoneYear*>[]> m_years;
};
