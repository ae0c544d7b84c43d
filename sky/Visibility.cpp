// The twilight rule and the search for an hour and place at which an object is well seen.

#include "sky/AstroCalc.h"

namespace {

constexpr int SEARCH_SLOTS = 10;       // the first ten location slots
constexpr int SEARCH_STEPS = 288;      // hourly steps per slot
constexpr int HOURS_BEFORE_JUMP = 24;  // the step counter restarts after passing this
constexpr int JUMP_DAYS = 30;
constexpr double DARK_SUN_ALTITUDE = -12.0;    // degrees; the Sun must be strictly below
constexpr double HIGH_OBJECT_ALTITUDE = 12.0;  // degrees; the object must be strictly above

}  // namespace

int CAstroCalc::IsStarVisible(double sunAltitude, double magnitude) const
{
    // The limiting magnitude rises linearly with the Sun's depth; from -15 degrees every star shows.
    if (sunAltitude < -1 && magnitude < (-sunAltitude - 4) * 0.55)
        return 1;
    if (sunAltitude <= -15)
        return 1;
    return 0;
}

void CAstroCalc::FindVisibleTime(double ra, double dec, COleDateTime& time, int& location) const
{
    location = -1;
    try
    {
        CSkyState work;
        LoadLocations(work);

        // One counter for the whole search, started at the first place's hour: each slot's jumps
        // fall where the previous one left it.
        int counter = PlaceNow(work.m_dLocTimeZone[0], work.m_nLocDLSId[0]).GetHour() - 1;
        for (int slot = 0; slot < SEARCH_SLOTS; ++slot)
        {
            // Each place is searched from its own current time.
            const COleDateTime now = PlaceNow(work.m_dLocTimeZone[slot], work.m_nLocDLSId[slot]);
            work.SetEnteredTime(now.GetYear(), now.GetMonth(), now.GetDay(), now.GetHour(), 0, 0.0);
            for (int step = 0; step < SEARCH_STEPS; ++step)
            {
                work.SelectLocation(slot);
                work.m_nHour += 1;
                if (++counter > HOURS_BEFORE_JUMP)
                {
                    counter = 0;
                    work.m_nDay += JUMP_DAYS;
                }
                ComputeSun(work);
                work.SetEnteredTime(work.m_nNormYear, work.m_nNormMonth, work.m_nNormDay, work.m_nNormHour,
                                    work.m_nNormMinute, work.m_dNormSecond);
                if (!(work.m_dAltitude[BODY_SUN] < DARK_SUN_ALTITUDE))
                    continue;
                double azimuth = 0.0, altitude = 0.0;
                EquToHor(ra, dec, azimuth, altitude, work);
                if (altitude > HIGH_OBJECT_ALTITUDE)
                {
                    // Reported one hour after the step that passed, on the whole hour.
                    time = COleDateTime(work.m_nNormYear, work.m_nNormMonth, work.m_nNormDay, work.m_nNormHour, 0, 0) +
                           COleDateTimeSpan(0, 1, 0, 0);
                    location = slot;
                    return;
                }
            }
        }
    }
    catch (...)
    {
        // A failed settings or file access ends the search without a result.
        location = -1;
    }
}
