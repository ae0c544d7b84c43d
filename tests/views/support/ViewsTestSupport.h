#pragma once
// Shared helpers of the sky-view tests: a memory canvas, a fresh settings file and the UTC
// time zone, and a small fixture catalogue in theState. The GUI application comes with the
// drawing layer's test support, linked into the same programs.

#include <QImage>

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/gdi/Gdi.h"

namespace viewstest {

// A memory context with a width x height colour bitmap filled with `background`, whose
// background colour is black as the panes' OnPrepareDC leaves it.
class Canvas
{
public:
    Canvas(int width, int height, COLORREF background = RGB(255, 255, 255));
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    QImage Image() const;
    COLORREF Pixel(int x, int y) const;
    // Pixels of exactly `colour`, in all or in [left, right) x [top, bottom).
    int Count(COLORREF colour) const;
    int Count(COLORREF colour, const CRect& area) const;

    CDC dc;
    CBitmap bitmap;
    CBitmap* previous = nullptr;
    int width;
    int height;
};

// Settings in a temporary file, TZ=UTC, the clock the system's again afterwards, theState and
// theSky reset to a quiet night sky over the north pole with a small catalogue:
//   star 1: magnitude 1.0, "A0V", dec 60, RA 0.5 h   star 2: magnitude 6.2, no type, dec 50
//   star 3: magnitude 3.5, "K2III", dec 70 (hidden at the magnitude limit)
//   star 4: magnitude 2.5, "M1", dec -20 (below the horizon)
//   figure row 0: 1 - 3 - 4        Messier 0: dec 45, RA 12 h
class ViewsTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path m_dir;
};

void ResetSharedRecords();
void LoadFixtureCatalogue();

}  // namespace viewstest
