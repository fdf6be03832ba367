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

// Pixels are read as QImage stores 32-bit ones, 0xAARRGGBB words, which the vector units take whole.
// The rows are built for AVX2 as well, picked at load time where the processor has it.
__attribute__((target_clones("avx2", "default"))) void lumaRow(const uint32_t *__restrict pixels,
                                                               uint8_t *__restrict luma, int width)
{
    for (int x = 0; x < width; ++x) {
        const uint32_t p = pixels[x];
        const int weighted = kYR * int((p >> 16) & 0xff) + kYG * int((p >> 8) & 0xff) + kYB * int(p & 0xff);
        luma[x] = uint8_t((weighted + kLumaOffset) >> kShift);
    }
}

__attribute__((target_clones("avx2", "default"))) void chromaRow(const uint32_t *__restrict top,
                                                                 const uint32_t *__restrict bottom,
                                                                 uint8_t *__restrict cb, uint8_t *__restrict cr,
                                                                 int width)
{
    for (int x = 0; x < width / 2; ++x) {
        const uint32_t a = top[2 * x], b = top[2 * x + 1], c = bottom[2 * x], d = bottom[2 * x + 1];
        // Red and blue of the four pixels summed side by side in one word, green in another.
        const uint32_t redBlue = (a & 0xff00ff) + (b & 0xff00ff) + (c & 0xff00ff) + (d & 0xff00ff);
        const int g = int(((a >> 8) & 0xff) + ((b >> 8) & 0xff) + ((c >> 8) & 0xff) + ((d >> 8) & 0xff));
        const int r = int(redBlue >> 16);
        const int bl = int(redBlue & 0xffff);
        cb[x] = uint8_t((kUR * r + kUG * g + kUB * bl + kChromaOffset) >> kShift);
        cr[x] = uint8_t((kVR * r + kVG * g + kVB * bl + kChromaOffset) >> kShift);
    }
}

} // namespace

void bgraToYuv420(const QImage &image, AVFrame &planes)
{
    const int width = image.width();
    for (int y = 0; y + 1 < image.height(); y += 2) {
        const auto *top = reinterpret_cast<const uint32_t *>(image.constScanLine(y));
        const auto *bottom = reinterpret_cast<const uint32_t *>(image.constScanLine(y + 1));
        uint8_t *luma = planes.data[0] + y * planes.linesize[0];
        lumaRow(top, luma, width);
        lumaRow(bottom, luma + planes.linesize[0], width);
        const int row = y / 2;
        chromaRow(top, bottom, planes.data[1] + row * planes.linesize[1], planes.data[2] + row * planes.linesize[2],
                  width);
    }
}

} // namespace av
