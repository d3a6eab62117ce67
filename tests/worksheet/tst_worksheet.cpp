// SPDX-License-Identifier: GPL-3.0-or-later
// The worksheet's fields, their initial texts and the observer that keeps the summary in step.
#include "worksheet/Worksheet.h"

#include <QSet>
#include <QTest>
#include <stdexcept>

// Qt Test fixture: each private slot runs as a test, and a slot ending in _data supplies rows to
// the slot with the same name.
class TestWorksheet : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs a field name with the exact text a new worksheet must hold for it.
    void initialTexts_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("initial");
        // Hidden fields start with their own names until a lookup finds a figure.
        for (const char *own : {"klasstochn", "stepentochn", "ryad", "MinLitPrip", "rezu", "vidobrab", "otnosh"})
            QTest::newRow(own) << own << own;
        QTest::newRow("T9TexProcID") << "T9TexProcID"
                                     << "0";
        QTest::newRow("t11texprocid") << "t11texprocid"
                                      << "0";
        QTest::newRow("tipsplava") << "tipsplava"
                                   << "0";
        QTest::newRow("tipformi") << "tipformi"
                                  << "-";
        QTest::newRow("koledit") << "koledit"
                                 << "1";
        QTest::newRow("srazmer") << "srazmer"
                                 << "3";
        QTest::newRow("labtolshina") << "labtolshina"
                                     << "1";
        QTest::newRow("labdlina") << "labdlina"
                                  << "3";
        // Compared as plain text, so the comma is part of the expected string.
        QTest::newRow("massaotlivki") << "massaotlivki"
                                      << "0,01";
        // Size 1's figures start as "-" like every other size's: never a figure not found.
        for (const char *group : {"max4_", "DopRazmer4_", "maxformi4_", "DopFormi4_", "MaxDopFormi4_", "MaxDopusk4_",
                                  "ObDopusk4_", "obprip4_", "pripusk4_", "nomrazmer4_"})
            for (int k = 1; k <= 4; ++k) {
                // Builds names such as "max4_" + "1" = "max4_1", giving 10 groups times 4 = 40
                // rows.
                const QString name = QString::fromLatin1(group) + QString::number(k);
                // qPrintable is needed because newRow takes a const char*, and the temporary lives
                // for this call only.
                QTest::newRow(qPrintable(name)) << name << "-";
            }
    }
    void initialTexts()
    {
        QFETCH(QString, field);
        QFETCH(QString, initial);
        // A fresh worksheet per row, so no earlier write can change what get returns.
        Worksheet ws;
        QCOMPARE(ws.get(field), initial);
        // The static initialText must agree with what a new instance reports.
        QCOMPARE(Worksheet::initialText(field), initial);
    }

    void writesAreKeptExactlyAndObserved()
    {
        Worksheet ws;
        QStringList seen;
        // The lambda captures seen by reference, which is valid because both live in this scope.
        ws.setObserver([&](const QString &n, const QString &t) { seen << n + '=' + t; });
        // Column names reach lookups untouched: no trimming, no case change.
        ws.set(QStringLiteral("tipsplava"), QStringLiteral(" tochn_tip1 "));
        QCOMPARE(ws.get(QStringLiteral("tipsplava")), QStringLiteral(" tochn_tip1 "));
        // Exactly one notification, carrying the untrimmed text.
        QCOMPARE(seen, QStringList{QStringLiteral("tipsplava= tochn_tip1 ")});
    }

    void unknownFieldIsAProgrammingError()
    {
        Worksheet ws;
        // Reads and writes of an unknown name both throw std::logic_error.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, ws.get(QStringLiteral("nosuchfield")));
        QVERIFY_THROWS_EXCEPTION(std::logic_error, ws.set(QStringLiteral("nosuchfield"), QStringLiteral("x")));
        // has answers false for an unknown name instead of throwing.
        QVERIFY(!ws.has(QStringLiteral("nosuchfield")));
        const QStringList names = ws.names();
        // A list that equals its set in size holds no duplicate field names.
        QCOMPARE(names.size(), QSet<QString>(names.begin(), names.end()).size());
    }
};

// Builds main without creating a Qt application object.
QTEST_APPLESS_MAIN(TestWorksheet)
#include "tst_worksheet.moc"
