// Dialogs ended or destroyed while a message or Qt event of one of their windows is still being
// dispatched: a posted command, a button click whose handler ends the dialog, a modeless dialog
// destroying itself from its own handler.

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>

#include "UiTestApp.h"
#include "UiTestRes.h"
#include "platform/ui/Afxwin.h"
#include "platform/ui/Timers.h"

namespace {
// A dialog whose OnInitDialog and button handlers run what the test gives them.
class CEndingDialog : public CDialog
{
public:
    CEndingDialog() : CDialog(IDD_TEST_DIALOG) {}
    // Runs after the base OnInitDialog, so the hook sees a built window whose modal loop has not
    // started yet.
    std::function<void(CEndingDialog&)> m_onInit;
    // Called from OnOther after "other" is logged, so the log shows the click reached the handler
    // even when the hook ends or destroys the dialog.
    std::function<void(CEndingDialog&)> m_onOther;
    std::vector<std::string> m_log;
    // Set only for a heap dialog: PostNcDestroy then marks the flag and deletes the object.
    bool* m_deleted = nullptr;

protected:
    BOOL OnInitDialog() override
    {
        // The base's return value is passed on unchanged, so the hook cannot alter which control
        // gets the default focus.
        const BOOL focusDefault = CDialog::OnInitDialog();
        if (m_onInit)
            m_onInit(*this);
        return focusDefault;
    }
    // The base PostNcDestroy is not called. A stack dialog, with m_deleted null, is left to its
    // own destructor.
    void PostNcDestroy() override
    {
        if (m_deleted)
        {
            *m_deleted = true;
            // The flag lives outside the object and is set before the delete, because nothing in
            // the object may be touched afterwards.
            delete this;
        }
    }
    afx_msg void OnOther()
    {
        m_log.push_back("other");
        if (m_onOther)
            m_onOther(*this);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CEndingDialog, CDialog)
ON_BN_CLICKED(IDC_T_OTHER, OnOther)
END_MESSAGE_MAP()

class DialogEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AfxSetTimerSource(&m_timers);
        // Every message box is answered IDOK at once, so no box can hold a modal loop open.
        AfxSetMessageBoxAnswerer([](const CString&, const CString&, UINT) { return IDOK; });
    }
    void TearDown() override
    {
        AfxSetMessageBoxAnswerer(nullptr);
        AfxSetTimerSource(nullptr);
        // The hooks are cleared first; then the events the test left queued are handled before the
        // next test starts.
        PumpEvents();
    }
    // A left click in the middle of the widget of control `id`, as Qt delivers it.
    static void Click(CWnd& dlg, UINT id)
    {
        CWnd* item = dlg.GetDlgItem(id);
        ASSERT_NE(item, nullptr);
        QPointer<QWidget> w = item->GetWidget();
        ASSERT_FALSE(w.isNull());
        const QPointF local(w->width() / 2.0, w->height() / 2.0);
        const QPointF global = w->mapToGlobal(local);
        QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        // If handling the press destroyed the control, the QPointer has turned null and the
        // release is not sent to a dead widget.
        if (w.isNull())
            return;
        QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &release);
    }
    // Installed as the timer source for each test and removed again in TearDown.
    CManualTimerSource m_timers;
};

TEST_F(DialogEnd, CommandPostedFromInitDialogEndsTheModalLoop)
{
    CEndingDialog dlg;
    // The command is posted, not sent, so it waits in the queue until DoModal's loop handles it;
    // the loop must end from inside itself.
    dlg.m_onInit = [](CEndingDialog& self) { self.PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // A null window handle after DoModal returns shows the window was destroyed, not only hidden.
    EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);
    PumpEvents();
    // The dialog runs again afterwards as a fresh window.
    dlg.m_onInit = nullptr;
    // A zero single-shot fires only once the second DoModal's loop spins, so EndDialog reaches a
    // running modal loop.
    QTimer::singleShot(0, [&dlg] { dlg.EndDialog(IDCANCEL); });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(DialogEnd, ButtonHandlersEndingTheModalDialog)
{
    struct Case
    {
        const char* name;
        std::function<void(CEndingDialog&)> handler;
        INT_PTR result;
    };
    // The three ways a handler ends the dialog: EndDialog called directly, IDOK sent and handled
    // through OnOK before the click returns, and IDCANCEL posted and handled by the loop after the
    // click has returned.
    const Case cases[] = {
        {"EndDialog", [](CEndingDialog& self) { self.EndDialog(41); }, 41},
        {"OnOK", [](CEndingDialog& self) { self.SendMessage(WM_COMMAND, IDOK, 0); }, IDOK},
        {"posted cancel", [](CEndingDialog& self) { self.PostMessage(WM_COMMAND, IDCANCEL, 0); }, IDCANCEL},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CEndingDialog dlg;
        dlg.m_onOther = c.handler;
        // The click is delivered from inside the modal loop, while DoModal is running.
        QTimer::singleShot(0, [&dlg] { Click(dlg, IDC_T_OTHER); });
        EXPECT_EQ(dlg.DoModal(), c.result);
        // The handler ran exactly once, even though the dialog ended during its click.
        EXPECT_EQ(dlg.m_log, (std::vector<std::string>{"other"}));
        EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);
        PumpEvents();
    }
}

TEST_F(DialogEnd, CancelButtonClickEndsTheModalDialog)
{
    CEndingDialog dlg;
    QTimer::singleShot(0, [&dlg] { Click(dlg, IDCANCEL); });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(dlg.m_log.empty());
}

TEST_F(DialogEnd, DestroyingTheModalDialogsWindowEndsItsLoop)
{
    struct Case
    {
        const char* name;
        std::function<void(CEndingDialog&, CWnd& owner)> handler;
        INT_PTR result;
    };
    // Destroying the window without EndDialog returns -1. An EndDialog result given before the
    // destruction is kept. Destroying the owner takes the owned dialog's window with it.
    const Case cases[] = {
        {"destroyed by its own handler", [](CEndingDialog& self, CWnd&) { self.DestroyWindow(); }, -1},
        {"ended, then destroyed",
         [](CEndingDialog& self, CWnd&) {
             self.EndDialog(41);
             self.DestroyWindow();
         },
         41},
        {"destroyed with its owner", [](CEndingDialog&, CWnd& owner) { owner.DestroyWindow(); }, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CWnd owner;
        ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP, CRect(0, 0, 200, 150), nullptr, 0));
        CEndingDialog dlg;
        // The owner must be set before DoModal, so that destroying it also destroys the dialog.
        dlg.m_pParentWnd = &owner;
        dlg.m_onOther = [&c, &owner](CEndingDialog& self) { c.handler(self, owner); };
        QTimer::singleShot(0, [&dlg] { Click(dlg, IDC_T_OTHER); });
        // Without the fix the loop would wait for ever: fail instead.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        // After 10 seconds the watchdog ends a loop that outlived its window with -2, so a hang
        // shows as a failed expectation instead of a test that never returns.
        QObject::connect(&watchdog, &QTimer::timeout, [&dlg] {
            ADD_FAILURE() << "the modal loop outlived the dialog's window";
            dlg.EndDialog(-2);
        });
        watchdog.start(10000);
        EXPECT_EQ(dlg.DoModal(), c.result);
        EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);
        EXPECT_EQ(dlg.m_log, (std::vector<std::string>{"other"}));
        // After the loop ends the dialog is no longer modal, whichever way its window went.
        EXPECT_FALSE(dlg.IsModal());
        PumpEvents();
    }
}

TEST_F(DialogEnd, ModalDialogOpenedAndEndedFromAButtonOfAModelessOne)
{
    CEndingDialog outer;
    ASSERT_TRUE(outer.Create(IDD_TEST_DIALOG));
    INT_PTR inner = 0;
    outer.m_onOther = [&inner](CEndingDialog&) {
        CEndingDialog dlg;
        dlg.m_onInit = [](CEndingDialog& self) { self.PostMessage(WM_COMMAND, IDOK, 0); };
        // A modal loop nested inside the modeless dialog's click handler; it ends itself through
        // the command posted from its OnInitDialog.
        inner = dlg.DoModal();
    };
    // Click returns only after the nested DoModal has run and returned, because the loop runs
    // inside the click's handler.
    Click(outer, IDC_T_OTHER);
    EXPECT_EQ(inner, IDOK);
    PumpEvents();
    EXPECT_TRUE(outer.DestroyWindow());
}

TEST_F(DialogEnd, ModelessDialogDestroyingItselfFromAButtonHandler)
{
    // A dialog object that outlives its window.
    CEndingDialog kept;
    ASSERT_TRUE(kept.Create(IDD_TEST_DIALOG));
    kept.ShowWindow(SW_SHOW);
    kept.m_onOther = [](CEndingDialog& self) { self.DestroyWindow(); };
    // The window is destroyed while its own click is still being handled; the object stays, so its
    // log can be read afterwards.
    Click(kept, IDC_T_OTHER);
    EXPECT_EQ(kept.GetSafeHwnd(), nullptr);
    EXPECT_EQ(kept.m_log, (std::vector<std::string>{"other"}));
    PumpEvents();

    // A heap dialog that deletes itself with its window, while the click is still on the stack.
    bool deleted = false;
    auto* self = new CEndingDialog;
    self->m_deleted = &deleted;
    ASSERT_TRUE(self->Create(IDD_TEST_DIALOG));
    self->ShowWindow(SW_SHOW);
    self->m_onOther = [](CEndingDialog& d) { d.DestroyWindow(); };
    // Click must not touch the widget after the handler destroyed it. Only the QPointer in Click
    // can be read once the object is gone.
    Click(*self, IDC_T_OTHER);
    EXPECT_TRUE(deleted);
    PumpEvents();
}
}  // namespace
