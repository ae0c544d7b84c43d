#pragma once
// CSkyNavFormView: the navigation form of the geocentric and the heliocentric window around its
// logic: the controls both templates hold (IDC_NAV_*), bound and given their yellow faces in one
// place, and the message-map entries of their handlers (ON_SKY_NAV_CONTROLS). A form adds its own
// controls and messages.

#include <initializer_list>

#include "controls/ShadedButton.h"
#include "res/resource.h"
#include "views/common/NavForm.h"
#include "views/common/ViewMessages.h"

template <class Logic>
class CSkyNavFormView : public CNavFormView<Logic>
{
public:
    CSkyNavFormView(UINT idd, int tileWidth, int tileHeight)
        : CNavFormView<Logic>(idd, tileWidth, tileHeight, IDC_NAV_SYNC)
    {}

    CShadedButton m_btnStop;
    CShadedButton m_btnStepBackward;
    CShadedButton m_btnStepForward;
    CShadedButton m_btnNow;
    CShadedButton m_btnNowAnimation;
    CShadedButton m_btnRunBackward;
    CShadedButton m_btnRunForward;
    CShadedButton m_btnFaster;
    CShadedButton m_btnSlower;
    CShadedButton m_btnPrint;

protected:
    // The print button; the page comes with printing.
    afx_msg void OnPrintButton() {}
    // The hidden "Now" button has no behaviour.
    afx_msg void OnNowButton() {}

    // Binds the step list, the pickers, "Sync." and the ten shared buttons.
    void ExchangeSkyControls(CDataExchange* pDX)
    {
        DDX_Control(pDX, IDC_NAV_STEP, this->m_cbStep);
        DDX_DateTimeCtrl(pDX, IDC_NAV_DATE, this->m_dtDate);
        DDX_DateTimeCtrl(pDX, IDC_NAV_TIME, this->m_dtTime);
        DDX_Check(pDX, IDC_NAV_SYNC, this->m_bSync);
        DDX_Control(pDX, IDC_NAV_STOP, m_btnStop);
        DDX_Control(pDX, IDC_NAV_STEP_BACK, m_btnStepBackward);
        DDX_Control(pDX, IDC_NAV_STEP_FWD, m_btnStepForward);
        DDX_Control(pDX, IDC_NAV_NOW, m_btnNow);
        DDX_Control(pDX, IDC_NAV_NOW_ANIMATION, m_btnNowAnimation);
        DDX_Control(pDX, IDC_NAV_RUN_BACK, m_btnRunBackward);
        DDX_Control(pDX, IDC_NAV_RUN_FWD, m_btnRunForward);
        DDX_Control(pDX, IDC_NAV_SLOWER, m_btnSlower);
        DDX_Control(pDX, IDC_NAV_FASTER, m_btnFaster);
        DDX_Control(pDX, IDC_NAV_PRINT, m_btnPrint);
    }
    // The yellow faces of the shared buttons and of the form's own `extra` ones.
    void StyleSkyButtons(std::initializer_list<CShadedButton*> extra = {})
    {
        for (CShadedButton* button : {&m_btnStop, &m_btnStepBackward, &m_btnStepForward, &m_btnNow, &m_btnNowAnimation,
                                      &m_btnRunBackward, &m_btnRunForward, &m_btnSlower, &m_btnFaster, &m_btnPrint})
            button->SetFaceStyle(8, 8, 16, 32, RGB(255, 255, 0));
        for (CShadedButton* button : extra)
            button->SetFaceStyle(8, 8, 16, 32, RGB(255, 255, 0));
    }
};

// The message-map entries of the controls and messages every sky navigation form answers alike.
#define ON_SKY_NAV_CONTROLS()                                       \
    ON_WM_TIMER()                                                   \
    ON_BN_CLICKED(IDC_NAV_NOW_ANIMATION, OnNowAnimation)            \
    ON_BN_CLICKED(IDC_NAV_FASTER, OnFaster)                         \
    ON_BN_CLICKED(IDC_NAV_RUN_BACK, OnRunBackward)                  \
    ON_BN_CLICKED(IDC_NAV_STEP_BACK, OnStepBackward)                \
    ON_BN_CLICKED(IDC_NAV_STOP, OnStop)                             \
    ON_BN_CLICKED(IDC_NAV_STEP_FWD, OnStepForward)                  \
    ON_BN_CLICKED(IDC_NAV_RUN_FWD, OnRunForward)                    \
    ON_BN_CLICKED(IDC_NAV_SLOWER, OnSlower)                         \
    ON_BN_CLICKED(IDC_NAV_NOW, OnNowButton)                         \
    ON_CBN_SELCHANGE(IDC_NAV_STEP, OnStepChange)                    \
    ON_NOTIFY(DTN_DATETIMECHANGE, IDC_NAV_DATE, OnDateChangeNotify) \
    ON_NOTIFY(DTN_DATETIMECHANGE, IDC_NAV_TIME, OnTimeChangeNotify) \
    ON_BN_CLICKED(IDC_NAV_SYNC, OnSync)                             \
    ON_NOTIFY(NM_SETFOCUS, IDC_NAV_DATE, OnDateFocusNotify)         \
    ON_NOTIFY(NM_SETFOCUS, IDC_NAV_TIME, OnTimeFocusNotify)         \
    ON_WM_CTLCOLOR()                                                \
    ON_BN_CLICKED(IDC_NAV_PRINT, OnPrintButton)                     \
    ON_WM_ERASEBKGND()                                              \
    ON_MESSAGE(UWM_NAV_KEY, OnNavKeyMessage)
