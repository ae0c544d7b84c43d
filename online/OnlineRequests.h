#pragma once
// The request texts of the location-list download and the sign-up, and the readings of their
// replies, for the dialogs that send them; and the one call that sends a request text to the
// maker's web server.
//
// Both requests are POSTs of one shape: the request line with two blanks before "HTTP/1.1", a
// Referer naming the operation, the form content type, Host (with the port unless it is 80),
// Content-Length of the body,
// Cache-Control, an empty line, the body and a CR LF that the length does not count. Form
// values are percent-encoded (unreserved characters stay as they are).

#include "online/HttpRequest.h"
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

// The value with every byte outside A-Z, a-z, 0-9, '-', '.', '_', '~' written as %XX.
CString FormEncode(const CString& strValue);

// The text with the letters A to Z turned to lower case, nothing else changed.
CString LowerAscii(CString strText);

// Sends the request text to the maker's web server (GetOnlineServerHost/Port) and returns the
// reply body up to its first zero byte; empty on any failure, and for a text that does not fit
// the request buffer (nothing is sent then: HTTP_NOT_CONNECTED).
CString SendOnlineRequest(const CString& strRequest);
// The same to the given server; how the exchange ended goes to *pOutcome when given.
CString SendOnlineRequest(const CString& strRequest, const CString& strHost, USHORT nPort,
                          EHttpOutcome* pOutcome = nullptr);

// The POST request text of the shape above.
CString BuildFormPost(const char* pszPath, const char* pszReferer, const CString& strHost, USHORT nPort,
                      const CString& strBody);

// ---- Online location list ----

// A user name the download may send: it holds an "@" after its first character.
BOOL IsLoginUserName(const CString& strUser);
// "&modus=getdata&user=<user in lower case>&ea2f8c8c=<MD5 of the password, lower-case hex>".
CString BuildLocationListBody(const CString& strUser, const CString& strPassword);
CString BuildLocationListRequest(const CString& strHost, USHORT nPort, const CString& strUser,
                                 const CString& strPassword);

enum ELocationListReply
{
    LOCLIST_EMPTY,      // no answer: "Can't connect to server." (connected and silent: "No answer ...")
    LOCLIST_USERWRONG,  // "Username/Password wrong !"
    LOCLIST_NOMARKERS,  // "CHN" or "MNH" missing: nothing to store
    LOCLIST_PAYLOAD,    // strPayload holds the list text
};
// Reads a reply; the payload starts four characters after the first "CHN" and ends before the
// last "MNH" (empty when that comes earlier). "USERWRONG" rejects the login only in a reply
// without both markers: inside a list it is a place name.
ELocationListReply ParseLocationListReply(const CString& strReply, CString& strPayload);

// Writes the payload into "locdata.dat" in the user folder; FALSE when the file was not written.
BOOL StoreLocationList(const CString& strPayload);

// ---- Sign-up ----

struct CSignUpForm
{
    CString m_strEmail;
    CString m_strFirstName;
    CString m_strLastName;
    CString m_strPassword;
    CString m_strCity;
    CString m_strCountry;
    CString m_strWhere;
    BOOL m_bInformUpdates = TRUE;
    BOOL m_bNewsLetter = FALSE;
};

// The fixed pieces around the password in the "Code" field: settings "SignUp" "CodeHead"
// (6 characters) and "CodeTail" (4), built-in defaults when missing or of another length.
CString GetSignUpCodeHead();
CString GetSignUpCodeTail();
inline constexpr int SIGNUP_CODE_HEAD_LENGTH = 6;
inline constexpr int SIGNUP_CODE_TAIL_LENGTH = 4;

// "Email=...&FirstName=...&LastName=...&Code=...&City=...&Country=...&Where=..." then
// "&Code1=1|0" and "&Code0=1" or "&Code2=0"; the e-mail in lower case.
CString BuildSignUpBody(const CSignUpForm& form);
CString BuildSignUpRequest(const CString& strHost, USHORT nPort, const CSignUpForm& form);

// The status line after a sign-up answer: the confirmation text for "REGISTERATIONOK", then
// "<e-mail> is already registered !" for "ALREADYREGISTERED" (which wins when both occur).
// FALSE, leaving strStatus, when the answer holds neither.
BOOL SignUpReplyStatus(const CString& strReply, const CString& strLowerEmail, CString& strStatus);
