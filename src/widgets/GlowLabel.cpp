// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/GlowLabel.h"

#include "widgets/Glow.h"

#include <QGraphicsEffect>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QTextDocument>

namespace {

// Paints the label's glow under it. An effect, not a paint of the label's own, because the glow
// reaches beyond the label's rectangle.
class GlowEffect : public QGraphicsEffect {
public:
    GlowEffect(QLabel *label, const QColor &colour) : QGraphicsEffect(label), m_label(label), m_colour(colour) {}

    QRectF boundingRectFor(const QRectF &rect) const override
    {
        const int r = GlowLabel::kGlowRadius;
        return rect.adjusted(-r, -r, r, r);
    }

protected:
    void draw(QPainter *painter) override
    {
        // A label without a text has no letters to glow around.
        if (!m_label->text().isEmpty()) {
            const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
            painter->drawPixmap(QPointF(-GlowLabel::kGlowRadius, -GlowLabel::kGlowRadius), glowPixmap(ratio));
        }
        drawSource(painter);
    }

private:
    bool isRichText() const
    {
        return m_label->textFormat() == Qt::RichText
               || (m_label->textFormat() == Qt::AutoText && Qt::mightBeRichText(m_label->text()));
    }

    // Where QLabel lays a plain text out: its contents less the margin, less the indent on the
    // aligned side.
    QRect textRect() const
    {
        const int m = m_label->margin();
        QRect r = m_label->contentsRect().adjusted(m, m, -m, -m);
        int indent = m_label->indent();
        if (indent < 0 && m_label->frameWidth() > 0)
            indent = m_label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - m;
        if (indent > 0) {
            const Qt::Alignment align = QStyle::visualAlignment(m_label->layoutDirection(), m_label->alignment());
            if (align & Qt::AlignLeft)
                r.setLeft(r.left() + indent);
            if (align & Qt::AlignRight)
                r.setRight(r.right() - indent);
            if (align & Qt::AlignTop)
                r.setTop(r.top() + indent);
            if (align & Qt::AlignBottom)
                r.setBottom(r.bottom() - indent);
        }
        return r;
    }

    // The letters' shape with room for the glow around them: drawn here for a plain text, the
    // label's own painting otherwise.
    QImage shape(qreal ratio)
    {
        const int r = GlowLabel::kGlowRadius;
        if (isRichText()) {
            QPoint offset;
            const QPixmap source =
                sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::PadToEffectiveBoundingRect);
            QImage padded(((m_label->size() + QSize(2 * r, 2 * r)) * ratio), QImage::Format_ARGB32_Premultiplied);
            padded.setDevicePixelRatio(ratio);
            padded.fill(Qt::transparent);
            QPainter p(&padded);
            p.drawPixmap(offset + QPoint(r, r), source);
            return padded;
        }
        QImage padded(((m_label->size() + QSize(2 * r, 2 * r)) * ratio), QImage::Format_ARGB32_Premultiplied);
        padded.setDevicePixelRatio(ratio);
        padded.fill(Qt::transparent);
        QPainter p(&padded);
        p.translate(r, r);
        p.setFont(m_label->font());
        p.setPen(Qt::white);
        int flags = int(QStyle::visualAlignment(m_label->layoutDirection(), m_label->alignment()));
        if (m_label->wordWrap())
            flags |= Qt::TextWordWrap;
        p.drawText(textRect(), flags, m_label->text());
        return padded;
    }

    QPixmap glowPixmap(qreal ratio)
    {
        // Everything that shapes the letters is in the key, so that labels alike share a glow.
        const QString key = QStringLiteral("tochlit-glow|%1|%2|%3x%4|%5|%6|%7|%8|%9")
                                .arg(m_colour.name(QColor::HexArgb), m_label->font().key())
                                .arg(m_label->width())
                                .arg(m_label->height())
                                .arg(int(m_label->alignment()) | (m_label->wordWrap() ? int(Qt::TextWordWrap) : 0))
                                .arg(m_label->margin())
                                .arg(m_label->indent())
                                .arg(ratio)
                                .arg(m_label->text());
        QPixmap glow;
        if (QPixmapCache::find(key, &glow))
            return glow;
        glow = QPixmap::fromImage(glowOf(shape(ratio), GlowLabel::kGlowRadius, m_colour));
        QPixmapCache::insert(key, glow);
        return glow;
    }

    QLabel *m_label;
    QColor m_colour;
};

} // namespace

GlowLabel::GlowLabel(const QString &text, Glow glow, QWidget *parent) : QLabel(text, parent)
{
    setGraphicsEffect(new GlowEffect(this, glow == Glow::Heading ? QColor(0, 255, 0) : QColor(255, 128, 0)));
    setProperty("glow", glow == Glow::Heading ? "heading" : "item");
}
