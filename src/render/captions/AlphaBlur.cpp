#include "render/captions/AlphaBlur.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// One box pass of radius r over `count` samples `step` apart, through a scratch line.
void boxPass(uchar *data, int count, qsizetype step, int r, std::vector<uchar> &line)
{
    line.resize(size_t(count));
    for (int i = 0; i < count; ++i)
        line[size_t(i)] = data[i * step];
    const int window = 2 * r + 1;
    int sum = 0;
    auto at = [&](int i) { return i < 0 || i >= count ? 0 : int(line[size_t(i)]); };
    for (int i = -r; i <= r; ++i)
        sum += at(i);
    for (int i = 0; i < count; ++i) {
        data[i * step] = uchar((sum + window / 2) / window);
        sum += at(i + r + 1) - at(i - r);
    }
}

} // namespace

void blurAlpha(QImage &alpha, double sigma)
{
    if (!(sigma >= 0.5) || alpha.isNull())
        return;
    // Three boxes of width w give the variance 3 (w^2 - 1) / 12 = sigma^2.
    const int w = alpha.width();
    const int h = alpha.height();
    // A box wider than the picture averages all of it already.
    const double exact = (std::sqrt(4 * sigma * sigma + 1) - 1) / 2;
    const int r = int(std::clamp(std::round(exact), 1.0, double(std::max(w, h))));
    std::vector<uchar> line;
    const qsizetype stride = alpha.bytesPerLine();
    uchar *bits = alpha.bits();
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y)
            boxPass(bits + y * stride, w, 1, r, line);
        for (int x = 0; x < w; ++x)
            boxPass(bits + x, h, stride, r, line);
    }
}
