#include "platform/ui/KeyLocks.h"

#include <QGuiApplication>
#include <utility>

// X11's headers come last: their macros (None, Bool, Status...) clash with Qt's names.
#if defined(VELMO_HAVE_X11) && QT_CONFIG(xcb)
#include <X11/XKBlib.h>
#define VELMO_READ_X11_LOCKS 1
#endif

namespace {
velmo::ui::KeyLockSource g_source;

#ifdef VELMO_READ_X11_LOCKS
// The indicators of the core keyboard on the application's X display, by name. Which indicator
// bit stands for which lock is asked once; each reading is then one request.
unsigned X11KeyLocks()
{
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 != nullptr ? x11->display() : nullptr;
    if (display == nullptr)
        return 0;
    struct Indicator
    {
        const char* name;
        unsigned lock;
        unsigned long bit;  // in the keyboard's indicator state, 0 when it has none of that name
    };
    static Display* known = nullptr;
    static Indicator indicators[] = {{"Caps Lock", velmo::ui::KEY_LOCK_CAPS, 0},
                                     {"Num Lock", velmo::ui::KEY_LOCK_NUM, 0},
                                     {"Scroll Lock", velmo::ui::KEY_LOCK_SCROLL, 0}};
    if (known != display)
    {
        known = display;
        for (Indicator& indicator : indicators)
        {
            // Only existing names: a missing indicator is no lock, not a new atom.
            const Atom name = XInternAtom(display, indicator.name, True);
            int index = -1;
            indicator.bit = 0;
            if (name != 0 && XkbGetNamedIndicator(display, name, &index, nullptr, nullptr, nullptr) && index >= 0 &&
                index < 32)
                indicator.bit = 1ul << index;
        }
    }
    unsigned int state = 0;
    if (XkbGetIndicatorState(display, XkbUseCoreKbd, &state) != 0)
        return 0;
    unsigned locks = 0;
    for (const Indicator& indicator : indicators)
        if ((state & indicator.bit) != 0)
            locks |= indicator.lock;
    return locks;
}
#endif

unsigned SystemKeyLocks()
{
#ifdef VELMO_READ_X11_LOCKS
    return X11KeyLocks();
#else
    return 0;
#endif
}
}  // namespace

namespace velmo::ui {
void SetKeyLockSource(KeyLockSource source)
{
    g_source = std::move(source);
}

unsigned KeyLocksOn()
{
    return g_source ? g_source() : SystemKeyLocks();
}
}  // namespace velmo::ui
