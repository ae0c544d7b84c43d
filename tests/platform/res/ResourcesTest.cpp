#include <QColor>
#include <QGuiApplication>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gdi/GdiObject.h"
#include "platform/gdi/GdiQt.h"
#include "platform/res/AfxRes.h"
#include "platform/res/Resources.h"
#include "platform/res/WinStyles.h"
#include "res/resource.h"
#include "tests/platform/res/SampleRes.h"

void PrintTo(const CRect& rect, std::ostream* os)
{
    *os << "(" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << ")";
}

namespace {

// Font metrics need the font database, which needs an application object.
void EnsureGuiApplication()
{
    static int argc = 1;
    static char name[] = "test_platform_res";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = QGuiApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
    (void)app;
}

struct ControlRow
{
    const char* name;
    const char* className;
    const char* text;
    int id;
    DlgRect rect;
    DWORD style;
    DWORD exStyle;
};

constexpr DWORD kChildVisible = WS_CHILD | WS_VISIBLE;

TEST(DialogTemplate, ControlsInTemplateOrderWithImpliedClassAndStyle)
{
    const std::optional<DlgTemplate> dlg = FindDialogTemplate(IDD_SAMPLE);
    ASSERT_TRUE(dlg.has_value());
    const ControlRow rows[] = {
        {"CONTROL with a class string",
         "SysDateTimePick32",
         "Custom",
         IDC_CUSTOM,
         {1, 2, 30, 11},
         kChildVisible | DTS_RIGHTALIGN | WS_TABSTOP,
         WS_EX_CLIENTEDGE},
        {"CONTROL with a class keyword, NOT",
         "Button",
         "Hidden",
         IDC_BUTTONCLASS,
         {3, 4, 40, 10},
         WS_CHILD | BS_AUTOCHECKBOX,
         0},
        {"PUSHBUTTON with a #defined text",
         "Button",
         "Push",
         IDC_PUSH,
         {5, 6, 50, 14},
         kChildVisible | WS_TABSTOP | BS_PUSHBUTTON,
         0},
        {"PUSHBUTTON NOT WS_TABSTOP", "Button", "No tab", IDC_NOTAB, {5, 22, 50, 14}, kChildVisible | WS_DISABLED, 0},
        {"DEFPUSHBUTTON",
         "Button",
         "Default",
         IDC_DEFAULT,
         {5, 38, 50, 14},
         kChildVisible | WS_TABSTOP | BS_DEFPUSHBUTTON,
         0},
        {"LTEXT", "Static", "Left\tTab", IDC_LEFT, {60, 6, 40, 8}, kChildVisible | WS_GROUP | SS_LEFT, 0},
        {"RTEXT plus a style",
         "Static",
         "Right",
         IDC_RIGHT,
         {60, 16, 40, 8},
         kChildVisible | WS_GROUP | SS_RIGHT | SS_NOTIFY,
         0},
        {"CTEXT NOT WS_GROUP", "Static", "Centre", IDC_CENTRE, {60, 26, 40, 8}, kChildVisible | SS_CENTER, 0},
        {"IDC_STATIC", "Static", "Static", -1, {60, 36, 40, 8}, kChildVisible | WS_GROUP, 0},
        {"EDITTEXT",
         "Edit",
         "",
         IDC_EDIT,
         {100, 6, 50, 12},
         kChildVisible | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_RIGHT,
         0},
        {"COMBOBOX",
         "ComboBox",
         "",
         IDC_COMBO,
         {100, 20, 50, 60},
         kChildVisible | WS_TABSTOP | CBS_DROPDOWN | CBS_SORT | WS_VSCROLL,
         0},
        {"COMBOBOX without style", "ComboBox", "", IDC_SIMPLECOMBO, {100, 34, 50, 60}, kChildVisible | WS_TABSTOP, 0},
        {"LISTBOX NOT LBS_NOTIFY",
         "ListBox",
         "",
         IDC_LIST,
         {100, 48, 50, 40},
         kChildVisible | WS_BORDER | LBS_SORT | WS_VSCROLL,
         WS_EX_STATICEDGE},
        {"GROUPBOX", "Button", "Group", IDC_GROUP, {5, 60, 90, 80}, kChildVisible | BS_GROUPBOX, 0},
        {"CHECKBOX", "Button", "Check", IDC_CHECK, {10, 70, 40, 10}, kChildVisible | WS_TABSTOP | BS_CHECKBOX, 0},
        {"AUTOCHECKBOX",
         "Button",
         "Auto check",
         IDC_AUTOCHECK,
         {10, 80, 40, 10},
         kChildVisible | WS_TABSTOP | BS_AUTOCHECKBOX,
         0},
        {"RADIOBUTTON",
         "Button",
         "Radio",
         IDC_RADIO,
         {10, 90, 40, 10},
         kChildVisible | WS_GROUP | WS_TABSTOP | BS_RADIOBUTTON,
         0},
        {"AUTORADIOBUTTON",
         "Button",
         "Auto radio",
         IDC_AUTORADIO,
         {10, 100, 40, 10},
         kChildVisible | WS_TABSTOP | BS_AUTORADIOBUTTON,
         0},
        {"STATE3", "Button", "Three", IDC_STATE3, {10, 110, 40, 10}, kChildVisible | WS_TABSTOP | BS_3STATE, 0},
        {"AUTO3STATE",
         "Button",
         "Auto three",
         IDC_AUTO3,
         {10, 120, 40, 10},
         kChildVisible | WS_TABSTOP | BS_AUTO3STATE,
         0},
        {"ICON without size", "Static", "", IDC_ICON, {160, 100, 0, 0}, kChildVisible | SS_ICON, 0},
        {"SCROLLBAR", "ScrollBar", "", IDC_SCROLL, {160, 6, 10, 80}, kChildVisible | SBS_VERT, 0},
    };
    ASSERT_EQ(dlg->items.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i)
    {
        const ControlRow& want = rows[i];
        const DlgItemTemplate& got = dlg->items[i];
        SCOPED_TRACE(want.name);
        EXPECT_EQ(got.className, want.className);
        EXPECT_EQ(got.text, want.text);
        EXPECT_EQ(got.id, want.id);
        EXPECT_EQ(got.rect.x, want.rect.x);
        EXPECT_EQ(got.rect.y, want.rect.y);
        EXPECT_EQ(got.rect.cx, want.rect.cx);
        EXPECT_EQ(got.rect.cy, want.rect.cy);
        EXPECT_EQ(got.style, want.style) << std::hex << got.style << " != " << want.style;
        EXPECT_EQ(got.exStyle, want.exStyle);
    }
    EXPECT_EQ(dlg->items[20].textId, IDI_SAMPLE);
}

TEST(DialogTemplate, HeaderStatements)
{
    const std::optional<DlgTemplate> dlg = FindDialogTemplate(IDD_SAMPLE);
    ASSERT_TRUE(dlg.has_value());
    EXPECT_TRUE(dlg->extended);
    // CAPTION adds WS_CAPTION.
    EXPECT_EQ(dlg->style, static_cast<DWORD>(DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_SYSMENU | WS_CAPTION));
    EXPECT_EQ(dlg->exStyle, static_cast<DWORD>(WS_EX_TOOLWINDOW | WS_EX_CONTROLPARENT));
    EXPECT_EQ(dlg->rect.x, 10);
    EXPECT_EQ(dlg->rect.y, 20);
    EXPECT_EQ(dlg->rect.cx, 200);
    EXPECT_EQ(dlg->rect.cy, 150);
    EXPECT_EQ(dlg->caption, "Sample \"quoted\" caption");
    EXPECT_EQ(dlg->menuId, static_cast<UINT>(IDR_SAMPLE_MENU));
    EXPECT_EQ(dlg->className, "SampleClass");
    ASSERT_TRUE(dlg->hasFont);
    EXPECT_EQ(dlg->font.face, "Arial");
    EXPECT_EQ(dlg->font.pointSize, 12);
    EXPECT_EQ(dlg->font.weight, 700);
    EXPECT_TRUE(dlg->font.italic);
    EXPECT_EQ(dlg->font.charset, 0);
}

TEST(DialogTemplate, DefaultStyleAndFontFlag)
{
    // No STYLE: WS_POPUP | WS_BORDER | WS_SYSMENU, plus WS_CAPTION for the caption.
    const std::optional<DlgTemplate> plain = FindDialogTemplate(IDD_PLAIN);
    ASSERT_TRUE(plain.has_value());
    EXPECT_FALSE(plain->extended);
    EXPECT_EQ(plain->style, static_cast<DWORD>(WS_POPUP | WS_BORDER | WS_SYSMENU | WS_CAPTION));
    EXPECT_FALSE(plain->hasFont);
    EXPECT_EQ(plain->items.at(0).id, -1);
    // DS_SETFONT without a FONT statement is dropped; NOT removes a bit.
    const std::optional<DlgTemplate> noFont = FindDialogTemplate(IDD_NOFONT);
    ASSERT_TRUE(noFont.has_value());
    EXPECT_EQ(noFont->style, static_cast<DWORD>(WS_CHILD));
    EXPECT_TRUE(noFont->caption.IsEmpty());
    EXPECT_TRUE(noFont->items.empty());
    EXPECT_FALSE(FindDialogTemplate(9999).has_value());
}

TEST(DialogTemplate, ProgramSystemDialog)
{
    const std::optional<DlgTemplate> dlg = FindDialogTemplate(152);
    ASSERT_TRUE(dlg.has_value());
    EXPECT_EQ(dlg->style, static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT));
    EXPECT_EQ(dlg->caption, "System");
    EXPECT_EQ(dlg->font.face, "MS Sans Serif");
    EXPECT_EQ(dlg->font.pointSize, 8);
    ASSERT_EQ(dlg->items.size(), 2u);
    EXPECT_EQ(dlg->items[0].id, IDOK);
    EXPECT_EQ(dlg->items[0].style, static_cast<DWORD>(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON));
    EXPECT_EQ(dlg->items[1].text, "Abbrechen");
    EXPECT_EQ(dlg->items[1].style, static_cast<DWORD>(WS_CHILD | WS_VISIBLE | WS_TABSTOP));
}

// The tab stops of the program's templates, in template order, as their descriptions give
// them: the navigation forms' plain push buttons, the preferences' radio buttons and the
// hidden buttons of the dialogs take none.
TEST(DialogTemplate, ProgramTabStopsInTemplateOrder)
{
    struct Row
    {
        const char* name;
        UINT id;
        std::vector<int> tabStops;
    };
    const std::vector<int> geoNav = {IDC_NAV_TIME, IDC_NAV_STEP, IDC_NAV_PRINT, IDC_NAV_SYNC, IDC_NAV_NOW};
    const std::vector<int> helioNav = {IDC_NAV_TIME,   IDC_NAV_STEP,    IDC_NAV_PRINT, IDC_NAV_SYNC,
                                       IDC_NAV_CLOSER, IDC_NAV_FARTHER, IDC_NAV_NOW};
    const std::vector<int> helioInfo = {IDC_HELIO_DEMO_OUTER, IDC_HELIO_MANUAL, IDC_HELIO_DEMO_SIDEREAL,
                                        IDC_HELIO_DEMO_MINUTE};
    const Row rows[] = {
        {"about box", IDD_ABOUTBOX, {IDOK}},
        {"geocentric navigation", IDD_GEO_NAVIGATION, geoNav},
        {"geocentric navigation, small", IDD_GEO_NAVIGATION_SMALL, geoNav},
        {"heliocentric navigation", IDD_HELIO_NAVIGATION, helioNav},
        {"heliocentric navigation, small", IDD_HELIO_NAVIGATION_SMALL, helioNav},
        {"heliocentric info", IDD_HELIO_INFO, helioInfo},
        {"heliocentric info, small", IDD_HELIO_INFO_SMALL, helioInfo},
        {"location editor",
         IDD_LOCATION_EDIT,
         {IDC_LOC_LIST, IDC_LOC_NAME, IDC_LOC_LONGITUDE, IDC_LOC_EASTWEST, IDC_LOC_LATITUDE, IDC_LOC_NORTHSOUTH,
          IDC_LOC_TIMEZONE, IDC_LOC_SAVE, IDC_LOC_EDITOR_MANUAL, IDC_LOC_DOWNLOAD, IDC_LOC_SIGNUP, IDC_LOC_EDIT_ONLINE,
          IDC_LOC_COUNTRY, IDC_LOC_SEARCH_MANUAL, IDC_LOC_CHANGE_LOGIN, IDC_LOC_ONLINE}},
        {"preferences",
         IDD_PREFERENCES,
         {IDC_PREF_SHOW_CONST, IDC_PREF_NO_STARS, IDC_PREF_OK, IDC_PREF_EQU_GRID, IDC_PREF_AZI_GRID,
          IDC_PREF_EQU_GRID_ANIM, IDC_PREF_AZI_GRID_ANIM, IDC_PREF_OLD_KEYS, IDC_PREF_ECLIPTIC, IDC_PREF_ECLIPTIC_ANIM,
          IDC_PREF_NO_MUSIC}},
        {"constellations", IDD_CONSTELLATIONS, {IDC_CONST_SHOW, IDC_CONST_LIST}},
        {"object detail", IDD_OBJECT_DETAIL, {IDOK, IDCANCEL, IDC_DETAIL_LIST}},
        {"star search", IDD_STAR_SEARCH, {IDC_SEARCH_TEXT, IDC_SEARCH_GO, IDC_SEARCH_RESULTS, IDC_SEARCH_FIND}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const std::optional<DlgTemplate> dlg = FindDialogTemplate(row.id);
        ASSERT_TRUE(dlg.has_value());
        std::vector<int> got;
        for (const DlgItemTemplate& item : dlg->items)
            if (item.style & WS_TABSTOP)
                got.push_back(item.id);
        EXPECT_EQ(got, row.tabStops);
    }
}

TEST(Menu, TreeWithOptions)
{
    const std::optional<MenuTemplate> menu = FindMenuTemplate(IDR_SAMPLE_MENU);
    ASSERT_TRUE(menu.has_value());
    EXPECT_FALSE(menu->extended);
    ASSERT_EQ(menu->items.size(), 3u);

    const MenuItemTemplate& file = menu->items[0];
    EXPECT_EQ(file.text, "&File");
    EXPECT_TRUE(file.IsPopup());
    ASSERT_EQ(file.items.size(), 4u);
    EXPECT_EQ(file.items[0].text, "&Open\tCtrl+O");
    EXPECT_EQ(file.items[0].id, static_cast<UINT>(IDM_OPEN));
    EXPECT_EQ(file.items[0].flags, 0u);
    EXPECT_EQ(file.items[1].flags, static_cast<UINT>(RESMF_GRAYED));
    EXPECT_TRUE(file.items[2].IsSeparator());
    const MenuItemTemplate& more = file.items[3];
    ASSERT_TRUE(more.IsPopup());
    ASSERT_EQ(more.items.size(), 2u);
    EXPECT_EQ(more.items[0].flags, static_cast<UINT>(RESMF_CHECKED));
    EXPECT_EQ(more.items[1].flags, static_cast<UINT>(RESMF_INACTIVE | RESMF_GRAYED));

    EXPECT_EQ(menu->items[1].flags, static_cast<UINT>(RESMF_POPUP | RESMF_MENUBARBREAK));
    EXPECT_EQ(menu->items[1].items.at(0).flags, static_cast<UINT>(RESMF_MENUBARBREAK));
    EXPECT_EQ(menu->items[2].text, "&Help");
    EXPECT_EQ(menu->items[2].flags, static_cast<UINT>(RESMF_HELP));
    EXPECT_TRUE(menu->items[2].items.empty());
}

TEST(Menu, ExtendedTypesAndStates)
{
    const std::optional<MenuTemplate> menu = FindMenuTemplate(IDR_SAMPLE_MENUEX);
    ASSERT_TRUE(menu.has_value());
    EXPECT_TRUE(menu->extended);
    ASSERT_EQ(menu->items.size(), 1u);
    const std::vector<MenuItemTemplate>& view = menu->items[0].items;
    ASSERT_EQ(view.size(), 4u);
    EXPECT_EQ(view[0].flags, static_cast<UINT>(RESMF_RADIOCHECK | RESMF_CHECKED | RESMF_DEFAULT));
    EXPECT_TRUE(view[1].IsSeparator());
    EXPECT_EQ(view[2].flags, static_cast<UINT>(RESMF_GRAYED | RESMF_INACTIVE));
    EXPECT_TRUE(view[3].IsSeparator());
}

TEST(Menu, ProgramMainMenuLanguagePopup)
{
    const std::optional<MenuTemplate> menu = FindMenuTemplate(128);
    ASSERT_TRUE(menu.has_value());
    ASSERT_GE(menu->items.size(), 2u);
    const MenuItemTemplate& language = menu->items[1];
    EXPECT_EQ(language.text, "&Language");
    ASSERT_EQ(language.items.size(), 1u);
    EXPECT_EQ(language.items[0].id, 32781u);
    EXPECT_EQ(language.items[0].text, "English");
}

TEST(Accelerators, AllForms)
{
    const std::optional<std::vector<ACCEL>> table = FindAcceleratorTable(IDR_SAMPLE_ACCEL);
    ASSERT_TRUE(table.has_value());
    struct Row
    {
        const char* name;
        BYTE fVirt;
        WORD key;
        WORD cmd;
    };
    const Row rows[] = {
        {"virtual key with Ctrl", FVIRTKEY | FCONTROL | FNOINVERT, 'N', IDM_OPEN},
        {"virtual key letter is upper case", FVIRTKEY | FSHIFT | FALT, 'S', IDM_SAVE},
        {"^C is the control character", 0, 3, IDM_CHECKED},
        {"ASCII keeps the case", 0, 'a', IDM_GRAYED},
        {"VK_ name", FVIRTKEY, 0x74, IDM_DEEP},
        {"number with ALT", FALT, 65, IDM_HELP},
    };
    ASSERT_EQ(table->size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i)
    {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ((*table)[i].fVirt, rows[i].fVirt);
        EXPECT_EQ((*table)[i].key, rows[i].key);
        EXPECT_EQ((*table)[i].cmd, rows[i].cmd);
    }
}

TEST(Accelerators, ProgramTable)
{
    const std::optional<std::vector<ACCEL>> table = FindAcceleratorTable(128);
    ASSERT_TRUE(table.has_value());
    ASSERT_EQ(table->size(), 3u);
    const WORD keys[] = {'N', 'O', 'P'};
    const WORD commands[] = {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_PRINT};
    for (std::size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ((*table)[i].fVirt, FVIRTKEY | FCONTROL);
        EXPECT_EQ((*table)[i].key, keys[i]);
        EXPECT_EQ((*table)[i].cmd, commands[i]);
    }
    EXPECT_FALSE(FindAcceleratorTable(9999).has_value());
}

TEST(Strings, LoadThroughCString)
{
    struct Row
    {
        UINT id;
        const char* text;
    };
    const Row rows[] = {
        {IDS_ESCAPES, "Say \"hi\"\n\tand \\ goA"},
        {IDS_DEGREE, "12\u00b0 30'"},
        {IDS_CONDITION, "one"},
        {IDS_EXPRESSION, "ten later"},
        {128, "Test document"},                   // the test's own module comes first
        {AFX_IDS_APP_TITLE, "VelmoRazoraridoz"},  // from the program's script
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.id);
        CString text;
        EXPECT_TRUE(text.LoadString(row.id));
        EXPECT_EQ(text, row.text);
    }
    for (const UINT missing : {4242u, static_cast<UINT>(IDS_EMPTY)})
    {
        CString kept("kept");
        EXPECT_FALSE(kept.LoadString(missing)) << missing;
        EXPECT_EQ(kept, "kept");
    }

    char buffer[8];
    EXPECT_EQ(AfxLoadString(IDS_CONDITION, buffer, sizeof buffer), 3);
    EXPECT_STREQ(buffer, "one");
}

TEST(Bitmaps, EightBitPaletteBottomUp)
{
    const QImage image = LoadBitmapImage(IDB_PALETTE8);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.format(), QImage::Format_Indexed8);
    ASSERT_EQ(image.size(), QSize(5, 3));
    const QRgb palette[] = {qRgb(10, 20, 30), qRgb(255, 0, 0), qRgb(0, 200, 0), qRgb(1, 2, 250)};
    for (int y = 0; y < 3; ++y)
    {
        for (int x = 0; x < 5; ++x)
        {
            SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
            EXPECT_EQ(image.pixelIndex(x, y), (x + y) % 4);
            EXPECT_EQ(image.pixel(x, y), palette[(x + y) % 4]);
        }
    }
}

TEST(Bitmaps, FourBitPalette)
{
    const QImage image = LoadBitmapImage(IDB_PALETTE4);
    ASSERT_EQ(image.size(), QSize(3, 2));
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(1, 0), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(2, 0), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(0, 1), qRgb(255, 0, 255));
    EXPECT_EQ(image.pixel(1, 1), qRgb(128, 128, 128));
    EXPECT_EQ(image.pixel(2, 1), qRgb(0, 255, 255));
}

TEST(Bitmaps, ProgramSortArrows)
{
    // 9 x 5, black triangle of 1, 3, 5, 7, 9 pixels on white; 146 points down.
    for (const UINT id : {145u, 146u})
    {
        const QImage image = LoadBitmapImage(id);
        ASSERT_EQ(image.size(), QSize(9, 5)) << id;
        for (int y = 0; y < 5; ++y)
        {
            const int half = id == 145 ? y : 4 - y;
            for (int x = 0; x < 9; ++x)
            {
                const QRgb want = std::abs(x - 4) <= half ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
                EXPECT_EQ(image.pixel(x, y), want) << id << " at " << x << "," << y;
            }
        }
    }
    EXPECT_TRUE(LoadBitmapImage(9999).isNull());
    EXPECT_TRUE(FindBitmapBytes(9999).empty());
    EXPECT_EQ(FindBitmapBytes(145).size(), 158u);
}

TEST(Bitmaps, LoadedThroughCBitmap)
{
    struct Row
    {
        const char* name;
        bool byName;
        UINT id;
        const char* resourceName;
        bool loads;
    };
    const Row rows[] = {
        {"by id", false, 145, nullptr, true},        {"by #id name", true, 0, "#146", true},
        {"missing id", false, 9999, nullptr, false}, {"other name", true, 0, "SORTUP", false},
        {"bad #id", true, 0, "#14x", false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        CBitmap bitmap;
        const BOOL loaded = row.byName ? bitmap.LoadBitmap(row.resourceName) : bitmap.LoadBitmap(row.id);
        EXPECT_EQ(loaded != FALSE, row.loads);
        if (!row.loads)
            continue;
        BITMAP info{};
        ASSERT_NE(bitmap.GetBitmap(&info), 0);
        EXPECT_EQ(info.bmWidth, 9);
        EXPECT_EQ(info.bmHeight, 5);
        const QImage image = GdiBitmapToImage(bitmap);
        // The top-left corner: white beside the up arrow (145), black on the down arrow (146).
        EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, row.byName ? 0u : 0xFFFFFFu);
    }
}

TEST(Icons, PicksSizeOrLargest)
{
    EXPECT_EQ(LoadIconImage(IDI_SAMPLE, 16).size(), QSize(16, 16));
    EXPECT_EQ(QColor(LoadIconImage(IDI_SAMPLE, 16).pixel(3, 3)), QColor(255, 0, 0));
    EXPECT_EQ(LoadIconImage(IDI_SAMPLE, 32).size(), QSize(32, 32));
    EXPECT_EQ(QColor(LoadIconImage(IDI_SAMPLE, 32).pixel(3, 3)), QColor(0, 0, 255));
    EXPECT_EQ(LoadIconImage(IDI_SAMPLE).size(), QSize(32, 32));
    EXPECT_EQ(LoadIconImage(IDI_SAMPLE, 24).size(), QSize(32, 32));
    EXPECT_TRUE(LoadIconImage(9999).isNull());
}

TEST(Cursors, ImageAndHotSpot)
{
    const std::optional<CursorImage> cursor = LoadCursorImage(IDC_POINTER);
    ASSERT_TRUE(cursor.has_value());
    EXPECT_EQ(cursor->image.size(), QSize(32, 32));
    EXPECT_EQ(QColor(cursor->image.pixel(0, 0)), QColor(0, 255, 0));
    EXPECT_EQ(cursor->hotSpot, QPoint(3, 5));
    EXPECT_FALSE(LoadCursorImage(9999).has_value());
}

TEST(ToolBar, CellSizeAndButtons)
{
    const std::optional<ToolBarTemplate> bar = FindToolBarTemplate(IDR_SAMPLE_TOOLBAR);
    ASSERT_TRUE(bar.has_value());
    EXPECT_EQ(bar->cx, 24);
    EXPECT_EQ(bar->cy, 22);
    EXPECT_EQ(bar->buttons, (std::vector<UINT>{IDM_OPEN, IDM_SAVE, 0, IDM_HELP}));
    EXPECT_FALSE(FindToolBarTemplate(9999).has_value());
}

TEST(DialogUnits, PositionAndSizeRoundEachOnTheirOwn)
{
    const DialogBaseUnits units{6, 13};
    struct Row
    {
        const char* name;
        DlgRect dlu;
        CRect pixels;
    };
    // x*6/4 and y*13/8, halves rounded away from zero.
    const Row rows[] = {
        {"exact", {2, 8, 4, 16}, CRect(3, 13, 9, 39)},
        {"halves round up", {1, 4, 1, 4}, CRect(2, 7, 4, 14)},
        {"negative halves round away from zero", {-1, -4, 3, 8}, CRect(-2, -7, 3, 6)},
        {"system dialog", {0, 0, 293, 164}, CRect(0, 0, 440, 267)},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(DialogUnitsToPixels(row.dlu, units), row.pixels);
    }
    // MapDialogRect converts the right edge itself: 1 + 1 DLU gives 3, not 2 + 2.
    EXPECT_EQ(MapDialogUnits(CRect(1, 4, 2, 8), units), CRect(2, 7, 3, 13));
}

TEST(DialogUnits, BaseUnitsOfTemplateFonts)
{
    EnsureGuiApplication();
    struct Row
    {
        const char* face;
        int points;
        int weight;
        DialogBaseUnits want;
    };
    // Liberation Sans stands in for both faces: the drawing layer's metrics at
    // 11, 13 and 16 pixels; bold is wider.
    const Row rows[] = {
        {"MS Sans Serif", 8, 0, {6, 12}},
        {"Arial", 10, 0, {7, 15}},
        {"Arial", 12, 0, {9, 17}},
        {"Arial", 12, 700, {10, 17}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.face << " " << row.points << " weight " << row.weight);
        DlgFont font;
        font.face = row.face;
        font.pointSize = row.points;
        font.weight = row.weight;
        const DialogBaseUnits got = GetFontBaseUnits(font);
        EXPECT_EQ(got.cx, row.want.cx);
        EXPECT_EQ(got.cy, row.want.cy);
    }
    DlgTemplate noFont;
    const DialogBaseUnits system = GetTemplateBaseUnits(noFont);
    EXPECT_EQ(system.cx, 8);
    EXPECT_EQ(system.cy, 16);
}

TEST(DialogUnits, TemplateLogFont)
{
    DlgFont font;
    font.face = "Times New Roman";
    font.pointSize = 12;
    font.weight = 700;
    font.italic = TRUE;
    font.charset = 0;
    const LOGFONT lf = GetTemplateLogFont(font);
    EXPECT_EQ(lf.lfHeight, -16);
    EXPECT_EQ(lf.lfWeight, 700);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(lf.lfCharSet, 0);
    EXPECT_STREQ(lf.lfFaceName, "Times New Roman");

    font.face = CString('x', 40);  // cut to the 31 characters a face name holds
    font.pointSize = 8;
    const LOGFONT cut = GetTemplateLogFont(font);
    EXPECT_EQ(cut.lfHeight, -11);
    EXPECT_EQ(std::string(cut.lfFaceName), std::string(31, 'x'));
}

TEST(DialogUnits, ProgramSystemDialogInPixels)
{
    EnsureGuiApplication();
    const std::optional<DlgTemplate> dlg = FindDialogTemplate(152);
    ASSERT_TRUE(dlg.has_value());
    const DialogBaseUnits units = GetTemplateBaseUnits(*dlg);
    // Base units 6 x 12: 236,7 50x14 is 354,11 (10.5 rounded up) 75x21.
    EXPECT_EQ(DialogUnitsToPixels(dlg->rect, units), CRect(0, 0, 440, 246));
    EXPECT_EQ(DialogUnitsToPixels(dlg->items[0].rect, units), CRect(354, 11, 429, 32));
    EXPECT_EQ(DialogUnitsToPixels(dlg->items[1].rect, units), CRect(354, 36, 429, 57));
}

}  // namespace
