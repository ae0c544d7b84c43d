#include "platform/files/DataFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr const char* ASSET_FOLDER_NAME = "velmorazoraridoz";

std::string EnvironmentValue(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

fs::path ProgramFile()
{
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : exe;
}

bool RunsFromBuildTree(const fs::path& program)
{
    const std::string buildDir = std::string(VELMO_BUILD_DIR) + "/";
    return program.string().compare(0, buildDir.size(), buildDir) == 0;
}

// $XDG_DATA_HOME, or ~/.local/share when it is unset or not absolute.
fs::path DataHome()
{
    const std::string xdg = EnvironmentValue("XDG_DATA_HOME");
    if (!xdg.empty() && xdg[0] == '/')
        return xdg;
    const std::string home = EnvironmentValue("HOME");
    return fs::path(home.empty() ? "." : home) / ".local" / "share";
}

// The absolute folders of $XDG_DATA_DIRS, or its default when it names none.
std::vector<fs::path> DataDirs()
{
    std::vector<fs::path> folders;
    const std::string list = EnvironmentValue("XDG_DATA_DIRS");
    std::size_t start = 0;
    while (start <= list.size())
    {
        const std::size_t end = std::min(list.find(':', start), list.size());
        const std::string folder = list.substr(start, end - start);
        if (!folder.empty() && folder[0] == '/')
            folders.emplace_back(folder);
        start = end + 1;
    }
    if (folders.empty())
        folders = {"/usr/local/share", "/usr/share"};
    return folders;
}

bool IsFile(const fs::path& path)
{
    std::error_code error;
    return fs::is_regular_file(path, error);
}

}  // namespace

std::vector<CString> GetAssetSearchFolders()
{
    const std::string overrideDir = EnvironmentValue("VELMO_DATA_DIR");
    if (!overrideDir.empty())
        return {CString(overrideDir)};
    std::vector<CString> folders;
    const fs::path program = ProgramFile();
    if (RunsFromBuildTree(program))
        folders.emplace_back(VELMO_BUILD_DATA_DIR);
    if (!program.empty())
        folders.emplace_back((program.parent_path() / VELMO_DATA_FROM_PROGRAM).lexically_normal().string());
    folders.emplace_back((DataHome() / ASSET_FOLDER_NAME).string());
    for (const fs::path& folder : DataDirs())
        folders.emplace_back((folder / ASSET_FOLDER_NAME).string());
    return folders;
}

CString GetAssetFilePath(const char* name)
{
    const fs::path file(name ? name : "");
    const std::vector<CString> folders = GetAssetSearchFolders();
    for (const CString& folder : folders)
        if (IsFile(fs::path(folder.Str()) / file))
            return CString((fs::path(folder.Str()) / file).string());
    return CString((fs::path(folders.front().Str()) / file).string());
}

CString FindAssetFile(const char* name, const char* without)
{
    const CString path = GetAssetFilePath(name);
    if (IsFile(path.Str()))
        return path;
    static std::mutex mutex;
    static std::set<std::string> told;
    std::lock_guard lock(mutex);
    if (!told.insert(name ? name : "").second)
        return path;
    std::string searched;
    for (const CString& folder : GetAssetSearchFolders())
        searched += (searched.empty() ? "" : ", ") + folder.Str();
    std::fprintf(stderr, "%s: the data file \"%s\" was not found in %s: %s\n", program_invocation_short_name,
                 name ? name : "", searched.c_str(), without ? without : "");
    return path;
}

CString GetUserFolder()
{
    return CString((DataHome() / "VelmoRazoraridoz").string());
}

CString GetUserFilePath(const char* name)
{
    const fs::path folder(GetUserFolder().Str());
    std::error_code error;
    if (fs::create_directories(folder, error))
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
    return CString((folder / fs::path(name ? name : "")).string());
}
