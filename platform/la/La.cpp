/*
 * Keeps the localisation state in one process-wide State guarded by a mutex. LaInit reads a
 * catalogue through ReadLanguageFile, appends it to a list and points at the language for the
 * requested id. LaGetStr looks keys up in that language and otherwise returns a stored copy of the
 * key. The language-list queries read the catalogue in force, and LaOnLangSelCmdRange changes only
 * the id reported as current, not the texts. The menu hook is a separate atomic pointer, so
 * registering and calling it takes no lock.
 */
#include "platform/la/La.h"

#include "platform/la/LaFile.h"

#include <atomic>
#include <list>
#include <mutex>
#include <string>
#include <unordered_set>

namespace {

using velmo::la::Catalogue;
using velmo::la::Language;

struct State
{
    std::mutex mutex;
    // Every catalogue ever loaded stays here, so texts handed out before a second LaInit live on.
    std::list<Catalogue> catalogues;
    const Catalogue* catalogue = nullptr;  // the one in force, null without a file
    const Language* texts = nullptr;       // the language LaGetStr answers in, null for English
    unsigned short currentLang = LA_LANG_ENGLISH;
    // Keys without translation, copied so the result outlives a caller's temporary buffer.
    std::unordered_set<std::string> keys;
};

State& TheState()
{
    static State* state = new State;  // never destroyed: results stay valid through static exit
    return *state;
}

std::atomic<LaMenuHook> g_menuHook{nullptr};

const Language* FindLanguage(const Catalogue& catalogue, unsigned short id)
{
    for (const Language& lang : catalogue.languages)
        if (lang.id == id)
            return &lang;
    return nullptr;
}

bool InRange(const State& s, int index)
{
    // Also false without a catalogue, so the index queries answer "" or 0 while the program runs
    // in English.
    return s.catalogue && index >= 0 && std::size_t(index) < s.catalogue->languages.size();
}

}  // namespace

// The file is read and checked before the lock is taken, so a slow read does not hold up LaGetStr.
// texts and currentLang are reset first, so a failed load leaves English in force.
int LaInit(const char* fileName, const char* passWord, unsigned short langId, int, int, const void*, const void*)
{
    std::optional<Catalogue> read = velmo::la::ReadLanguageFile(fileName, passWord ? passWord : "");
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    s.texts = nullptr;
    s.currentLang = LA_LANG_ENGLISH;
    if (!read)
    {
        s.catalogue = nullptr;
        return 0;
    }
    s.catalogues.push_back(std::move(*read));
    s.catalogue = &s.catalogues.back();
    // An id the file lacks, 0 included, leaves texts null and currentLang at English.
    if (const Language* lang = FindLanguage(*s.catalogue, langId))
    {
        s.texts = lang;
        s.currentLang = lang->id;
    }
    return 1;
}

const char* LaGetStr(const char* key)
{
    if (!key)
        return "";
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    if (s.texts)
    {
        const auto found = s.texts->texts.find(std::string_view(key));
        if (found != s.texts->texts.end())
            return found->second.c_str();
    }
    // The set holds one copy per distinct key, so repeated misses on the same key return the same
    // pointer.
    return s.keys.emplace(key).first->c_str();
}

int LaGetLangCount()
{
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    return s.catalogue ? int(s.catalogue->languages.size()) : 0;
}

const char* LaGetLangName(int index, int)
{
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    return InRange(s, index) ? s.catalogue->languages[std::size_t(index)].name.c_str() : "";
}

unsigned short LaGetLang(int index)
{
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    return InRange(s, index) ? s.catalogue->languages[std::size_t(index)].id : 0;
}

unsigned short LaGetCurrentLang()
{
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    return s.currentLang;
}

void LaOnLangSelCmdRange(int index)
{
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    if (InRange(s, index))
        s.currentLang = s.catalogue->languages[std::size_t(index)].id;
}

void LaSetMenuHook(LaMenuHook hook)
{
    g_menuHook.store(hook);
}

void LaUpdateWndMenu(void* window)
{
    if (LaMenuHook hook = g_menuHook.load())
        hook(window);
}
