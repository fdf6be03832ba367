/*
 * Maps pixels between SDR, HLG and PQ signals by way of linear light. ColorMapping::between hands
 * out one cached mapping per source and target; its constructor tabulates toLight and fromLight,
 * and apply then looks up each sample's light, multiplies by the primaries matrix and looks up the
 * output signal. overlayForRange takes the same route for overlay bitmaps, but computes each pixel
 * directly and handles gain and alpha as well.
 */
#include "platform/av/pictures/ColorMapping.h"

#include <QMutex>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace av {

namespace {

constexpr double kReferenceWhite = 203; // cd/m² of SDR white in HDR signals
constexpr double kHlgPeak = 1000; // cd/m² of HLG signal 1.0 on the reference display
constexpr double kHlgGamma = 1.2;
constexpr double kSdrGamma = 2.4;
constexpr int kEncodeSteps = 16384;

// Matrices are row by row, and each row sums to about 1, so greys pass through unchanged.
constexpr std::array<float, 9> kIdentity {1, 0, 0, 0, 1, 0, 0, 0, 1};
constexpr std::array<float, 9> k709To2020 {0.6274f, 0.3293f, 0.0433f, 0.0691f, 0.9195f,
                                           0.0114f, 0.0164f, 0.0880f, 0.8956f};
constexpr std::array<float, 9> k2020To709 {1.6605f,  -0.5876f, -0.0728f, -0.1246f, 1.1329f,
                                           -0.0083f, -0.0182f, -0.1006f, 1.1187f};

namespace hlg {
constexpr double a = 0.17883277, b = 0.28466892, c = 0.55991073;
double inverseOetf(double v)
{
    // Both branches meet at signal 0.5, light 1/12, which is where oetf switches too.
    return v <= 0.5 ? v * v / 3 : (std::exp((v - c) / a) + b) / 12;
}
double oetf(double e)
{
    return e <= 1.0 / 12 ? std::sqrt(3 * e) : a * std::log(12 * e - b) + c;
}
} // namespace hlg

namespace pq {
constexpr double m1 = 2610.0 / 16384, m2 = 2523.0 / 4096 * 128;
constexpr double c1 = 3424.0 / 4096, c2 = 2413.0 / 4096 * 32, c3 = 2392.0 / 4096 * 32;
double eotf(double v)
{
    const double n = std::pow(v, 1 / m2);
    // Without the max, a small signal would give a negative base, and its fractional power is NaN.
    return 10000 * std::pow(std::max(n - c1, 0.0) / (c2 - c3 * n), 1 / m1);
}
double inverseEotf(double nits)
{
    const double y = std::pow(std::clamp(nits / 10000, 0.0, 1.0), m1);
    return std::pow((c1 + c2 * y) / (1 + c3 * y), m2);
}
} // namespace pq

// SDR white stays at 1; light above 0.8 bends smoothly towards 1 instead of clipping.
double toneMapped(double light)
{
    constexpr double knee = 0.8;
    if (light <= knee)
        return light;
    const double over = light - knee;
    // The slope is 1 at the knee, so the curve joins without a kink, and the added term stays
    // below 0.2: light 1.8 gives 0.8 + 1/6, about 0.967.
    return knee + over / (1 + over / (1 - knee));
}

bool isWide(ColorTransfer transfer)
{
    return transfer == ColorTransfer::hlg || transfer == ColorTransfer::pq;
}

double srgbToLinear(double v)
{
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

} // namespace

QImage::Format workingFormat(DynamicRange range)
{
    return range == DynamicRange::sdr ? QImage::Format_ARGB32_Premultiplied
                                      : QImage::Format_RGBA64_Premultiplied;
}

double ColorMapping::toLight(ColorTransfer transfer, double signal)
{
    signal = std::clamp(signal, 0.0, 1.0);
    switch (transfer) {
    case ColorTransfer::hlg:
        // Signal 0.75 decodes to about 0.265, the gamma makes it 0.203 of peak, or 203 cd/m²,
        // hence light 1.
        return std::pow(hlg::inverseOetf(signal), kHlgGamma) * kHlgPeak / kReferenceWhite;
    case ColorTransfer::pq:
        return pq::eotf(signal) / kReferenceWhite;
    default:
        return std::pow(signal, kSdrGamma);
    }
}

double ColorMapping::fromLight(DynamicRange range, double light)
{
    // A negative base would turn the fractional powers below into NaN.
    light = std::max(light, 0.0);
    switch (range) {
    case DynamicRange::hlg:
        // Light beyond the 1000 cd/m² peak, about 4.93, is cut to full signal.
        return hlg::oetf(std::min(std::pow(light * kReferenceWhite / kHlgPeak, 1 / kHlgGamma), 1.0));
    case DynamicRange::pq:
        return pq::inverseEotf(light * kReferenceWhite);
    case DynamicRange::sdr:
        return std::pow(std::min(toneMapped(light), 1.0), 1 / kSdrGamma);
    }
    return 0;
}

bool ColorMapping::needed(ColorTransfer source, DynamicRange target)
{
    return dynamicRangeOf(source) != target;
}

ColorMapping::ColorMapping(ColorTransfer source, DynamicRange target)
    : m_target(target)
    , m_decode(65536)
    , m_encode(kEncodeSteps)
{
    // One entry per 16-bit value, so apply can index with a raw sample and needs no bounds check.
    for (size_t i = 0; i < m_decode.size(); ++i)
        m_decode[i] = float(toLight(source, i / 65535.0));
    const bool wideIn = isWide(source);
    const bool wideOut = target != DynamicRange::sdr;
    // HLG to PQ keeps its primaries; only a change between wide and SDR converts them.
    m_matrix = wideIn == wideOut ? kIdentity : (wideOut ? k709To2020 : k2020To709);
    // The brightest light a source can reach, with room for the primaries' conversion.
    m_maxLight = float(2 * std::max(1.0, toLight(source, 1.0)));
    // Entries are spaced evenly in the square root of light, which puts more of them in the
    // shadows: the middle entry stands for only a quarter of m_maxLight.
    for (int i = 0; i < kEncodeSteps; ++i) {
        const double u = double(i) / (kEncodeSteps - 1);
        m_encode[size_t(i)] = uint16_t(std::lround(fromLight(target, u * u * m_maxLight) * 65535));
    }
}

float ColorMapping::encode(float light) const
{
    // The clamp also absorbs negative channels, which the matrix yields for colours outside the
    // target primaries. Adding 0.5 picks the nearest entry, at most index 16383.
    const float u = std::sqrt(std::clamp(light / m_maxLight, 0.0f, 1.0f));
    return m_encode[size_t(u * (kEncodeSteps - 1) + 0.5f)];
}

void ColorMapping::apply(const QImage &source, QImage &out) const
{
    const auto &m = m_matrix;
    for (int y = 0; y < source.height(); ++y) {
        const auto *in = reinterpret_cast<const uint16_t *>(source.constScanLine(y));
        uchar *line = out.scanLine(y);
        for (int x = 0; x < source.width(); ++x, in += 4) {
            const float r = m_decode[in[0]], g = m_decode[in[1]], b = m_decode[in[2]];
            const float outR = encode(m[0] * r + m[1] * g + m[2] * b);
            const float outG = encode(m[3] * r + m[4] * g + m[5] * b);
            const float outB = encode(m[6] * r + m[7] * g + m[8] * b);
            if (m_target == DynamicRange::sdr) {
                // Keeps the high byte of the 16-bit signal, so 65535 becomes 255; qRgb sets alpha
                // to opaque.
                reinterpret_cast<QRgb *>(line)[x] = qRgb(int(outR) >> 8, int(outG) >> 8, int(outB) >> 8);
            } else {
                auto *px = reinterpret_cast<uint16_t *>(line) + 4 * x;
                px[0] = uint16_t(outR);
                px[1] = uint16_t(outG);
                px[2] = uint16_t(outB);
                px[3] = 0xffff;
            }
        }
    }
}

const ColorMapping &ColorMapping::between(ColorTransfer source, DynamicRange target)
{
    static QMutex lock;
    static std::map<std::pair<int, int>, std::unique_ptr<ColorMapping>> made;
    // Held while the tables are built, so threads asking for the same pair get one mapping.
    // Entries are never removed, which keeps the returned reference valid.
    QMutexLocker locker(&lock);
    auto &slot = made[{int(source), int(target)}];
    if (!slot)
        slot.reset(new ColorMapping(source, target));
    return *slot;
}

QImage overlayForRange(const QImage &bitmap, DynamicRange range, double gain)
{
    // SDR output gets the bitmap back as it came, without `gain` or a format change.
    if (range == DynamicRange::sdr)
        return bitmap;
    const QImage source = bitmap.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage out(source.size(), QImage::Format_RGBA64_Premultiplied);
    // A new QImage is uninitialised, and the loop skips fully transparent pixels.
    out.fill(Qt::transparent);
    const std::array<float, 9> &m = k709To2020;
    for (int y = 0; y < source.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        auto *px = reinterpret_cast<uint16_t *>(out.scanLine(y));
        for (int x = 0; x < source.width(); ++x, px += 4) {
            const int alpha = qAlpha(in[x]);
            if (alpha == 0)
                continue;
            const double a = alpha / 255.0;
            // The curve applies to straight colour, so alpha is divided out first: 64 at alpha 128
            // is 0.5, or light 0.214.
            const double r = srgbToLinear(qRed(in[x]) / 255.0 / a) * gain;
            const double g = srgbToLinear(qGreen(in[x]) / 255.0 / a) * gain;
            const double b = srgbToLinear(qBlue(in[x]) / 255.0 / a) * gain;
            const double channels[3] = {m[0] * r + m[1] * g + m[2] * b, m[3] * r + m[4] * g + m[5] * b,
                                        m[6] * r + m[7] * g + m[8] * b};
            // Alpha is multiplied back into the encoded signal, not the light: signal 0.75 at
            // alpha 128 stores 24672.
            for (int c = 0; c < 3; ++c)
                px[c] = uint16_t(std::lround(ColorMapping::fromLight(range, channels[c]) * a * 65535));
            px[3] = uint16_t(std::lround(a * 65535));
        }
    }
    return out;
}

} // namespace av
