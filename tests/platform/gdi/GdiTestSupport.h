#pragma once
// A small memory canvas for pixel tests, and a picture of its pixels as text.

#include <QImage>

#include <string>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiQt.h"

namespace gditest {

// A memory context with a w x h colour bitmap, filled with `background`.
class Canvas
{
public:
    Canvas(int width, int height, COLORREF background = RGB(255, 255, 255));
    ~Canvas();
    CDC dc;
    CBitmap bitmap;
    CBitmap* previous = nullptr;
    int width;
    int height;

    // One line per device row: '#' where the pixel is `ink`, '.' where it is the background, '?'
    // else.
    std::vector<std::string> Picture(COLORREF ink) const;
    // Rows joined with '|', for compact expectations.
    std::string Rows(COLORREF ink) const;
    int Count(COLORREF colour) const;
    COLORREF background;
};

// How many pixels of two pictures of one size differ in colour.
int PixelDifferences(const QImage& a, const QImage& b);

}  // namespace gditest
