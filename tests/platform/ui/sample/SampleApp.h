#pragma once
// A small application on the window layer: a top-level window split into a form built from a
// template and a drawing pane.

#include "platform/ui/Afxwin.h"

class CSampleForm : public CFormView
{
    DECLARE_DYNCREATE(CSampleForm)
public:
    CSampleForm();
    void OnInitialUpdate() override;

    int m_nStep = 2;
    int m_bSync = 1;
    int m_nGo = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnGo();
    CComboBox m_cbStep;
    DECLARE_MESSAGE_MAP()
};

class CSampleDrawView : public CView
{
    DECLARE_DYNCREATE(CSampleDrawView)
public:
    // The sky colour and the disc colour it draws.
    static constexpr COLORREF kSky = RGB(10, 20, 80);
    static constexpr COLORREF kDisc = RGB(255, 220, 0);
    void OnDraw(CDC* pDC) override;
    int m_nRadius = 40;

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};

class CSampleWindow : public CWnd
{
public:
    // Creates the top-level window (hidden) with its panes.
    BOOL CreateSample(int width, int height);
    CSplitterWnd m_wndSplitter;
    static constexpr int kFormWidth = 190;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()
};
