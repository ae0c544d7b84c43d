// Opening an address the user asked for, with a fake opener and the message boxes recorded.

#include "platform/web/OpenAddress.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <string>
#include <vector>

#include "platform/shell/Shell.h"
#include "platform/ui/Wnd.h"
#include "tests/platform/ui/UiTestApp.h"
#include "tests/support/UnopenedAddresses.h"

namespace {

constexpr char REFUSED[] = "Only web pages and mail links are opened; this address is neither:\n\n";

struct Box
{
    std::string text;
    UINT type;
};

TEST(OpenAddress, OpensOrNamesTheAddressInABox)
{
    struct Case
    {
        const char* name;
        const char* address;
        bool openerAnswer;
        bool handedOn;
        std::vector<std::string> opened;
        std::string box;  // empty: none
    };
    const Case cases[] = {
        {"opened",
         "http://sky.example.org:9090/EN/manual.php",
         true,
         true,
         {"http://sky.example.org:9090/EN/manual.php"},
         ""},
        {"no browser",
         "http://sky.example.org:9090/EN/manual.php",
         false,
         false,
         {"http://sky.example.org:9090/EN/manual.php"},
         velmo::test::UnopenedAddresses::Told("http://sky.example.org:9090/EN/manual.php")},
        {"no mail program",
         "mailto:?subject=Hi&body=Dear%20friend",
         false,
         false,
         {"mailto:?subject=Hi&body=Dear%20friend"},
         velmo::test::UnopenedAddresses::Told("mailto:?subject=Hi&body=Dear%20friend")},
        {"no web or mail address", "file:///etc/passwd", true, false, {}, std::string(REFUSED) + "file:///etc/passwd"},
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> opened;
        std::vector<Box> boxes;
        SetUrlOpener([&](const CString& url) {
            opened.push_back(url.Str());
            return c.openerAnswer;
        });
        AfxSetMessageBoxAnswerer([&](const CString& text, const CString&, UINT type) {
            boxes.push_back({text.Str(), type});
            return IDOK;
        });
        EXPECT_EQ(OpenOrShowAddress(c.address), c.handedOn) << c.name;
        SetUrlOpener({});
        AfxSetMessageBoxAnswerer({});
        EXPECT_EQ(opened, c.opened) << c.name;
        if (c.box.empty())
            EXPECT_TRUE(boxes.empty()) << c.name;
        else
        {
            ASSERT_EQ(boxes.size(), 1u) << c.name;
            EXPECT_EQ(boxes[0].text, c.box) << c.name;
            EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONINFORMATION)) << c.name;
        }
    }
}

TEST(OpenAddress, BoxShowsALongAddressWholeInAReadOnlyField)
{
    std::string link = "mailto:?subject=Hi&body=";
    for (int i = 0; i < 40; ++i)
        link += "Dear%20friend%2C%20";
    SetUrlOpener([](const CString&) { return false; });
    QString notice, field;
    bool readOnly = false;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        for (const QLabel* label : box->findChildren<QLabel*>())
            notice += label->text();
        if (const auto* edit = box->findChild<QPlainTextEdit*>())
        {
            field = edit->toPlainText();
            readOnly = edit->isReadOnly();
        }
        if (auto* buttons = box->findChild<QDialogButtonBox*>())
            buttons->button(QDialogButtonBox::Ok)->click();
        box->close();
    });
    EXPECT_FALSE(OpenOrShowAddress(link.c_str()));
    QCoreApplication::processEvents();  // the step above runs here when no box came
    SetUrlOpener({});
    EXPECT_EQ(notice.toStdString(), "No program could open this address. You may copy it and open it yourself:");
    EXPECT_EQ(field.toStdString(), link);
    EXPECT_TRUE(readOnly);
}

}  // namespace
