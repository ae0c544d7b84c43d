#pragma once
// CArchive: the direction of a serialisation. No document of the program keeps anything in a
// file, so an archive carries no file of its own: only whether it stores or loads.

#include "platform/core/WinTypes.h"

class CArchive
{
public:
    enum Mode
    {
        store = 0,
        load = 1,
    };

    explicit CArchive(UINT nMode) : m_nMode(nMode) {}

    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    BOOL IsLoading() const { return (m_nMode & load) != 0; }

private:
    UINT m_nMode;
};
