#pragma once
// A label with a soft glow around its letters: green for headings, orange for item labels.
#include <QLabel>

class GlowLabel : public QLabel {
    Q_OBJECT
public:
    enum class Glow { Heading, Item };
    GlowLabel(const QString &text, Glow glow, QWidget *parent = nullptr);
};
