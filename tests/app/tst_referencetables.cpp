// SPDX-License-Identifier: GPL-3.0-or-later
// "Справочные таблицы": the tables laid out as printed with each cell's origin, figures typed and
// pasted from a spreadsheet through the clipboard with the dialog's checks, undo, a table written
// to CSV and .xlsx and read back, and the user's figures as files for the shipped data.
#include "app/ReferenceTablesWindow.h"
#include "app/Startup.h"
#include "core/Csv.h"
#include "document/TableFile.h"
#include "engine/CastingSteps.h"
#include "engine/Choices.h"
#include "refdata/FigureEntry.h"
#include "refdata/OpenDatabase.h"
#include "refdata/ReferenceData.h"
#include "refdata/TranscriptionFiles.h"
#include "refdata/UserFigures.h"
#include "standard/AlloyGroups.h"
#include "standard/ProcessCatalogue.h"
#include "standard/Tables.h"
#include "support/FigureAnswers.h"
#include "widgets/MessageBox.h"
#include "worksheet/Fields.h"
#include "worksheet/Worksheet.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString programFolder() { return QStringLiteral(TOCHLIT_BINARY_DIR "/bin"); }

std::unique_ptr<RefStore> shipped() { return openShippedDatabase(programFolder()); }

// A block as a spreadsheet puts it on the clipboard: cells by tabs, rows by line ends, one after
// the last row.
QString block(const QList<QStringList> &rows)
{
    QString text;
    for (const QStringList &row : rows)
        text += row.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
    return text;
}

// Pastes a block into the window from a figure's cell on, as a person does: click, Ctrl+V.
void pasteAt(ReferenceTablesWindow &window, int row, int column, const QString &text)
{
    QApplication::clipboard()->setText(text);
    window.selectFigure(row, column);
    QTest::keyClick(window.findChild<QTableWidget *>("tableGrid"), Qt::Key_V, Qt::ControlModifier);
}

// The printed Table 14 as a person copies it: a range of allowance rows per degree, and the
// minimal allowance of Table 5 per row (made-up figures that keep the tables' orders).
QList<QStringList> table14()
{
    QList<QStringList> rows;
    for (int degree = 1; degree <= standard::kSurfaceDegrees; ++degree)
        rows << QStringList{QStringLiteral("%1-%2").arg(std::min(degree, 18)).arg(std::min(degree + 1, 18))};
    return rows;
}
QList<QStringList> table5()
{
    QList<QStringList> rows;
    for (int row = 1; row <= standard::kAllowanceRows; ++row)
        rows << QStringList{QString::number(row * 0.1 + 0.1, 'f', 1).replace('.', ',')};
    return rows;
}

// A reference tables window at `table` over the shipped data and a figures file of its own, shown.
struct ShippedTables {
    QTemporaryDir dir;
    UserFigures own{dir.filePath("own.sqlite")};
    std::unique_ptr<RefStore> database = shipped();
    ReferenceTablesWindow window;
    explicit ShippedTables(const QString &table) : window(*database, own, table) { window.show(); }
};

// Types a figure into a cell as a person does: F2, the text, Enter.
void typeInto(ReferenceTablesWindow &window, int row, int column, const QString &text)
{
    auto *grid = window.findChild<QTableWidget *>("tableGrid");
    window.selectFigure(row, column);
    QTest::keyClick(grid, Qt::Key_F2);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    editor->selectAll();
    typeText(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate hands the text over once the key's event is done.
    QCoreApplication::processEvents();
}

int rowOf(const PrintedTable &t, const QStringList &headings)
{
    for (int r = 0; r < t.rows.size(); ++r)
        if (t.rows[r].headings == headings)
            return r;
    return -1;
}

} // namespace

class TestReferenceTables : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { MessageBox::resetRecord(); }

    // Tables 14 and 5 are filled by pasting one block each; Step 1 then asks nothing from them.
    void pastedTables14And5AreNotAskedFor()
    {
        QTemporaryDir dir;
        UserFigures own(dir.filePath("own.sqlite"));
        auto database = shipped();
        {
            ReferenceTablesWindow window(*database, own, standard::table::eightRPNOO);
            window.show();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            QVERIFY(QTest::qWaitForWindowActive(&window));
            QCOMPARE(countCells(window.cells()).missing, standard::kSurfaceDegrees);
            pasteAt(window, 0, 0, block(table14()));
            QCOMPARE(countCells(window.cells()).missing, 0);
            QCOMPARE(countCells(window.cells()).own, standard::kSurfaceDegrees);
            QCOMPARE(window.figureItem(4, 0)->text(), QString("5-6"));

            window.showTable(standard::table::nineMLP);
            pasteAt(window, 0, 0, block(table5()));
            QCOMPARE(countCells(window.cells()).missing, 0);
            QCOMPARE(MessageBox::shownCount(), 0); // the paste passed whole: nothing to ask
        }
        QCOMPARE(own.count(), standard::kSurfaceDegrees + standard::kAllowanceRows);

        // Step 1 of a casting on the shipped data: the surface degree (Table 11, not transcribed)
        // is asked for; the allowance row and the minimal allowance come from the pasted figures.
        ReferenceData data({shipped(), ReferenceData::Kind::Shipped, shippedDatabasePath(programFolder())}, &own);
        QStringList asked;
        data.setAsker([&](const FigureRequest &request, RefStore &) -> std::optional<UserFigure> {
            asked << request.table;
            return userFigureFor(request, "7", checkEntry(request, "7").used, "введено вручную",
                                 QDateTime::currentDateTime());
        });
        Worksheet sheet;
        engine::chooseProcess(sheet, castingProcesses().first());
        engine::chooseAlloy(sheet, alloyGroups().first());
        engine::calculateAccuracy(sheet, data, "500");
        QCOMPARE(asked, QStringList{standard::table::twoSTPO});
        QCOMPARE(sheet.get(field::ryad), QString("8"));         // degree 7 gives "7-8"
        QCOMPARE(sheet.get(field::MinLitPrip), QString("0,9")); // row 8
    }

    // A block with refused cells stores nothing until the user agrees, then the good cells only;
    // Ctrl+Z takes the paste back.
    void refusedCellsAreNamedAndKeptOnlyOnRequest()
    {
        ShippedTables shown(standard::table::nineMLP);
        QVERIFY(QTest::qWaitForWindowActive(&shown.window));
        ReferenceTablesWindow &window = shown.window;
        UserFigures &own = shown.own;
        const QString pasted = block({{"0,5"}, {"много"}, {"0,7"}});

        MessageBox::setNextAnswer(MessageBox::Answer::No);
        pasteAt(window, 0, 0, pasted);
        QCOMPARE(own.count(), 0);
        QCOMPARE(MessageBox::last().kind, QString("question"));
        QVERIFY2(MessageBox::last().text.contains("«много»"), qPrintable(MessageBox::last().text));
        // The value is named once, not again by the reason that quotes it.
        QCOMPARE(MessageBox::last().text.count("«много»"), 1);
        QVERIFY(MessageBox::last().text.contains("Сохранить 2 принятых значения?"));

        MessageBox::setNextAnswer(MessageBox::Answer::Yes);
        pasteAt(window, 0, 0, pasted);
        QCOMPARE(own.count(), 2);
        QCOMPARE(window.figureItem(2, 0)->text(), QString("0,7"));

        QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(own.count(), 0);
        QCOMPARE(countCells(window.cells()).missing, standard::kAllowanceRows);
    }

    // One figure pasted over a selection fills each of its cells that takes a figure, as a
    // spreadsheet fills a selection; the shipped figures inside it stay as they are, unrefused.
    void oneFigureFillsTheSelection()
    {
        ShippedTables shown(standard::table::oneKRTO);
        QVERIFY(QTest::qWaitForWindowActive(&shown.window));
        ReferenceTablesWindow &window = shown.window;
        UserFigures &own = shown.own;
        auto *grid = window.findChild<QTableWidget *>("tableGrid");
        // Processes 1 to 5 in the first column: shipped figures and, for process 5, none.
        const int last = 5 * 6 - 1;
        QList<PrintedCell> before;
        for (int r = 0; r <= last; ++r)
            before << window.cells()[r][0];
        const auto takes = [](const PrintedCell &c) { return c.origin == PrintedCell::Origin::Missing; };
        const int missing = int(std::count_if(before.begin(), before.end(), takes));
        QVERIFY(missing > 0 && missing < before.size());
        window.selectFigure(0, 0);
        const int top = window.figureItem(0, 0)->row();
        const int column = window.figureItem(0, 0)->column();
        grid->setRangeSelected(QTableWidgetSelectionRange(top, column, window.figureItem(last, 0)->row(), column), true);
        QApplication::clipboard()->setText(QStringLiteral("9\r\n"));
        MessageBox::setNextAnswer(MessageBox::Answer::Yes);
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);

        QCOMPARE(own.count(), missing);
        for (int r = 0; r <= last; ++r) {
            const PrintedCell now = window.cells()[r][0];
            if (takes(before[r])) {
                QCOMPARE(now.origin, PrintedCell::Origin::Own);
                QCOMPARE(window.figureItem(r, 0)->text(), QString("9"));
            } else {
                QCOMPARE(now.origin, before[r].origin);
                QCOMPARE(window.figureItem(r, 0)->text(), before[r].text);
            }
        }
        QCOMPARE(window.figureItem(last + 1, 0)->text(), QString()); // past the selection
        for (const MessageBox::Record &shown : MessageBox::recorded())
            QVERIFY2(!shown.text.contains("Отклонено") && !shown.text.contains("не изменяется"), qPrintable(shown.text));
    }

    // A shipped cell is read only; a block over it passes only where it repeats the figure.
    void shippedFiguresAreNotChanged()
    {
        ShippedTables shown(standard::table::oneKRTO);
        QVERIFY(QTest::qWaitForWindowActive(&shown.window));
        ReferenceTablesWindow &window = shown.window;
        UserFigures &own = shown.own;
        QVERIFY(window.printed().headingsRead);
        QVERIFY(window.findChild<QLabel *>("headingsNotice")->isHidden());
        // Process 1, "До 100": printed "3т-6", "3-7т"; process 5 has no row in the shipped data.
        QCOMPARE(window.figureItem(0, 0)->text(), QString("3т-6"));
        QVERIFY(!(window.figureItem(0, 0)->flags() & Qt::ItemIsEditable));
        const int process5 = 4 * 6;
        QCOMPARE(window.cells()[process5][0].origin, PrintedCell::Origin::Missing);
        QVERIFY(window.figureItem(process5, 0)->flags() & Qt::ItemIsEditable);

        MessageBox::setNextAnswer(MessageBox::Answer::No);
        pasteAt(window, 0, 0, block({{"3т-6", "9"}}));
        QVERIFY(MessageBox::last().text.contains("не изменяется"));
        QCOMPARE(own.count(), 0);
    }

    // A typed figure gets the dialog's refusal and, out of order with its neighbours, its warning.
    void typedFiguresAreChecked()
    {
        ShippedTables shown(standard::table::nineMLP);
        QVERIFY(QTest::qWaitForWindowActive(&shown.window));
        ReferenceTablesWindow &window = shown.window;
        UserFigures &own = shown.own;
        typeInto(window, 1, 0, "abc");
        auto *message = window.findChild<QLabel *>("tableMessage");
        QVERIFY(message->isVisible());
        QCOMPARE(message->text(), checkEntry(window.printed().request(1, 0), "abc").refusal);
        QCOMPARE(own.count(), 0);

        typeInto(window, 1, 0, "2");
        QCOMPARE(own.count(), 1);
        QCOMPARE(MessageBox::shownCount(), 0);

        // Table 6's allowances grow from row 1 to row 18: a smaller figure after a larger one of
        // the user's is warned about, and kept only on request.
        window.showTable(standard::table::elevenOP);
        QCOMPARE(window.cells()[0][0].origin, PrintedCell::Origin::Missing);
        typeInto(window, 0, 0, "5");
        QCOMPARE(own.count(), 2);
        MessageBox::setNextAnswer(MessageBox::Answer::No);
        typeInto(window, 0, 1, "1");
        QCOMPARE(MessageBox::last().kind, QString("question"));
        QVERIFY2(
            MessageBox::last().text.contains(orderWarning(*shown.database, window.printed().request(0, 1), "1", own.all())),
            qPrintable(MessageBox::last().text));
        QCOMPARE(own.count(), 2);
        QCOMPARE(window.figureItem(0, 1)->text(), QString());
    }

    // A table written in its printed layout and read back gives the same figures, CSV and .xlsx.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("suffix");
        for (const char *suffix : {"csv", "xlsx"}) {
            QTest::newRow(qPrintable(QString("Table 9 (%1)").arg(suffix))) << QString("oneKRTO") << suffix;
            QTest::newRow(qPrintable(QString("Table 6 (%1)").arg(suffix))) << QString("elevenOP") << suffix;
            QTest::newRow(qPrintable(QString("Table 14 (%1)").arg(suffix))) << QString("eightRPNOO") << suffix;
        }
    }
    void roundTrip()
    {
        QFETCH(QString, table);
        QFETCH(QString, suffix);
        QTemporaryDir dir;
        auto database = shipped();
        const PrintedTable printed = printedTable(table);
        // Figures for a few missing cells far apart, as typed.
        QList<CellEntry> entries;
        {
            UserFigures own(dir.filePath("first.sqlite"));
            const auto cells = readCells(printed, *database, &own);
            const QStringList figures = standard::scaleOf(table) == standard::FigureScale::Measure
                                            ? QStringList{"0,5", "1.5", "12"}
                                            : QStringList{"5т-8", "7", "9т"};
            for (int r = 0; r < cells.size() && entries.size() < 3; r += 7)
                for (int c = 0; c < cells[r].size(); ++c)
                    if (cells[r][c].origin == PrintedCell::Origin::Missing) {
                        QString typed = figures[entries.size()];
                        if (table == "eightRPNOO")
                            typed = QString("%1-%2").arg(entries.size() + 3).arg(entries.size() + 5);
                        entries << CellEntry{r, c, typed};
                        break;
                    }
            QCOMPARE(entries.size(), 3);
            const EntryCheck check = checkEntries(printed, *database, &own, entries, "введено вручную");
            QCOMPARE(check.refused.size(), 0);
            own.put(check.accepted);
            ReferenceTablesWindow window(*database, own, table);
            QVERIFY(window.exportTable(dir.filePath("table." + suffix)));
        }
        UserFigures second(dir.filePath("second.sqlite"));
        ReferenceTablesWindow window(*database, second, table);
        // The figures made up here may break the order of their neighbours: that is asked, and
        // nothing may be refused.
        MessageBox::setNextAnswer(MessageBox::Answer::Yes);
        QVERIFY2(window.importTable(dir.filePath("table." + suffix)), qPrintable(MessageBox::last().text));
        QVERIFY2(!MessageBox::last().text.contains("Отклонено"), qPrintable(MessageBox::last().text));
        QCOMPARE(second.count(), 3);
        for (const CellEntry &e : entries) {
            const auto figure = second.find(printed.request(e.row, e.column));
            QVERIFY(figure);
            QCOMPARE(figure->used, checkEntry(printed.request(e.row, e.column), e.typed).used);
        }
        // The shipped figures came back as they are, and changed nothing.
        QCOMPARE(countCells(window.cells()).own, 3);
    }

    // A file of another table, or with a heading the table lacks, says what it could not place.
    void importNamesWhatDoesNotFit()
    {
        QTemporaryDir dir;
        UserFigures own(dir.filePath("own.sqlite"));
        auto database = shipped();
        const PrintedTable t5 = printedTable(standard::table::nineMLP);
        QList<QStringList> lines = printedGrid(t5, readCells(t5, *database, &own));
        lines[2][1] = "0,4";
        lines << QStringList{"99", "1"};
        QCOMPARE(writeCsvFile(dir.filePath("t5.csv"), lines), QString());

        ReferenceTablesWindow window(*database, own, standard::table::eightRPNOO);
        MessageBox::setNextAnswer(MessageBox::Answer::Ok);
        QVERIFY(!window.importTable(dir.filePath("t5.csv")));
        QCOMPARE(MessageBox::last().kind, QString("error"));
        QCOMPARE(own.count(), 0);

        window.showTable(standard::table::nineMLP);
        MessageBox::setNextAnswer(MessageBox::Answer::Yes);
        QVERIFY(window.importTable(dir.filePath("t5.csv")));
        QVERIFY(MessageBox::last().text.contains("в таблице нет строки «99»"));
        QCOMPARE(own.count(), 1);
    }

    // A spreadsheet of a Russian locale saves CSV with semicolons and decimal commas.
    void semicolonsOfARussianSpreadsheet()
    {
        QTemporaryDir dir;
        UserFigures own(dir.filePath("own.sqlite"));
        auto database = shipped();
        const PrintedTable t5 = printedTable(standard::table::nineMLP);
        QFile file(dir.filePath("t5.csv"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QString("%1;%2\r\n%3;%4\r\n1;0,5\r\n2;0,6\r\n")
                       .arg(t5.title, headingsNotTranscribed(), t5.rowTitles.first(), t5.columns.first().heading)
                       .toUtf8());
        file.close();
        ReferenceTablesWindow window(*database, own, standard::table::nineMLP);
        QVERIFY(window.importTable(file.fileName()));
        QCOMPARE(MessageBox::shownCount(), 0);
        QCOMPARE(own.find(t5.request(0, 0))->used, QString("0,5"));
        QCOMPARE(own.find(t5.request(1, 0))->used, QString("0,6"));
    }

    void headingsNotTranscribedAreSaid()
    {
        ShippedTables shown(standard::table::eightRPNOO);
        QVERIFY(QTest::qWaitForWindowActive(&shown.window));
        ReferenceTablesWindow &window = shown.window;
        UserFigures &own = shown.own;
        QVERIFY(window.findChild<QLabel *>("headingsNotice")->isVisible());
        QVERIFY(window.findChild<QLabel *>("headingsNotice")->text().startsWith("заголовки не переписаны"));
        const auto file = printedGrid(window.printed(), window.cells());
        QCOMPARE(file.first().value(1), headingsNotTranscribed());
    }

    // The user's figures as the transcription files of the shipped data: the same columns, the
    // figure as printed, the source saying who gave it and when.
    void figuresForTheShippedData()
    {
        const QDateTime when(QDate(2026, 3, 14), QTime(10, 0));
        const auto figure = [&](const char *table, const char *keys, const char *column, const char *typed) {
            const FigureRequest r = FigureRequest::fromKeyText(table, keys, column);
            return userFigureFor(r, typed, checkEntry(r, typed).used, "введено вручную", when);
        };
        const QList<TranscriptionFile> files = transcriptionFiles({
            figure("eightRPNOO", "stepentochnpov=5", "ryadbolishie", "5-7"),
            figure("fiveDRO", "max=10", "99", "1,6"),
            figure("fiveDRO", "max=10", "10", "2"),
            figure("elevenOP", "max=1; vidokonobrab=Тонкая", "3", "1.7"),
        });
        QCOMPARE(files.size(), 3);
        QCOMPARE(files[0].fileName, QString("t01-size-tolerances.csv"));
        QCOMPARE(files[0].lines[0].mid(0, 6),
                 QStringList({"Номинальный размер, мм", "from_excl", "to_incl", "1", "2", "3т"}));
        QCOMPARE(files[0].lines[0].last(), QString("sources"));
        const QStringList row = files[0].lines[1];
        QCOMPARE(row.mid(0, 3), QStringList({"Св. 6 до 10 включ.", "6", "10"}));
        QCOMPARE(row[files[0].lines[0].indexOf("9т")], QString("1.6"));
        QCOMPARE(row[files[0].lines[0].indexOf("10")], QString("2"));
        QCOMPARE(row[files[0].lines[0].indexOf("1")], QString("?"));
        QCOMPARE(row.last(), QString("введено пользователем 2026-03-14"));
        QCOMPARE(files[1].fileName, QString("t06-machining-allowances.csv"));
        QCOMPARE(files[1].lines[1].mid(0, 4), QStringList({"Св. 0,90 до 1,00", "0.9", "1", "Тонкая"}));
        QCOMPARE(files[1].lines[0][6], QString("Ряд припуска 3"));
        QCOMPARE(files[1].lines[1][6], QString("1.7"));
        QCOMPARE(files[2].lines, QList<QStringList>({{"degree", "rows_as_printed", "rows_min", "rows_max", "sources"},
                                                     {"5", "5-7", "", "", "введено пользователем 2026-03-14"}}));
    }
};

QTEST_MAIN(TestReferenceTables)
#include "tst_referencetables.moc"
