// SPDX-License-Identifier: GPL-3.0-or-later
// Derivation rules: one value from a printed range, class codes, intervals against the
// program's brackets, and what happens to dashes, unread cells and missing files.
#include "core/Csv.h"
#include "core/Errors.h"
#include "core/Text.h"
#include "derive/Cells.h"
#include "derive/Coverage.h"
#include "derive/Derive.h"
#include "derive/DeriveError.h"
#include "derive/WriteSqlite.h"
#include "standard/Bounds.h"
#include "standard/Classes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace derive;
using namespace standard;

namespace {

// Writes content as UTF-8; the file is closed when f goes out of scope. QVERIFY here leaves only
// this helper on failure.
void writeFile(const QString &dir, const QString &name, const QString &content)
{
    QFile f(QDir(dir).filePath(name));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content.toUtf8());
}

// One source with the code X, which every row below cites in its sources column.
const char *kSources = "code,address,document,used_for\nX,http://example.org/x,doc,test\n";

// The layout of Table 9: process row, process name, printed size interval (quoted for its comma),
// its numeric bounds in mm, four figures a–d and the sources. The figures a–d become tochn_tip1 to
// tochn_tip4 in order.
const char *kT09Header =
    "process_row,Технологический процесс литья,\"Наибольший габаритный размер отливки, мм\",from_excl_mm,"
    "to_incl_mm,a,b,c,d,sources\n";

// Returns a default RefTable when no table has this name, so a later check fails on an empty table
// rather than crashing.
RefTable tableOf(const QList<RefTable> &all, const QString &name)
{
    for (const RefTable &t : all)
        if (t.name == name)
            return t;
    return {};
}

// The index of the record whose keys are these (numbers compared as numbers), or -1.
int recordOf(const RefTable &t, const QVariantList &keys)
{
    // The keys are the leading cells of a record: {100, 1} matches the record whose first cell is
    // 100 and second is 1. Strings must match exactly; anything else is compared as a double with
    // qFuzzyCompare.
    for (int r = 0; r < t.records.size(); ++r) {
        bool all = true;
        for (int k = 0; k < keys.size(); ++k) {
            const QVariant v = t.records[r].at(k);
            all = all
                  && (keys[k].typeId() == QMetaType::QString ? v.toString() == keys[k].toString()
                                                             : qFuzzyCompare(v.toDouble(), keys[k].toDouble()));
        }
        if (all)
            return r;
    }
    return -1;
}

QStringList resultNames(const RefTable &t)
{
    QStringList out;
    for (const RefColumn &c : t.results)
        out << c.name;
    return out;
}

} // namespace

class TstDerive : public QObject {
    Q_OBJECT
private slots:
    void middleOfRange_data()
    {
        QTest::addColumn<QString>("printed");
        QTest::addColumn<bool>("classes");
        QTest::addColumn<int>("expected");
        // Even counts take the coarser of the two middles, odd counts the middle.
        QTest::newRow("3т-6: 3т 3 4 5т 5 6") << QStringLiteral("3т-6") << true << 55;
        QTest::newRow("4-7: 4 5т 5 6 7т 7") << QStringLiteral("4-7") << true << 6;
        // 3-7т spans 3 4 55 5 6 77; of the middles 55 and 5, the later 5 wins.
        QTest::newRow("3-7т") << QStringLiteral("3-7т") << true << 5;
        // 77 7 8 99 9 10 111 has seven members, so the fourth, 99, is the middle.
        QTest::newRow("7т-11т, seven members") << QStringLiteral("7т-11т") << true << 99;
        QTest::newRow("5т-9т, seven members") << QStringLiteral("5т-9т") << true << 77;
        QTest::newRow("11т-13т") << QStringLiteral("11т-13т") << true << 12;
        QTest::newRow("12-16") << QStringLiteral("12-16") << true << 14;
        QTest::newRow("single class 13т") << QStringLiteral("13т") << true << 133;
        // A horizontal bar in place of the hyphen still reads as the range.
        QTest::newRow("long dash as in one source") << QStringLiteral("3т―6") << true << 55;
        // The degree scale has no intermediate classes: 1-4 spans 1 2 3 4, and the later middle is
        // 3.
        QTest::newRow("degrees 1-4") << QStringLiteral("1-4") << false << 3;
        QTest::newRow("degrees 8-11") << QStringLiteral("8-11") << false << 10;
        QTest::newRow("degrees 2-4") << QStringLiteral("2-4") << false << 3;
    }
    void middleOfRange()
    {
        QFETCH(QString, printed);
        QFETCH(bool, classes);
        QFETCH(int, expected);
        QCOMPARE(standard::middleOfRange(printed, classes ? Scale::Classes : Scale::Degrees), expected);
    }

    void badRanges_data()
    {
        QTest::addColumn<QString>("printed");
        QTest::addColumn<bool>("classes");
        // Each case throws ConversionError: a reversed range, a class past 16, a Cyrillic letter
        // that only looks like 3, an unread end, an intermediate class on the degree scale, and a
        // range with no end.
        QTest::newRow("backwards") << QStringLiteral("7-4") << true;
        QTest::newRow("no class 17") << QStringLiteral("5-17") << true;
        QTest::newRow("Cyrillic Ze for three") << QStringLiteral("Зт-6") << true;
        QTest::newRow("unread end") << QStringLiteral("7т-?") << true;
        QTest::newRow("intermediate class among degrees") << QStringLiteral("3т-6") << false;
        QTest::newRow("open range") << QStringLiteral("3-") << false;
    }
    void badRanges()
    {
        QFETCH(QString, printed);
        QFETCH(bool, classes);
        QVERIFY_THROWS_EXCEPTION(ConversionError,
                                 standard::middleOfRange(printed, classes ? Scale::Classes : Scale::Degrees));
    }

    void classCodes()
    {
        // The class columns in scale order, each intermediate class just before its whole class;
        // 22 codes in all.
        QCOMPARE(classCodeColumns(), QStringList({"1",  "2", "33", "3",   "4",  "55", "5",   "6",  "77", "7",  "8",
                                                  "99", "9", "10", "111", "11", "12", "133", "13", "14", "15", "16"}));
        // upperEndOfRange takes the end after the dash, or the number itself when there is no
        // dash.
        QCOMPARE(upperEndOfRange(QStringLiteral("7-9")), 9);
        QCOMPARE(upperEndOfRange(QStringLiteral("12")), 12);
    }

    void intervals_data()
    {
        // A printed interval (from excluded, to included) maps to a bracket key only when it
        // matches exactly one of the program's brackets; the key is that bracket's upper bound.
        QTest::addColumn<int>("bounds"); // 0 overall size, 1 mass tolerance, 2 ratio
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");  // negative: no upper bound
        QTest::addColumn<double>("key"); // negative: not a bracket
        QTest::newRow("До 100") << 0 << 0.0 << 100.0 << 100.0;
        QTest::newRow("Св. 630 до 1600") << 0 << 630.0 << 1600.0 << 1600.0;
        // An open "Св. 10000" is taken as the program's last size bracket, keyed 1000000.
        QTest::newRow("Св. 10000: the program's 1000000") << 0 << 10000.0 << -1.0 << 1000000.0;
        // 100 to 630 covers more than one bracket, and 630 with no end does not start the last
        // bracket, so both throw DeriveError.
        QTest::newRow("Св. 100 до 630 spans two brackets") << 0 << 100.0 << 630.0 << -1.0;
        QTest::newRow("Св. 630 with no bound is no bracket") << 0 << 630.0 << -1.0 << -1.0;
        QTest::newRow("Св. 4000 до 10000") << 0 << 4000.0 << 10000.0 << 10000.0;
        QTest::newRow("mass up to 0,1 starts below 0,00001") << 1 << 0.0 << 0.1 << 0.1;
        QTest::newRow("mass above 100000") << 1 << 100000.0 << -1.0 << 100000000.0;
        // A "До" interval from 0 to 0,1 gives the key 0,1, while 0 to 0,0001 matches no bracket
        // and throws.
        QTest::newRow("mass in tonnes would not fit") << 1 << 0.0 << 0.0001 << -1.0;
        QTest::newRow("ratio Св. 0,200") << 2 << 0.2 << -1.0 << 100000000.0;
        QTest::newRow("ratio До 0,025") << 2 << 0.0 << 0.025 << 0.025;
    }
    void intervals()
    {
        QFETCH(int, bounds);
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(double, key);
        const BracketBounds &b = bounds == 0   ? overallSizeBounds()
                                 : bounds == 1 ? massToleranceBounds()
                                               : ratioBounds();
        // A negative to in the data means an open upper end, passed as nullopt.
        const std::optional<double> upper = to < 0 ? std::nullopt : std::optional<double>(to);
        // A negative key means the interval must throw DeriveError.
        if (key < 0)
            QVERIFY_THROWS_EXCEPTION(DeriveError, keyOfInterval(b, from, upper));
        else
            QCOMPARE(keyOfInterval(b, from, upper), key);
    }

    void csvQuotesAndLines()
    {
        // The byte order mark is dropped, a quoted comma stays in its cell, a doubled quote
        // becomes one, and CRLF ends a line.
        const CsvFile f = parseCsv(QStringLiteral("x.csv"),
                                   QString(QChar(0xFEFF))
                                       + QStringLiteral("a,\"b, c\"\r\n\"Св. 0,90 до 1,00\",\"q\"\"x\"\r\n\r\n1,\r\n"));
        QCOMPARE(f.header, QStringList({"a", "b, c"}));
        QCOMPARE(f.records.size(), 2);
        QCOMPARE(f.records[0].cells, QStringList({"Св. 0,90 до 1,00", "q\"x"}));
        QCOMPARE(f.records[1].line, 4);
        // A trailing comma gives an empty last cell.
        QCOMPARE(f.records[1].cells, QStringList({"1", ""}));
        // A quote left open at the end of input throws CsvError.
        QVERIFY_THROWS_EXCEPTION(CsvError, parseCsv(QStringLiteral("y.csv"), QStringLiteral("a\n\"open")));
    }

    // Dash, unread cell, unread row and missing files, in a small folder of the same layout:
    // every key the program looks up has its record, and a figure not read is named as such.
    void dashesUnreadAndMissingFiles()
    {
        QTemporaryDir dir;
        writeFile(dir.path(), "SOURCES.csv", kSources);
        writeFile(dir.path(), "t09-x.csv",
                  QString::fromUtf8(kT09Header)
                      + "1,p,До 100,0,100,3т-6,,?,5,X\n"
                        "1,p,Св. 100 до 250,100,250,?,?,?,?,X\n"
                        "?,p,Св. 250 до 630,250,630,4-7,4-7,4-7,4-7,X\n");
        const QList<RefTable> all = deriveAll(dir.path());
        // All 11 tables come out even though only Table 9 has a file.
        QCOMPARE(all.size(), 11);
        const RefTable one = tableOf(all, "oneKRTO");
        // The records are the program's grid of keys, not the file's rows: 6 size brackets up to
        // 10000 mm times processes 1 to 9.
        QCOMPARE(one.records.size(), 6 * 9); // size brackets up to 10000 mm × processes 1-9
        const int read = recordOf(one, {100, 1});
        // "3т-6" is stored as its middle class, 55, with the printed text kept beside it.
        QCOMPARE(one.value(read, "tochn_tip1").toInt(), 55);
        QCOMPARE(one.value(read, "tochn_tip1_printed").toString(), QStringLiteral("3т-6"));
        // An empty cell is a dash: the figure is null and not listed as unread, unlike "?" in the
        // next column.
        QVERIFY(one.value(read, "tochn_tip2").isNull()); // a dash
        QVERIFY(one.value(read, "tochn_tip3").isNull()); // not read
        QCOMPARE(one.value(read, "unread").toString(), QStringLiteral("tochn_tip3"));
        QCOMPARE(one.value(read, "tochn_tip4").toInt(), 5);
        QCOMPARE(one.value(read, "source_row").toString(), QStringLiteral("t09-x.csv:2"));
        QCOMPARE(one.value(read, "sources").toString(), QStringLiteral("X"));
        // A row none of whose figures is read keeps its record and its source.
        const int unreadRow = recordOf(one, {250, 1});
        QCOMPARE(one.value(unreadRow, "unread").toString(),
                 QStringLiteral("tochn_tip1 tochn_tip2 tochn_tip3 tochn_tip4"));
        QCOMPARE(one.value(unreadRow, "source_row").toString(), QStringLiteral("t09-x.csv:3"));
        // A key no row gives (here the row without its process number): every figure unread.
        for (const QVariantList &keys : {QVariantList{630, 1}, QVariantList{10000, 9}}) {
            const int r = recordOf(one, keys);
            QVERIFY(r >= 0);
            for (const QString &c : resultNames(one))
                QVERIFY(one.value(r, c).isNull());
            QCOMPARE(one.value(r, "unread").toString(), resultNames(one).join(' '));
            QVERIFY(one.value(r, "source_row").isNull());
        }
        // The grid stops at 10000 mm and at process 9, so neither of these keys has a record.
        QCOMPARE(recordOf(one, {1000000, 1}), -1); // the standard has no row above 10000 mm
        QCOMPARE(recordOf(one, {100, 10}), -1);

        // Tables without a file keep their columns and hold the program's keys, nothing read.
        const RefTable ten = tableOf(all, "tenODEO");
        // Without a file, tenODEO still has its key column "max" and 46 result columns named by
        // tolerance values in the comma format, starting with "0,01".
        QCOMPARE(ten.keys.first().name, QStringLiteral("max"));
        QCOMPARE(ten.results.size(), 46);
        QCOMPARE(ten.results.first().name, QStringLiteral("0,01"));
        QVERIFY(ten.indexOf("43") > 0 && ten.indexOf("0,12") > 0 && ten.indexOf("160") > 0);
        // One record for each size tolerance bracket, every figure unread.
        QCOMPARE(ten.records.size(), int(sizeToleranceBounds().keys().size()));
        QCOMPARE(ten.value(recordOf(ten, {0.12}), "unread").toString(), resultNames(ten).join(' '));
        QCOMPARE(tableOf(all, "fiveDRO").records.size(), 18);  // 4 ... 10000 mm
        QCOMPARE(tableOf(all, "sixDFSKO").records.size(), 20); // 125 ... 10000 mm
        QCOMPARE(tableOf(all, "twoSTPO").records.size(), 6 * 8);
        QCOMPARE(tableOf(all, "threeSKET").records.size(), 5 * 2 * 2);
        QCOMPARE(tableOf(all, "fourKTM").records.size(), 7 * 9);
        QCOMPARE(tableOf(all, "sevenDMO").records.size(), 14);
        QCOMPARE(tableOf(all, "elevenOP").records.size(), int(totalToleranceBounds().keys().size()) * 4);
        // elevenOP pairs each total tolerance bracket with four kinds; "Тонкая" is one of them.
        QVERIFY(recordOf(tableOf(all, "elevenOP"), {0.1, QStringLiteral("Тонкая")}) >= 0);
        // Degrees of Table 14 and rows of Table 5 are not the program's: without rows, no keys.
        QVERIFY(tableOf(all, "eightRPNOO").records.isEmpty());
        QVERIFY(tableOf(all, "nineMLP").records.isEmpty());
    }

    void faultsNameFileAndLine_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("message");
        QTest::newRow("interval off the brackets") << "1,p,Св. 100 до 630,100,630,4-7,4-7,4-7,4-7,X"
                                                   << "t09-x.csv:2";
        // A row with figures and an empty sources cell is rejected.
        QTest::newRow("figure without source") << "1,p,До 100,0,100,4-7,4-7,4-7,4-7,"
                                               << "names no source";
        // An unknown source code is quoted in the message.
        QTest::newRow("unknown source") << "1,p,До 100,0,100,4-7,4-7,4-7,4-7,Y"
                                        << "\"Y\"";
        // A figure that is not a range is quoted too.
        QTest::newRow("no range") << "1,p,До 100,0,100,4-7,x,4-7,4-7,X"
                                  << "\"x\"";
        // A repeated key fails even when the second row reads nothing, and the message names both
        // lines.
        QTest::newRow("key given twice")
            << "1,p,До 100,0,100,4-7,4-7,4-7,4-7,X\n1,p,До 100,0,100,?,?,?,?,X"
            << "t09-x.csv:3: the keys max 100, id 1 of table oneKRTO repeat those of t09-x.csv:2";
    }
    void faultsNameFileAndLine()
    {
        QFETCH(QString, row);
        QFETCH(QString, message);
        QTemporaryDir dir;
        writeFile(dir.path(), "SOURCES.csv", kSources);
        writeFile(dir.path(), "t09-x.csv", QString::fromUtf8(kT09Header) + row + "\n");
        try {
            deriveAll(dir.path());
            QFAIL("no error");
        } catch (const DeriveError &e) {
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
            // Every message names the file, whatever the fault.
            QVERIFY2(e.message().contains("t09-x.csv"), qPrintable(e.message()));
        }
    }

    // Files not yet written are taken in as they come, without a change of code.
    void laterFilesAreTakenIn()
    {
        QTemporaryDir dir;
        writeFile(dir.path(), "SOURCES.csv", kSources);
        // The figure cells in these files use a full stop, as 0.1 reads back as 0.1.
        writeFile(dir.path(), "t02-form-tolerances.csv",
                  "interval,from_excl,to_incl,1,2,11,sources\nДо 125,0,125,0.1,?,,X\n");
        writeFile(dir.path(), "t05-minimal-allowance.csv", "ряд,припуск,sources\n1,0.4,X\n2,?,X\n");
        writeFile(dir.path(), "t16-total-tolerances.csv",
                  "interval,from_excl,to_incl,0.01,0.12,43,sources\n\"До 0,02\",0.01,0.02,0.05,0.1,?,X\n");
        writeFile(dir.path(), "t14-allowance-rows.csv", "degree,rows_as_printed,rows_min,rows_max\n2,?,?,?\n");
        const QList<RefTable> all = deriveAll(dir.path());
        const RefTable six = tableOf(all, "sixDFSKO");
        QCOMPARE(six.records.size(), 20);
        const int first = recordOf(six, {125});
        // Table 2 fills sixDFSKO: the column named 1 holds the figure read, and 11 holds a dash.
        QCOMPARE(six.value(first, "1").toDouble(), 0.1);
        QVERIFY(six.value(first, "11").isNull()); // a dash
        // "?" under 2, and the degrees the file has no column for, are not read.
        QCOMPARE(six.value(first, "unread").toString(), QStringLiteral("2 3 4 5 6 7 8 9 10"));
        // No row covers 160, so that record has every result unread.
        QCOMPARE(six.value(recordOf(six, {160}), "unread").toString(), resultNames(six).join(' '));
        const RefTable nine = tableOf(all, "nineMLP");
        QCOMPARE(nine.records.size(), 2);
        QCOMPARE(nine.value(recordOf(nine, {1}), "litpripusk").toDouble(), 0.4);
        // "?" in the allowance of row 2 leaves litpripusk null and lists it as unread.
        QVERIFY(nine.value(recordOf(nine, {2}), "litpripusk").isNull());
        QCOMPARE(nine.value(recordOf(nine, {2}), "unread").toString(), QStringLiteral("litpripusk"));
        const RefTable ten = tableOf(all, "tenODEO");
        const int low = recordOf(ten, {0.02});
        // The file's column 0.12 fills the result column "0,12"; the row "До 0,02" gives the key
        // 0.02.
        QCOMPARE(ten.value(low, "0,12").toDouble(), 0.1);
        const QStringList tenUnread = ten.value(low, "unread").toString().split(' ');
        // 43 is "?" in the file and 160 has no column, so both are unread, while 0,01 and 0,12
        // were read.
        QVERIFY(tenUnread.contains("43") && tenUnread.contains("160"));
        QVERIFY(!tenUnread.contains("0,01") && !tenUnread.contains("0,12"));
        // A frame of degrees naming no source gives no keys; a row read from a source does.
        QVERIFY(tableOf(all, "eightRPNOO").records.isEmpty());
        // The same frame with its source now gives a record whose only result is unread.
        writeFile(dir.path(), "t14-allowance-rows.csv",
                  "degree,rows_as_printed,rows_min,rows_max,sources\n2,?,?,?,X\n");
        const RefTable cited = tableOf(deriveAll(dir.path()), "eightRPNOO");
        QCOMPARE(cited.records.size(), 1);
        QCOMPARE(cited.value(0, "unread").toString(), QStringLiteral("ryadbolishie"));
        // Rows of allowances: the larger row of the printed range; a figure needs its source.
        writeFile(dir.path(), "t14-allowance-rows.csv", "degree,rows_as_printed,rows_min,rows_max\n1,1-2,1,2\n");
        QVERIFY_THROWS_EXCEPTION(DeriveError, deriveAll(dir.path()));
        writeFile(dir.path(), "t14-allowance-rows.csv",
                  "degree,rows_as_printed,rows_min,rows_max,sources\n1,1-2,1,2,X\n");
        const RefTable eight = tableOf(deriveAll(dir.path()), "eightRPNOO");
        QCOMPARE(eight.records.size(), 1);
        // The range 1-2 is stored as its larger row, 2.
        QCOMPARE(eight.value(0, "ryadbolishie").toLongLong(), 2);
    }

    // With one figure in every table along one path, the coverage report finds that path
    // through the whole calculation, and only that one.
    void coverageFollowsWholeCalculation()
    {
        QTemporaryDir dir;
        const QString p = dir.path();
        writeFile(p, "SOURCES.csv", kSources);
        // Every file holds one row on a single path: process 1 and size up to 100 in Tables 9 and
        // 11, degree 4 in Table 14, and so on down to the allowances.
        writeFile(p, "t09-x.csv", QString::fromUtf8(kT09Header) + "1,p,До 100,0,100,5,5,5,5,X\n");
        writeFile(p, "t11-x.csv", QString::fromUtf8(kT09Header) + "1,p,До 100,0,100,4,4,4,4,X\n");
        writeFile(p, "t14-x.csv", "degree,rows_as_printed,rows_min,rows_max,sources\n4,1-2,1,2,X\n");
        writeFile(p, "t05-x.csv", "ряд,припуск,sources\n2,0.5,X\n");
        writeFile(p, "t10-x.csv",
                  "r,from_excl,to_incl,Разовые формы / Нетермообрабатываемые отливки,sources\n"
                  "\"До 0,025\",0,0.025,3-5,X\n");
        writeFile(p, "t13-x.csv", "process_row,p,m,from_excl,to_incl,a,b,c,d,sources\n1,p,До 1,0,1,5,5,5,5,X\n");
        writeFile(p, "t04-x.csv", "m,from_excl,to_incl,5,sources\n?,0,0.1,6.4,X\n");
        writeFile(p, "t01-x.csv", "n,from_excl,to_incl,5,sources\nДо 4,0,4,0.24,X\n");
        writeFile(p, "t02-x.csv", "n,from_excl,to_incl,4,sources\nДо 125,0,125,0.1,X\n");
        writeFile(p, "total-tolerances.csv", "t,from_excl,to_incl,0.1,sources\n\"Св. 0,2 до 0,24\",0.2,0.24,0.3,X\n");
        writeFile(p, "t06-x.csv",
                  "t,from_excl,to_incl,kind,Ряд припуска 1,Ряд припуска 2,sources\n"
                  "\"Св. 0,28 до 0,32\",0.28,0.32,Черновая,0.5,0.6,X\n");
        const QString db = QDir(p).filePath("ref.sqlite");
        // Each writeDatabase call replaces what the same file held, so the second report reflects
        // only the changed input.
        writeDatabase(deriveAll(p), db);
        QString report = coverageReport(db);
        // The report names the four served combinations, one for each figure of process 1 in size
        // bracket 100.
        for (int a = 1; a <= 4; ++a)
            QVERIFY2(report.contains(QStringLiteral("process 1, tochn_tip%1: size bracket 100\n").arg(a)),
                     qPrintable(report));
        QVERIFY2(report.contains("served: 4 of 236 combinations"), qPrintable(report));

        // Without the allowance of row 2 the path stops at elevenOP.
        writeFile(p, "t06-x.csv",
                  "t,from_excl,to_incl,kind,Ряд припуска 1,Ряд припуска 2,sources\n"
                  "\"Св. 0,28 до 0,32\",0.28,0.32,Черновая,0.5,,X\n");
        writeDatabase(deriveAll(p), db);
        report = coverageReport(db);
        QVERIFY2(report.contains("served: 0 of 236 combinations"), qPrintable(report));
        // The report counts the four combinations that reach elevenOP and stop there.
        QVERIFY2(report.contains("    elevenOP: 4\n"), qPrintable(report));
    }
};

QTEST_GUILESS_MAIN(TstDerive)
#include "tst_derive.moc"
