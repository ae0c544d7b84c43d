#include "platform/frame/DrawnMenu.h"

#include <QString>
#include <algorithm>
#include <set>

#include "platform/res/Resources.h"
#include "platform/ui/WinMessages.h"

namespace {
// Item geometry, in pixels.
constexpr int kImagePadding = 2;  // around the image, inside its column
constexpr int kImageFrame = 2;    // the raised frame of the framed style, each side
constexpr int kTextGap = 8;       // between the columns and after the text
constexpr int kSeparatorHeight = 8;

BOOL g_framedImages = FALSE;

std::set<const CDrawnMenu*>& LiveObjects()
{
    static std::set<const CDrawnMenu*> objects;
    return objects;
}

// Whether `menu` is `root` or one of the pop-ups below it.
bool Holds(HMENU root, HMENU menu)
{
    if (root == nullptr)
        return false;
    if (root == menu)
        return true;
    const int count = ::GetMenuItemCount(root);
    for (int i = 0; i < count; ++i)
        if (HMENU popup = ::GetSubMenu(root, i); popup != nullptr && Holds(popup, menu))
            return true;
    return false;
}

CString ItemText(HMENU menu, int position)
{
    CString text;
    if (CMenu* wrapper = CMenu::FromHandle(menu))
        wrapper->GetMenuString(static_cast<UINT>(position), text, MF_BYPOSITION);
    return text;
}

// The text as shown: a single '&' dropped, "&&" as one '&'.
CString ShownText(const CString& text)
{
    CString shown;
    for (int i = 0; i < text.GetLength(); ++i)
    {
        if (text[i] == '&' && ++i >= text.GetLength())
            break;
        shown += text[i];
    }
    return shown;
}

// The mnemonic of an item text (the character after a single '&'), case-folded; empty when
// the text has none.
QString MnemonicOf(const CString& text)
{
    const QString label = QString::fromUtf8(text.GetString());
    for (qsizetype i = 0; i + 1 < label.size(); ++i)
    {
        if (label[i] != u'&')
            continue;
        if (label[i + 1] == u'&')
        {
            ++i;
            continue;
        }
        return label.mid(i + 1, label[i + 1].isHighSurrogate() ? 2 : 1).toCaseFolded();
    }
    return QString();
}
}  // namespace

CDrawnMenu::CDrawnMenu()
{
    LiveObjects().insert(this);
}

CDrawnMenu::~CDrawnMenu()
{
    LiveObjects().erase(this);
}

void CDrawnMenu::SetDrawStyle(BOOL bFramedImages)
{
    g_framedImages = bFramedImages;
}

BOOL CDrawnMenu::GetDrawStyle()
{
    return g_framedImages;
}

BOOL CDrawnMenu::LoadMenu(UINT nIDResource)
{
    DestroyMenu();
    return CMenu::LoadMenu(nIDResource);
}

BOOL CDrawnMenu::DestroyMenu()
{
    m_images.DeleteImageList();
    m_imageOf.clear();
    return CMenu::DestroyMenu();
}

void CDrawnMenu::SetImageBackground(COLORREF crBackground)
{
    m_crImageBack = crBackground;
}

void CDrawnMenu::SetImageSize(int cx, int cy)
{
    m_sizeImage = CSize(std::max(cx, 0), std::max(cy, 0));
}

BOOL CDrawnMenu::LoadToolBar(UINT nIDResource)
{
    m_images.DeleteImageList();
    m_imageOf.clear();
    const auto bar = FindToolBarTemplate(nIDResource);
    const QImage strip = bar ? LoadBitmapImage(nIDResource) : QImage();
    if (strip.isNull() || !m_images.Create(bar->cx, bar->cy, ILC_COLOR24 | ILC_MASK, 0, 1) ||
        ImageListAddImage(m_images, strip, m_crImageBack) < 0)
    {
        m_images.DeleteImageList();
        return FALSE;
    }
    // Buttons take the strip's images in order; separators take none.
    const int count = m_images.GetImageCount();
    int image = 0;
    for (UINT id : bar->buttons)
        if (id != 0 && image < count)
            m_imageOf[id] = image++;
    return TRUE;
}

int CDrawnMenu::GetImageIndex(UINT nID) const
{
    const auto it = m_imageOf.find(nID);
    return it != m_imageOf.end() ? it->second : -1;
}

BOOL CDrawnMenu::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) const
{
    if (lpMeasureItemStruct == nullptr || lpMeasureItemStruct->CtlType != ODT_MENU)
        return FALSE;
    const auto menu = reinterpret_cast<HMENU>(lpMeasureItemStruct->itemData);
    if (!IsDrawnMenu(menu))
        return FALSE;
    const int count = ::GetMenuItemCount(menu);
    int position = 0;
    while (position < count && ::GetMenuItemID(menu, position) != lpMeasureItemStruct->itemID)
        ++position;
    if (position >= count)
        return FALSE;
    if (lpMeasureItemStruct->itemID == 0)  // a separator
    {
        lpMeasureItemStruct->itemWidth = 0;
        lpMeasureItemStruct->itemHeight = kSeparatorHeight;
        return TRUE;
    }

    // Image column, label, and the accelerator text after a tab in a column of its own.
    const int frame = g_framedImages ? kImageFrame : 0;
    const CSize imageBox(m_sizeImage.cx + 2 * (kImagePadding + frame), m_sizeImage.cy + 2 * (kImagePadding + frame));
    const CString text = ItemText(menu, position);
    const int tab = text.Find('\t');
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectStockObject(DEFAULT_GUI_FONT);
    const CSize label = dc.GetTextExtent(ShownText(tab < 0 ? text : text.Left(tab)));
    int width = imageBox.cx + kTextGap + label.cx + kTextGap;
    if (tab >= 0)
        width += kTextGap + dc.GetTextExtent(text.Mid(tab + 1)).cx;
    lpMeasureItemStruct->itemWidth = static_cast<UINT>(width);
    lpMeasureItemStruct->itemHeight = static_cast<UINT>(std::max(label.cy + 2 * kImagePadding, imageBox.cy));
    return TRUE;
}

BOOL CDrawnMenu::IsDrawnMenu(HMENU hMenu)
{
    if (!::IsMenu(hMenu))
        return FALSE;
    for (const CDrawnMenu* object : LiveObjects())
        if (Holds(object->GetSafeHmenu(), hMenu))
            return TRUE;
    return FALSE;
}

BOOL CDrawnMenu::IsDrawnMenu(const CMenu* pMenu)
{
    return pMenu != nullptr && IsDrawnMenu(pMenu->GetSafeHmenu());
}

LRESULT CDrawnMenu::AnswerMenuChar(UINT nChar, HMENU hMenu)
{
    if (!IsDrawnMenu(hMenu))
        return MAKELRESULT(0, MNC_IGNORE);
    const char32_t typed = nChar;
    const QString wanted = QString::fromUcs4(&typed, 1).toCaseFolded();
    const int count = ::GetMenuItemCount(hMenu);
    int first = -1, matches = 0;
    for (int i = 0; i < count; ++i)
    {
        const UINT state = ::GetMenuState(hMenu, static_cast<UINT>(i), MF_BYPOSITION);
        if ((state & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED)) != 0)
            continue;
        if (MnemonicOf(ItemText(hMenu, i)) != wanted)
            continue;
        if (matches++ == 0)
            first = i;
    }
    if (matches == 0)
        return MAKELRESULT(0, MNC_IGNORE);
    return MAKELRESULT(static_cast<unsigned>(first), matches == 1 ? MNC_EXECUTE : MNC_SELECT);
}
