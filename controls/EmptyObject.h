#pragma once
// An object class without data whose one method takes a string and does nothing with it.

#include "platform/core/CString.h"
#include "platform/ui/Object.h"

class CEmptyObject : public CObject
{
public:
    CEmptyObject() = default;
    ~CEmptyObject() override = default;

    void TakeString(CString text) { (void)text; }
};
