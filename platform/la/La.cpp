#include "platform/la/La.h"

const char* LaGetStr(const char* key)
{
    return key ? key : "";
}
