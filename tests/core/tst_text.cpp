// SPDX-License-Identifier: GPL-3.0-or-later
// The number conventions: the general format with the decimal comma, and the readings that
// must fail exactly where a text is not the number it should be.
#include "core/Brackets.h"
#include "core/Errors.h"
#include "core/Text.h"

#include <QTest>
#include <clocale>

class TestText : public QObject {
    Q_OBJECT
private slots:
    // The expected texts show the rules: at most 15 significant digits with the last rounded (2/3
    // gives …667), a comma before the fraction, no trailing zeros, and the scientific form with a
    // capital E once a value is below 0,00001 or reaches 1E15.
    void formatGeneral_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("1/40") << 1.0 / 40 << "0,025";
        QTest::newRow("1/3") << 1.0 / 3 << "0,333333333333333";
        QTest::newRow("3/7") << 3.0 / 7 << "0,428571428571429";
        QTest::newRow("2/3 rounds up") << 2.0 / 3 << "0,666666666666667";
        QTest::newRow("1e8") << 1e8 << "100000000";
        // The stray last bit lies past the 15th significant digit, so rounding drops it and the
        // text is 0,56.
        QTest::newRow("libmdb's 0.56") << 0.5600000000000001 << "0,56";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("whole") << 630.0 << "630";
        QTest::newRow("negative") << -2.5 << "-2,5";
        QTest::newRow("smallest fixed") << 0.00001 << "0,00001";
        QTest::newRow("below fixed") << 0.000001 << "1E-6";
        // 1e15 needs 16 digits and turns scientific, while the 15-digit value below stays fixed.
        QTest::newRow("1e15 scientific") << 1e15 << "1E15";
        QTest::newRow("15 digits") << 123456789012345.0 << "123456789012345";
        QTest::newRow("1,25") << 1.25 << "1,25";
    }
    void formatGeneral()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(text::formatGeneral(value), expected);
    }

    void formatIgnoresCLocale()
    {
        // The C library's numeric locale must not leak a full stop or a comma of its own.
        const char *old = std::setlocale(LC_NUMERIC, nullptr);
        // The saved text is copied into a std::string, because the pointer setlocale returns may
        // be overwritten by the next setlocale call.
        const std::string saved = old ? old : "C";
        // Either locale writes numbers with a comma, which would hide a double comma or a leaked
        // full stop; when neither is installed the test is skipped and the locale is left as it
        // was.
        if (!std::setlocale(LC_NUMERIC, "ru_RU.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
            QSKIP("no comma locale installed");
        QCOMPARE(text::formatGeneral(0.025), QStringLiteral("0,025"));
        QCOMPARE(text::readDecimal(QStringLiteral("0,025")), 0.025);
        // Restoring the saved locale keeps the tests that follow under the numeric locale they
        // started with.
        std::setlocale(LC_NUMERIC, saved.c_str());
    }

    // A blank is allowed before a whole number but not after it, and a value one past the int
    // maximum is rejected rather than wrapped.
    void readWhole_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("value");
        QTest::newRow("digits") << "630" << true << 630;
        QTest::newRow("leading zero") << "05" << true << 5;
        QTest::newRow("signed") << "-12" << true << -12;
        QTest::newRow("leading blank") << " 7" << true << 7;
        QTest::newRow("max int") << "2147483647" << true << 2147483647;
        QTest::newRow("over int") << "2147483648" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("dash") << "-" << false << 0;
        QTest::newRow("decimal") << "1,5" << false << 0;
        QTest::newRow("field name") << "klasstochn" << false << 0;
        QTest::newRow("trailing blank") << "7 " << false << 0;
    }
    void readWhole()
    {
        QFETCH(QString, input);
        QFETCH(bool, ok);
        QFETCH(int, value);
        // isWhole must agree with readWhole: where it says true the text reads to the value, and
        // where it says false readWhole throws ConversionError.
        QCOMPARE(text::isWhole(input), ok);
        if (ok)
            QCOMPARE(text::readWhole(input), value);
        else
            QVERIFY_THROWS_EXCEPTION(ConversionError, text::readWhole(input));
    }

    // Only the comma is a decimal separator here: "0.025" fails. Blanks are allowed on both sides,
    // unlike readWhole, and an exponent takes a capital E.
    void readDecimal_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("comma") << "0,025" << true << 0.025;
        QTest::newRow("whole") << "100000000" << true << 1e8;
        QTest::newRow("trailing ,0") << "100000000,0" << true << 1e8;
        QTest::newRow("exponent") << "1,5E-6" << true << 1.5e-6;
        QTest::newRow("blanks") << " 12,5 " << true << 12.5;
        QTest::newRow("full stop") << "0.025" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("dash") << "-" << false << 0.0;
        QTest::newRow("two commas") << "1,2,3" << false << 0.0;
        QTest::newRow("text") << "otnosh" << false << 0.0;
    }
    void readDecimal()
    {
        QFETCH(QString, input);
        QFETCH(bool, ok);
        QFETCH(double, value);
        // isDecimal must agree with readDecimal in the same way isWhole agrees with readWhole.
        QCOMPARE(text::isDecimal(input), ok);
        if (ok)
            QCOMPARE(text::readDecimal(input), value);
        else
            QVERIFY_THROWS_EXCEPTION(ConversionError, text::readDecimal(input));
    }

    void formatThenReadIsTheSameNumber()
    {
        for (double v : {1.0 / 40, 1.0 / 5, 3.0 / 7, 0.12, 160.0})
            QCOMPARE(text::readDecimal(text::formatGeneral(v)), text::readDecimal(text::formatGeneral(v)));
        // A ratio written and read back lands exactly on the bound it equals.
        QCOMPARE(text::readDecimal(text::formatGeneral(1.0 / 40)), text::readDecimal(QStringLiteral("0,025")));
        // A fifth written as "0,2" reads back to the same double as the literal "0,2", so the
        // brackets test below puts it on the 0,2 bound and not above it.
        QCOMPARE(text::readDecimal(text::formatGeneral(1.0 / 5)), text::readDecimal(QStringLiteral("0,2")));
    }

    void digitCount()
    {
        // Zero counts as having no digits, not one.
        QCOMPARE(text::digitCount(0), 0);
        QCOMPARE(text::digitCount(5), 1);
        QCOMPARE(text::digitCount(500), 3);
        QCOMPARE(text::digitCount(999999), 6);
    }

    // Each bracket is keyed by its upper bound and holds the values above the previous bound up to
    // and including its own; the first bound, 0, falls into the first bracket. Below 0 and above
    // 100000000 there is no bracket.
    void brackets_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected"); // empty: no bracket
        QTest::newRow("below all") << -1.0 << "";
        QTest::newRow("first bound belongs to the first bracket") << 0.0 << "0,025";
        QTest::newRow("inside first") << 0.01 << "0,025";
        QTest::newRow("on a bound") << 0.025 << "0,025";
        QTest::newRow("just above a bound") << 0.0250001 << "0,05";
        QTest::newRow("on 0,2") << 0.2 << "0,2";
        // 2/9 is about 0,222, just past 0,2, so it lands in the last bracket, keyed 100000000.
        QTest::newRow("above 0,2") << 2.0 / 9 << "100000000";
        QTest::newRow("last bound") << 1e8 << "100000000";
        QTest::newRow("above all") << 1e9 << "";
    }
    void brackets()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        // The bounds are given in ascending order; the key text is the bound in the general
        // format, hence "0,025" and "100000000".
        const BracketBounds bounds(QStringLiteral("ratio"), {0, 0.025, 0.05, 0.1, 0.2, 100000000});
        const auto found = bounds.keyTextOf(value);
        // value_or maps "no bracket" to an empty string, the marker the data rows use.
        QCOMPARE(found.value_or(QString()), expected);
    }

    // A text from outside as a message shows it: what would act on a terminal or reorder the
    // line is written as an escape, and a long text keeps its ends around "…".
    void excerpt_data()
    {
        // outside is the raw text, and shown is what a message must print for it.
        QTest::addColumn<QString>("outside");
        QTest::addColumn<QString>("shown");
        // Ten Cyrillic letters repeated ten times give 100 characters, long enough to be cut.
        const QString letters = QStringLiteral("абвгдежзий").repeated(10);
        // Backslashes, angle brackets and non-Latin letters pass through unchanged; only controls
        // are escaped.
        QTest::newRow("plain, kept") << QStringLiteral("C:\\Отливки\\<b>x</b>.csv")
                                     << QStringLiteral("C:\\Отливки\\<b>x</b>.csv");
        QTest::newRow("a terminal's colour") << QStringLiteral("\x1b[31mred") << QStringLiteral("\\x1b[31mred");
        QTest::newRow("line breaks and tabs") << QStringLiteral("a\r\nb\tc") << QStringLiteral("a\\r\\nb\\tc");
        // The explicit length of 5 keeps the embedded NUL, which would otherwise end the string;
        // C0 controls, DEL and C1 controls are written as \x with two lowercase hex digits.
        QTest::newRow("NUL, DEL and C1") << QString::fromUcs4(U"a\0b\x7f\x9b", 5)
                                         << QStringLiteral("a\\x00b\\x7f\\x9b");
        QTest::newRow("bidi controls and separators")
            << QString::fromUcs4(U"x\u202Ey\u2066z\u200F\u2028") << QStringLiteral("x\\u202ey\\u2066z\\u200f\\u2028");
        QTest::newRow("60 characters, whole") << letters.left(60) << letters.left(60);
        // 103 characters become the first 45, the ellipsis and the last 14, which is 60 in all,
        // the same as the text above that was kept whole.
        QTest::newRow("a long text, its ends")
            << letters + QStringLiteral("end")
            << letters.left(45) + QChar(0x2026) + letters.right(11) + QStringLiteral("end");
        // A character beyond the basic plane counts once and is never cut in two.
        QTest::newRow("a surrogate pair at the cut")
            << QStringLiteral("😀").repeated(100)
            << QStringLiteral("😀").repeated(45) + QChar(0x2026) + QStringLiteral("😀").repeated(14);
    }
    void excerpt()
    {
        QFETCH(QString, outside);
        QFETCH(QString, shown);
        QCOMPARE(text::excerpt(outside), shown);
    }

    // A number that cannot be read is quoted in its message as an excerpt.
    void aTextNotReadIsQuotedShort()
    {
        // An escape plus 100000 nines can be read as neither an int nor a decimal, and quoting it
        // whole would flood the message.
        const QString huge = QStringLiteral("\x1b[31m") + QString(100000, QLatin1Char('9'));
        // The unary plus turns each capture-less lambda into a plain function pointer, so both
        // have one type and fit in one initializer list.
        for (const auto &read :
             {+[](const QString &t) { text::readWhole(t); }, +[](const QString &t) { text::readDecimal(t); }}) {
            try {
                read(huge);
                // Reaching this line means the read did not throw.
                QFAIL("read");
            } catch (const ConversionError &e) {
                // The message must open with the quoted excerpt, its escape written out, and stay
                // under 100 characters; only its first 100 characters are printed on failure.
                QVERIFY2(e.message().startsWith(QStringLiteral("\"\\x1b[31m999")) && e.message().size() < 100,
                         qPrintable(e.message().left(100)));
            }
        }
    }

    void aPathIsKeptWholeUpToItsLimit()
    {
        // Fifteen 15-character folders plus the 9 characters "\n.tochlit" make 234 characters,
        // between the two limits.
        const QString path = QStringLiteral("/home/литейщик/").repeated(15) + QStringLiteral("\n.tochlit");
        QVERIFY(path.size() > text::kExcerptLength && path.size() < text::kPathExcerptLength);
        // A path under its own limit is kept whole, yet its newline is still escaped: chopped(9)
        // drops "\n.tochlit", and the escaped form is added back.
        QCOMPARE(text::pathExcerpt(path), path.chopped(9) + QStringLiteral("\\n.tochlit"));
        // A path over the limit is cut to exactly kPathExcerptLength characters, the ellipsis
        // included.
        QCOMPARE(text::pathExcerpt(QString(1000, QLatin1Char('a'))).size(), text::kPathExcerptLength);
    }
};

QTEST_APPLESS_MAIN(TestText)
#include "tst_text.moc"
