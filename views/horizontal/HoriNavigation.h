#pragma once
// CHoriNavigation: the navigation form at the top of the horizontal window's left column. It
// owns the shown date, time, step and place (CHoriNavLogic) and makes the sky, Moon and data
// panes repaint through the window's splitters.

#include "controls/ShadedButton.h"
#include "views/common/NavForm.h"
#include "views/horizontal/HoriNavLogic.h"

class CHoriNavigation : public CNavFormView<CHoriNavLogic>
{
    DECLARE_DYNCREATE(CHoriNavigation)
public:
    CHoriNavigation();
    ~CHoriNavigation() override = default;

    void DoDataExchange(CDataExchange* pDX) override;
    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;
    // The print step: the horizontal page of the current sky.
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

    CComboBox m_cbLocation;
    CRect m_rcSky;
    CRect m_rcMoon;
    CRect m_rcData;
    CShadedButton m_btnStop;
    CShadedButton m_btnStepBack;
    CShadedButton m_btnStepFwd;
    CShadedButton m_btnNow;
    CShadedButton m_btnNowAnim;
    CShadedButton m_btnRunBack;
    CShadedButton m_btnRunFwd;
    CShadedButton m_btnFaster;
    CShadedButton m_btnSlower;
    CShadedButton m_btnLocations;
    CShadedButton m_btnPrint;

protected:
    void InvalidatePanes() override;
    void NavClearPlaces() override { m_cbLocation.ResetContent(); }
    void NavAddPlace(const CString& name) override { m_cbLocation.InsertString(-1, name); }
    int NavPlaceSelection() const override { return m_cbLocation.GetCurSel(); }
    void NavSelectPlace(int index) override { m_cbLocation.SetCurSel(index); }

    afx_msg LRESULT OnHoriDemoMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnHoriRunMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnHoriResyncMessage(WPARAM wParam, LPARAM lParam);
    // "Print": stops the form and prints the horizontal page, portrait. The location editor's
    // button.
    afx_msg void OnPrintButton();
    afx_msg void OnEditLocations();
    DECLARE_MESSAGE_MAP()

private:
    // Widens the time picker to show its widest time whole, taking the room from the "Now
    // Animation" button beside it as far as that button's caption allows.
    void FitTimePicker();
};
