#pragma once

#include "dst/DaylightSaving.h"
#include "dst/DlsZoneCache.h"
#include "dst/DlsZoneSource.h"

// A system without a tz database: every zone is missing, so the table and rules answer.
class CNoZoneDatabase : public CDlsZoneSource
{
public:
    bool ReadTransitions(const char*, std::int64_t, std::int64_t, std::vector<CDlsZoneTransition>& out) const override
    {
        out.clear();
        return false;
    }
};

// The query as before the tz database: without it the table and the rules answer every year.
inline const CDaylightSaving& TableOnly()
{
    static const CNoZoneDatabase none;
    static const CDlsZoneCache noZones(none);
    static const CDaylightSaving dls(noZones);
    return dls;
}
