#include "online/OnlineRequests.h"

#include "online/HttpRequest.h"
#include "online/OnlineServer.h"
#include "online/UserDataStore.h"
#include "codec/LocDataFile.h"
#include "platform/files/DataFiles.h"
#include "platform/settings/Profile.h"

#include <cstring>
#include <string>

namespace {

constexpr char kDefaultCodeHead[] = "vL4q9Z";
constexpr char kDefaultCodeTail[] = "x7Rk";

bool IsUnreserved(unsigned char ch)
{
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '-' || ch == '.' ||
           ch == '_' || ch == '~';
}

CString CodePiece(const char* entry, const char* fallback, int length)
{
    const CString piece = GetProfileString("SignUp", entry, fallback);
    if (piece.GetLength() != length)
        return fallback;
    return piece;
}

}  // namespace

CString FormEncode(const CString& strValue)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(strValue.Str().size());
    for (unsigned char ch : strValue.Str())
    {
        if (IsUnreserved(ch))
        {
            encoded += static_cast<char>(ch);
        }
        else
        {
            encoded += '%';
            encoded += kHex[ch >> 4];
            encoded += kHex[ch & 0x0F];
        }
    }
    return CString(std::move(encoded));
}

CString LowerAscii(CString strText)
{
    return strText.MakeLower();
}

CString SendOnlineRequest(const CString& strRequest)
{
    return SendOnlineRequest(strRequest, GetOnlineServerHost(), GetOnlineServerPort());
}

CString SendOnlineRequest(const CString& strRequest, const CString& strHost, USHORT nPort, EHttpOutcome* pOutcome)
{
    CHttpRequest request;
    if (static_cast<std::size_t>(strRequest.GetLength()) < sizeof request.m_szRequest)
    {
        std::memcpy(request.m_szRequest, strRequest.GetString(), static_cast<std::size_t>(strRequest.GetLength()) + 1);
        request.Send(strHost, nPort);
    }
    if (pOutcome != nullptr)
        *pOutcome = request.m_eOutcome;
    return request.m_pBody != nullptr ? CString(request.m_pBody) : CString();
}

CString BuildFormPost(const char* pszPath, const char* pszReferer, const CString& strHost, USHORT nPort,
                      const CString& strBody)
{
    CString text;
    text.Format(
        "POST %s  HTTP/1.1\r\nReferer: %s\r\nContent-Type: application/x-www-form-urlencoded\r\n"
        "Host: %s\r\nContent-Length: %d\r\nCache-Control: no-cache\r\n\r\n%s\r\n",
        pszPath, pszReferer, FormatHostField(strHost, nPort), strBody.GetLength(), strBody);
    return text;
}

BOOL IsLoginUserName(const CString& strUser)
{
    return strUser.Find('@') > 0;
}

CString BuildLocationListBody(const CString& strUser, const CString& strPassword)
{
    const CString digest = LowerAscii(CUserDataStore().Md5Hex(strPassword));
    return "&modus=getdata&user=" + FormEncode(LowerAscii(strUser)) + "&ea2f8c8c=" + digest;
}

CString BuildLocationListRequest(const CString& strHost, USHORT nPort, const CString& strUser,
                                 const CString& strPassword)
{
    return BuildFormPost("/PHP/cppgetlist.php", "GetData", strHost, nPort, BuildLocationListBody(strUser, strPassword));
}

ELocationListReply ParseLocationListReply(const CString& strReply, CString& strPayload)
{
    strPayload.Empty();
    if (strReply.IsEmpty())
        return LOCLIST_EMPTY;
    // The list is framed by the first "CHN" and the last "MNH": a place name holding either
    // marker, or "USERWRONG", stands inside the frame and is part of the list.
    const int start = strReply.Find("CHN");
    const std::size_t last = strReply.Str().rfind("MNH");
    if (start < 0 || last == std::string::npos)
        return strReply.Find("USERWRONG") >= 0 ? LOCLIST_USERWRONG : LOCLIST_NOMARKERS;
    const int first = start + 4;
    const int end = static_cast<int>(last);
    if (end > first)
        strPayload = strReply.Mid(first, end - first);
    return LOCLIST_PAYLOAD;
}

BOOL StoreLocationList(const CString& strPayload)
{
    return WriteLocDataFile(GetUserFilePath("locdata.dat").Str(), strPayload.Str()) ? TRUE : FALSE;
}

CString GetSignUpCodeHead()
{
    return CodePiece("CodeHead", kDefaultCodeHead, SIGNUP_CODE_HEAD_LENGTH);
}

CString GetSignUpCodeTail()
{
    return CodePiece("CodeTail", kDefaultCodeTail, SIGNUP_CODE_TAIL_LENGTH);
}

CString BuildSignUpBody(const CSignUpForm& form)
{
    CString body = "Email=" + FormEncode(LowerAscii(form.m_strEmail));
    body += "&FirstName=" + FormEncode(form.m_strFirstName);
    body += "&LastName=" + FormEncode(form.m_strLastName);
    body += "&Code=" + FormEncode(GetSignUpCodeHead() + form.m_strPassword + GetSignUpCodeTail());
    body += "&City=" + FormEncode(form.m_strCity);
    body += "&Country=" + FormEncode(form.m_strCountry);
    body += "&Where=" + FormEncode(form.m_strWhere);
    body += form.m_bInformUpdates ? "&Code1=1" : "&Code1=0";
    body += form.m_bNewsLetter ? "&Code0=1" : "&Code2=0";
    return body;
}

CString BuildSignUpRequest(const CString& strHost, USHORT nPort, const CSignUpForm& form)
{
    return BuildFormPost("/PHP/registration.php", "Registration", strHost, nPort, BuildSignUpBody(form));
}

BOOL SignUpReplyStatus(const CString& strReply, const CString& strLowerEmail, CString& strStatus)
{
    BOOL changed = FALSE;
    if (strReply.Find("REGISTERATIONOK") >= 0)
    {
        strStatus = "Please check your e-mail to confirm and finish registration.";
        changed = TRUE;
    }
    if (strReply.Find("ALREADYREGISTERED") >= 0)
    {
        strStatus = strLowerEmail + " is already registered !";
        changed = TRUE;
    }
    return changed;
}
