// The sample application: run it to see the window layer at work.

#include <QApplication>

#include "SampleApp.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    CSampleWindow window;
    if (!window.CreateSample(640, 400))
        return 1;
    window.ShowWindow(SW_SHOW);
    return QApplication::exec();
}
