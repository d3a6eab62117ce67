// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/FitText.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QString>

#include <algorithm>

namespace {

int widestLine(const QFont &font, const QString &text)
{
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// Refits the label it watches whenever the label's font or size changes.
class FitFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A font that reaches the label when it is polished comes with a FontChange of its own:
        // the Polish itself changes nothing that the fit depends on. A label not shown so far
        // is fitted when its size reaches it, before it is first shown.
        auto *label = static_cast<QLabel *>(watched);
        switch (event->type()) {
        case QEvent::FontChange:
            if (!label->testAttribute(Qt::WA_PendingResizeEvent))
                fitLabel(label);
            break;
        case QEvent::Resize: fitLabel(label); break;
        default: break;
        }
        return false;
    }
};

} // namespace

QFont narrowedToFit(const QFont &font, const QString &text, int room)
{
    QFont natural = font;
    natural.setStretch(QFont::AnyStretch);
    if (room <= 0 || widestLine(natural, text) <= room)
        return natural;

    // A stretch is a share of the normal width (100), not of the face's own: a condensed face
    // stands at about 87 already. The width at 100 tells which stretch brings the text to `room`;
    // rounding of the advances may leave it a pixel over, so it steps down from there.
    QFont normal = font;
    normal.setStretch(100);
    const int normalWidth = widestLine(normal, text);
    QFont narrowed = font;
    for (int stretch = std::clamp(100 * room / std::max(normalWidth, 1), 1, 100); stretch >= 1; --stretch) {
        narrowed.setStretch(stretch);
        if (widestLine(narrowed, text) <= room)
            break;
    }
    return narrowed;
}

void fitFont(QWidget *widget, const QString &text, int room)
{
    const QFont fitted = narrowedToFit(widget->font(), text, room);
    if (fitted.stretch() != widget->font().stretch())
        widget->setFont(fitted);
}

int labelTextRoom(const QLabel *label)
{
    // As QLabel lays its text out: the margin on every side, then the indent on the aligned side
    // (half an "x" where a framed label leaves it to the label).
    int room = label->contentsRect().width() - 2 * label->margin();
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0)
        indent = label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - label->margin();
    if (indent > 0 && (label->alignment() & (Qt::AlignLeft | Qt::AlignRight)))
        room -= indent;
    return room;
}

void fitLabel(QLabel *label) { fitFont(label, label->text(), labelTextRoom(label)); }

void keepFitted(QLabel *label)
{
    static const char *const kFilterName = "tochlitFitFilter";
    auto *filter = label->findChild<FitFilter *>(QLatin1String(kFilterName), Qt::FindDirectChildrenOnly);
    if (!filter) {
        filter = new FitFilter(label);
        filter->setObjectName(QLatin1String(kFilterName));
        label->installEventFilter(filter);
    }
    // A label whose size has not reached it yet (one not shown so far) is fitted when it does:
    // every widget gets its size before it is first shown.
    if (!label->testAttribute(Qt::WA_PendingResizeEvent))
        fitLabel(label);
}
