// The Messier table.

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>

#include "catalog/SkyCatalog.h"
#include "tests/catalog/CatalogFixture.h"

namespace {

// Each sample row is compared field by field with exact equality on the doubles, so an expected
// literal has to match the stored value exactly, not just closely.
TEST(MessierTable, Rows)
{
    struct Row
    {
        int m;
        double ra, dec, mag, dist;
        const char* kind;
        const char* size;
        const char* ngc;
    };
    const Row rows[] = {
        {1, 5.575, 22.0167, 8.4, 6.3, "Supernova Remnant", "6x4", "1952"},
        {24, 18.2817, -18.4833, 4.6, 10.0, "Milky Way Patch", "90", "6603"},
        {25, 18.5267, -19.25, 4.6, 2.0, "Open Cluster", "32.0", "4725"},
        {31, 0.7117, 41.2667, 3.4, 2900, "Spiral Galaxy", "178x63", "224"},
        {40, 12.3733, 58.0833, 8.4, 0.51, "Binary Star", "0.8", ""},
        {42, 5.59, -5.45, 4.0, 1.6, "Orion Nebula", "85x60", "1976"},
        {45, 3.7833, 24.1167, 1.6, 0.38, "Open Cluster", "110.0", ""},
        {73, 20.9817, -12.6333, 9.0, 2.0, "Four Star System", "2.8", "6994"},
        {82, 9.93, 69.6833, 8.4, 12000, "Irregular Galaxy", "9x4", "3034"},
        {110, 0.6733, 41.6833, 8.5, 2900, "Elliptical Galaxy", "17x10", "205"},
    };
    auto cat = FilledCatalog();
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.m);
        // Messier numbers start at 1 but the arrays start at 0, so M1 is index 0 and M110 is index
        // 109.
        const int i = r.m - 1;
        EXPECT_EQ(cat->m_dMessierRA[i], r.ra);
        EXPECT_EQ(cat->m_dMessierDec[i], r.dec);
        EXPECT_EQ(cat->m_dMessierMag[i], r.mag);
        EXPECT_EQ(cat->m_dMessierDist[i], r.dist);
        EXPECT_EQ(cat->m_strMessierType[i], r.kind);
        EXPECT_EQ(cat->m_strMessierSize[i], r.size);
        EXPECT_EQ(cat->m_strMessierNGC[i], r.ngc);
    }
    // Index 30 is M31 and index 31 is M32; the two share one right ascension.
    EXPECT_EQ(cat->m_dMessierRA[30], cat->m_dMessierRA[31]);  // M31 and M32
}

// Walks all m_nMessier rows once, tallying object types and checking each NGC text, magnitude and
// distance.
TEST(MessierTable, KindsDistancesAndNumbers)
{
    auto cat = FilledCatalog();
    std::map<std::string, int> kinds;
    int farthest = 0;
    for (int i = 0; i < cat->m_nMessier; ++i)
    {
        kinds[cat->m_strMessierType[i].Str()]++;
        // Counts the objects whose distance is exactly 60000; the test expects 17 of them.
        farthest += cat->m_dMessierDist[i] == 60000.0;
        const CString& ngc = cat->m_strMessierNGC[i];
        // Indices 39 and 44 are M40 and M45, the two rows with no NGC number in the Rows test;
        // they also skip the range checks below.
        if (i == 39 || i == 44)
        {
            EXPECT_TRUE(ngc.IsEmpty()) << i;
            continue;
        }
        // Every other NGC entry is three or four digits, e.g. "224" for M31 or "1952" for M1.
        ASSERT_TRUE(ngc.GetLength() == 3 || ngc.GetLength() == 4) << i;
        for (char ch : ngc.Str())
            ASSERT_TRUE(std::isdigit(static_cast<unsigned char>(ch))) << i;
        // The band 1.6 to 10.2 starts at M45's magnitude, and the distance floor 0.38 is also
        // M45's.
        ASSERT_GE(cat->m_dMessierMag[i], 1.6);
        ASSERT_LE(cat->m_dMessierMag[i], 10.2);
        ASSERT_GE(cat->m_dMessierDist[i], 0.38);
    }
    // The counts add up to 110, one per row, so a misspelt or extra type name shows up as a
    // differing key in the map comparison.
    const std::map<std::string, int> want = {
        {"Globular Cluster", 29}, {"Open Cluster", 27},    {"Spiral Galaxy", 27},    {"Elliptical Galaxy", 8},
        {"Diffuse Nebula", 5},    {"Planetary Nebula", 4}, {"Lenticular Galaxy", 4}, {"Supernova Remnant", 1},
        {"Milky Way Patch", 1},   {"Binary Star", 1},      {"Orion Nebula", 1},      {"Four Star System", 1},
        {"Irregular Galaxy", 1},
    };
    EXPECT_EQ(kinds, want);
    EXPECT_EQ(farthest, 17);
}

}  // namespace
