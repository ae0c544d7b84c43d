#include "platform/ui/Module.h"

#include <QString>
#include <mutex>

namespace {
struct Module
{
    std::map<std::string, FARPROC> exports;
    int loads = 0;
};

std::mutex& Lock()
{
    static std::mutex lock;
    return lock;
}

// Modules by upper-case name; the records live for the program, so a handle stays valid.
std::map<std::string, Module>& Modules()
{
    static std::map<std::string, Module> modules;
    return modules;
}

std::string Key(const char* name)
{
    return QString::fromUtf8(name).toUpper().toStdString();
}

Module* FromHandle(HMODULE handle)
{
    for (auto& [name, module] : Modules())
        if (reinterpret_cast<HMODULE>(&module) == handle)
            return &module;
    return nullptr;
}
}  // namespace

void RegisterModule(const char* name, std::map<std::string, FARPROC> exports)
{
    const std::lock_guard guard(Lock());
    Modules()[Key(name)].exports = std::move(exports);
}

HMODULE LoadLibrary(LPCTSTR lpLibFileName)
{
    if (lpLibFileName == nullptr)
        return nullptr;
    const std::lock_guard guard(Lock());
    const auto found = Modules().find(Key(lpLibFileName));
    if (found == Modules().end())
        return nullptr;
    ++found->second.loads;
    return reinterpret_cast<HMODULE>(&found->second);
}

FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName)
{
    if (lpProcName == nullptr)
        return nullptr;
    const std::lock_guard guard(Lock());
    const Module* module = FromHandle(hModule);
    if (module == nullptr || module->loads == 0)
        return nullptr;
    const auto found = module->exports.find(lpProcName);
    return found != module->exports.end() ? found->second : nullptr;
}

BOOL FreeLibrary(HMODULE hLibModule)
{
    const std::lock_guard guard(Lock());
    Module* module = FromHandle(hLibModule);
    if (module == nullptr || module->loads == 0)
        return FALSE;
    --module->loads;
    return TRUE;
}
