/*
 * Holds the one application object in a global, with a quit flag and an exit code. AfxWinMain
 * makes the QApplication, records the executable's base name and arguments, then runs
 * InitApplication and InitInstance followed by Run, or ExitInstance if they fail, and finally
 * joins worker threads. Run drives Qt's event loop and calls OnIdle each time the dispatcher is
 * about to block. ParseCommandLine feeds CCommandLineInfo, whose shell command ProcessShellCommand
 * turns into OnFileNew, which asks the first document template to open a document.
 * CSingleDocTemplate builds the document and frame from runtime classes, makes the first frame the
 * main window, and reuses its one document afterwards.
 */
#include "platform/frame/WinApp.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QFileInfo>
#include <QPixmap>
#include <clocale>
#include <map>
#include <memory>

#include "platform/res/Resources.h"
#include "platform/settings/Profile.h"
#include "platform/shell/Thread.h"
#include "platform/ui/CursorImpl.h"

namespace {
CWinApp* g_app = nullptr;
// Run reads the quit flag only before it enters the loop.
bool g_quitRequested = false;
int g_exitCode = 0;

// Returns the index-th newline-separated field, or an empty string. For "A\nB\nC", index 1 gives
// "B", index 2 gives "C" and index 3 gives "".
CString FieldOf(const CString& text, int index)
{
    int start = 0;
    for (int i = 0; i < index; ++i)
    {
        const int lineBreak = text.Find('\n', start);
        if (lineBreak < 0)
            return CString();
        start = lineBreak + 1;
    }
    const int end = text.Find('\n', start);
    return end < 0 ? text.Mid(start) : text.Mid(start, end - start);
}

// Cursors made from the resource script's cursor resources, once each.
HCURSOR ResourceCursor(UINT id)
{
    // The static map owns each cursor for the rest of the process, so returned handles stay valid.
    // Failed loads are not cached and are tried again on the next call.
    static std::map<UINT, std::unique_ptr<HCURSOR__>> cursors;
    if (auto it = cursors.find(id); it != cursors.end())
        return it->second.get();
    const auto image = LoadCursorImage(id);
    if (!image || image->image.isNull())
        return nullptr;
    auto cursor = std::make_unique<HCURSOR__>();
    cursor->cursor = QCursor(QPixmap::fromImage(image->image), image->hotSpot.x(), image->hotSpot.y());
    HCURSOR handle = cursor.get();
    cursors[id] = std::move(cursor);
    return handle;
}
}  // namespace

void AfxNoteQuit(int nExitCode)
{
    // Only notes the request. The base ExitInstance later answers this code as the program's
    // result.
    g_quitRequested = true;
    g_exitCode = nExitCode;
}

CWinApp* AfxGetApp()
{
    return g_app;
}

LPCTSTR AfxGetAppName()
{
    // Without an application object this answers an empty string, never null.
    return g_app != nullptr ? g_app->m_pszAppName : "";
}

HINSTANCE AfxGetInstanceHandle()
{
    // No instance or resource handles exist here; all three of these functions answer null.
    return nullptr;
}

HINSTANCE AfxGetResourceHandle()
{
    return nullptr;
}

HINSTANCE AfxFindResourceHandle(LPCTSTR, LPCTSTR)
{
    return nullptr;
}

// ---- CCommandLineInfo ----

void CCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL)
{
    if (pszParam == nullptr)
        return;
    if (bFlag)
    {
        const CString flag(pszParam);
        // Flags are matched without regard to case, e.g. "/embedding". Other flags are ignored.
        if (flag.CompareNoCase("Embedding") == 0)
            m_bRunEmbedded = TRUE;
        else if (flag.CompareNoCase("Automation") == 0)
            m_bRunAutomated = TRUE;
        return;
    }
    // Only the first non-flag argument is taken, and it turns the default FileNew into FileOpen.
    // Later ones are dropped.
    if (m_strFileName.IsEmpty())
    {
        m_strFileName = pszParam;
        m_nShellCommand = FileOpen;
    }
}

// ---- CWinApp ----

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCTSTR lpszAppName)
{
    if (lpszAppName != nullptr)
    {
        m_strAppName = lpszAppName;
        // The pointer refers into m_strAppName's buffer, so it stays valid only while that string
        // is unchanged.
        m_pszAppName = m_strAppName.GetString();
    }
    // Constructing an application replaces the global and resets any quit noted earlier.
    g_app = this;
    g_quitRequested = false;
    g_exitCode = 0;
}

CWinApp::~CWinApp()
{
    // The application owns every template passed to AddDocTemplate and deletes it here.
    for (CDocTemplate* docTemplate : m_templates)
        delete docTemplate;
    // Clears the global only if no later application object has replaced this one.
    if (g_app == this)
        g_app = nullptr;
}

void CWinApp::TakeAppNameFromStrings()
{
    // A name given to the constructor wins. Otherwise the first of InitApplication or
    // SetRegistryKey fixes the name.
    if (m_pszAppName != nullptr)
        return;
    CString name;
    // Falls back on the executable's base name, which AfxWinMain sets before InitApplication.
    if (!name.LoadString(AFX_IDS_APP_TITLE))
        name = m_strExeName;
    m_strAppName = name;
    m_pszAppName = m_strAppName.GetString();
}

BOOL CWinApp::InitApplication()
{
    TakeAppNameFromStrings();
    AfxSetAppTitle(CString(m_pszAppName));
    SetProfileApplicationName(m_pszAppName);
    return TRUE;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    return g_exitCode;
}

BOOL CWinApp::OnIdle(LONG lCount)
{
    // Count 0 does the update pass and answers TRUE, so Run's loop calls again with 1, which
    // answers FALSE. Each wait therefore costs two calls.
    if (lCount <= 0)
    {
        // Tool-bar buttons and status indicators follow their update handlers.
        if (m_pMainWnd != nullptr && IsWindow(m_pMainWnd->GetSafeHwnd()) && m_pMainWnd->IsWindowVisible())
            m_pMainWnd->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
        return TRUE;
    }
    return FALSE;
}

int CWinApp::Run()
{
    // With no main window, or a quit already noted, the loop is skipped and ExitInstance answers
    // at once.
    if (m_pMainWnd == nullptr || g_quitRequested)
        return ExitInstance();
    // Guards against nesting: SendMessage inside OnIdle may process events and make the dispatcher
    // signal aboutToBlock again. The lambda holds it by reference, which is why the connection is
    // dropped before Run returns.
    bool inIdle = false;
    QMetaObject::Connection idle;
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        idle = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [this, &inIdle] {
            if (inIdle)
                return;
            inIdle = true;
            for (LONG count = 0; OnIdle(count); ++count)
            {}
            inIdle = false;
        });
    QApplication::exec();
    QObject::disconnect(idle);
    return ExitInstance();
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg)
{
    // Messages for windows outside the main window's tree still get its accelerators.
    if (m_pMainWnd != nullptr && pMsg != nullptr)
        return m_pMainWnd->PreTranslateMessage(pMsg);
    return FALSE;
}

int CWinApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT)
{
    return ::AfxMessageBox(lpszPrompt, nType);
}

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey)
{
    TakeAppNameFromStrings();
    // A null key becomes an empty string, so m_pszRegistryKey is never null after this call.
    m_strRegistryKey = lpszRegistryKey != nullptr ? CString(lpszRegistryKey) : CString();
    m_pszRegistryKey = m_strRegistryKey.GetString();
    // The profile name follows the application name fixed just above.
    m_pszProfileName = m_pszAppName;
    SetProfileRegistryKey(m_pszRegistryKey);
    SetProfileApplicationName(m_pszAppName);
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey)
{
    CString key;
    key.LoadString(nIDRegistryKey);
    SetRegistryKey(key.GetString());
}

void CWinApp::LoadStdProfileSettings(UINT) {}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    // These six methods forward unchanged to the global profile functions of the same names.
    return ::GetProfileInt(lpszSection, lpszEntry, nDefault);
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    return ::WriteProfileInt(lpszSection, lpszEntry, nValue);
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    return ::GetProfileString(lpszSection, lpszEntry, lpszDefault);
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    return ::WriteProfileString(lpszSection, lpszEntry, lpszValue);
}

BOOL CWinApp::GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes)
{
    return ::GetProfileBinary(lpszSection, lpszEntry, ppData, pBytes);
}

BOOL CWinApp::WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes)
{
    return ::WriteProfileBinary(lpszSection, lpszEntry, pData, nBytes);
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    // Null is ignored. The template is owned from here on.
    if (pTemplate != nullptr)
        m_templates.push_back(pTemplate);
}

CDocTemplate* CWinApp::GetFirstDocTemplate() const
{
    return m_templates.empty() ? nullptr : m_templates.front();
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    for (size_t i = 0; i < m_arguments.size(); ++i)
    {
        const CString& argument = m_arguments[i];
        // An argument starting with '/' or '-' is a flag, passed without that character, e.g.
        // "-Automation" becomes "Automation". An empty argument is not a flag.
        const bool flag = !argument.IsEmpty() && (argument[0] == '/' || argument[0] == '-');
        const bool last = i + 1 == m_arguments.size();
        // The Mid temporary lives only for this call, so ParseParam must copy the text, which the
        // base class does into CString.
        rCmdInfo.ParseParam(flag ? argument.Mid(1).GetString() : argument.GetString(), flag, last);
    }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    switch (rCmdInfo.m_nShellCommand)
    {
    case CCommandLineInfo::FileNew:
    case CCommandLineInfo::FileOpen:
        // The program has no document files: a named file starts a new document as well.
        OnFileNew();
        // Success means a main window exists after the new document was made.
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileNothing: return TRUE;
    // Print, DDE and unregister commands are not handled and answer FALSE.
    default: return FALSE;
    }
}

void CWinApp::OnFileNew()
{
    if (CDocTemplate* docTemplate = GetFirstDocTemplate())
        docTemplate->OpenDocumentFile(nullptr);
}

void CWinApp::OnAppExit()
{
    if (m_pMainWnd != nullptr)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

HCURSOR CWinApp::LoadCursor(UINT nIDResource) const
{
    return ResourceCursor(nIDResource);
}

HCURSOR CWinApp::LoadCursor(LPCTSTR lpszResourceName) const
{
    // Only integer resource ids are looked up; a named resource gives null.
    return IS_INTRESOURCE(lpszResourceName)
               ? ResourceCursor(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpszResourceName)))
               : nullptr;
}

HCURSOR CWinApp::LoadStandardCursor(LPCTSTR lpszCursorName) const
{
    return ::AfxLoadStandardCursor(lpszCursorName);
}

HICON CWinApp::LoadIcon(UINT nIDResource) const
{
    // Icons are cached separately from cursors but in the same handle object, built without a hot
    // spot.
    static std::map<UINT, std::unique_ptr<HCURSOR__>> icons;
    if (auto it = icons.find(nIDResource); it != icons.end())
        return it->second.get();
    const QImage image = LoadIconImage(nIDResource);
    if (image.isNull())
        return nullptr;
    auto icon = std::make_unique<HCURSOR__>();
    icon->cursor = QCursor(QPixmap::fromImage(image));
    HICON handle = icon.get();
    icons[nIDResource] = std::move(icon);
    return handle;
}

int AfxWinMain(int argc, char** argv)
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return 1;
    // The Qt application must exist before the init calls, and it lives until AfxWinMain returns.
    QApplication qtApp(argc, argv);
    // Numbers are read and written with '.', whatever the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    app->m_strExeName =
        argc > 0 ? CString(QFileInfo(QString::fromLocal8Bit(argv[0])).baseName().toUtf8().constData()) : CString();
    app->m_pszExeName = app->m_strExeName.GetString();
    for (int i = 1; i < argc; ++i)
        app->m_arguments.emplace_back(argv[i]);
    int result = 0;
    // InitInstance runs only if InitApplication succeeds; on either failure the loop is skipped
    // and ExitInstance's result is returned.
    if (app->InitApplication() && app->InitInstance())
        result = app->Run();
    else
        result = app->ExitInstance();
    // Worker threads are joined on both paths, after the loop has ended.
    AfxJoinWorkerThreads();
    return result;
}

// ---- Document templates ----

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{
    // A string that fails to load leaves every field empty, so GetDocString then answers FALSE.
    m_strDocStrings.LoadString(nIDResource);
}

CDocTemplate::~CDocTemplate() = default;

BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const
{
    rString = FieldOf(m_strDocStrings, static_cast<int>(index));
    return !rString.IsEmpty();
}

CDocument* CDocTemplate::CreateNewDocument()
{
    if (m_pDocClass == nullptr)
        return nullptr;
    CObject* object = m_pDocClass->CreateObject();
    auto* doc = dynamic_cast<CDocument*>(object);
    if (doc == nullptr)
    {
        // An object that is not a document is deleted rather than returned.
        delete object;
        return nullptr;
    }
    doc->m_pDocTemplate = this;
    return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd*)
{
    if (m_pFrameClass == nullptr)
        return nullptr;
    CObject* object = m_pFrameClass->CreateObject();
    auto* frame = dynamic_cast<CFrameWnd*>(object);
    if (frame == nullptr)
    {
        delete object;
        return nullptr;
    }
    CCreateContext context;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    context.m_pCurrentFrame = frame;
    // A frame whose creation fails deletes itself (PostNcDestroy).
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context))
        return nullptr;
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    if (pFrame != nullptr)
        pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                       CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{}

CSingleDocTemplate::~CSingleDocTemplate()
{
    // The template owns its one document.
    delete m_pOnlyDoc;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR, BOOL bMakeVisible)
{
    CWinApp* app = AfxGetApp();
    // The second and later calls make no new frame: the existing document is reset through
    // OnNewDocument.
    if (m_pOnlyDoc != nullptr)
    {
        // One document: a new one reuses it.
        if (!m_pOnlyDoc->OnNewDocument())
            return nullptr;
        return m_pOnlyDoc;
    }
    CDocument* doc = CreateNewDocument();
    if (doc == nullptr)
        return nullptr;
    CFrameWnd* frame = CreateNewFrame(doc, nullptr);
    if (frame == nullptr)
    {
        // The document is deleted because no frame took it.
        delete doc;
        return nullptr;
    }
    m_pOnlyDoc = doc;
    // The first frame made becomes the main window that Run waits on.
    if (app != nullptr && app->m_pMainWnd == nullptr)
    {
        app->m_pMainWnd = frame;
        AfxSetMainWnd(frame);
    }
    CString title;
    if (GetDocString(title, fileNewName))
        doc->SetTitle(title.GetString());
    if (!doc->OnNewDocument())
    {
        // A failed first OnNewDocument destroys the frame and undoes m_pOnlyDoc, so a later call
        // starts over.
        frame->DestroyWindow();
        m_pOnlyDoc = nullptr;
        delete doc;
        return nullptr;
    }
    InitialUpdateFrame(frame, doc, bMakeVisible);
    return doc;
}
