// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/KeyOperation.h"

#include "widgets/CommandButton.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTabBar>
#include <QWidget>
#include <algorithm>

namespace keys {

namespace {

// Enter or Return on a focused button presses it.
class EnterPresses : public QObject {
public:
    using QObject::QObject;

    // Every plain Enter or Return press on a button is swallowed, including auto-repeats and
    // presses on disabled buttons, so it never reaches the button or a dialog's default button.
    // Only a fresh press on an enabled button clicks it. A Shift, Ctrl or Alt chord passes through
    // untouched, but the keypad flag does not.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        auto *button = qobject_cast<QAbstractButton *>(watched);
        if (!button)
            return false;
        if (!key->isAutoRepeat() && button->isEnabled())
            button->click();
        return true;
    }
};

// One filter serves every button. It is created on the first call and owned by the application
// object, so a QCoreApplication must exist by then.
QObject *enterPresses()
{
    static QObject *filter = [] {
        auto *f = new EnterPresses(QCoreApplication::instance());
        f->setObjectName(QStringLiteral("tochlitEnterPresses"));
        return f;
    }();
    return filter;
}

constexpr int kRowSlack = 8; // tops this close stand in one row

} // namespace

void operateByKeys(QWidget *root)
{
    // Only buttons that take no focus at all are changed; buttons already given a policy keep it.
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>()) {
        if (button->focusPolicy() != Qt::NoFocus || qobject_cast<CommandButton *>(button))
            continue;
        button->setFocusPolicy(Qt::TabFocus);
        button->installEventFilter(enterPresses());
    }
    for (QTabBar *bar : root->findChildren<QTabBar *>())
        if (bar->focusPolicy() == Qt::NoFocus)
            bar->setFocusPolicy(Qt::TabFocus);
}

QList<QWidget *> tabStopsInReadingOrder(QWidget *root)
{
    struct Stop {
        QWidget *widget;
        QPoint at;
    };
    QList<Stop> stops;
    // A widget whose focus goes to a proxy is left out, since the proxy is the stop. Each position
    // is taken relative to root, so stops in nested containers compare alike.
    for (QWidget *w : root->findChildren<QWidget *>()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
            continue;
        stops.append({w, w->mapTo(root, QPoint(0, 0))});
    }
    // Sorted from the top, then cut into rows, each row sorted from the left.
    std::stable_sort(stops.begin(), stops.end(), [](const Stop &a, const Stop &b) { return a.at.y() < b.at.y(); });
    QList<QWidget *> order;
    // A row is measured from its first widget's top. With tops of 0, 6 and 12, the first two share
    // a row, while 12 is more than 8 below 0 and starts the next row.
    for (qsizetype first = 0; first < stops.size();) {
        qsizetype end = first + 1;
        while (end < stops.size() && stops[end].at.y() - stops[first].at.y() <= kRowSlack)
            ++end;
        // A stable sort keeps the top-down order for widgets that start at the same x.
        std::stable_sort(stops.begin() + first, stops.begin() + end,
                         [](const Stop &a, const Stop &b) { return a.at.x() < b.at.x(); });
        for (qsizetype i = first; i < end; ++i)
            order << stops[i].widget;
        first = end;
    }
    return order;
}

} // namespace keys
