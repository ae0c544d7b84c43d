#pragma once
// CNavFormView: what the navigation forms' windows share around their navigation logic: the
// step list, the pickers and the "Sync." box behind the engine's hooks, the splitters whose
// panes they repaint, the tiled background, the white "Sync." box, the arrow keys taken before
// a control sees them, the timers and the picker notifications. A form derives from it with
// its logic class (a CNavEngine), binds the controls in DoDataExchange and lists the handlers
// in its own message map.

#include "controls/LockSplitterWnd.h"
#include "platform/ui/Controls.h"
#include "platform/ui/View.h"
#include "views/common/FormBackground.h"
#include "views/common/NavEngine.h"

// While OLDKEYNAV is 1 an arrow key acts on the form and its code becomes 0, so that neither
// the focused control nor the main frame's forwarding acts on it again.
void TakeArrowKey(CNavEngine& engine, MSG* pMsg);

// Black text on white for the "Sync." check box; `white` is made on first use and kept by the
// form.
HBRUSH SyncCheckBoxBrush(CDC* pDC, CBrush& white);

template <class Logic>
class CNavFormView : public CFormView, public Logic
{
public:
    // The form of template `idd`, its background tiled in blocks of tileWidth x tileHeight.
    CNavFormView(UINT idd, int tileWidth, int tileHeight, int syncId)
        : CFormView(idd), m_background(tileWidth, tileHeight), m_nSyncId(syncId)
    {}

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        TakeArrowKey(*this, pMsg);
        return CFormView::PreTranslateMessage(pMsg);
    }

    CFormBackground m_background;
    CComboBox m_cbStep;
    CLockSplitterWnd* m_pOuterSplitter = nullptr;
    CLockSplitterWnd* m_pInnerSplitter = nullptr;
    // What a band under the sky pane takes from the bottom of the outer splitter's right cell,
    // pixels; 0 without one.
    int m_nSkyBand = 0;
    CBrush m_brSync;

protected:
    void NavExchange(BOOL bSaveAndValidate) override { UpdateData(bSaveAndValidate); }
    void NavSetTimer(UINT id, UINT elapse) override { SetTimer(id, elapse); }
    void NavKillTimer(UINT id) override { KillTimer(id); }
    int NavStepSelection() const override { return m_cbStep.GetCurSel(); }
    void NavSelectStep(int index) override { m_cbStep.SetCurSel(index); }
    void NavAddStep(const CString& text) override { m_cbStep.InsertString(-1, text); }

    // Handlers for the derived form's message map.
    afx_msg void OnTimer(UINT_PTR nIDEvent)
    {
        this->HandleNavTimer(nIDEvent);
        CFormView::OnTimer(nIDEvent);
    }
    afx_msg BOOL OnEraseBkgnd(CDC* pDC)
    {
        CRect client;
        GetClientRect(&client);
        m_background.Tile(pDC, client.Width(), client.Height());
        return TRUE;
    }
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
    {
        HBRUSH brush = CFormView::OnCtlColor(pDC, pWnd, nCtlColor);
        if (pWnd && pWnd->GetDlgCtrlID() == m_nSyncId)
            return SyncCheckBoxBrush(pDC, m_brSync);
        return brush;
    }
    afx_msg void OnDateChangeNotify(NMHDR*, LRESULT* pResult)
    {
        this->OnDateChange();
        *pResult = 0;
    }
    afx_msg void OnTimeChangeNotify(NMHDR*, LRESULT* pResult)
    {
        this->OnTimeChange();
        *pResult = 0;
    }
    afx_msg void OnDateFocusNotify(NMHDR*, LRESULT* pResult)
    {
        this->OnDateSetFocus();
        *pResult = 0;
    }
    afx_msg void OnTimeFocusNotify(NMHDR*, LRESULT* pResult)
    {
        this->OnTimeSetFocus();
        *pResult = 0;
    }
    afx_msg LRESULT OnStopMessage(WPARAM, LPARAM)
    {
        this->OnStop();
        return 0;
    }
    afx_msg LRESULT OnNavKeyMessage(WPARAM wParam, LPARAM)
    {
        this->OnNavKey(wParam);
        return 0;
    }

private:
    int m_nSyncId;
};
