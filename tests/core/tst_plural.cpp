// SPDX-License-Identifier: GPL-3.0-or-later
// Russian counts: the noun's form follows the last one or two digits of the number.
#include "core/Plural.h"

#include <QTest>

class TestPlural : public QObject {
    Q_OBJECT
private slots:
    void forms_data()
    {
        QTest::addColumn<long long>("count");
        QTest::addColumn<QString>("expected");
        // The cases follow the Russian rule: a count ending in 1 but not 11 takes the singular (1,
        // 21, 101); ending in 2–4 but not 12–14 takes the second form (2, 4, 22, 252); every other
        // count, 0, 11–14, 111 and 1000 among them, takes the third.
        const QList<QPair<long long, const char *>> cases = {
            {0, "0 ячеек"},     {1, "1 ячейка"},     {2, "2 ячейки"},     {4, "4 ячейки"},      {5, "5 ячеек"},
            {11, "11 ячеек"},   {12, "12 ячеек"},    {14, "14 ячеек"},    {21, "21 ячейка"},    {22, "22 ячейки"},
            {111, "111 ячеек"}, {101, "101 ячейка"}, {252, "252 ячейки"}, {1000, "1000 ячеек"},
        };
        // Each expected text also names its row, so a failure shows the case it broke on.
        for (const auto &[count, expected] : cases)
            QTest::newRow(expected) << count << QString::fromUtf8(expected);
    }
    void forms()
    {
        QFETCH(long long, count);
        QFETCH(QString, expected);
        // The three forms go in order: for one, for a few, for many.
        QCOMPARE(text::countOf(count, QStringLiteral("ячейка"), QStringLiteral("ячейки"), QStringLiteral("ячеек")),
                 expected);
    }
};

QTEST_APPLESS_MAIN(TestPlural)
#include "tst_plural.moc"
