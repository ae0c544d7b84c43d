#pragma once
// The push button of every form and dialog: an owner-drawn button whose face is a computed
// 8-bit picture (textured, tinted) with a brighter variant shown while the mouse is over it.

#include "controls/ButtonEx.h"
#include "controls/ShadedFace.h"

class CShadedButton : public CButtonEx
{
public:
    CShadedButton() = default;
    ~CShadedButton() override = default;

    // Builds both faces from the button's current window size and system colours.
    void SetFaceStyle(UINT nEffect, BYTE nGrain, BYTE nHighlight, BYTE nColoring, COLORREF crColor);

    int DrawBackground(CDC* pDC, CRect* pRect) override;
    int DrawBorder(CDC* pDC, CRect* pRect) override;

    // Tests: the face noise source (the C library's generator otherwise).
    static void SetRandomForTesting(FaceRandom random);

protected:
    CDib m_dibFace;
    CDib m_dibHotFace;
};
