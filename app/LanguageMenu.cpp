#include "app/LanguageMenu.h"

#include <algorithm>

#include "platform/frame/Menu.h"
#include "platform/la/La.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Wnd.h"

int OfferedLanguageCount(int libraryCount)
{
    return std::clamp(libraryCount, 0, LANGUAGE_MENU_CAPACITY);
}

void UpdateLanguageMenu(CCmdUI* pCmdUI, UINT nFirstId)
{
    const int count = OfferedLanguageCount(LaGetLangCount());
    if (count == 0 || pCmdUI->m_nID != nFirstId || pCmdUI->m_pMenu == nullptr)
        return;
    CMenu* menu = pCmdUI->m_pMenu;
    // The items of the previous rebuild go; a position that is not there is skipped.
    for (int pos = count - 1; pos >= 1; --pos)
        menu->DeleteMenu(static_cast<UINT>(pos), MF_BYPOSITION);
    for (int i = 0; i < count; ++i)
    {
        if (i == 0)
            pCmdUI->SetText(LaGetLangName(0, 0));
        else
            menu->AppendMenu(MF_STRING, nFirstId + static_cast<UINT>(i), LaGetLangName(i, 0));
    }
    for (int i = 0; i < count; ++i)
        if (LaGetCurrentLang() == LaGetLang(i))
            menu->CheckMenuRadioItem(0, static_cast<UINT>(count - 1), static_cast<UINT>(i), MF_BYPOSITION);
}

void ChooseLanguage(int index)
{
    // Without a language file the resource's single item stands for index 0.
    if (index < 0 || index >= std::max(OfferedLanguageCount(LaGetLangCount()), 1))
        return;
    LaOnLangSelCmdRange(index);
    WriteProfileInt("Config", "Language", static_cast<int>(LaGetCurrentLang()));
    CString notice;
    notice.Format("%s", LaGetStr("You should restart this application in order to change the language"));
    CWnd* main = AfxGetMainWnd();
    ::MessageBox(main != nullptr ? main->GetSafeHwnd() : nullptr, notice, "Velmo Razoraridoz", MB_OK | MB_ICONERROR);
}
