#include "controls/ToolBarImages.h"

namespace {
void FillList(CImageList& list, CBitmap& bitmap, COLORREF mask)
{
    list.Create(24, 24, ILC_COLOR24 | ILC_MASK, 1, 1);
    if (bitmap.GetSafeHandle())
        list.Add(&bitmap, mask);
}
}  // namespace

void BuildToolBarImageLists(UINT bitmapId, COLORREF mask, ToolBarImageLists& lists)
{
    lists.hotBitmap.LoadBitmap(bitmapId);
    FillList(lists.hotList, lists.hotBitmap, mask);

    if (lists.disabledBitmap.LoadBitmap(bitmapId))
        lists.disabledBitmap.MakeDisabledLook(mask);
    FillList(lists.disabledList, lists.disabledBitmap, mask);

    if (lists.normalBitmap.LoadBitmap(bitmapId))
        lists.normalBitmap.MakeNormalLook(mask);
    FillList(lists.normalList, lists.normalBitmap, mask);
}
