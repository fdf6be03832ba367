#include "PictureConversion.h"

#include <cstdint>

namespace av {

namespace {

constexpr int kShift = 15;
constexpr int kHalf = 1 << (kShift - 1);

constexpr int fixedPoint(double value)
{
    return int(value * (1 << kShift) + (value < 0 ? -0.5 : 0.5));
}

// BT.709: Y' = 0.2126 R + 0.7152 G + 0.0722 B, Cb = (B - Y') / 1.8556, Cr = (R - Y') / 1.5748,
// scaled to video range (219 steps of luma, 224 of chroma). Chroma weights take the sum of four pixels.
constexpr double kLuma = 219.0 / 255;
constexpr double kChroma = 224.0 / 255 / 4;
constexpr int kYR = fixedPoint(0.2126 * kLuma);
constexpr int kYG = fixedPoint(0.7152 * kLuma);
constexpr int kYB = fixedPoint(0.0722 * kLuma);
constexpr int kUR = fixedPoint(-0.2126 / 1.8556 * kChroma);
constexpr int kUG = fixedPoint(-0.7152 / 1.8556 * kChroma);
constexpr int kUB = fixedPoint(0.5 * kChroma);
constexpr int kVR = fixedPoint(0.5 * kChroma);
constexpr int kVG = fixedPoint(-0.7152 / 1.5748 * kChroma);
constexpr int kVB = fixedPoint(-0.0722 / 1.5748 * kChroma);
constexpr int kLumaOffset = (16 << kShift) + kHalf;
constexpr int kChromaOffset = (128 << kShift) + kHalf;

// Memory order of QImage's 32-bit formats on little-endian machines: blue, green, red, alpha.
// The rows are built for AVX2 as well, picked at load time where the processor has it: twice as quick.
__attribute__((target_clones("avx2", "default"))) void lumaRow(const uint8_t *__restrict bgra,
                                                               uint8_t *__restrict luma, int width)
{
    for (int x = 0; x < width; ++x) {
        const int weighted = kYR * bgra[4 * x + 2] + kYG * bgra[4 * x + 1] + kYB * bgra[4 * x];
        luma[x] = uint8_t((weighted + kLumaOffset) >> kShift);
    }
}

__attribute__((target_clones("avx2", "default"))) void chromaRow(const uint8_t *__restrict top,
                                                                 const uint8_t *__restrict bottom,
                                                                 uint8_t *__restrict cb, uint8_t *__restrict cr,
                                                                 int width)
{
    for (int x = 0; x < width / 2; ++x) {
        const int r = top[8 * x + 2] + top[8 * x + 6] + bottom[8 * x + 2] + bottom[8 * x + 6];
        const int g = top[8 * x + 1] + top[8 * x + 5] + bottom[8 * x + 1] + bottom[8 * x + 5];
        const int b = top[8 * x] + top[8 * x + 4] + bottom[8 * x] + bottom[8 * x + 4];
        cb[x] = uint8_t((kUR * r + kUG * g + kUB * b + kChromaOffset) >> kShift);
        cr[x] = uint8_t((kVR * r + kVG * g + kVB * b + kChromaOffset) >> kShift);
    }
}

} // namespace

void bgraToYuv420(const QImage &image, AVFrame &planes)
{
    const int width = image.width();
    const qsizetype stride = image.bytesPerLine();
    const uint8_t *pixels = image.constBits();
    for (int y = 0; y + 1 < image.height(); y += 2) {
        const uint8_t *top = pixels + y * stride;
        const uint8_t *bottom = top + stride;
        uint8_t *luma = planes.data[0] + y * planes.linesize[0];
        lumaRow(top, luma, width);
        lumaRow(bottom, luma + planes.linesize[0], width);
        const int row = y / 2;
        chromaRow(top, bottom, planes.data[1] + row * planes.linesize[1], planes.data[2] + row * planes.linesize[2],
                  width);
    }
}

} // namespace av
