#pragma once
// The question put when the reference data lacks a figure a calculation needs: the figure named
// in the standard's own terms (table, row, column, what it is for), an entry checked against what
// that column can hold, "Запомнить и продолжить" and "Отмена". The database's own names stay in
// "Подробности". The same dialog changes a figure the user gave earlier: it then shows the
// figure's current value, offers it for editing and saves with "Сохранить".
#include "refdata/FigureRequest.h"
#include "refdata/UserFigures.h"

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class RefStore;

class MissingFigureDialog : public QDialog {
    Q_OBJECT
public:
    // `databaseName` says which database lacks the figure, for "Подробности". `ownFigures` are the
    // user's figures known so far, neighbours of the cell as much as the database's figures.
    // `current`, when given, is the user's figure for the cell, to be changed.
    MissingFigureDialog(const FigureRequest &request, RefStore &database, const QString &databaseName,
                        QWidget *parent = nullptr, const QList<UserFigure> &ownFigures = {},
                        const std::optional<UserFigure> &current = std::nullopt);

    const FigureRequest &request() const { return m_request; }

    // The figure entered and accepted; set once the dialog is accepted.
    std::optional<UserFigure> figure() const { return m_figure; }

    // Shows the dialog and waits: the figure, or nothing when the user cancelled.
    static std::optional<UserFigure> ask(QWidget *parent, const FigureRequest &request, RefStore &database,
                                         const QString &databaseName, const QList<UserFigure> &ownFigures = {});

private:
    void rememberClicked();
    void showMessage(const QString &text, bool refusal);

    FigureRequest m_request;
    RefStore &m_database;
    QList<UserFigure> m_ownFigures;
    QLineEdit *m_entry = nullptr;
    QLabel *m_message = nullptr;
    QLabel *m_details = nullptr;
    QPushButton *m_remember = nullptr;
    QString m_warnedFor; // the figure whose order warning the user has seen
    std::optional<UserFigure> m_figure;
};
