// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The question put when the reference data lacks figures a calculation needs: each figure a line,
// named in the standard's own terms (table, row, column, what it is for), with an entry checked
// against what that column can hold; "Запомнить и продолжить" and "Отмена". The lines are those
// the calculation needs from the inputs known so far; a figure that depends on one typed here (a
// tolerance keyed by a class still missing) joins the lines as soon as that one is typed. The
// database's own names stay in "Подробности". The same dialog changes a figure the user gave
// earlier: it then shows the figure's current value, offers it for editing and saves with
// "Сохранить".
#include "refdata/FigureCollection.h"
#include "refdata/FigureRequest.h"
#include "refdata/UserFigures.h"

#include <QDialog>
#include <QHash>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class RefStore;
struct EntryVerdict;

class MissingFigureDialog : public QDialog {
    Q_OBJECT
public:
    // Opens the reference tables at a table ("Справочные таблицы…").
    using TablesOpener = std::function<void(const QString &table)>;

    // One figure. `databaseName` says which database lacks the figure, for "Подробности".
    // `ownFigures` are the user's figures known so far, neighbours of the cell as much as the
    // database's figures. `current`, when given, is the user's figure for the cell, to be changed.
    MissingFigureDialog(const FigureRequest &request, RefStore &database, const QString &databaseName,
                        QWidget *parent = nullptr, const QList<UserFigure> &ownFigures = {},
                        const std::optional<UserFigure> &current = std::nullopt);
    // Every figure a calculation needs: `needed`, as collected; `recollect` runs the calculation
    // again with the figures typed so far and gives the figures it then needs.
    MissingFigureDialog(const QList<FigureRequest> &needed, const FigureRecollection &recollect, RefStore &database,
                        const QString &databaseName, QWidget *parent = nullptr,
                        const QList<UserFigure> &ownFigures = {});
    ~MissingFigureDialog() override;

    // The cell of the first line, and those of every line shown now.
    const FigureRequest &request() const { return m_lines.first().request; }
    QList<FigureRequest> requests() const;

    // The figures entered and accepted, one a line; set once the dialog is accepted.
    QList<UserFigure> figures() const { return m_figures; }
    // The first of them.
    std::optional<UserFigure> figure() const;

    // Shows "Справочные таблицы…", which opens the tables at the table of the line being typed;
    // an empty opener hides it.
    void setTablesOpener(TablesOpener opener);

    // Shows the dialog and waits: the figure, or nothing when the user cancelled.
    static std::optional<UserFigure> ask(QWidget *parent, const FigureRequest &request, RefStore &database,
                                         const QString &databaseName, const QList<UserFigure> &ownFigures = {},
                                         const TablesOpener &tables = {});
    // Shows the dialog for every figure a calculation needs and waits: the figures, or nothing when
    // the user cancelled.
    static std::optional<QList<UserFigure>> askAll(QWidget *parent, const QList<FigureRequest> &needed,
                                                   const FigureRecollection &recollect, RefStore &database,
                                                   const QString &databaseName,
                                                   const QList<UserFigure> &ownFigures = {},
                                                   const TablesOpener &tables = {});

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Line {
        FigureRequest request;
        QLineEdit *entry = nullptr;
        QLabel *message = nullptr;
        QLabel *details = nullptr;
    };

    MissingFigureDialog(RefStore &database, const QString &databaseName, QWidget *parent,
                        const QList<UserFigure> &ownFigures, const std::optional<UserFigure> &current,
                        const FigureRecollection &recollect);
    void showLines(const QList<FigureRequest> &needed);
    void fitToScreen();
    void updateTexts();
    // Runs the collection again with the figures typed so far: when the lines changed, how many
    // were added.
    std::optional<int> collectAgain();
    // Checks every line's text, says why each refused one is refused and puts the focus on the
    // first; true when none is.
    bool checkLines();
    QList<UserFigure> typedFigures(const Line *except = nullptr) const;
    UserFigure figureOf(const FigureRequest &request, const QString &typed, const QString &used) const;
    const Line *focusedLine() const;
    void rememberClicked();
    void tablesClicked();
    void showMessage(const Line &line, const QString &text, bool refusal);

    RefStore &m_database;
    QString m_databaseName;
    QList<UserFigure> m_ownFigures;
    std::optional<UserFigure> m_current;
    FigureRecollection m_recollect;
    TablesOpener m_tables;

    QList<Line> m_lines;
    QHash<QString, QString> m_typed;     // the text typed for each cell, kept while its line comes and goes
    QHash<QString, QString> m_warnedFor; // each cell's figure whose order warning the user has seen
    bool m_collectPending = false;
    bool m_detailsShown = false;
    QString m_lastCell; // the cell of the entry that last had the focus

    QLabel *m_intro = nullptr;
    QLabel *m_note = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_linesBox = nullptr;
    QLabel *m_details = nullptr;
    QPushButton *m_remember = nullptr;
    QPushButton *m_tablesButton = nullptr;
    QList<UserFigure> m_figures;
};
