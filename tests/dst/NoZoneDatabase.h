#pragma once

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
