// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the workbook and the printed card show of one calculation: the inputs in words, the table
// of results as the results page lays it out (engine/ResultRows.h), the database the figures
// came from and the date. Built from the worksheet alone, never from widgets.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class Worksheet;

struct ReportInput {
    QString name;  // "Масса отливки, кг"
    QString value; // as confirmed: "2,5"; a choice in words: "Многократные формы"
};

struct ReportRow {
    QString name;
    bool perSize = false;
    // One text per nominal size in use for a per-size row, otherwise one text; each exactly as
    // the results page shows it ("2,4", "9т", "-", or empty).
    QStringList values;
    // Beside each value: whether it is a figure of the user's own, marked as the page marks it.
    QList<bool> own;
    // A class of accuracy: a designation, never a quantity, even where it reads as a number.
    bool isClass = false;
};

struct ResultsReport {
    QList<ReportInput> inputs;
    ReportRow sizes;       // "Номинальный размер, мм": one heading per size in use
    QList<ReportRow> rows; // top to bottom, as on the results page
    QString database;      // the database the figures were computed on, its kind and file
    QDate date;

    int sizeCount() const { return int(sizes.values.size()); }
    // Whether any figure is the user's own: then the document says what the mark means.
    bool anyOwn() const;
};

// The report of the worksheet: the nominal sizes in use (`koledit`) give the columns; every cell
// reads as the results page shows it (engine/ResultRows.h).
ResultsReport resultsReport(const Worksheet &worksheet, const QString &database, const QDate &date);
