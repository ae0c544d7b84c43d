#include "online/SocketException.h"

#include "platform/net/Winsock.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

IMPLEMENT_DYNAMIC(CSocketException, CException)

CSocketException::CSocketException(const char* pszOperation) : m_nError(ws::WSAGetLastError())
{
    std::snprintf(m_szOperation, sizeof m_szOperation, "%s", pszOperation ? pszOperation : "");
}

BOOL CSocketException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT*)
{
    FormatSocketErrorMessage(m_szOperation, m_nError, lpszError, nMaxError);
    return TRUE;
}

BOOL CSocketException::IsTimeout() const
{
    return std::strcmp(m_szOperation, SOCKET_SEND_TIMEOUT) == 0 ||
           std::strcmp(m_szOperation, SOCKET_RECEIVE_TIMEOUT) == 0;
}

void FormatSocketErrorMessage(const char* operation, int error, char* destination, UINT room)
{
    if (destination == nullptr || room == 0)
        return;
    char text[1200];
    if (error != 0)
        std::snprintf(text, sizeof text, "%s Fehler #%d", operation, error);
    else
        std::snprintf(text, sizeof text, "%s Fehler", operation);
    const std::size_t count = std::min<std::size_t>(std::strlen(text), room - 1);
    std::memcpy(destination, text, count);
    destination[count] = '\0';
}
