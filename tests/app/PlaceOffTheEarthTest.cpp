// A stored place whose numbers are not numbers or lie off the Earth, as a settings file written
// by hand or by an older copy may hold them: the program starts on that place, reads them as 0,
// and each of the three views paints a sky of finite numbers with its stars, bodies and Moon.
// Where other places are listed, the place list names the place of the sky.

#include "MainFrameTest.h"

#include <QImage>
#include <QWidget>

#include <cmath>
#include <functional>
#include <string>

#include "platform/gdi/GdiQt.h"
#include "platform/settings/Profile.h"
#include "sky/AstroCalc.h"
#include "sky/GlobalState.h"
#include "sky/SkyState.h"
#include "views/geocentric/GeoView.h"
#include "views/heliocentric/HelioView.h"
#include "views/horizontal/HoriNavLogic.h"
#include "views/horizontal/HoriNavigation.h"
#include "views/horizontal/HoriView.h"
#include "views/moon/MoonView.h"
#include "tests/support/StoredPlaces.h"

namespace {

// How many pixels of `pane`'s picture, painted now, are not black.
int InkedPixels(CWnd& pane)
{
    pane.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const QImage image = pane.GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            inked += GdiRgbToColor(image.pixel(x, y)) != RGB(0, 0, 0);
    return inked;
}

// Writes a place into slot `slot` of the settings as texts, as a settings file holds it; the
// slot `selected` becomes the selected place, and the stored list counts as saved.
void StoreSavedPlace(int slot, const char* name, const char* longitude, const char* latitude, const char* zone,
                     int selected)
{
    velmo::test::StorePlace(slot, name, longitude, latitude, zone);
    WriteProfileInt("Locations", "datasaved", 1);
    WriteProfileInt("Preferences", "CITYSEL", selected);
}

using PlaceOffTheEarthTest = MainFrameTest;

TEST_F(PlaceOffTheEarthTest, EveryViewDrawsTheSkyOfThePlace)
{
    // Slot 0, the selected one, as the settings hold it when the program starts.
    StoreSavedPlace(0, "Far", "-1e300", "1e308", "nan", 0);
    SizeFrameClient(*m_frame, 1280, 764);
    StartToHorizontalView();
    EXPECT_EQ(theSky.m_strLocation, CString("Far"));
    EXPECT_EQ(theSky.m_dLongitude, 0.0);
    EXPECT_EQ(theSky.m_dLatitude, 0.0);
    EXPECT_EQ(theSky.m_dTimeZone, 0.0);

    const struct
    {
        const char* name;
        int id;
        std::function<CWnd*(CWnd&)> skyPane;
    } views[] = {
        {"horizontal", VIEW_HORI, [](CWnd& view) { return FindDescendant<CHoriView>(&view); }},
        {"geocentric", VIEW_GEO, [](CWnd& view) { return FindDescendant<CGeoView>(&view); }},
        {"heliocentric", VIEW_HELIO, [](CWnd& view) { return FindDescendant<CHelioView>(&view); }},
    };
    for (const auto& v : views)
    {
        SCOPED_TRACE(v.name);
        m_frame->SwitchView(VIEW_INTRO);
        m_frame->SwitchView(v.id);
        AfxPumpPendingMessages();
        ASSERT_EQ(theState.m_nViewMode, v.id);
        for (int body = 0; body < NUM_BODIES; ++body)
        {
            const double numbers[] = {theSky.m_dRA[body],       theSky.m_dDec[body],      theSky.m_dDist[body],
                                      theSky.m_dAzimuth[body],  theSky.m_dAltitude[body], theSky.m_dHelioLon[body],
                                      theSky.m_dHelioLat[body], theSky.m_dHelioDist[body]};
            for (const double number : numbers)
                EXPECT_TRUE(std::isfinite(number)) << "body " << body;
        }
        CWnd* sky = v.skyPane(*m_frame->m_pCurrentView);
        ASSERT_NE(sky, nullptr);
        EXPECT_GT(InkedPixels(*sky), 1000) << "the sky";
        CMoonView* moon = FindDescendant<CMoonView>(m_frame->m_pCurrentView);
        ASSERT_NE(moon, nullptr);
        // The caption alone inks 370 pixels; the crescent of that night about as many again.
        EXPECT_GT(InkedPixels(*moon), 600) << "the Moon";
    }
}

// The selected place reads latitude 0, which the place list leaves out: the program starts on
// the first listed place at its present time, and the list, the sky and CITYSEL agree on it.
TEST_F(PlaceOffTheEarthTest, TheStartTakesTheFirstListedPlaceForOneTheListLeavesOut)
{
    StoreSavedPlace(0, "Far", "-7.0000", "1e308", "1.0", 0);
    StoreSavedPlace(1, "Zurich", "-8.5500", "47.3700", "5.75", 0);
    SizeFrameClient(*m_frame, 1280, 764);
    StartToHorizontalView();
    auto* nav = FindDescendant<CHoriNavigation>(m_frame->m_pCurrentView);
    ASSERT_NE(nav, nullptr);
    nav->SendMessage(WM_TIMER, TIMER_FILL_LOCATIONS, 0);

    ASSERT_EQ(nav->m_cbLocation.GetCount(), 1);
    ASSERT_EQ(nav->m_cbLocation.GetCurSel(), 0);
    CString listed;
    nav->m_cbLocation.GetLBText(0, listed);
    EXPECT_EQ(listed, CString("Zurich"));
    EXPECT_EQ(theSky.m_strLocation, CString("Zurich"));
    EXPECT_EQ(theSky.m_dLongitude, -8.55);
    EXPECT_EQ(theSky.m_dLatitude, 47.37);
    EXPECT_EQ(theSky.m_dTimeZone, 5.75);
    EXPECT_EQ(theSky.m_nCitySel, 1);
    EXPECT_EQ(GetProfileInt("Preferences", "CITYSEL", 0), 1u);
    EXPECT_EQ(theState.m_dtCurrent, CAstroCalc().PlaceNow(5.75, 0));
}

}  // namespace
