#include "views/common/PaneTexts.h"

#include <cstring>

#include "platform/la/La.h"

double DisplayAzimuth(double azimuth, int ns)
{
    if (ns != 1)
        return azimuth;
    azimuth += 180;
    if (azimuth > 360)
        azimuth -= 360;
    return azimuth;
}

int DataTableFontHeight(unsigned short langId)
{
    return langId == 1049 || langId == 1029 || langId == 1025 ? 13 : 15;
}

void CreateDataTableFont(CFont& font, int height)
{
    LOGFONT logFont;
    std::memset(&logFont, 0, sizeof(logFont));
    logFont.lfHeight = height;
    font.CreateFontIndirect(&logFont);
}

int MeasureInTableFont(int height, const std::function<int(CDC&)>& measure)
{
    CFont font;
    CreateDataTableFont(font, height);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CSelectGuard selected(dc, font);
    return measure(dc);
}

CString TranslationCredit()
{
    return CString(LaGetStr("English translation by Velmo Software"));
}
