#pragma once

// Layout of the tables that tools/rc_compile.py generates from a resource
// script. Only the generated sources and Resources.cpp use it; everything else
// reads resources through platform/res/Resources.h.

#include <cstddef>
#include <cstdint>

namespace velmo::res {

struct DluRectData
{
    int x, y, cx, cy;
};

struct ControlData
{
    const char* className;  // "Button", "Edit", ... or the class the CONTROL statement names
    const char* text;       // UTF-8
    int textId;             // ordinal text (an ICON control's icon id), 0 for none
    int id;
    DluRectData rect;
    std::uint32_t style;
    std::uint32_t exStyle;
};

struct DialogData
{
    int id;
    bool extended;  // DIALOGEX
    std::uint32_t style;
    std::uint32_t exStyle;
    DluRectData rect;
    const char* caption;
    bool hasCaption;
    int menuId;  // 0 for none
    const char* className;
    const char* fontFace;  // "" without a FONT statement
    int fontPoints;
    int fontWeight;
    bool fontItalic;
    int fontCharset;
    const ControlData* controls;
    int controlCount;
};

// Menu items in depth-first order; a popup's items follow it one level deeper.
struct MenuItemData
{
    const char* text;
    int id;
    unsigned flags;  // MF_ values, see ResMenuFlags in Resources.h
    int depth;
};

struct MenuData
{
    int id;
    bool extended;  // MENUEX
    const MenuItemData* items;
    int count;
};

struct AccelData
{
    std::uint8_t fVirt;
    std::uint16_t key;
    std::uint16_t cmd;
};

struct AccelTableData
{
    int id;
    const AccelData* entries;
    int count;
};

struct StringData
{
    int id;
    const char* text;
};

// A bitmap, icon or cursor file as it stands on disk.
struct BlobData
{
    int id;
    const unsigned char* bytes;
    std::size_t size;
};

struct ToolBarData
{
    int id;
    int cx, cy;
    const int* buttons;  // command ids, 0 for a separator
    int count;
};

// Every table is sorted by id.
struct ModuleData
{
    const DialogData* dialogs;
    int dialogCount;
    const MenuData* menus;
    int menuCount;
    const AccelTableData* accelTables;
    int accelTableCount;
    const StringData* strings;
    int stringCount;
    const BlobData* bitmaps;
    int bitmapCount;
    const BlobData* icons;
    int iconCount;
    const BlobData* cursors;
    int cursorCount;
    const ToolBarData* toolBars;
    int toolBarCount;
};

// Adds a module that is searched before the modules added earlier and before
// the program's own resources. Answers true (for use in a static initialiser).
bool RegisterModule(const ModuleData* module);

}  // namespace velmo::res
