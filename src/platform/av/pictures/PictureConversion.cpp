#include "platform/av/pictures/PictureConversion.h"

#include <immintrin.h>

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

// The same sums as lumaRow for eight pixels, shifted but not yet narrowed: blue and red as one pair
// of 16-bit lanes and green with the zero-weighted alpha as another, so one multiply-add per pair
// gives each pixel's exact 32-bit sum, where lumaRow's vectorised form needs three 32-bit multiplies.
__attribute__((target("avx2"))) __m256i lumaOfEight(const uint32_t *pixels)
{
    const __m256i low = _mm256_set1_epi32(0x00ff00ff);
    const __m256i blueRed = _mm256_set1_epi32(int(uint32_t(kYR) << 16 | uint32_t(kYB)));
    const __m256i green = _mm256_set1_epi32(kYG);
    const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(pixels));
    const __m256i sum
        = _mm256_add_epi32(_mm256_madd_epi16(_mm256_and_si256(p, low), blueRed),
                           _mm256_madd_epi16(_mm256_and_si256(_mm256_srli_epi32(p, 8), low), green));
    return _mm256_srli_epi32(_mm256_add_epi32(sum, _mm256_set1_epi32(kLumaOffset)), kShift);
}

__attribute__((target("avx2"))) void lumaRowPairs(const uint32_t *__restrict pixels, uint8_t *__restrict luma,
                                                  int width)
{
    int x = 0;
    for (; x + 16 <= width; x += 16) {
        // The packs work within 128-bit halves: each is followed by a permute back into pixel order.
        const __m256i sums = _mm256_packus_epi32(lumaOfEight(pixels + x), lumaOfEight(pixels + x + 8));
        const __m256i words = _mm256_permute4x64_epi64(sums, 0xd8);
        const __m256i bytes = _mm256_permute4x64_epi64(_mm256_packus_epi16(words, words), 0xd8);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(luma + x), _mm256_castsi256_si128(bytes));
    }
    lumaRow(pixels + x, luma + x, width - x);
}

__attribute__((target_clones("avx2", "default"))) void chromaRow(const uint32_t *__restrict top,
                                                                 const uint32_t *__restrict bottom,
                                                                 uint8_t *__restrict cb,
                                                                 uint8_t *__restrict cr, int width)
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

// Blue and red (one 16-bit pair) and green and alpha (another) of the four pixels under each of
// four chroma samples: top and bottom summed, then each pixel with its right-hand neighbour.
struct BlockSums
{
    __m256i blueRed;
    __m256i greenAlpha;
};

__attribute__((target("avx2"))) BlockSums blockSums(const uint32_t *top, const uint32_t *bottom)
{
    const __m256i low = _mm256_set1_epi32(0x00ff00ff);
    const __m256i t = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(top));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(bottom));
    const __m256i blueRed = _mm256_add_epi32(_mm256_and_si256(t, low), _mm256_and_si256(b, low));
    const __m256i greenAlpha = _mm256_add_epi32(_mm256_and_si256(_mm256_srli_epi32(t, 8), low),
                                                _mm256_and_si256(_mm256_srli_epi32(b, 8), low));
    return {blueRed, greenAlpha};
}

__attribute__((target("avx2"))) __m256i chromaOfEight(__m256i blueRed, __m256i greenAlpha,
                                                      __m256i blueRedWeights, __m256i greenWeight)
{
    const __m256i sum = _mm256_add_epi32(_mm256_madd_epi16(blueRed, blueRedWeights),
                                         _mm256_madd_epi16(greenAlpha, greenWeight));
    return _mm256_srai_epi32(_mm256_add_epi32(sum, _mm256_set1_epi32(kChromaOffset)), kShift);
}

// The same sums as chromaRow, eight samples of each plane from sixteen pixels at a time; no 16-bit
// sum passes 1020, so the pairs never carry into each other.
__attribute__((target("avx2"))) void chromaRowPairs(const uint32_t *__restrict top,
                                                    const uint32_t *__restrict bottom, uint8_t *__restrict cb,
                                                    uint8_t *__restrict cr, int width)
{
    const __m256i cbBlueRed = _mm256_set1_epi32(int(uint32_t(kUR) << 16 | (uint32_t(kUB) & 0xffff)));
    const __m256i cbGreen = _mm256_set1_epi32(kUG & 0xffff);
    const __m256i crBlueRed = _mm256_set1_epi32(int(uint32_t(kVR) << 16 | (uint32_t(kVB) & 0xffff)));
    const __m256i crGreen = _mm256_set1_epi32(kVG & 0xffff);
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 0, 0, 0, 0);
    int x = 0;
    for (; x + 16 <= width; x += 16) {
        const BlockSums left = blockSums(top + x, bottom + x);
        const BlockSums right = blockSums(top + x + 8, bottom + x + 8);
        // Horizontal adds work within 128-bit halves: the permute puts the samples back in order.
        const __m256i blueRed
            = _mm256_permute4x64_epi64(_mm256_hadd_epi32(left.blueRed, right.blueRed), 0xd8);
        const __m256i greenAlpha
            = _mm256_permute4x64_epi64(_mm256_hadd_epi32(left.greenAlpha, right.greenAlpha), 0xd8);
        const __m256i u = chromaOfEight(blueRed, greenAlpha, cbBlueRed, cbGreen);
        const __m256i v = chromaOfEight(blueRed, greenAlpha, crBlueRed, crGreen);
        const __m256i words = _mm256_packus_epi32(u, v);
        const __m128i bytes
            = _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(_mm256_packus_epi16(words, words), order));
        _mm_storel_epi64(reinterpret_cast<__m128i *>(cb + x / 2), bytes);
        _mm_storel_epi64(reinterpret_cast<__m128i *>(cr + x / 2), _mm_unpackhi_epi64(bytes, bytes));
    }
    chromaRow(top + x, bottom + x, cb + x / 2, cr + x / 2, width - x);
}

} // namespace

void bgraToYuv420(const QImage &image, AVFrame &planes)
{
    static const bool pairs = __builtin_cpu_supports("avx2");
    const auto lumaOf = pairs ? lumaRowPairs : lumaRow;
    const auto chromaOf = pairs ? chromaRowPairs : chromaRow;
    const int width = image.width();
    for (int y = 0; y + 1 < image.height(); y += 2) {
        const auto *top = reinterpret_cast<const uint32_t *>(image.constScanLine(y));
        const auto *bottom = reinterpret_cast<const uint32_t *>(image.constScanLine(y + 1));
        uint8_t *luma = planes.data[0] + y * planes.linesize[0];
        lumaOf(top, luma, width);
        lumaOf(bottom, luma + planes.linesize[0], width);
        const int row = y / 2;
        chromaOf(top, bottom, planes.data[1] + row * planes.linesize[1],
                 planes.data[2] + row * planes.linesize[2], width);
    }
}

} // namespace av
