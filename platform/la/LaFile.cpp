/*
 * Checks and decodes the sealed language file. ReadLanguageFile reads the bytes under a size cap.
 * ParseLanguageFile checks the magic, version and body length in the fixed header, then verifies
 * an HMAC-SHA-256 over the header and hidden body, keyed with the pass word. Only then does Reveal
 * remove a SHA-256 keystream. ParseLanguageBody walks the plain body with Reader, which bounds
 * every read and latches failure, and accepts only a body consumed exactly, with unique language
 * ids and unique keys per language.
 */
#include "platform/la/LaFile.h"

#include "platform/files/RegularFile.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

#include <cstring>
#include <set>

namespace velmo::la {

namespace {

constexpr char kMagic[4] = {'V', 'R', 'L', 'A'};
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kSaltBytes = 16;
// The header is 4 magic bytes, a 32-bit version, 16 salt bytes and a 32-bit body length: 28 bytes.
// The body follows, and the 32-byte tag ends the file.
constexpr std::size_t kHeaderBytes = 4 + 4 + kSaltBytes + 4;
constexpr std::size_t kTagBytes = 32;  // HMAC-SHA-256

std::uint32_t Le32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

QByteArrayView Bytes(const std::uint8_t* p, std::size_t n)
{
    return QByteArrayView(reinterpret_cast<const char*>(p), qsizetype(n));
}

// Constant-time comparison of two tags of equal length.
bool SameTag(const std::uint8_t* a, const QByteArray& b)
{
    if (std::size_t(b.size()) != kTagBytes)
        return false;
    unsigned diff = 0;
    for (std::size_t i = 0; i < kTagBytes; ++i)
        diff |= unsigned(a[i] ^ std::uint8_t(b[qsizetype(i)]));
    return diff == 0;
}

// Undoes the keystream: block i is SHA-256(pass word | salt | i as 32-bit little-endian).
std::vector<std::uint8_t> Reveal(const std::uint8_t* hidden, std::size_t n, std::string_view passWord,
                                 const std::uint8_t* salt)
{
    std::vector<std::uint8_t> plain(n);
    // One SHA-256 block covers each 32 bytes of body, and the last block may be partial. For n =
    // 70, blocks 0, 1 and 2 are used, and block 2 covers bytes 64 to 69 only.
    for (std::size_t block = 0; block * 32 < n; ++block)
    {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        hash.addData(QByteArrayView(passWord.data(), qsizetype(passWord.size())));
        hash.addData(Bytes(salt, kSaltBytes));
        const std::uint8_t counter[4] = {std::uint8_t(block), std::uint8_t(block >> 8), std::uint8_t(block >> 16),
                                         std::uint8_t(block >> 24)};
        hash.addData(Bytes(counter, 4));
        const QByteArray stream = hash.result();
        for (std::size_t i = block * 32; i < n && i < block * 32 + 32; ++i)
            plain[i] = hidden[i] ^ std::uint8_t(stream[qsizetype(i - block * 32)]);
    }
    return plain;
}

// Bounded little-endian reader over the revealed body; any overrun latches `ok` to false.
class Reader
{
public:
    Reader(const std::uint8_t* bytes, std::size_t size) : m_bytes(bytes), m_size(size) {}

    bool ok() const { return m_ok; }
    bool atEnd() const { return m_pos == m_size; }
    std::size_t left() const { return m_size - m_pos; }

    std::uint32_t u32()
    {
        if (!need(4))
            return 0;
        const std::uint32_t v = Le32(&m_bytes[m_pos]);
        m_pos += 4;
        return v;
    }

    std::uint16_t u16()
    {
        if (!need(2))
            return 0;
        const std::uint16_t v = std::uint16_t(m_bytes[m_pos] | m_bytes[m_pos + 1] << 8);
        m_pos += 2;
        return v;
    }

    // A length-prefixed UTF-8 text without NUL bytes (the library hands out C strings).
    std::string text()
    {
        const std::uint32_t n = u32();
        // need also fails once u32 has failed, so a truncated length never leads to a read.
        if (!need(n))
            return {};
        std::string s(reinterpret_cast<const char*>(&m_bytes[m_pos]), n);
        m_pos += n;
        // The string is still returned and the position advanced; callers see the failure through
        // ok().
        if (s.find('\0') != std::string::npos)
            m_ok = false;
        return s;
    }

private:
    bool need(std::size_t n)
    {
        // Once false, m_ok stays false, so callers may read several fields and check ok() once at
        // the end.
        if (!m_ok || n > left())
            m_ok = false;
        return m_ok;
    }

    const std::uint8_t* m_bytes;
    std::size_t m_size;
    std::size_t m_pos = 0;
    bool m_ok = true;
};

}  // namespace

std::optional<Catalogue> ParseLanguageBody(const std::uint8_t* body, std::size_t size)
{
    if (!body)
        return std::nullopt;
    Reader in(body, size);
    const std::uint32_t count = in.u32();
    // An empty catalogue is refused as well as one with more languages than the menu range allows.
    if (!in.ok() || count == 0 || count > kMaxLanguages)
        return std::nullopt;
    Catalogue catalogue;
    std::set<std::uint16_t> ids;
    for (std::uint32_t l = 0; l < count; ++l)
    {
        Language lang;
        lang.id = in.u16();
        lang.name = in.text();
        // A forged entry count is refused before the loop starts. An id of 0, an empty name or an
        // id already seen also ends the parse.
        const std::uint32_t entries = in.u32();
        // Every entry needs at least its two length fields.
        if (!in.ok() || lang.id == 0 || lang.name.empty() || entries > in.left() / 8 || !ids.insert(lang.id).second)
            return std::nullopt;
        for (std::uint32_t e = 0; e < entries; ++e)
        {
            std::string key = in.text();
            std::string value = in.text();
            // Keys must be non-empty and unique within a language; values may be empty.
            if (!in.ok() || key.empty() || !lang.texts.emplace(std::move(key), std::move(value)).second)
                return std::nullopt;
        }
        catalogue.languages.push_back(std::move(lang));
    }
    // Bytes left after the last language make the whole body invalid.
    if (!in.atEnd())
        return std::nullopt;
    return catalogue;
}

std::optional<Catalogue> ParseLanguageFile(const std::uint8_t* data, std::size_t size, std::string_view passWord)
{
    // The smallest accepted size is 28 + 32 = 60 bytes, an empty body, which ParseLanguageBody
    // then rejects because no count can be read.
    if (!data || size < kHeaderBytes + kTagBytes || size > kMaxFileBytes)
        return std::nullopt;
    if (std::memcmp(data, kMagic, 4) != 0 || Le32(data + 4) != kVersion)
        return std::nullopt;
    const std::uint8_t* salt = data + 8;
    // The declared length must match the bytes between header and tag exactly: a 1000-byte file
    // must declare 1000 − 28 − 32 = 940.
    const std::size_t bodyBytes = Le32(data + 8 + kSaltBytes);
    if (bodyBytes != size - kHeaderBytes - kTagBytes)
        return std::nullopt;

    // The tag covers the header and the hidden body: a wrong pass word or any damage stops here.
    const QByteArray tag = QMessageAuthenticationCode::hash(
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(kHeaderBytes + bodyBytes)),
        QByteArray(passWord.data(), qsizetype(passWord.size())), QCryptographicHash::Sha256);
    if (!SameTag(data + kHeaderBytes + bodyBytes, tag))
        return std::nullopt;

    // The body is unmasked and parsed only after the tag matched.
    const std::vector<std::uint8_t> body = Reveal(data + kHeaderBytes, bodyBytes, passWord, salt);
    return ParseLanguageBody(body.data(), body.size());
}

std::optional<Catalogue> ReadLanguageFile(const char* path, std::string_view passWord)
{
    const std::optional<std::string> bytes = ReadRegularFile(path, kMaxFileBytes);
    if (!bytes)
        return std::nullopt;
    return ParseLanguageFile(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size(), passWord);
}

}  // namespace velmo::la
