#include "widgets/Glow.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// An exponential smoothing of `count` values `stride` apart: forth from zero, then back from
// where the first pass ended, so that the halo stands evenly on both sides.
void smooth(float *values, int count, int stride, float weight)
{
    float z = 0.0f;
    for (int i = 0; i < count; ++i) {
        float &v = values[i * stride];
        z += weight * (v - z);
        v = z;
    }
    for (int i = count - 2; i >= 0; --i) {
        float &v = values[i * stride];
        z += weight * (v - z);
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
    std::vector<float> alpha(std::size_t(halfWidth) * halfHeight);
    for (int y = 0; y < halfHeight; ++y) {
        const auto *upper = reinterpret_cast<const QRgb *>(source.constScanLine(2 * y));
        const auto *lower = reinterpret_cast<const QRgb *>(source.constScanLine(2 * y + 1));
        for (int x = 0; x < halfWidth; ++x)
            alpha[std::size_t(y) * halfWidth + x] =
                (qAlpha(upper[2 * x]) + qAlpha(upper[2 * x + 1]) + qAlpha(lower[2 * x]) + qAlpha(lower[2 * x + 1])) / 4.0f;
    }

    // The weight that lets a value fade to 2/255 of itself over the (halved) radius.
    const qreal halfRadius = radius / 2;
    const auto weight = float(1.0 - std::pow(2.0 / 255.0, 1.0 / halfRadius));
    for (int y = 0; y < halfHeight; ++y)
        smooth(alpha.data() + std::size_t(y) * halfWidth, halfWidth, 1, weight);
    for (int x = 0; x < halfWidth; ++x)
        smooth(alpha.data() + x, halfHeight, halfWidth, weight);

    // Back to the full size: each pixel between its two nearest at half the size, a quarter of
    // the way from the nearer one (first along the rows, then along the columns).
    const int width = 2 * halfWidth;
    const int height = 2 * halfHeight;
    std::vector<float> wide(std::size_t(width) * halfHeight);
    for (int y = 0; y < halfHeight; ++y) {
        const float *in = alpha.data() + std::size_t(y) * halfWidth;
        float *out = wide.data() + std::size_t(y) * width;
        for (int x = 0; x < halfWidth; ++x) {
            out[2 * x] = 0.75f * in[x] + 0.25f * in[std::max(x - 1, 0)];
            out[2 * x + 1] = 0.75f * in[x] + 0.25f * in[std::min(x + 1, halfWidth - 1)];
        }
    }

    // Each alpha in the colour, premultiplied.
    const QColor rgb = colour.toRgb();
    QRgb tint[256];
    for (int a = 0; a < 256; ++a)
        tint[a] = qPremultiply(qRgba(rgb.red(), rgb.green(), rgb.blue(), qRound(a * rgb.alphaF())));
    for (int y = 0; y < height; ++y) {
        const int near = y / 2;
        const int far = y % 2 == 0 ? std::max(near - 1, 0) : std::min(near + 1, halfHeight - 1);
        const float *a = wide.data() + std::size_t(near) * width;
        const float *b = wide.data() + std::size_t(far) * width;
        auto *line = reinterpret_cast<QRgb *>(glow.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = tint[std::clamp(int(0.75f * a[x] + 0.25f * b[x] + 0.5f), 0, 255)];
    }
    return glow;
}
