#pragma once
// The face pictures of the shaded push button: 8-bit palette bitmaps whose palette runs from
// the 3-D shadow colour (index 0) through the button face (about 128) to the highlight (255),
// tinted towards a colour, textured by one of nine effects, plus a brighter "hot" copy.

#include <functional>

#include "controls/Dib.h"
#include "platform/core/Colour.h"

enum : UINT
{
    FACE_GRAIN = 0,
    FACE_DIAGONAL = 1,
    FACE_VERTICAL_RAMP = 2,
    FACE_HORIZONTAL_RAMP = 3,
    FACE_VERTICAL_CURVE = 4,
    FACE_HORIZONTAL_CURVE = 5,
    FACE_CUSHION = 6,
    FACE_PILL = 7,
    FACE_BRUSHED_METAL = 8,
};

// Values 0..32767, one per call (the C library's rand in the program: MsRand).
using FaceRandom = std::function<int()>;

struct ShadedFaceStyle
{
    UINT nEffect = FACE_BRUSHED_METAL;  // values outside 1..8 give FACE_GRAIN
    BYTE nGrain = 8;                    // noise amplitude and ramp margin
    BYTE nHighlight = 16;               // percent the hot palette moves towards the highlight
    BYTE nColoring = 32;                // percent both palettes move towards crColor
    COLORREF crColor = RGB(255, 255, 0);
};

struct ShadedFaceColours
{
    COLORREF crShadow;     // COLOR_BTNSHADOW
    COLORREF crFace;       // COLOR_BTNFACE
    COLORREF crHighlight;  // COLOR_BTNHIGHLIGHT
};

// The 256-entry ramp shadow -> face -> highlight, before tinting.
void SetShadedPalette(CDib& dib, const ShadedFaceColours& colours);

// Builds both faces at width x height. A size below 1 or above 32767 in either direction
// leaves both faces empty; every pixel write stays inside the picture.
void BuildShadedFaces(CDib& face, CDib& hotFace, int width, int height, const ShadedFaceStyle& style,
                      const ShadedFaceColours& colours, const FaceRandom& random);
