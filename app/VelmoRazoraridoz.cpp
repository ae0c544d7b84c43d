#include "app/VelmoRazoraridoz.h"

#include "app/AboutDlg.h"
#include "app/AppMessages.h"
#include "app/LanguageMenu.h"
#include "app/MainFrame.h"
#include "app/ObjectDetailDlg.h"
#include "online/dialogs/LocationEditDlg.h"
#include "platform/core/Archive.h"
#include "platform/files/DataFiles.h"
#include "platform/la/La.h"
#include "platform/net/Winsock.h"
#include "platform/settings/Profile.h"
#include "res/resource.h"
#include "views/common/ObjectDetail.h"
#include "views/common/LocationEditorHook.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <functional>
#include <utility>
#include <vector>

// --- Application ------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CVelmoRazoraridozApp, CWinApp)
ON_COMMAND(ID_FILE_NEW, OnFileNew)
ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
ON_COMMAND_RANGE(ID_LANGUAGE_FIRST, ID_LANGUAGE_LAST, OnLanguage)
ON_UPDATE_COMMAND_UI_RANGE(ID_LANGUAGE_FIRST, ID_LANGUAGE_LAST, OnUpdateLanguage)
END_MESSAGE_MAP()

CVelmoRazoraridozApp::CVelmoRazoraridozApp() = default;

CVelmoRazoraridozApp::~CVelmoRazoraridozApp() = default;

int InitLocalization(const char* fileName, const char* passWord, WORD langId, int a, int b)
{
    return LaInit(fileName, passWord, langId, a, b);
}

CString GetLanguagePassWord()
{
    return ::GetProfileString("Config", "LanguagePassWord", LA_DEFAULT_PASSWORD);
}

namespace {

using NoticeText = std::function<CString()>;

// Notices that came while the intro asked for a key: that key would close a box unread.
// Interface thread only.
std::vector<NoticeText> g_heldNotices;

bool IntroAsksForAKey()
{
    const auto* frame = dynamic_cast<const CMainFrame*>(AfxGetMainWnd());
    return frame != nullptr && frame->m_bIntroCurrent != 0;
}

// Shows `text()` in a warning box on the interface thread once it is free, and not before the
// intro is left: the settings are read and written from worker threads too, and a box must not
// open in the middle of a call. The text is made there, in the language then chosen.
void ShowSettingsNotice(NoticeText text)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [text = std::move(text)] {
            if (IntroAsksForAKey())
                g_heldNotices.push_back(text);
            else
                AfxMessageBox(text(), MB_OK | MB_ICONEXCLAMATION);
        },
        Qt::QueuedConnection);
}

}  // namespace

void ShowHeldSettingsNotices()
{
    for (NoticeText& text : std::exchange(g_heldNotices, {}))
        ShowSettingsNotice(std::move(text));
}

void ShowSettingsSaveFailure(const CString& path, const CString& reason)
{
    ShowSettingsNotice([path, reason] {
        return CString(LaGetStr("The settings could not be saved.")) + "\n\n" + path + "\n" + reason;
    });
}

void ShowSettingsDamaged(const CString& /*path*/, const CString& copy)
{
    // The copy's name begins with the file's own.
    ShowSettingsNotice(
        [copy] { return CString(LaGetStr("The settings file was damaged. A copy of it is kept:")) + "\n\n" + copy; });
}

BOOL CVelmoRazoraridozApp::InitInstance()
{
    Enable3dControls();
    SetRegistryKey("VelmoSoftware");
    SetProfileSaveFailureHandler(&ShowSettingsSaveFailure);
    SetProfileDamageHandler(&ShowSettingsDamaged);
    const auto langId = static_cast<WORD>(GetProfileInt("Config", "Language", 0) & 0xFFFF);
    InitLocalization(FindAssetFile("velmorazoraridoz.la", "the Language menu offers English only"),
                     GetLanguagePassWord(), langId, 0, 0);
    LoadStdProfileSettings(4);
    SetObjectDetailOpener(&RunObjectDetailDialog);
    SetLocationEditorRunner(RunLocationEditDialog);

    AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CVelmoRazoraridozDoc), RUNTIME_CLASS(CMainFrame),
                                          RUNTIME_CLASS(CVelmoRazoraridozView)));
    CCommandLineInfo commandLine;
    ParseCommandLine(commandLine);
    if (!ProcessShellCommand(commandLine))
        return FALSE;

    ws::WSADATA data{};
    ws::WSAStartup(0x0202, &data);

    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    return TRUE;
}

void CVelmoRazoraridozApp::OnAppAbout()
{
    try
    {
        for (UINT message : {UWM_GEO_STOP, UWM_HORI_STOP, UWM_HELIO_STOP})
            BroadcastToMainWindow(message);
        CAboutDlg dlg;
        dlg.DoModal();
    }
    catch (...)
    {
        // The command ends quietly.
    }
}

void CVelmoRazoraridozApp::OnLanguage(UINT nID)
{
    ChooseLanguage(static_cast<int>(nID - ID_LANGUAGE_FIRST));
}

void CVelmoRazoraridozApp::OnUpdateLanguage(CCmdUI* pCmdUI)
{
    UpdateLanguageMenu(pCmdUI, ID_LANGUAGE_FIRST);
}

// --- Document ---------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CVelmoRazoraridozDoc, CDocument)

BEGIN_MESSAGE_MAP(CVelmoRazoraridozDoc, CDocument)
END_MESSAGE_MAP()

void CVelmoRazoraridozDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        // Nothing to store: the settings hold everything.
    }
    else
    {
        // Nothing to load.
    }
}

BOOL CVelmoRazoraridozDoc::OnNewDocument()
{
    return CDocument::OnNewDocument();
}

// --- Template view ----------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CVelmoRazoraridozView, CView)

BEGIN_MESSAGE_MAP(CVelmoRazoraridozView, CView)
END_MESSAGE_MAP()

BOOL CVelmoRazoraridozView::PreCreateWindow(CREATESTRUCT& cs)
{
    return CView::PreCreateWindow(cs);
}

void CVelmoRazoraridozView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
}

void CVelmoRazoraridozView::OnDraw(CDC*) {}

BOOL CVelmoRazoraridozView::OnPreparePrinting(CPrintInfo* pInfo)
{
    return CView::OnPreparePrinting(pInfo);
}

void CVelmoRazoraridozView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CVelmoRazoraridozView::OnEndPrinting(CDC*, CPrintInfo*) {}
