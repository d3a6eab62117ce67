// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The soft glow around a shape: its alpha blurred and filled with one colour, to be painted under
// the shape. The blur halves the image first and runs an exponential smoothing forth and back
// along the rows, then along the columns: cheap for the small images of labels, and the same
// halo as a drop shadow of the given radius without an offset.
#include <QColor>
#include <QImage>

// The glow of `shape` (any format; only its alpha counts), as large as `shape`: leave room of
// `radius` pixels around what it holds so that the glow is not cut off. Premultiplied ARGB.
QImage glowOf(const QImage &shape, qreal radius, const QColor &colour);
