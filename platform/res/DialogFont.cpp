/*
 * Turns a dialog template's FONT statement into a QFont. The face goes through a small
 * case-insensitive table of installed families, the size is set in pixels, weight 0 becomes
 * normal, italic follows the template, and kerning is turned off.
 */
#include "platform/res/DialogFont.h"

#include <strings.h>

namespace {

// Stand-ins for the faces templates name, until the drawing layer's table is used.
const char* LocalMapFaceName(const char* face)
{
    struct Entry
    {
        const char* face;
        const char* family;
    };
    static const Entry kFaces[] = {
        {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
        {"Verdana", "DejaVu Sans"},
    };
    for (const Entry& entry : kFaces) {
        if (strcasecmp(face, entry.face) == 0)
            return entry.family;
    }
    // Every face not in the table ends here, an empty one included.
    return "Liberation Sans";
}

}  // namespace

QFont MakeDialogQFont(const DlgFont& font)
{
    QFont qfont(QString::fromUtf8(LocalMapFaceName(font.face.GetString())));
    // 9 points give 9 * 96 / 72 = 12 pixels.
    qfont.setPixelSize(MulDiv(font.pointSize, 96, 72));
    qfont.setWeight(static_cast<QFont::Weight>(font.weight > 0 ? font.weight : 400));
    qfont.setItalic(font.italic != FALSE);
    qfont.setHintingPreference(QFont::PreferFullHinting);
    qfont.setKerning(false);
    return qfont;
}
