#include "platform/files/DataFiles.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string EnvironmentValue(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool RunsFromBuildTree()
{
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error)
        return false;
    const std::string buildDir = std::string(VELMO_BUILD_DIR) + "/";
    return exe.string().compare(0, buildDir.size(), buildDir) == 0;
}

// The asset folders in the order they are tried.
std::pair<std::string, std::string> AssetFolders()
{
    if (RunsFromBuildTree())
        return {VELMO_BUILD_DATA_DIR, VELMO_INSTALLED_DATA_DIR};
    return {VELMO_INSTALLED_DATA_DIR, VELMO_BUILD_DATA_DIR};
}

bool IsFile(const fs::path& path)
{
    std::error_code error;
    return fs::is_regular_file(path, error);
}

CString ToCString(const fs::path& path)
{
    return CString(path.string());
}

}  // namespace

CString GetAssetFolder()
{
    const std::string overrideDir = EnvironmentValue("VELMO_DATA_DIR");
    if (!overrideDir.empty())
        return CString(overrideDir);
    return CString(AssetFolders().first);
}

CString GetAssetFilePath(const char* name)
{
    const fs::path file(name ? name : "");
    const std::string overrideDir = EnvironmentValue("VELMO_DATA_DIR");
    if (!overrideDir.empty())
        return ToCString(fs::path(overrideDir) / file);
    const auto [first, second] = AssetFolders();
    if (!IsFile(fs::path(first) / file) && IsFile(fs::path(second) / file))
        return ToCString(fs::path(second) / file);
    return ToCString(fs::path(first) / file);
}

CString GetUserFolder()
{
    const std::string xdg = EnvironmentValue("XDG_DATA_HOME");
    fs::path base;
    if (!xdg.empty() && xdg[0] == '/')
    {
        base = xdg;
    }
    else
    {
        const std::string home = EnvironmentValue("HOME");
        base = fs::path(home.empty() ? "." : home) / ".local" / "share";
    }
    return ToCString(base / "VelmoRazoraridoz");
}

CString GetUserFilePath(const char* name)
{
    const fs::path folder(GetUserFolder().Str());
    std::error_code error;
    if (fs::create_directories(folder, error))
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
    return ToCString(folder / fs::path(name ? name : ""));
}
