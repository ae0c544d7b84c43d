#pragma once
// Inside the window layer and the layers above it: what a cursor handle points at.

#include <QCursor>

struct HCURSOR__
{
    QCursor cursor;
};
