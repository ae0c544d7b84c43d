/*
 * Answers resource lookups by id from generated tables. Each module's tables are sorted by id and
 * binary-searched; modules added at run time are tried newest first under a registry lock, and the
 * program's own module is tried last. The Find functions copy the matching row into the template
 * types, rebuilding menus from their depth-first list. Bitmaps are decoded once into a cache with
 * its own lock, and registering a module empties that cache; icons and cursors are decoded on each
 * call. A static initialiser installs the string and bitmap loader hooks.
 */
#include "platform/res/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include "platform/gdi/GdiQt.h"
#include "platform/res/ResourceData.h"

// The program's own resources, generated from res/VelmoRazoraridoz.rc.
extern const velmo::res::ModuleData VelmoProgramResources;

namespace velmo::res {
namespace {

// Each mutex and container is a function-local static, so it is constructed on first use, even
// when a module registers from another file's static initialiser.
std::mutex& DecodedBitmapsMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::map<UINT, QImage>& DecodedBitmaps()
{
    static std::map<UINT, QImage> decoded;
    return decoded;
}

std::mutex& RegistryMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Holds the pointers as passed, so a registered module's tables must outlive every lookup.
std::vector<const ModuleData*>& AddedModules()
{
    static std::vector<const ModuleData*> modules;
    return modules;
}

// Searches the added modules, last added first, then the program's module;
// `table` picks one table of a module as a span.
template <typename Row, typename Table>
const Row* FindRow(UINT id, Table table)
{
    // lower_bound relies on the table being sorted by id; the equality check then turns "first row
    // not below id" into an exact hit or null.
    const auto search = [&](const ModuleData& module) -> const Row* {
        const std::span<const Row> rows = table(module);
        const auto it = std::lower_bound(rows.begin(), rows.end(), static_cast<int>(id),
                                         [](const Row& row, int key) { return row.id < key; });
        return it != rows.end() && it->id == static_cast<int>(id) ? &*it : nullptr;
    };
    {
        // The lock covers only the added modules; the program's module never changes, so it is
        // searched after the lock is released.
        const std::lock_guard lock(RegistryMutex());
        const auto& modules = AddedModules();
        for (auto it = modules.rbegin(); it != modules.rend(); ++it)
        {
            if (const Row* row = search(**it))
                return row;
        }
    }
    return search(VelmoProgramResources);
}

template <typename Row>
std::span<const Row> Rows(const Row* rows, int count)
{
    // A null table gives an empty span whatever the count, so a module without that kind of
    // resource is simply skipped.
    return rows ? std::span<const Row>(rows, static_cast<std::size_t>(count)) : std::span<const Row>();
}

DlgRect ToDlgRect(const DluRectData& r)
{
    return DlgRect{r.x, r.y, r.cx, r.cy};
}

// Builds the items of one level from the depth-first list, starting at `pos`.
std::vector<MenuItemTemplate> BuildMenuLevel(const MenuItemData* items, int count, int& pos, int depth)
{
    std::vector<MenuItemTemplate> level;
    // The loop ends at the first item of another depth. With depths 0, 1, 1, 0 and a popup first,
    // the popup takes the two depth-1 items, pos becomes 3, and the outer level goes on with item
    // 3.
    while (pos < count && items[pos].depth == depth)
    {
        // pos advances before any recursion, so a popup's children start right after it.
        const MenuItemData& data = items[pos++];
        MenuItemTemplate item;
        item.text = data.text;
        item.id = static_cast<UINT>(data.id);
        item.flags = data.flags;
        if (item.IsPopup())
            item.items = BuildMenuLevel(items, count, pos, depth + 1);
        level.push_back(std::move(item));
    }
    return level;
}

std::span<const unsigned char> BlobBytes(const BlobData* blob)
{
    return blob ? std::span<const unsigned char>(blob->bytes, blob->size) : std::span<const unsigned char>();
}

QByteArray ToByteArray(std::span<const unsigned char> bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// Decodes the image of an ICO file (or a CUR file relabelled as ICO) of
// `size` pixels, or the largest one.
QImage DecodeIco(const QByteArray& data, int size)
{
    // QBuffer needs a modifiable QByteArray, so a local copy is wrapped; through Qt's implicit
    // sharing it shares the bytes until written.
    QByteArray copy = data;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    QImage best;
    // A count below 1 still gives one read attempt.
    const int count = std::max(reader.imageCount(), 1);
    for (int i = 0; i < count; ++i)
    {
        if (i > 0 && !reader.jumpToImage(i))
            break;
        QImage image = reader.read();
        if (image.isNull())
            continue;
        // An exact square match wins at once; otherwise the largest area is kept, and of equal
        // areas the first one.
        if (size > 0 && image.width() == size && image.height() == size)
            return image;
        if (best.isNull() || image.width() * image.height() > best.width() * best.height())
            best = std::move(image);
    }
    return best;
}

BOOL StringLoader(UINT id, CString& text)
{
    return LoadResourceString(id, text);
}

// The drawing layer's CBitmap::LoadBitmap: by id, or by a name "#<id>".
HBITMAP BitmapLoader(UINT id, const char* name)
{
    // A name must be '#' followed by decimal digits up to 65535: "#12" loads id 12, while "ABC",
    // "#", "#12x" and "#70000" give null.
    if (name)
    {
        if (name[0] != '#')
            return nullptr;
        char* end = nullptr;
        const unsigned long parsed = std::strtoul(name + 1, &end, 10);
        if (end == name + 1 || *end != '\0' || parsed > 0xFFFF)
            return nullptr;
        id = static_cast<UINT>(parsed);
    }
    const QImage image = LoadBitmapImage(id);
    return image.isNull() ? nullptr : GdiCreateBitmapFromImage(image, false);
}

// The comma expression makes the installation run during this file's static initialisation.
[[maybe_unused]] const bool kLoadersInstalled = (InstallResourceLoaders(), true);

}  // namespace

bool RegisterModule(const ModuleData* module)
{
    {
        // A module registered later may give an id another picture.
        const std::lock_guard decodedLock(DecodedBitmapsMutex());
        DecodedBitmaps().clear();
    }
    // The two locks are taken one after the other, never together. LoadBitmapImage holds the
    // bitmap lock while FindRow takes the registry lock, so nesting them here in the opposite
    // order could deadlock.
    const std::lock_guard lock(RegistryMutex());
    AddedModules().push_back(module);
    return true;
}

}  // namespace velmo::res

using namespace velmo::res;

std::optional<DlgTemplate> FindDialogTemplate(UINT id)
{
    // Each Find function passes a lambda that picks its table from a module, so all of them share
    // FindRow's search order.
    const DialogData* data =
        FindRow<DialogData>(id, [](const ModuleData& m) { return Rows(m.dialogs, m.dialogCount); });
    if (!data)
        return std::nullopt;
    DlgTemplate dlg;
    dlg.id = id;
    dlg.extended = data->extended;
    dlg.style = data->style;
    dlg.exStyle = data->exStyle;
    dlg.rect = ToDlgRect(data->rect);
    dlg.caption = data->caption;
    dlg.menuId = static_cast<UINT>(data->menuId);
    dlg.className = data->className;
    // A template counts as having a font when it gives a point size or a non-empty face.
    dlg.hasFont = data->fontPoints > 0 || data->fontFace[0] != '\0';
    if (dlg.hasFont)
    {
        dlg.font.face = data->fontFace;
        dlg.font.pointSize = data->fontPoints;
        dlg.font.weight = data->fontWeight;
        dlg.font.italic = data->fontItalic;
        dlg.font.charset = data->fontCharset;
    }
    dlg.items.reserve(static_cast<std::size_t>(data->controlCount));
    for (const ControlData& c : Rows(data->controls, data->controlCount))
    {
        DlgItemTemplate item;
        item.className = c.className;
        item.text = c.text;
        item.textId = c.textId;
        item.id = c.id;
        item.rect = ToDlgRect(c.rect);
        item.style = c.style;
        item.exStyle = c.exStyle;
        dlg.items.push_back(std::move(item));
    }
    return dlg;
}

std::optional<MenuTemplate> FindMenuTemplate(UINT id)
{
    const MenuData* data = FindRow<MenuData>(id, [](const ModuleData& m) { return Rows(m.menus, m.menuCount); });
    if (!data)
        return std::nullopt;
    MenuTemplate menu;
    menu.id = id;
    menu.extended = data->extended;
    // pos is the cursor that BuildMenuLevel advances through the whole flat list, across all
    // levels.
    int pos = 0;
    menu.items = BuildMenuLevel(data->items, data->count, pos, 0);
    return menu;
}

std::optional<std::vector<ACCEL>> FindAcceleratorTable(UINT id)
{
    const AccelTableData* data =
        FindRow<AccelTableData>(id, [](const ModuleData& m) { return Rows(m.accelTables, m.accelTableCount); });
    if (!data)
        return std::nullopt;
    std::vector<ACCEL> table;
    for (const AccelData& a : Rows(data->entries, data->count))
        table.push_back(ACCEL{a.fVirt, a.key, a.cmd});
    return table;
}

BOOL LoadResourceString(UINT id, CString& text)
{
    const StringData* data =
        FindRow<StringData>(id, [](const ModuleData& m) { return Rows(m.strings, m.stringCount); });
    // An empty entry counts as missing, as the string loader of the platform has it.
    if (!data || data->text[0] == '\0')
        return FALSE;
    text = data->text;
    return TRUE;
}

void InstallResourceLoaders()
{
    CString::SetStringLoader(&StringLoader);
    SetBitmapLoader(&BitmapLoader);
}

std::span<const unsigned char> FindBitmapBytes(UINT id)
{
    return BlobBytes(FindRow<BlobData>(id, [](const ModuleData& m) { return Rows(m.bitmaps, m.bitmapCount); }));
}

std::span<const unsigned char> FindIconBytes(UINT id)
{
    return BlobBytes(FindRow<BlobData>(id, [](const ModuleData& m) { return Rows(m.icons, m.iconCount); }));
}

std::span<const unsigned char> FindCursorBytes(UINT id)
{
    return BlobBytes(FindRow<BlobData>(id, [](const ModuleData& m) { return Rows(m.cursors, m.cursorCount); }));
}

QImage LoadBitmapImage(UINT id)
{
    // Each picture is decoded once: some panes load theirs on every paint. The copies handed
    // out share the decoded pixels until someone draws into them.
    const std::lock_guard lock(DecodedBitmapsMutex());
    auto& decoded = DecodedBitmaps();
    if (auto it = decoded.find(id); it != decoded.end())
        return it->second;
    const std::span<const unsigned char> bytes = FindBitmapBytes(id);
    // A missing id is not cached, so it is looked up again on each call.
    if (bytes.empty())
        return QImage();
    // A failed decode stores a null image, so bytes that are found but cannot be read are not
    // decoded again until the cache is cleared.
    return decoded[id] = QImage::fromData(bytes.data(), static_cast<int>(bytes.size()), "BMP");
}

QImage LoadIconImage(UINT id, int size)
{
    const std::span<const unsigned char> bytes = FindIconBytes(id);
    if (bytes.empty())
        return QImage();
    return DecodeIco(ToByteArray(bytes), size);
}

std::optional<CursorImage> LoadCursorImage(UINT id)
{
    const std::span<const unsigned char> bytes = FindCursorBytes(id);
    // Directory (6 bytes) and the first entry (16 bytes), whose planes and
    // bit-count fields hold the hot spot.
    if (bytes.size() < 22)
        return std::nullopt;
    // Only the copy is patched; the span keeps the original bytes, which are read below for the
    // hot spot.
    QByteArray data = ToByteArray(bytes);
    data[2] = 1;  // read as an icon
    CursorImage cursor;
    cursor.image = DecodeIco(data, 0);
    if (cursor.image.isNull())
        return std::nullopt;
    // Offsets 10 and 12 are those two fields read little-endian: bytes 05 00 03 00 give the point
    // (5, 3).
    cursor.hotSpot = QPoint(bytes[10] | (bytes[11] << 8), bytes[12] | (bytes[13] << 8));
    return cursor;
}

std::optional<ToolBarTemplate> FindToolBarTemplate(UINT id)
{
    const ToolBarData* data =
        FindRow<ToolBarData>(id, [](const ModuleData& m) { return Rows(m.toolBars, m.toolBarCount); });
    if (!data)
        return std::nullopt;
    ToolBarTemplate bar;
    bar.id = id;
    bar.cx = data->cx;
    bar.cy = data->cy;
    // A 0 entry is kept as a separator.
    for (int button : Rows(data->buttons, data->count))
        bar.buttons.push_back(static_cast<UINT>(button));
    return bar;
}
