#pragma once
// The object searches of the Search menu: the star of a constellation, the jump of the sky to
// a time and place at which an object is well seen, and the selected object's position.

#include "platform/core/CString.h"
#include "platform/core/OleDateTime.h"

class CAstroCalc;
class CSkyCatalog;

// The star the constellation search selects for catalogue row `row`: the first star whose
// designation ends in the row's abbreviation and contains "Alp", else the last such star;
// `current` when none matches or the row is outside the catalogue.
int ChooseConstellationStar(const CSkyCatalog& cat, int row, int current);

// The result of a visibility search.
struct VisibleTime
{
    COleDateTime time;
    int slot = -1;  // location slot, -1 when nothing was found
};

// The visibility search for a right ascension (hours) and declination (degrees), run off the
// interface thread under the busy cursor; a found slot outside the location table reads as 0.
VisibleTime FindVisibleTimeBusy(const CAstroCalc& calc, double ra, double dec);

// Moves theSky (slot, entered date and time, then the computed sky) and theState.m_dtCurrent
// to a found time; answers false, moving nothing, when nothing was found.
bool ApplyVisibleTime(const CAstroCalc& calc, const VisibleTime& found);

// Azimuth and altitude (degrees) of a right ascension and declination for theSky, the azimuth
// counted from the north when theState.m_nNS is 1.
void ObjectPosition(const CAstroCalc& calc, double ra, double dec, double& azimuth, double& altitude);
