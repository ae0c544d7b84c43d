// The location editor's daylight-saving country list: rows, ids and the two lookups.

#include "online/dialogs/DlsCountryList.h"

#include "dst/DaylightSaving.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Each row's id goes through both lookups: an id no row carries still yields row 0, the same row
// as "never", but the name lookup reports false for it, so its text goes unchecked.
TEST(DlsCountryList, IdsToRowsAndNames)
{
    struct Row
    {
        const char* name;
        int nId;
        int nRow;
        const char* text;  // null when no row carries the id
    };
    // Rows do not follow id order: id 196 sits at row 67 and id 215 at row 86, so every lookup
    // must search rather than index by id.
    const Row rows[] = {
        {"never", 0, 0, "Never apply DLS"},
        {"always", 600, 1, "Always apply DLS"},
        {"the United States", 500, 2, "United States of America"},
        {"Switzerland", 215, 86, "Switzerland"},
        {"Montenegro between Mongolia and Morocco", 196, 67, "Montenegro"},
        {"Serbia between Russia and Slovakia", 249, 80, "Serbia"},
        {"Vanuatu, the last row", 237, 98, "Vanuatu"},
        {"an id no row carries", 1, 0, nullptr},
        {"another id no row carries", 65, 0, nullptr},
        {"a negative id", -3, 0, nullptr},
    };
    for (const Row& row : rows)
    {
        EXPECT_EQ(DlsCountryRowOfId(row.nId), row.nRow) << row.name;
        CString text;
        EXPECT_EQ(DlsCountryNameOfId(row.nId, text), row.text != nullptr) << row.name;
        if (row.text != nullptr)
        {
            EXPECT_EQ(text, CString(row.text)) << row.name;
        }
    }
}

TEST(DlsCountryList, EveryRuleOfTheTableHasARowAndIdsAreUnique)
{
    std::set<int> ids;
    for (const CDlsCountry& country : DLS_COUNTRIES)
        EXPECT_TRUE(ids.insert(country.wId).second) << country.pszText;
    // Every rule of the period table must name an id that the country list carries.
    for (const CDlsCountryRule& rule : DlsPeriodTable())
        EXPECT_EQ(ids.count(rule.m_nDLSId), 1u) << "id " << rule.m_nDLSId;
    // Three countries have no rule of their own.
    for (int id : {66, 170, 181})
        EXPECT_EQ(FindDlsCountryRule(id), nullptr) << id;
}

}  // namespace
