// The star table: sections, order, the rows other tables name by index, designations, numbers.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include "catalog/SkyCatalog.h"
#include "tests/catalog/CatalogFixture.h"

namespace {

// The star table's sections by index: bright stars, double-star components, faint stars and
// further stars. Rows 0, 2293 and 11042 lie outside all four.
constexpr int kBrightFirst = 1, kBrightLast = 2292;
constexpr int kComponentFirst = 2294, kComponentLast = 2307;
constexpr int kFaintFirst = 2308, kFaintLast = 11031;
constexpr int kFurtherFirst = 11032, kFurtherLast = 11041;
// A second Capella row inside the faint section; its 0.71 magnitude is outside that section's
// band, so the band checks skip it.
constexpr int kSecondCapella = 3983;

using StarTable = FilledCatalogSuite;

// Rows 0 and 2293 are placeholders with every number zero and every text empty. Row 2293 sits
// between the bright and component sections.
TEST_F(StarTable, Placeholders)
{
    EXPECT_EQ(Cat().m_strDesignation[0], "zero/zero");
    EXPECT_EQ(Cat().m_strDesignation[2293], "");
    for (int i : {0, 2293})
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(Cat().m_dRA[i], 0.0);
        EXPECT_EQ(Cat().m_dDec[i], 0.0);
        EXPECT_EQ(Cat().m_dMag[i], 0.0);
        EXPECT_EQ(Cat().m_nSAO[i], 0);
        EXPECT_EQ(Cat().m_strSpectrum[i], "");
        EXPECT_EQ(Cat().m_strProperName[i], "");
    }
}

// Only the two placeholders may have a zero coordinate, so a zero anywhere else shows an unfilled
// row. Right ascension must lie strictly between 0 and 24 hours, declination within ±90 degrees.
TEST_F(StarTable, NoRealStarHasAZeroCoordinate)
{
    for (int i = 0; i < Cat().m_nStars; ++i)
    {
        if (i == 0 || i == 2293)
            continue;
        ASSERT_NE(Cat().m_dRA[i], 0.0) << i;
        ASSERT_NE(Cat().m_dDec[i], 0.0) << i;
        ASSERT_TRUE(Cat().m_dRA[i] > 0.0 && Cat().m_dRA[i] < 24.0) << i;
        ASSERT_TRUE(Cat().m_dDec[i] >= -90.0 && Cat().m_dDec[i] <= 90.0) << i;
    }
}

// Each section has its own magnitude band and is sorted by right ascension: strictly in the bright
// and faint sections, non-decreasing in the other two, where components of one system share a
// position (rows 2297 and 2298).
TEST_F(StarTable, SectionsInOrder)
{
    struct Section
    {
        const char* name;
        int first, last;
        double magMin, magMax;
        bool strictRA;
    };
    const Section sections[] = {
        {"bright", kBrightFirst, kBrightLast, -1.5, 5.30, true},
        {"components", kComponentFirst, kComponentLast, 2.85, 5.24, false},
        {"faint", kFaintFirst, kFaintLast, 5.31, 6.69, true},
        {"further", kFurtherFirst, kFurtherLast, 5.63, 6.69, false},
    };
    for (const Section& s : sections)
    {
        SCOPED_TRACE(s.name);
        for (int i = s.first; i <= s.last; ++i)
        {
            if (i == kSecondCapella)
                continue;
            ASSERT_GE(Cat().m_dMag[i], s.magMin) << i;
            ASSERT_LE(Cat().m_dMag[i], s.magMax) << i;
        }
        // Each row is compared with its successor, so the loop stops one before the section's last
        // row.
        for (int i = s.first; i < s.last; ++i)
        {
            if (s.strictRA)
                ASSERT_LT(Cat().m_dRA[i], Cat().m_dRA[i + 1]) << i;
            else
                ASSERT_LE(Cat().m_dRA[i], Cat().m_dRA[i + 1]) << i;
        }
    }
    // Both rows checked here fall outside every section band: 0.71 in the faint section and 11.58
    // for row 11042.
    EXPECT_EQ(Cat().m_dMag[kSecondCapella], 0.71);
    EXPECT_EQ(Cat().m_dMag[11042], 11.58);
    EXPECT_EQ(Cat().m_dMag[631], -1.44);  // Sirius, the brightest row
    // Sirius at -1.44 is the minimum over the whole table, placeholders included.
    for (int i = 0; i < Cat().m_nStars; ++i)
        ASSERT_GE(Cat().m_dMag[i], Cat().m_dMag[631]) << i;
    EXPECT_LT(Cat().m_dMag[596], 0.0);   // Canopus
    EXPECT_LT(Cat().m_dMag[1358], 0.0);  // Arcturus
}

// The two Capella rows share their position exactly but differ in designation spacing, spectrum,
// number and magnitude.
TEST_F(StarTable, CapellaRows)
{
    EXPECT_EQ(Cat().m_strDesignation[456], "13 Alp Aur");
    EXPECT_EQ(Cat().m_strDesignation[kSecondCapella], " 13Alp Aur");
    EXPECT_EQ(Cat().m_strSpectrum[456], "G0III");
    EXPECT_EQ(Cat().m_strSpectrum[kSecondCapella], "M1:comp");
    EXPECT_EQ(Cat().m_nSAO[456], 40186);
    EXPECT_EQ(Cat().m_nSAO[kSecondCapella], 34029);
    EXPECT_EQ(Cat().m_dMag[456], 0.08);
    EXPECT_EQ(Cat().m_dRA[456], Cat().m_dRA[kSecondCapella]);
    EXPECT_EQ(Cat().m_dDec[456], Cat().m_dDec[kSecondCapella]);
    // The half-unit tolerance pins the position to five decimals.
    EXPECT_NEAR(Cat().m_dRA[456], 5.27814, 0.5e-5);
    EXPECT_NEAR(Cat().m_dDec[456], 45.99903, 0.5e-5);
}

// A search for the upper-cased name substring finds both rows, while each number finds exactly
// one.
TEST_F(StarTable, CapellaFoundTwiceByNameAndOnceByEachNumber)
{
    // The star search compares upper-cased texts.
    std::set<int> byName;
    for (int i = 0; i < Cat().m_nStars; ++i)
    {
        CString name = Cat().m_strProperName[i];
        if (name.MakeUpper().Find("CAPELLA") >= 0)
            byName.insert(i);
    }
    EXPECT_EQ(byName, (std::set<int>{456, kSecondCapella}));
    std::map<int, std::vector<int>> byNumber;
    for (int i = 0; i < Cat().m_nStars; ++i)
        byNumber[Cat().m_nSAO[i]].push_back(i);
    EXPECT_EQ(byNumber[34029], std::vector<int>{kSecondCapella});
    EXPECT_EQ(byNumber[40186], std::vector<int>{456});
}

// Numbers lie between 0 and 300791, and no two rows share a nonzero one. Zero marks a row with no
// number, as on the placeholders, several component rows and row 11042.
TEST_F(StarTable, NumbersAreUniqueApartFromZero)
{
    std::map<int, int> seen;
    for (int i = 0; i < Cat().m_nStars; ++i)
    {
        const int n = Cat().m_nSAO[i];
        ASSERT_GE(n, 0) << i;
        ASSERT_LE(n, 300791) << i;
        if (n == 0)
            continue;
        // emplace keeps the first index for a repeated number, so the failure message names both
        // rows.
        auto [it, fresh] = seen.emplace(n, i);
        ASSERT_TRUE(fresh) << "rows " << it->second << " and " << i << " share " << n;
    }
    EXPECT_EQ(Cat().m_nSAO[11042], 0);
}

// Rows written out in full: the double-star components, the further stars, Gliese 581, and three
// faint rows whose positions come from our source (they agree with the published ones to 1e-4).
TEST_F(StarTable, WrittenOutRows)
{
    struct Row
    {
        int index;
        double ra, dec, mag;
        const char* spectrum;
        const char* designation;  // nullptr: not checked
        int number;
        // 1e-8 for rows written out in full, 1e-4 for the three faint rows taken from the source
        // data.
        double tolerance;
    };
    const Row rows[] = {
        {2294, 7.57698, 31.8919, 2.85, "Am", "66 Alp Gem", 60178, 1e-8},
        {2295, 8.74492, -54.7070, 5.00, "", "  ", 0, 1e-8},
        {2296, 9.51194, -40.4666, 4.65, "F0IV", "  ", 0, 1e-8},
        {2297, 11.30351, 31.5369, 4.33, "G0Ve", "53 Xi UMa", 98231, 1e-8},
        {2298, 11.30351, 31.5369, 4.80, "G0Ve", "53 Xi UMa", 98230, 1e-8},
        {2299, 12.69469, -1.4493, 3.52, "F0V", "29 GamVir", 110380, 1e-8},
        {2300, 13.16678, 17.5270, 5.17, "F5V", "42 Alp Com", 114379, 1e-8},
        {2301, 13.39890, 54.9209, 3.95, "A1m", "79 Zet UMa", 116657, 1e-8},
        {2302, 16.07283, -11.3742, 4.84, "F6IV-V", "Xi Sco", 144070, 1e-8},
        {2303, 16.07283, -11.3742, 5.00, "F6IV-V", "Xi Sco", 144069, 1e-8},
        {2304, 17.17275, -15.7282, 3.40, "A3V", "Ser", 0, 1e-8},
        {2305, 17.25619, -26.5876, 5.07, "K1Ve", "36 Oph", 155886, 1e-8},
        {2306, 18.05118, -8.1812, 5.24, "dF3J", "69 Tau Oph", 164765, 1e-8},
        {2307, 19.10676, -37.0611, 5.00, "F8V", "Gam CrA", 177475, 1e-8},
        {7948, 15.80956, 28.1568, 5.89, "C0", nullptr, 141527, 1e-4},
        {10490, 22.37894, -45.9479, 6.42, "S5", nullptr, 212087, 1e-4},
        {10669, 22.90989, 16.9419, 6.39, "S5", nullptr, 216672, 1e-4},
        {11032, 1.66275, -56.1950, 5.80, "K2V", "", 10361, 1e-8},
        {11033, 5.74087, -22.4152, 6.13, "K2V", "", 38392, 1e-8},
        {11034, 13.81580, -35.7024, 6.57, "G3IV-V", "", 120237, 1e-8},
        {11035, 15.20254, -52.1077, 6.69, "F9V", "-", 134483, 1e-8},
        {11036, 15.38651, 30.2888, 5.96, "G2V", "  2Eta CrB", 137108, 1e-8},
        {11037, 17.08878, 54.4680, 5.63, "F7V", " 21Mu  Dra", 154906, 1e-8},
        {11038, 19.20179, 49.8463, 6.57, "G6V", "", 179958, 1e-8},
        {11039, 21.73530, 28.7460, 6.09, "G2V", " 78Mu 2Cyg", 206827, 1e-8},
        {11040, 22.44277, -16.7424, 6.21, "G3V", " 53    Aqr", 212698, 1e-8},
        {11041, 23.16529, -22.4573, 5.90, "A3(IV)", "-", 218641, 1e-8},
        {11042, 15.3241286111, -7.723088888888, 11.58, "M2.5(V)", "Gliese 581", 0, 1e-8},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.index);
        EXPECT_NEAR(Cat().m_dRA[r.index], r.ra, r.tolerance);
        EXPECT_NEAR(Cat().m_dDec[r.index], r.dec, r.tolerance);
        EXPECT_EQ(Cat().m_dMag[r.index], r.mag);
        EXPECT_EQ(Cat().m_strSpectrum[r.index], r.spectrum);
        if (r.designation)
        {
            EXPECT_EQ(Cat().m_strDesignation[r.index], r.designation);
        }
        EXPECT_EQ(Cat().m_nSAO[r.index], r.number);
    }
}

// The 81 rows with a proper name keep their index; the designations are the stored texts.
TEST_F(StarTable, ProperNameRows)
{
    struct Row
    {
        int index;
        const char* name;
        const char* designation;
    };
    const Row rows[] = {
        {8, "Alpheratz", "21 Alp And"},
        {9, "Caph", "11 Bet Cas"},
        {16, "Algenib", "88Gam Peg"},
        {28, "Ankaa", "Alp Phe"},
        {45, "Shedir", "18 Alp Cas"},
        {51, "Diphda", "16 Bet Cet"},
        {81, "Mirach", "43 Bet And"},
        {109, "Achernar", "Alp Eri"},
        {154, "Hamal", "13 Alp Ari"},
        {182, "Polaris", "1 Alp UMi"},
        {226, "Menkar", "92 Alp Cet"},
        {234, "Algol", "26 Bet Per"},
        {258, "Mirphak", "33 Alp Per"},
        {297, "Alcyone", "25 Eta Tau"},
        {384, "Aldebaran", "87 Alp Tau"},
        {453, "Rigel", "19 Bet Ori"},
        {456, "Capella", "13 Alp Aur"},
        {479, "Bellatrix", "24 Gam Ori"},
        {480, "Alnath", "112 Bet Tau"},
        {485, "Nihal", "9 Bet Lep"},
        {494, "Arneb", "11 Alp Lep"},
        {505, "Alnilam", "46 Eps Ori"},
        {514, "Alnitak", "50 Zet Ori"},
        {525, "Saiph", "53 Kap Ori"},
        {545, "Betelgeuse", "58 Alp Ori"},
        {596, "Canopus", "Alp Car"},
        {617, "Alhena", "24 Gam Gem"},
        {631, "Sirius", "9 Alp CMa"},
        {665, "Adhara", "21 Eps CMa"},
        {739, "Castor", "66 Alp Gem"},
        {748, "Procyon", "10 Alp CMi"},
        {764, "Pollux", "78 Bet Gem"},
        {947, "Alphard", " 30Alp Hya"},
        {1007, "Regulus", "32 Alp Leo"},
        {1022, "Algieba", "41 Gam 1Leo"},
        {1091, "Merak", "48 Bet UMa"},
        {1093, "Dubhe", "50 Alp UMa"},
        {1160, "Denebola", "94 Bet Leo"},
        {1167, "Phad", "64 Gam UMa"},
        {1211, "Acrux", "Alp 1Cru"},
        {1250, "Alioth", "77 Eps UMa"},
        {1262, "Vindemiatrix", "47 Eps Vir"},
        {1292, "Mizar", "79 Zet UMa"},
        {1295, "Spica", "67 Alp Vir"},
        {1318, "Alkaid", "85 Eta UMa"},
        {1340, "Hadar", "Bet Cen"},
        {1358, "Arcturus", "16 Alp Boo"},
        {1391, "Rigel Kentaurus B", "Alp 2 Cen"},
        {1392, "Rigel Kentaurus A", "Alp 1 Cen"},
        {1403, "Izar", "36 Eps Boo"},
        {1412, "Kochab", "  7Bet UMi"},
        {1479, "Alphekka", "5 Alp CrB"},
        {1501, "Unukalhai", " 24Alp Ser"},
        {1585, "Antares", "21 Alp Sco"},
        {1644, "Rasalgethi", "64 Alp 1Her"},
        {1681, "Shaula", "35 Lam Sco"},
        {1682, "Rasalhague", "55 Alp Oph"},
        {1712, "Etamin", "33 Gam Dra"},
        {1766, "Kaus Australis", "20 Eps Sgr"},
        {1786, "Vega", "3 Alp Lyr"},
        {1819, "Nunki", "34 Sig Sgr"},
        {1909, "Tarazed", "50 Gam Aql"},
        {1917, "Altair", "53 Alp Aql"},
        {2005, "Deneb", "50 Alp Cyg"},
        {2064, "Alderamin", "5 Alp Cep"},
        {2100, "Enif", "8 Eps Peg"},
        {2131, "Alnair", "   Alp Gru"},
        {2207, "Fomalhaut", "24 Alp PsA"},
        {2214, "Scheat", "53 Bet Peg"},
        {2217, "Markab", "54 Alp Peg"},
        {2565, "96 G. Psc", ""},
        {2831, "p Eridani", ""},
        {3101, "268 G. Cet", ""},
        {3983, "Capella", " 13Alp Aur"},
        {6141, "Groombridge 1618", ""},
        {6689, "Groombridge 1830", ""},
        {7659, "33 G. Lib", ""},
        {10102, "Lacaille 8760", ""},
        {7948, "R CrB", ""},
        {10490, "Pi1 Gru", ""},
        {10669, "HR Peg", ""},
    };
    std::set<int> named;
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.index);
        EXPECT_EQ(Cat().m_strProperName[r.index], r.name);
        // Designations are checked for every row before the faint section, and for faint rows only
        // where the expected text is non-empty.
        if (r.index < kFaintFirst || *r.designation)
        {
            EXPECT_EQ(Cat().m_strDesignation[r.index], r.designation);
        }
        named.insert(r.index);
    }
    // Every row not in the list must have an empty proper name, so the list covers all named rows.
    for (int i = 0; i < Cat().m_nStars; ++i)
    {
        if (!named.count(i))
        {
            ASSERT_EQ(Cat().m_strProperName[i], "") << i;
        }
    }
    // A duplicated index in the list would shrink this count below 81.
    EXPECT_EQ(named.size(), 81u);
}

// Linear scan: true when the text equals the first three characters of any constellation row.
bool IsAbbreviation(const CSkyCatalog& cat, const std::string& text)
{
    for (int c = 0; c < cat.m_nConstellations; ++c)
        if (cat.m_strConstellation[c].Left(3).Str() == text)
            return true;
    return false;
}

TEST_F(StarTable, DesignationsEndInAConstellation)
{
    std::set<std::string> used;
    // Skips placeholder 0 and the last row, "Gliese 581", which ends in no abbreviation.
    for (int i = 1; i < Cat().m_nStars - 1; ++i)
    {
        const CString& d = Cat().m_strDesignation[i];
        ASSERT_LE(d.GetLength(), 12) << i;
        ASSERT_LE(Cat().m_strSpectrum[i].GetLength(), 12) << i;
        ASSERT_LE(Cat().m_strProperName[i].GetLength(), 17) << i;
        // Empty, two blanks and "-" are the forms without a designation; every other form must end
        // in an abbreviation.
        if (d.IsEmpty() || d == "  " || d == "-")
            continue;
        const std::string last3 = d.Right(3).Str();
        ASSERT_TRUE(IsAbbreviation(Cat(), last3)) << i << " \"" << d.GetString() << '"';
        used.insert(last3);
        ASSERT_FALSE(d.Left(4) == "    ") << i;  // at most three leading blanks
    }
    // All 88 constellations appear as the ending of some designation.
    EXPECT_EQ(used.size(), 88u);  // every constellation has a designated star
}

// Faint rows past 0.8 h carry the fixed 10-character layout: number right-aligned in 1-3, letter
// in 4-6, component digit in 7, constellation in 8-10.
TEST_F(StarTable, FaintDesignationsUseTheFixedLayout)
{
    int fixed = 0;
    for (int i = kFaintFirst; i <= kFaintLast; ++i)
    {
        const std::string d = Cat().m_strDesignation[i].Str();
        // Empty designations and rows before 0.8 h are exempt from the layout.
        if (d.empty() || Cat().m_dRA[i] < 0.8)
            continue;
        // Example " 53    Aqr": number " 53", letter "   ", component ' ', constellation "Aqr".
        ASSERT_EQ(d.size(), 10u) << i << " \"" << d << '"';
        const std::string number = d.substr(0, 3), letter = d.substr(3, 3);
        // The number field is either all blanks or ends in a non-blank, so it is right-aligned.
        ASSERT_TRUE(number.find_first_not_of(' ') == std::string::npos || number.back() != ' ') << i;
        // The letter field is either all blanks or starts with a non-blank, so it is left-aligned.
        ASSERT_TRUE(letter == "   " || letter.front() != ' ') << i;
        ASSERT_TRUE(d[6] == ' ' || (d[6] >= '1' && d[6] <= '9')) << i;
        ++fixed;
    }
    // Requiring more than 1000 checked rows keeps the test from passing when almost every row is
    // skipped.
    EXPECT_GT(fixed, 1000);
}

TEST_F(StarTable, SpectrumFirstLetters)
{
    int blank = 0, other = 0;
    for (int i = 0; i < Cat().m_nStars; ++i)
    {
        const CString& s = Cat().m_strSpectrum[i];
        if (s.IsEmpty())
        {
            ++blank;
            continue;
        }
        // Most spectra begin with one of O, B, A, F, G, K or M; forms such as "Am", "dF3J", "C0"
        // or "S5" are counted here and must stay under 60.
        if (!std::strchr("OBAFGKM", s[0]))
            ++other;
    }
    // Exactly three spectra are empty: rows 0, 2293 and 2295.
    EXPECT_EQ(blank, 3);  // the placeholders and row 2295
    EXPECT_LT(other, 60);
}

}  // namespace
