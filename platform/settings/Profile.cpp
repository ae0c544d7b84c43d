#include "platform/settings/Profile.h"

#include "platform/core/Clock.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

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

// What identifies one content of a file: a rewrite or an edit changes at least one field.
struct CFileStamp
{
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modifiedNs = 0;
    bool operator==(const CFileStamp&) const = default;
};

enum class EFileKind
{
    Missing,
    Regular,
    Other,  // a folder, FIFO, device...: never opened, it could block the program
};

EFileKind KindOf(const QString& path, CFileStamp* stamp = nullptr)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return EFileKind::Missing;
    if (stamp)
        *stamp = {info.st_dev, info.st_ino, info.st_size, info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec};
    return S_ISREG(info.st_mode) ? EFileKind::Regular : EFileKind::Other;
}

// A damaged file, known by the content Qt failed to parse. Qt caches a parsed file for the
// whole process and reports the damage only on the first parse, so the store remembers it.
struct CDamage
{
    CFileStamp stamp;
    bool setAside = false;  // the copy exists: the file may be written
    bool failureLogged = false;
};
// Caller holds g_mutex.
std::map<QString, CDamage> g_damaged;

// One write of the session: a value, the removal of an entry (no value) or of a whole section
// (no entry).
struct CProfileWrite
{
    const char* section = nullptr;
    const char* entry = nullptr;
    std::optional<QVariant> value;
};

// Names compared as FindName compares them: without their case.
QString FoldCase(const char* name)
{
    return ToQString(name).toCaseFolded();
}

// What the session wrote to a file and the file does not hold yet: writes that could not be
// saved, and writes a burst holds. Reads see it over the file, and the next save writes it into
// the file first.
class CUnsavedWrites
{
public:
    void Add(const CProfileWrite& write)
    {
        CSection& section = m_sections[FoldCase(write.section)];
        if (section.name.isEmpty())
            section.name = ToQString(write.section);
        if (!write.entry)
        {
            section.removed = true;
            section.entries.clear();
            return;
        }
        CEntry& entry = section.entries[FoldCase(write.entry)];
        if (entry.name.isEmpty())
            entry.name = ToQString(write.entry);
        entry.value = write.value;
    }

    // The session's word on section/entry: nothing when it wrote nothing there, else the value
    // written (none for a removal).
    std::optional<std::optional<QVariant>> Find(const char* section, const char* entry) const
    {
        const auto found = m_sections.find(FoldCase(section));
        if (found == m_sections.end())
            return std::nullopt;
        if (const auto value = found->second.entries.find(FoldCase(entry)); value != found->second.entries.end())
            return value->second.value;
        if (found->second.removed)
            return std::optional<QVariant>();
        return std::nullopt;
    }

    // Calls `apply` with the section, entry and value of each write, a section's removal (no
    // entry) before its entries.
    template <class F>
    void ForEach(F apply) const
    {
        for (const auto& [folded, section] : m_sections)
        {
            if (section.removed)
                apply(section.name, std::nullopt, std::nullopt);
            for (const auto& [key, entry] : section.entries)
                apply(section.name, entry.name, entry.value);
        }
    }

private:
    struct CEntry
    {
        QString name;
        std::optional<QVariant> value;
    };
    struct CSection
    {
        QString name;
        bool removed = false;
        std::map<QString, CEntry> entries;
    };
    std::map<QString, CSection> m_sections;
};
// By file. Caller holds g_mutex.
std::map<QString, CUnsavedWrites> g_unsaved;

// Why a write was not saved, for the user.
struct CSaveFailure
{
    QString path;
    QString reason;
};

// What the user is to hear of, noted under the lock and told once it is released, so that a
// handler may show a window or read the settings. Caller holds g_mutex.
ProfileSaveFailureHandler g_saveFailureHandler;
bool g_saveFailureReported = false;  // once per session
std::optional<CSaveFailure> g_failureToTell;
ProfileDamageHandler g_damageHandler;
std::vector<std::pair<QString, QString>> g_copiesToTell;  // damaged file, its copy

// Notes the first failed save of the session for the user.
void NoteSaveFailure(const CSaveFailure& failure)
{
    if (failure.reason.isEmpty() || g_saveFailureReported)
        return;
    g_saveFailureReported = true;
    g_failureToTell = failure;
}

// Holds g_mutex while it lives; then tells the handlers what was noted meanwhile.
class CProfileLock
{
public:
    CProfileLock() : m_lock(g_mutex) {}
    ~CProfileLock()
    {
        const auto copies = std::exchange(g_copiesToTell, {});
        const auto failure = std::exchange(g_failureToTell, std::nullopt);
        const ProfileDamageHandler tellCopy = copies.empty() ? nullptr : g_damageHandler;
        const ProfileSaveFailureHandler tellFailure = failure ? g_saveFailureHandler : nullptr;
        m_lock.unlock();
        for (const auto& [path, copy] : copies)
            if (tellCopy)
                tellCopy(CString(path.toLocal8Bit().toStdString()), CString(copy.toLocal8Bit().toStdString()));
        if (!failure)
            return;
        qWarning("The settings could not be saved to \"%s\": %s", qPrintable(failure->path),
                 qPrintable(failure->reason));
        if (tellFailure)
            tellFailure(CString(failure->path.toLocal8Bit().toStdString()),
                        CString(failure->reason.toUtf8().toStdString()));
    }
    CProfileLock(const CProfileLock&) = delete;
    CProfileLock& operator=(const CProfileLock&) = delete;

private:
    std::unique_lock<std::mutex> m_lock;
};

// The bursts open on any thread, and the files whose writes they hold. Caller holds g_mutex.
int g_burstDepth = 0;
std::vector<QString> g_burstFiles;

QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Creates the missing folders of `folder`, each for the user alone.
bool MakeFolders(const QString& folder, QString& reason)
{
    const QByteArray path = QFile::encodeName(folder);
    for (qsizetype at = 1; at <= path.size(); ++at)
    {
        if (at < path.size() && path[at] != '/')
            continue;
        const QByteArray part = path.left(at);
        if (::mkdir(part.constData(), 0700) != 0 && errno != EEXIST)
        {
            reason = SystemReason(errno);
            return false;
        }
    }
    struct stat info = {};
    if (::stat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode))
    {
        reason = SystemReason(ENOTDIR);
        return false;
    }
    return true;
}

// The file exists and only its owner may read it (it holds the protected store): a new file
// is created 0600, an existing one loses the group's and others' rights.
bool PrepareFileForUser(const QString& path, QString& reason)
{
    const QFileInfo info(path);
    if (!MakeFolders(info.absolutePath(), reason))
        return false;
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0)
    {
        // A file the user may read but not write: Qt reports that below.
        if (errno == EACCES && ::access(name.constData(), R_OK) == 0)
            return true;
        reason = SystemReason(errno);
        return false;
    }
    struct stat st = {};
    const bool ok = ::fstat(fd, &st) == 0 && ((st.st_mode & 077) == 0 || ::fchmod(fd, st.st_mode & 0700) == 0);
    const int error = errno;
    ::close(fd);
    if (!ok)
        reason = SystemReason(error);
    return ok;
}

// Why `bytes` bytes cannot be written beside `path` (a full file system, a quota, a limit on the
// file size), found by writing them to a file of its own there; empty when they can.
QString ProbeWrite(const QString& path, qint64 bytes)
{
    QByteArray probe = QFile::encodeName(path) + ".probe-XXXXXX";
    const int fd = ::mkostemp(probe.data(), O_CLOEXEC);
    if (fd < 0)
        return SystemReason(errno);
    const QByteArray block(4096, '\n');
    int error = 0;
    for (qint64 left = bytes; left > 0 && error == 0;)
    {
        const ssize_t written =
            ::write(fd, block.constData(), static_cast<size_t>(std::min<qint64>(left, block.size())));
        if (written >= 0)
            left -= written;
        else if (errno != EINTR)
            error = errno;
    }
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    ::close(fd);
    ::unlink(probe.constData());
    return error != 0 ? SystemReason(error) : QString();
}

// The likeliest reason Qt could not save `path`.
QString ReasonOfFailedSave(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    if (::access(name.constData(), W_OK) != 0 && errno != ENOENT)
        return SystemReason(errno);
    if (::access(folder.constData(), W_OK) != 0)
        return SystemReason(errno);
    // The new file is about as large as the old one; values are short.
    constexpr qint64 ROOM_FOR_NEW_VALUES = 65536;  // bytes
    const QString probed = ProbeWrite(path, QFileInfo(path).size() + ROOM_FOR_NEW_VALUES);
    return probed.isEmpty() ? QStringLiteral("the file could not be written") : probed;
}

// One profile file opened for a single operation. A damaged file gives what Qt could read of
// it; it is copied aside before anything is written over it. Caller holds g_mutex.
class ProfileFile
{
public:
    ProfileFile() : ProfileFile(ProfilePath()) {}
    explicit ProfileFile(const QString& path) : m_path(path)
    {
        if (KindOf(m_path) == EFileKind::Other)
            return;
        m_settings.emplace(m_path, QSettings::IniFormat);
        m_settings->setAtomicSyncRequired(true);
        // Qt parses the sections' lines lazily and reports a line it drops only then.
        (void)m_settings->childGroups();
        NoteDamage(m_settings->status() == QSettings::FormatError);
    }

    // The value of section/entry, if there is one: what the session could not save, else the
    // stored one.
    std::optional<QVariant> Read(const char* section, const char* entry)
    {
        if (!section || !entry)
            return std::nullopt;
        if (const auto unsaved = g_unsaved.find(m_path); unsaved != g_unsaved.end())
            if (auto written = unsaved->second.Find(section, entry))
                return *written;
        if (!m_settings)
            return std::nullopt;
        const auto group = FindName(m_settings->childGroups(), ToQString(section));
        if (!group)
            return std::nullopt;
        m_settings->beginGroup(*group);
        std::optional<QVariant> value;
        if (const auto key = FindName(m_settings->childKeys(), ToQString(entry)))
            value = m_settings->value(*key);
        m_settings->endGroup();
        return value;
    }

    // Stores the write, with what the file does not hold yet, and saves the file. A failure to
    // save is described in *failure, and the write is kept for the session.
    bool Write(const CProfileWrite& write, CSaveFailure& failure)
    {
        if (Save(&write, failure))
        {
            g_unsaved.erase(m_path);
            return true;
        }
        g_unsaved[m_path].Add(write);
        return false;
    }

    // Saves what the file does not hold yet, if anything.
    bool SaveHeld(CSaveFailure& failure)
    {
        if (g_unsaved.find(m_path) == g_unsaved.end())
            return true;
        if (!Save(nullptr, failure))
            return false;
        g_unsaved.erase(m_path);
        return true;
    }

private:
    bool Save(const CProfileWrite* write, CSaveFailure& failure)
    {
        failure.path = m_path;
        if (!m_settings)
        {
            failure.reason = QStringLiteral("it is not a regular file");
            return false;
        }
        if (m_damage && !m_damage->setAside)
        {
            failure.reason = QStringLiteral("it is damaged and no copy of it could be kept");
            return false;
        }
        if (!PrepareFileForUser(m_path, failure.reason))
            return false;
        if (const auto unsaved = g_unsaved.find(m_path); unsaved != g_unsaved.end())
            unsaved->second.ForEach([this](const QString& section, const std::optional<QString>& entry,
                                           const std::optional<QVariant>& value) { Apply(section, entry, value); });
        if (write)
            Apply(ToQString(write->section), write->entry ? std::optional(ToQString(write->entry)) : std::nullopt,
                  write->value);
        m_settings->sync();
        if (m_settings->status() != QSettings::NoError)
        {
            failure.reason = ReasonOfFailedSave(m_path);
            return false;
        }
        // What Qt wrote parses: the damage is gone, and its copy stays.
        g_damaged.erase(m_path);
        m_damage = nullptr;
        return true;
    }

    // Stores `value` (or removes the entry, or with no entry the section), unsaved.
    void Apply(const QString& section, const std::optional<QString>& entry, const std::optional<QVariant>& value)
    {
        const QString group = FindName(m_settings->childGroups(), section).value_or(section);
        if (!entry)
        {
            m_settings->remove(group);
            return;
        }
        m_settings->beginGroup(group);
        const QString key = FindName(m_settings->childKeys(), *entry).value_or(*entry);
        if (value)
            m_settings->setValue(key, *value);
        else
            m_settings->remove(key);
        m_settings->endGroup();
    }

    // Keeps what the store knows of damage to this file up to date, and copies a newly damaged
    // file aside.
    void NoteDamage(bool parseFailed)
    {
        CFileStamp stamp;
        const bool exists = KindOf(m_path, &stamp) == EFileKind::Regular;
        auto known = g_damaged.find(m_path);
        if (known != g_damaged.end() && (!exists || known->second.stamp != stamp))
        {
            // Changed since: Qt parsed it again and says below whether it is still damaged.
            g_damaged.erase(known);
            known = g_damaged.end();
        }
        if (parseFailed && exists && known == g_damaged.end())
            known = g_damaged.emplace(m_path, CDamage{stamp}).first;
        if (known == g_damaged.end())
            return;
        m_damage = &known->second;
        if (!m_damage->setAside)
            SetDamagedFileAside();
    }

    // Copies the damaged file to "<name>.damaged-<local time>", so the lines Qt could not read
    // survive the next write. Says so in the log once.
    void SetDamagedFileAside()
    {
        const std::tm now = VelmoLocalTime(VelmoClockNow());
        const QString base =
            m_path + QStringLiteral(".damaged-") + QString::fromStdString(VelmoFormatTm("%Y%m%d-%H%M%S", now));
        QString aside = base;
        for (int n = 2; QFileInfo::exists(aside); ++n)
            aside = base + QLatin1Char('-') + QString::number(n);
        QFile copy(m_path);
        if (copy.copy(aside))
        {
            // The copy holds the protected store as the file does.
            QFile::setPermissions(aside, QFile::ReadOwner | QFile::WriteOwner);
            m_damage->setAside = true;
            g_copiesToTell.emplace_back(m_path, aside);
            qWarning(
                "The settings file \"%s\" is damaged: a copy is kept as \"%s\", the values that could be read "
                "are used",
                qPrintable(m_path), qPrintable(aside));
        }
        else if (!m_damage->failureLogged)
        {
            m_damage->failureLogged = true;
            qWarning(
                "The settings file \"%s\" is damaged and could not be copied to \"%s\" (%s): it is not written "
                "until a copy exists",
                qPrintable(m_path), qPrintable(aside), qPrintable(copy.errorString()));
        }
    }

    QString m_path;
    std::optional<QSettings> m_settings;  // none for a path that is no regular file
    CDamage* m_damage = nullptr;          // the file's damage record, when it is damaged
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

// Saves one value, or holds it while a burst is open. The first save of the session that fails
// is told to the handler.
BOOL WriteValue(const char* section, const char* entry, const std::optional<QVariant>& value)
{
    if (!section)
        return FALSE;
    const CProfileWrite write{section, entry, value};
    CProfileLock lock;
    if (g_burstDepth > 0)
    {
        const QString path = ProfilePath();
        g_unsaved[path].Add(write);
        if (std::find(g_burstFiles.begin(), g_burstFiles.end(), path) == g_burstFiles.end())
            g_burstFiles.push_back(path);
        return TRUE;
    }
    CSaveFailure failure;
    if (ProfileFile().Write(write, failure))
        return TRUE;
    NoteSaveFailure(failure);
    return FALSE;
}

}  // namespace

void SetProfileSaveFailureHandler(ProfileSaveFailureHandler handler)
{
    std::lock_guard lock(g_mutex);
    g_saveFailureHandler = std::move(handler);
    g_saveFailureReported = false;
}

void SetProfileDamageHandler(ProfileDamageHandler handler)
{
    std::lock_guard lock(g_mutex);
    g_damageHandler = std::move(handler);
}

CProfileWriteBurst::CProfileWriteBurst()
{
    std::lock_guard lock(g_mutex);
    ++g_burstDepth;
}

CProfileWriteBurst::~CProfileWriteBurst()
{
    CProfileLock lock;
    if (--g_burstDepth > 0)
        return;
    for (const QString& path : std::exchange(g_burstFiles, {}))
    {
        CSaveFailure failure;
        if (!ProfileFile(path).SaveHeld(failure))
            NoteSaveFailure(failure);
    }
}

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
    CProfileLock lock;
    const auto value = ProfileFile().Read(section, entry);
    if (!value)
        return static_cast<UINT>(defaultValue);
    return ParseInt(TextOf(*value)).value_or(static_cast<UINT>(defaultValue));
}

BOOL WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value)
{
    if (!entry)
        return FALSE;
    return WriteValue(section, entry, QVariant(QString::number(value)));
}

CString GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue)
{
    CProfileLock lock;
    const auto value = ProfileFile().Read(section, entry);
    return value ? TextOf(*value) : CString(defaultValue);
}

BOOL WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value)
{
    std::optional<QVariant> stored;
    if (value)
        stored = TextValue(value);
    return WriteValue(section, entry, stored);
}

BOOL GetProfileBinary(LPCTSTR section, LPCTSTR entry, std::vector<BYTE>& data)
{
    data.clear();
    CProfileLock lock;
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
    if (!entry || (!data && bytes > 0))
        return FALSE;
    const QByteArray block(reinterpret_cast<const char*>(data), static_cast<qsizetype>(bytes));
    return WriteValue(section, entry, QVariant(block));
}
