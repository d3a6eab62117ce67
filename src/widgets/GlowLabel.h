// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A label with a soft glow around its letters: green for headings, orange for item labels.
// The glow is drawn once for a text, font and size and kept (labels that look alike share it);
// each later paint lays it under the letters as it is.
#include <QLabel>

class GlowLabel : public QLabel {
    Q_OBJECT
public:
    enum class Glow { Heading, Item };
    GlowLabel(const QString &text, Glow glow, QWidget *parent = nullptr);

    // How far the glow reaches beyond the letters, in pixels.
    static constexpr int kGlowRadius = 12;
};
