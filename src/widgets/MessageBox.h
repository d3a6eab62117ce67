// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every message and question box of the program goes through here. A test presets the next
// answer, so that no box waits for a person, and can read what would have been shown.
#include <QList>
#include <QString>

class QWidget;
class TochlitError;

namespace MessageBox {

enum class Answer { None, Yes, No, Ok, Save };

// The exit question and friends: true for Yes.
bool question(QWidget *parent, const QString &caption, const QString &text);
// The question before unsaved work is dropped, with the buttons "Сохранить" (Save), "Не
// сохранять" (Yes: go on without saving) and "Отмена" (No, as is closing the box); recorded as a
// "question".
Answer saveFirst(QWidget *parent, const QString &caption, const QString &text);
// A warning with an OK button (the nominal sizes' "Ошибка" box).
void warning(QWidget *parent, const QString &caption, const QString &text);
// A report of what an action did, with an OK button.
void information(QWidget *parent, const QString &caption, const QString &text);
// The standard error box for a failure that a handler lets through.
void error(QWidget *parent, const QString &text);
void reportError(QWidget *parent, const TochlitError &e);

// Test hooks: the next box returns `answer` at once instead of showing (or, with setAnswers,
// the next boxes return these answers in turn); every box, shown or answered, is recorded.
void setNextAnswer(Answer answer);
void setAnswers(const QList<Answer> &answers);
struct Record {
    QString kind; // "question", "warning", "information", "error"
    QString caption;
    QString text;
};
int shownCount();
Record last();
QList<Record> recorded(); // every box since resetRecord(), in order
void resetRecord();

} // namespace MessageBox
