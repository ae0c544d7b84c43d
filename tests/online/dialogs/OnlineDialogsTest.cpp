// The online half of the location editor and the sign-up dialog end to end: against velmo-server
// started on a free loopback port, and against scripted servers that stall, close early or
// answer garbage.

#include "online/HttpRequest.h"
#include "online/UserDataStore.h"
#include "online/dialogs/LocationEditDlg.h"
#include "online/dialogs/PasswordDlg.h"
#include "online/dialogs/SignUpDlg.h"
#include "platform/files/DataFiles.h"
#include "platform/la/La.h"
#include "platform/settings/Profile.h"
#include "res/resource.h"
#include "sky/GlobalState.h"
#include "sky/SkyState.h"
#include "tests/online/OnlineTestSupport.h"
#include "tests/platform/ui/RestTesting.h"
#include "tests/platform/ui/UiTestApp.h"
#include "tests/views/support/Languages.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using velmo::test::Connection;
using velmo::test::FakeAdapters;
using velmo::test::ScriptedServer;
using velmo::test::TempSettings;

// A loopback port nothing listens on right now.
unsigned short FreePort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

CString Repeat(const char* text, int count)
{
    CString repeated;
    for (int i = 0; i < count; ++i)
        repeated += text;
    return repeated;
}

// The id of the control that has the keyboard focus; 0 when none has.
int FocusedControlId()
{
    const CWnd* focus = CWnd::GetFocus();
    return focus != nullptr ? focus->GetDlgCtrlID() : 0;
}

// Types `letter` as the keyboard does: into whatever has the focus.
void TypeLetter(char letter)
{
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    const QString text(QLatin1Char{letter});
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A + (letter - 'a'), Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A + (letter - 'a'), Qt::NoModifier, text);
    QApplication::sendEvent(focus, &press);
    QApplication::sendEvent(focus, &release);
}

bool Accepts(unsigned short port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

class OnlineDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        theSky.m_nLastLocation = MAX_LOCATIONS - 1;
        CHttpRequest::SetTimeoutsForTesting(1, 1);
    }
    void TearDown() override
    {
        CHttpRequest::SetTimeoutsForTesting(0, 0);
        if (m_server.state() != QProcess::NotRunning)
        {
            m_server.terminate();
            m_server.waitForFinished(10000);
        }
    }
    // velmo-server on a free port with a fresh database; the program's requests go there, with
    // the program's own time-outs: the server hashes passwords, which a loaded machine may make
    // slower than the short waits of the scripted servers.
    void StartServer()
    {
        CHttpRequest::SetTimeoutsForTesting(0, 0);
        m_db = QString::fromStdString(m_settings.Folder()) + "/server.sqlite";
        const unsigned short port = FreePort();
        m_server.start(VELMO_SERVER_PROGRAM, {"--host", "127.0.0.1", "--port", QString::number(port), "--db", m_db});
        ASSERT_TRUE(m_server.waitForStarted(10000));
        for (int i = 0; i < 200 && !Accepts(port); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_TRUE(Accepts(port)) << m_server.readAllStandardError().constData();
        UseServer(port);
    }
    static void UseServer(unsigned short port)
    {
        WriteProfileString("Online", "Host", "127.0.0.1");
        WriteProfileInt("Online", "Port", port);
    }
    // Gives the user's places on the server (one line each: name|region|country|lon E|lat N|zone|DLS).
    void SetPlaces(const char* email, const QByteArray& lines)
    {
        QProcess tool;
        tool.start(VELMO_SERVER_PROGRAM, {"set-places", "--db", m_db, email, "-"});
        ASSERT_TRUE(tool.waitForStarted(10000));
        tool.write(lines);
        tool.closeWriteChannel();
        ASSERT_TRUE(tool.waitForFinished(30000));
        ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().constData();
    }
    static bool LocDataExists() { return QFile::exists(QString(GetUserFilePath("locdata.dat").GetString())); }

    // Fills in the sign-up form, clicks Submit and runs `then` on the form; the status line.
    CString SignUp(const CString& email, const CString& password,
                   const std::function<void(CSignUpDlg&)>& then = nullptr)
    {
        CSignUpDlg dlg;
        EXPECT_TRUE(dlg.Create(IDD_SIGNUP));
        dlg.ShowWindow(SW_SHOW);
        dlg.SetDlgItemText(IDC_SIGNUP_EMAIL, email);
        dlg.SetDlgItemText(IDC_SIGNUP_FIRSTNAME, "Ada");
        dlg.SetDlgItemText(IDC_SIGNUP_PASSWORD, password);
        dlg.SetDlgItemText(IDC_SIGNUP_CONFIRM, password);
        dlg.GetDlgItem(IDC_SIGNUP_SUBMIT)->SetFocus();  // where a click leaves it
        dlg.OnSubmit();
        CString status;
        dlg.GetDlgItemText(IDC_SIGNUP_STATUS, status);
        if (then)
            then(dlg);
        dlg.DestroyWindow();
        return status;
    }
    // Runs the log-in dialog: types `user` and `password` and presses OK. After a refusal
    // `then` runs, and values that fit end the dialog. The texts of the boxes shown.
    static std::vector<std::string> LogIn(CPasswordDlg& dlg, const CString& user, const CString& password,
                                          const std::function<void()>& then = nullptr)
    {
        std::vector<std::string> boxes;
        AfxSetMessageBoxAnswerer([&boxes](const CString& text, const CString&, UINT) {
            boxes.push_back(text.Str());
            return IDOK;
        });
        const auto typeAndPressOk = [&dlg](const CString& typedUser, const CString& typedPassword) {
            dlg.SetDlgItemText(IDC_PWD_USER, typedUser);
            dlg.SetDlgItemText(IDC_PWD_PASSWORD, typedPassword);
            dlg.GetDlgItem(IDOK)->SetFocus();  // where a click leaves it
            dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
        };
        const INT_PTR result = RunModalWith(dlg, [&] {
            typeAndPressOk(user, password);
            if (boxes.empty())
                return;
            if (then)
                then();
            typeAndPressOk("ada@example.org", "s3cret");
        });
        AfxSetMessageBoxAnswerer(nullptr);
        EXPECT_EQ(result, IDOK) << "values that fit end it";
        return boxes;
    }
    // A download in the editor with the stored login; the status line afterwards.
    CString Download(CLocationEditDlg& dlg)
    {
        dlg.CopySlots(theSky);
        EXPECT_TRUE(dlg.Create(IDD_LOCATION_EDIT));
        dlg.OnDownload();
        CString status;
        dlg.GetDlgItemText(IDC_LOC_STATUS, status);
        return status;
    }

    TempSettings m_settings;
    FakeAdapters m_adapters{{{0x02, 0x11, 0x22, 0x33, 0x44, 0x55}}};
    QProcess m_server;
    QString m_db;
};

TEST_F(OnlineDialogsTest, SignUpLogInDownloadAndSeeThePlaces)
{
    StartServer();
    EXPECT_EQ(SignUp("Ada@Example.org", "s3cret"),
              CString("Please check your e-mail to confirm and finish registration."));
    EXPECT_EQ(SignUp("ada@example.org", "s3cret"), CString("ada@example.org is already registered !"));
    SetPlaces("ada@example.org",
              "Bern|BE|Switzerland|7.45|46.95|1|215\nQuito||Ecuador|-78.5|-0.22|-5|66\n"
              "Kathmandu||Nepal|85.32|27.71|5.75|0\n");

    CUserDataStore().WriteLogin("ADA@example.org", "s3cret");
    CLocationEditDlg dlg;
    EXPECT_EQ(Download(dlg), CString("Update OK"));
    ASSERT_EQ(dlg.m_lbOnline.GetCount(), 3);
    CString first;
    dlg.m_lbOnline.GetText(0, first);
    EXPECT_EQ(first, CString("Bern, BE, Switzerland"));
    EXPECT_EQ(dlg.m_strOnlineLongitude, CString("Geo Longitude: 7.4500° East "));
    EXPECT_EQ(dlg.m_strOnlineLatitude, CString("Geo Latitude: 46.9500° North "));
    EXPECT_EQ(dlg.m_strOnlineTimeZone, CString("Timezone: 1.0 Hours to UT"));
    EXPECT_EQ(dlg.m_strOnlineCountry, CString("DLS of Switzerland"));
    dlg.m_lbOnline.SetCurSel(1);
    dlg.OnSelectOnline();
    EXPECT_EQ(dlg.m_strOnlineLongitude, CString("Geo Longitude: 78.5000° West "));
    EXPECT_EQ(dlg.m_strOnlineLatitude, CString("Geo Latitude: 0.2200° South "));
    EXPECT_EQ(dlg.m_strOnlineTimeZone, CString("Timezone: -5.0 Hours to UT"));
    // A zone with two decimals is shown with both.
    dlg.m_lbOnline.SetCurSel(2);
    dlg.OnSelectOnline();
    EXPECT_EQ(dlg.m_strOnlineTimeZone, CString("Timezone: 5.75 Hours to UT"));
    EXPECT_EQ(theSky.m_strLocName[FIRST_ONLINE_SLOT + 1], CString("Quito, Ecuador"));
    EXPECT_EQ(theSky.m_strLocName[FIRST_ONLINE_SLOT + 3], CString("Empty"));
    dlg.DestroyWindow();

    // A wrong password: the file stays as it was.
    const QByteArray before = [] {
        QFile file(QString(GetUserFilePath("locdata.dat").GetString()));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    CUserDataStore().WriteLogin("ada@example.org", "wrong!");
    CLocationEditDlg again;
    EXPECT_EQ(Download(again), CString("Username/Password wrong !"));
    QFile file(QString(GetUserFilePath("locdata.dat").GetString()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    again.DestroyWindow();
}

TEST_F(OnlineDialogsTest, FaultyServersEndInAFailureTextAndWriteNothing)
{
    CUserDataStore().WriteLogin("ada@example.org", "s3cret");
    struct Row
    {
        const char* name;
        ScriptedServer::Script script;
        const char* status;
    };
    const Row rows[] = {
        {"accepts and never answers",
         [](Connection& c) {
             c.ReadRequest();
             char byte;
             ws::recv(c.socket, &byte, 1, 0);  // holds the connection open until the client goes
         },
         "No answer from the server. Please try again later."},
        {"closes early", [](Connection& c) { c.ReadRequest(); }, "Can't connect to server."},
        {"answers garbage",
         [](Connection& c) {
             c.ReadRequest();
             c.Write("HTTP/1.1 200 OK\r\nContent-Length: 12\r\n\r\nno list here");
         },
         "The server sent no location list."},
        {"answers a rejection",
         [](Connection& c) {
             c.ReadRequest();
             c.Write("HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nUSERWRONG");
         },
         "Username/Password wrong !"},
    };
    for (const Row& row : rows)
    {
        ScriptedServer server(row.script);
        UseServer(server.Port());
        CLocationEditDlg dlg;
        EXPECT_EQ(Download(dlg), CString(row.status)) << row.name;
        EXPECT_FALSE(LocDataExists()) << row.name;
        dlg.DestroyWindow();
    }
    // Nothing listens.
    UseServer(velmo::test::ClosedPort());
    CLocationEditDlg dlg;
    EXPECT_EQ(Download(dlg), CString("Can't connect to server."));
    dlg.DestroyWindow();
}

TEST_F(OnlineDialogsTest, AListThatCannotBeSavedIsReportedAsSuch)
{
    CUserDataStore().WriteLogin("ada@example.org", "s3cret");
    // A folder where the file should be: the list cannot be written.
    ASSERT_TRUE(QDir().mkpath(QString(GetUserFilePath("locdata.dat").GetString())));
    ScriptedServer server([](Connection& c) {
        c.ReadRequest();
        c.Write("HTTP/1.1 200 OK\r\nContent-Length: 8\r\n\r\nCHN\nMNH");
    });
    UseServer(server.Port());
    CLocationEditDlg dlg;
    EXPECT_EQ(Download(dlg), CString("The location list could not be saved."));
    dlg.DestroyWindow();
}

TEST_F(OnlineDialogsTest, SignUpChecksTheFormAndReportsAMissingAnswer)
{
    ScriptedServer server([](Connection& c) { c.ReadRequest(); }, 2);
    UseServer(server.Port());
    EXPECT_EQ(SignUp("ada.example.org", "s3cret"), CString(SIGNUP_STATUS_EMAIL));
    EXPECT_EQ(SignUp("a@b.c", "s3cret"), CString(SIGNUP_STATUS_EMAIL));
    // Five characters are too few however many bytes they take.
    EXPECT_EQ(SignUp("\u00e4@b.c", "s3cret"), CString(SIGNUP_STATUS_EMAIL));
    EXPECT_EQ(SignUp("ada@example.org", "1234"), CString(SIGNUP_STATUS_SHORT));
    // Four letters are too short however many bytes they take.
    EXPECT_EQ(SignUp("ada@example.org", "\u00e4\u00f6\u00fc\u00df"), CString(SIGNUP_STATUS_SHORT));
    // Nothing was stored by the refused forms.
    CString first, last, email, country, city, password;
    CUserDataStore().ReadSignUpData(first, last, email, country, city, password);
    EXPECT_TRUE(email.IsEmpty());
    EXPECT_EQ(SignUp("ada@example.org", "12345"), CString(SIGNUP_STATUS_NO_ANSWER));
    CUserDataStore().ReadSignUpData(first, last, email, country, city, password);
    EXPECT_EQ(email, CString("ada@example.org"));
    EXPECT_EQ(password, CString("12345"));
    // Six characters of address and five letters of password are enough.
    EXPECT_EQ(SignUp("\u00e4@b.cd", "\u00e4\u00f6\u00fc\u00df\u00e9"), CString(SIGNUP_STATUS_NO_ANSWER));
    CUserDataStore().ReadSignUpData(first, last, email, country, city, password);
    EXPECT_EQ(email, CString("\u00e4@b.cd"));
    EXPECT_EQ(password, CString("\u00e4\u00f6\u00fc\u00df\u00e9"));
}

// A sign-up whose e-mail address or password the store would cut is refused before anything is
// stored or sent, so that the server never registers a password this machine cannot give back.
// The stored blocks count bytes: a two-byte letter takes two.
TEST_F(OnlineDialogsTest, SignUpRefusesWhatCannotBeStoredWhole)
{
    struct Row
    {
        const char* name;
        CString email;
        CString password;
        const char* refusal;  // nullptr: sent, stored and read back whole
        int refusedField = 0;
    };
    // Both within the form's 39 characters.
    const CString email40 = "\u00e4" + CString(std::string(30, 'a')) + "@example";
    const CString email41 = Repeat("\u00e4", 2) + CString(std::string(29, 'a')) + "@example";
    const Row rows[] = {
        {"twelve characters", "ada@example.org", "twelvechars1", nullptr},
        {"fifteen bytes: seven umlauts and a letter", "ada@example.org", Repeat("\u00e4", 7) + "a", nullptr},
        {"sixteen bytes: eight umlauts", "ada@example.org", Repeat("\u00e4", 8),
         "Password too long to be stored. Bytes at most: 15", IDC_SIGNUP_PASSWORD},
        {"sixteen bytes: eight Cyrillic letters", "ada@example.org", Repeat("\u0436", 8),
         "Password too long to be stored. Bytes at most: 15", IDC_SIGNUP_PASSWORD},
        {"an e-mail address of 40 bytes", email40, "s3cret", nullptr},
        {"an e-mail address of 41 bytes", email41, "s3cret", "E-mail address too long to be stored. Bytes at most: 40",
         IDC_SIGNUP_EMAIL},
    };
    std::vector<std::string> boxes;
    AfxSetMessageBoxAnswerer([&boxes](const CString& text, const CString&, UINT) {
        boxes.push_back(text.Str());
        return IDOK;
    });
    for (const Row& row : rows)
    {
        WriteProfileString("Settings", "var4", "");  // no sign-up stored
        std::string received;
        CString status;
        {
            ScriptedServer server([&received](Connection& c) {
                received = c.ReadRequest();
                c.Write("HTTP/1.1 200 OK\r\nContent-Length: 15\r\n\r\nREGISTERATIONOK");
            });
            UseServer(server.Port());
            // The refused field has the focus, so that the user retypes it at once.
            status = SignUp(row.email, row.password, [&row](CSignUpDlg& dlg) {
                if (row.refusal == nullptr)
                    return;
                EXPECT_EQ(FocusedControlId(), row.refusedField) << row.name;
                TypeLetter('x');
                CString retyped;
                dlg.GetDlgItemText(row.refusedField, retyped);
                EXPECT_EQ(retyped, CString("x")) << row.name;
            });
        }
        CString first, last, email, country, city, password;
        CUserDataStore().ReadSignUpData(first, last, email, country, city, password);
        if (row.refusal != nullptr)
        {
            EXPECT_EQ(status, CString(row.refusal)) << row.name;
            EXPECT_TRUE(email.IsEmpty()) << row.name << ": nothing stored";
        }
        else
        {
            EXPECT_EQ(status, CString("Please check your e-mail to confirm and finish registration.")) << row.name;
            EXPECT_EQ(email, row.email) << row.name;
            EXPECT_EQ(password, row.password) << row.name;
        }
        EXPECT_EQ(received.empty(), row.refusal != nullptr) << row.name << ": sent";
    }
    AfxSetMessageBoxAnswerer(nullptr);
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

// The login dialog refuses, in a box, a user name or password the store would cut, and stays
// open with the focus in the refused field; what fits ends it and is stored whole.
TEST_F(OnlineDialogsTest, LogInDialogRefusesWhatCannotBeStoredWhole)
{
    struct Row
    {
        const char* name;
        CString user;
        CString password;
        const char* refusal;  // nullptr: accepted
        int refusedField = 0;
    };
    const CString user40 = Repeat("\u0436", 2) + CString(std::string(28, 'a')) + "@example";  // 40 bytes
    const Row rows[] = {
        {"fifteen bytes", "ada@example.org", Repeat("\u00e4", 7) + "a", nullptr},
        {"sixteen bytes", "ada@example.org", Repeat("\u00e4", 8), "Password too long to be stored. Bytes at most: 15",
         IDC_PWD_PASSWORD},
        {"a user name of 40 bytes", user40, "s3cret", nullptr},
        {"a user name of 41 bytes", user40 + "a", "s3cret", "E-mail address too long to be stored. Bytes at most: 40",
         IDC_PWD_USER},
    };
    for (const Row& row : rows)
    {
        CPasswordDlg dlg;
        // The refused field has the focus, so that the user retypes it at once.
        int focus = 0;
        CString retyped;
        const std::vector<std::string> boxes = LogIn(dlg, row.user, row.password, [&] {
            focus = FocusedControlId();
            TypeLetter('x');
            dlg.GetDlgItemText(row.refusedField, retyped);
        });
        if (row.refusal != nullptr)
        {
            EXPECT_EQ(boxes, std::vector<std::string>{row.refusal}) << row.name;
            EXPECT_EQ(focus, row.refusedField) << row.name;
            EXPECT_EQ(retyped, CString("x")) << row.name;
            EXPECT_EQ(dlg.m_strPassword, CString("s3cret")) << row.name;
            continue;
        }
        EXPECT_TRUE(boxes.empty()) << row.name;
        CUserDataStore().WriteLogin(dlg.m_strUser, dlg.m_strPassword);
        CString user, password;
        CUserDataStore().ReadLogin(user, password);
        EXPECT_EQ(user, row.user) << row.name;
        EXPECT_EQ(password, row.password) << row.name;
    }
}

// The sign-up form's texts are English in every language, its refusal of what cannot be stored
// whole too; the log-in dialog tells the same refusal in the user's language.
TEST_F(OnlineDialogsTest, TheSignUpRefusesInEnglishAndTheLogInDialogInTheUsersLanguage)
{
    const viewstest::ScopedLanguage russian(1049);
    ASSERT_TRUE(russian.Loaded());
    UseServer(velmo::test::ClosedPort());
    const CString email41 = Repeat("\u00e4", 2) + CString(std::string(29, 'a')) + "@example";
    const struct
    {
        const char* name;
        CString email;
        CString password;
        const char* english;
        const char* russian;  // as the Russian language file has it
    } rows[] = {
        {"a password of 16 bytes", "ada@example.org", Repeat("\u0436", 8),
         "Password too long to be stored. Bytes at most: 15", "Пароль слишком длинный для хранения. Байт не более: 15"},
        {"an e-mail address of 41 bytes", email41, "s3cret", "E-mail address too long to be stored. Bytes at most: 40",
         "Адрес эл. почты слишком длинный для хранения. Байт не более: 40"},
    };
    for (const auto& row : rows)
    {
        EXPECT_EQ(SignUp(row.email, row.password), CString(row.english)) << row.name;
        CPasswordDlg dlg;
        EXPECT_EQ(LogIn(dlg, row.email, row.password), std::vector<std::string>{row.russian}) << row.name;
    }
}

}  // namespace
