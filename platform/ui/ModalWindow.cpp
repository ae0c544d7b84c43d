#include "platform/ui/ModalWindow.h"

#include <QEvent>
#include <QMetaObject>

namespace velmo::ui {
namespace {
void Unminimise(QWidget* window)
{
    if (window != nullptr && window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
}
}  // namespace

CModalWindowKeeper::CModalWindowKeeper(QWidget* modal)
    : m_modal(modal), m_owner(modal->parentWidget() != nullptr ? modal->parentWidget()->window() : nullptr)
{
    m_modal->installEventFilter(this);
    if (m_owner)
        m_owner->installEventFilter(this);
}

CModalWindowKeeper::~CModalWindowKeeper()
{
    if (m_modal)
        m_modal->removeEventFilter(this);
    if (m_owner)
        m_owner->removeEventFilter(this);
}

bool CModalWindowKeeper::eventFilter(QObject* watched, QEvent* e)
{
    // Put back once the window manager's change is through, not in the middle of it.
    if (e->type() == QEvent::WindowStateChange && static_cast<QWidget*>(watched)->isMinimized() && !m_bRestorePending)
    {
        m_bRestorePending = true;
        QMetaObject::invokeMethod(this, &CModalWindowKeeper::Restore, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, e);
}

void CModalWindowKeeper::Restore()
{
    m_bRestorePending = false;
    Unminimise(m_owner);
    Unminimise(m_modal);
    if (m_modal && m_modal->isVisible())
    {
        m_modal->raise();
        m_modal->activateWindow();
    }
}
}  // namespace velmo::ui
