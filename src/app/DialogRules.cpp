// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DialogRules.h"

#include "app/HelpWindow.h"

#include <QApplication>
#include <QDialog>
#include <QHash>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWindow>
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

QMargins DialogRules::frameOf(const QWidget *window)
{
    QMargins frame;
    if (const QWindow *handle = window->windowHandle())
        frame = handle->frameMargins();
    if (!frame.isNull() || (window->windowFlags() & Qt::FramelessWindowHint)
        || QGuiApplication::platformName() == QLatin1String("offscreen"))
        return frame;
    // A window manager frames a window only once it is mapped: until then, the frame of another
    // window of the program it has framed, else a title bar and a border as a window manager draws
    // them, so that the title bar is never placed above the screen.
    for (const QWidget *other : QApplication::topLevelWidgets())
        if (other != window && other->isVisible() && other->windowHandle()
            && !other->windowHandle()->frameMargins().isNull())
            return other->windowHandle()->frameMargins();
    const int border = 4;
    return QMargins(border, window->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 2 * border, border, border);
}

void DialogRules::fitToScreen(QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    // The window with its frame (title bar and borders) lies within the screen's available area.
    const QRect available = screen->availableGeometry();
    const QMargins frame = frameOf(window);
    const QSize frameSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QSize room = available.size() - frameSize;
    if (window->width() > room.width() || window->height() > room.height())
        window->resize(window->size().boundedTo(room).expandedTo(window->minimumSize().boundedTo(room)));
    const QPoint frameTopLeft = window->geometry().topLeft() - QPoint(frame.left(), frame.top());
    QRect placed(frameTopLeft, window->size() + frameSize);
    placed.moveRight(qMin(placed.right(), available.right()));
    placed.moveBottom(qMin(placed.bottom(), available.bottom()));
    placed.moveLeft(qMax(placed.left(), available.left()));
    placed.moveTop(qMax(placed.top(), available.top()));
    if (placed.topLeft() != frameTopLeft)
        window->setGeometry(QRect(placed.topLeft() + QPoint(frame.left(), frame.top()), window->size()));
}

bool DialogRules::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Resize:
    case QEvent::Move:
        // A dialog lies within the screen as it opens, whenever it grows (lines that join a
        // question) and once its window manager has framed it (its frame is known only then).
        if (auto *dialog = qobject_cast<QDialog *>(watched); dialog && dialog->isWindow() && dialog->isVisible())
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
