#pragma once
// A modal dialog on template 152 ("System") holding only an OK and a Cancel button.

#include "platform/ui/Dialog.h"

class CSystemDlg : public CDialog
{
public:
    enum
    {
        IDD = 152
    };
    explicit CSystemDlg(CWnd* pParent = nullptr) : CDialog(IDD, pParent) {}
    ~CSystemDlg() override = default;

protected:
    void DoDataExchange(CDataExchange* pDX) override { CDialog::DoDataExchange(pDX); }
    DECLARE_MESSAGE_MAP()
};
