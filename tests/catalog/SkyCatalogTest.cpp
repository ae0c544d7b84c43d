// The catalogue store: fill guard and order, dedications, magnitude filter, name lookup, bounds.

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "catalog/SkyCatalog.h"
#include "tests/catalog/CatalogFixture.h"

namespace {

// A default-constructed catalogue must have every count at zero and every per-star slot empty.
TEST(SkyCatalogStore, ConstructedEmpty)
{
    auto cat = std::make_unique<CSkyCatalog>();
    EXPECT_EQ(cat->m_bFilled, 0);
    EXPECT_EQ(cat->m_nStars, 0);
    EXPECT_EQ(cat->m_nConstellations, 0);
    EXPECT_EQ(cat->m_nFigureRows, 0);
    EXPECT_EQ(cat->m_nMessier, 0);
    // Checks all MAX_STARS slots rather than m_nStars, which is zero here.
    for (int i = 0; i < MAX_STARS; ++i)
    {
        ASSERT_TRUE(cat->m_strDesignation[i].IsEmpty()) << i;
        ASSERT_EQ(cat->m_dMag[i], 0.0) << i;
        ASSERT_EQ(cat->m_bShown[i], 0) << i;
        ASSERT_TRUE(cat->m_rcStar[i].IsRectNull()) << i;
    }
    // On an empty catalogue the lookup finds no row and returns the empty string.
    EXPECT_EQ(cat->GetConstellationName("And"), "");
}

TEST(SkyCatalogStore, FillSetsCountsAndShowsOnlyTheLastStar)
{
    auto cat = FilledCatalog();
    EXPECT_EQ(cat->m_bFilled, 1);
    EXPECT_EQ(cat->m_nStars, 11043);
    EXPECT_EQ(cat->m_nConstellations, 88);
    EXPECT_EQ(cat->m_nFigureRows, 122);
    EXPECT_EQ(cat->m_nMessier, 110);
    // After Fill only STAR_ALWAYS_SHOWN is flagged; every other star stays hidden until
    // SetMagnitudeLimit runs.
    for (int i = 0; i < cat->m_nStars; ++i)
        ASSERT_EQ(cat->m_bShown[i], i == STAR_ALWAYS_SHOWN ? 1 : 0) << i;

    // Elements at or above a count stay as constructed.
    EXPECT_TRUE(cat->m_strDesignation[11043].IsEmpty());
    // Index 11043 is one past the last star, 88 one past the last constellation and 110 one past
    // the last Messier object; Fill writes nothing there.
    EXPECT_EQ(cat->m_dRA[11043], 0.0);
    EXPECT_TRUE(cat->m_strConstellation[88].IsEmpty());
    EXPECT_TRUE(cat->m_strMessierType[110].IsEmpty());
    EXPECT_EQ(cat->m_dMessierRA[110], 0.0);
    // Figure rows from 122 up to MAX_FIGURE_ROWS stay all zero.
    for (int r = 122; r < MAX_FIGURE_ROWS; ++r)
        for (int c = 0; c < FIGURE_ROW_LEN; ++c)
            ASSERT_EQ(cat->m_nFigure[r][c], 0);
    // Fill leaves the dedications alone.
    EXPECT_TRUE(cat->m_strDedMessage[5].IsEmpty());
}

// Once m_bFilled is set, a second Fill returns without rewriting anything, so edits made after the
// first fill survive, even a smaller m_nStars.
TEST(SkyCatalogStore, SecondFillReturnsAtOnce)
{
    auto cat = FilledCatalog();
    cat->m_strDesignation[5] = "changed";
    cat->m_nStars = 7;
    cat->m_bShown[3] = 1;
    cat->Fill();
    EXPECT_EQ(cat->m_strDesignation[5], "changed");
    EXPECT_EQ(cat->m_nStars, 7);
    EXPECT_EQ(cat->m_bShown[3], 1);
}

// SetMagnitudeLimit returns how many stars have a magnitude at or below the limit. At 5.3 that is
// the 2292 bright rows, the two zero-magnitude placeholders, the 14 components and the second
// Capella at 0.71: 2309. At 6.7 every star but row 11042 (11.58) counts, giving 11042.
TEST(SkyCatalogStore, MagnitudeLimitCounts)
{
    // 5.3 and 6.7 are fixed by the table's sections; the others are what the table gives
    // (at 0: the two placeholders and four stars of negative magnitude).
    struct Case
    {
        double limit;
        int count;
    };
    const Case cases[] = {
        {-2.0, 0},   {0.0, 6},    {5.2, 2066}, {5.3, 2309}, {5.4, 2558},  {5.6, 3233},
        {5.8, 4088}, {6.0, 5048}, {6.2, 6289}, {6.4, 7937}, {6.7, 11042}, {12.0, 11043},
    };
    auto cat = FilledCatalog();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.limit);
        EXPECT_EQ(cat->SetMagnitudeLimit(c.limit), c.count);
        int shown = 0;
        for (int i = 0; i < cat->m_nStars; ++i)
        {
            ASSERT_TRUE(cat->m_bShown[i] == 0 || cat->m_bShown[i] == 1);
            // STAR_ALWAYS_SHOWN stays flagged whatever the limit, so the per-star rule leaves it
            // out.
            if (i != STAR_ALWAYS_SHOWN)
            {
                ASSERT_EQ(cat->m_bShown[i], cat->m_dMag[i] <= c.limit ? 1 : 0) << i;
            }
            shown += cat->m_bShown[i];
        }
        EXPECT_EQ(cat->m_bShown[STAR_ALWAYS_SHOWN], 1);
        // Below 11.58 the always-shown star is flagged without being counted, so the flags add up
        // to one more than the return value, e.g. 11043 flags for a return of 11042 at 6.7. At
        // 12.0 it is counted like any other star.
        EXPECT_EQ(shown, c.limit < 11.58 ? c.count + 1 : c.count);
    }
}

TEST(SkyCatalogStore, MagnitudeEqualToTheLimitIsShown)
{
    auto cat = FilledCatalog();
    int faintestBright = 1;
    // Finds the faintest bright-section row; the strict comparison keeps the first of several
    // equal magnitudes.
    for (int i = 1; i <= 2292; ++i)
        if (cat->m_dMag[i] > cat->m_dMag[faintestBright])
            faintestBright = i;
    ASSERT_EQ(cat->m_dMag[faintestBright], 5.30);
    cat->SetMagnitudeLimit(5.3);
    EXPECT_EQ(cat->m_bShown[faintestBright], 1);
    // A limit just under that magnitude hides the star, so the comparison is "at or below", not
    // "below".
    cat->SetMagnitudeLimit(5.29);
    EXPECT_EQ(cat->m_bShown[faintestBright], 0);
}

// Before Fill no star is counted, but the always-shown flag is still set, and index 0 stays
// hidden.
TEST(SkyCatalogStore, MagnitudeLimitBeforeFill)
{
    auto cat = std::make_unique<CSkyCatalog>();
    EXPECT_EQ(cat->SetMagnitudeLimit(6.7), 0);
    EXPECT_EQ(cat->m_bShown[STAR_ALWAYS_SHOWN], 1);
    EXPECT_EQ(cat->m_bShown[0], 0);
}

TEST(SkyCatalogStore, ConstellationNameLookup)
{
    struct Case
    {
        const char* abbreviation;
        const char* name;
    };
    // The lookup matches the whole argument, case-sensitively, against each row's three-letter
    // prefix, and returns the rest of the row as stored, including the double blank in
    // "Sagittarius - the  Archer".
    const Case cases[] = {
        {"Hyi", "Hydrus - the Water Snake"},
        {"Phe", "Phoenix - the Firebird"},
        {"TrA", "Triangulum Australe - the Southern Triangle"},
        {"And", "Andromeda - the Chained Maiden"},
        {"Vul", "Vulpecula - the Little Fox"},
        {"Sgr", "Sagittarius - the  Archer"},
        {"and", ""},   // case-sensitive
        {"And ", ""},  // the whole argument is compared
        {"An", ""},
        {"", ""},
        {"Xyz", ""},
    };
    auto cat = FilledCatalog();
    for (const Case& c : cases)
        EXPECT_EQ(cat->GetConstellationName(c.abbreviation), c.name) << '"' << c.abbreviation << '"';
}

// With two rows sharing an abbreviation the later one (index 87) wins, so the lookup keeps
// scanning after its first match.
TEST(SkyCatalogStore, ConstellationNameLastMatchWins)
{
    auto cat = FilledCatalog();
    cat->m_strConstellation[87] = "Hyi Second Hydrus";
    EXPECT_EQ(cat->GetConstellationName("Hyi"), "Second Hydrus");
}

TEST(SkyCatalogStore, StarRectIsBoundsChecked)
{
    auto cat = FilledCatalog();
    cat->m_rcStar[631] = CRect(10, 20, 14, 24);
    cat->m_rcStar[11042] = CRect(1, 2, 3, 4);
    EXPECT_EQ(cat->GetStarRect(631), CRect(10, 20, 14, 24));
    EXPECT_EQ(cat->GetStarRect(11042), CRect(1, 2, 3, 4));
    // Any index outside 0 to m_nStars-1 gives a null rectangle, including negatives, MAX_STARS and
    // very large values.
    for (int bad : {-1, 11043, MAX_STARS, 1 << 30})
        EXPECT_TRUE(cat->GetStarRect(bad).IsRectNull()) << bad;
    EXPECT_TRUE(cat->IsStarIndex(0));
    EXPECT_TRUE(cat->IsStarIndex(11042));
    EXPECT_FALSE(cat->IsStarIndex(11043));
    EXPECT_FALSE(cat->IsStarIndex(-1));
    EXPECT_TRUE(cat->IsConstellationIndex(87));
    EXPECT_FALSE(cat->IsConstellationIndex(88));
    EXPECT_TRUE(cat->IsMessierIndex(109));
    EXPECT_FALSE(cat->IsMessierIndex(110));
    // The index checks follow the current counts, so an unfilled catalogue has no valid star index
    // at all.
    EXPECT_FALSE(CSkyCatalog().IsStarIndex(0));  // nothing is a star before the fill
}

// FillDedications gives every star without a dedication name the message "<i>", e.g. "<5>" for
// star 5; 32 stars carry a name, and two of those have an empty message.
TEST(SkyCatalogDedications, DefaultsAndList)
{
    auto cat = FilledCatalog();
    cat->FillDedications();
    EXPECT_EQ(cat->m_strDedMessage[0], "<0>");
    EXPECT_EQ(cat->m_strDedMessage[5], "<5>");
    EXPECT_TRUE(cat->m_strDedName[5].IsEmpty());
    // Slots at or past m_nStars get no default message.
    EXPECT_TRUE(cat->m_strDedMessage[11043].IsEmpty());  // beyond the stars

    std::set<int> listed;
    int named = 0, emptyMessages = 0;
    for (int i = 0; i < cat->m_nStars; ++i)
    {
        if (cat->m_strDedName[i].IsEmpty())
        {
            CString want;
            want.Format("<%d>", i);
            ASSERT_EQ(cat->m_strDedMessage[i], want) << i;
            continue;
        }
        listed.insert(i);
        ++named;
        if (cat->m_strDedMessage[i].IsEmpty())
            ++emptyMessages;
    }
    EXPECT_EQ(named, 32);
    EXPECT_EQ(emptyMessages, 2);
    EXPECT_EQ(listed.size(), 32u);
}

// A repeated FillDedications rewrites both fields of every slot, so edits are overwritten and the
// result equals a single call's.
TEST(SkyCatalogDedications, SecondCallGivesTheSameFields)
{
    auto cat = FilledCatalog();
    cat->FillDedications();
    auto again = FilledCatalog();
    again->FillDedications();
    again->m_strDedName[5] = "stale";
    again->m_strDedMessage[6] = "stale";
    again->FillDedications();
    for (int i = 0; i < MAX_STARS; ++i)
    {
        ASSERT_EQ(again->m_strDedName[i], cat->m_strDedName[i]) << i;
        ASSERT_EQ(again->m_strDedMessage[i], cat->m_strDedMessage[i]) << i;
    }
}

// Before Fill, m_nStars is zero, so no default messages are written, but the 32 named dedications
// still are.
TEST(SkyCatalogDedications, BeforeFillOnlyListedStars)
{
    auto cat = std::make_unique<CSkyCatalog>();
    cat->FillDedications();
    int named = 0;
    for (int i = 0; i < MAX_STARS; ++i)
    {
        if (cat->m_strDedName[i].IsEmpty())
            ASSERT_TRUE(cat->m_strDedMessage[i].IsEmpty()) << i;
        else
            ++named;
    }
    EXPECT_EQ(named, 32);
}

}  // namespace
