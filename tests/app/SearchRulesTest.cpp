// The rules behind the searches and the detail rows, without windows: the star matcher and
// its byte-order sort, the star of a constellation, the detail rows of a star, a Messier
// object and a planet, the body pick of the horizontal pane and the visibility jump.

#include "AppTestSupport.h"

#include "app/ObjectDetailDlg.h"
#include "app/ObjectSearch.h"
#include "app/StarSearchDlg.h"
#include "views/horizontal/HoriSkyDrawing.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

Rows AsPairs(const std::vector<DetailRow>& rows)
{
    Rows out;
    for (const DetailRow& row : rows)
        out.emplace_back(row.label.Str(), row.value.Str());
    return out;
}

std::vector<std::string> Texts(const std::vector<StarSearchEntry>& entries)
{
    std::vector<std::string> texts;
    for (const StarSearchEntry& e : entries)
        texts.push_back(e.text.Str());
    return texts;
}

int StarNamed(const char* name)
{
    const CSkyCatalog& cat = theState.m_catalog;
    for (int i = 0; i < cat.m_nStars; ++i)
        if (cat.m_strProperName[i] == name)
            return i;
    return -1;
}

}  // namespace

class SearchRulesTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        theState.m_catalog.Fill();
        theState.m_catalog.FillDedications();
        theState.m_nSelStar = -1;
        theState.m_nSelMessier = -1;
        theState.m_nSelBody = -1;
        theState.m_strConstellation = "";
    }
};

TEST_F(SearchRulesTest, NameSearchMatchesNamesThenMessierNumbers)
{
    const int polaris = StarNamed("Polaris");
    const int pollux = StarNamed("Pollux");
    ASSERT_GE(polaris, 0);
    ASSERT_GE(pollux, 0);
    struct Case
    {
        const char* key;
        std::vector<std::string> texts;  // the whole list, or its beginning when `prefix`
        bool prefix;
    };
    const Case cases[] = {
        {"pol", {"Polaris ( 1 Alp UMi )", "Pollux ( 78 Bet Gem )"}, false},
        {"lux", {"Pollux ( 78 Bet Gem )"}, false},
        {"po", {"Polaris ( 1 Alp UMi )", "Pollux ( 78 Bet Gem )"}, true},
        {"alp umi", {"1 Alp UMi ( Polaris )"}, false},
        {"M31", {"M31"}, false},
        {"m31", {"M31"}, false},
        {"m 31", {"M31"}, false},
        {"M1000", {"M100"}, false},
        {"M0", {}, false},
        {"M111", {}, false},
        {"M-5", {}, false},
        {"", {}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        std::vector<std::string> got = Texts(SearchCatalog(theState.m_catalog, SEARCH_NAME, c.key));
        if (c.prefix && got.size() > c.texts.size())
            got.resize(c.texts.size());
        EXPECT_EQ(got, c.texts);
    }
    const auto m31 = SearchCatalog(theState.m_catalog, SEARCH_NAME, "M31");
    ASSERT_EQ(m31.size(), 1u);
    EXPECT_EQ(m31[0].value, 50030u);
    const auto pol = SearchCatalog(theState.m_catalog, SEARCH_NAME, "pol");
    ASSERT_EQ(pol.size(), 2u);
    EXPECT_EQ(pol[0].value, static_cast<DWORD>(polaris));
    EXPECT_EQ(pol[1].value, static_cast<DWORD>(pollux));
}

TEST_F(SearchRulesTest, NameBeforeDesignationAndShortKeysAtTheStartOnly)
{
    // A key of one or two characters matches the beginning of a name or designation, a longer
    // one anywhere; the name is tested first and leads the entry's text; a name of two
    // characters or fewer is not shown.
    auto cat = std::make_unique<CSkyCatalog>();
    const char* designations[] = {"zero/zero", "Alp Phe", "21 Alp And", "9 Alp Lyr", "Alp Scl", "Gam Cen"};
    const char* names[] = {"", "Ankaa", "Alpheratz", "Vega", "", "Ma"};
    cat->m_nStars = 6;
    for (int i = 0; i < cat->m_nStars; ++i)
    {
        cat->m_strDesignation[i] = designations[i];
        cat->m_strProperName[i] = names[i];
    }
    struct Case
    {
        const char* key;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"alp", {"9 Alp Lyr ( Vega )", "Alp Phe ( Ankaa )", "Alp Scl", "Alpheratz ( 21 Alp And )"}},
        {"al", {"Alp Phe ( Ankaa )", "Alp Scl", "Alpheratz ( 21 Alp And )"}},
        {"a", {"Alp Scl", "Alpheratz ( 21 Alp And )", "Ankaa ( Alp Phe )"}},
        {"ega", {"Vega ( 9 Alp Lyr )"}},
        {"eg", {}},
        {"9 ", {"9 Alp Lyr ( Vega )"}},
        {"ma", {"Gam Cen"}},
        {"gam", {"Gam Cen"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Texts(SearchCatalog(*cat, SEARCH_NAME, c.key)), c.texts) << c.key;
}

TEST_F(SearchRulesTest, NumberModesAndByteOrder)
{
    const CSkyCatalog& cat = theState.m_catalog;
    // Star index mode: in range one entry, else none.
    EXPECT_EQ(SearchCatalog(cat, SEARCH_DEDICATED, "0").size(), 1u);
    const auto star182 = SearchCatalog(cat, SEARCH_DEDICATED, " 182");
    ASSERT_EQ(star182.size(), 1u);
    EXPECT_EQ(star182[0].value, 182u);
    CString count;
    count.Format("%d", cat.m_nStars);
    EXPECT_TRUE(SearchCatalog(cat, SEARCH_DEDICATED, count).empty());
    EXPECT_TRUE(SearchCatalog(cat, SEARCH_DEDICATED, "-1").empty());
    // SAO mode: the stars stored with 0 for text that is no number.
    int zeros = 0;
    for (int k = 0; k < cat.m_nStars; ++k)
        zeros += cat.m_nSAO[k] == 0 ? 1 : 0;
    EXPECT_EQ(static_cast<int>(SearchCatalog(cat, SEARCH_SAO, "abc").size()), zeros);
    const auto sao = SearchCatalog(cat, SEARCH_SAO, "88230");
    ASSERT_EQ(sao.size(), 1u);
    EXPECT_EQ(sao[0].value, 6141u);
    // Plain byte order: blanks first, capitals before small letters, equal texts by index.
    const auto all = SearchCatalog(cat, SEARCH_NAME, "m");
    for (std::size_t i = 1; i < all.size(); ++i)
    {
        const int order = std::string(all[i - 1].text.Str()).compare(all[i].text.Str());
        EXPECT_TRUE(order < 0 || (order == 0 && all[i - 1].value < all[i].value)) << i;
    }
    struct NumberCase
    {
        const char* text;
        int want;
    };
    for (const NumberCase& n :
         {NumberCase{"  42x", 42}, {"-7", -7}, {"+3", 3}, {"x1", 0}, {"", 0}, NumberCase{"99999999999", 2147483647}})
        EXPECT_EQ(LeadingNumber(n.text), n.want) << n.text;
}

TEST_F(SearchRulesTest, ConstellationStarPrefersTheFirstAlphaElseTheLastMatch)
{
    auto cat = std::make_unique<CSkyCatalog>();
    cat->m_nConstellations = 2;
    cat->m_strConstellation[0] = "Ori Orion - the Hunter";
    cat->m_strConstellation[1] = "Lyr Lyra - the Lyre";
    const char* designations[] = {"zero/zero", "20 Bet Ori", "58 Alp Ori", "Alp Ori", "5 Gam Lyr", "7 Del Lyr", "ri"};
    cat->m_nStars = 7;
    for (int i = 0; i < cat->m_nStars; ++i)
        cat->m_strDesignation[i] = designations[i];
    EXPECT_EQ(ChooseConstellationStar(*cat, 0, 0), 2);
    EXPECT_EQ(ChooseConstellationStar(*cat, 1, 0), 5);
    cat->m_strConstellation[1] = "Cyg Cygnus - the Swan";
    EXPECT_EQ(ChooseConstellationStar(*cat, 1, 0), 0);
    // "Alp" as the first word stops the scan before a later star of the constellation.
    cat->m_strDesignation[4] = "Alp Cyg";
    cat->m_strDesignation[5] = "5 Gam Cyg";
    EXPECT_EQ(ChooseConstellationStar(*cat, 1, 0), 4);
    EXPECT_EQ(ChooseConstellationStar(*cat, 7, 0), 0);
    EXPECT_EQ(ChooseConstellationStar(*cat, -1, 0), 0);
    // The real catalogue: Andromeda's first "Alp" star.
    const int star = ChooseConstellationStar(theState.m_catalog, 0, 0);
    EXPECT_EQ(theState.m_catalog.m_strDesignation[star].Right(3), CString("And"));
    EXPECT_GE(theState.m_catalog.m_strDesignation[star].Find("Alp"), 0);
}

TEST_F(SearchRulesTest, MessierRowsOfM1AndM45)
{
    theState.m_nSelMessier = 0;
    theState.m_dMessierAz = 360.0;  // due north, counted from the north
    theState.m_dMessierAlt = 12.5;
    const Rows want = {
        {"", ""},
        {"Messier Object", "M1"},
        {"Object type", "Supernova Remnant"},
        {"NGC", "1952"},
        {"Dimension", "6x4 Arc minutes"},
        {"Distance", "6300 light-years"},
        {"Mag", "8.4"},
        {"", ""},
        {"Right Ascension", "05h 34m 30.0s"},
        {"Declination", "+ 22° 01' 00.1\""},
        {"", ""},
        {"Azimuth", "360° 00' 00.0\""},
        {"Altitude", "+ 12° 30' 00.0\""},
    };
    EXPECT_EQ(AsPairs(BuildDetailRows(theState, theSky)), want);
    theState.m_nSelMessier = 44;
    const Rows m45 = AsPairs(BuildDetailRows(theState, theSky));
    ASSERT_EQ(m45.size(), 13u);
    EXPECT_EQ(m45[3], (std::pair<std::string, std::string>{"NGC", ""}));
    EXPECT_EQ(m45[4].second, "110.0 Arc minutes");
    EXPECT_EQ(m45[5].second, "380 light-years");
}

TEST_F(SearchRulesTest, StarRowsOfIndex6141)
{
    const CSkyCatalog& cat = theState.m_catalog;
    theState.m_nSelStar = 6141;
    theState.m_dStarAz = 7.5;
    theState.m_dStarAlt = -1.0;
    const Rows rows = AsPairs(BuildDetailRows(theState, theSky));
    CString name = cat.m_strProperName[6141];
    name.Remove(' ');
    EXPECT_EQ(name, CString("Groombridge1618"));
    const Rows want = {
        {"", ""},
        {"Star Name", ""},
        {"Star Name", "Groombridge1618"},
        {"Spectrum", cat.m_strSpectrum[6141].Str()},
        {"SAO", "88230"},
        {"Mag", "6.60"},
        {"", ""},
        {"Right Ascension", "10h 11m 22.1s"},
        {"Declination", "+ 49° 27' 15.3\""},
        {"", ""},
        {"Azimuth", "007° 30' 00.0\""},
        {"Altitude", "-  01° 00' 00.0\""},
        {"", ""},
        {"Velmo Razoraridoz", ""},
        {"Star dedication", "<6141>"},
    };
    EXPECT_EQ(rows, want);
    // A stored abbreviation adds the constellation row; a short designation keeps a third blank.
    theState.m_strConstellation = "UMa";
    EXPECT_EQ(BuildDetailRows(theState, theSky).size(), 16u);
}

TEST_F(SearchRulesTest, PlanetRowsAndTheBodyPickOfTheHorizontalPane)
{
    theSky.m_strBodyName[BODY_MARS] = "Mars";
    theSky.m_dDist[BODY_MARS] = 1.23456;
    theSky.m_dRA[BODY_MARS] = 6.5;
    theSky.m_dDec[BODY_MARS] = -23.5;
    theSky.m_dAzimuth[BODY_MARS] = 180.0;
    theSky.m_dAltitude[BODY_MARS] = 30.25;
    theState.m_nNS = 1;
    theState.m_nSelStar = 12;
    auto pane = std::make_unique<CHoriSkyDrawing>();
    pane->m_rcBody[BODY_MARS] = CRect(10, 10, 20, 20);
    int opened = 0;
    EXPECT_TRUE(pane->SelectAt(CPoint(15, 15), [&] { ++opened; }));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(theState.m_nSelBody, BODY_MARS);
    EXPECT_EQ(theState.m_nSelStar, -1);
    EXPECT_EQ(theState.m_nSelMessier, -1);
    const Rows want = {
        {"", ""},
        {"Planet", "Mars"},
        {"Distance", "1.235 AU"},
        {"", ""},
        {"Right Ascension", "06h 30m 00.0s"},
        {"Declination", "-  23° 30' 00.0\""},
        {"", ""},
        {"Azimuth", "360° 00' 00.0\""},
        {"Altitude", "+ 30° 15' 00.0\""},
    };
    EXPECT_EQ(AsPairs(BuildDetailRows(theState, theSky)), want);
    theSky.m_dDist[BODY_MOON] = 384400.4;
    theState.m_nSelBody = BODY_MOON;
    EXPECT_EQ(AsPairs(BuildDetailRows(theState, theSky))[2].second, "384400 km");
    // A click on empty sky clears every selection.
    EXPECT_FALSE(pane->SelectAt(CPoint(100, 100), {}));
    EXPECT_EQ(theState.m_nSelBody, -1);
    EXPECT_TRUE(BuildDetailRows(theState, theSky).empty());
}

TEST_F(SearchRulesTest, JumpMovesTheSkyToTheFoundTimeOrNothing)
{
    for (int slot = 0; slot < 10; ++slot)
    {
        CString entry;
        entry.Format("latitude%d", slot);
        WriteProfileString("Locations", entry, "50.0");
    }
    const CAstroCalc calc;
    theSky.m_nYear = 2000;
    // Declination -89 never rises 12 degrees at 50 N, nor at the empty slots' equator.
    const VisibleTime none = FindVisibleTimeBusy(calc, 3.0, -89.0);
    EXPECT_EQ(none.slot, -1);
    EXPECT_FALSE(ApplyVisibleTime(calc, none));
    EXPECT_EQ(theSky.m_nYear, 2000);
    // Polaris stands 50 degrees high: the first dark hour, one hour on, at slot 0.
    const VisibleTime found = FindVisibleTimeBusy(calc, 2.53, 89.26);
    ASSERT_EQ(found.slot, 0);
    EXPECT_EQ(found.time.GetMinute(), 0);
    EXPECT_TRUE(ApplyVisibleTime(calc, found));
    EXPECT_EQ(theSky.m_nCitySel, 0);
    EXPECT_EQ(theSky.m_nYear, found.time.GetYear());
    EXPECT_EQ(theSky.m_nHour, found.time.GetHour());
    EXPECT_EQ(theState.m_dtCurrent, found.time);
    EXPECT_FALSE(theSky.m_strBodyName[BODY_SUN].IsEmpty());
}
