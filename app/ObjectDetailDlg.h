#pragma once
// The object-detail dialog (template 144): the facts of the selected star, Messier object or
// body as label and value rows of an extended list over the tiled form background.

#include <vector>

#include "controls/ListCtrlEx.h"
#include "controls/ShadedButton.h"
#include "platform/ui/Dialog.h"
#include "sky/AstroCalc.h"
#include "views/common/FormBackground.h"

class CGlobalState;

// One row of the list: a translated label and its value; both empty for a separator.
struct DetailRow
{
    CString label;
    CString value;
};

// The rows for the selection of `state` (star index, Messier row, body index, each -1 for none),
// as the list shows them: each block inserts from the top, so a later block stands above an
// earlier one (star, then Messier object, then body). Bodies are read from `sky`. An index
// outside the catalogue or the body table gives no block.
std::vector<DetailRow> BuildDetailRows(const CGlobalState& state, const CSkyState& sky);

class CObjectDetailDlg : public CDialog
{
public:
    explicit CObjectDetailDlg(CWnd* pParent = nullptr);
    ~CObjectDetailDlg() override;

    CListCtrlEx m_listDetails;
    CFormBackground m_background;
    CAstroCalc m_calc;
    CShadedButton m_btnOK;

    virtual BOOL OnEraseBkgnd(CDC* pDC);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    DECLARE_MESSAGE_MAP()
};

// Runs the detail dialog for the selection in theState (the opener of the sky panes' clicks).
void RunObjectDetailDialog();
