#pragma once

// The system's tz database, read through QTimeZone.

#include "dst/DlsZoneSource.h"

class CQtZoneSource : public CDlsZoneSource
{
public:
    // False when the system has no tz database or no zone of that name.
    bool ReadTransitions(const char* zone, std::int64_t fromUtc, std::int64_t toUtc,
                         std::vector<CDlsZoneTransition>& out) const override;
};
