#include "app/VelmoRazoraridoz.h"

#include "platform/ui/Wnd.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <string>
#include <thread>
#include <vector>

namespace {

TEST(SettingsSaveFailure, ShownInAMessageBoxOnTheInterfaceThread)
{
    static int argc = 1;
    static char program[] = "app_tests";
    static char* argv[] = {program, nullptr};
    if (QApplication::instance() == nullptr)
        new QApplication(argc, argv);
    std::vector<std::string> shown;
    std::vector<std::thread::id> threads;
    AfxSetMessageBoxAnswerer([&](const CString& text, const CString&, UINT type) {
        shown.emplace_back(text.GetString());
        threads.push_back(std::this_thread::get_id());
        EXPECT_EQ(type & MB_ICONEXCLAMATION, UINT(MB_ICONEXCLAMATION));
        return IDOK;
    });
    std::thread worker([] { ShowSettingsSaveFailure("/home/u/.config/V/V.conf", "Permission denied"); });
    worker.join();
    EXPECT_TRUE(shown.empty()) << "never inside the failed write";
    QApplication::processEvents();
    AfxSetMessageBoxAnswerer({});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "The settings could not be saved.\n\n/home/u/.config/V/V.conf\nPermission denied");
    EXPECT_EQ(threads[0], std::this_thread::get_id());
}

}  // namespace
