// SPDX-License-Identifier: GPL-3.0-or-later
// The bracket keys of step 3: mass bands, nominal and form-size bounds, form, size and total
// tolerance brackets, with values on a bound (which belong to the bracket that ends there) and
// values outside every bracket (no key).
#include "engine/Step3Bounds.h"

#include <QTest>
#include <functional>

using namespace step3;

// Data-driven test of the step-3 bracket functions: each row names a table, a value and the key
// that value should give, and one test body checks every row.
class TestStep3Brackets : public QObject {
    Q_OBJECT
private slots:
    // Builds one test row from each entry of the case table below.
    void keys_data();
    // Runs a single row: picks the key function for its table, applies it to the value and checks
    // the key or its absence.
    void keys();
};

namespace {

using KeyFn = std::function<std::optional<QString>(double)>;

// Maps a row's table name to the matching step3 key function, so one test body can serve all seven
// functions.
KeyFn keyFunction(const QString &table)
{
    if (table == QLatin1String("massClass"))
        return massClassKey;
    if (table == QLatin1String("massTolerance"))
        return massToleranceKey;
    if (table == QLatin1String("nominalSize"))
        return nominalSizeKey;
    if (table == QLatin1String("formSize"))
        return formSizeKey;
    if (table == QLatin1String("formTolerance"))
        return formToleranceKey;
    if (table == QLatin1String("sizeTolerance"))
        return sizeToleranceKey;
    // Any name not matched above falls through to the total-tolerance function, so a misspelt
    // table name in a case silently tests `totalToleranceKey` instead of failing.
    return totalToleranceKey;
}

} // namespace

void TestStep3Brackets::keys_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected"); // empty: no key

    // Plain C strings let the cases be written as one aggregate table; they are turned into
    // QStrings only when the rows are added.
    struct Case {
        const char *table;
        double value;
        const char *expected;
    };
    // Each group probes the bounds of one table. A value on a bound takes that bracket, and the
    // next value above it moves to the next bracket: for example, massClass 1 gives "1" but 1.01
    // gives "10". The values outside the first and last brackets expect no key.
    const Case cases[] = {
        // Mass accuracy class band: a mass on a bound belongs to the band that ends there.
        {"massClass", 0.01, "1"},
        {"massClass", 0.5, "1"},
        {"massClass", 0.95, "1"},
        {"massClass", 1, "1"},
        {"massClass", 1.01, "10"},
        {"massClass", 9.99, "10"},
        {"massClass", 10, "10"},
        {"massClass", 10.5, "100"},
        {"massClass", 100000, "100000"},
        {"massClass", 100000.01, "100000000"},
        {"massClass", 100000000, "100000000"},
        {"massClass", 100000000.5, ""},
        {"massClass", 0.000001, ""},
        // Mass tolerance key: whole bounds carry ",0", the fractional ones stand alone.
        {"massTolerance", 0.01, "0,1"},
        {"massTolerance", 0.1, "0,1"},
        {"massTolerance", 0.11, "0,4"},
        {"massTolerance", 0.4, "0,4"},
        {"massTolerance", 0.41, "1,0"},
        {"massTolerance", 0.99, "1,0"},
        {"massTolerance", 1, "1,0"},
        {"massTolerance", 1.5, "4,0"},
        {"massTolerance", 4, "4,0"},
        {"massTolerance", 12.5, "40,0"},
        {"massTolerance", 40000, "40000,0"},
        {"massTolerance", 40000.5, "100000,0"},
        {"massTolerance", 100000, "100000,0"},
        {"massTolerance", 100001, "100000000,0"},
        {"massTolerance", 100000000, "100000000,0"},
        {"massTolerance", 100000001, ""},
        // Nominal-size bound (`fiveDRO`).
        {"nominalSize", 0, ""},
        {"nominalSize", 1, "4"},
        {"nominalSize", 3, "4"},
        {"nominalSize", 4, "4"},
        {"nominalSize", 5, "6"},
        {"nominalSize", 99, "100"},
        {"nominalSize", 100, "100"},
        {"nominalSize", 125, "160"},
        {"nominalSize", 1000, "1000"},
        {"nominalSize", 10000, "10000"},
        {"nominalSize", 10001, "100000000"},
        {"nominalSize", 100000000, "100000000"},
        {"nominalSize", 100000001, ""},
        // Form-size bound (`sixDFSKO`).
        {"formSize", 0, ""},
        {"formSize", 1, "125"},
        {"formSize", 99, "125"},
        {"formSize", 125, "125"},
        {"formSize", 126, "160"},
        {"formSize", 1000, "1000"},
        {"formSize", 1001, "1200"},
        {"formSize", 3149, "3150"},
        {"formSize", 10000, "10000"},
        {"formSize", 10001, "100000000"},
        {"formSize", 100000000, "100000000"},
        {"formSize", 100000001, ""},
        // Form-tolerance bracket (a `tenODEO` column).
        {"formTolerance", 0.000001, ""},
        {"formTolerance", 0.00001, "0,01"},
        {"formTolerance", 0.16, "0,16"},
        {"formTolerance", 0.17, "0,2"},
        {"formTolerance", 0.24, "0,24"},
        {"formTolerance", 0.25, "0,32"},
        {"formTolerance", 40, "40"},
        {"formTolerance", 41, "43"},
        {"formTolerance", 43, "43"},
        {"formTolerance", 44, "50"},
        {"formTolerance", 160, "160"},
        {"formTolerance", 160.5, ""},
        // Size-tolerance bracket (the `tenODEO` row).
        {"sizeTolerance", 0.009, ""},
        {"sizeTolerance", 0.01, "0,02"},
        {"sizeTolerance", 0.015, "0,02"},
        {"sizeTolerance", 0.1, "0,1"},
        {"sizeTolerance", 0.11, "0,12"},
        {"sizeTolerance", 0.12, "0,12"},
        {"sizeTolerance", 0.13, "0,16"},
        {"sizeTolerance", 80, "80"},
        {"sizeTolerance", 80.5, ""},
        // Total-tolerance bracket (`elevenOP`).
        {"totalTolerance", 0.000001, ""},
        {"totalTolerance", 0.00001, "0,1"},
        {"totalTolerance", 0.05, "0,1"},
        {"totalTolerance", 0.1, "0,1"},
        {"totalTolerance", 0.105, "0,11"},
        {"totalTolerance", 0.11, "0,11"},
        {"totalTolerance", 0.7, "0,7"},
        {"totalTolerance", 0.75, "0,8"},
        {"totalTolerance", 1, "1"},
        {"totalTolerance", 69.9, "70"},
        {"totalTolerance", 70, "70"},
        {"totalTolerance", 75, "80"},
        {"totalTolerance", 80, "80"},
        {"totalTolerance", 80.5, ""},
    };
    // Each row is named after its table and value, for example "massClass 0.01", so a failing row
    // can be identified from the test log.
    for (const Case &c : cases)
        QTest::addRow("%s %g", c.table, c.value)
            << QString::fromLatin1(c.table) << c.value << QString::fromLatin1(c.expected);
}

void TestStep3Brackets::keys()
{
    QFETCH(QString, table);
    QFETCH(double, value);
    QFETCH(QString, expected);
    // The key function returns an optional string, and an empty optional means the value fell in
    // no bracket.
    const auto key = keyFunction(table)(value);
    // When no key is expected, a key that does appear is printed in the failure message.
    if (expected.isEmpty())
        QVERIFY2(!key, qPrintable(QStringLiteral("unexpected key ") + key.value_or(QString())));
    else
        QCOMPARE(key.value_or(QStringLiteral("<none>")), expected);
}

// The test builds no application object, since only the key functions are called.
QTEST_APPLESS_MAIN(TestStep3Brackets)
#include "tst_step3brackets.moc"
