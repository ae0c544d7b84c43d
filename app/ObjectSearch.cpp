#include "app/ObjectSearch.h"

#include <algorithm>

#include "catalog/SkyCatalog.h"
#include "platform/ui/BusyWork.h"
#include "sky/AstroCalc.h"
#include "sky/GlobalState.h"
#include "views/common/PaneTexts.h"

namespace {
constexpr int ABBREVIATION_LENGTH = 3;
}  // namespace

int ChooseConstellationStar(const CSkyCatalog& cat, int row, int current)
{
    if (row < 0 || row >= std::min(cat.m_nConstellations, MAX_CONSTELLATIONS))
        return current;
    const CString abbreviation = cat.m_strConstellation[row].Left(ABBREVIATION_LENGTH);
    int chosen = current;
    const int stars = std::clamp(cat.m_nStars, 0, MAX_STARS);
    for (int i = 0; i < stars; ++i)
    {
        const CString& designation = cat.m_strDesignation[i];
        if (designation.Right(ABBREVIATION_LENGTH) != abbreviation)
            continue;
        chosen = i;
        if (designation.Find("Alp") >= 0)
            break;
    }
    return chosen;
}

VisibleTime FindVisibleTimeBusy(const CAstroCalc& calc, double ra, double dec)
{
    VisibleTime found;
    AfxRunBusyWork([&] { calc.FindVisibleTime(ra, dec, found.time, found.slot); });
    // Held like a stored CITYSEL: a slot outside the table is the first one.
    if (found.slot != -1 && (found.slot < 0 || found.slot >= MAX_LOCATIONS))
        found.slot = 0;
    return found;
}

bool ApplyVisibleTime(const CAstroCalc& calc, const VisibleTime& found)
{
    if (found.slot == -1)
        return false;
    theSky.m_nCitySel = found.slot;
    theSky.SetEnteredTime(found.time);
    calc.ComputeSky(theSky);
    theState.m_dtCurrent = found.time;
    return true;
}

void ObjectPosition(const CAstroCalc& calc, double ra, double dec, double& azimuth, double& altitude)
{
    calc.EquToHor(ra, dec, azimuth, altitude, theSky);
    azimuth = DisplayAzimuth(azimuth, theState.m_nNS);
}
