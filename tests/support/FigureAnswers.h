// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Answers the missing-figure dialogs of a test as a person would: types into each line the figure
// given for its table and presses "Запомнить и продолжить" until the dialog closes: again when it
// warns about the order of the neighbouring figures, and again when the figures typed brought new
// lines. A line without an answer is answered with "Отмена".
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
    // One figure for every cell of a table.
    explicit FigureAnswers(QHash<QString, QString> answers) : m_answers(std::move(answers))
    {
        // The dialog runs its own event loop, in which this timer still fires.
        connect(&m_timer, &QTimer::timeout, this, &FigureAnswers::answerOpenDialog);
        m_timer.start(10);
    }

    // The cells of the dialogs' lines, in the order they were seen (each once a dialog).
    QList<FigureRequest> asked;
    // The cells whose answer a dialog still refused.
    QList<FigureRequest> refused;
    // The dialogs seen, and the lines each of them showed first.
    int dialogs = 0;
    QList<int> firstLines;

private:
    void answerOpenDialog()
    {
        auto *dialog = qobject_cast<MissingFigureDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || m_busy)
            return;
        m_busy = true;
        ++dialogs;
        firstLines << int(dialog->requests().size());
        QList<FigureRequest> seen;
        auto *remember = dialog->findChild<QPushButton *>(QStringLiteral("rememberButton"));
        for (int round = 0; round < 10 && dialog->isVisible(); ++round) {
            const QList<FigureRequest> cells = dialog->requests();
            const QList<QLineEdit *> entries = dialog->findChildren<QLineEdit *>(QStringLiteral("figureEntry"));
            for (int i = 0; i < cells.size() && i < entries.size(); ++i) {
                if (!seen.contains(cells[i])) {
                    seen << cells[i];
                    asked << cells[i];
                }
                if (!entries[i]->text().isEmpty())
                    continue;
                const auto answer = m_answers.constFind(cells[i].table);
                if (answer == m_answers.constEnd()) {
                    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("cancelButton")), Qt::LeftButton);
                    m_busy = false;
                    return;
                }
                typeText(entries[i], *answer);
            }
            QTest::mouseClick(remember, Qt::LeftButton);
        }
        // Figures the dialog still refuses end the calculation instead of asking forever.
        if (dialog->isVisible()) {
            refused << dialog->requests();
            dialog->reject();
        }
        m_busy = false;
    }

    QHash<QString, QString> m_answers;
    QTimer m_timer;
    bool m_busy = false;
};
