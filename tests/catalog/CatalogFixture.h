#pragma once
// A freshly filled catalogue on the heap (the object is too large for the stack).

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "catalog/SkyCatalog.h"

inline std::unique_ptr<CSkyCatalog> FilledCatalog()
{
    auto cat = std::make_unique<CSkyCatalog>();
    cat->Fill();
    return cat;
}

// The designation with every blank removed, so spacing variants compare equal.
inline std::string Squeezed(const CString& text)
{
    std::string out;
    for (char ch : text.Str())
        if (ch != ' ')
            out += ch;
    return out;
}

// One filled catalogue shared by the tests of a suite that only read it.
class FilledCatalogSuite : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_cat = FilledCatalog().release(); }
    static void TearDownTestSuite()
    {
        delete s_cat;
        s_cat = nullptr;
    }
    static const CSkyCatalog& Cat() { return *s_cat; }
    static inline CSkyCatalog* s_cat = nullptr;
};
