// Constellation rows, figure lines and the constellation finder's rule over the star table.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "catalog/SkyCatalog.h"
#include "tests/catalog/CatalogFixture.h"
#include "tests/catalog/FigureRows.inc"

namespace {

using Constellations = FilledCatalogSuite;

TEST_F(Constellations, Rows)
{
    struct Row
    {
        int index;
        const char* text;
    };
    const Row rows[] = {
        {0, "And Andromeda - the Chained Maiden"},
        {12, "CVn Canes Venatici - the Hunting Dogs"},
        {24, "Com Coma Berenices - Berenice's Hair"},
        {42, "Hyi Hydrus - the Water Snake"},
        {63, "Phe Phoenix - the Firebird"},
        {71, "Sgr Sagittarius - the  Archer"},
        {80, "TrA Triangulum Australe - the Southern Triangle"},
        {87, "Vul Vulpecula - the Little Fox"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(Cat().m_strConstellation[r.index], r.text) << r.index;

    std::set<std::string> abbreviations;
    for (int i = 0; i < Cat().m_nConstellations; ++i)
    {
        const CString& row = Cat().m_strConstellation[i];
        ASSERT_GT(row.GetLength(), 4) << i;
        ASSERT_EQ(row[3], ' ') << i;
        abbreviations.insert(row.Left(3).Str());
        // The lookup finds each row's name by its abbreviation.
        ASSERT_EQ(Cat().GetConstellationName(row.Left(3)), row.Mid(4)) << i;
    }
    EXPECT_EQ(abbreviations.size(), 88u);
}

// The last three characters of a designation, blanks dropped: the selected constellation.
std::string ConstellationOf(const CString& designation)
{
    return Squeezed(designation.Right(3));
}

TEST_F(Constellations, FigureRowsAsGiven)
{
    const auto& cases = FigureRowCases();
    ASSERT_EQ(cases.size(), 122u);
    for (const FigureRowCase& fr : cases)
    {
        SCOPED_TRACE(fr.nRow);
        const int* row = Cat().m_nFigure[fr.nRow];
        int stars = 0;
        for (int c = 0; c < FIGURE_ROW_LEN; ++c)
        {
            if (c >= static_cast<int>(fr.entries.size()))
            {
                ASSERT_EQ(row[c], 0) << c;
                continue;
            }
            const FigureEntry& e = fr.entries[c];
            ASSERT_EQ(row[c], e.nStar) << c;
            if (e.nStar == 0)
                continue;
            ++stars;
            ASSERT_LT(e.nStar, 2308);
            if (e.pszDesignation)
                EXPECT_EQ(Squeezed(Cat().m_strDesignation[e.nStar]), Squeezed(e.pszDesignation)) << c;
            else
            {
                // Published to 1e-4 h and 0.01 deg; our source differs by up to 1e-4 h.
                EXPECT_NEAR(Cat().m_dRA[e.nStar], e.dRA, 2e-4) << c;
                EXPECT_NEAR(Cat().m_dDec[e.nStar], e.dDec, 0.01) << c;
            }
        }
        EXPECT_GE(stars, 2);
        // The first entry names the row's constellation (row 0 starts with the no-star entry,
        // row 1 with an Ophiuchus star).
        if (fr.nRow > 1)
        {
            EXPECT_EQ(ConstellationOf(Cat().m_strDesignation[row[0]]), fr.pszDraws);
        }
    }
}

TEST_F(Constellations, FigureFacts)
{
    for (int c = 0; c < FIGURE_ROW_LEN; ++c)
    {
        EXPECT_EQ(Cat().m_nFigure[103][c], Cat().m_nFigure[102][c]);
        EXPECT_EQ(Cat().m_nFigure[110][c], Cat().m_nFigure[108][c]);
    }
    // Row 37 uses all 20 entries: 19 segments.
    int segments = 0;
    for (int c = 0; c + 1 < FIGURE_ROW_LEN; ++c)
        segments += Cat().m_nFigure[37][c] > 0 && Cat().m_nFigure[37][c + 1] > 0;
    EXPECT_EQ(segments, 19);
    // Hydrus has no row; the placeholder 2293 is in none.
    for (int r = 0; r < Cat().m_nFigureRows; ++r)
    {
        if (Cat().m_nFigure[r][0] != 0)
        {
            EXPECT_NE(ConstellationOf(Cat().m_strDesignation[Cat().m_nFigure[r][0]]), "Hyi") << r;
        }
        for (int c = 0; c < FIGURE_ROW_LEN; ++c)
        {
            ASSERT_NE(Cat().m_nFigure[r][c], 2293);
            ASSERT_LT(Cat().m_nFigure[r][c], Cat().m_nStars);
        }
    }
    // Thirteen figure stars carry no designation of their own ("  ", or only "  Vel").
    std::set<int> bare;
    for (int r = 0; r < Cat().m_nFigureRows; ++r)
        for (int c = 0; c < FIGURE_ROW_LEN; ++c)
            if (Cat().m_nFigure[r][c] > 0 && Squeezed(Cat().m_strDesignation[Cat().m_nFigure[r][c]]).size() <= 3)
                bare.insert(Cat().m_nFigure[r][c]);
    EXPECT_EQ(bare.size(), 13u);
    EXPECT_EQ(Cat().m_strDesignation[1055], "  Vel");
}

double SeparationDeg(const CSkyCatalog& cat, int a, int b)
{
    const double rad = std::numbers::pi / 180.0;
    const double ra1 = cat.m_dRA[a] * 15.0 * rad, dec1 = cat.m_dDec[a] * rad;
    const double ra2 = cat.m_dRA[b] * 15.0 * rad, dec2 = cat.m_dDec[b] * rad;
    const double c = std::sin(dec1) * std::sin(dec2) + std::cos(dec1) * std::cos(dec2) * std::cos(ra1 - ra2);
    return std::acos(std::clamp(c, -1.0, 1.0)) / rad;
}

// A figure star taken for the wrong star of its name would stretch a segment across the sky:
// the longest real segment (Cet, 82 Del to 59 Ups) is about 23.5 degrees.
TEST_F(Constellations, FigureSegmentsAreShort)
{
    for (int r = 0; r < Cat().m_nFigureRows; ++r)
    {
        for (int c = 0; c + 1 < FIGURE_ROW_LEN; ++c)
        {
            const int a = Cat().m_nFigure[r][c], b = Cat().m_nFigure[r][c + 1];
            if (a > 0 && b > 0)
            {
                ASSERT_LT(SeparationDeg(Cat(), a, b), 25.0) << "row " << r << ": " << a << " - " << b;
            }
        }
    }
}

// The finder's rule: the first star whose designation ends in the abbreviation and contains
// "Alp", else the last star ending in it.
int FindConstellationStar(const CSkyCatalog& cat, int row)
{
    const CString abbreviation = cat.m_strConstellation[row].Left(3);
    int last = -1;
    for (int i = 0; i < cat.m_nStars; ++i)
    {
        const CString& d = cat.m_strDesignation[i];
        if (d.Right(3) != abbreviation)
            continue;
        if (d.Find("Alp") >= 0)
            return i;
        last = i;
    }
    return last;
}

TEST_F(Constellations, FinderRule)
{
    EXPECT_EQ(FindConstellationStar(Cat(), 0), 8);  // Andromeda: 21 Alp And
    EXPECT_EQ(Cat().m_strDesignation[8], "21 Alp And");

    const int vela = FindConstellationStar(Cat(), 84);  // no "Alp" row: the last "Vel" row
    EXPECT_EQ(vela, 1071);
    ASSERT_GE(vela, 0);
    EXPECT_EQ(Cat().m_strDesignation[vela], "Mu Vel");
    EXPECT_EQ(Cat().m_strDesignation[vela].Right(3), "Vel");
    EXPECT_EQ(Cat().m_strDesignation[vela].Find("Alp"), -1);
    for (int i = vela + 1; i < Cat().m_nStars; ++i)
        ASSERT_NE(Cat().m_strDesignation[i].Right(3), "Vel") << i;

    // Every constellation finds some star.
    for (int c = 0; c < Cat().m_nConstellations; ++c)
        EXPECT_GE(FindConstellationStar(Cat(), c), 0) << c;
}

}  // namespace
