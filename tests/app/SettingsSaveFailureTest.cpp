#include "app/VelmoRazoraridoz.h"

#include "platform/ui/Wnd.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// What the settings store tells from any thread is shown in a box on the interface thread.
TEST(SettingsNotices, ShownInAMessageBoxOnTheInterfaceThread)
{
    static int argc = 1;
    static char program[] = "app_tests";
    static char* argv[] = {program, nullptr};
    if (QApplication::instance() == nullptr)
        new QApplication(argc, argv);
    const struct
    {
        const char* name;
        std::function<void()> tell;
        const char* text;
    } rows[] = {
        {"a save that failed", [] { ShowSettingsSaveFailure("/home/u/.config/V/V.conf", "Permission denied"); },
         "The settings could not be saved.\n\n/home/u/.config/V/V.conf\nPermission denied"},
        {"a damaged file copied aside",
         [] { ShowSettingsDamaged("/home/u/.config/V/V.conf", "/home/u/.config/V/V.conf.damaged-20260320-213015"); },
         "The settings file was damaged. A copy of it is kept:\n\n/home/u/.config/V/V.conf.damaged-20260320-213015"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        std::vector<std::string> shown;
        std::vector<std::thread::id> threads;
        AfxSetMessageBoxAnswerer([&](const CString& text, const CString&, UINT type) {
            shown.emplace_back(text.GetString());
            threads.push_back(std::this_thread::get_id());
            EXPECT_EQ(type & MB_ICONEXCLAMATION, UINT(MB_ICONEXCLAMATION));
            return IDOK;
        });
        std::thread worker(row.tell);
        worker.join();
        EXPECT_TRUE(shown.empty()) << "never inside the settings' own call";
        QApplication::processEvents();
        AfxSetMessageBoxAnswerer({});
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0], row.text);
        EXPECT_EQ(threads[0], std::this_thread::get_id());
    }
}

}  // namespace
