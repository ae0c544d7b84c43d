#include "views/common/FormBackground.h"

#include "platform/res/Resources.h"
#include "res/resource.h"

CFormBackground::CFormBackground(int tileWidth, int tileHeight)
{
    InstallResourceLoaders();
    m_bitmap.LoadBitmap(IDB_FORM_BACKGROUND);
    m_nWidth = tileWidth;
    m_nHeight = tileHeight;
}
