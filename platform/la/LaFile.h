#pragma once
// Reader of the language file (format: res/lang/README.md).

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmo::la {

struct Language
{
    std::uint16_t id = 0;                                   // Windows language id
    std::string name;                                       // shown in the Language menu
    std::map<std::string, std::string, std::less<>> texts;  // English key to translation
};

struct Catalogue
{
    std::vector<Language> languages;  // file order, at most kMaxLanguages
};

inline constexpr std::size_t kMaxLanguages = 31;         // the Language menu's command range
inline constexpr std::size_t kMaxFileBytes = 16u << 20;  // anything larger is refused unread

// Parses a whole language file held in memory. Returns nothing for a file that is short, long,
// damaged, of another version or sealed with another pass word; never reads outside `data`.
std::optional<Catalogue> ParseLanguageFile(const std::uint8_t* data, std::size_t size, std::string_view passWord);

// Parses the revealed body alone (after the seal was checked and the keystream removed).
std::optional<Catalogue> ParseLanguageBody(const std::uint8_t* body, std::size_t size);

// Reads and parses the file at `path`; nothing when it is missing, unreadable, not a regular
// file (a FIFO or a device is never waited on) or invalid.
std::optional<Catalogue> ReadLanguageFile(const char* path, std::string_view passWord);

}  // namespace velmo::la
