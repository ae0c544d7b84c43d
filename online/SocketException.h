#pragma once
// The error object of the socket layer, a CException. Thrown as a pointer to a heap object;
// whoever catches it releases it with Delete():
//
//     try { socket.Connect(address); }
//     catch (CSocketException* e) { e->Delete(); }

#include "platform/core/Exception.h"
#include "platform/core/WinTypes.h"

// The operation texts of a send or receive that waited out its time-out.
inline constexpr char SOCKET_SEND_TIMEOUT[] = "Send timeout";
inline constexpr char SOCKET_RECEIVE_TIMEOUT[] = "Receive timeout";

class CSocketException : public CException
{
    DECLARE_DYNAMIC(CSocketException)
public:
    // Copies the operation text and takes the thread's last Winsock error.
    explicit CSocketException(const char* pszOperation);
    ~CSocketException() override = default;

    // "<operation> Fehler #<error>", or "<operation> Fehler" without an error, cut to
    // nMaxError - 1 characters. The help context is not set.
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) override;
    // Whether a send or receive waited out its time-out: the peer is there but silent.
    BOOL IsTimeout() const;

    int m_nError = 0;
    char m_szOperation[1000] = {};
};

// Formats the message of a socket exception into a destination of `room` bytes.
void FormatSocketErrorMessage(const char* operation, int error, char* destination, UINT room);
