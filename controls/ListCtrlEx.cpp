/*
 * Points the core at this control so its native calls reach it.
 */
#include "controls/ListCtrlEx.h"

IMPLEMENT_DYNCREATE(CListCtrlEx, CListCtrl)

BEGIN_MESSAGE_MAP(CListCtrlEx, CListCtrl)
LISTEX_MESSAGE_ENTRIES()
END_MESSAGE_MAP()

CListCtrlEx::CListCtrlEx()
{
    m_pListCtrl = this;
}
