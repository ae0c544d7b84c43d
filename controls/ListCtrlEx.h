#pragma once
// A report list control with the extended list behaviour (hideable columns, sort column,
// column state, owner-drawn rows) in front of the native list view.

#include "controls/ListExWnd.h"

class CListCtrlEx : public CListExWnd<CListCtrl>
{
    DECLARE_DYNCREATE(CListCtrlEx)
public:
    CListCtrlEx();

protected:
    DECLARE_MESSAGE_MAP()
};
