// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DialogRules.h"

#include "app/HelpWindow.h"

#include <QApplication>
#include <QDialog>
#include <QHash>
#include <QKeyEvent>
#include <QScreen>
#include <QVariant>

namespace {

// The program's dialogs by class, for those that do not name their section themselves.
QString sectionOfClass(const QString &className)
{
    static const QHash<QString, QString> sections = {
        {QStringLiteral("OptionsDialog"), QStringLiteral("data#database")},
        {QStringLiteral("MissingFigureDialog"), QStringLiteral("data#missing")},
        {QStringLiteral("QPrintPreviewDialog"), QStringLiteral("step4")},
        {QStringLiteral("QPrintDialog"), QStringLiteral("step4")},
    };
    return sections.value(className);
}

} // namespace

DialogRules::DialogRules(OpenHelp openHelp, std::function<QString()> stepSection, QObject *parent)
    : QObject(parent), m_openHelp(std::move(openHelp)), m_stepSection(std::move(stepSection))
{
    setObjectName(QStringLiteral("dialogRules"));
}

QString DialogRules::sectionOf(const QWidget *window) const
{
    // The dialog's own section, else that of the dialog it stands over (a message box of
    // "Опции"), else the step's.
    for (const QWidget *w = window ? window->window() : nullptr; w;
         w = w->parentWidget() ? w->parentWidget()->window() : nullptr) {
        const QString named = w->property("helpSection").toString();
        if (!named.isEmpty())
            return named;
        const QString byClass = sectionOfClass(QString::fromLatin1(w->metaObject()->className()));
        if (!byClass.isEmpty())
            return byClass;
    }
    return m_stepSection();
}

void DialogRules::fitToScreen(QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QSize frame = window->frameGeometry().size() - window->geometry().size();
    const QSize room = available.size() - frame;
    if (window->width() > room.width() || window->height() > room.height())
        window->resize(window->size().boundedTo(room).expandedTo(window->minimumSize().boundedTo(room)));
    QRect placed(window->frameGeometry().topLeft(), window->size() + frame);
    placed.moveRight(qMin(placed.right(), available.right()));
    placed.moveBottom(qMin(placed.bottom(), available.bottom()));
    placed.moveLeft(qMax(placed.left(), available.left()));
    placed.moveTop(qMax(placed.top(), available.top()));
    if (placed.topLeft() != window->frameGeometry().topLeft())
        window->move(placed.topLeft());
}

bool DialogRules::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        if (auto *dialog = qobject_cast<QDialog *>(watched); dialog && dialog->isWindow())
            fitToScreen(dialog);
        break;
    case QEvent::KeyPress: {
        // F1 anywhere in a dialog; the main window's own F1 is its "Справка".
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier || !watched->isWidgetType())
            break;
        QWidget *window = static_cast<QWidget *>(watched)->window();
        if (!qobject_cast<QDialog *>(window) || qobject_cast<HelpWindow *>(window))
            break;
        m_openHelp(sectionOf(window));
        return true;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}
