#pragma once
// CException: the base of the error objects the program throws. They are thrown as pointers to
// heap objects; whoever catches one releases it with Delete():
//
//     try { ... }
//     catch (CException* e) { e->Delete(); }

#include "platform/core/Object.h"
#include "platform/core/WinTypes.h"

class CException : public CObject
{
    DECLARE_DYNAMIC(CException)
public:
    CException() = default;
    ~CException() override = default;
    CException(const CException&) = delete;
    CException& operator=(const CException&) = delete;

    // Writes the error's description (nMaxError bytes with its zero) and the help context when
    // asked; the base has none: an empty text, help context 0 and FALSE.
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr);

    void Delete() { delete this; }
};
