#include "controls/CreditsScene.h"

#include <algorithm>
#include <climits>

CCreditsScene::CCreditsScene()
{
    CreateTextFont(kFontHeight);
}

void CCreditsScene::CreateTextFont(int height)
{
    m_font.DeleteObject();
    m_font.CreateFont(height, 0, 0, 0, 700 /* FW_BOLD */, FALSE, FALSE, FALSE, 0 /* ANSI_CHARSET */,
                      0 /* OUT_DEFAULT_PRECIS */, 0 /* CLIP_DEFAULT_PRECIS */, 0 /* DEFAULT_QUALITY */,
                      0x20 /* DEFAULT_PITCH | FF_SWISS */, "Tahoma");
    m_nFontHeight = height;
}

void CCreditsScene::FitFont(CDC* reference, int width)
{
    const INT_PTR count = m_lines.GetSize();
    if (width == m_nFittedWidth && count == m_nFittedLines)
        return;
    m_nFittedWidth = width;
    m_nFittedLines = count;
    CDC measure;
    measure.CreateCompatibleDC(reference);
    for (int height = kFontHeight; height >= kMinFontHeight; --height)
    {
        CreateTextFont(height);
        CSelectGuard keep(measure, m_font);
        int widest = 0;
        for (INT_PTR i = 0; i < count; ++i)
            widest = std::max(widest, static_cast<int>(measure.GetTextExtent(m_lines[i]).cx));
        if (widest <= width - 2 * kSideMargin)
            return;
    }
}

void CCreditsScene::SeedStars(const std::function<int()>& random)
{
    for (CCreditsStar& star : m_stars)
    {
        star.m_nX = random() % 1025 - 512;
        star.m_nY = random() % 1025 - 512;
        star.m_nZ = random() % 513 - 256;
    }
}

void CCreditsScene::MoveStar(CCreditsStar& star, int speed)
{
    star.m_nZ -= speed;
    if (star.m_nZ > 255)
        star.m_nZ = -255;
    if (star.m_nZ < -255)
        star.m_nZ = 255;
}

CreditsStarPoint CCreditsScene::ProjectStar(const CCreditsStar& star, int width, int height)
{
    const int d = star.m_nZ + 256;  // 1..511 after a move
    CreditsStarPoint point{star.m_nX * 100 / d + width / 2, star.m_nY * 100 / d + height / 2,
                           std::clamp(255 - star.m_nZ, 0, 255)};
    // Left and top clamp onto the edge; right and bottom push the star out of sight.
    if (point.x < 0)
        point.x = 0;
    if (point.x > width - 3)
        point.x = width;
    if (point.y < 0)
        point.y = 0;
    if (point.y > height - 3)
        point.y = height;
    return point;
}

int CCreditsScene::RescaleScrollSpeed(int speed, DWORD elapsedMs)
{
    const long long scaled = static_cast<long long>(speed) * elapsedMs / 50;
    return static_cast<int>(std::clamp<long long>(scaled, 1, INT_MAX));
}

COLORREF CCreditsScene::LineColour(int y)
{
    if (y > 255)
        return RGB(255, 255, 255);
    const BYTE grey = static_cast<BYTE>(std::max(y, 0));
    return RGB(grey, grey, grey);
}

void CCreditsScene::RenderFrame(CDC* buffer, CDC* reference, int width, int height)
{
    buffer->FillSolidRect(0, 0, width, height, RGB(0, 0, 0));
    RenderStars(buffer, width, height);
    RenderText(buffer, reference, width, height);
}

void CCreditsScene::RenderStars(CDC* buffer, int width, int height)
{
    for (CCreditsStar& star : m_stars)
    {
        MoveStar(star, m_nStarSpeed);
        const CreditsStarPoint point = ProjectStar(star, width, height);
        const BYTE grey = static_cast<BYTE>(point.grey);
        CPen pen(PS_SOLID, 1, RGB(grey, grey, grey));
        CSelectGuard keep(*buffer, pen);
        buffer->Rectangle(point.x, point.y, point.x + 2, point.y + 2);
    }
}

void CCreditsScene::RenderText(CDC* buffer, CDC* reference, int width, int height)
{
    FitFont(reference, width);
    CDC text;
    text.CreateCompatibleDC(reference);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(reference, width, height);
    CSaveDC keep(text);
    text.SelectObject(&bitmap);
    text.SelectObject(&m_font);
    text.SetBkColor(RGB(0, 0, 0));
    text.SetBkMode(TRANSPARENT);
    text.PatBlt(0, 0, width, height, BLACKNESS);

    const INT_PTR count = m_lines.GetSize();
    for (INT_PTR i = 0; i < count; ++i)
    {
        const CString& line = m_lines[i];
        const CSize extent = text.GetTextExtent(line);
        const int y = m_nTextTop + static_cast<int>(i) * extent.cy;
        if (y <= 0)
        {
            // The last line has reached the top: start again below the bottom edge.
            if (i == count - 1)
                m_nTextTop = height;
            continue;
        }
        text.SetTextColor(LineColour(y));
        text.TextOut(width / 2 - extent.cx / 2, y, line);
    }

    // Each row squeezed towards the centre the higher it stands; OR keeps the stars visible.
    for (int j = 0; j < height; ++j)
    {
        const double f = static_cast<double>(j) / height;
        const int destWidth = static_cast<int>(width * f);
        const int left = static_cast<int>(width - width * f) / 2;
        buffer->StretchBlt(left, j, destWidth, 1, &text, 0, j, width, 1, SRCPAINT);
    }

    m_nTextTop -= m_nScrollSpeed;
}
