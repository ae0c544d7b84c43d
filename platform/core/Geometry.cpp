#include "platform/core/Geometry.h"

#include <algorithm>
#include <utility>

CSize& CSize::operator+=(const SIZE& other)
{
    cx += other.cx;
    cy += other.cy;
    return *this;
}

CSize& CSize::operator-=(const SIZE& other)
{
    cx -= other.cx;
    cy -= other.cy;
    return *this;
}

void CPoint::Offset(int dx, int dy)
{
    x += dx;
    y += dy;
}

void CPoint::SetPoint(int newX, int newY)
{
    x = newX;
    y = newY;
}

CPoint& CPoint::operator+=(const SIZE& size)
{
    Offset(size.cx, size.cy);
    return *this;
}

CPoint& CPoint::operator-=(const SIZE& size)
{
    Offset(-size.cx, -size.cy);
    return *this;
}

CPoint& CPoint::operator+=(const POINT& point)
{
    Offset(point.x, point.y);
    return *this;
}

CPoint& CPoint::operator-=(const POINT& point)
{
    Offset(-point.x, -point.y);
    return *this;
}

BOOL CRect::PtInRect(const POINT& point) const
{
    return ::PtInRect(this, point);
}

BOOL CRect::EqualRect(const RECT* rect) const
{
    return ::EqualRect(this, rect);
}

void CRect::SetRect(int l, int t, int r, int b)
{
    ::SetRect(this, l, t, r, b);
}

void CRect::SetRect(const POINT& topLeft, const POINT& bottomRight)
{
    SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

void CRect::CopyRect(const RECT* rect)
{
    ::CopyRect(this, rect);
}

void CRect::InflateRect(int dx, int dy)
{
    InflateRect(dx, dy, dx, dy);
}

void CRect::InflateRect(const RECT* amounts)
{
    if (amounts)
        InflateRect(amounts->left, amounts->top, amounts->right, amounts->bottom);
}

void CRect::InflateRect(int l, int t, int r, int b)
{
    left -= l;
    top -= t;
    right += r;
    bottom += b;
}

void CRect::DeflateRect(const RECT* amounts)
{
    if (amounts)
        DeflateRect(amounts->left, amounts->top, amounts->right, amounts->bottom);
}

void CRect::OffsetRect(int dx, int dy)
{
    ::OffsetRect(this, dx, dy);
}

void CRect::MoveToX(int x)
{
    right += x - left;
    left = x;
}

void CRect::MoveToY(int y)
{
    bottom += y - top;
    top = y;
}

void CRect::MoveToXY(int x, int y)
{
    MoveToX(x);
    MoveToY(y);
}

void CRect::NormalizeRect()
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}

BOOL CRect::IntersectRect(const RECT* a, const RECT* b)
{
    return ::IntersectRect(this, a, b);
}

BOOL CRect::UnionRect(const RECT* a, const RECT* b)
{
    return ::UnionRect(this, a, b);
}

CRect& CRect::operator=(const RECT& rect)
{
    RECT::operator=(rect);
    return *this;
}

bool CRect::operator==(const RECT& rect) const
{
    return ::EqualRect(this, &rect) != FALSE;
}

CRect& CRect::operator+=(const POINT& point)
{
    OffsetRect(point.x, point.y);
    return *this;
}

CRect& CRect::operator+=(const SIZE& size)
{
    OffsetRect(size.cx, size.cy);
    return *this;
}

CRect& CRect::operator-=(const POINT& point)
{
    OffsetRect(-point.x, -point.y);
    return *this;
}

CRect& CRect::operator-=(const SIZE& size)
{
    OffsetRect(-size.cx, -size.cy);
    return *this;
}

CRect& CRect::operator&=(const RECT& rect)
{
    const RECT self = *this;
    ::IntersectRect(this, &self, &rect);
    return *this;
}

CRect& CRect::operator|=(const RECT& rect)
{
    const RECT self = *this;
    ::UnionRect(this, &self, &rect);
    return *this;
}

CRect CRect::operator+(const POINT& point) const
{
    CRect result(*this);
    result += point;
    return result;
}

CRect CRect::operator+(const SIZE& size) const
{
    CRect result(*this);
    result += size;
    return result;
}

CRect CRect::operator-(const POINT& point) const
{
    CRect result(*this);
    result -= point;
    return result;
}

CRect CRect::operator-(const SIZE& size) const
{
    CRect result(*this);
    result -= size;
    return result;
}

CRect CRect::operator&(const RECT& rect) const
{
    CRect result(*this);
    result &= rect;
    return result;
}

CRect CRect::operator|(const RECT& rect) const
{
    CRect result(*this);
    result |= rect;
    return result;
}

BOOL PtInRect(const RECT* rect, POINT point)
{
    return rect && point.x >= rect->left && point.x < rect->right && point.y >= rect->top && point.y < rect->bottom;
}

BOOL IsRectEmpty(const RECT* rect)
{
    return !rect || rect->right <= rect->left || rect->bottom <= rect->top;
}

BOOL SetRect(RECT* rect, int left, int top, int right, int bottom)
{
    if (!rect)
        return FALSE;
    *rect = RECT{left, top, right, bottom};
    return TRUE;
}

BOOL SetRectEmpty(RECT* rect)
{
    return SetRect(rect, 0, 0, 0, 0);
}

BOOL CopyRect(RECT* destination, const RECT* source)
{
    if (!destination || !source)
        return FALSE;
    *destination = *source;
    return TRUE;
}

BOOL EqualRect(const RECT* a, const RECT* b)
{
    return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

BOOL OffsetRect(RECT* rect, int dx, int dy)
{
    if (!rect)
        return FALSE;
    rect->left += dx;
    rect->right += dx;
    rect->top += dy;
    rect->bottom += dy;
    return TRUE;
}

BOOL InflateRect(RECT* rect, int dx, int dy)
{
    if (!rect)
        return FALSE;
    rect->left -= dx;
    rect->right += dx;
    rect->top -= dy;
    rect->bottom += dy;
    return TRUE;
}

BOOL IntersectRect(RECT* destination, const RECT* a, const RECT* b)
{
    if (!destination || !a || !b)
        return FALSE;
    const RECT overlap{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
                       std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(a) || IsRectEmpty(b) || IsRectEmpty(&overlap))
    {
        SetRectEmpty(destination);
        return FALSE;
    }
    *destination = overlap;
    return TRUE;
}

BOOL UnionRect(RECT* destination, const RECT* a, const RECT* b)
{
    if (!destination || !a || !b)
        return FALSE;
    const bool emptyA = IsRectEmpty(a);
    const bool emptyB = IsRectEmpty(b);
    if (emptyA && emptyB)
    {
        SetRectEmpty(destination);
        return FALSE;
    }
    if (emptyA)
    {
        *destination = *b;
        return TRUE;
    }
    if (emptyB)
    {
        *destination = *a;
        return TRUE;
    }
    *destination = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                        std::max(a->bottom, b->bottom)};
    return TRUE;
}
