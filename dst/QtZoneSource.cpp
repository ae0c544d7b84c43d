#include "dst/QtZoneSource.h"

#include <QByteArray>
#include <QDateTime>
#include <QTimeZone>

namespace {

CDlsZoneTransition ToTransition(std::int64_t utcSeconds, const QTimeZone::OffsetData& data)
{
    // A negative daylight offset (winter marked as the offset period) is not summer time.
    return CDlsZoneTransition{utcSeconds, data.standardTimeOffset, data.daylightTimeOffset > 0};
}

}  // namespace

bool CQtZoneSource::ReadTransitions(const char* zone, std::int64_t fromUtc, std::int64_t toUtc,
                                    std::vector<CDlsZoneTransition>& out) const
{
    out.clear();
    const QTimeZone tz{QByteArray(zone)};
    if (!tz.isValid())
        return false;
    const QDateTime from = QDateTime::fromSecsSinceEpoch(fromUtc, Qt::UTC);
    const QTimeZone::OffsetData start = tz.offsetData(from);
    if (!start.atUtc.isValid())
        return false;
    out.push_back(ToTransition(fromUtc, start));
    for (const QTimeZone::OffsetData& change : tz.transitions(from, QDateTime::fromSecsSinceEpoch(toUtc, Qt::UTC)))
    {
        const std::int64_t at = change.atUtc.toSecsSinceEpoch();
        if (at > fromUtc && at <= toUtc)
            out.push_back(ToTransition(at, change));
    }
    return true;
}
