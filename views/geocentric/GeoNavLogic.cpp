#include "views/geocentric/GeoNavLogic.h"

#include "views/common/ViewMessages.h"

CGeoNavLogic::CGeoNavLogic() : CNavEngine(86400.0, 3600.0) {}

UINT CGeoNavLogic::RunTimerId() const
{
    return TIMER_GEO_RUN;
}
