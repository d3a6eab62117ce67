// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Опции": the reference database in use and what it covers, the choice of another database file
// (checked before it is used, remembered for the next start), and the user's own figures with
// edit, delete, export and import, also as files for the shipped data; the reference tables as
// printed, to read and fill in ("Справочные таблицы"). The count of the user's figures follows every change.
#include <QDialog>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QTableWidget;
class ReferenceData;

class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    // `programFolder` holds the shipped database; `databaseChanged` is called after another
    // database was put in use.
    OptionsDialog(ReferenceData &data, const QString &programFolder, std::function<void()> databaseChanged,
                  QWidget *parent = nullptr);

    // What the buttons do once their file dialog has named a file; each says its failure in a box.
    bool useDatabaseFile(const QString &path);
    bool useShippedDatabase();
    bool exportFigures(const QString &path);
    bool importFigures(const QString &path);
    // Writes the user's figures into `folder` as files shaped like those the shipped data is
    // built from, one per table.
    bool exportForShippedData(const QString &folder);
    // Removes the figure of the list's row (0-based).
    void deleteFigure(int row);

private:
    void refreshDatabase();
    // The list of the user's figures and their count under the coverage.
    void refreshFigures();
    void chooseDatabaseClicked();
    void editClicked();
    void deleteClicked();
    void exportClicked();
    void importClicked();
    void tablesClicked();
    void exportForShippedDataClicked();

    ReferenceData &m_data;
    QString m_programFolder;
    std::function<void()> m_databaseChanged;
    QLabel *m_database = nullptr;
    QPlainTextEdit *m_coverage = nullptr;
    QTableWidget *m_figures = nullptr;
    QString m_coverageText; // the database's coverage, measured when the database was put in use
};
