// SPDX-License-Identifier: GPL-3.0-or-later
// The terms in which a figure is asked of the user: the table, row, column and purpose of each
// reference table; the printed wording, held against the transcription in data/standard/; and
// readable terms for requests the program does not know.
#include "core/Csv.h"
#include "core/Text.h"
#include "derive/Cells.h"
#include "refdata/FigureTerms.h"
#include "standard/Bounds.h"
#include "standard/Tables.h"

#include <QDir>
#include <QtTest>
#include <optional>

// Registers FigureRequest with Qt's meta-type system so that QTest::addColumn and QFETCH can carry
// whole requests through the data rows.
Q_DECLARE_METATYPE(FigureRequest)

namespace {

// Makes the UTF-8 conversion explicit, so the Cyrillic literals used for expected wording come
// through unchanged.
QString s(const char *utf8) { return QString::fromUtf8(utf8); }

// Builds a request in the field order table, keys, column. Each key is a name/value pair of texts,
// as a lookup reports them.
FigureRequest request(const char *table, QList<QPair<QString, QString>> keys, const char *column)
{
    return FigureRequest{s(table), keys, s(column)};
}

QPair<QString, QString> key(const char *name, const char *value) { return {s(name), s(value)}; }

// Reads the checked-in transcription from the source tree through TOCHLIT_SOURCE_DIR, so the test
// always checks the files that ship rather than a copy.
CsvFile standardFile(const char *name)
{
    return readCsv(QDir(QStringLiteral(TOCHLIT_SOURCE_DIR "/data/standard")).filePath(s(name)));
}

// The key the derivation gives a printed interval row, as a lookup passes it.
QString keyOfRow(const BracketBounds &bounds, const CsvRecord &r, int fromColumn, int toColumn)
{
    // The last printed bracket of a table has an empty upper bound, such as "Св. 10000". For that
    // row std::nullopt is passed, so the derivation sees an open interval rather than an upper
    // bound of 0.
    const QString to = r.cells[toColumn].trimmed();
    const std::optional<double> upper = to.isEmpty() ? std::nullopt : std::optional<double>(to.toDouble());
    // The key is derived from the row's lower and upper bounds and then formatted as text. This
    // gives the form a lookup would pass in its "max" key, so describeFigure is asked exactly what
    // it would be asked at run time.
    return text::formatGeneral(derive::keyOfInterval(bounds, r.cells[fromColumn].toDouble(), upper));
}

// The printed name of process id 1 of Table 9. The first data row reuses it to build the expected
// row text.
const char *kProcess1 = "Литье под давлением в металлические формы и по выжигаемым моделям с применением "
                        "малотерморасширяющихся огнеупорных материалов (плавленого кварца, корунда и т.п.)";

} // namespace

class TestFigureTerms : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs a request with the four expected texts. For example, keys max=250 and id=1
    // name the bracket "Св. 100 до 250", whose upper bound is 250. The column tochn_tip2 names the
    // second alloy group.
    void namesTheCell_data()
    {
        QTest::addColumn<FigureRequest>("req");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("purpose");

        QTest::newRow("Table 9, printed process row")
            << request("oneKRTO", {key("max", "250"), key("id", "1")}, "tochn_tip2")
            << s("Таблица 9. Классы размерной точности отливок")
            << s(kProcess1) + s(" — наибольший габаритный размер отливки, мм: Св. 100 до 250")
            << s("Нетермообрабатываемые черные и цветные тугоплавкие сплавы и термообрабатываемые цветные легкие "
                 "сплавы")
            << s("класс размерной точности отливки (Шаг 1)");
        // A max of 1000000 falls in the open last bracket "Св. 10000". Process id 7 prints as all
        // the processes that share that key, joined by "; ".
        QTest::newRow("Table 9, processes sharing a key, the program's last bracket")
            << request("oneKRTO", {key("max", "1000000"), key("id", "7")}, "tochn_tip4")
            << s("Таблица 9. Классы размерной точности отливок")
            << s("Литье в песчано-глинистые сырые формы с влажностью 2.8% - 3.5%; Литье по горячей оснастке; "
                 "Литье в вакуумно-пленочные формы — наибольший габаритный размер отливки, мм: Св. 10000")
            << s("Термообрабатываемые стальные сплавы") << s("класс размерной точности отливки (Шаг 1)");
        QTest::newRow("Table 11, by the surface key")
            << request("twoSTPO", {key("max", "100"), key("id", "2")}, "tochn_tip1")
            << s("Таблица 11 (степени точности поверхностей отливок)")
            << s("Литье по выжигаемым моделям; Литье по выплавляемым моделям — наибольший габаритный размер "
                 "отливки, мм: До 100")
            << s("Цветные легкие нетермообрабатываемые сплавы") << s("степень точности поверхностей отливки (Шаг 1)");
        QTest::newRow("Table 10, last printed row")
            << request("threeSKET",
                       {key("max", "100000000"), key("tip", "Разовые формы"),
                        key("vid", "Термообработанные отливки после правки")},
                       "stepen_korob")
            << s("Таблица 10. Степень коробления элементов отливок")
            << s("отношение наименьшего размера элемента отливки к наибольшему: Св. 0,200")
            << s("Разовые формы / Термообработанные отливки после правки")
            << s("степень коробления элементов отливки (Шаг 2)");
        QTest::newRow("Table 13, first mass bracket")
            << request("fourKTM", {key("max", "1"), key("id", "9")}, "tochn_tip3")
            << s("Таблица 13 (классы точности массы отливок)")
            << s("Литье в песчано-глинистые сырые формы с влажностью более 4.5% — номинальная масса отливки, кг: До 1")
            << s("Термообрабатываемые чугунные и цветные тугоплавкие сплавы")
            << s("класс точности массы отливки (Шаг 3)");
        // The column names 99 and 77 come out as the intermediate classes 9т and 7т, while plain
        // names such as 5 stay as printed.
        QTest::newRow("Table 1, intermediate class")
            << request("fiveDRO", {key("max", "6")}, "99") << s("Таблица 1 (допуски размеров отливок)")
            << s("номинальный размер, мм: Св. 4 до 6 включ.") << s("класс точности размеров 9т")
            << s("допуск размера отливки, мм (Шаг 3)");
        QTest::newRow("Table 2") << request("sixDFSKO", {key("max", "160")}, "5")
                                 << s("Таблица 2 (допуски формы и расположения элементов отливок)")
                                 << s("номинальный размер, мм: Св. 125 до 160") << s("степень коробления 5")
                                 << s("допуск формы для степени коробления, мм (Шаг 3)");
        // The key "1,0" still lands in the bracket "Св. 0,4 до 1", which shows the key is read as
        // a decimal number rather than matched as text.
        QTest::newRow("Table 4, key written with ,0")
            << request("sevenDMO", {key("max", "1,0")}, "77") << s("Таблица 4 (допуски массы отливок)")
            << s("номинальная масса отливки, кг: Св. 0,4 до 1") << s("класс точности массы 7т")
            << s("допуск массы отливки, % (Шаг 3)");
        QTest::newRow("Table 14") << request("eightRPNOO", {key("stepentochnpov", "5")}, "ryadbolishie")
                                  << s("Таблица 14 (ряды припусков на обработку отливок)")
                                  << s("степень точности поверхности отливки: 5")
                                  << s("ряд припуска (из напечатанного диапазона берётся наибольший)")
                                  << s("ряд припусков на обработку отливки (Шаг 1)");
        QTest::newRow("Table 5") << request("nineMLP", {key("ryad", "9")}, "litpripusk")
                                 << s("Таблица 5. Минимальный литейный припуск") << s("ряд припусков отливки: 9")
                                 << s("минимальный литейный припуск") << s("минимальный литейный припуск, мм (Шаг 1)");
        // In the total-tolerance table the key gives the size-tolerance bracket and the column
        // gives the form-tolerance bracket. Here "0,01" becomes "До 0,01" and "43" becomes "Св. 40
        // до 43".
        QTest::newRow("total tolerances, first form bracket")
            << request("tenODEO", {key("max", "0,5")}, "0,01")
            << s("Таблица общих допусков элементов отливок (номер не установлен)")
            << s("допуск размера, мм: Св. 0,4 до 0,5") << s("допуск формы и расположения, мм: До 0,01")
            << s("общий допуск элемента отливки, мм (Шаг 3)");
        QTest::newRow("total tolerances, form bracket 43")
            << request("tenODEO", {key("max", "0,02")}, "43")
            << s("Таблица общих допусков элементов отливок (номер не установлен)") << s("допуск размера, мм: До 0,02")
            << s("допуск формы и расположения, мм: Св. 40 до 43") << s("общий допуск элемента отливки, мм (Шаг 3)");
        // The key 1,1 is printed back as "Св. 1,00 до 1,10", with the two decimals of the printed
        // table. The finishing kind is appended after a semicolon.
        QTest::newRow("Table 6")
            << request("elevenOP", {key("max", "1,1"), key("vidokonobrab", "Тонкая")}, "9")
            << s("Таблица 6 (припуски на механическую обработку на сторону)")
            << s("общий допуск элемента поверхности, мм: Св. 1,00 до 1,10; вид окончательной механической "
                 "обработки: Тонкая")
            << s("ряд припуска 9") << s("общий припуск на сторону, мм (Шаг 3)");
    }

    void namesTheCell()
    {
        QFETCH(FigureRequest, req);
        const FigureTerms terms = describeFigure(req);
        QTEST(terms.table, "table");
        QTEST(terms.row, "row");
        QTEST(terms.column, "column");
        QTEST(terms.purpose, "purpose");
        // Holds describeFigure's table title to standard::tableTitle, so the two lists of table
        // names cannot drift apart.
        QCOMPARE(standard::tableTitle(req.table), terms.table);
    }

    // Every interval and heading the transcription prints is named exactly as printed, for the
    // key the derivation gives that row.
    void printedWordingOfTheTranscription()
    {
        // In t01, cell 0 is the printed interval, and cells 1 and 2 are its bounds. Only
        // rowBoundTerm is checked here, so the class column just has to be present.
        const CsvFile t01 = standardFile("t01-size-tolerances.csv");
        for (const CsvRecord &r : t01.records) {
            const FigureRequest req{
                s("fiveDRO"), {{s("max"), keyOfRow(standard::nominalSizeBounds(), r, 1, 2)}}, s("1")};
            QCOMPARE(rowBoundTerm(req), r.cells[0]);
        }

        const CsvFile t09 = standardFile("t09-dimensional-accuracy-classes.csv");
        // The expected row text below is built with this heading in lower case. Checking the
        // header first means a renamed heading fails here, with a clear cause, and not on every
        // record.
        QCOMPARE(s("Наибольший габаритный размер отливки, мм").toLower(), t09.header[2].toLower());
        // Layout of t09: cell 0 is the process id, 1 the process text, 2 the printed interval, and
        // 3 and 4 the bounds. Headers 5 to 8 are the alloy groups, so tochn_tip1 to tochn_tip4 map
        // to header[4 + group].
        for (const CsvRecord &r : t09.records) {
            const QString max = keyOfRow(standard::overallSizeBounds(), r, 3, 4);
            for (int group = 1; group <= 4; ++group) {
                const FigureRequest req{
                    s("oneKRTO"), {{s("max"), max}, {s("id"), r.cells[0]}}, QStringLiteral("tochn_tip%1").arg(group)};
                const FigureTerms terms = describeFigure(req);
                QCOMPARE(terms.row, r.cells[1] + s(" — наибольший габаритный размер отливки, мм: ") + r.cells[2]);
                QCOMPARE(terms.column, t09.header[4 + group]);
            }
        }

        // Each class heading of t10 from column 3 to 6 is written as "tip / vid". Splitting it
        // gives the two text keys a lookup would pass.
        const CsvFile t10 = standardFile("t10-warpage-degrees.csv");
        for (const CsvRecord &r : t10.records) {
            const QString max = keyOfRow(standard::ratioBounds(), r, 1, 2);
            for (int c = 3; c <= 6; ++c) {
                const QStringList head = t10.header[c].split(s(" / "));
                const FigureRequest req{
                    s("threeSKET"), {{s("max"), max}, {s("tip"), head[0]}, {s("vid"), head[1]}}, s("stepen_korob")};
                QCOMPARE(rowBoundTerm(req), r.cells[0]);
                QCOMPARE(describeFigure(req).column, t10.header[c]);
            }
        }

        // Layout of t06: cell 0 is the printed interval, 1 and 2 are the bounds, and 3 is the
        // finishing kind. The row text must end with that kind.
        const CsvFile t06 = standardFile("t06-machining-allowances.csv");
        for (const CsvRecord &r : t06.records) {
            const FigureRequest req{
                s("elevenOP"),
                {{s("max"), keyOfRow(standard::totalToleranceBounds(), r, 1, 2)}, {s("vidokonobrab"), r.cells[3]}},
                s("18")};
            QCOMPARE(rowBoundTerm(req), r.cells[0]);
            QVERIFY(describeFigure(req).row.endsWith(r.cells[3]));
        }
    }

    // Requests the program does not know still name what they ask for; every field is filled.
    void unknownRequestsStayReadable_data()
    {
        QTest::addColumn<FigureRequest>("req");
        QTest::addColumn<QStringList>("mentions"); // texts the terms together must hold

        // Unknown keys are listed as name=value joined by "; ", and an unknown column is quoted in
        // «».
        QTest::newRow("unknown table") << request("twelveX", {key("a", "1"), key("b", "x")}, "col")
                                       << QStringList{s("twelveX"), s("a=1; b=x"), s("«col»")};
        QTest::newRow("unknown table without keys")
            << request("twelveX", {}, "col") << QStringList{s("twelveX"), s("без ключей")};
        // 5 is not a bracket bound of Table 1, whose brackets run such as 4 to 6. The row
        // therefore falls back to "max=5", while the known class column is still named.
        QTest::newRow("key that is no bound")
            << request("fiveDRO", {key("max", "5")}, "7")
            << QStringList{s("Таблица 1"), s("max=5"), s("класс точности размеров 7")};
        QTest::newRow("key that is no number") << request("threeSKET", {key("max", "abc")}, "stepen_korob")
                                               << QStringList{s("Таблица 10"), s("max=abc"), s("«stepen_korob»")};
        QTest::newRow("no such class column")
            << request("sevenDMO", {key("max", "0,1")}, "17") << QStringList{s("До 0,1"), s("«17»")};
        QTest::newRow("process key nobody has")
            << request("oneKRTO", {key("max", "100"), key("id", "42")}, "tochn_tip9")
            << QStringList{s("id=42"), s("До 100"), s("«tochn_tip9»")};
        // With no keys at all, each expected key is reported as "не задан" rather than left blank.
        QTest::newRow("keys missing") << request("elevenOP", {}, "19")
                                      << QStringList{s("max не задан"), s("не задан"), s("«19»")};
        QTest::newRow("form bracket that is none")
            << request("tenODEO", {key("max", "0,5")}, "0,13") << QStringList{s("Св. 0,4 до 0,5"), s("«0,13»")};
    }

    // First every field must be non-empty. Then the four fields are joined with '|' and searched,
    // so a row does not fix which field carries each mention.
    void unknownRequestsStayReadable()
    {
        QFETCH(FigureRequest, req);
        QFETCH(QStringList, mentions);
        const FigureTerms terms = describeFigure(req);
        for (const QString *field : {&terms.table, &terms.row, &terms.column, &terms.purpose})
            QVERIFY(!field->isEmpty());
        const QString all = QStringList{terms.table, terms.row, terms.column, terms.purpose}.join(QLatin1Char('|'));
        for (const QString &m : mentions)
            QVERIFY2(all.contains(m), qPrintable(all + s(" lacks ") + m));
    }
};

// No QApplication is created, because the tests only build strings and read files.
QTEST_APPLESS_MAIN(TestFigureTerms)
#include "tst_figureterms.moc"
