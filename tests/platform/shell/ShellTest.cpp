#include "platform/shell/Shell.h"

#include <gtest/gtest.h>

#include <QString>
#include <QtGlobal>
#include <string>
#include <vector>

namespace {
// Records what the opener was asked to open and the warnings logged meanwhile.
class ShellTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        s_warnings.clear();
        m_previousHandler = qInstallMessageHandler(&ShellTest::CollectWarning);
        SetUrlOpener([this](const CString& url) {
            m_opened.emplace_back(url.GetString());
            return m_openerAnswer;
        });
    }
    void TearDown() override
    {
        SetUrlOpener({});
        qInstallMessageHandler(m_previousHandler);
    }

    static void CollectWarning(QtMsgType, const QMessageLogContext&, const QString& text)
    {
        s_warnings.push_back(text.toStdString());
    }

    static inline std::vector<std::string> s_warnings;
    QtMessageHandler m_previousHandler = nullptr;
    std::vector<std::string> m_opened;
    bool m_openerAnswer = true;
};

struct UrlCase
{
    const char* name;
    const char* url;
    bool accepted;
};

const UrlCase kUrlCases[] = {
    {"http page", "http://www.example.org/html/donate.php", true},
    {"https page", "https://www.example.org/EN/manual.php", true},
    {"upper-case scheme", "HTTPS://www.example.org", true},
    {"home page without path", "http://www.example.org", true},
    {"mailto", "mailto:?SUBJECT=Hello&BODY=Line%0ALine", true},
    {"http without host", "http:///etc/passwd", false},
    {"file", "file:///etc/passwd", false},
    {"plain path", "/usr/bin/xterm", false},
    {"relative name", "calc.exe", false},
    {"javascript", "javascript:alert(1)", false},
    {"ftp", "ftp://www.example.org/file", false},
    {"shell text", "http://x.org/`rm -rf ~`\n", false},
    {"empty", "", false},
    {"mailto with every message field", "mailto:a@example.org?to=b@example.org&cc=c@example.org&subject=S&body=B",
     true},
    {"mailto without fields", "mailto:a@example.org", true},
    {"mailto attach", "mailto:a@example.org?attach=/etc/passwd", false},
    {"mailto attachment after body", "mailto:?SUBJECT=x&BODY=y&Attachment=%2Fetc%2Fpasswd", false},
    {"mailto encoded field name", "mailto:?%61ttach=/etc/passwd", false},
    {"mailto bcc", "mailto:?bcc=someone@example.org", false},
};

TEST_F(ShellTest, AcceptsOnlyWebAndMailAddresses)
{
    for (const UrlCase& c : kUrlCases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsOpenableUrl(c.url), c.accepted);
        m_opened.clear();
        s_warnings.clear();
        EXPECT_EQ(OpenUrl(c.url), c.accepted);
        EXPECT_EQ(m_opened.size(), c.accepted ? 1u : 0u);
        // Every refusal is logged with the refused text.
        if (!c.accepted)
        {
            ASSERT_EQ(s_warnings.size(), 1u);
            EXPECT_NE(s_warnings[0].find("Refused"), std::string::npos);
        }
    }
    EXPECT_FALSE(IsOpenableUrl(nullptr));
    EXPECT_FALSE(OpenUrl(nullptr));
}

TEST_F(ShellTest, TranslatedPageAddressesMustBeWebPages)
{
    const CString builtIn = "http://127.0.0.1:8080/editlocation.php";
    const struct
    {
        const char* translated;
        const char* want;
    } rows[] = {
        {"https://example.org/de/editlocation.php", "https://example.org/de/editlocation.php"},
        {"HTTP://example.org/page", "HTTP://example.org/page"},
        {"file:///etc/passwd", "http://127.0.0.1:8080/editlocation.php"},
        {"mailto:someone@example.org", "http://127.0.0.1:8080/editlocation.php"},
        {"editlocation.php", "http://127.0.0.1:8080/editlocation.php"},
        {"http://", "http://127.0.0.1:8080/editlocation.php"},
        {"http://example.org/a b", "http://127.0.0.1:8080/editlocation.php"},
        {"", "http://127.0.0.1:8080/editlocation.php"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(WebPageAddressOr(row.translated, builtIn), CString(row.want)) << row.translated;
}

TEST_F(ShellTest, MailLinkKeepsItsEncodedLineBreaksAndEncodesBlanks)
{
    ASSERT_TRUE(OpenUrl("mailto:?SUBJECT=Velmo astronomy&BODY=Dear <NAME>%0A%0AHi"));
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_EQ(m_opened[0], "mailto:?SUBJECT=Velmo%20astronomy&BODY=Dear%20%3CNAME%3E%0A%0AHi");
}

TEST_F(ShellTest, ShellExecuteAnswersLikeTheSystemCall)
{
    const auto answer = [](const char* file) {
        return reinterpret_cast<ULONG_PTR>(ShellExecuteA(nullptr, nullptr, file, nullptr, nullptr, SW_HIDE));
    };
    EXPECT_GT(answer("http://www.example.org/html/dedicated.php"), 32u);
    EXPECT_EQ(answer("notepad.exe"), static_cast<ULONG_PTR>(SE_ERR_ACCESSDENIED));
    m_openerAnswer = false;  // no browser installed
    EXPECT_EQ(answer("http://www.example.org"), static_cast<ULONG_PTR>(SE_ERR_NOASSOC));
    EXPECT_EQ(m_opened.size(), 2u);
}
}  // namespace
