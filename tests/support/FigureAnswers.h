#pragma once
// Answers the missing-figure dialogs of a test as a person would: types the figure given for the
// dialog's table and presses "Запомнить и продолжить" (again, when the dialog warns about the
// order of the neighbouring figures), or presses "Отмена" for a table without an answer.
#include "app/MissingFigureDialog.h"

#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// Types a text key by key, Cyrillic letters included (QTest::keyClicks takes Latin-1 only).
inline void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

class FigureAnswers : public QObject {
public:
    explicit FigureAnswers(QHash<QString, QString> answers) : m_answers(std::move(answers))
    {
        // The dialog runs its own event loop, in which this timer still fires.
        connect(&m_timer, &QTimer::timeout, this, &FigureAnswers::answerOpenDialog);
        m_timer.start(10);
    }

    // The requests of the dialogs answered so far, in order.
    QList<FigureRequest> asked;
    // The requests whose answer the dialog refused.
    QList<FigureRequest> refused;

private:
    void answerOpenDialog()
    {
        auto *dialog = qobject_cast<MissingFigureDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || m_busy)
            return;
        m_busy = true;
        asked.append(dialog->request());
        const auto answer = m_answers.constFind(dialog->request().table);
        if (answer == m_answers.constEnd()) {
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("cancelButton")), Qt::LeftButton);
        } else {
            auto *entry = dialog->findChild<QLineEdit *>(QStringLiteral("figureEntry"));
            typeText(entry, *answer);
            auto *remember = dialog->findChild<QPushButton *>(QStringLiteral("rememberButton"));
            QTest::mouseClick(remember, Qt::LeftButton);
            if (dialog->isVisible())
                QTest::mouseClick(remember, Qt::LeftButton);
            // A figure the dialog still refuses ends the calculation instead of asking forever.
            if (dialog->isVisible()) {
                refused.append(dialog->request());
                dialog->reject();
            }
        }
        m_busy = false;
    }

    QHash<QString, QString> m_answers;
    QTimer m_timer;
    bool m_busy = false;
};
