#include "views/common/SkySelection.h"

#include <algorithm>

#include "sky/GlobalState.h"
#include "sky/SkyState.h"
#include "views/common/PaneTexts.h"
#include "views/common/StarRules.h"

namespace {

void Call(const std::function<void()>& hook)
{
    if (hook)
        hook();
}

// Makes the given object the one selection (-1 for the others) and clears the constellation.
void SelectOnly(int star, int messier, int body)
{
    theState.m_nSelStar = star;
    theState.m_nSelMessier = messier;
    theState.m_nSelBody = body;
    theState.m_strConstellation = "";
}

}  // namespace

bool SelectSkyObjectAt(CPoint point, const CAstroCalc& calc, const CSkySelectionHooks& hooks)
{
    CSkyCatalog& cat = theState.m_catalog;
    bool hit = false;
    const int stars = std::clamp(cat.m_nStars, 0, MAX_STARS);
    for (int i = 0; i < stars; ++i)
    {
        if (!cat.m_rcStar[i].PtInRect(point))
            continue;
        Call(hooks.beforeHit);
        SelectOnly(i, -1, -1);
        hit = true;
        if (hooks.isFigureStar && hooks.isFigureStar(i))
            theState.m_strConstellation = ConstellationOfDesignation(cat.m_strDesignation[i]);
        calc.EquToHor(cat.m_dRA[i], cat.m_dDec[i], theState.m_dStarAz, theState.m_dStarAlt, theSky);
        theState.m_dStarAz = DisplayAzimuth(theState.m_dStarAz, theState.m_nNS);
        Call(hooks.afterHit);
    }
    const int rows = std::clamp(cat.m_nMessier, 0, MAX_MESSIER);
    for (int m = 0; m < rows; ++m)
    {
        if (!cat.m_rcMessier[m].PtInRect(point))
            continue;
        Call(hooks.beforeHit);
        SelectOnly(-1, m, -1);
        hit = true;
        calc.EquToHor(cat.m_dMessierRA[m], cat.m_dMessierDec[m], theState.m_dMessierAz, theState.m_dMessierAlt, theSky);
        theState.m_dMessierAz = DisplayAzimuth(theState.m_dMessierAz, theState.m_nNS);
        Call(hooks.afterHit);
    }
    for (int body = 0; hooks.bodyRects != nullptr && body < NUM_BODIES; ++body)
    {
        if (!hooks.bodyRects[body].PtInRect(point))
            continue;
        Call(hooks.beforeHit);
        SelectOnly(-1, -1, body);
        hit = true;
        theState.m_dBodyAz = DisplayAzimuth(theSky.m_dAzimuth[body], theState.m_nNS);
        theState.m_dBodyAlt = theSky.m_dAltitude[body];
        Call(hooks.afterHit);
    }
    if (!hit)
        SelectOnly(-1, -1, -1);
    return hit;
}
