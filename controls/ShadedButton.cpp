#include "controls/ShadedButton.h"

#include "platform/core/Rand.h"
#include "platform/gdi/Gdi.h"

namespace {
FaceRandom& Random()
{
    static FaceRandom random = MsRand;
    return random;
}
}  // namespace

void CShadedButton::SetRandomForTesting(FaceRandom random)
{
    Random() = random ? std::move(random) : FaceRandom(MsRand);
}

void CShadedButton::SetFaceStyle(UINT nEffect, BYTE nGrain, BYTE nHighlight, BYTE nColoring, COLORREF crColor)
{
    CRect window;
    GetWindowRect(&window);
    const ShadedFaceStyle style{nEffect, nGrain, nHighlight, nColoring, crColor};
    const ShadedFaceColours colours{GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNFACE),
                                    GetSysColor(COLOR_BTNHIGHLIGHT)};
    BuildShadedFaces(m_dibFace, m_dibHotFace, window.Width(), window.Height(), style, colours, Random());
}

int CShadedButton::DrawBackground(CDC* pDC, CRect*)
{
    // The face sits at the context's origin with its own size; pushed under the mouse it moves
    // one pixel right and down, where the sunken frame covers the edge it leaves.
    if (m_bHover)
        m_dibHotFace.Draw(pDC->GetSafeHdc(), m_bPressed ? 1 : 0, m_bPressed ? 1 : 0);
    else
        m_dibFace.Draw(pDC->GetSafeHdc(), 0, 0);
    return 0;
}

int CShadedButton::DrawBorder(CDC* pDC, CRect* pRect)
{
    return CButtonEx::DrawBorder(pDC, pRect);
}
