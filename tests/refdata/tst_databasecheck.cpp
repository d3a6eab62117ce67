// SPDX-License-Identifier: GPL-3.0-or-later
// What the program makes of the checking helper's end: a crash or a time-out is pinned on the
// table the helper was reading, a fault it reports is passed on, and a helper that cannot be run
// refuses the file rather than let it be read unchecked. Stand-in helpers play each end.
#include "core/Errors.h"
#include "refdata/DatabaseCheck.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestDatabaseCheck : public QObject {
    Q_OBJECT

private slots:
    void helperEndsAreVerdicts_data()
    {
        QTest::addColumn<QByteArray>("script"); // the stand-in helper; empty: none at all
        QTest::addColumn<QStringList>("words"); // what the message must say

        QTest::newRow("crash while reading a table")
            << QByteArray("echo opening; echo 'reading tenODEO'; kill -SEGV $$")
            << QStringList{"файл повреждён", "таблица «tenODEO» не читается", "аварийно"};
        QTest::newRow("crash before any table")
            << QByteArray("echo opening; kill -ABRT $$")
            << QStringList{"файл повреждён", "список таблиц файла (MSysObjects) не читается"};
        QTest::newRow("reading that never ends")
            << QByteArray("echo opening; echo 'reading fiveDRO'; exec sleep 30")
            << QStringList{"файл повреждён", "таблица «fiveDRO» не читается", "не закончилось за 0,5 с"};
        QTest::newRow("fault reported") << QByteArray(
            "echo opening; echo 'fault файл повреждён: таблица «x» не читается — причина'; exit 2")
                                        << QStringList{"файл повреждён: таблица «x» не читается — причина"};
        QTest::newRow("exit without a verdict")
            << QByteArray("exit 3") << QStringList{"не удалось проверить", "кодом 3"};
        QTest::newRow("no helper") << QByteArray() << QStringList{"не удалось проверить", "не запускается"};
    }

    void helperEndsAreVerdicts()
    {
        QFETCH(QByteArray, script);
        QFETCH(QStringList, words);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        SeparateCheck how;
        how.program = dir.filePath(QStringLiteral("helper"));
        how.timeLimitMs = 500;
        if (!script.isEmpty()) {
            QFile helper(how.program);
            QVERIFY(helper.open(QIODevice::WriteOnly));
            helper.write("#!/bin/sh\n" + script + "\n");
            helper.close();
            QVERIFY(helper.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }
        QElapsedTimer clock;
        clock.start();
        try {
            checkInSeparateProcess(QStringLiteral("Data.mdb"), {QStringLiteral("fiveDRO")}, how);
            QFAIL("the file was taken");
        } catch (const DatabaseError &e) {
            for (const QString &word : words)
                QVERIFY2(e.message().contains(word), qPrintable(word + " not in: " + e.message()));
        }
        QVERIFY2(clock.elapsed() < 10000, "the time limit did not end the helper");
    }

    // The real helper passes a whole file, encoded or not.
    void wholeFilesPass_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("plain") << QStringLiteral("reference-schema.mdb");
        QTest::newRow("encoded") << QStringLiteral("valid/encoded-reference-schema.mdb");
        QTest::newRow("encoded, other tables") << QStringLiteral("valid/encoded-lookup-cases.mdb");
    }
    void wholeFilesPass()
    {
        QFETCH(QString, file);
        checkInSeparateProcess(QStringLiteral(TOCHLIT_FIXTURES_DIR "/") + file,
                               {QStringLiteral("oneKRTO"), QStringLiteral("intKeys"), QStringLiteral("elevenOP")});
    }
};

QTEST_MAIN(TestDatabaseCheck)
#include "tst_databasecheck.moc"
