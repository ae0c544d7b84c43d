#include "platform/shell/Shell.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>
#include <QUrlQuery>
#include <QtGlobal>
#include <cstring>
#include <mutex>

namespace {
std::mutex g_openerLock;
UrlOpener g_opener;

bool OpenWithDesktop(const CString& url)
{
    return QDesktopServices::openUrl(QUrl::fromEncoded(QByteArray(url.GetString())));
}

// The address as Qt reads it (blanks and other unsafe characters percent-encoded), or an
// invalid URL. Control characters are never part of an address we open.
QUrl ParseUrl(LPCTSTR text)
{
    if (text == nullptr)
        return {};
    for (const char* p = text; *p != '\0'; ++p)
    {
        const auto c = static_cast<unsigned char>(*p);
        if (c < 0x20 || c == 0x7f)
            return {};
    }
    return QUrl(QString::fromUtf8(text), QUrl::TolerantMode);
}

// A mail link may fill in the message's fields, nothing else: a mail program may take other
// fields (attach, ...) as orders to read local files.
bool HasOnlyMessageFields(const QUrl& url)
{
    static const char* const kFields[] = {"subject", "body", "cc", "to"};
    const QUrlQuery query(url);
    for (const auto& [name, value] : query.queryItems(QUrl::FullyDecoded))
    {
        bool known = false;
        for (const char* field : kFields)
            known = known || name.compare(QLatin1String(field), Qt::CaseInsensitive) == 0;
        if (!known)
            return false;
    }
    return true;
}

// Why `url` is not opened, or nullptr when it is acceptable.
const char* RefusalReason(const QUrl& url)
{
    static const char kScheme[] = "only http, https and mailto addresses are opened";
    if (!url.isValid())
        return kScheme;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return url.host().isEmpty() ? kScheme : nullptr;
    if (scheme == QLatin1String("mailto"))
        return HasOnlyMessageFields(url) ? nullptr : "a mail link may only set subject, body, cc and to";
    return kScheme;
}
}  // namespace

void SetUrlOpener(UrlOpener opener)
{
    std::lock_guard<std::mutex> lock(g_openerLock);
    g_opener = std::move(opener);
}

bool IsOpenableUrl(LPCTSTR url)
{
    return RefusalReason(ParseUrl(url)) == nullptr;
}

namespace {
enum class OpenResult
{
    Opened,
    Refused,
    Failed,
};

OpenResult Open(LPCTSTR url)
{
    const QUrl parsed = ParseUrl(url);
    if (const char* reason = RefusalReason(parsed))
    {
        qWarning("Refused to open \"%s\": %s", url != nullptr ? url : "(null)", reason);
        return OpenResult::Refused;
    }
    const CString encoded(parsed.toEncoded().constData());
    UrlOpener opener;
    {
        std::lock_guard<std::mutex> lock(g_openerLock);
        opener = g_opener;
    }
    if (opener ? opener(encoded) : OpenWithDesktop(encoded))
        return OpenResult::Opened;
    qWarning("No program opened \"%s\"", encoded.GetString());
    return OpenResult::Failed;
}
}  // namespace

bool OpenUrl(LPCTSTR url)
{
    return Open(url) == OpenResult::Opened;
}

HINSTANCE ShellExecuteA(HWND, LPCTSTR, LPCTSTR file, LPCTSTR, LPCTSTR, int)
{
    ULONG_PTR answer = 42;
    switch (Open(file))
    {
    case OpenResult::Opened: break;
    case OpenResult::Refused: answer = SE_ERR_ACCESSDENIED; break;
    case OpenResult::Failed: answer = SE_ERR_NOASSOC; break;
    }
    return reinterpret_cast<HINSTANCE>(answer);
}

CString WebPageAddressOr(const CString& translated, const CString& builtIn)
{
    const auto startsWith = [&](const char* prefix) {
        return translated.Left(static_cast<int>(std::strlen(prefix))).CompareNoCase(prefix) == 0;
    };
    const bool blank = translated.Find(' ') >= 0;
    return (startsWith("http://") || startsWith("https://")) && !blank && IsOpenableUrl(translated) ? translated
                                                                                                    : builtIn;
}
