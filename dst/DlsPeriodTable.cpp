// The compiled daylight-saving period table, built once from the generated rows.

#include "dst/DaylightSaving.h"

#include <array>

namespace {

struct DlsRawStamp
{
    short nYear;
    signed char nMonth;
    signed char nDay;
    signed char nHour;
};

struct DlsRawPeriod
{
    DlsRawStamp start;
    DlsRawStamp end;
};

struct DlsRawEntry
{
    int nDLSId;
    int nFirstPeriod;
    int nPeriodCount;
    int nSwitchRule;
    int nSwitchYear;
};

#include "dst/DlsPeriodData.inc"

COleDateTime ToDateTime(const DlsRawStamp& stamp)
{
    return COleDateTime(stamp.nYear, stamp.nMonth, stamp.nDay, stamp.nHour, 0, 0);
}

struct DlsTable
{
    std::array<CDlsPeriod, kDlsRawPeriodCount> periods;
    std::array<CDlsCountryRule, kDlsRawEntryCount> entries;
    std::array<short, kDlsMaxEntryId + 1> entryIndexById;  // -1: the id has no entry

    DlsTable()
    {
        for (int i = 0; i < kDlsRawPeriodCount; ++i)
            periods[i] = CDlsPeriod{ToDateTime(kDlsRawPeriods[i].start), ToDateTime(kDlsRawPeriods[i].end)};
        entryIndexById.fill(-1);
        for (int i = 0; i < kDlsRawEntryCount; ++i)
        {
            const DlsRawEntry& raw = kDlsRawEntries[i];
            entries[i] = CDlsCountryRule{
                raw.nDLSId, std::span<const CDlsPeriod>(periods).subspan(raw.nFirstPeriod, raw.nPeriodCount),
                raw.nSwitchRule, raw.nSwitchYear};
            entryIndexById[raw.nDLSId] = static_cast<short>(i);
        }
    }
};

// Built on first use, so callers in other static constructors find it ready.
const DlsTable& TheTable()
{
    static const DlsTable table;
    return table;
}

}  // namespace

std::span<const CDlsCountryRule> DlsPeriodTable()
{
    return TheTable().entries;
}

const CDlsCountryRule* FindDlsCountryRule(int dlsId)
{
    if (dlsId < 0 || dlsId > kDlsMaxEntryId)
        return nullptr;
    const DlsTable& table = TheTable();
    const int index = table.entryIndexById[dlsId];
    return index < 0 ? nullptr : &table.entries[index];
}
