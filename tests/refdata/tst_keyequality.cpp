// SPDX-License-Identifier: GPL-3.0-or-later
// The key equality of the table lookup and the text a column value becomes.
#include "core/Errors.h"
#include "refdata/Lookup.h"

#include <QtTest>

// Lets LookupKey travel through QTest data columns.
Q_DECLARE_METATYPE(LookupKey)

namespace {
// Stored in the data table as an int. Throws means keyEquals must raise ConversionError instead of
// returning a result.
enum Expect { Equal, NotEqual, Throws };
}

class TestKeyEquality : public QObject {
    Q_OBJECT

private slots:
    // The three key kinds differ only in how they compare. ofWhole holds an int, ofWholeText holds
    // text read as a whole number when compared, and ofText holds text. The column name is the
    // same "max" throughout and plays no part in the outcome.
    void keyEquals_data()
    {
        QTest::addColumn<LookupKey>("key");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("expect");
        const QString c = QStringLiteral("max");
        const auto whole = [&](int v) { return LookupKey::ofWhole(c, v); };
        const auto wholeText = [&](const char *t) { return LookupKey::ofWholeText(c, QString::fromUtf8(t)); };
        const auto text = [&](const char *t) { return LookupKey::ofText(c, QString::fromUtf8(t)); };
        const auto str = [](const char *t) { return QVariant(QString::fromUtf8(t)); };
        const QVariant null;

        // whole number against integer: as integers
        QTest::newRow("whole = integer") << whole(100) << QVariant(qlonglong(100)) << int(Equal);
        QTest::newRow("whole != integer") << whole(100) << QVariant(qlonglong(101)) << int(NotEqual);
        QTest::newRow("whole max int") << whole(2147483647) << QVariant(qlonglong(2147483647)) << int(Equal);
        // 4294967296 is 2 to the 32nd, which would become 0 if cut to 32 bits. NotEqual shows the
        // integer is compared at its full width.
        QTest::newRow("whole vs wider integer") << whole(0) << QVariant(qlonglong(4294967296LL)) << int(NotEqual);
        // whole number against floating-point: as doubles
        QTest::newRow("whole = double") << whole(100000000) << QVariant(1e8) << int(Equal);
        QTest::newRow("whole != fractional double") << whole(100) << QVariant(100.5) << int(NotEqual);
        // whole number against text: the column's text read as a decimal number
        QTest::newRow("whole = text with ,0") << whole(100000000) << str("100000000,0") << int(Equal);
        QTest::newRow("whole = padded text") << whole(4) << str(" 4 ") << int(Equal);
        QTest::newRow("whole != numeric text") << whole(4) << str("4,5") << int(NotEqual);
        QTest::newRow("whole vs text with full stop") << whole(100) << str("100.0") << int(Throws);
        QTest::newRow("whole vs empty text") << whole(1) << str("") << int(Throws);
        QTest::newRow("whole vs word") << whole(1) << str("x") << int(Throws);
        // a worksheet text read as a whole number at the comparison
        QTest::newRow("whole text = integer") << wholeText("100") << QVariant(qlonglong(100)) << int(Equal);
        QTest::newRow("whole text = double") << wholeText("-5") << QVariant(-5.0) << int(Equal);
        QTest::newRow("whole text = numeric text") << wholeText("7") << str("7,0") << int(Equal);
        QTest::newRow("whole text not a number") << wholeText("abc") << QVariant(qlonglong(1)) << int(Throws);
        // A whole text must be an integer. "1,5" throws even though the column value is 1.5.
        QTest::newRow("whole text with a comma") << wholeText("1,5") << QVariant(1.5) << int(Throws);
        QTest::newRow("whole text empty") << wholeText("") << QVariant(qlonglong(0)) << int(Throws);
        // 2147483648 is one past the largest 32-bit int, so the text cannot become a whole key.
        QTest::newRow("whole text out of range") << wholeText("2147483648") << QVariant(2147483648.0) << int(Throws);
        // text against numbers: the key read as a decimal number
        QTest::newRow("one fortieth = double") << text("0,025") << QVariant(0.025) << int(Equal);
        QTest::newRow("0,05 != 0,025") << text("0,05") << QVariant(0.025) << int(NotEqual);
        QTest::newRow("text with ,0 = integer") << text("100000000,0") << QVariant(qlonglong(100000000)) << int(Equal);
        QTest::newRow("exponent text = double") << text("1E-6") << QVariant(0.000001) << int(Equal);
        QTest::newRow("text full stop vs double") << text("0.025") << QVariant(0.025) << int(Throws);
        QTest::newRow("word vs integer") << text("abc") << QVariant(qlonglong(1)) << int(Throws);
        QTest::newRow("empty text vs integer") << text("") << QVariant(qlonglong(0)) << int(Throws);
        // text against text: exactly
        QTest::newRow("same text") << text("Черновая") << str("Черновая") << int(Equal);
        QTest::newRow("number written differently") << text("100000000,0") << str("100000000") << int(NotEqual);
        QTest::newRow("case differs") << text("Черновая") << str("черновая") << int(NotEqual);
        QTest::newRow("trailing blank") << text("Черновая") << str("Черновая ") << int(NotEqual);
        QTest::newRow("empty = empty") << text("") << str("") << int(Equal);
        // NULL: never equal, never an error
        QTest::newRow("whole vs NULL") << whole(0) << null << int(NotEqual);
        QTest::newRow("text vs NULL") << text("") << null << int(NotEqual);
        QTest::newRow("word vs NULL") << text("abc") << null << int(NotEqual);
        QTest::newRow("whole text vs NULL") << wholeText("0") << null << int(NotEqual);
    }

    void keyEquals()
    {
        QFETCH(LookupKey, key);
        QFETCH(QVariant, value);
        QFETCH(int, expect);
        // Rows that expect an exception stop after that check, because there is no result to
        // compare.
        if (expect == Throws) {
            QVERIFY_THROWS_EXCEPTION(ConversionError, ::keyEquals(key, value));
            return;
        }
        QCOMPARE(::keyEquals(key, value), expect == Equal);
    }

    // Doubles are written with a decimal comma and at most 15 significant digits, so 1/3 shows
    // fifteen 3s and 0.5600000000000001 rounds to 0,56. A whole double prints with no fraction or
    // exponent, and text comes back untouched, blanks included.
    void valueToText_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("integer") << QVariant(qlonglong(-5)) << QStringLiteral("-5");
        QTest::newRow("int") << QVariant(int(2147483647)) << QStringLiteral("2147483647");
        QTest::newRow("one third") << QVariant(1.0 / 3.0) << QStringLiteral("0,333333333333333");
        QTest::newRow("0.56 with its binary tail") << QVariant(0.5600000000000001) << QStringLiteral("0,56");
        QTest::newRow("whole double") << QVariant(1e8) << QStringLiteral("100000000");
        QTest::newRow("text unchanged") << QVariant(QStringLiteral(" 0,1 ")) << QStringLiteral(" 0,1 ");
    }

    void valueToText()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        QCOMPARE(::valueToText(value), text);
    }
};

QTEST_MAIN(TestKeyEquality)
#include "tst_keyequality.moc"
