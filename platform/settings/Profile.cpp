#include "platform/settings/Profile.h"

#include <QByteArray>
#include <QFile>
#include <QSettings>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <QVariant>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <optional>
#include <string>

namespace {

std::mutex g_mutex;
std::string g_registryKey = "VelmoSoftware";
std::string g_applicationName = "VelmoRazoraridoz";

QString ToQString(const char* text)
{
    return QString::fromUtf8(text ? text : "");
}

std::string ConfigHome()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/')
        return xdg;
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.config";
}

// Caller holds g_mutex.
QString ProfilePath()
{
    const char* overridePath = std::getenv("VELMO_CONFIG");
    if (overridePath && *overridePath)
        return QString::fromLocal8Bit(overridePath);
    return QString::fromLocal8Bit(ConfigHome() + "/" + g_registryKey + "/" + g_applicationName + ".conf");
}

// The stored spelling of `name` among `names`: the exact one, else one differing in case only.
std::optional<QString> FindName(const QStringList& names, const QString& name)
{
    if (names.contains(name))
        return name;
    for (const QString& candidate : names)
    {
        if (candidate.compare(name, Qt::CaseInsensitive) == 0)
            return candidate;
    }
    return std::nullopt;
}

// One profile file opened for a single operation. A file that does not parse counts as empty.
class ProfileFile
{
public:
    ProfileFile() : m_path(ProfilePath()), m_settings(m_path, QSettings::IniFormat)
    {
        m_settings.setAtomicSyncRequired(true);
        m_damaged = m_settings.status() == QSettings::FormatError;
    }

    // The stored value of section/entry, if there is one.
    std::optional<QVariant> Read(const char* section, const char* entry)
    {
        if (m_damaged || !section || !entry)
            return std::nullopt;
        const auto group = FindName(m_settings.childGroups(), ToQString(section));
        if (!group)
            return std::nullopt;
        m_settings.beginGroup(*group);
        std::optional<QVariant> value;
        if (const auto key = FindName(m_settings.childKeys(), ToQString(entry)))
            value = m_settings.value(*key);
        m_settings.endGroup();
        return value;
    }

    // Stores `value` (or removes the entry, or with no entry the section) and saves the file.
    bool Write(const char* section, const char* entry, const std::optional<QVariant>& value)
    {
        if (!section)
            return false;
        if (m_damaged)
            SetDamagedFileAside();
        const QString group = FindName(m_settings.childGroups(), ToQString(section)).value_or(ToQString(section));
        if (!entry)
        {
            m_settings.remove(group);
        }
        else
        {
            m_settings.beginGroup(group);
            const QString key = FindName(m_settings.childKeys(), ToQString(entry)).value_or(ToQString(entry));
            if (value)
                m_settings.setValue(key, *value);
            else
                m_settings.remove(key);
            m_settings.endGroup();
        }
        m_settings.sync();
        return m_settings.status() == QSettings::NoError;
    }

private:
    // Keeps the unreadable file beside the new one ("<name>.damaged") and starts empty.
    void SetDamagedFileAside()
    {
        m_settings.clear();
        const QString aside = m_path + QStringLiteral(".damaged");
        QFile::remove(aside);
        QFile::rename(m_path, aside);
        m_damaged = false;
    }

    QString m_path;
    QSettings m_settings;
    bool m_damaged = false;
};

bool IsValidUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(bytes);
    (void)decoded;
    return !decoder.hasError();
}

// Text stays readable in the file; bytes that are not UTF-8 are kept exactly as a byte array.
QVariant TextValue(const char* text)
{
    const QByteArray bytes(text ? text : "");
    if (IsValidUtf8(bytes))
        return QString::fromUtf8(bytes);
    return bytes;
}

CString TextOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::QByteArray)
        return CString(value.toByteArray().toStdString());
    if (value.typeId() == QMetaType::QStringList)
        return CString(value.toStringList().join(QStringLiteral(", ")).toUtf8().toStdString());
    return CString(value.toString().toUtf8().toStdString());
}

// A decimal integer with optional sign and surrounding blanks, within 32 bits signed or unsigned.
std::optional<UINT> ParseInt(const CString& text)
{
    const std::string& s = text.Str();
    const char* begin = s.c_str();
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(begin, &end, 10);
    if (end == begin || errno == ERANGE)
        return std::nullopt;
    while (*end == ' ' || *end == '\t')
        ++end;
    if (*end != '\0' || value < std::numeric_limits<int>::min() ||
        value > static_cast<long long>(std::numeric_limits<unsigned int>::max()))
        return std::nullopt;
    return static_cast<UINT>(value);
}

}  // namespace

void SetProfileRegistryKey(LPCTSTR key)
{
    std::lock_guard lock(g_mutex);
    g_registryKey = key ? key : "";
}

void SetProfileApplicationName(LPCTSTR name)
{
    std::lock_guard lock(g_mutex);
    g_applicationName = name ? name : "";
}

CString GetProfileFilePath()
{
    std::lock_guard lock(g_mutex);
    return CString(ProfilePath().toLocal8Bit().toStdString());
}

UINT GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue)
{
    std::lock_guard lock(g_mutex);
    const auto value = ProfileFile().Read(section, entry);
    if (!value)
        return static_cast<UINT>(defaultValue);
    return ParseInt(TextOf(*value)).value_or(static_cast<UINT>(defaultValue));
}

BOOL WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value)
{
    std::lock_guard lock(g_mutex);
    if (!entry)
        return FALSE;
    return ProfileFile().Write(section, entry, QVariant(QString::number(value)));
}

CString GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue)
{
    std::lock_guard lock(g_mutex);
    const auto value = ProfileFile().Read(section, entry);
    return value ? TextOf(*value) : CString(defaultValue);
}

BOOL WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value)
{
    std::lock_guard lock(g_mutex);
    std::optional<QVariant> stored;
    if (value)
        stored = TextValue(value);
    return ProfileFile().Write(section, entry, stored);
}

BOOL GetProfileBinary(LPCTSTR section, LPCTSTR entry, std::vector<BYTE>& data)
{
    data.clear();
    std::lock_guard lock(g_mutex);
    const auto value = ProfileFile().Read(section, entry);
    if (!value || value->typeId() != QMetaType::QByteArray)
        return FALSE;
    const QByteArray bytes = value->toByteArray();
    data.assign(bytes.begin(), bytes.end());
    return TRUE;
}

BOOL GetProfileBinary(LPCTSTR section, LPCTSTR entry, BYTE** data, UINT* bytes)
{
    if (data)
        *data = nullptr;
    if (bytes)
        *bytes = 0;
    std::vector<BYTE> block;
    if (!data || !bytes || !GetProfileBinary(section, entry, block))
        return FALSE;
    *data = new BYTE[block.size()];
    if (!block.empty())
        std::memcpy(*data, block.data(), block.size());
    *bytes = static_cast<UINT>(block.size());
    return TRUE;
}

BOOL WriteProfileBinary(LPCTSTR section, LPCTSTR entry, const BYTE* data, UINT bytes)
{
    std::lock_guard lock(g_mutex);
    if (!entry || (!data && bytes > 0))
        return FALSE;
    const QByteArray block(reinterpret_cast<const char*>(data), static_cast<qsizetype>(bytes));
    return ProfileFile().Write(section, entry, QVariant(block));
}
