#include "widgets/GlowLabel.h"

#include <QGraphicsDropShadowEffect>

GlowLabel::GlowLabel(const QString &text, Glow glow, QWidget *parent) : QLabel(text, parent)
{
    auto *effect = new QGraphicsDropShadowEffect(this);
    effect->setOffset(0, 0);
    effect->setBlurRadius(12);
    effect->setColor(glow == Glow::Heading ? QColor(0, 255, 0) : QColor(255, 128, 0));
    setGraphicsEffect(effect);
    setProperty("glow", glow == Glow::Heading ? "heading" : "item");
}
