#pragma once
// CLayeredFrame: a pane picture kept in two memory surfaces between paints. The layer holds the
// part that seldom changes (grid, stars, orbits) and is drawn again only when that part changes;
// the frame is the layer with the moving parts (glyphs, texts) over it. Before the moving parts
// are drawn again only the areas they covered are restored from the layer, and the frame reaches
// the window in one copy: of the areas the moving parts covered in this frame and the last one,
// when the window's backing image still holds the last frame whole (the pane's paint draws
// nothing but the frame), else of the whole clip box.

#include <cstdint>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiQt.h"

class CLayeredFrame
{
public:
    CLayeredFrame() = default;
    ~CLayeredFrame();
    CLayeredFrame(const CLayeredFrame&) = delete;
    CLayeredFrame& operator=(const CLayeredFrame&) = delete;

    // The layer, width x height (at least 1 x 1) and compatible with pDC, for drawing the fixed
    // part anew; the next frame starts from all of it.
    CDC& BeginLayer(CDC* pDC, int width, int height);
    // The frame for the moving parts: the layer again, whole after a new layer or a resize,
    // else in the areas marked since the last frame.
    CDC& BeginFrame(CDC* pDC, int width, int height);
    // An area the moving parts cover in this frame (cut to the surface).
    void MarkDrawn(const CRect& area);
    // Copies the frame's part under pDC's clip box to pDC, or only what changed since the last
    // frame where pDC's surface still holds that frame.
    void Present(CDC* pDC);

private:
    struct Surface
    {
        CDC dc;
        CBitmap bitmap;
        CBitmap* oldBitmap = nullptr;
        // Makes the surface width x height; answers whether it was made anew (its pixels lost).
        bool Ensure(CDC* pDC, int width, int height);
        ~Surface();
    };
    Surface m_layer;
    Surface m_frame;
    std::vector<CRect> m_rcDrawn;
    // The areas restored from the layer for this frame (drawn in the last one), or the whole
    // frame when it was copied whole.
    std::vector<CRect> m_rcRestored;
    bool m_bFrameWhole = true;
    bool m_bFrameFromLayer = false;
    CRect m_rcSurface;
    // The window surface session the last frame was copied to whole (0: none).
    std::uint64_t m_nShownSession = 0;
};
