// SPDX-License-Identifier: GPL-3.0-or-later
// The workbook: which figures become numbers and with which format, the sheet laid out like the
// results page, free file names that never replace an earlier workbook, and failures in words.
#include "SampleReport.h"
#include "document/Workbook.h"
#include "document/WorkbookPlace.h"
#include "engine/ResultRows.h"
#include "support/XlsxSheet.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Registers SampleFigures so the data-driven slots can carry it in a column.
Q_DECLARE_METATYPE(SampleFigures)

class TestWorkbook : public QObject {
    Q_OBJECT
private slots:
    void numberFormat_data();
    void numberFormat();
    void sheetLikeResultsPage_data();
    void sheetLikeResultsPage();
    void ownFiguresMarked();
    void freeNames();
    void failuresInWords();
};

// A figure written with a comma is a number whose format has as many decimal places as were
// written; anything else gets an empty format.
void TestWorkbook::numberFormat_data()
{
    QTest::addColumn<QString>("figure");
    QTest::addColumn<QString>("format");
    QTest::newRow("one decimal") << "2,4"
                                 << "[$-419]0.0";
    QTest::newRow("two decimals") << "0,64"
                                  << "[$-419]0.00";
    // "1,50" keeps two places, so the count is of the characters written after the comma, not of
    // the value's own decimals.
    QTest::newRow("trailing zero kept") << "1,50"
                                        << "[$-419]0.00";
    QTest::newRow("whole") << "120"
                           << "[$-419]0";
    // A figure in exponent form is a number but has no fixed decimal places, so it gets General.
    QTest::newRow("exponent") << "1E-6"
                              << "[$-419]General";
    QTest::newRow("class with a letter") << "9т"
                                         << "";
    QTest::newRow("printed range") << "3т-6"
                                   << "";
    QTest::newRow("not determined") << "-"
                                    << "";
    QTest::newRow("empty") << ""
                           << "";
    // Only a comma separates decimals: "2.4" with a full stop is not a number.
    QTest::newRow("full stop") << "2.4"
                               << "";
    // A field's start text, such as "MinLitPrip", never becomes a number.
    QTest::newRow("field's start text") << "MinLitPrip"
                                        << "";
}

void TestWorkbook::numberFormat()
{
    QFETCH(QString, figure);
    QFETCH(QString, format);
    QCOMPARE(figureNumberFormat(figure), format);
}

void TestWorkbook::sheetLikeResultsPage_data()
{
    QTest::addColumn<SampleFigures>("figures");
    // A cell by its row's name and its column (1 = B), and what it must hold.
    QTest::addColumn<QList<QStringList>>("expected");
    // Each entry is: row name, column (1 = B), cell kind ("n" number, "s" text, "" empty), the
    // stored value with a full stop as decimal point, and the number format.
    QTest::newRow("one size") << oneSize()
                              << QList<QStringList>{
                                     {"Номинальный размер, мм", "1", "n", "120", "[$-419]0"},
                                     {"Допуск размеров отливок", "1", "n", "2.4", "[$-419]0.0"},
                                     {"Общий припуск на сторону, мм, не более", "1", "n", "3.4", "[$-419]0.0"},
                                     {"Класс размерной точности отливок", "1", "s", "9т", "General"},
                                     // A class is a designation: text, though it reads as a number.
                                     {"Класс точности массы", "1", "s", "8", "General"},
                                     {"Минимальный литейный припуск, не более", "1", "", "", "General"}};
    QTest::newRow("four sizes") << fourSizes()
                                << QList<QStringList>{
                                       {"Номинальный размер, мм", "3", "n", "150", "[$-419]0"},
                                       {"Допуск размеров отливок", "2", "n", "1.6", "[$-419]0.0"},
                                       {"Допуск формы для степени коробления", "4", "n", "0.64", "[$-419]0.00"},
                                       {"Допуск формы для степени коробления", "3", "", "", "General"},
                                       {"Общий допуск, не более", "3", "s", "-", "General"},
                                       {"Класс размерной точности отливок", "1", "s", "9т", "General"},
                                       {"Допуск массы отливки", "1", "n", "6", "[$-419]0"},
                                       {"Точность отливки", "1", "s", "-", "General"},
                                       {"Масса отливки, кг", "1", "n", "2.5", "[$-419]0.0"},
                                       {"Номинальные размеры, мм", "1", "s", "10; 50; 150; 280", "General"},
                                       {"Тип формы", "1", "s", "Многократные формы", "General"}};
    // "0,000012" is read back in exponent form as 1.2E-05, yet its format keeps the six places
    // that were written.
    QTest::newRow("four sizes, long figures")
        << longFigures()
        << QList<QStringList>{{"Допуск размеров отливок", "1", "n", "1234567.891", "[$-419]0.000"},
                              {"Допуск размеров отливок", "4", "n", "1.2E-05", "[$-419]0.000000"},
                              {"Допуск формы для степени коробления", "3", "s", "11т-13т", "General"},
                              {"Класс размерной точности отливок", "1", "s", "10т-12т", "General"}};
}

void TestWorkbook::sheetLikeResultsPage()
{
    QFETCH(SampleFigures, figures);
    QFETCH(QList<QStringList>, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath("results.xlsx");
    const ResultsReport report = sampleReport(figures);
    // writeWorkbook returns an empty string on success and a message otherwise.
    QCOMPARE(writeWorkbook(report, path), QString());
    const XlsxSheet sheet = readXlsxSheet(path);
    QVERIFY(sheet.read);

    // The rows stand in the results page's order, under the headings.
    int previous = sheet.rowNamed("Наименование");
    QVERIFY(previous > 0);
    QCOMPARE(sheet.cell(QString("B%1").arg(previous)).value, QString("Номинальные размеры, мм"));
    // The size heading row comes straight after the heading row, and every resultRows entry
    // follows one row at a time with no gaps, so an extra sheet row anywhere here fails the test.
    QCOMPARE(sheet.rowNamed(sizeHeadings().name), previous + 1);
    ++previous;
    for (const ResultRow &row : resultRows()) {
        QCOMPARE(sheet.rowNamed(row.name), previous + 1);
        ++previous;
    }
    // A figure of the whole casting spans the size columns, as on the page.
    const int sizes = int(figures.sizes.size());
    const int classRow = sheet.rowNamed("Класс размерной точности отливок");
    // With four sizes the class cell spans B through E; with one size no merge is expected, since
    // B to B would be a single cell.
    QCOMPARE(sheet.merged.contains(QString("B%1:%2%3").arg(classRow).arg(QChar('A' + sizes)).arg(classRow)), sizes > 1);
    // The column just after the last size column stays empty: F with four sizes, C with one.
    QVERIFY(sheet.cell(QString("%1%2").arg(QChar('B' + sizes)).arg(sheet.rowNamed("Допуск размеров отливок")))
                .value.isEmpty());

    // Each size column is wide enough for its longest figure: a number never shows as "###".
    for (int k = 0; k < sizes; ++k)
        for (const ReportRow &r : QList<ReportRow>{report.sizes} + report.rows)
            if (r.perSize)
                QVERIFY2(sheet.widths.value(2 + k) >= r.values.value(k).size() + 2, qPrintable(r.values.value(k)));

    for (const QStringList &e : expected) {
        const int row = sheet.rowNamed(e[0]);
        QVERIFY2(row > 0, qPrintable(e[0]));
        // The column letter is 'A' plus the entry's column number, so 1 gives B.
        const QString ref = QString("%1%2").arg(QChar('A' + e[1].toInt())).arg(row);
        const XlsxCell cell = sheet.cell(ref);
        QVERIFY2(
            cell.kind == e[2] && cell.value == e[3] && cell.format == e[4],
            qPrintable(QString("%1 (%2) holds %3 \"%4\" as %5").arg(ref, e[0], cell.kind, cell.value, cell.format)));
    }

    // The database and the date follow the inputs.
    const int database = sheet.rowNamed("Справочные данные");
    QCOMPARE(sheet.cell(QString("B%1").arg(database)).value, QString("файл /srv/data/Data.mdb"));
    const XlsxCell date = sheet.cell(QString("B%1").arg(sheet.rowNamed("Дата расчета")));
    QCOMPARE(date.kind, QString("n"));
    // A date is stored as a serial day count from 1899-12-30 and shown through the dd.mm.yyyy
    // format.
    QCOMPARE(date.value.toInt(), int(QDate(1899, 12, 30).daysTo(QDate(2026, 3, 14))));
    QCOMPARE(date.format, QString("dd.mm.yyyy"));
}

// The user's own figures stand in the results page's colour, whether numbers or texts, and a
// legend under the table says what the colour means; a workbook without them has no legend.
void TestWorkbook::ownFiguresMarked()
{
    QTemporaryDir dir;
    SampleFigures figures = fourSizes();
    // One number ("0,4") and two texts ("8" and "-") are marked, so the colour must reach numeric
    // and text cells alike.
    figures.own = {"DopFormi4_2", "KlassTochnM", "ObDopusk4_3"};
    const QString own = dir.filePath("own.xlsx");
    const QString plain = dir.filePath("plain.xlsx");
    QCOMPARE(writeWorkbook(sampleReport(figures), own), QString());
    QCOMPARE(writeWorkbook(sampleReport(fourSizes()), plain), QString());
    const XlsxSheet sheet = readXlsxSheet(own);
    QVERIFY(sheet.read);

    // Builds the ARGB text the sheet holds: "FF" for alpha and six upper-case hex digits padded
    // with zeros, so 0x1A2B3C gives "FF1A2B3C".
    const QString orange = QString("FF%1").arg(kOwnFigureRgb, 6, 16, QChar('0')).toUpper();
    const auto colourOf = [&](const QString &row, int column) {
        return sheet.cell(QString("%1%2").arg(QChar('A' + column)).arg(sheet.rowNamed(row))).colour;
    };
    // Column 2 is the second size, which matches the suffix of DopFormi4_2.
    QCOMPARE(colourOf("Допуск формы для степени коробления", 2), orange);
    QCOMPARE(colourOf("Класс точности массы", 1), orange);
    QCOMPARE(colourOf("Общий допуск, не более", 3), orange); // "-", a text
    // An unmarked figure in the same row, and the class row, have no colour at all.
    QCOMPARE(colourOf("Допуск формы для степени коробления", 1), QString());
    QCOMPARE(colourOf("Класс размерной точности отливок", 1), QString());

    // The legend lies below the table's last row, and its column A cell carries the same colour.
    const int legend = sheet.rowNamed(ownFiguresLegend());
    QVERIFY(legend > sheet.rowNamed("Точность отливки"));
    QCOMPARE(sheet.cell(QString("A%1").arg(legend)).colour, orange);
    // rowNamed gives 0 when no row has that name.
    QCOMPARE(readXlsxSheet(plain).rowNamed(ownFiguresLegend()), 0);
}

void TestWorkbook::freeNames()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("Документы/Tochlit");
    const QString base = workbookBaseName(QDate(2026, 3, 14), "500");
    QCOMPARE(base, QString("2026-03-14 отливка 500 мм"));
    // Each of '.', '.', '/' and the space becomes '_', so "../5 0" turns into "___5_0" and cannot
    // leave the folder.
    QCOMPARE(workbookBaseName(QDate(2026, 3, 14), "../5 0"), QString("2026-03-14 отливка ___5_0 мм"));

    QString error;
    // The nested folder does not exist yet; claimWorkbookFile creates it and returns the first
    // free name.
    const QString first = claimWorkbookFile(folder, base, &error);
    QCOMPARE(first, QDir(folder).filePath(base + ".xlsx"));
    QCOMPARE(writeWorkbook(sampleReport(oneSize()), first), QString());
    const QByteArray firstBytes = [&] {
        QFile f(first);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    QVERIFY(!firstBytes.isEmpty());

    // The second name is claimed before anything is written to it, yet the third differs, so
    // claiming must itself occupy the name.
    const QString second = claimWorkbookFile(folder, base, &error);
    const QString third = claimWorkbookFile(folder, base, &error);
    QCOMPARE(second, QDir(folder).filePath(base + " (2).xlsx"));
    QCOMPARE(third, QDir(folder).filePath(base + " (3).xlsx"));
    QCOMPARE(writeWorkbook(sampleReport(fourSizes()), second), QString());
    // Writing the second workbook leaves the bytes of the first unchanged.
    QFile f(first);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), firstBytes);
    // The same error string was passed to three successful claims, and none of them wrote to it.
    QVERIFY(error.isEmpty());
}

void TestWorkbook::failuresInWords()
{
    QTemporaryDir dir;
    // A plain file named "file" makes any folder under "file/" impossible to create.
    QFile blocker(dir.filePath("file"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    QString error;
    QCOMPARE(claimWorkbookFile(dir.filePath("file/Tochlit"), "x", &error), QString());
    QVERIFY2(error.startsWith("Не удалось создать папку"), qPrintable(error));

    // The "missing" folder is never created; writeWorkbook does not create it, names the path in
    // its message and leaves no file behind.
    const QString path = dir.filePath("missing/results.xlsx");
    error = writeWorkbook(sampleReport(oneSize()), path);
    QVERIFY2(error.startsWith("Не удалось записать книгу") && error.contains(path), qPrintable(error));
    QVERIFY(!QFile::exists(path));
}

QTEST_MAIN(TestWorkbook)
#include "tst_workbook.moc"
