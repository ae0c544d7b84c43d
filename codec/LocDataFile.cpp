#include "codec/LocDataFile.h"

#include "codec/Blowfish.h"
#include "platform/files/RegularFile.h"
#include "platform/settings/Profile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <iterator>

#include <QFile>
#include <QString>
#include <QSaveFile>

namespace {

constexpr char kKeySection[] = "Cipher";
// Latin-1 bytes: letters, digits, punctuation and characters above 127.
constexpr char kDefaultFirstKey[] = "Qv7#L\xE9p2!Rk\xA7Z";  // 13 bytes
constexpr char kDefaultSecondKey[] =
    "Hs4@\xD8n8xTb3Q\xE6"
    "6J";  // 15 bytes
static_assert(sizeof kDefaultFirstKey - 1 == 13 && sizeof kDefaultSecondKey - 1 == 15);

// The setting holds the key as UTF-8 text of characters up to U+00FF; the cipher takes its
// Latin-1 bytes.
std::string KeySetting(const char* entry, const char* fallback)
{
    const std::string stored = GetProfileString(kKeySection, entry, "").GetString();
    const QString text = QString::fromUtf8(stored.data(), qsizetype(stored.size()));
    const bool latin1 = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; });
    if (text.isEmpty() || !latin1)
        return fallback;
    return text.toLatin1().toStdString();
}

CBlowfishCipher MakeCipher(const std::string& key)
{
    return CBlowfishCipher(reinterpret_cast<const unsigned char*>(key.data()), static_cast<std::uint32_t>(key.size()),
                           CBlowfishBlock());
}

}  // namespace

std::string GetFirstFixedKey()
{
    return KeySetting("Key1", kDefaultFirstKey);
}

std::string GetSecondFixedKey()
{
    return KeySetting("Key2", kDefaultSecondKey);
}

std::string DecipherLocData(const std::string& fileBytes, const std::string& key)
{
    if (fileBytes.size() < LOCDATA_MIN_READ)
        return {};
    unsigned char input[LOCDATA_SIZE] = {};
    fileBytes.copy(reinterpret_cast<char*>(input), LOCDATA_SIZE);
    unsigned char output[LOCDATA_SIZE] = {};
    const CBlowfishCipher cipher = MakeCipher(key);
    cipher.DecryptTo(input, output, LOCDATA_SIZE, CIPHER_CFB);
    std::size_t length = 0;
    while (length < LOCDATA_SIZE && output[length] != 0)
        ++length;
    return std::string(reinterpret_cast<const char*>(output), length);
}

std::string ReadLocDataText(const std::string& path)
{
    const std::optional<std::string> bytes = ReadRegularFile(path.c_str(), LOCDATA_MAX_FILE);
    if (!bytes)
        return {};
    return DecipherLocData(*bytes, GetFirstFixedKey());
}

std::string EncipherLocData(const std::string& payload, const std::string& key)
{
    unsigned char plain[LOCDATA_SIZE] = {};
    payload.copy(reinterpret_cast<char*>(plain), LOCDATA_SIZE - 1);
    unsigned char cipherText[LOCDATA_SIZE] = {};
    const CBlowfishCipher cipher = MakeCipher(key);
    cipher.EncryptTo(plain, cipherText, LOCDATA_SIZE, CIPHER_CFB);
    return std::string(reinterpret_cast<const char*>(cipherText), LOCDATA_SIZE);
}

bool WriteLocDataFile(const std::string& path, const std::string& payload)
{
    const std::string image = EncipherLocData(payload, GetFirstFixedKey());
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(image.data(), qint64(image.size())) != qint64(image.size()))
    {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

std::vector<CLocDataRecord> ParseLocDataRecords(const std::string& text)
{
    std::vector<CLocDataRecord> records;
    std::size_t bodyStart = std::string::npos;
    for (std::size_t pos = 0; pos < text.size(); ++pos)
    {
        if (text.compare(pos, 2, "*|") == 0)
        {
            bodyStart = pos + 2;
            continue;
        }
        if (text.compare(pos, 3, "|**") != 0 || bodyStart == std::string::npos)
            continue;
        // The body runs from bodyStart to the closing bar at pos, which it includes. Field 0
        // ends at the first bar found from the body's second character on.
        CLocDataRecord record;
        std::size_t fieldStart = bodyStart;
        std::size_t searchFrom = bodyStart + 1;
        int field = 0;
        for (; field < LOCDATA_FIELDS; ++field)
        {
            const std::size_t bar = text.find('|', searchFrom);
            if (bar == std::string::npos || bar > pos)
                break;
            record[std::size_t(field)] = text.substr(fieldStart, bar - fieldStart);
            fieldStart = bar + 1;
            searchFrom = fieldStart;
        }
        if (field == LOCDATA_FIELDS)
            records.push_back(std::move(record));
        bodyStart = std::string::npos;
    }
    return records;
}
