#include "app/ViewClasses.h"

#include "app/IntroView.h"
#include "sky/GlobalState.h"
#include "views/geocentric/GeocentricView.h"
#include "views/heliocentric/HeliocentricView.h"
#include "views/horizontal/HorizontalView.h"

CRuntimeClass* GetViewClass(int nViewId)
{
    switch (nViewId)
    {
    case VIEW_INTRO: return RUNTIME_CLASS(CIntroView);
    case VIEW_HELIO: return RUNTIME_CLASS(CHeliocentricView);
    case VIEW_GEO: return RUNTIME_CLASS(CGeocentricView);
    case VIEW_HORI: return RUNTIME_CLASS(CHorizontalView);
    default: return nullptr;
    }
}
