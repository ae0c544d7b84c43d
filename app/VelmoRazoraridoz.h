#pragma once
// The application object, its empty document and template view, and the start of the
// localisation library.

#include "platform/frame/WinApp.h"

// Tells the user, in a message box on the user-interface thread, that the settings could not be
// saved to `path` and why; the application installs it as the settings' save-failure handler.
void ShowSettingsSaveFailure(const CString& path, const CString& reason);
// Tells the user, in the same way, that the settings file `path` was damaged and a copy of it
// is kept as `copy`; the application installs it as the settings' damage handler.
void ShowSettingsDamaged(const CString& path, const CString& copy);
// Both notices wait while the intro asks for a key, which would close a box unread; the main
// frame calls this once the intro is left, and they show then.
void ShowHeldSettingsNotices();

class CVelmoRazoraridozApp : public CWinApp
{
public:
    CVelmoRazoraridozApp();
    ~CVelmoRazoraridozApp() override;

    // Starts the localisation library in the stored language, registers the document template
    // (whose processing creates the main frame), starts the socket layer and shows the window.
    BOOL InitInstance() override;

protected:
    afx_msg void OnAppAbout();
    afx_msg void OnLanguage(UINT nID);
    afx_msg void OnUpdateLanguage(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};

// The document of the template: all data lives in theState and theSky, so it holds nothing.
class CVelmoRazoraridozDoc : public CDocument
{
    DECLARE_DYNCREATE(CVelmoRazoraridozDoc)
public:
    CVelmoRazoraridozDoc() = default;
    ~CVelmoRazoraridozDoc() override = default;
    // Asks the archive its direction and keeps nothing either way.
    void Serialize(CArchive& ar) override;
    BOOL OnNewDocument() override;

protected:
    DECLARE_MESSAGE_MAP()
};

// The template's view, shown until the main frame switches to the intro view; draws nothing.
class CVelmoRazoraridozView : public CView
{
    DECLARE_DYNCREATE(CVelmoRazoraridozView)
public:
    CVelmoRazoraridozView() = default;
    ~CVelmoRazoraridozView() override = default;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

protected:
    DECLARE_MESSAGE_MAP()
};

// Starts the localisation library with the language file, its pass word and a language id.
int InitLocalization(const char* fileName, const char* passWord, WORD langId, int a, int b);

// The pass word of the language file: setting Config/LanguagePassWord, LA_DEFAULT_PASSWORD
// when unset.
CString GetLanguagePassWord();
