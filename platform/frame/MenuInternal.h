#pragma once
// Inside the frame layer: what an HMENU holds.

#include <memory>
#include <vector>

#include "platform/frame/Menu.h"

class QMenuBar;

struct MenuItem
{
    UINT id = 0;
    UINT flags = 0;  // MF_ values (checked, grayed, separator, radio check...)
    CString text;
    HMENU popup = nullptr;  // owned: destroyed with the item by DeleteMenu and DestroyMenu
};

struct HMENU__
{
    bool popup = false;
    std::vector<MenuItem> items;
    CMenu* attached = nullptr;
    std::unique_ptr<CMenu> temporary;
};

namespace velmo::frame {
// `menu` when it is a live menu, else null.
HMENU LiveMenu(HMENU menu);
// The Qt bar showing a window's menu, and its height (0 without a menu).
QMenuBar* MenuBarOf(HWND hWnd);
int MenuBarHeight(HWND hWnd);
void ForgetWindowMenu(HWND hWnd);
}  // namespace velmo::frame
