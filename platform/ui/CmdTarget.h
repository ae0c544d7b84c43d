#pragma once
// Message maps: tables of entries that bind window messages, commands and control notifications
// to typed handlers. Each entry holds a small thunk that cracks wParam/lParam for its handler,
// so the one dispatcher in CWnd stays signature-free.

#include "platform/ui/Object.h"
#include "platform/ui/UiTypes.h"
#include "platform/ui/WinMessages.h"

#define afx_msg

class CCmdTarget;
struct AFX_MSGMAP_ENTRY;

// Calls the handler of `entry` on `target`; answers FALSE when an "_EX" handler declined.
using AFX_THUNK = BOOL (*)(CCmdTarget* target, const AFX_MSGMAP_ENTRY& entry, UINT nID, WPARAM wParam, LPARAM lParam,
                           LRESULT* pResult);

struct AFX_MSGMAP_ENTRY
{
    UINT nMessage;  // WM_*, or WM_REFLECT_BASE + WM_* for reflected entries
    UINT nCode;     // command or notification code
    UINT nID;       // first control or command id
    UINT nLastID;   // last id of a range
    AFX_THUNK pfn;  // null ends the table
};

struct AFX_MSGMAP
{
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// The update-command-UI record. The frame layer derives menu and tool-bar forms.
class CMenu;  // platform/frame

class CCmdUI
{
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;
    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCTSTR lpszText);
    // Asks `pTarget` to update this item; answers whether a handler did.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

    UINT m_nID = 0;
    UINT m_nIndex = 0;
    CMenu* m_pMenu = nullptr;
    CMenu* m_pSubMenu = nullptr;
    class CWnd* m_pOther = nullptr;
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;
    UINT m_nIndexMax = 0;
    BOOL m_bEnabled = TRUE;  // the last state asked for
    int m_nCheck = 0;
};

class CCmdTarget : public CObject
{
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;

    // Routes command `nID` with code `nCode` (CN_COMMAND, CN_UPDATE_COMMAND_UI with a CCmdUI* in
    // pExtra, a control notification code, or MAKELONG(code, WM_NOTIFY) with an NMHDR record in
    // pExtra) to this object's message map. Answers TRUE when a handler took it.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo);

    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // The first entry of this object's map chain that matches, or null.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const;
};

// The record passed with WM_NOTIFY through OnCmdMsg.
struct AFX_NOTIFY
{
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

#define DECLARE_MESSAGE_MAP()                     \
protected:                                        \
    static const AFX_MSGMAP* GetThisMessageMap(); \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)        \
    const AFX_MSGMAP* theClass::GetMessageMap() const \
    {                                                 \
        return GetThisMessageMap();                   \
    }                                                 \
    const AFX_MSGMAP* theClass::GetThisMessageMap()   \
    {                                                 \
        using ThisClass [[maybe_unused]] = theClass;  \
        using TheBaseClass = baseClass;               \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {
#define END_MESSAGE_MAP()                                                                         \
    {                                                                                             \
        0, 0, 0, 0, nullptr                                                                       \
    }                                                                                             \
    }                                                                                             \
    ;                                                                                             \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
    return &messageMap;                                                                           \
    }
