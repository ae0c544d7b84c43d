#pragma once

// The program's compiled resources (res/VelmoRazoraridoz.rc, built by
// tools/rc_compile.py) and those a test adds with velmo_add_resources().
// Lookups search the added modules first (last added first), then the
// program's own. Ids are integers.

#include <optional>
#include <span>
#include <vector>

#include <QImage>
#include <QPoint>

#include "platform/core/CString.h"
#include "platform/core/Geometry.h"
#include "platform/core/WinTypes.h"
#include "platform/gdi/GdiTypes.h"

// Accelerator entry flags (ACCEL::fVirt).
#define FVIRTKEY  0x01
#define FNOINVERT 0x02
#define FSHIFT    0x04
#define FCONTROL  0x08
#define FALT      0x10

struct ACCEL
{
    BYTE fVirt;
    WORD key;  // virtual-key code with FVIRTKEY, else the character code
    WORD cmd;
};

// Dialog templates. Rectangles are in dialog units, as the script gives them.
struct DlgRect
{
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
};

struct DlgFont
{
    CString face;  // as the template names it ("MS Sans Serif")
    int pointSize = 0;
    int weight = 0;  // FW_ value; 0 = normal
    BOOL italic = FALSE;
    int charset = 1;  // DEFAULT_CHARSET
};

struct DlgItemTemplate
{
    CString className;  // "Button", "Edit", "Static", "ListBox", "ComboBox", "ScrollBar" or as named
    CString text;
    int textId = 0;  // resource id given as text (ICON controls), else 0
    int id = 0;      // -1 for IDC_STATIC
    DlgRect rect;
    DWORD style = 0;
    DWORD exStyle = 0;
};

struct DlgTemplate
{
    UINT id = 0;
    bool extended = false;  // DIALOGEX
    DWORD style = 0;        // DS_SETFONT set exactly when there is a font
    DWORD exStyle = 0;
    DlgRect rect;
    CString caption;
    UINT menuId = 0;
    CString className;
    bool hasFont = false;
    DlgFont font;
    std::vector<DlgItemTemplate> items;  // template order (the tab order)
};

std::optional<DlgTemplate> FindDialogTemplate(UINT id);

// Menus. Flags carry the MF_ values of the menu functions.
enum ResMenuFlags : UINT
{
    RESMF_GRAYED = 0x0001,
    RESMF_INACTIVE = 0x0002,  // MF_DISABLED
    RESMF_CHECKED = 0x0008,
    RESMF_POPUP = 0x0010,
    RESMF_MENUBARBREAK = 0x0020,
    RESMF_MENUBREAK = 0x0040,
    RESMF_OWNERDRAW = 0x0100,
    RESMF_RADIOCHECK = 0x0200,  // MENUEX MFT_RADIOCHECK
    RESMF_SEPARATOR = 0x0800,
    RESMF_DEFAULT = 0x1000,  // MENUEX MFS_DEFAULT
    RESMF_HELP = 0x4000,
};

struct MenuItemTemplate
{
    CString text;
    UINT id = 0;
    UINT flags = 0;
    std::vector<MenuItemTemplate> items;  // a popup's items

    bool IsPopup() const { return (flags & RESMF_POPUP) != 0; }
    bool IsSeparator() const { return (flags & RESMF_SEPARATOR) != 0; }
};

struct MenuTemplate
{
    UINT id = 0;
    bool extended = false;                // MENUEX
    std::vector<MenuItemTemplate> items;  // the menu bar's items
};

std::optional<MenuTemplate> FindMenuTemplate(UINT id);

// Accelerator tables in script order.
std::optional<std::vector<ACCEL>> FindAcceleratorTable(UINT id);

// String table. LoadResourceString has the shape of CString's loader hook; an
// empty string counts as missing.
BOOL LoadResourceString(UINT id, CString& text);
// Makes CString::LoadString and AfxLoadString read the string table and
// CBitmap::LoadBitmap the bitmaps. Using this library installs both already;
// calling again does no harm.
void InstallResourceLoaders();

// Bitmaps, icons and cursors: the file bytes (empty when there is no such
// resource) and decoded pictures (null when missing or undecodable).
std::span<const unsigned char> FindBitmapBytes(UINT id);
std::span<const unsigned char> FindIconBytes(UINT id);
std::span<const unsigned char> FindCursorBytes(UINT id);
// BMP as stored: 1, 4 and 8-bit pictures come as Format_Indexed8 or Format_Mono
// with their colour table, deeper ones as RGB32.
QImage LoadBitmapImage(UINT id);
// The icon's image of `size` pixels square, or with size 0 or no such image the
// largest one.
QImage LoadIconImage(UINT id, int size = 0);

struct CursorImage
{
    QImage image;
    QPoint hotSpot;
};
std::optional<CursorImage> LoadCursorImage(UINT id);

// Tool bars: button cell size and the buttons' command ids, 0 for a separator.
struct ToolBarTemplate
{
    UINT id = 0;
    int cx = 0;
    int cy = 0;
    std::vector<UINT> buttons;
};

std::optional<ToolBarTemplate> FindToolBarTemplate(UINT id);

// Dialog units. The base units are the font's average character width (of
// "A".."Z" and "a".."z", the total /52 rounded) and its cell height, in pixels.
struct DialogBaseUnits
{
    int cx = 0;
    int cy = 0;
};

// The template font as the dialog creates it: the point size at 96 dpi as the
// character height (negative lfHeight); the drawing layer maps the face.
LOGFONT GetTemplateLogFont(const DlgFont& font);
// Base units of a template font, measured through the drawing layer like the
// system does: the alphabet's extent and the text metrics' tmHeight.
DialogBaseUnits GetFontBaseUnits(const DlgFont& font);
// Base units of a template: its font, or the system font's 8 x 16 without one.
DialogBaseUnits GetTemplateBaseUnits(const DlgTemplate& dlg);
// A control's or dialog's pixel rectangle as window creation places it: position
// and size each converted on their own, x*cx/4 and y*cy/8 with MulDiv rounding.
CRect DialogUnitsToPixels(const DlgRect& rect, const DialogBaseUnits& units);
// CDialog::MapDialogRect: each edge of `rect` converted on its own.
CRect MapDialogUnits(const CRect& rect, const DialogBaseUnits& units);
