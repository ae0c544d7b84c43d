#pragma once
// Inside the window layer: a modal window that stays on screen with its owner while its loop runs.

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace velmo::ui {
// While it lives, `modal` or its owner minimised by the window manager (some keep a minimise
// button on every dialog, whatever the window asks for, and take the owner along) come back at
// once, the modal window on top: without a panel the program would be gone from the screen.
class CModalWindowKeeper : public QObject
{
public:
    explicit CModalWindowKeeper(QWidget* modal);
    ~CModalWindowKeeper() override;
    CModalWindowKeeper(const CModalWindowKeeper&) = delete;
    CModalWindowKeeper& operator=(const CModalWindowKeeper&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Restore();

    QPointer<QWidget> m_modal;
    QPointer<QWidget> m_owner;  // the window the modal one belongs to, if any
    bool m_bRestorePending = false;
};
}  // namespace velmo::ui
