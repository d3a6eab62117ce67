#include "step1/ProcessButton.h"

#include <QStyleOptionToolButton>
#include <QStylePainter>

ProcessButton::ProcessButton(const QString &caption, QWidget *parent) : ChoiceButton(caption, parent) {}

void ProcessButton::paintEvent(QPaintEvent *)
{
    // The style draws the button without its text; the caption follows, left-aligned with a margin.
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
    const QRect area = rect().adjusted(12, 2, -6, -2);
    style()->drawItemText(&painter, area, Qt::AlignLeft | Qt::AlignVCenter, option.palette, isEnabled(), caption,
                          QPalette::ButtonText);
}
