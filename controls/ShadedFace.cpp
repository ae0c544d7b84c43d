#include "controls/ShadedFace.h"

#include <algorithm>
#include <cstdint>

namespace {
// The face arithmetic is defined up to this size (its products stay within 32 bits).
constexpr int kMaxFaceSide = 32767;

// Face arithmetic: signed 32-bit integers, divisions truncating towards zero; a value written
// into a pixel keeps its low 8 bits and noise is added to the stored byte modulo 256.
class FacePainter
{
public:
    FacePainter(CDib& dib, int width, int height, BYTE grain, const FaceRandom& random)
        : m_bits(dib.GetBits()),
          m_stride(static_cast<int>(dib.GetStride())),
          W(width),
          H(height),
          g(grain),
          lo(grain),
          hi(255 - grain),
          m_random(random)
    {}

    // Pixel (i, j) with j counted from the bottom row: the DIB stores the bottom row first.
    BYTE& At(int i, int j) { return m_bits[static_cast<std::size_t>(j) * m_stride + i]; }
    void Set(int i, int j, int value) { At(i, j) = static_cast<BYTE>(value); }
    void Add(int i, int j, int noise) { At(i, j) = static_cast<BYTE>(At(i, j) + noise); }
    // Row counted from the top; positions outside the face are skipped.
    void SetFromTop(int x, int y, int value)
    {
        if (x >= 0 && x < W && y >= 0 && y < H)
            Set(x, H - 1 - y, value);
    }

    // rand() / (32767 / max(2g, 1)): 0..2g for g > 0.
    int Noise() { return m_random() / (32767 / std::max(2 * g, 1)); }
    // rand() / (32767 / n), the divisor held at 1 or more for n above 32767.
    int Draw(int n) { return m_random() / std::max(32767 / n, 1); }

    static int Cube(int v) { return v * v * v / 16384; }

    template <typename Value>
    void ByRows(Value value, bool grainOnly = false)
    {
        for (int j = 0; j < H; ++j)
            for (int i = 0; i < W; ++i)
                Pixel(i, j, value, grainOnly);
    }
    template <typename Value>
    void ByColumns(Value value)
    {
        for (int i = 0; i < W; ++i)
            for (int j = 0; j < H; ++j)
                Pixel(i, j, value, false);
    }

    void Grain()
    {
        ByRows([&](int, int) { return 128 - g + Noise(); }, true);
    }
    void Pill();
    void BrushedMetal();

    BYTE* m_bits;
    int m_stride;
    const int W, H, g, lo, hi;

private:
    const FaceRandom& m_random;

    template <typename Value>
    void Pixel(int i, int j, Value value, bool grainOnly)
    {
        Set(i, j, value(i, j));
        if (!grainOnly)
            Add(i, j, Noise() - g);
    }
};

void FacePainter::Pill()
{
    ByRows([&](int, int j) { return Cube(j * 255 / H - 127) * (128 - 2 * g) / 128 + 128; });
    const int r = std::min(W / 6, 16);
    const std::int64_t q = static_cast<std::int64_t>(H) * H / 4;
    for (int j = 0; j < H; ++j)
        for (int i = 0; i < W; ++i)
        {
            // Lens-shaped ends r columns deep at the middle row (none when r or q is 0).
            if (r > 0 && q > 0)
            {
                const int dy = j - H / 2;
                const int dx = i - W / 2;
                const int e = (W / 2 - r) + static_cast<int>(static_cast<std::int64_t>(dy) * dy * r / q);
                if (dx > e)
                    Set(i, j, lo + (W - i) * 128 / r);
                if (dx + e < 0)
                    Set(i, j, hi - i * 128 / r);
            }
            Add(i, j, Noise() - g);
        }
}

void FacePainter::BrushedMetal()
{
    for (int j = 0; j < H; ++j)
        for (int i = 0; i < W; ++i)
            Set(i, j, 0);
    // 200 diagonal scratches through (x, y), y from the top; later ones overwrite.
    for (int stroke = 0; stroke < 200; ++stroke)
    {
        const int x = Draw(W);
        const int y = Draw(H);
        const int len = Draw(std::min(W, H)) / 2;
        const int c = Draw(40);
        for (int t = 0; t < len; ++t)
        {
            if (x - t > 0 && y + t < H)
                SetFromTop(x - t, y + t, c);
            if (x + t < W && y - t > 0)
                SetFromTop(x + t, y - t, c);
        }
    }
    const int k = (hi - lo - 40) / 2;
    for (int j = 0; j < H; ++j)
        for (int i = 0; i < W; ++i)
        {
            Set(i, j, At(i, j) + k * j / H + k * (W - i) / W);
            Add(i, j, Noise());
        }
}

void PaintTexture(FacePainter& p, UINT effect)
{
    const int W = p.W, H = p.H, g = p.g, lo = p.lo, hi = p.hi;
    switch (effect)
    {
    case FACE_DIAGONAL:
    {
        const int k = (hi - lo) / 2;
        p.ByRows([&](int i, int j) { return lo + k * j / H + k * (W - i) / W; });
        break;
    }
    case FACE_VERTICAL_RAMP:
    {
        const int k = hi - lo;
        p.ByRows([&](int, int j) { return lo + k * j / H; });
        break;
    }
    case FACE_HORIZONTAL_RAMP:
    {
        const int k = hi - lo;
        p.ByColumns([&](int i, int) { return lo + k * (W - i) / W; });
        break;
    }
    case FACE_VERTICAL_CURVE:
        p.ByRows([&](int, int j) { return FacePainter::Cube(j * 255 / H - 127) * (128 - g) / 128 + 128; });
        break;
    case FACE_HORIZONTAL_CURVE:
        p.ByColumns([&](int i, int) { return FacePainter::Cube((W - i) * 255 / W - 127) * (128 - g) / 128 + 128; });
        break;
    case FACE_CUSHION:
        p.ByRows([&](int i, int j) {
            const int v =
                (FacePainter::Cube(j * 255 / H - 127) + FacePainter::Cube((W - i) * 255 / W - 127)) * (128 - g) / 128 +
                128;
            return std::clamp(v, lo, hi);
        });
        break;
    case FACE_PILL: p.Pill(); break;
    case FACE_BRUSHED_METAL: p.BrushedMetal(); break;
    default: p.Grain(); break;
    }
}

BYTE Mix(BYTE a, BYTE b, int weightB)
{
    return static_cast<BYTE>(((128 - weightB) * a + weightB * b) / 128);
}

void SetRampEntry(CDib& dib, int index, COLORREF a, COLORREF b, int weightB)
{
    dib.SetPaletteColor(static_cast<BYTE>(index), Mix(GetRValue(a), GetRValue(b), weightB),
                        Mix(GetGValue(a), GetGValue(b), weightB), Mix(GetBValue(a), GetBValue(b), weightB));
}
}  // namespace

void SetShadedPalette(CDib& dib, const ShadedFaceColours& colours)
{
    for (int i = 0; i <= 128; ++i)
        SetRampEntry(dib, i, colours.crShadow, colours.crFace, i);
    // Writes entry 128 a second time.
    for (int i = 1; i <= 128; ++i)
        SetRampEntry(dib, 127 + i, colours.crFace, colours.crHighlight, i);
}

void BuildShadedFaces(CDib& face, CDib& hotFace, int width, int height, const ShadedFaceStyle& style,
                      const ShadedFaceColours& colours, const FaceRandom& random)
{
    hotFace.Destroy();
    if (width < 1 || height < 1 || width > kMaxFaceSide || height > kMaxFaceSide ||
        !face.Create(static_cast<DWORD>(width), static_cast<DWORD>(height), 8))
    {
        face.Destroy();
        return;
    }
    SetShadedPalette(face, colours);
    face.BlendPalette(style.crColor, style.nColoring);
    FacePainter painter(face, width, height, style.nGrain, random);
    PaintTexture(painter, style.nEffect);
    hotFace.Clone(face);
    hotFace.BlendPalette(colours.crHighlight, style.nHighlight);
}
