#include "UiTestApp.h"

#include <memory>

#include "platform/ui/Wnd.h"

namespace {
std::unique_ptr<QApplication> g_app;
int g_argc = 1;
char g_arg0[] = "velmo_ui_tests";
char* g_argv[] = {g_arg0, nullptr};

[[maybe_unused]] ::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new CUiTestEnvironment);
}  // namespace

void CUiTestEnvironment::SetUp()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    g_app = std::make_unique<QApplication>(g_argc, g_argv);
}

void CUiTestEnvironment::TearDown()
{
    AfxPumpPendingMessages();
    g_app.reset();
}

void PumpEvents()
{
    AfxPumpPendingMessages();
}
