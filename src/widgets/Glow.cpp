// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/Glow.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Alpha values are kept with 8 bits of fraction, weights with 12.
constexpr int kFraction = 8;
constexpr int kWeightBits = 12;

// An exponential smoothing of `count` values `stride` apart: forth from zero, then back from
// where the first pass ended, so that the halo stands evenly on both sides.
void smooth(int *values, int count, int stride, int weight)
{
    int z = 0;
    for (int i = 0; i < count; ++i) {
        int &v = values[i * stride];
        z += ((v - z) * weight) >> kWeightBits;
        v = z;
    }
    for (int i = count - 2; i >= 0; --i) {
        int &v = values[i * stride];
        z += ((v - z) * weight) >> kWeightBits;
        v = z;
    }
}

} // namespace

QImage glowOf(const QImage &shape, qreal radius, const QColor &colour)
{
    QImage glow(shape.size(), QImage::Format_ARGB32_Premultiplied);
    glow.setDevicePixelRatio(shape.devicePixelRatio());
    glow.fill(Qt::transparent);
    const QImage source = shape.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int halfWidth = source.width() / 2;
    const int halfHeight = source.height() / 2;
    if (halfWidth < 1 || halfHeight < 1 || radius <= 0)
        return glow;

    // The alpha at half the size, each value the mean of four.
    std::vector<int> alpha(std::size_t(halfWidth) * halfHeight);
    for (int y = 0; y < halfHeight; ++y) {
        const auto *upper = reinterpret_cast<const QRgb *>(source.constScanLine(2 * y));
        const auto *lower = reinterpret_cast<const QRgb *>(source.constScanLine(2 * y + 1));
        int *out = alpha.data() + std::size_t(y) * halfWidth;
        for (int x = 0; x < halfWidth; ++x)
            out[x] = (qAlpha(upper[2 * x]) + qAlpha(upper[2 * x + 1]) + qAlpha(lower[2 * x]) + qAlpha(lower[2 * x + 1]))
                     << (kFraction - 2);
    }

    // The weight that lets a value fade to 2/255 of itself over the (halved) radius.
    const qreal halfRadius = radius / 2;
    const int weight = qRound((1 << kWeightBits) * (1.0 - std::pow(2.0 / 255.0, 1.0 / halfRadius)));
    for (int y = 0; y < halfHeight; ++y)
        smooth(alpha.data() + std::size_t(y) * halfWidth, halfWidth, 1, weight);
    for (int x = 0; x < halfWidth; ++x)
        smooth(alpha.data() + x, halfHeight, halfWidth, weight);

    // Back to the full size: each pixel between its two nearest at half the size, a quarter of
    // the way from the nearer one (first along the rows, then along the columns; the two
    // quarters' factor of 4 each stays in the values until the end).
    const int width = 2 * halfWidth;
    const int height = 2 * halfHeight;
    std::vector<int> wide(std::size_t(width) * halfHeight);
    for (int y = 0; y < halfHeight; ++y) {
        const int *in = alpha.data() + std::size_t(y) * halfWidth;
        int *out = wide.data() + std::size_t(y) * width;
        for (int x = 0; x < halfWidth; ++x) {
            out[2 * x] = 3 * in[x] + in[std::max(x - 1, 0)];
            out[2 * x + 1] = 3 * in[x] + in[std::min(x + 1, halfWidth - 1)];
        }
    }

    // Each alpha in the colour, premultiplied.
    const QColor rgb = colour.toRgb();
    QRgb tint[256];
    for (int a = 0; a < 256; ++a)
        tint[a] = qPremultiply(qRgba(rgb.red(), rgb.green(), rgb.blue(), qRound(a * rgb.alphaF())));
    constexpr int kShift = kFraction + 4;
    for (int y = 0; y < height; ++y) {
        const int near = y / 2;
        const int far = y % 2 == 0 ? std::max(near - 1, 0) : std::min(near + 1, halfHeight - 1);
        const int *a = wide.data() + std::size_t(near) * width;
        const int *b = wide.data() + std::size_t(far) * width;
        auto *line = reinterpret_cast<QRgb *>(glow.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = tint[std::min((3 * a[x] + b[x] + (1 << (kShift - 1))) >> kShift, 255)];
    }
    return glow;
}
