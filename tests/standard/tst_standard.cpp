// SPDX-License-Identifier: GPL-3.0-or-later
// The standard's fixed facts are written once; these tests tie every place that still shows one
// to that source: the bracket keys the steps look up are the texts of the bounds' numbers, the
// shipped database is laid out as the tables' layouts say, the process catalogue's keys are keys
// of the tables, and every class has its smallest nominal size.
#include "core/Text.h"
#include "engine/AccuracyClass.h"
#include "engine/RatioBracket.h"
#include "engine/Step3Bounds.h"
#include "refdata/OpenDatabase.h"
#include "standard/Bounds.h"
#include "standard/ClassMinimumSize.h"
#include "standard/Classes.h"
#include "standard/ProcessCatalogue.h"
#include "standard/Tables.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <functional>

using namespace standard;

namespace {

using KeyOf = std::function<std::optional<QString>(double)>;

struct BracketUse {
    const char *name;
    const BracketBounds &bounds;
    KeyOf key;      // the key text a step looks the table up by
    QString suffix; // what the step adds to a whole bound ("1" -> "1,0")
};

QString sqlType(Column::Type type)
{
    switch (type) {
    case Column::Type::Integer: return QStringLiteral("INTEGER");
    case Column::Type::Real: return QStringLiteral("REAL");
    case Column::Type::Text: return QStringLiteral("TEXT");
    }
    return QString();
}

} // namespace

class TestStandard : public QObject {
    Q_OBJECT
private slots:
    // Every step keys a value on a bound by that bound's text, made from the number in the
    // program's general format: on the bound itself, and just inside the bracket it ends.
    void stepKeysAreTheTextsOfTheBounds()
    {
        const KeyOf overallSize = [](double x) -> std::optional<QString> {
            const auto b = overallSizeBracket((long long)x);
            return b ? std::optional<QString>(QString::number(*b)) : std::nullopt;
        };
        const BracketUse uses[] = {
            {"overall size", overallSizeBounds(), overallSize, {}},
            {"ratio", ratioBounds(), ratioBracket, {}},
            {"mass class", massClassBounds(), step3::massClassKey, {}},
            {"mass tolerance", massToleranceBounds(), step3::massToleranceKey, QStringLiteral(",0")},
            {"nominal size", nominalSizeBounds(), step3::nominalSizeKey, {}},
            {"form size", formSizeBounds(), step3::formSizeKey, {}},
            {"size tolerance", sizeToleranceBounds(), step3::sizeToleranceKey, {}},
            {"form tolerance", formToleranceBounds(), step3::formToleranceKey, {}},
            {"total tolerance", totalToleranceBounds(), step3::totalToleranceKey, {}},
        };
        for (const BracketUse &use : uses) {
            const QStringList texts = use.bounds.texts();
            const QList<double> &numbers = use.bounds.bounds();
            QCOMPARE(texts.size(), numbers.size());
            for (int i = 0; i < numbers.size(); ++i) {
                // The text reads back as the number it was made from.
                QCOMPARE(text::readDecimal(texts[i]), numbers[i]);
                if (i == 0)
                    continue;
                const QString whole = texts[i].contains(QLatin1Char(',')) ? texts[i] : texts[i] + use.suffix;
                QVERIFY2(use.key(numbers[i]) == whole,
                         qPrintable(QStringLiteral("%1: %2 keyed as %3")
                                        .arg(QLatin1String(use.name), texts[i],
                                             use.key(numbers[i]).value_or(QStringLiteral("nothing")))));
                if (numbers[i] - numbers[i - 1] > 0.002 && use.bounds.what() != QLatin1String("overall size"))
                    QCOMPARE(use.key(numbers[i] - 0.001), std::optional<QString>(whole));
            }
            QVERIFY(!use.key(numbers.last() + 1));
        }
    }

    // The shipped database, built by the derivation, holds the eleven tables with the columns of
    // their layouts, in that order and of those kinds.
    void shippedDatabaseHasTheLayouts()
    {
        const QString path = QStringLiteral(TOCHLIT_BINARY_DIR "/bin/") + QString::fromLatin1(kShippedDatabaseName);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("layouts"));
            db.setDatabaseName(path);
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            QVERIFY(db.open());
            QStringList tables;
            QSqlQuery names(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"), db);
            while (names.next())
                tables << names.value(0).toString();
            QCOMPARE(tables, tableNames());
            for (const TableLayout &layout : tableLayouts()) {
                QStringList shipped;
                QSqlQuery info(QStringLiteral("PRAGMA table_info(\"%1\")").arg(layout.name), db);
                while (info.next())
                    shipped << info.value(1).toString() + QLatin1Char(' ') + info.value(2).toString();
                QStringList expected;
                for (const Column &c : layout.columns())
                    expected << c.name + QLatin1Char(' ') + sqlType(c.type);
                QCOMPARE(shipped, expected);
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("layouts"));
    }

    // The columns of the total tolerances are the form-tolerance bounds' texts, and the tables
    // keyed by class have one column per class code.
    void columnsNamedByFactsAreThoseFacts()
    {
        QStringList formColumns;
        for (const Column &c : findLayout(table::tenODEO)->results)
            formColumns << c.name;
        QCOMPARE(formColumns, formToleranceBounds().texts().mid(1));
        for (const QLatin1String t : {table::fiveDRO, table::sevenDMO}) {
            QStringList columns;
            for (const Column &c : findLayout(t)->results)
                columns << c.name;
            QCOMPARE(columns, classCodeColumns());
        }
        QCOMPARE(classCodeColumns().size(), classOrder().size());
    }

    // Every process of the catalogue is looked up by keys its tables hold a record for.
    void processKeysAreKeysOfTheTables()
    {
        const auto ids = [](QLatin1String t) {
            QStringList out;
            const auto domain = programKeyDomain(t);
            for (const QVariant &v : domain.at(1))
                out << v.toString();
            return out;
        };
        for (const CastingProcess &p : castingProcesses()) {
            QVERIFY2(ids(table::oneKRTO).contains(p.accuracyKey), qPrintable(p.buttonName));
            QVERIFY2(ids(table::fourKTM).contains(p.accuracyKey), qPrintable(p.buttonName));
            QVERIFY2(ids(table::twoSTPO).contains(p.surfaceKey), qPrintable(p.buttonName));
        }
    }

    // Every class has a smallest nominal size, and a coarser class never a smaller one.
    void everyClassHasItsSmallestSize()
    {
        int before = 0;
        for (const QString &code : classCodeColumns()) {
            const auto smallest = smallestNominalSize(code.toDouble());
            QVERIFY2(smallest, qPrintable(code));
            QVERIFY2(*smallest >= before, qPrintable(code));
            before = *smallest;
        }
        QVERIFY(!smallestNominalSize(17));
    }

    void printedClass_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("printed");
        QTest::newRow("3т") << QStringLiteral("33") << QStringLiteral("3т");
        QTest::newRow("9т") << QStringLiteral("99") << QStringLiteral("9т");
        QTest::newRow("11т") << QStringLiteral("111") << QStringLiteral("11т");
        QTest::newRow("13т") << QStringLiteral("133") << QStringLiteral("13т");
        QTest::newRow("plain class") << QStringLiteral("7") << QStringLiteral("7");
        QTest::newRow("last class") << QStringLiteral("16") << QStringLiteral("16");
        QTest::newRow("no class") << QStringLiteral("17") << QStringLiteral("17");
        QTest::newRow("no number") << QStringLiteral("abc") << QStringLiteral("abc");
    }
    void printedClass()
    {
        QFETCH(QString, code);
        QTEST(standard::printedClass(code), "printed");
    }
};

QTEST_GUILESS_MAIN(TestStandard)
#include "tst_standard.moc"
