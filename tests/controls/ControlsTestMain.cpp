// One application for the whole test program (fonts and windows need it).
#include <QApplication>

#include <gtest/gtest.h>

namespace {
class UiEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // QApplication keeps references to argc and argv for its lifetime, so they are static.
        static int argc = 1;
        static char name[] = "controls_test";
        static char* argv[] = {name, nullptr};
        // The offscreen platform lets windows exist without a display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        if (!QCoreApplication::instance())
            m_app = new QApplication(argc, argv);
    }
    void TearDown() override
    {
        delete m_app;
        m_app = nullptr;
    }

private:
    QApplication* m_app = nullptr;
};

// Registered during static initialisation; gtest takes ownership of the environment.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new UiEnvironment);
}  // namespace
