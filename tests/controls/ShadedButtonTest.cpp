#include "controls/ShadedButton.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/gdi/GdiQt.h"
#include "platform/ui/MsgMacros.h"
#include "tests/platform/ui/RestTesting.h"

namespace {
constexpr UINT kButtonId = 1001;

// Reaches the button's state flags.
class TestButton : public CShadedButton
{
public:
    using CButtonEx::m_bDefault;
    using CButtonEx::m_bHover;
    using CButtonEx::m_bPressed;
    const CDib& Face() const { return m_dibFace; }
    const CDib& HotFace() const { return m_dibHotFace; }
};

// A parent window with one template-style push button bound to a TestButton.
class ButtonFixture : public ::testing::Test
{
protected:
    void Create(int width, int height, DWORD type = BS_PUSHBUTTON)
    {
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
        ASSERT_TRUE(m_plain.Create("", WS_CHILD | WS_VISIBLE | type, CRect(10, 10, 10 + width, 10 + height), &m_parent,
                                   kButtonId));
        ASSERT_TRUE(m_button.SubclassDlgItem(kButtonId, &m_parent));
    }
    void TearDown() override
    {
        CShadedButton::SetRandomForTesting({});
        if (m_parent.GetSafeHwnd())
            m_parent.DestroyWindow();
    }

    // Draws the button into a 120 x 50 picture filled with `back`.
    QImage Draw(UINT state, COLORREF back = RGB(0, 128, 0))
    {
        QImage image(120, 50, QImage::Format_RGB32);
        image.fill(GdiColorToRgb(back));
        HDC dc = GdiCreateImageDC(&image);
        CRect window;
        m_button.GetWindowRect(&window);
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_BUTTON;
        dis.CtlID = kButtonId;
        dis.itemState = state;
        dis.hwndItem = m_button.m_hWnd;
        dis.hDC = dc;
        dis.rcItem = RECT{0, 0, window.Width(), window.Height()};
        m_button.DrawItem(&dis);
        DeleteDC(dc);
        return image;
    }

    CWnd m_parent;
    CButton m_plain;
    TestButton m_button;
};

COLORREF At(const QImage& image, int x, int y)
{
    return GdiRgbToColor(image.pixel(x, y));
}

COLORREF FaceColour(const CDib& dib, int index)
{
    const RGBQUAD q = reinterpret_cast<const RGBQUAD*>(dib.GetBits() - 1024)[index];
    return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
}

TEST_F(ButtonFixture, TemplateButtonBecomesOwnerDrawnAndFollowsTheDefaultStyle)
{
    Create(80, 24, BS_DEFPUSHBUTTON);
    EXPECT_EQ(m_button.GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
    EXPECT_TRUE(m_button.IsDefault());
    EXPECT_TRUE(m_button.SendMessage(WM_GETDLGCODE) & DLGC_DEFPUSHBUTTON);
    m_button.SendMessage(BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    EXPECT_FALSE(m_button.IsDefault());
    EXPECT_TRUE(m_button.SendMessage(WM_GETDLGCODE) & DLGC_UNDEFPUSHBUTTON);
    EXPECT_FALSE(m_button.SendMessage(WM_GETDLGCODE) & DLGC_DEFPUSHBUTTON);
    EXPECT_EQ(m_button.GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
    m_button.SendMessage(BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    m_button.SendMessage(BM_SETSTYLE, 5, TRUE);  // another type leaves the default state
    EXPECT_TRUE(m_button.IsDefault());
}

TEST_F(ButtonFixture, HoverSetOnceClearedOnLeaveNotWhileDragging)
{
    Create(80, 24);
    m_button.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_FALSE(m_button.m_bHover);  // entering with the button held
    m_button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(m_button.m_bHover);
    m_button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(6, 6));
    EXPECT_TRUE(m_button.m_bHover);
    m_button.SendMessage(WM_MOUSELEAVE);
    EXPECT_FALSE(m_button.m_bHover);
    m_button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    m_button.SendMessage(WM_CANCELMODE);
    EXPECT_FALSE(m_button.m_bHover);
}

TEST_F(ButtonFixture, CheckMessagesOutsideCheckBoxMode)
{
    Create(80, 24);
    m_button.SendMessage(BM_SETCHECK, 1);
    EXPECT_EQ(m_button.SendMessage(BM_GETCHECK), 0);
}

TEST_F(ButtonFixture, StateColours)
{
    Create(80, 24);
    COLORREF colour = 0;
    EXPECT_EQ(m_button.SetStateColor(6, 0), BTNEX_BAD_INDEX);
    EXPECT_EQ(m_button.GetStateColor(6, &colour), BTNEX_BAD_INDEX);
    EXPECT_EQ(m_button.SetImageAlign(3), BTNEX_BAD_ALIGN);
    EXPECT_EQ(m_button.ShiftStateColor(0, 256), BTNEX_BAD_VALUE);
    EXPECT_EQ(m_button.ShiftStateColor(0, -256), BTNEX_BAD_VALUE);
    m_button.SetStateColor(BTNEX_BACK_HOT, RGB(250, 100, 10), FALSE);
    m_button.ShiftStateColor(BTNEX_BACK_HOT, 20, FALSE);
    m_button.GetStateColor(BTNEX_BACK_HOT, &colour);
    EXPECT_EQ(colour, RGB(255, 105, 15));
    m_button.SetStateColor(BTNEX_BACK_HOT, RGB(250, 100, 10), FALSE);
    m_button.ShiftStateColor(BTNEX_BACK_HOT, -20, FALSE);
    m_button.GetStateColor(BTNEX_BACK_HOT, &colour);
    EXPECT_EQ(colour, RGB(240, 90, 0));
}

TEST(ButtonEx, GreyCopyArithmetic)
{
    EXPECT_EQ(CButtonEx::GreyOf(RGB(255, 0, 0)), RGB(76, 76, 76));
    EXPECT_EQ(CButtonEx::GreyOf(RGB(0, 255, 0)), RGB(149, 149, 149));
    EXPECT_EQ(CButtonEx::GreyOf(RGB(0, 0, 255)), RGB(29, 29, 29));
    EXPECT_EQ(CButtonEx::GreyOf(RGB(0, 0, 0)), RGB(0, 0, 0));
}

// The face is flat (every pixel index 120) so that any pixel tells which face is drawn where.
struct FaceCase
{
    const char* name;
    int width, height;
    bool hover;
    UINT state;
    bool hot;
    int offset;
};

TEST_F(ButtonFixture, FacePlacementByState)
{
    const FaceCase cases[] = {
        {"normal 80x24", 80, 24, false, 0, false, 0},
        {"pushed without hover", 80, 24, false, ODS_SELECTED, false, 0},
        {"hover 80x24", 80, 24, true, 0, true, 0},
        {"hover and pushed 80x24", 80, 24, true, ODS_SELECTED, true, 1},
        {"normal 100x30", 100, 30, false, 0, false, 0},
        {"hover and pushed 100x30", 100, 30, true, ODS_SELECTED, true, 1},
    };
    for (const FaceCase& c : cases)
    {
        Create(c.width, c.height);
        CShadedButton::SetRandomForTesting([] { return 0; });
        m_button.SetFaceStyle(FACE_GRAIN, 8, 16, 32, RGB(255, 255, 0));
        ASSERT_EQ(m_button.Face().GetWidth(), static_cast<DWORD>(c.width)) << c.name;
        m_button.SendMessage(c.hover ? WM_MOUSEMOVE : WM_MOUSELEAVE, 0, MAKELPARAM(5, 5));
        ASSERT_EQ(m_button.m_bHover != FALSE, c.hover) << c.name;
        const QImage image = Draw(c.state);
        const COLORREF want = FaceColour(c.hot ? m_button.HotFace() : m_button.Face(), 120);
        const COLORREF other = FaceColour(c.hot ? m_button.Face() : m_button.HotFace(), 120);
        ASSERT_NE(want, other);
        const int x0 = c.offset, y0 = c.offset;
        EXPECT_EQ(At(image, x0 + c.width / 2, y0 + c.height / 2), want) << c.name;
        // The face's far corner inside the border, and nothing beyond the face.
        EXPECT_EQ(At(image, x0 + c.width - 3, y0 + c.height - 3), want) << c.name;
        EXPECT_EQ(At(image, x0 + c.width, y0 + c.height / 2), RGB(0, 128, 0)) << c.name;
        EXPECT_EQ(At(image, x0 + c.width / 2, y0 + c.height), RGB(0, 128, 0)) << c.name;
        // Border: raised while hovered, sunken while pushed, none otherwise.
        const COLORREF topLeft = At(image, 0, 0);
        if (c.state & ODS_SELECTED)
            EXPECT_EQ(topLeft, GetSysColor(COLOR_BTNSHADOW)) << c.name;
        else if (c.hover)
            EXPECT_EQ(topLeft, GetSysColor(COLOR_BTNHIGHLIGHT)) << c.name;
        else
            EXPECT_EQ(topLeft, want) << c.name;
        m_parent.DestroyWindow();
    }
}

TEST_F(ButtonFixture, ZeroSizedButtonHasEmptyFacesAndDrawsNoFace)
{
    Create(0, 0);
    m_button.SetFaceStyle(FACE_BRUSHED_METAL, 8, 16, 32, RGB(255, 255, 0));
    EXPECT_EQ(m_button.Face().GetBits(), nullptr);
    EXPECT_EQ(m_button.HotFace().GetBits(), nullptr);
    const QImage image = Draw(0);
    EXPECT_EQ(At(image, 0, 0), RGB(0, 128, 0));
}

TEST_F(ButtonFixture, FacesKeepTheirSizeWhenTheButtonGrows)
{
    Create(80, 24);
    CShadedButton::SetRandomForTesting([] { return 0; });
    m_button.SetFaceStyle(FACE_GRAIN, 8, 16, 32, RGB(255, 255, 0));
    m_button.MoveWindow(10, 10, 100, 30);
    const QImage image = Draw(0);
    EXPECT_EQ(At(image, 90, 10), RGB(0, 128, 0));
    EXPECT_EQ(At(image, 70, 10), FaceColour(m_button.Face(), 120));
}
}  // namespace

namespace {
TEST_F(ButtonFixture, AButtonAtRestAfterHoverAndClickPaintsNoMore)
{
    Create(80, 24);
    m_button.SetFaceStyle(8, 8, 16, 32, RGB(255, 255, 0));
    m_parent.ShowWindow(SW_SHOW);
    RunIdleRounds(5);
    QWidget* widget = m_button.GetWidget();
    const QPointF at(5, 5);
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    ClickWidget(widget, at);
    RunIdleRounds(5);
    CPaintCounter counter;
    RunIdleRounds(100);
    EXPECT_EQ(counter.m_nPaints, 0);
}

// Counts the clicks its button reports.
class ClickCountingParent : public CWnd
{
public:
    int m_nClicks = 0;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) == kButtonId && HIWORD(wParam) == BN_CLICKED)
            ++m_nClicks;
        return CWnd::OnCommand(wParam, lParam);
    }
};

// A double click presses the button a second time: the parent hears of two clicks, as from two
// single clicks.
TEST(ShadedButtonClicks, ADoubleClickClicksTwice)
{
    ClickCountingParent parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
    CButton plain;
    ASSERT_TRUE(plain.Create("&>", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 50, 34), &parent, kButtonId));
    CShadedButton button;
    ASSERT_TRUE(button.SubclassDlgItem(kButtonId, &parent));
    DoubleClickWidget(button.GetWidget(), QPointF(5, 5));
    EXPECT_EQ(parent.m_nClicks, 2);
    ClickWidget(button.GetWidget(), QPointF(5, 5));
    EXPECT_EQ(parent.m_nClicks, 3);
    parent.DestroyWindow();
}

TEST(ButtonEx, LayoutImage)
{
    const CRect item(0, 0, 80, 24), client(0, 0, 80, 24);
    struct Case
    {
        const char* name;
        BYTE align;
        BOOL caption;
        CRect image;
        CRect captionAfter;
    } const cases[] = {
        {"left with caption", BTNEX_IMAGE_LEFT, TRUE, CRect(3, 4, 80, 24), CRect(19, 0, 80, 24)},
        {"top with caption", BTNEX_IMAGE_TOP, TRUE, CRect(32, 3, 80, 24), CRect(0, 16, 80, 24)},
        {"right with caption", BTNEX_IMAGE_RIGHT, TRUE, CRect(61, 4, 80, 24), CRect(3, 0, 61, 24)},
        {"left without caption", BTNEX_IMAGE_LEFT, FALSE, CRect(32, 4, 80, 24), CRect(0, 0, 80, 24)},
        {"right without caption", BTNEX_IMAGE_RIGHT, FALSE, CRect(32, 4, 80, 24), CRect(0, 0, 80, 24)},
    };
    for (const Case& c : cases)
    {
        CRect caption = item;
        EXPECT_EQ(CButtonEx::LayoutImage(c.align, c.caption, item, caption, 16, 16, client), c.image) << c.name;
        EXPECT_EQ(caption, c.captionAfter) << c.name;
    }
}

class BitmapButton : public CButtonEx
{};

TEST(ButtonEx, BitmapTransparentColourShowsTheFace)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
    CButton plain;
    ASSERT_TRUE(plain.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 20), &parent, 7));
    BitmapButton button;
    ASSERT_TRUE(button.SubclassDlgItem(7, &parent));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(qRgb(255, 0, 0));
    picture.setPixel(0, 0, qRgb(255, 0, 255));
    EXPECT_EQ(button.SetImageBitmaps(GdiCreateBitmapFromImage(picture, false), RGB(255, 0, 255), nullptr, 0), BTNEX_OK);

    QImage target(40, 20, QImage::Format_RGB32);
    target.fill(0xff000000u);
    HDC dc = GdiCreateImageDC(&target);
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.hwndItem = button.m_hWnd;
    dis.hDC = dc;
    dis.rcItem = RECT{0, 0, 40, 20};
    button.DrawItem(&dis);
    DeleteDC(dc);
    // Centred: (40 - 8) / 2 = 16, (20 - 8) / 2 = 6.
    EXPECT_EQ(GdiRgbToColor(target.pixel(16, 6)), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(GdiRgbToColor(target.pixel(17, 6)), RGB(255, 0, 0));
    EXPECT_EQ(GdiRgbToColor(target.pixel(23, 13)), RGB(255, 0, 0));
    EXPECT_EQ(GdiRgbToColor(target.pixel(24, 13)), GetSysColor(COLOR_BTNFACE));
    parent.DestroyWindow();
}
}  // namespace
