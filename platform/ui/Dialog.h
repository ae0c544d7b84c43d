#pragma once
// Dialogs built from dialog templates, data exchange between members and controls, and the
// keyboard rules of dialogs (Tab, arrows within a group, Enter = default button, Escape =
// IDCANCEL).

#include <exception>

#include "platform/ui/Controls.h"

struct DlgTemplate;

// Thrown by CDataExchange::Fail; UpdateData catches it and answers FALSE.
class CUserException : public std::exception
{
public:
    const char* what() const noexcept override { return "data exchange failed"; }
};

class CDataExchange
{
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    BOOL m_bSaveAndValidate;  // TRUE: controls to members (and validation)
    CWnd* m_pDlgWnd;
    HWND m_idLastControl = nullptr;
    BOOL m_bEditLastControl = FALSE;

    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);
    // Puts the focus back on the last prepared control and stops the exchange.
    [[noreturn]] void Fail();
};

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void DDX_Text(CDataExchange* pDX, int nIDC, short& value);
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
void DDX_Text(CDataExchange* pDX, int nIDC, float& value);
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// nIDC is the first radio button of a group: the value is the position of the checked button
// among the group's radio buttons, -1 for none; a value matching no button clears the group.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
// Binds `rControl` to the template's control on the first exchange.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, COleDateTime& value);
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value);

// The limit counts characters as the user sees them (TextLength.h), not bytes; showing the
// member limits the edit's typing to as many.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal);

// The dialog manager's handling of a key message for `pDlg` or one of its controls: Tab,
// Enter, Escape and the arrows between the controls of a group are its own; any other key goes
// to the control with the focus at once. TRUE when taken. A dialog window takes every key typed
// into it; a form (a child window) answers FALSE for the keys its focused control does not take
// (a letter on a button, keys with Ctrl or Alt), which go on to the windows above it.
BOOL AfxIsDialogMessage(CWnd* pDlg, MSG* pMsg);

// Creates `pWnd`'s window from template `tpl` with its controls (each bound to a control object
// of the layer until data exchange binds one of the owner's) and the template's font.
// With a child style the window goes into `pParent` at `rect` (null: the template's size).
BOOL AfxCreateFromTemplate(CWnd* pWnd, const DlgTemplate& tpl, CWnd* pParent, DWORD dwStyleOverride, const RECT* rect,
                           UINT nID, LPVOID lpParam = nullptr);
// The template's default push button: DM_GETDEFID's answer, or the first BS_DEFPUSHBUTTON.
UINT AfxGetDefaultButtonId(CWnd* pDlg);

class CDialog : public CWnd
{
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Runs the dialog modally in a nested event loop; answers the EndDialog value, or -1 when
    // the template is missing, creation failed, the dialog is already running or its window
    // was destroyed without EndDialog.
    virtual INT_PTR DoModal();
    // A modeless dialog.
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    void EndDialog(int nResult);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    BOOL PreTranslateMessage(MSG* pMsg) override;

    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* pWndCtrl);
    void SetDefID(UINT nID);
    DWORD GetDefID() const;
    void MapDialogRect(LPRECT lpRect) const;
    BOOL IsModal() const { return m_bInModal; }

    UINT m_nIDHelp = 0;
    UINT m_nIDTemplate = 0;
    CWnd* m_pParentWnd = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);

    int m_nModalResult = -1;
    BOOL m_bInModal = FALSE;
    void* m_pModalLoop = nullptr;
    UINT m_nDefID = 0;
    DECLARE_MESSAGE_MAP()

private:
    void ExitModalLoop();
};

// Default processing shared by dialogs and forms (erasing with WM_CTLCOLORDLG, DM_GETDEFID,
// WM_CLOSE as IDCANCEL). Answers TRUE with *pResult when it took the message.
BOOL AfxDialogDefault(CWnd* pDlg, UINT nDefID, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
