// SPDX-License-Identifier: GPL-3.0-or-later
// The coverage of a database in words: each count agrees with its noun.
#include "refdata/Coverage.h"

#include <QtTest>

// Builds four coverage entries and checks only how each line ends, so the wording before the colon
// is free to change.
class TestCoverage : public QObject {
    Q_OBJECT

private slots:
    void countsAgreeWithTheirNouns()
    {
        // Each entry gives a table name, its filled cells and its total cells, and the text comes
        // back as one line per entry, in the order given.
        const QStringList lines =
            coverageText(
                {{"fiveDRO", 252, 252, {}}, {"sevenDMO", 5, 5, {}}, {"oneKRTO", 48, 252, {}}, {"elevenOP", 3, 21, {}}})
                .split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 4);
        // When a table is full the line reads "all N", and the noun agrees with N: 252 takes the
        // form for few, 5 takes the form for many.
        QVERIFY2(lines[0].endsWith(QStringLiteral(": заполнены все 252 ячейки")), qPrintable(lines[0]));
        QVERIFY2(lines[1].endsWith(QStringLiteral(": заполнены все 5 ячеек")), qPrintable(lines[1]));
        // When a table is only partly filled, the noun after "of" follows the total: 252 takes the
        // plural, and 21, which ends in 1, takes the singular.
        QVERIFY2(lines[2].endsWith(QStringLiteral(": заполнено 48 из 252 ячеек")), qPrintable(lines[2]));
        QVERIFY2(lines[3].endsWith(QStringLiteral(": заполнено 3 из 21 ячейки")), qPrintable(lines[3]));
    }
};

QTEST_APPLESS_MAIN(TestCoverage)
#include "tst_coverage.moc"
