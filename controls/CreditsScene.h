#pragma once
// The picture of the credits panel: 100 stars flying towards the viewer over black while the
// text lines scroll upwards, each pixel row squeezed towards the centre the higher it stands
// and fading to black near the top. Drawn off screen, one frame per call.

#include <functional>

#include "platform/core/Array.h"
#include "platform/core/CString.h"
#include "platform/gdi/Gdi.h"

struct CCreditsStar
{
    int m_nX = 0;  // offset from the line of sight, -512..512 when seeded
    int m_nY = 0;
    int m_nZ = 0;  // depth, larger is farther; -255..255 after every move
};

// A star's place and grey on a W x H panel.
struct CreditsStarPoint
{
    int x;
    int y;
    int grey;
};

class CCreditsScene
{
public:
    static constexpr int kStarCount = 100;
    // The text's cell height in pixels while the widest line fits the panel, and the least it
    // shrinks to when one does not.
    static constexpr int kFontHeight = 36;
    static constexpr int kMinFontHeight = 12;
    // Pixels kept clear at each side of the widest line.
    static constexpr int kSideMargin = 8;

    CCreditsScene();

    // x, y, z of each star from `random` (values 0..32767), in that order.
    void SeedStars(const std::function<int()>& random);
    // One animation step into `buffer` (W x H): black, stars, text. `reference` is the
    // context the temporary text bitmap is made compatible with.
    void RenderFrame(CDC* buffer, CDC* reference, int width, int height);
    void RenderStars(CDC* buffer, int width, int height);
    void RenderText(CDC* buffer, CDC* reference, int width, int height);

    // Moves a star by `speed` towards the viewer, wrapping at the far and near planes.
    static void MoveStar(CCreditsStar& star, int speed);
    // Perspective projection with focal length 100 and the panel's edge rules.
    static CreditsStarPoint ProjectStar(const CCreditsStar& star, int width, int height);
    // The scroll speed after the first frame took `elapsedMs` (speed x elapsed / 50), at
    // least one pixel a frame.
    static int RescaleScrollSpeed(int speed, DWORD elapsedMs);
    // Text colour of a line whose top is at y (> 0): white below 256, fading above.
    static COLORREF LineColour(int y);

    // Makes m_font the largest cell from kFontHeight down to kMinFontHeight in which every line
    // fits `width` less the side margins. Measures again only when the width or the number of
    // lines changed since the last call. `reference` is the context text is measured for.
    void FitFont(CDC* reference, int width);

    CCreditsStar m_stars[kStarCount];
    int m_nStarSpeed = 30;
    int m_nScrollSpeed = 3;
    int m_nTextTop = 0;
    CFont m_font;
    int m_nFontHeight = kFontHeight;
    CStringArray m_lines;

private:
    void CreateTextFont(int height);

    int m_nFittedWidth = -1;
    INT_PTR m_nFittedLines = -1;
};
