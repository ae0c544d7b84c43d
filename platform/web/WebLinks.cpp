#include "platform/web/WebLinks.h"

#include <QByteArray>
#include <cstring>
#include <string_view>

#include "platform/settings/ServerAddress.h"
#include "platform/la/La.h"
#include "platform/shell/Shell.h"

namespace {

constexpr char INVITE_PREFIX_HEAD[] = "mailto:?SUBJECT=";
constexpr char INVITE_PREFIX_TAIL[] = "&BODY=";
constexpr char INVITE_SUBJECT[] = "Velmo Razoraridoz astronomy software suggestion";
constexpr char LINE_BREAK_CODE[] = "%0A";
// The keys of the translated invitation; the body names the home page of the default server,
// which WithOnlineServer moves to the configured one.
constexpr char INVITE_PREFIX_KEY[] = "mailto:?SUBJECT=Velmo Razoraridoz astronomy software suggestion&BODY=";
constexpr char INVITE_BODY_KEY[] =
    "Dear <NAME>%0A%0AI found this nice astronomy program and thought you may like it too.%0A%0AHere is the "
    "download link: http://127.0.0.1:8080/%0A%0APS: Please feel free to forward this email also to your best "
    "friend !";

bool StartsWithNoCase(const CString& text, const char* prefix)
{
    return text.Left(static_cast<int>(std::strlen(prefix))).CompareNoCase(prefix) == 0;
}

bool EndsWithNoCase(const CString& text, const char* suffix)
{
    const int length = static_cast<int>(std::strlen(suffix));
    return text.GetLength() >= length && text.Right(length).CompareNoCase(suffix) == 0;
}

// The subject inside a translated "mailto:?SUBJECT=...&BODY=" text, or the English one.
CString SubjectOf(const CString& prefix)
{
    const int head = static_cast<int>(std::strlen(INVITE_PREFIX_HEAD));
    const int tail = static_cast<int>(std::strlen(INVITE_PREFIX_TAIL));
    if (!StartsWithNoCase(prefix, INVITE_PREFIX_HEAD) || !EndsWithNoCase(prefix, INVITE_PREFIX_TAIL) ||
        prefix.GetLength() <= head + tail)
        return INVITE_SUBJECT;
    return prefix.Mid(head, prefix.GetLength() - head - tail);
}

// The body with its "%0A" codes turned into line breaks, ready to be encoded as a whole.
CString PlainBody(CString body)
{
    body.Replace(LINE_BREAK_CODE, "\n");
    body.Replace("%0a", "\n");
    return body;
}

CString MailLink(const CString& subject, const CString& body)
{
    return CString("mailto:?subject=") + PercentEncode(subject) + "&body=" + PercentEncode(PlainBody(body));
}

}  // namespace

CString TranslatedPageAddress(const char* key, const char* translated)
{
    return WebPageAddressOr(WithOnlineServer(translated != nullptr ? translated : ""), WithOnlineServer(key));
}

CString PercentEncode(const CString& text)
{
    const QByteArray encoded = QByteArray(text.GetString(), text.GetLength()).toPercentEncoding();
    return CString(std::string_view(encoded.constData(), static_cast<std::size_t>(encoded.size())));
}

CString InviteMailLink()
{
    const CString link = MailLink(SubjectOf(LaGetStr(INVITE_PREFIX_KEY)), WithOnlineServer(LaGetStr(INVITE_BODY_KEY)));
    return IsOpenableUrl(link) ? link : MailLink(INVITE_SUBJECT, WithOnlineServer(INVITE_BODY_KEY));
}
