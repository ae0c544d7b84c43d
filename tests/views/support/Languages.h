#pragma once
// The program's own language file in tests: each language of the Language menu in turn, so that
// a test measures the texts a user of that language sees.

#include <gtest/gtest.h>

#include <functional>

#include "platform/la/La.h"
#include "sky/GlobalState.h"

namespace viewstest {

// The languages the program's language file carries, English first.
inline constexpr unsigned short PROGRAM_LANGUAGES[] = {1033, 1031, 1034, 1036, 1049};

// Makes `langId` the language of LaGetStr and of theState for its life, from the language file
// the build compiles; afterwards the program runs without a language file again (LaGetStr gives
// the keys) and theState has its former language.
class ScopedLanguage
{
public:
    explicit ScopedLanguage(unsigned short langId) : m_wFormer(theState.m_wLangId)
    {
        m_loaded = LaInit(VELMO_BINARY_DIR "/velmorazoraridoz.la", LA_DEFAULT_PASSWORD, langId) == 1;
        theState.m_wLangId = langId;
    }
    ~ScopedLanguage()
    {
        LaInit("", "", 0);
        theState.m_wLangId = m_wFormer;
    }
    ScopedLanguage(const ScopedLanguage&) = delete;
    ScopedLanguage& operator=(const ScopedLanguage&) = delete;

    // Whether the language file was read; a test asserts it before it measures anything.
    bool Loaded() const { return m_loaded; }

private:
    WORD m_wFormer;
    bool m_loaded = false;
};

// Runs `test` once in each language of the language file, the language in force and named in
// the test's trace.
inline void ForEachProgramLanguage(const std::function<void(unsigned short langId)>& test)
{
    for (const unsigned short language : PROGRAM_LANGUAGES)
    {
        SCOPED_TRACE(language);
        ScopedLanguage scoped(language);
        ASSERT_TRUE(scoped.Loaded());
        test(language);
    }
}

}  // namespace viewstest
