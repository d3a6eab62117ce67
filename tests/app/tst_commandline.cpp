// SPDX-License-Identifier: GPL-3.0-or-later
// The program's command line, run as a separate process: --help and --version answer with no
// display at all; a calculation file named on the command line is opened as "Открыть" opens it
// (the self-test prints the calculation the window then shows, or the message that refused it);
// the database checking helper answers --help instead of taking it for a file name.
#include "core/Version.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Run {
    int status = -1;
    QString out;
    QString err;
};

// Runs a program of the build with neither a display nor a platform named, from `folder`.
Run run(const QString &program, const QStringList &arguments, const QString &folder, bool offscreen = false)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    if (offscreen)
        env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", folder);
    env.insert("XDG_CONFIG_HOME", folder + "/config");
    env.insert("XDG_DATA_HOME", folder + "/data");
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(folder);
    p.start(QStringLiteral(TOCHLIT_BINARY_DIR "/bin/") + program, arguments);
    if (!p.waitForFinished(60000))
        p.kill();
    Run r;
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

void write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// A calculation saved on step 1, its process and alloy chosen.
const QByteArray kStepOne = R"({
  "format": "tochlit-calculation", "version": 1,
  "program": {"name": "Tochlit", "version": "0.1"}, "saved": "2026-12-01T10:00:00",
  "database": {"kind": "shipped", "file": "tochlit-reference.sqlite"},
  "inputs": {"process": 3, "alloy": 2},
  "completed": ["process", "alloy"],
  "page": 1, "subStep": 0, "figures": {}
})";

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void answersWithoutDisplay_data();
    void answersWithoutDisplay();
    void opensTheFileNamed();
    void refusesAFileAsOpenDoes();

private:
    QTemporaryDir m_dir;
};

void TestCommandLine::answersWithoutDisplay_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");
    QTest::newRow("help") << "tochlit" << QStringList{"--help"} << "Использование: tochlit [параметры] [файл]";
    QTest::newRow("help, after a file") << "tochlit" << QStringList{"x.tochlit", "-h"} << "--self-test";
    QTest::newRow("version") << "tochlit" << QStringList{"--version"}
                             << QStringLiteral("Tochlit %1\n").arg(QString::fromLatin1(kProgramVersion));
    QTest::newRow("helper") << "tochlit-check-database" << QStringList{"--help"}
                            << "Использование: tochlit-check-database ФАЙЛ";
}

void TestCommandLine::answersWithoutDisplay()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);
    const Run r = run(program, arguments, m_dir.path());
    QVERIFY2(r.status == 0, qPrintable(r.err));
    QVERIFY2(r.out.contains(expected), qPrintable(r.out));
}

void TestCommandLine::opensTheFileNamed()
{
    write(m_dir.filePath("x.tochlit"), kStepOne);
    const Run r = run("tochlit", {"--self-test", "x.tochlit"}, m_dir.path(), true);
    QVERIFY2(r.status == 0, qPrintable(r.err));
    // The description of the database comes first, then the calculation shown.
    const QJsonObject shown = QJsonDocument::fromJson(r.out.section('\n', 1).toUtf8()).object();
    const QJsonObject inputs = shown["inputs"].toObject();
    QCOMPARE(inputs["process"].toInt(), 3);
    QCOMPARE(inputs["alloy"].toInt(), 2);
    QCOMPARE(shown["completed"].toArray(), (QJsonArray{"process", "alloy"}));
}

void TestCommandLine::refusesAFileAsOpenDoes()
{
    write(m_dir.filePath("broken.tochlit"), R"({"format": "tochlit-calculation", "version": 1)");
    Run r = run("tochlit", {"--self-test", "broken.tochlit"}, m_dir.path(), true);
    QCOMPARE(r.status, 1);
    QVERIFY2(r.err.contains(QStringLiteral("Расчёт из файла «broken.tochlit» не открыт.\n\nФайл повреждён")),
             qPrintable(r.err));

    r = run("tochlit", {"--self-test", "a.tochlit", "b.tochlit"}, m_dir.path(), true);
    QCOMPARE(r.status, 1);
    QVERIFY2(r.err.contains(QStringLiteral("задано 2 файла")), qPrintable(r.err));
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
