#include "controls/ListViewEx.h"

IMPLEMENT_DYNCREATE(CListViewEx, CListView)

BEGIN_MESSAGE_MAP(CListViewEx, CListView)
LISTEX_MESSAGE_ENTRIES()
END_MESSAGE_MAP()

// The core talks to the view's own window seen as a list.
CListViewEx::CListViewEx()
{
    m_pListCtrl = &GetListCtrl();
}
