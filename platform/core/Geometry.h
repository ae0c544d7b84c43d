#pragma once
// Points, sizes and rectangles. Rectangles are half-open: right and bottom lie just outside,
// so Width() = right - left and PtInRect excludes the right column and the bottom row.

#include "platform/core/WinTypes.h"

struct POINT
{
    LONG x;
    LONG y;
};
struct SIZE
{
    LONG cx;
    LONG cy;
};
struct RECT
{
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
using LPPOINT = POINT*;
using LPSIZE = SIZE*;
using LPRECT = RECT*;
using LPCRECT = const RECT*;

class CPoint;
class CRect;

class CSize : public SIZE
{
public:
    CSize() : SIZE{0, 0} {}
    CSize(int cx, int cy) : SIZE{cx, cy} {}
    CSize(const SIZE& size) : SIZE(size) {}

    bool operator==(const SIZE& other) const { return cx == other.cx && cy == other.cy; }
    bool operator!=(const SIZE& other) const { return !(*this == other); }
    CSize& operator+=(const SIZE& other);
    CSize& operator-=(const SIZE& other);
    CSize operator+(const SIZE& other) const { return CSize(cx + other.cx, cy + other.cy); }
    CSize operator-(const SIZE& other) const { return CSize(cx - other.cx, cy - other.cy); }
    CSize operator-() const { return CSize(-cx, -cy); }
};

class CPoint : public POINT
{
public:
    CPoint() : POINT{0, 0} {}
    CPoint(int x, int y) : POINT{x, y} {}
    CPoint(const POINT& point) : POINT(point) {}
    explicit CPoint(const SIZE& size) : POINT{size.cx, size.cy} {}

    void Offset(int dx, int dy);
    void Offset(const POINT& point) { Offset(point.x, point.y); }
    void Offset(const SIZE& size) { Offset(size.cx, size.cy); }
    void SetPoint(int newX, int newY);

    bool operator==(const POINT& other) const { return x == other.x && y == other.y; }
    bool operator!=(const POINT& other) const { return !(*this == other); }
    CPoint& operator+=(const SIZE& size);
    CPoint& operator-=(const SIZE& size);
    CPoint& operator+=(const POINT& point);
    CPoint& operator-=(const POINT& point);
    CPoint operator+(const SIZE& size) const { return CPoint(x + size.cx, y + size.cy); }
    CPoint operator-(const SIZE& size) const { return CPoint(x - size.cx, y - size.cy); }
    CPoint operator+(const POINT& point) const { return CPoint(x + point.x, y + point.y); }
    CSize operator-(const POINT& point) const { return CSize(x - point.x, y - point.y); }
    CPoint operator-() const { return CPoint(-x, -y); }
};

class CRect : public RECT
{
public:
    CRect() : RECT{0, 0, 0, 0} {}
    CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    CRect(const RECT& rect) : RECT(rect) {}
    CRect(const RECT* rect) : RECT(rect ? *rect : RECT{0, 0, 0, 0}) {}
    CRect(const POINT& topLeft, const SIZE& size) : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy}
    {}
    CRect(const POINT& topLeft, const POINT& bottomRight) : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    // Integer midpoint, rounded toward zero as (left + right) / 2.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

    operator RECT*() { return this; }
    operator const RECT*() const { return this; }

    // Empty: no area (width or height <= 0). Null: all four values 0.
    BOOL IsRectEmpty() const { return Width() <= 0 || Height() <= 0; }
    BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    BOOL PtInRect(const POINT& point) const;
    BOOL EqualRect(const RECT* rect) const;

    void SetRect(int l, int t, int r, int b);
    void SetRect(const POINT& topLeft, const POINT& bottomRight);
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    void CopyRect(const RECT* rect);

    void InflateRect(int dx, int dy);
    void InflateRect(const SIZE& size) { InflateRect(size.cx, size.cy); }
    void InflateRect(const RECT* amounts);
    void InflateRect(int l, int t, int r, int b);
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    void DeflateRect(const SIZE& size) { InflateRect(-size.cx, -size.cy); }
    void DeflateRect(const RECT* amounts);
    void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }

    void OffsetRect(int dx, int dy);
    void OffsetRect(const POINT& point) { OffsetRect(point.x, point.y); }
    void OffsetRect(const SIZE& size) { OffsetRect(size.cx, size.cy); }
    void MoveToX(int x);
    void MoveToY(int y);
    void MoveToXY(int x, int y);
    void MoveToXY(const POINT& point) { MoveToXY(point.x, point.y); }
    // Swaps left/right and top/bottom where they are the wrong way round.
    void NormalizeRect();

    // The overlap of a and b; an empty overlap sets all four values to 0 and answers FALSE.
    BOOL IntersectRect(const RECT* a, const RECT* b);
    // The smallest rectangle holding both; empty inputs are ignored. FALSE when the result is empty.
    BOOL UnionRect(const RECT* a, const RECT* b);

    CRect& operator=(const RECT& rect);
    bool operator==(const RECT& rect) const;
    bool operator!=(const RECT& rect) const { return !(*this == rect); }
    CRect& operator+=(const POINT& point);
    CRect& operator+=(const SIZE& size);
    CRect& operator-=(const POINT& point);
    CRect& operator-=(const SIZE& size);
    CRect& operator&=(const RECT& rect);
    CRect& operator|=(const RECT& rect);
    CRect operator+(const POINT& point) const;
    CRect operator+(const SIZE& size) const;
    CRect operator-(const POINT& point) const;
    CRect operator-(const SIZE& size) const;
    CRect operator&(const RECT& rect) const;
    CRect operator|(const RECT& rect) const;
};

// The framework's free functions on RECT.
BOOL PtInRect(const RECT* rect, POINT point);
BOOL IsRectEmpty(const RECT* rect);
BOOL SetRect(RECT* rect, int left, int top, int right, int bottom);
BOOL SetRectEmpty(RECT* rect);
BOOL CopyRect(RECT* destination, const RECT* source);
BOOL EqualRect(const RECT* a, const RECT* b);
BOOL OffsetRect(RECT* rect, int dx, int dy);
BOOL InflateRect(RECT* rect, int dx, int dy);
BOOL IntersectRect(RECT* destination, const RECT* a, const RECT* b);
BOOL UnionRect(RECT* destination, const RECT* a, const RECT* b);
