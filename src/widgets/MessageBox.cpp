// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/MessageBox.h"

#include "core/Errors.h"

#include <QApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

namespace MessageBox {

namespace {

Answer g_next = Answer::None;
QList<Answer> g_queue;
int g_count = 0;
QList<Record> g_records;

// Records the box; returns the preset answer and clears it, or None when a person answers.
Answer take(const QString &kind, const QString &caption, const QString &text)
{
    ++g_count;
    g_records.append({kind, caption, text});
    if (g_records.size() > 100) // only the recent boxes matter
        g_records.removeFirst();
    Answer a = g_next;
    g_next = Answer::None;
    if (a == Answer::None && !g_queue.isEmpty())
        a = g_queue.takeFirst();
    return a;
}

QString appTitle()
{
    return QApplication::applicationName().isEmpty() ? QStringLiteral("Tochlit") : QApplication::applicationName();
}

// A text longer than the screen (a long list of changed figures) scrolls within the box, so that
// the box and its buttons stay on the screen.
void scrollLongText(QMessageBox &box)
{
    const QScreen *screen = box.parentWidget() ? box.parentWidget()->screen() : QGuiApplication::primaryScreen();
    auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!screen || !label || !grid)
        return;
    // The room the text may take: the screen's height without the window's frame, the buttons
    // and the box's margins.
    const int room = screen->availableGeometry().height() * 3 / 5;
    label->setWordWrap(true);
    const int width = qMin(label->sizeHint().width(), screen->availableGeometry().width() * 3 / 4);
    const int height = label->heightForWidth(width);
    if (height <= room)
        return;
    int row = 0, column = 0, rows = 1, columns = 1;
    grid->getItemPosition(grid->indexOf(label), &row, &column, &rows, &columns);
    grid->removeWidget(label);
    auto *scroll = new QScrollArea(&box);
    scroll->setObjectName(QStringLiteral("messageScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    label->setFixedWidth(width);
    scroll->setWidget(label);
    scroll->setFixedSize(width + scroll->verticalScrollBar()->sizeHint().width(), room);
    grid->addWidget(scroll, row, column, rows, columns);
}

// Shows a box and returns the button pressed. Its text is plain: a file name such as
// "<b>x</b>.tochlit" reads as it is written, and no text that came from a file is taken for markup.
QMessageBox::StandardButton ask(QMessageBox::Icon icon, const QString &caption, const QString &text,
                                QMessageBox::StandardButtons buttons, QWidget *parent,
                                QMessageBox::StandardButton byDefault = QMessageBox::NoButton)
{
    QMessageBox box(icon, caption, text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    if (byDefault != QMessageBox::NoButton)
        box.setDefaultButton(byDefault);
    scrollLongText(box);
    return QMessageBox::StandardButton(box.exec());
}

} // namespace

bool question(QWidget *parent, const QString &caption, const QString &text)
{
    const Answer preset = take(QStringLiteral("question"), caption, text);
    if (preset != Answer::None)
        return preset == Answer::Yes;
    return ask(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, parent, QMessageBox::Yes)
           == QMessageBox::Yes;
}

Answer saveFirst(QWidget *parent, const QString &caption, const QString &text)
{
    const Answer preset = take(QStringLiteral("question"), caption, text);
    if (preset != Answer::None)
        return preset;
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton *save = box.addButton(QStringLiteral("Сохранить"), QMessageBox::AcceptRole);
    QPushButton *discard = box.addButton(QStringLiteral("Не сохранять"), QMessageBox::DestructiveRole);
    QPushButton *cancel = box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    scrollLongText(box);
    box.exec();
    if (box.clickedButton() == save)
        return Answer::Save;
    if (box.clickedButton() == discard)
        return Answer::Yes;
    return Answer::No;
}

void warning(QWidget *parent, const QString &caption, const QString &text)
{
    if (take(QStringLiteral("warning"), caption, text) != Answer::None)
        return;
    ask(QMessageBox::Warning, caption, text, QMessageBox::Ok, parent);
}

void information(QWidget *parent, const QString &caption, const QString &text)
{
    if (take(QStringLiteral("information"), caption, text) != Answer::None)
        return;
    QMessageBox box(QMessageBox::Information, caption, text, QMessageBox::Ok, parent);
    scrollLongText(box);
    box.exec();
}

void error(QWidget *parent, const QString &text)
{
    if (take(QStringLiteral("error"), appTitle(), text) != Answer::None)
        return;
    ask(QMessageBox::Critical, appTitle(), text, QMessageBox::Ok, parent);
}

void reportError(QWidget *parent, const TochlitError &e)
{
    // A calculation the user broke off is no failure to report.
    if (dynamic_cast<const CalculationCancelled *>(&e))
        return;
    error(parent, e.message());
}

void setNextAnswer(Answer answer) { g_next = answer; }
void setAnswers(const QList<Answer> &answers) { g_queue = answers; }
int shownCount() { return g_count; }
Record last() { return g_records.isEmpty() ? Record() : g_records.last(); }
QList<Record> recorded() { return g_records; }
void resetRecord()
{
    g_count = 0;
    g_records.clear();
    g_next = Answer::None;
    g_queue.clear();
}

} // namespace MessageBox
