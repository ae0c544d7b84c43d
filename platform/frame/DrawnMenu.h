#pragma once
// Owner-drawn menus: a menu that measures its own items, with the images of a tool-bar resource
// beside the items of the same command ids, and one drawing style for all such menus in the
// process. On this platform pop-up menus are shown by the toolkit, which draws the texts; the
// menu answers for its items where an owner asks (WM_MEASUREITEM, WM_MENUCHAR).

#include <map>

#include "platform/frame/ImageList.h"
#include "platform/frame/Menu.h"
#include "platform/ui/WinMessages.h"

class CDrawnMenu : public CMenu
{
public:
    CDrawnMenu();
    ~CDrawnMenu() override;

    // The drawing style of every owner-drawn menu: TRUE sets each item image in a raised frame
    // (which makes the image column wider and the items taller), FALSE shows images plain.
    static void SetDrawStyle(BOOL bFramedImages);
    static BOOL GetDrawStyle();

    // Loads the menu resource in place of the menu held; forgets the images with the menu.
    BOOL LoadMenu(UINT nIDResource);
    BOOL DestroyMenu();

    // The colour of the tool bar's bitmap that is transparent, and the size of the image column.
    void SetImageBackground(COLORREF crBackground);
    void SetImageSize(int cx, int cy);
    // The images of the tool-bar resource (its bitmap cut into the bar's cells), each for the
    // command of its button. FALSE when the bar or its bitmap is missing.
    BOOL LoadToolBar(UINT nIDResource);
    // The image shown beside command `nID`, -1 for none.
    int GetImageIndex(UINT nID) const;

    // Fills itemWidth and itemHeight for the item; FALSE (nothing filled) when the record names
    // no item of an owner-drawn menu.
    BOOL MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) const;

    // Whether the menu is one that an owner-drawn menu holds (its own or one of its pop-ups).
    static BOOL IsDrawnMenu(HMENU hMenu);
    static BOOL IsDrawnMenu(const CMenu* pMenu);
    // The answer to WM_MENUCHAR for `hMenu`: the item whose mnemonic (the character after a
    // single '&') is nChar, case-blind: executed when it is the only one, selected (the first)
    // when several share it; MNC_IGNORE when none does.
    static LRESULT AnswerMenuChar(UINT nChar, HMENU hMenu);

private:
    COLORREF m_crImageBack = RGB(192, 192, 192);
    CSize m_sizeImage{16, 16};
    CImageList m_images;
    std::map<UINT, int> m_imageOf;  // command -> image index
};
