// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Справочные таблицы": any of the eleven reference tables laid out as the standard prints it,
// every cell with its figure and where it comes from, the cells without a figure marked and
// counted. The cells without a figure and the user's own are typed into (with the checks of the
// missing-figure dialog), pasted into from a spreadsheet, or read from a file of the table in its
// printed layout; the figures go to the user's own figures, never into the database. Ctrl+Z takes
// back the last change.
#include "engine/PrintedTable.h"

#include <QDialog>
#include <QList>
#include <optional>

class QComboBox;
class QLabel;
class QTableWidget;
class QTableWidgetItem;
class RefStore;
class UserFigures;

class ReferenceTablesWindow : public QDialog {
    Q_OBJECT
public:
    ReferenceTablesWindow(RefStore &database, UserFigures &own, const QString &table = QString(),
                          QWidget *parent = nullptr);

    // Opens the window on `table` (a reference table's name; the first table when it is none) and
    // returns once it is closed.
    static void showTables(QWidget *parent, RefStore &database, UserFigures &own, const QString &table = QString());

    void showTable(const QString &table);
    QString currentTable() const { return m_table.table; }
    const PrintedTable &printed() const { return m_table; }
    const QList<QList<PrintedCell>> &cells() const { return m_cells; }

    // The grid cell of a figure (0-based row and column among the figures).
    QTableWidgetItem *figureItem(int row, int column) const;
    // Selects a figure's cell and makes it current, as a click would.
    void selectFigure(int row, int column);

    // Puts the clipboard's text (a block copied from a spreadsheet: cells separated by tabs, rows
    // by line ends) into the cells from the current one on.
    void paste();
    // Takes back the last change; false when there is none.
    bool undo();
    // The table in its printed layout to a file: .xlsx by its suffix, else CSV.
    bool exportTable(const QString &path);
    // Figures read from such a file (CSV or .xlsx) into the table.
    bool importTable(const QString &path);

private:
    struct Change {
        QString table;
        QList<FigureRequest> requests;
        QList<std::optional<UserFigure>> before; // of each request, before the change
    };

    void refresh();
    void fillGrid();
    void itemChanged(QTableWidgetItem *item);
    // Stores what the check accepted: at once when nothing was refused or warned about; otherwise
    // once the user agreed, after seeing what was refused and why. True when anything was stored.
    bool keep(const EntryCheck &check, const QString &caption);
    bool removeOwn(int row, int column);
    void exportClicked();
    void importClicked();
    int headingRows() const;
    int headingColumns() const { return int(m_table.rowTitles.size()); }

    RefStore &m_database;
    UserFigures &m_own;
    PrintedTable m_table;
    QList<QList<PrintedCell>> m_cells;
    QList<Change> m_changes;
    bool m_filling = false;

    QComboBox *m_choice = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_notice = nullptr;
    QLabel *m_count = nullptr;
    QLabel *m_message = nullptr;
    QTableWidget *m_grid = nullptr;
};
