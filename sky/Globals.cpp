// The two global records, defined together so that theSky is constructed before theState
// (whose codec seeds the random generator) and destroyed after it.

#include "sky/GlobalState.h"
#include "sky/SkyState.h"

CSkyState theSky;
CGlobalState theState;
