/*
 * Keeps menus as heap objects recorded in a set of live handles, and every handle function checks
 * that set, so a destroyed or unknown HMENU behaves like a missing menu. Items sit in a list per
 * menu, and a pop-up item points to its own menu, which forms a tree. A window's menu bar is
 * recorded in a per-window table and mirrored into a Qt menu bar, which SetMenu and DrawMenuBar
 * rebuild. Pop-up contents are built only when they open, after the owner gets WM_INITMENUPOPUP,
 * so the owner can update items first. A chosen command is either posted to the owner as
 * WM_COMMAND or returned by TrackPopupMenu, and a test chooser can stand in for showing the menu.
 */
#include "platform/frame/Menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "platform/frame/MenuInternal.h"
#include "platform/la/La.h"
#include "platform/res/Resources.h"
#include "platform/ui/Wnd.h"

namespace {
// A function-local static, so the set is built on first use whatever the order of static
// initialisation. Handles enter it in NewMenu and leave it in DestroyTree.
std::set<HMENU>& LiveMenus()
{
    static std::set<HMENU> menus;
    return menus;
}

// When this is empty, TrackPopupMenu shows a real QMenu.
PopupMenuChooser g_chooser;

// Menu bars of windows, and the Qt bar that shows each.
struct WindowMenu
{
    // DestroyMenu sets this to null when the menu dies, and RebuildBar then deletes the bar.
    HMENU menu = nullptr;
    // A QPointer, so it becomes null by itself if Qt deletes the bar along with its parent widget.
    QPointer<QMenuBar> bar;
};
// Keyed by window handle. Entries are added by SetMenu and removed only by ForgetWindowMenu.
std::map<HWND, WindowMenu>& WindowMenus()
{
    static std::map<HWND, WindowMenu> menus;
    return menus;
}

HMENU NewMenu(bool popup)
{
    auto* menu = new HMENU__;
    menu->popup = popup;
    LiveMenus().insert(menu);
    return menu;
}

// The list holding an item and its index there, by command (searching pop-ups depth first) or
// by position.
struct ItemRef
{
    HMENU menu = nullptr;
    size_t index = 0;
    // Indexes into the list on every use, so a reference is good only until that list gains or
    // loses items.
    MenuItem* operator->() const { return &menu->items[index]; }
};

// A null menu in the answer means not found. By position, only the given menu is searched. By
// command, a pop-up's contents are searched before its later siblings, a pop-up item never matches
// itself and separators are skipped, so with duplicate ids the first one in that order wins.
// Example: for [File {New=100, Open=101}, Edit=101], command 101 finds Open at index 1 of File's
// menu.
ItemRef FindItem(HMENU menu, UINT item, UINT flags)
{
    if (!velmo::frame::LiveMenu(menu))
        return {};
    if ((flags & MF_BYPOSITION) != 0)
        return item < menu->items.size() ? ItemRef{menu, item} : ItemRef{};
    for (size_t i = 0; i < menu->items.size(); ++i)
    {
        const MenuItem& entry = menu->items[i];
        if (entry.popup != nullptr)
        {
            if (ItemRef inner = FindItem(entry.popup, item, flags); inner.menu != nullptr)
                return inner;
        }
        else if ((entry.flags & MF_SEPARATOR) == 0 && entry.id == item)
            return {menu, i};
    }
    return {};
}

MenuItem MakeItem(UINT flags, UINT_PTR idNewItem, LPCTSTR text)
{
    MenuItem item;
    // The operation flags are stripped so that only item state is stored. These bits share values
    // with MF_HILITE, MF_APPEND with MF_OWNERDRAW, MF_DELETE with MFT_RADIOCHECK and MF_REMOVE
    // with MF_DEFAULT, so those states are cleared here too. SetDefaultItem and CheckMenuRadioItem
    // set them afterwards.
    item.flags = flags & ~(MF_BYPOSITION | MF_CHANGE | MF_APPEND | MF_DELETE | MF_REMOVE);
    if ((flags & MF_POPUP) != 0)
        item.popup = velmo::frame::LiveMenu(reinterpret_cast<HMENU>(idNewItem));
    else
        item.id = static_cast<UINT>(idNewItem);
    // Only string items keep text.
    if ((flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW)) == 0 && text != nullptr)
        item.text = text;
    return item;
}

// Erases the handle from the live set before recursing, so a menu reached twice is deleted only
// once. Null or dead pop-ups return at the first check.
void DestroyTree(HMENU menu)
{
    if (!velmo::frame::LiveMenu(menu))
        return;
    LiveMenus().erase(menu);
    for (MenuItem& item : menu->items)
        DestroyTree(item.popup);
    if (menu->attached != nullptr)
        menu->attached->m_hMenu = nullptr;
    if (menu->temporary)
        menu->temporary->m_hMenu = nullptr;
    delete menu;
}

// The resource pop-up marker is swapped for MF_POPUP and a sub-menu built from the entry's own
// items. The top level is made as a menu bar and nested levels as pop-ups.
HMENU BuildFromTemplate(const std::vector<MenuItemTemplate>& items, bool popup)
{
    HMENU menu = NewMenu(popup);
    for (const MenuItemTemplate& entry : items)
    {
        MenuItem item;
        item.flags = entry.flags & ~static_cast<UINT>(RESMF_POPUP);
        item.text = entry.text;
        item.id = entry.id;
        if (entry.IsPopup())
        {
            item.flags |= MF_POPUP;
            item.popup = BuildFromTemplate(entry.items, true);
        }
        menu->items.push_back(item);
    }
    return menu;
}

void SendInitPopup(HWND owner, HMENU popup, int index)
{
    // The index is the pop-up's position in its parent; TrackPopupMenu passes 0.
    if (owner != nullptr && IsWindow(owner))
        SendMessage(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(static_cast<UINT>(index), 0));
}

void SendMenuSelect(HWND owner, UINT id, UINT flags, HMENU menu)
{
    // The id goes in the low word and the flags in the high word. RebuildBar sends flags 0xFFFF
    // with a null menu when a bar menu closes.
    if (owner != nullptr && IsWindow(owner))
        SendMessage(owner, WM_MENUSELECT, MAKEWPARAM(id, flags), reinterpret_cast<LPARAM>(menu));
}

// Fills `qmenu` with the items of `menu`. Pop-ups are filled when they open, after the owner
// had its WM_INITMENUPOPUP. A chosen item calls `choose` with its command.
void FillQMenu(QMenu* qmenu, HMENU menu, HWND owner, const std::function<void(UINT)>& choose)
{
    // Cleared first because this runs again each time a pop-up opens, and would otherwise add
    // duplicate items.
    qmenu->clear();
    if (!velmo::frame::LiveMenu(menu))
        return;
    for (size_t i = 0; i < menu->items.size(); ++i)
    {
        const MenuItem item = menu->items[i];
        if ((item.flags & MF_SEPARATOR) != 0)
        {
            qmenu->addSeparator();
            continue;
        }
        const bool enabled = (item.flags & (MF_GRAYED | MF_DISABLED)) == 0;
        if (item.popup != nullptr)
        {
            QMenu* sub = qmenu->addMenu(QString::fromUtf8(item.text.GetString()));
            sub->setEnabled(enabled);
            HMENU popup = item.popup;
            const int index = static_cast<int>(i);
            // Captures the pop-up handle rather than the item. The refill checks LiveMenu again,
            // so a pop-up destroyed meanwhile opens empty.
            QObject::connect(sub, &QMenu::aboutToShow, sub, [sub, popup, owner, index, choose] {
                SendInitPopup(owner, popup, index);
                FillQMenu(sub, popup, owner, choose);
            });
            continue;
        }
        QAction* action = qmenu->addAction(QString::fromUtf8(item.text.GetString()));
        action->setEnabled(enabled);
        // Only checked items are made checkable, so an unchecked item shows no check box.
        action->setCheckable((item.flags & MF_CHECKED) != 0);
        action->setChecked((item.flags & MF_CHECKED) != 0);
        const UINT id = item.id;
        QObject::connect(action, &QAction::triggered, action, [choose, id] { choose(id); });
        // Hovering reports the item as highlighted, together with the menu that holds it.
        QObject::connect(action, &QAction::hovered, action,
                         [owner, id, menu, flags = item.flags] { SendMenuSelect(owner, id, flags | MF_HILITE, menu); });
    }
}

QWidget* WidgetOf(HWND hWnd)
{
    CWnd* wnd = CWnd::FromHandle(hWnd);
    return wnd != nullptr ? wnd->GetWidget() : nullptr;
}

// Id 0 means nothing was chosen. The command is posted, so the owner handles it from its queue and
// not inside the menu call.
void PostCommand(HWND owner, UINT id)
{
    if (id != 0 && IsWindow(owner))
        PostMessage(owner, WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

// Does nothing for a window with no CWnd widget. A dead menu deletes the bar. Otherwise the bar is
// made once per window as a non-native child, so it stays inside the widget, and its contents are
// rebuilt from scratch on every call.
void RebuildBar(HWND hWnd, WindowMenu& entry)
{
    QWidget* widget = WidgetOf(hWnd);
    if (widget == nullptr)
        return;
    if (!velmo::frame::LiveMenu(entry.menu))
    {
        delete entry.bar;
        entry.bar = nullptr;
        return;
    }
    if (entry.bar == nullptr)
    {
        entry.bar = new QMenuBar(widget);
        entry.bar->setNativeMenuBar(false);
    }
    QMenuBar* bar = entry.bar;
    bar->clear();
    HMENU menu = entry.menu;
    const auto choose = [hWnd](UINT id) { PostCommand(hWnd, id); };
    for (size_t i = 0; i < menu->items.size(); ++i)
    {
        const MenuItem& item = menu->items[i];
        const bool enabled = (item.flags & (MF_GRAYED | MF_DISABLED)) == 0;
        if (item.popup != nullptr)
        {
            QMenu* sub = bar->addMenu(QString::fromUtf8(item.text.GetString()));
            sub->setEnabled(enabled);
            HMENU popup = item.popup;
            const int index = static_cast<int>(i);
            QObject::connect(sub, &QMenu::aboutToShow, sub, [sub, popup, hWnd, index, choose] {
                SendInitPopup(hWnd, popup, index);
                FillQMenu(sub, popup, hWnd, choose);
            });
            // Sends the menu-closed notification when a bar pop-up hides.
            QObject::connect(sub, &QMenu::aboutToHide, sub, [hWnd] { SendMenuSelect(hWnd, 0, 0xFFFF, nullptr); });
        }
        else if ((item.flags & MF_SEPARATOR) == 0)
        {
            QAction* action = bar->addAction(QString::fromUtf8(item.text.GetString()));
            action->setEnabled(enabled);
            const UINT id = item.id;
            QObject::connect(action, &QAction::triggered, action, [choose, id] { choose(id); });
        }
    }
    bar->adjustSize();
    // The bar spans the top of the widget at its hinted height, the same figure MenuBarHeight
    // reports.
    bar->setGeometry(0, 0, widget->width(), bar->sizeHint().height());
    bar->show();
}

// Translates every item text of a window's menu bar through the language library.
void TranslateMenuTree(HMENU menu)
{
    if (!velmo::frame::LiveMenu(menu))
        return;
    for (MenuItem& item : menu->items)
    {
        if (!item.text.IsEmpty())
            item.text = LaGetStr(item.text.GetString());
        TranslateMenuTree(item.popup);
    }
}

// The hook passes the window as void*. DrawMenuBar rebuilds the Qt bar so the new texts appear.
void TranslateWindowMenu(void* window)
{
    auto hWnd = static_cast<HWND>(window);
    HMENU menu = GetMenu(hWnd);
    if (menu == nullptr)
        return;
    TranslateMenuTree(menu);
    DrawMenuBar(hWnd);
}

// Registers the hook during static initialisation of this file.
[[maybe_unused]] const bool g_hookInstalled = [] {
    LaSetMenuHook(&TranslateWindowMenu);
    return true;
}();
}  // namespace

namespace velmo::frame {
// Returns the handle itself when live, so callers use it both as a test and as a filter to null.
HMENU LiveMenu(HMENU menu)
{
    return menu != nullptr && LiveMenus().count(menu) != 0 ? menu : nullptr;
}

QMenuBar* MenuBarOf(HWND hWnd)
{
    auto it = WindowMenus().find(hWnd);
    // The bar can still exist after its menu is destroyed, until the next rebuild.
    return it == WindowMenus().end() ? nullptr : it->second.bar.data();
}

int MenuBarHeight(HWND hWnd)
{
    QMenuBar* bar = MenuBarOf(hWnd);
    // Answers 0 when there is no bar or the window's menu is dead, even if a stale bar is still
    // present.
    return bar != nullptr && velmo::frame::LiveMenu(GetMenu(hWnd)) ? bar->sizeHint().height() : 0;
}

void ForgetWindowMenu(HWND hWnd)
{
    // Neither destroys the menu nor deletes the QMenuBar, which stays with its parent widget.
    WindowMenus().erase(hWnd);
}
}  // namespace velmo::frame

// ---- Handle functions ----

HMENU CreateMenu()
{
    return NewMenu(false);
}

HMENU CreatePopupMenu()
{
    return NewMenu(true);
}

HMENU LoadMenu(HINSTANCE, LPCTSTR lpMenuName)
{
    // Only numeric resource ids are looked up; a name string answers null. The instance is
    // ignored.
    if (!IS_INTRESOURCE(lpMenuName))
        return nullptr;
    const auto found = FindMenuTemplate(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpMenuName)));
    return found ? BuildFromTemplate(found->items, false) : nullptr;
}

BOOL DestroyMenu(HMENU hMenu)
{
    if (!velmo::frame::LiveMenu(hMenu))
        return FALSE;
    // Clears every window that shows this menu, but their bars change only on the next SetMenu or
    // DrawMenuBar.
    for (auto& [hWnd, entry] : WindowMenus())
        if (entry.menu == hMenu)
            entry.menu = nullptr;
    DestroyTree(hMenu);
    return TRUE;
}

BOOL IsMenu(HMENU hMenu)
{
    return velmo::frame::LiveMenu(hMenu) != nullptr;
}

int GetMenuItemCount(HMENU hMenu)
{
    return velmo::frame::LiveMenu(hMenu) ? static_cast<int>(hMenu->items.size()) : -1;
}

UINT GetMenuItemID(HMENU hMenu, int nPos)
{
    if (!velmo::frame::LiveMenu(hMenu) || nPos < 0 || nPos >= static_cast<int>(hMenu->items.size()))
        return static_cast<UINT>(-1);
    const MenuItem& item = hMenu->items[static_cast<size_t>(nPos)];
    if (item.popup != nullptr)
        return static_cast<UINT>(-1);
    return (item.flags & MF_SEPARATOR) != 0 ? 0 : item.id;
}

HMENU GetSubMenu(HMENU hMenu, int nPos)
{
    if (!velmo::frame::LiveMenu(hMenu) || nPos < 0 || nPos >= static_cast<int>(hMenu->items.size()))
        return nullptr;
    return hMenu->items[static_cast<size_t>(nPos)].popup;
}

UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags)
{
    ItemRef item = FindItem(hMenu, uId, uFlags);
    if (item.menu == nullptr)
        return static_cast<UINT>(-1);
    UINT state = item->flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR | MF_HILITE | MFT_RADIOCHECK |
                                MF_DEFAULT | MF_MENUBARBREAK | MF_MENUBREAK | MF_OWNERDRAW);
    if (item->popup != nullptr)
        state |= MF_POPUP | (static_cast<UINT>(item->popup->items.size()) << 8);
    return state;
}

int GetMenuString(HMENU hMenu, UINT uIDItem, LPTSTR lpString, int cchMax, UINT flags)
{
    ItemRef item = FindItem(hMenu, uIDItem, flags);
    if (item.menu == nullptr)
        return 0;
    const CString& text = item->text;
    const int length = text.GetLength();
    // With no buffer the full length is answered. Otherwise the text is cut to cchMax-1 characters
    // and terminated: "Open" with cchMax 3 copies "Op" and answers 2.
    if (lpString == nullptr || cchMax <= 0)
        return length;
    const int copied = std::min(length, cchMax - 1);
    std::copy(text.GetString(), text.GetString() + copied, lpString);
    lpString[copied] = '\0';
    return copied;
}

BOOL AppendMenu(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCTSTR lpNewItem)
{
    if (!velmo::frame::LiveMenu(hMenu))
        return FALSE;
    hMenu->items.push_back(MakeItem(uFlags, uIDNewItem, lpNewItem));
    return TRUE;
}

BOOL InsertMenu(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCTSTR lpNewItem)
{
    if (!velmo::frame::LiveMenu(hMenu))
        return FALSE;
    if ((uFlags & MF_BYPOSITION) != 0)
    {
        // A position past the end (such as -1) appends.
        const size_t at = uPosition >= hMenu->items.size() ? hMenu->items.size() : uPosition;
        hMenu->items.insert(hMenu->items.begin() + static_cast<std::ptrdiff_t>(at),
                            MakeItem(uFlags, uIDNewItem, lpNewItem));
        return TRUE;
    }
    // By command, the new item goes before the found item, in whichever sub-menu holds it.
    ItemRef before = FindItem(hMenu, uPosition, MF_BYCOMMAND);
    if (before.menu == nullptr)
        return FALSE;
    before.menu->items.insert(before.menu->items.begin() + static_cast<std::ptrdiff_t>(before.index),
                              MakeItem(uFlags, uIDNewItem, lpNewItem));
    return TRUE;
}

BOOL ModifyMenu(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCTSTR lpNewItem)
{
    ItemRef item = FindItem(hMenu, uPosition, uFlags);
    if (item.menu == nullptr)
        return FALSE;
    HMENU oldPopup = item->popup;
    *item.operator->() = MakeItem(uFlags, uIDNewItem, lpNewItem);
    // The old pop-up is destroyed only after the item stops pointing to it, and not when the same
    // menu is passed in again.
    if (oldPopup != nullptr && oldPopup != item->popup)
        DestroyTree(oldPopup);
    return TRUE;
}

BOOL RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags)
{
    ItemRef item = FindItem(hMenu, uPosition, uFlags);
    if (item.menu == nullptr)
        return FALSE;
    // The pop-up menu, if any, stays alive and now belongs to the caller.
    item.menu->items.erase(item.menu->items.begin() + static_cast<std::ptrdiff_t>(item.index));
    return TRUE;
}

BOOL DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags)
{
    ItemRef item = FindItem(hMenu, uPosition, uFlags);
    if (item.menu == nullptr)
        return FALSE;
    HMENU popup = item->popup;
    item.menu->items.erase(item.menu->items.begin() + static_cast<std::ptrdiff_t>(item.index));
    // Erased before destroying; a null pop-up is a no-op in DestroyTree.
    DestroyTree(popup);
    return TRUE;
}

DWORD CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck)
{
    ItemRef item = FindItem(hMenu, uIDCheckItem, uCheck);
    if (item.menu == nullptr)
        return static_cast<DWORD>(-1);
    const DWORD previous = item->flags & MF_CHECKED;
    // Only the MF_CHECKED bit of uCheck is applied; its MF_BYPOSITION bit chose the item.
    item->flags = (item->flags & ~MF_CHECKED) | (uCheck & MF_CHECKED);
    return previous;
}

BOOL EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable)
{
    ItemRef item = FindItem(hMenu, uIDEnableItem, uEnable);
    // -1 for a missing item, else the previous MF_GRAYED/MF_DISABLED bits.
    if (item.menu == nullptr)
        return -1;
    const BOOL previous = static_cast<BOOL>(item->flags & (MF_GRAYED | MF_DISABLED));
    item->flags = (item->flags & ~(MF_GRAYED | MF_DISABLED)) | (uEnable & (MF_GRAYED | MF_DISABLED));
    return previous;
}

BOOL CheckMenuRadioItem(HMENU hMenu, UINT first, UINT last, UINT check, UINT flags)
{
    ItemRef target = FindItem(hMenu, check, flags);
    if (target.menu == nullptr)
        return FALSE;
    HMENU menu = target.menu;
    for (size_t i = 0; i < menu->items.size(); ++i)
    {
        MenuItem& item = menu->items[i];
        // The range applies only within the menu that holds the target, which may be a sub-menu
        // found by command. By command, pop-up items are never in range. Example: first 200, last
        // 202, check 201 bullets 201 and unchecks 200 and 202. A target outside the range is left
        // unmarked.
        const bool inRange = (flags & MF_BYPOSITION) != 0
                                 ? (i >= first && i <= last)
                                 : (item.popup == nullptr && item.id >= first && item.id <= last);
        if (!inRange)
            continue;
        if (i == target.index)
            item.flags |= MF_CHECKED | MFT_RADIOCHECK;
        else
            item.flags &= ~MF_CHECKED;
    }
    return TRUE;
}

// The reserved value and the rectangle are ignored. TPM_NONOTIFY suppresses WM_INITMENUPOPUP,
// hover messages and the WM_COMMAND.
BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int, HWND hWnd, const RECT*)
{
    if (!velmo::frame::LiveMenu(hMenu))
        return FALSE;
    if ((uFlags & TPM_NONOTIFY) == 0)
        SendInitPopup(hWnd, hMenu, 0);
    UINT chosen = 0;
    // The chooser runs after the init message, so it sees the updated items.
    if (g_chooser)
        chosen = g_chooser(hMenu, uFlags, CPoint(x, y));
    else
    {
        QMenu menu(WidgetOf(hWnd));
        FillQMenu(&menu, hMenu, (uFlags & TPM_NONOTIFY) != 0 ? nullptr : hWnd, [&chosen](UINT id) { chosen = id; });
        QPoint at(x, y);
        const QSize size = menu.sizeHint();
        // Shifts the point by the menu's hinted size: right-aligned at x 500 with width 120 puts
        // the left edge at 380.
        if ((uFlags & TPM_RIGHTALIGN) != 0)
            at.rx() -= size.width();
        else if ((uFlags & TPM_CENTERALIGN) != 0)
            at.rx() -= size.width() / 2;
        if ((uFlags & TPM_BOTTOMALIGN) != 0)
            at.ry() -= size.height();
        else if ((uFlags & TPM_VCENTERALIGN) != 0)
            at.ry() -= size.height() / 2;
        // Runs a nested event loop until the menu closes; the trigger lambda has set chosen by
        // then.
        menu.exec(at);
    }
    // With TPM_RETURNCMD the command (0 for none) is answered and nothing is posted.
    if ((uFlags & TPM_RETURNCMD) != 0)
        return static_cast<BOOL>(chosen);
    if ((uFlags & TPM_NONOTIFY) == 0)
        PostCommand(hWnd, chosen);
    return TRUE;
}

HMENU GetMenu(HWND hWnd)
{
    auto it = WindowMenus().find(hWnd);
    return it == WindowMenus().end() ? nullptr : velmo::frame::LiveMenu(it->second.menu);
}

BOOL SetMenu(HWND hWnd, HMENU hMenu)
{
    if (!IsWindow(hWnd))
        return FALSE;
    // Creates an entry even for a null or dead menu, which is stored as null so the rebuild
    // removes the bar.
    WindowMenu& entry = WindowMenus()[hWnd];
    entry.menu = velmo::frame::LiveMenu(hMenu);
    RebuildBar(hWnd, entry);
    return TRUE;
}

BOOL DrawMenuBar(HWND hWnd)
{
    auto it = WindowMenus().find(hWnd);
    // FALSE for a window SetMenu never saw.
    if (it == WindowMenus().end() || !IsWindow(hWnd))
        return FALSE;
    RebuildBar(hWnd, it->second);
    return TRUE;
}

void AfxSetPopupMenuChooser(PopupMenuChooser chooser)
{
    g_chooser = std::move(chooser);
}

// ---- CMenu ----

CMenu::~CMenu()
{
    // As in the framework, the destructor destroys the menu it holds.
    DestroyMenu();
}

BOOL CMenu::CreateMenu()
{
    return Attach(::CreateMenu());
}

BOOL CMenu::CreatePopupMenu()
{
    return Attach(::CreatePopupMenu());
}

BOOL CMenu::LoadMenu(UINT nIDResource)
{
    return Attach(::LoadMenu(nullptr, MAKEINTRESOURCE(nIDResource)));
}

BOOL CMenu::LoadMenu(LPCTSTR lpszResourceName)
{
    return Attach(::LoadMenu(nullptr, lpszResourceName));
}

BOOL CMenu::DestroyMenu()
{
    // FALSE when nothing is held. The handle is detached before it is destroyed.
    if (m_hMenu == nullptr)
        return FALSE;
    return ::DestroyMenu(Detach());
}

BOOL CMenu::Attach(HMENU hMenu)
{
    if (!velmo::frame::LiveMenu(hMenu) || m_hMenu != nullptr)
        return FALSE;
    m_hMenu = hMenu;
    // The back pointer lets FromHandle answer this object and lets DestroyTree clear m_hMenu.
    hMenu->attached = this;
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU menu = m_hMenu;
    // Clears the back pointer only if it points here, so detaching a temporary wrapper leaves an
    // attached one in place.
    if (velmo::frame::LiveMenu(menu) && menu->attached == this)
        menu->attached = nullptr;
    m_hMenu = nullptr;
    return menu;
}

// Null for a dead handle. An attached object takes priority; otherwise one temporary wrapper is
// made per menu, owned by the menu and freed with it.
CMenu* CMenu::FromHandle(HMENU hMenu)
{
    if (!velmo::frame::LiveMenu(hMenu))
        return nullptr;
    if (hMenu->attached != nullptr)
        return hMenu->attached;
    if (!hMenu->temporary)
    {
        // A temporary wrapper never destroys the menu.
        hMenu->temporary = std::make_unique<CMenu>();
        hMenu->temporary->m_hMenu = hMenu;
    }
    return hMenu->temporary.get();
}

UINT CMenu::GetMenuItemCount() const
{
    // A dead handle gives -1, which becomes UINT max.
    return static_cast<UINT>(::GetMenuItemCount(m_hMenu));
}

UINT CMenu::GetMenuItemID(int nPos) const
{
    return ::GetMenuItemID(m_hMenu, nPos);
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const
{
    return ::GetMenuState(m_hMenu, nID, nFlags);
}

int CMenu::GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const
{
    return ::GetMenuString(m_hMenu, nIDItem, lpString, nMaxCount, nFlags);
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    ItemRef item = FindItem(m_hMenu, nIDItem, nFlags);
    // A missing item yields an empty string and 0.
    rString = item.menu != nullptr ? item->text : CString();
    return rString.GetLength();
}

CMenu* CMenu::GetSubMenu(int nPos) const
{
    // Null for a position that holds no pop-up.
    return FromHandle(::GetSubMenu(m_hMenu, nPos));
}

BOOL CMenu::GetMenuItemInfo(UINT uItem, LPMENUITEMINFO info, BOOL fByPos) const
{
    ItemRef item = FindItem(m_hMenu, uItem, fByPos ? MF_BYPOSITION : MF_BYCOMMAND);
    if (item.menu == nullptr || info == nullptr)
        return FALSE;
    // Type, state, id and sub-menu are filled whatever fMask says.
    info->fType = item->flags & (MF_SEPARATOR | MFT_RADIOCHECK | MF_OWNERDRAW | MF_BITMAP);
    info->fState = item->flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_DEFAULT | MF_HILITE);
    info->wID = item->id;
    info->hSubMenu = item->popup;
    if ((info->fMask & (MIIM_TYPE | MIIM_STRING)) != 0)
    {
        const int length = item->text.GetLength();
        if (info->dwTypeData != nullptr && info->cch > 0)
        {
            const int copied = std::min(length, static_cast<int>(info->cch) - 1);
            std::copy(item->text.GetString(), item->text.GetString() + copied, info->dwTypeData);
            info->dwTypeData[copied] = '\0';
        }
        // cch is set to the full text length even when the copy was cut short: "Open" into cch 3
        // copies "Op" and leaves cch 4.
        info->cch = static_cast<UINT>(length);
    }
    return TRUE;
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::AppendMenu(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::InsertMenu(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::ModifyMenu(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags)
{
    return ::DeleteMenu(m_hMenu, nPosition, nFlags);
}

BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags)
{
    return ::RemoveMenu(m_hMenu, nPosition, nFlags);
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck)
{
    return ::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck);
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable)
{
    return static_cast<UINT>(::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable));
}

BOOL CMenu::CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags)
{
    return ::CheckMenuRadioItem(m_hMenu, nIDFirst, nIDLast, nIDItem, nFlags);
}

BOOL CMenu::SetDefaultItem(UINT uItem, BOOL fByPos)
{
    ItemRef item = FindItem(m_hMenu, uItem, fByPos ? MF_BYPOSITION : MF_BYCOMMAND);
    if (item.menu == nullptr)
        return FALSE;
    // Clears MF_DEFAULT only among the items of the menu holding the target.
    for (MenuItem& other : item.menu->items)
        other.flags &= ~MF_DEFAULT;
    item->flags |= MF_DEFAULT;
    return TRUE;
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect)
{
    // A null window means no owner, so no notifications and no WM_COMMAND.
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr, lpRect);
}
