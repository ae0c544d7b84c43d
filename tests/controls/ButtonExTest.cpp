// Tests of the owner-drawn push button's images, cursor, tips and pop-up menu.
#include "controls/ButtonEx.h"

#include <QImage>

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "platform/frame/Icons.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiQt.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Timers.h"

namespace {
// Resources of tests/fixtures/controls/ToolBarTest.rc.
constexpr WORD kIconStripes = 3101;  // 16 x 16: columns 0-3 transparent, red, green, blue, black bands of 3
constexpr WORD kIconYellow = 3102;   // 16 x 16: columns 0-3 transparent, the rest yellow
constexpr WORD kCursor = 3103;
constexpr UINT kMenu = 3110;  // pop-up "Actions": Open, separator, Print, Paste, Save (grey), Fish && Chips
constexpr UINT kMenuWithoutPopup = 3111;
constexpr UINT kMenuToolBar = 3120;  // images for 3202 and 3204
constexpr UINT kToolBarWithoutBitmap = 3121;
constexpr int kTipString = 3130;
constexpr WORD kStripBitmap = 147;  // 48 x 24: magenta band, red; magenta band, blue
constexpr UINT kCmdOpen = 3201, kCmdPrint = 3202, kCmdSave = 3204;
constexpr WORD kMissing = 9999;

constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr UINT kButtonId = 1101;

class TestButton : public CButtonEx
{
public:
    using CButtonEx::m_bMenuShown;
    using CButtonEx::m_hButtonCursor;
    using CButtonEx::m_hWndMenuTarget;
    using CButtonEx::m_icon;
    using CButtonEx::m_image;
    using CButtonEx::m_menu;
    using CButtonEx::m_tipCtrl;
};

// Keeps the commands it receives (after its own handling, which reflects notifications).
class RecordingParent : public CWnd
{
public:
    std::vector<std::pair<WPARAM, LPARAM>> commands;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        const BOOL handled = CWnd::OnCommand(wParam, lParam);
        commands.emplace_back(wParam, lParam);
        return handled;
    }
};

COLORREF Face()
{
    return GetSysColor(COLOR_BTNFACE);
}

class ButtonExTest : public ::testing::Test
{
protected:
    void Create(int width, int height, DWORD type = BS_PUSHBUTTON, LPCTSTR caption = "")
    {
        // A fresh button object each time: a table's cases share nothing.
        m_holder.emplace();
        m_parent.commands.clear();
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
        ASSERT_TRUE(m_plain.Create(caption, WS_CHILD | WS_VISIBLE | type, CRect(10, 10, 10 + width, 10 + height),
                                   &m_parent, kButtonId));
        ASSERT_TRUE(Button().SubclassDlgItem(kButtonId, &m_parent));
    }
    void TearDown() override
    {
        AfxSetPopupMenuChooser({});
        SetUrlOpener({});
        CDrawnMenu::SetDrawStyle(FALSE);
        if (m_parent.GetSafeHwnd())
            m_parent.DestroyWindow();
    }

    // The button drawn in `state` into a picture of its own size.
    QImage Draw(UINT state)
    {
        CRect window;
        Button().GetWindowRect(&window);
        QImage image(window.Width(), window.Height(), QImage::Format_RGB32);
        image.fill(0xff000000u);
        HDC dc = GdiCreateImageDC(&image);
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_BUTTON;
        dis.CtlID = kButtonId;
        dis.itemState = state;
        dis.hwndItem = Button().m_hWnd;
        dis.hDC = dc;
        dis.rcItem = RECT{0, 0, window.Width(), window.Height()};
        Button().DrawItem(&dis);
        DeleteDC(dc);
        return image;
    }

    void Hover() { Button().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(2, 2)); }

    // A queued message to the button, as the message loop hands it on.
    void Queue(UINT message, WPARAM wParam, LPARAM lParam)
    {
        MSG msg{Button().m_hWnd, message, wParam, lParam, 0, {0, 0}};
        CWnd::WalkPreTranslateTree(nullptr, &msg);
    }

    TestButton& Button() { return *m_holder; }

    RecordingParent m_parent;
    CButton m_plain;
    std::optional<TestButton> m_holder;
};

COLORREF At(const QImage& image, int x, int y)
{
    return GdiRgbToColor(image.pixel(x, y));
}

HICON LoadIconResource(WORD id)
{
    return static_cast<HICON>(::LoadImage(nullptr, MAKEINTRESOURCE(id), IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR));
}

// ---- Icons ----

// A 40 x 20 button without caption centres its 16 x 16 icon at (12, 2), one pixel further when
// pressed. Column 8 of the striped icon is green; columns 0-3 are transparent.
struct IconCase
{
    const char* name;
    int normal;  // normal icon id, 0 or BTNEX_GREY_ICON
    bool hover;
    UINT state;
    int x, y;  // a pixel of the button
    COLORREF want;
};

TEST_F(ButtonExTest, IconChosenByStateAndPlaced)
{
    const COLORREF shadow = GetSysColor(COLOR_3DSHADOW);
    const IconCase cases[] = {
        {"normal icon when neither hot nor pressed", kIconYellow, false, 0, 12 + 8, 2 + 5, RGB(255, 255, 0)},
        {"hot icon when hovered", kIconYellow, true, 0, 12 + 8, 2 + 5, RGB(0, 255, 0)},
        {"hot icon pressed, one pixel further", kIconYellow, false, ODS_SELECTED, 13 + 8, 3 + 5, RGB(0, 255, 0)},
        {"pressed: red band starts one pixel later", kIconYellow, false, ODS_SELECTED, 12 + 4, 2 + 5, Face()},
        {"hot icon alone serves as normal", 0, false, 0, 12 + 5, 2 + 5, RGB(255, 0, 0)},
        {"transparent band shows the face", kIconYellow, false, 0, 12 + 1, 2 + 5, Face()},
        {"disabled: ink embossed in shadow", 0, false, ODS_DISABLED, 12 + 5, 2 + 5, shadow},
        {"disabled: transparent band stays face", 0, false, ODS_DISABLED, 12 + 1, 2 + 5, Face()},
        {"grey copy of red", BTNEX_GREY_ICON, false, 0, 12 + 5, 2 + 5, RGB(76, 76, 76)},
        {"grey copy of green", BTNEX_GREY_ICON, false, 0, 12 + 8, 2 + 5, RGB(149, 149, 149)},
        {"grey copy of blue", BTNEX_GREY_ICON, false, 0, 12 + 11, 2 + 5, RGB(29, 29, 29)},
        {"grey copy keeps black", BTNEX_GREY_ICON, false, 0, 12 + 14, 2 + 5, RGB(0, 0, 0)},
        {"grey copy keeps transparency", BTNEX_GREY_ICON, false, 0, 12 + 1, 2 + 5, Face()},
        {"grey copy: hot icon when hovered", BTNEX_GREY_ICON, true, 0, 12 + 5, 2 + 5, RGB(255, 0, 0)},
    };
    for (const IconCase& c : cases)
    {
        Create(40, 20);
        ASSERT_EQ(Button().LoadImageIcons(kIconStripes, c.normal), BTNEX_OK) << c.name;
        EXPECT_EQ(Button().m_icon[0].cx, 16u) << c.name;
        EXPECT_EQ(Button().m_icon[0].cy, 16u) << c.name;
        EXPECT_EQ(Button().m_icon[1].hIcon != nullptr, c.normal != 0) << c.name;
        if (c.hover)
            Hover();
        EXPECT_EQ(At(Draw(c.state), c.x, c.y), c.want) << c.name;
        m_parent.DestroyWindow();
    }
}

TEST_F(ButtonExTest, IconLeftOfCaptionMovesTheCaption)
{
    Create(80, 24, BS_PUSHBUTTON, "Go");
    ASSERT_EQ(Button().LoadImageIcons(kIconStripes, 0), BTNEX_OK);
    const QImage image = Draw(0);
    // Image left += 3, top += (24 - 16) / 2.
    EXPECT_EQ(At(image, 3 + 5, 4 + 5), RGB(255, 0, 0));
    EXPECT_EQ(At(image, 3 + 1, 4 + 5), Face());
}

TEST_F(ButtonExTest, FailedIconsLeaveNoImage)
{
    struct Case
    {
        const char* name;
        WORD hot;
        int normal;
    } const cases[] = {
        {"missing hot icon", kMissing, 0},
        {"missing hot icon with a grey copy asked for", kMissing, BTNEX_GREY_ICON},
        {"missing normal icon", kIconStripes, kMissing},
    };
    for (const Case& c : cases)
    {
        Create(40, 20);
        ASSERT_EQ(Button().LoadImageBitmaps(kStripBitmap, kMagenta, 0, 0), BTNEX_OK) << c.name;
        EXPECT_EQ(Button().LoadImageIcons(c.hot, c.normal), BTNEX_BAD_RESOURCE) << c.name;
        EXPECT_EQ(Button().m_icon[0].hIcon, nullptr) << c.name;
        EXPECT_EQ(Button().m_icon[1].hIcon, nullptr) << c.name;
        EXPECT_EQ(Button().m_image[0].hBitmap, nullptr) << c.name;
        m_parent.DestroyWindow();
    }
}

TEST_F(ButtonExTest, IconWithoutPictureIsRejected)
{
    Create(40, 20);
    HICON normal = LoadIconResource(kIconYellow);
    // A shape cursor has no picture to query; the platform's shared handle is not freed.
    HCURSOR arrow = AfxLoadStandardCursor(IDC_ARROW);
    EXPECT_EQ(Button().SetImageIcons(arrow, normal), BTNEX_BAD_RESOURCE);
    EXPECT_EQ(Button().m_icon[0].hIcon, nullptr);
    EXPECT_EQ(Button().m_icon[1].hIcon, nullptr);
    EXPECT_FALSE(::DestroyIcon(normal));  // the button took it and freed it
    EXPECT_EQ(AfxLoadStandardCursor(IDC_ARROW), arrow);
    EXPECT_EQ(Button().SetImageIcons(arrow, GreyIconHandle()), BTNEX_BAD_RESOURCE);
}

TEST_F(ButtonExTest, ButtonFreesTheIconsItOwns)
{
    HICON hot = LoadIconResource(kIconStripes);
    HICON normal = LoadIconResource(kIconYellow);
    HICON unused = LoadIconResource(kIconYellow);
    ASSERT_NE(hot, nullptr);
    {
        TestButton button;
        EXPECT_EQ(button.SetImageIcons(hot, normal), BTNEX_OK);
        EXPECT_EQ(button.SetImageIcons(nullptr, unused), BTNEX_OK);
        // Replaced, and the normal icon given without a hot one: all three freed.
        EXPECT_FALSE(::DestroyIcon(hot));
        EXPECT_FALSE(::DestroyIcon(normal));
        EXPECT_FALSE(::DestroyIcon(unused));
        hot = LoadIconResource(kIconStripes);
        EXPECT_EQ(button.SetImageIcons(hot, GreyIconHandle()), BTNEX_OK);
    }
    EXPECT_FALSE(::DestroyIcon(hot));  // freed by the destructor
}

TEST_F(ButtonExTest, IconsAndBitmapsExcludeEachOther)
{
    Create(40, 20);
    ASSERT_EQ(Button().LoadImageIcons(kIconStripes, 0), BTNEX_OK);
    ASSERT_EQ(Button().LoadImageBitmaps(kStripBitmap, kMagenta, 0, 0), BTNEX_OK);
    EXPECT_EQ(Button().m_icon[0].hIcon, nullptr);
    ASSERT_EQ(Button().LoadImageIcons(kIconStripes, 0), BTNEX_OK);
    EXPECT_EQ(Button().m_image[0].hBitmap, nullptr);
}

// ---- Bitmaps ----

// The 48 x 24 strip centred in a 60 x 30 button at (6, 3).
TEST_F(ButtonExTest, BitmapNormalAndDisabled)
{
    Create(60, 30);
    ASSERT_EQ(Button().LoadImageBitmaps(kStripBitmap, kMagenta, 0, 0), BTNEX_OK);
    const QImage normal = Draw(0);
    EXPECT_EQ(At(normal, 6 + 1, 3 + 5), Face());
    EXPECT_EQ(At(normal, 6 + 10, 3 + 5), RGB(255, 0, 0));
    EXPECT_EQ(At(normal, 6 + 30, 3 + 5), RGB(0, 0, 255));
    // Disabled: the picture on white, embossed: its ink in shadow with a highlight one pixel
    // down and right of it; the transparent band (white) shows the face.
    const QImage disabled = Draw(ODS_DISABLED);
    EXPECT_EQ(At(disabled, 6 + 10, 3 + 5), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(At(disabled, 6 + 30, 3 + 5), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(At(disabled, 6 + 24, 3 + 5), GetSysColor(COLOR_3DHILIGHT));
    EXPECT_EQ(At(disabled, 6 + 1, 3 + 5), Face());
}

TEST_F(ButtonExTest, FailedBitmapsLeaveNoImageAndNoLeak)
{
    Create(40, 20);
    EXPECT_EQ(Button().LoadImageBitmaps(kMissing, kMagenta, 0, 0), BTNEX_BAD_RESOURCE);
    EXPECT_EQ(Button().LoadImageBitmaps(kStripBitmap, kMagenta, kMissing, 0), BTNEX_BAD_RESOURCE);
    EXPECT_EQ(Button().m_image[0].hBitmap, nullptr);
    // A normal bitmap given without a hot one is the button's, and freed.
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(0xffff0000u);
    HBITMAP normal = GdiCreateBitmapFromImage(picture, false);
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(Button().SetImageBitmaps(nullptr, 0, normal, 0), BTNEX_OK);
    BITMAP description{};
    EXPECT_EQ(::GetObject(normal, sizeof(BITMAP), &description), 0);
}

// ---- Cursor ----

TEST_F(ButtonExTest, ButtonCursorShownOwnedAndFreed)
{
    Create(40, 20);
    EXPECT_EQ(Button().SetButtonCursor(kMissing), BTNEX_BAD_RESOURCE);
    EXPECT_EQ(Button().m_hButtonCursor, nullptr);

    ASSERT_EQ(Button().SetButtonCursor(kCursor), BTNEX_OK);
    HCURSOR first = Button().m_hButtonCursor;
    ASSERT_NE(first, nullptr);
    ::SetCursor(nullptr);
    EXPECT_TRUE(Button().SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(Button().m_hWnd),
                                     MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    EXPECT_EQ(::GetCursor(), first);
    ICONINFO info{};
    ASSERT_TRUE(::GetIconInfo(first, &info));
    EXPECT_FALSE(info.fIcon);
    ::DeleteObject(info.hbmMask);
    ::DeleteObject(info.hbmColor);

    ASSERT_EQ(Button().SetButtonCursor(kCursor), BTNEX_OK);
    HCURSOR second = Button().m_hButtonCursor;
    EXPECT_FALSE(::DestroyCursor(first));  // replaced: freed
    EXPECT_EQ(Button().SetButtonCursor(0), BTNEX_OK);
    EXPECT_EQ(Button().m_hButtonCursor, nullptr);
    EXPECT_FALSE(::DestroyCursor(second));
    ::SetCursor(nullptr);
}

// ---- Tips ----

TEST_F(ButtonExTest, FirstQueuedMessageCreatesAnInactiveTip)
{
    Create(40, 20);
    EXPECT_EQ(Button().m_tipCtrl.GetSafeHwnd(), nullptr);
    Queue(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    ASSERT_NE(Button().m_tipCtrl.GetSafeHwnd(), nullptr);
    EXPECT_EQ(Button().m_tipCtrl.GetToolCount(), 0);
    EXPECT_EQ(Button().m_tipCtrl.SetMaxTipWidth(400), 400);
    // Activating a tip window without a tool does nothing.
    Button().ActivateTip(TRUE);
    Queue(WM_MOUSEMOVE, 0, MAKELPARAM(6, 6));
    EXPECT_TRUE(Button().m_tipCtrl.GetShownText().IsEmpty());
}

TEST_F(ButtonExTest, TipTextRegistersOnceAndFollowsTheMouse)
{
    CManualTimerSource timers;
    AfxSetTimerSource(&timers);
    Create(40, 20);
    Button().SetTipText(static_cast<LPCTSTR>(nullptr), TRUE);
    EXPECT_EQ(Button().m_tipCtrl.GetSafeHwnd(), nullptr);
    Button().SetTipText(kMissing, TRUE);  // an empty string-table entry
    EXPECT_EQ(Button().m_tipCtrl.GetSafeHwnd(), nullptr);

    // The pointer moves to (x, y) and rests there for the tip's initial delay.
    const auto rest = [this, &timers](int x, int y) {
        Queue(WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
        timers.Advance(500);
        return Button().m_tipCtrl.GetShownText();
    };
    Button().SetTipText("First", FALSE);
    EXPECT_TRUE(rest(4, 4).IsEmpty());  // registered inactive
    Button().SetTipText(kTipString, TRUE);
    EXPECT_EQ(Button().m_tipCtrl.GetToolCount(), 1);
    CString text;
    Button().m_tipCtrl.GetText(text, &Button(), 1);
    EXPECT_STREQ(text.GetString(), "Tip from the string table");

    Queue(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    timers.Advance(499);
    EXPECT_TRUE(Button().m_tipCtrl.GetShownText().IsEmpty());  // not before the delay
    timers.Advance(1);
    EXPECT_STREQ(Button().m_tipCtrl.GetShownText().GetString(), "Tip from the string table");
    Button().ActivateTip(FALSE);
    EXPECT_TRUE(rest(6, 6).IsEmpty());
    Button().SetTipText("Second", TRUE);
    EXPECT_STREQ(rest(7, 7).GetString(), "Second");
    Button().m_tipCtrl.Pop();
    AfxSetTimerSource(nullptr);
}

TEST(ButtonExTipWithoutWindow, SetTipTextBeforeSubclassingDoesNothing)
{
    TestButton button;
    button.SetTipText("Early", TRUE);
    EXPECT_EQ(button.m_tipCtrl.GetSafeHwnd(), nullptr);
}

// ---- Pop-up menu ----

TEST_F(ButtonExTest, ClickOpensTheMenuBelowTheButtonAndPostsTheChoice)
{
    Create(40, 20);
    ASSERT_EQ(Button().SetPopupMenu(kMenu, m_parent.m_hWnd, TRUE, kMenuToolBar, 16, 16, kMagenta), BTNEX_OK);
    EXPECT_EQ(Button().m_hWndMenuTarget, m_parent.m_hWnd);
    EXPECT_TRUE(CDrawnMenu::GetDrawStyle());
    EXPECT_EQ(Button().m_menu.GetImageIndex(kCmdPrint), 0);
    EXPECT_EQ(Button().m_menu.GetImageIndex(kCmdSave), 1);
    EXPECT_EQ(Button().m_menu.GetImageIndex(kCmdOpen), -1);

    CRect window;
    Button().GetWindowRect(&window);
    int calls = 0;
    AfxSetPopupMenuChooser([&](HMENU menu, UINT flags, CPoint point) {
        ++calls;
        EXPECT_EQ(menu, Button().m_menu.GetSubMenu(0)->GetSafeHmenu());
        EXPECT_EQ(flags, 0x182u);
        EXPECT_EQ(point, CPoint(window.left, window.bottom));
        // Drawn pressed (the sunken border) while the menu is open.
        EXPECT_TRUE(Button().m_bMenuShown);
        EXPECT_EQ(At(Draw(0), 0, 0), GetSysColor(COLOR_BTNSHADOW));
        return kCmdPrint;
    });
    Button().SendMessage(BM_CLICK);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(Button().m_bMenuShown);
    EXPECT_NE(At(Draw(0), 0, 0), GetSysColor(COLOR_BTNSHADOW));
    // The parent had BN_CLICKED at once; the command arrives queued.
    ASSERT_EQ(m_parent.commands.size(), 1u);
    EXPECT_EQ(m_parent.commands[0].first, MAKEWPARAM(kButtonId, BN_CLICKED));
    AfxPumpPendingMessages();
    ASSERT_EQ(m_parent.commands.size(), 2u);
    EXPECT_EQ(m_parent.commands[1], std::make_pair(MAKEWPARAM(kCmdPrint, 0), LPARAM(0)));

    AfxSetPopupMenuChooser([](HMENU, UINT, CPoint) { return 0u; });
    Button().SendMessage(BM_CLICK);
    AfxPumpPendingMessages();
    EXPECT_EQ(m_parent.commands.size(), 3u);  // the click only
}

TEST_F(ButtonExTest, MenuSetupFailuresLeaveNoMenu)
{
    struct Case
    {
        const char* name;
        UINT menu;
        UINT toolBar;
    } const cases[] = {
        {"missing menu", kMissing, 0},
        {"missing tool bar", kMenu, kMissing},
        {"tool bar without bitmap", kMenu, kToolBarWithoutBitmap},
    };
    for (const Case& c : cases)
    {
        Create(40, 20);
        ASSERT_EQ(Button().SetPopupMenu(kMenu, m_parent.m_hWnd, FALSE, 0, 0, 0, 0), BTNEX_OK) << c.name;
        EXPECT_EQ(Button().SetPopupMenu(c.menu, m_parent.m_hWnd, FALSE, c.toolBar, 16, 16, kMagenta),
                  BTNEX_BAD_RESOURCE)
            << c.name;
        EXPECT_EQ(Button().m_menu.GetSafeHmenu(), nullptr) << c.name;
        EXPECT_EQ(Button().m_hWndMenuTarget, nullptr) << c.name;
        m_parent.DestroyWindow();
    }
}

// What a click does in each mode: check-box mode ignores menu and link; a menu comes before a
// link; SetPopupMenu(0) removes the menu; a menu without a pop-up opens nothing.
struct ClickCase
{
    const char* name;
    DWORD type;
    UINT menu;
    const char* link;
    bool menuOpened;
    bool linkOpened;
    int checkAfter;
};

TEST_F(ButtonExTest, ClickByMode)
{
    const ClickCase cases[] = {
        {"check box", BS_CHECKBOX, kMenu, "https://example.org/", false, false, 1},
        {"menu before link", BS_PUSHBUTTON, kMenu, "https://example.org/", true, false, 0},
        {"link", BS_PUSHBUTTON, 0, "https://example.org/", false, true, 0},
        {"menu without pop-up", BS_PUSHBUTTON, kMenuWithoutPopup, nullptr, false, false, 0},
        {"nothing", BS_PUSHBUTTON, 0, nullptr, false, false, 0},
    };
    for (const ClickCase& c : cases)
    {
        Create(40, 20, c.type);
        ASSERT_EQ(Button().SetPopupMenu(kMenu, m_parent.m_hWnd, FALSE, 0, 0, 0, 0), BTNEX_OK);
        ASSERT_EQ(Button().SetPopupMenu(c.menu, m_parent.m_hWnd, FALSE, 0, 0, 0, 0), BTNEX_OK) << c.name;
        Button().SetLink(c.link);
        bool menuOpened = false, linkOpened = false;
        AfxSetPopupMenuChooser([&](HMENU, UINT, CPoint) {
            menuOpened = true;
            return 0u;
        });
        SetUrlOpener([&](const CString&) { return linkOpened = true; });
        m_parent.commands.clear();
        Button().SendMessage(BM_CLICK);
        EXPECT_EQ(menuOpened, c.menuOpened) << c.name;
        EXPECT_EQ(linkOpened, c.linkOpened) << c.name;
        EXPECT_EQ(Button().GetCheckState(), c.checkAfter) << c.name;
        EXPECT_EQ(m_parent.commands.size(), 1u) << c.name;  // BN_CLICKED
        m_parent.DestroyWindow();
    }
}

// WM_MENUCHAR on the menu's pop-up (positions: 0 Open, 1 separator, 2 Print, 3 Paste, 4 Save
// (grey), 5 "Fish && &Chips").
TEST_F(ButtonExTest, MenuCharFindsTheMnemonic)
{
    Create(40, 20);
    ASSERT_EQ(Button().SetPopupMenu(kMenu, m_parent.m_hWnd, FALSE, 0, 0, 0, 0), BTNEX_OK);
    const auto popup = reinterpret_cast<LPARAM>(Button().m_menu.GetSubMenu(0)->GetSafeHmenu());
    struct Case
    {
        const char* name;
        UINT ch;
        LRESULT want;
    } const cases[] = {
        {"one match executes", 'o', MAKELRESULT(0, MNC_EXECUTE)},
        {"case-blind", 'O', MAKELRESULT(0, MNC_EXECUTE)},
        {"two matches select the first", 'p', MAKELRESULT(2, MNC_SELECT)},
        {"grey item is skipped", 's', MAKELRESULT(0, MNC_IGNORE)},
        {"after a doubled ampersand", 'c', MAKELRESULT(5, MNC_EXECUTE)},
        {"a doubled ampersand is no mnemonic", '&', MAKELRESULT(0, MNC_IGNORE)},
        {"no match", 'x', MAKELRESULT(0, MNC_IGNORE)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Button().SendMessage(WM_MENUCHAR, MAKEWPARAM(c.ch, MF_POPUP), popup), c.want) << c.name;

    // Another menu is left to default processing.
    CMenu other;
    other.CreatePopupMenu();
    other.AppendMenu(MF_STRING, 1, "&Open");
    EXPECT_EQ(
        Button().SendMessage(WM_MENUCHAR, MAKEWPARAM('o', MF_POPUP), reinterpret_cast<LPARAM>(other.GetSafeHmenu())),
        0);
}

TEST_F(ButtonExTest, MeasureItemOfTheMenu)
{
    Create(40, 20);
    ASSERT_EQ(Button().SetPopupMenu(kMenu, m_parent.m_hWnd, FALSE, kMenuToolBar, 16, 16, kMagenta), BTNEX_OK);
    const auto popup = reinterpret_cast<ULONG_PTR>(Button().m_menu.GetSubMenu(0)->GetSafeHmenu());
    auto measure = [&](UINT type, UINT id, ULONG_PTR menu) {
        MEASUREITEMSTRUCT mis{type, 0, id, 0, 0, menu};
        const LRESULT handled = Button().SendMessage(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
        return std::make_pair(handled, CSize(static_cast<int>(mis.itemWidth), static_cast<int>(mis.itemHeight)));
    };
    // Image column 16 + 2 x 2 padding; the framed style adds a 2-pixel frame each side.
    const auto plain = measure(ODT_MENU, kCmdPrint, popup);
    EXPECT_TRUE(plain.first);
    EXPECT_EQ(plain.second.cy, 20);
    EXPECT_GT(plain.second.cx, 20 + 8 + 8);
    CDrawnMenu::SetDrawStyle(TRUE);
    const auto framed = measure(ODT_MENU, kCmdPrint, popup);
    EXPECT_EQ(framed.second, CSize(plain.second.cx + 4, 24));
    // The accelerator text takes a column of its own.
    EXPECT_GT(measure(ODT_MENU, kCmdOpen, popup).second.cx, framed.second.cx);
    EXPECT_EQ(measure(ODT_MENU, 0, popup), std::make_pair(LRESULT(TRUE), CSize(0, 8)));

    // Not the button's to measure: untouched.
    CMenu other;
    other.CreatePopupMenu();
    other.AppendMenu(MF_STRING, kCmdPrint, "&Print");
    EXPECT_EQ(measure(ODT_MENU, kCmdPrint, reinterpret_cast<ULONG_PTR>(other.GetSafeHmenu())),
              std::make_pair(LRESULT(0), CSize(0, 0)));
    EXPECT_EQ(measure(ODT_BUTTON, kCmdPrint, popup), std::make_pair(LRESULT(0), CSize(0, 0)));
    EXPECT_EQ(measure(ODT_MENU, kCmdPrint, 0x1234), std::make_pair(LRESULT(0), CSize(0, 0)));
}

TEST(ButtonExMenuKit, DestroyedMenusAreNoLongerTheKits)
{
    CDrawnMenu menu;
    ASSERT_TRUE(menu.LoadMenu(kMenu));
    HMENU root = menu.GetSafeHmenu();
    HMENU popup = ::GetSubMenu(root, 0);
    EXPECT_TRUE(CDrawnMenu::IsDrawnMenu(root));
    EXPECT_TRUE(CDrawnMenu::IsDrawnMenu(popup));
    EXPECT_TRUE(CDrawnMenu::IsDrawnMenu(&menu));
    EXPECT_FALSE(CDrawnMenu::IsDrawnMenu(static_cast<const CMenu*>(nullptr)));
    ASSERT_TRUE(menu.LoadToolBar(kMenuToolBar));
    menu.DestroyMenu();
    EXPECT_FALSE(CDrawnMenu::IsDrawnMenu(popup));
    EXPECT_EQ(menu.GetImageIndex(kCmdPrint), -1);
}

// ---- Icon handles ----

TEST(ButtonExIconHandles, InfoAndIndirectCreationRoundTrip)
{
    HICON icon = static_cast<HICON>(::LoadImage(nullptr, MAKEINTRESOURCE(kIconStripes), IMAGE_ICON, 0, 0, 0));
    ASSERT_NE(icon, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(::GetIconInfo(icon, &info));
    EXPECT_TRUE(info.fIcon);
    EXPECT_EQ(info.xHotspot, 8u);
    EXPECT_EQ(info.yHotspot, 8u);
    // Colour black and mask white where transparent.
    const QImage colour = GdiBitmapToImage(info.hbmColor);
    const QImage mask = GdiBitmapToImage(info.hbmMask);
    EXPECT_EQ(GdiRgbToColor(colour.pixel(1, 1)), RGB(0, 0, 0));
    EXPECT_EQ(GdiRgbToColor(mask.pixel(1, 1)), RGB(255, 255, 255));
    EXPECT_EQ(GdiRgbToColor(colour.pixel(5, 1)), RGB(255, 0, 0));
    EXPECT_EQ(GdiRgbToColor(mask.pixel(5, 1)), RGB(0, 0, 0));
    HICON copy = ::CreateIconIndirect(&info);
    ASSERT_NE(copy, nullptr);
    ::DeleteObject(info.hbmMask);
    ::DeleteObject(info.hbmColor);

    QImage target(16, 16, QImage::Format_RGB32);
    target.fill(0xff00ff00u);
    HDC dc = GdiCreateImageDC(&target);
    EXPECT_TRUE(::DrawState(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(copy), 0, 0, 0, 8, 16, DST_ICON));
    EXPECT_FALSE(::DrawState(dc, nullptr, nullptr, 0, 0, 0, 0, 0, 0, DST_TEXT));
    DeleteDC(dc);
    EXPECT_EQ(GdiRgbToColor(target.pixel(1, 1)), RGB(0, 255, 0));  // transparent
    EXPECT_EQ(GdiRgbToColor(target.pixel(5, 1)), RGB(255, 0, 0));
    EXPECT_EQ(GdiRgbToColor(target.pixel(11, 1)), RGB(0, 255, 0));  // cut at 8 pixels, not scaled

    EXPECT_TRUE(::DestroyIcon(copy));
    EXPECT_TRUE(::DestroyIcon(icon));
    EXPECT_FALSE(::DestroyIcon(icon));
    EXPECT_FALSE(::DestroyIcon(nullptr));
}

TEST(ButtonExIconHandles, LoadImageSizes)
{
    struct Case
    {
        const char* name;
        int cx, cy;
        UINT flags;
        int want;
    } const cases[] = {
        {"resource size", 0, 0, 0, 16},
        {"system size", 0, 0, LR_DEFAULTSIZE, 32},
        {"asked size", 24, 24, 0, 24},
    };
    for (const Case& c : cases)
    {
        HICON icon =
            static_cast<HICON>(::LoadImage(nullptr, MAKEINTRESOURCE(kIconStripes), IMAGE_ICON, c.cx, c.cy, c.flags));
        ICONINFO info{};
        ASSERT_TRUE(::GetIconInfo(icon, &info)) << c.name;
        EXPECT_EQ(GdiBitmapToImage(info.hbmColor).width(), c.want) << c.name;
        ::DeleteObject(info.hbmMask);
        ::DeleteObject(info.hbmColor);
        ::DestroyIcon(icon);
    }
    EXPECT_EQ(::LoadImage(nullptr, MAKEINTRESOURCE(kMissing), IMAGE_ICON, 0, 0, 0), nullptr);
    EXPECT_EQ(::LoadImage(nullptr, MAKEINTRESOURCE(kMissing), IMAGE_CURSOR, 0, 0, 0), nullptr);
    EXPECT_EQ(::LoadImage(nullptr, "named", IMAGE_ICON, 0, 0, 0), nullptr);
}
}  // namespace
