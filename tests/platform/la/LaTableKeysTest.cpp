// The keys the catalogue hands to LaGetStr from its tables (not literals at the call, so the
// source scan cannot see them) are translated in every language of the program's file.

#include "catalog/data/Constellations.h"
#include "catalog/data/Messier.h"
#include "platform/la/LaFile.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(LaCoverage, CatalogueTableKeysAreTranslated)
{
    std::set<std::string> keys;
    for (const ConstellationRow& row : g_constellations)
        keys.insert(row.pszEnglishName);
    for (const MessierRow& row : g_messier)
        keys.insert(row.pszKind);
    EXPECT_EQ(keys.size(), 88u + 13u) << "88 constellation names and 13 kinds";

    const auto catalogue = velmo::la::ReadLanguageFile(LA_PROGRAM_FILE, "zenith");
    ASSERT_TRUE(catalogue);
    for (const auto& lang : catalogue->languages)
    {
        if (lang.id == 1033)
            continue;
        std::string missing;
        for (const std::string& key : keys)
            if (!lang.texts.contains(key))
                missing += "  \"" + key + "\"\n";
        EXPECT_TRUE(missing.empty()) << lang.name << " lacks:\n" << missing;
    }
}

}  // namespace
