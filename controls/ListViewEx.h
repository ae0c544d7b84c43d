#pragma once
// A view whose whole client area is a report list with the extended list behaviour.

#include "controls/ListExWnd.h"

class CListViewEx : public CListExWnd<CListView>
{
    DECLARE_DYNCREATE(CListViewEx)
public:
    CListViewEx();

protected:
    DECLARE_MESSAGE_MAP()
};
