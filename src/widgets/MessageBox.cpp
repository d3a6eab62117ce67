#include "widgets/MessageBox.h"

#include "core/Errors.h"

#include <QApplication>
#include <QMessageBox>

namespace MessageBox {

namespace {

Answer g_next = Answer::None;
int g_count = 0;
Record g_last;

// Records the box; returns the preset answer and clears it, or None when a person answers.
Answer take(const QString &kind, const QString &caption, const QString &text)
{
    ++g_count;
    g_last = {kind, caption, text};
    const Answer a = g_next;
    g_next = Answer::None;
    return a;
}

QString appTitle()
{
    return QApplication::applicationName().isEmpty() ? QStringLiteral("Tochlit") : QApplication::applicationName();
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

void warning(QWidget *parent, const QString &caption, const QString &text)
{
    if (take(QStringLiteral("warning"), caption, text) != Answer::None)
        return;
    ask(QMessageBox::Warning, caption, text, QMessageBox::Ok, parent);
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
int shownCount() { return g_count; }
Record last() { return g_last; }
void resetRecord()
{
    g_count = 0;
    g_last = {};
    g_next = Answer::None;
}

} // namespace MessageBox
