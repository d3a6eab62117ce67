// SPDX-License-Identifier: GPL-3.0-or-later
// tochlit-calc: the inputs checked as the window checks them, batches computed line by line,
// usage errors, the three output formats, a figure the data lacks, and the executable's exit
// status. The command runs on the rows of the window's whole-casting tests, written as an SQLite
// database.
#include "cli/CalcCommand.h"
#include "core/Errors.h"
#include "core/Version.h"
#include "engine/CastingSteps.h"
#include "engine/ResultRows.h"
#include "engine/WholeCasting.h"
#include "refdata/FigureTerms.h"
#include "refdata/UserFigures.h"
#include "standard/Tables.h"
#include "support/SqliteCopy.h"
#include "support/Wizard.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

namespace {

struct Run {
    int status = -1;
    QString out;
    QString err;
    QJsonArray castings() const { return QJsonDocument::fromJson(out.toUtf8()).array(); }
};

// Process 5, alloy group 1: the "one size" casting of the window's tests.
const QStringList kCasting = {
    "--process", "5",        "--alloy",     "1",    "--size", "500", "--thickness", "10",  "--length",    "200",
    "--mould",   "multiple", "--treatment", "none", "--mass", "2,5", "--nominal",   "120", "--machining", "rough"};

// The casting with some options given other values.
QStringList castingWith(const QStringList &changes)
{
    QStringList args = kCasting;
    for (qsizetype i = 0; i + 1 < changes.size(); i += 2)
        args[args.indexOf(changes[i]) + 1] = changes[i + 1];
    return args;
}

const QString kHeader = QStringLiteral("process,alloy,size,thickness,length,mould,treatment,mass,nominal,machining");

} // namespace

class TestCalc : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_database;        // the wizard's rows
    QString m_lackingDatabase; // the same, one allowance NULL
    QString m_ownFigures;      // the user's own figures file; none unless a test writes it

    Run run(const QStringList &args, const QByteArray &input = {}, bool terminal = false, const QString &own = {},
            int progressAfterMs = 1000)
    {
        QByteArray inputBytes = input;
        QBuffer in(&inputBytes);
        in.open(QIODevice::ReadOnly);
        Run r;
        QTextStream out(&r.out), err(&r.err);
        cli::CalcStreams streams{out, err, in};
        cli::CalcContext context{m_dir.path(), m_dir.path(), own, terminal};
        context.errorIsTerminal = terminal;
        context.progressAfterMs = progressAfterMs;
        r.status = cli::runCalc(args, context, streams);
        out.flush();
        err.flush();
        return r;
    }
    Run json(const QStringList &args, const QByteArray &input = {})
    {
        return run(args + QStringList{"--format", "json", "--database", m_database}, input);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_database = m_dir.filePath("wizard.sqlite");
        QVERIFY(writeSqliteCopy(wizard::wizardStore(), m_database));
        MemoryStore lacking = wizard::wizardStore();
        lacking.setValue("elevenOP", 0, "7", QVariant());
        m_lackingDatabase = m_dir.filePath("lacking.sqlite");
        QVERIFY(writeSqliteCopy(lacking, m_lackingDatabase));
        m_ownFigures = m_dir.filePath("own/user-figures.sqlite");
    }

    // Each limit of the window, from just inside to just outside, and texts that are no number.
    // A value accepted may still stop later (a class the rows lack), but not on its own input.
    void inputsAreCheckedAsTheWindowChecksThem_data()
    {
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("refusal"); // a fragment of the message; empty: accepted

        const auto row = [](const char *name, const QStringList &changes, const QString &refusal) {
            QTest::newRow(name) << changes << changes.first() << refusal;
        };
        row("process 13", {"--process", "13"}, "");
        row("a 14th process", {"--process", "14"}, "процессы пронумерованы от 1 до 13");
        row("process 0", {"--process", "0"}, "процессы пронумерованы от 1 до 13");
        row("process in letters", {"--process", "пятый"}, "нужен номер от 1 до 13");
        row("alloy group 5", {"--alloy", "5"}, "типы пронумерованы от 1 до 4");
        row("size at the process's largest", {"--size", "3999"}, "");
        row("size at the process's limit", {"--size", "4000"}, "от 1 до 3999 мм (менее 4000 мм)");
        row("size 0", {"--size", "0"}, "от 1 до 3999 мм");
        row("size in letters", {"--size", "500мм"}, "нужно целое число миллиметров");
        row("thickness one below the size", {"--thickness", "499"}, "");
        row("thickness as the size", {"--thickness", "500"},
            "от 1 до 499 мм (менее наибольшего габаритного размера 500 мм)");
        row("thickness 0", {"--thickness", "0"}, "от 1 до 499 мм");
        row("length as the size", {"--length", "500"}, "");
        row("length one above the size", {"--length", "501"}, "от 1 до 500 мм");
        row("length with a decimal", {"--length", "20,5"}, "нужно целое число миллиметров");
        row("lowest mass", {"--mass", "0,01"}, "");
        row("below the lowest mass", {"--mass", "0,00"}, "от 0,01 до менее 100000 кг");
        row("highest mass", {"--mass", "99999,99"}, "");
        row("mass at the process's limit", {"--mass", "100000"}, "от 0,01 до менее 100000 кг");
        row("mass with a full stop", {"--mass", "2.5"}, "");
        row("mass with three decimals", {"--mass", "2,505"}, "не более двух знаков после запятой");
        // The rows hold the form tolerances of sizes up to 315 mm.
        QTest::newRow("nominal size as the size") << QStringList{"--nominal", "315", "--size", "315"} << "--nominal"
                                                  << "";
        QTest::newRow("nominal size one above the size")
            << QStringList{"--nominal", "316", "--size", "315"} << "--nominal"
            << "от 1 до 315 мм (не более наибольшего габаритного размера)";
        row("nominal size 0", {"--nominal", "0"}, "от 1 до 500 мм");
        row("four nominal sizes", {"--nominal", "10;50 150,280"}, "");
        row("five nominal sizes", {"--nominal", "10,20,30,40,50"}, "от одного до четырёх");
        row("no nominal size", {"--nominal", ""}, "от одного до четырёх");
        row("nominal size in letters", {"--nominal", "120,сто"}, "нужно целое число миллиметров");
        row("mould in Russian, any case", {"--mould", "Разовые"}, "");
        row("mould unknown", {"--mould", "round"}, "multiple (многократные), single (разовые)");
        row("treatment in Russian", {"--treatment", "термообработанные"}, "");
        row("treatment unknown", {"--treatment", "quenched"}, "none (нетермообрабатываемые)");
        row("machining in Russian capitals", {"--machining", "ЧИСТОВАЯ"}, "");
        row("machining unknown", {"--machining", "grind"}, "rough (черновая), semi (получистовая)");
        // Process 11, alloy group 3 finds class 12, whose smallest nominal size is 6.
        const QStringList class12 = {"--process", "11",          "--alloy", "3",        "--size",
                                     "300",       "--thickness", "5",       "--length", "25"};
        QTest::newRow("smallest nominal size of the class") << class12 + QStringList{"--nominal", "6"} << "--nominal"
                                                            << "";
        QTest::newRow("one below it") << class12 + QStringList{"--nominal", "5"} << "--nominal"
                                      << "для класса размерной точности 12: от 6 до 300 мм";
    }

    void inputsAreCheckedAsTheWindowChecksThem()
    {
        QFETCH(QStringList, changes);
        QFETCH(QString, option);
        QFETCH(QString, refusal);
        const Run r = json(castingWith(changes));
        const QString error = r.castings().at(0).toObject().value("error").toString();
        if (refusal.isEmpty()) {
            QVERIFY2(!error.startsWith(option), qPrintable(error));
        } else {
            QCOMPARE(r.status, cli::kSomeNotComputed);
            QVERIFY2(error.startsWith(option + QStringLiteral(": ")) && error.contains(refusal), qPrintable(error));
        }
    }

    // A batch computes every line it can, in the order of the file; a line that holds no casting
    // or a casting refused gets its message in its own place.
    void batchLinesAreComputedApart_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QStringList>("errors"); // per casting: a fragment of its error, empty when computed
        QTest::addColumn<int>("status");

        const QByteArray good = "5,1,500,10,200,multiple,none,2.5,120,rough\n";
        QTest::newRow("all good") << (kHeader.toUtf8() + "\n" + good + good) << QStringList{"", ""}
                                  << cli::kAllComputed;
        QTest::newRow("a bad line, an empty line, too few fields")
            << (kHeader.toUtf8() + "\n" + good + "14,1,500,10,200,multiple,none,2.5,120,rough\n\n"
                + "5,1,500,10,200,multiple,none\n"
                + "11,3,300,5,25,single,straightened,\"0,5\",\"10,50,150,280\",finish\n\n\n")
            << QStringList{"", "строка 3, поле process: Технологического процесса 14 нет", "строка 4: пустая строка",
                           "строка 5: полей в строке 7, а столбцов в заголовке 10", ""}
            << cli::kSomeNotComputed;
        QTest::newRow("semicolons, columns in any order and case, Windows line ends")
            << QByteArray("Nominal;MASS;process;alloy;size;thickness;length;mould;treatment;machining\r\n"
                          "120;2,5;5;1;500;10;200;многократные;нет;черновая\r\n")
            << QStringList{""} << cli::kAllComputed;
        QTest::newRow("a quoted field over two lines")
            << (kHeader.toUtf8() + "\n5,1,500,10,200,multiple,none,2.5,\"120,\n50\",rough\n" + good)
            << QStringList{"", ""} << cli::kAllComputed;
    }

    void batchLinesAreComputedApart()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QStringList, errors);
        QFETCH(int, status);
        const Run r = json({"--batch", "-"}, csv);
        QCOMPARE(r.status, status);
        const QJsonArray castings = r.castings();
        QCOMPARE(castings.size(), errors.size());
        for (qsizetype i = 0; i < errors.size(); ++i) {
            const QJsonObject c = castings.at(i).toObject();
            const QString error = c.value("error").toString();
            if (errors[i].isEmpty())
                QVERIFY2(error.isEmpty() && !c.value("klastochn1").toString().isEmpty(), qPrintable(error));
            else
                QVERIFY2(error.startsWith(errors[i]), qPrintable(error));
        }
        if (status == cli::kSomeNotComputed)
            QVERIFY2(r.err.contains(QStringLiteral("не рассчитано: 3 отливки из 5 (строки 3, 4, 5)")),
                     qPrintable(r.err));
        else
            QCOMPARE(r.err, QString());
    }

    // Nothing is computed when the command cannot be used as given.
    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("message");
        QStringList noMass = kCasting;
        noMass.remove(noMass.indexOf("--mass"), 2);
        QTest::newRow("nothing") << QStringList{} << QByteArray() << "Не задана отливка";
        QTest::newRow("an option missing") << noMass << QByteArray() << "Не задан параметр --mass";
        QTest::newRow("an unknown option")
            << kCasting + QStringList{"--colour", "red"} << QByteArray() << "Неизвестный параметр «--colour»";
        QTest::newRow("an option twice") << kCasting + QStringList{"--size", "300"} << QByteArray()
                                         << "Параметр --size задан дважды";
        QTest::newRow("an option without its value")
            << QStringList{"--batch"} << QByteArray() << "У параметра --batch нет значения";
        QTest::newRow("a casting beside a batch") << QStringList{"--batch", "-", "--size", "300"} << QByteArray()
                                                  << "С --batch отливки задаются столбцами файла";
        QTest::newRow("an unknown format")
            << kCasting + QStringList{"--format", "xml"} << QByteArray() << "Неизвестный формат «xml»";
        QTest::newRow("a batch file not there")
            << QStringList{"--batch", m_dir.filePath("none.csv")} << QByteArray() << "не читается: файл не найден";
        QTest::newRow("a batch that is a folder")
            << QStringList{"--batch", m_dir.path()} << QByteArray() << "не читается: это папка";
        QTest::newRow("a batch in UTF-16")
            << QStringList{"--batch", "-"}
            << QByteArray("\xFF\xFE")
                   + QByteArray::fromRawData(reinterpret_cast<const char *>(kHeader.utf16()), kHeader.size() * 2)
            << "файл не в кодировке UTF-8";
        QTest::newRow("a binary batch") << QStringList{"--batch", "-"}
                                        << QByteArray("\x7F"
                                                      "ELF\x02\x01\x01\0\0\0\n",
                                                      11)
                                        << "файл не в кодировке UTF-8";
        QTest::newRow("an empty batch") << QStringList{"--batch", "-"} << QByteArray() << "нет заголовка";
        QTest::newRow("columns missing from the header")
            << QStringList{"--batch", "-"}
            << QByteArray("process,alloy,size,thickness,length,mould,treatment,machining\n")
            << "В заголовке нет столбцов mass, nominal";
        QTest::newRow("an unknown column") << QStringList{"--batch", "-"} << (kHeader + ",colour\n").toUtf8()
                                           << "В заголовке неизвестный столбец «colour»";
        QTest::newRow("a quote never closed") << QStringList{"--batch", "-", "--database", m_database}
                                              << (kHeader + "\n5,1,500,10,200,multiple,none,2.5,\"120,50\n").toUtf8()
                                              << "Строка 2: кавычка поля не закрыта";
        QTest::newRow("a database not there")
            << kCasting + QStringList{"--database", m_dir.filePath("none.sqlite")} << QByteArray() << "не найден";
        // A damaged Access file is refused before it is read, as the window refuses it.
        QTest::newRow("a damaged database")
            << kCasting
                   + QStringList{"--database",
                                 QStringLiteral(TOCHLIT_FIXTURES_DIR "/damaged/zeroed-oneKRTO-datapage.mdb")}
            << QByteArray() << "нельзя использовать как справочную базу данных";
    }

    void usageErrors()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(QString, message);
        const Run r = run(args, input);
        QCOMPARE(r.status, cli::kUsageError);
        QCOMPARE(r.out, QString());
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // Russian words only, never a byte of a file that is no text.
        for (const QChar c : r.err)
            QVERIFY2(c == '\n' || (c >= ' ' && c != QChar(0x7F) && c != QChar::ReplacementCharacter),
                     qPrintable(r.err));
        QVERIFY2(!r.err.contains(QStringLiteral("No such file")) && !r.err.contains(QStringLiteral("directory")),
                 qPrintable(r.err));
    }

    // Text from outside (a header, an argument, a value) stands in a message short and with its
    // control characters escaped: a huge header name prints no megabyte, an escape sequence
    // never reaches the terminal.
    void outsideTextIsEchoedShortAndEscaped_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("message");
        const QByteArray huge(1 << 20, 'x');
        QTest::newRow("a header name of 1 MB")
            << QStringList{"--batch", "-"} << (kHeader.toUtf8() + ',' + huge + "\n")
            << QStringLiteral("столбец «%1…%2»").arg(QString(45, 'x'), QString(14, 'x'));
        QTest::newRow("a colour in a header") << QStringList{"--batch", "-"} << (kHeader.toUtf8() + ",\033[31mred\n")
                                              << QStringLiteral("столбец «\\x1b[31mred»");
        QTest::newRow("an option of 1 MB") << kCasting + QStringList{"--" + QString::fromLatin1(huge)} << QByteArray()
                                           << QStringLiteral("параметр «--%1…").arg(QString(43, 'x'));
        QTest::newRow("a format that clears the screen") << kCasting + QStringList{"--format", "\033[2J\033[H"}
                                                         << QByteArray() << QStringLiteral("формат «\\x1b[2J\\x1b[H»");
        QTest::newRow("a mass with a title sequence")
            << castingWith({"--mass", "2\033]0;owned\a"}) + QStringList{"--format", "json", "--database", m_database}
            << QByteArray() << QStringLiteral("Масса отливки «2\\x1b]0;owned\\x07»");
        QTest::newRow("a mould word turned around") << castingWith({"--mould", QString::fromUcs4(U"\u202Eelgnis")})
                                                           + QStringList{"--format", "json", "--database", m_database}
                                                    << QByteArray() << QStringLiteral("Тип формы «\\u202eelgnis»");
    }

    void outsideTextIsEchoedShortAndEscaped()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(QString, message);
        const Run r = run(args, input);
        QVERIFY(r.status != cli::kAllComputed);
        QVERIFY2(r.err.contains(message), qPrintable(r.err.left(300)));
        QVERIFY2(r.err.size() < 1000, qPrintable(QString::number(r.err.size())));
        for (const QChar c : r.err)
            QVERIFY2(c == '\n' || (c >= ' ' && c != QChar(0x7F) && c != QChar(0x202E)), qPrintable(r.err.left(300)));
    }

    // A damaged Data.mdb in the current folder: libmdb passes over a catalog record whose data
    // lies outside it and says so on the error output. None of its words reach the terminal; the
    // command says itself that the file is damaged, and computes nothing.
    void aDamagedDatabaseIsSaidToBeDamagedInTheProgramsOwnWords()
    {
        QFile schema(QStringLiteral(TOCHLIT_FIXTURES_DIR "/reference-schema.mdb"));
        QVERIFY(schema.open(QIODevice::ReadOnly));
        QByteArray bytes = schema.readAll();
        bytes[59581] = char(76); // a field offset of a catalog record, pointed past the record
        QTemporaryDir folder;
        QFile damaged(folder.filePath("Data.mdb"));
        QVERIFY(damaged.open(QIODevice::WriteOnly) && damaged.write(bytes) == bytes.size());
        damaged.close();

        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", m_dir.filePath("xdg"));
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(folder.path());
        p.start(QStringLiteral(TOCHLIT_BINARY_DIR "/bin/tochlit-calc"), kCasting + QStringList{"--format", "json"});
        QVERIFY(p.waitForFinished());
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(p.exitCode(), cli::kUsageError);
        QCOMPARE(p.readAllStandardOutput(), QByteArray());
        QVERIFY2(err.contains(QStringLiteral("файл повреждён")), qPrintable(err));
        for (const QString &line : err.split('\n', Qt::SkipEmptyParts))
            QVERIFY2(line.startsWith(QStringLiteral("tochlit-calc: ")), qPrintable(err));
    }

    // JSON: one object per casting, the inputs as given, then the results page's cells named as
    // on the page, the casting's figures first and then size by size, as the page shows them.
    void jsonNamesTheCellsOfTheSizesInUse()
    {
        const Run r = json(castingWith({"--nominal", "120,150"}));
        QCOMPARE(r.status, cli::kAllComputed);
        const QStringList keys = [&] {
            QStringList k;
            static const QRegularExpression key(QStringLiteral("\"(\\w+)\": "));
            for (const auto &m : key.globalMatch(r.out))
                k << m.captured(1);
            return k;
        }();
        QCOMPARE(keys,
                 (QStringList{"inputs",       "process",    "alloy",        "size",      "thickness", "length",
                              "mould",        "treatment",  "mass",         "nominal",   "machining", "klastochn1",
                              "stepentochn1", "stepkorob1", "KlassTochnM1", "DopMassi1", "ryad1",     "MinLitPrip1",
                              "razlabel1",    "DopRazmer1", "DopFormi1",    "ObDopusk1", "pripusk1",  "razlabel2",
                              "DopRazmer2",   "DopFormi2",  "ObDopusk2",    "pripusk2"}));
        // The classes as printed, every other figure a number.
        const QJsonObject c = r.castings().at(0).toObject();
        QCOMPARE(c["klastochn1"].toString(), QStringLiteral("9"));
        QCOMPARE(c["KlassTochnM1"].toString(), QStringLiteral("8"));
        const QList<double> figures = {c["stepentochn1"].toDouble(), c["stepkorob1"].toDouble(),
                                       c["DopMassi1"].toDouble(),    c["ryad1"].toDouble(),
                                       c["MinLitPrip1"].toDouble(),  c["razlabel1"].toDouble(),
                                       c["DopRazmer1"].toDouble(),   c["DopFormi1"].toDouble(),
                                       c["ObDopusk1"].toDouble(),    c["pripusk1"].toDouble()};
        QCOMPARE(figures, (QList<double>{5, 4, 6, 7, 1.5, 120, 2.4, 0.5, 2.8, 3.4}));
        // The inputs normalised.
        const QJsonObject inputs = c["inputs"].toObject();
        QCOMPARE(inputs["nominal"].toArray(), (QJsonArray{120, 150}));
        QCOMPARE(inputs["mass"].toDouble(), 2.5);
        QCOMPARE(inputs["process"].toInt(), 5);
        QCOMPARE(inputs["mould"].toString(), QStringLiteral("multiple"));
    }

    // CSV: the inputs, the cells of four sizes and the error, by name; the table: the page's row
    // names with the figures, one column per size. The table is the default on a terminal.
    void csvAndTable()
    {
        const QStringList args = castingWith({"--nominal", "120,150"}) + QStringList{"--database", m_database};
        const Run csv = run(args + QStringList{"--format", "csv"});
        // UTF-8 with a byte-order mark and CR LF line ends, as the user's figures are exported.
        QVERIFY(csv.out.startsWith(QChar(0xFEFF)));
        QVERIFY(csv.out.endsWith(QStringLiteral("\r\n")));
        const QStringList lines = csv.out.mid(1).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QStringList header = kHeader.split(',');
        header << "klastochn1"
               << "stepentochn1"
               << "stepkorob1"
               << "KlassTochnM1"
               << "DopMassi1"
               << "ryad1"
               << "MinLitPrip1";
        for (int k = 1; k <= 4; ++k)
            for (const char *cell : {"razlabel", "DopRazmer", "DopFormi", "ObDopusk", "pripusk"})
                header << QString::fromLatin1(cell) + QString::number(k);
        header << "error";
        QCOMPARE(lines[0], header.join(','));
        QVERIFY2(lines[1].startsWith(QStringLiteral(
                     "5,1,500,10,200,multiple,none,\"2,5\",120; 150,rough,9,5,4,8,6,7,\"1,5\",120,\"2,4\"")),
                 qPrintable(lines[1]));
        // The sizes not in use read "-", as on the results page; the error is empty.
        QVERIFY2(lines[1].endsWith(QStringLiteral(",-").repeated(10) + QStringLiteral(",")), qPrintable(lines[1]));
        QCOMPARE(run(args).out, csv.out);

        const Run table = run(args, {}, true);
        QCOMPARE(table.status, cli::kAllComputed);
        for (const QString &line : {QStringLiteral("  Номинальный размер, мм                  120     150"),
                                    QStringLiteral("  Класс размерной точности отливок        9"),
                                    QStringLiteral("  Допуск размеров отливок                 2,4     2,4"),
                                    QStringLiteral("  Общий припуск на сторону, мм, не более  3,4     3,8")})
            QVERIFY2(table.out.contains(line + QLatin1Char('\n')), qPrintable(table.out));
    }

    // A figure the data lacks is not asked for: its casting gets the window's message. The user's
    // own figure for it is used, read from the file without changing it.
    void aMissingFigureFailsItsCastingUnlessTheUserGaveIt()
    {
        const QStringList args = kCasting + QStringList{"--format", "json", "--database", m_lackingDatabase};
        const Run lacking = run(args, "0\n");
        QCOMPARE(lacking.status, cli::kSomeNotComputed);
        QCOMPARE(lacking.castings().at(0).toObject()["error"].toString(),
                 QStringLiteral("В справочных данных нет значения.\n"
                                "ГОСТ 26645-85, Таблица 6 (припуски на механическую обработку на сторону)\n"
                                "Строка: общий допуск элемента поверхности, мм: Св. 2,40 до 2,80; вид окончательной "
                                "механической обработки: Черновая\n"
                                "Столбец: ряд припуска 7"));

        UserFigure own;
        own.table = "elevenOP";
        own.keys = "max=2,8; vidokonobrab=Черновая";
        own.column = "7";
        own.typed = own.used = "3,5";
        own.entered = QDateTime::currentDateTime();
        own.origin = "введено вручную";
        UserFigures(m_ownFigures).put(own);
        QFile file(m_ownFigures);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();

        const Run given = run(args, {}, false, m_ownFigures);
        QCOMPARE(given.status, cli::kAllComputed);
        QCOMPARE(given.castings().at(0).toObject()["pripusk1"].toDouble(), 3.5);
        const Run table = run(kCasting + QStringList{"--database", m_lackingDatabase}, {}, true, m_ownFigures);
        QVERIFY2(table.out.contains(QStringLiteral("не более  3,5*\n"))
                     && table.out.contains(QStringLiteral("* — собственное")),
                 qPrintable(table.out));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    }

    // A record the database lacks: the step that looks it up says which row of which table is
    // missing, and every figure that step computes reads "-" wherever it is shown, never a start
    // text nor a figure of an earlier calculation; tochlit-calc fails that casting with that message.
    void aMissingRecordIsSaidAndShownAsNoFigure_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("row");           // the record the one-size casting reads (0-based)
        QTest::addColumn<QStringList>("cells"); // the figures its step leaves without one
        QTest::newRow("class") << "oneKRTO" << 0 << QStringList{"klastochn1", "stepentochn1", "ryad1", "MinLitPrip1"};
        QTest::newRow("surface degree") << "twoSTPO" << 0 << QStringList{"stepentochn1", "ryad1", "MinLitPrip1"};
        QTest::newRow("allowance row") << "eightRPNOO" << 0 << QStringList{"ryad1", "MinLitPrip1"};
        QTest::newRow("minimal allowance") << "nineMLP" << 0 << QStringList{"MinLitPrip1"};
        QTest::newRow("warpage degree") << "threeSKET" << 0 << QStringList{"stepkorob1"};
        QTest::newRow("mass class") << "fourKTM" << 0 << QStringList{"KlassTochnM1", "DopMassi1"};
        QTest::newRow("mass tolerance") << "sevenDMO" << 1 << QStringList{"DopMassi1"};
        QTest::newRow("size tolerance") << "fiveDRO" << 2 << QStringList{"DopRazmer1", "DopFormi1", "ObDopusk1"};
        QTest::newRow("form tolerance") << "sixDFSKO" << 0 << QStringList{"DopFormi1", "ObDopusk1"};
        QTest::newRow("total tolerance") << "tenODEO" << 3 << QStringList{"ObDopusk1"};
        QTest::newRow("allowance") << "elevenOP" << 0 << QStringList{"pripusk1"};
    }
    void aMissingRecordIsSaidAndShownAsNoFigure()
    {
        QFETCH(QString, table);
        QFETCH(int, row);
        QFETCH(QStringList, cells);
        const MemoryStore complete = wizard::wizardStore();
        MemoryStore lacking = complete;
        MemoryStore::Table t = lacking.tables().value(table);
        t.rows.removeAt(row);
        lacking.addTable(table, t.columns, t.rows);

        // The casting calculated on the whole data, then its steps again on the data lacking the row.
        const engine::CastingInput input{5,
                                         1,
                                         "500",
                                         "10",
                                         "200",
                                         engine::Mould::Multiple,
                                         engine::Treatment::NotHeatTreated,
                                         "2,5",
                                         {"120"},
                                         engine::Machining::Rough};
        MemoryStore whole = complete;
        Worksheet ws = engine::calculateCasting(input, whole);
        QString said;
        try {
            engine::calculateAccuracy(ws, lacking, input.overallSize);
            engine::calculateWarpage(ws, lacking);
            engine::confirmMass(ws, lacking, input.mass);
            engine::confirmNominalSizes(ws, lacking, input.nominalSizes);
            engine::chooseMachining(ws, lacking, input.machining);
        } catch (const TochlitError &e) {
            said = e.message();
        }
        QVERIFY2(said.startsWith(QStringLiteral("В справочных данных нет строки.\n"))
                     && said.contains(standard::tableTitle(table)),
                 qPrintable(said));
        for (const ResultCell &c : filledCells(1)) {
            const QString shown = shownText(ws, c);
            if (cells.contains(c.cell))
                QVERIFY2(shown == QStringLiteral("-"), qPrintable(c.cell + ": " + shown));
            QVERIFY2(shown != Worksheet::initialText(c.field) || shown == QStringLiteral("-"), qPrintable(c.cell));
        }

        const QString database = m_dir.filePath(table + QStringLiteral(".sqlite"));
        QVERIFY(writeSqliteCopy(lacking, database));
        const Run r = run(kCasting + QStringList{"--format", "json", "--database", database});
        QCOMPARE(r.status, cli::kSomeNotComputed);
        QCOMPARE(r.castings().at(0).toObject()["error"].toString(), said);
    }

    // Every format of the same castings reads alike in jq and in Python's json and csv: each
    // figure the text the table and CSV show, in JSON the number that text is (a class the text,
    // no figure null); the inputs normalised; a CR inside an input stays inside its CSV cell.
    void everyFormatReadsAlikeInJqAndPython()
    {
        const QString jq = QStandardPaths::findExecutable(QStringLiteral("jq"));
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        if (jq.isEmpty() || python.isEmpty())
            QSKIP("jq and python3 are needed (scripts/install-deps.sh installs them)");
        const QByteArray batch = kHeader.toUtf8() + "\r\n"
                                 + "5,1,0500,10,200,Многократные,none,2.5,\"120,150\",rough\r\n"
                                 + "5,1,500,10,200,\"multi\rple\",none,2.5,120,rough\r\n"
                                 + "5,1,500,10,200,multiple,none,\"2,5\",120 150 120,черновая\r\n";
        QHash<QString, QString> outputs;
        for (const QString format : {"csv", "json", "jsonl", "table"}) {
            const Run r = run({"--batch", "-", "--format", format, "--database", m_database}, batch);
            QCOMPARE(r.status, cli::kSomeNotComputed);
            outputs.insert(format, r.out);
            QFile file(m_dir.filePath("out." + format));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(r.out.toUtf8());
        }

        QProcess py;
        py.setWorkingDirectory(m_dir.path());
        py.start(python, {"-c", "import csv, json\n"
                                "rows = list(csv.DictReader(open('out.csv', encoding='utf-8-sig', newline='')))\n"
                                "array = json.load(open('out.json', encoding='utf-8'))\n"
                                "lines = [json.loads(l) for l in open('out.jsonl', encoding='utf-8')]\n"
                                "print(json.dumps({'csv': rows, 'json': array, 'jsonl': lines}))\n"});
        QVERIFY(py.waitForFinished());
        QVERIFY2(py.exitCode() == 0, py.readAllStandardError().constData());
        const QJsonObject read = QJsonDocument::fromJson(py.readAllStandardOutput()).object();
        const QJsonArray csv = read["csv"].toArray();
        const QJsonArray json = read["json"].toArray();
        QCOMPARE(csv.size(), 3);
        QCOMPARE(json.size(), 3);
        QCOMPARE(read["jsonl"].toArray(), json);
        QCOMPARE(csv[1].toObject()["mould"].toString(), QStringLiteral("multi\rple"));
        QCOMPARE(json[1].toObject()["inputs"].toObject()["mould"].toString(), QStringLiteral("multi\rple"));
        QCOMPARE(csv[0].toObject()["nominal"].toString(), QStringLiteral("120; 150"));
        QCOMPARE(csv[0].toObject()["size"].toString(), QStringLiteral("500"));
        QCOMPARE(csv[0].toObject()["mould"].toString(), QStringLiteral("multiple"));
        QCOMPARE(json[0].toObject()["inputs"].toObject()["nominal"].toArray(), (QJsonArray{120, 150}));
        QCOMPARE(json[0].toObject()["inputs"].toObject()["size"].toInt(), 500);

        const QStringList tableSections = outputs["table"].split(QStringLiteral("\nОтливка "));
        for (const int i : {0, 2}) {
            const QJsonObject c = csv[i].toObject();
            const QJsonObject j = json[i].toObject();
            QCOMPARE(c["error"].toString(), QString());
            const int sizes = int(j["inputs"].toObject()["nominal"].toArray().size());
            for (const ResultCell &cell : filledCells(4)) {
                const QString text = c[cell.cell].toString();
                QVERIFY2(!text.isEmpty(), qPrintable(cell.cell));
                if (cell.size > sizes) {
                    QCOMPARE(text, QStringLiteral("-"));
                    QVERIFY(!j.contains(cell.cell));
                    continue;
                }
                const QJsonValue v = j[cell.cell];
                if (text == QLatin1String("-"))
                    QVERIFY2(v.isNull(), qPrintable(cell.cell));
                else if (cell.isClass)
                    QCOMPARE(v.toString(), text);
                else
                    QVERIFY2(v.isDouble() && v.toDouble() == QString(text).replace(',', '.').toDouble(),
                             qPrintable(cell.cell + ": " + text));
            }
            // The table's rows hold the same texts, one column per size.
            const QStringList table = tableSections.value(i + 1).split('\n');
            for (const ResultRow &row : QList<ResultRow>{sizeHeadings()} + resultRows()) {
                if (row.field.isEmpty())
                    continue;
                QStringList expected;
                for (int k = row.perSize ? 1 : 0; k <= (row.perSize ? sizes : 0); ++k)
                    expected << c[cellOf(row, k).cell].toString();
                const auto line = std::find_if(table.begin(), table.end(), [&](const QString &l) {
                    return l.startsWith(QStringLiteral("  ") + row.name + QStringLiteral("  "));
                });
                QVERIFY2(line != table.end(), qPrintable(row.name));
                QCOMPARE(line->mid(row.name.size() + 2).split(' ', Qt::SkipEmptyParts), expected);
            }
        }

        QProcess q;
        q.setWorkingDirectory(m_dir.path());
        const QString filter =
            QStringLiteral("[.[0].DopRazmer1, .[0].klastochn1, .[0].inputs.nominal, .[0].inputs.mass, "
                           "(.[1].error|type), .[2].razlabel3, .[2].inputs.machining]");
        q.start(jq, {"-c", filter, "out.json"});
        QVERIFY(q.waitForFinished());
        QCOMPARE(q.readAllStandardOutput(), QByteArray("[2.4,\"9\",[120,150],2.5,\"string\",120,\"rough\"]\n"));
        q.start(jq, {"-c", "-s", filter, "out.jsonl"});
        QVERIFY(q.waitForFinished());
        QCOMPARE(q.readAllStandardOutput(), QByteArray("[2.4,\"9\",[120,150],2.5,\"string\",120,\"rough\"]\n"));
    }

    // A header without a casting computes nothing and says so; the output is the format's empty one.
    void aHeaderAloneIsNoCasting()
    {
        const Run json = run({"--batch", "-", "--format", "json", "--database", m_database}, kHeader.toUtf8() + "\n\n");
        QCOMPARE(json.status, cli::kAllComputed);
        QCOMPARE(json.out, QStringLiteral("[]\n"));
        QVERIFY2(json.err.contains(QStringLiteral("только заголовок")), qPrintable(json.err));
        const Run csv = run({"--batch", "-", "--database", m_database}, kHeader.toUtf8());
        QCOMPARE(csv.status, cli::kAllComputed);
        QVERIFY2(csv.out.startsWith(QChar(0xFEFF) + kHeader + QStringLiteral(",klastochn1"))
                     && csv.out.endsWith(QStringLiteral(",error\r\n")),
                 qPrintable(csv.out));
    }

    // However many castings fail, the summary names the first lines and counts the others.
    void theSummaryOfManyFailuresStaysShort()
    {
        QByteArray batch = kHeader.toUtf8() + "\n";
        for (int i = 0; i < 100000; ++i)
            batch += "x,1,500,10,200,multiple,none,2.5,120,rough\n";
        const Run r = run({"--batch", "-", "--format", "jsonl", "--database", m_database}, batch);
        QCOMPARE(r.status, cli::kSomeNotComputed);
        QCOMPARE(r.out.count('\n'), 100000);
        QCOMPARE(r.err, QStringLiteral("tochlit-calc: не рассчитано: 100000 отливок из 100000 (строки 2, 3, 4, 5, "
                                       "6, 7, 8, 9, 10, 11 и ещё 99990 строк)\n"));
    }

    // On a terminal a batch that runs long enough shows its progress on the error output, rewritten
    // in place and cleared at the end, so that the summary and the prompt stand on a clean line;
    // elsewhere (a file, a pipe) nothing of it is written. "Long enough" is made 0 ms here.
    void theProgressLineIsForATerminalOnly()
    {
        QByteArray batch = kHeader.toUtf8() + "\n";
        for (int i = 0; i < 300; ++i)
            batch += "5,1,500,10,200,multiple,none,2.5,120,rough\n";
        const QStringList args = {"--batch", "-", "--format", "jsonl", "--database", m_database};
        const Run shown = run(args, batch, true, {}, 0);
        QCOMPARE(shown.status, cli::kAllComputed);
        QCOMPARE(shown.out.count('\n'), 300);
        QVERIFY2(shown.err.startsWith(QStringLiteral("\rрассчитано: 64 отливки, ")), qPrintable(shown.err));
        QVERIFY2(shown.err.contains(QStringLiteral("\rрассчитано: 256 отливок, ")), qPrintable(shown.err));
        // The batch's size is known (it is no pipe), so the time left is said as well.
        QVERIFY2(shown.err.contains(QRegularExpression(QStringLiteral(" в секунду, осталось около \\d+ с\x1b\\[K"))),
                 qPrintable(shown.err));
        QVERIFY2(shown.err.endsWith(QStringLiteral("\r\x1b[K")), qPrintable(shown.err));
        const Run quiet = run(args, batch, false, {}, 0);
        QCOMPARE(quiet.out, shown.out);
        QCOMPARE(quiet.err, QString());
    }

    // A batch is computed as it is read: the first casting's result is out while the input is still
    // open, as a program feeding the command through a pipe needs it.
    void theOutputStartsBeforeTheInputEnds()
    {
        QProcess p;
        p.setWorkingDirectory(m_dir.path());
        p.start(QStringLiteral(TOCHLIT_BINARY_DIR "/bin/tochlit-calc"),
                {"--batch", "-", "--format", "jsonl", "--database", m_database});
        QVERIFY(p.waitForStarted());
        p.write((kHeader + "\n5,1,500,10,200,multiple,none,2.5,120,rough\n").toUtf8());
        QByteArray first;
        while (!first.endsWith('\n') && p.waitForReadyRead(10000))
            first += p.readAllStandardOutput();
        QVERIFY2(first.startsWith("{\"inputs\": {\"process\": 5,") && first.contains("\"klastochn1\": \"9\""),
                 first.constData());
        p.write("5,1,500,10,200,multiple,none,2.5,150,rough\n");
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished());
        QCOMPARE(p.exitCode(), cli::kAllComputed);
        QVERIFY(p.readAllStandardOutput().contains("\"razlabel1\": 150"));
    }

    // The executable: the standard input as the batch, CSV when the output is no terminal, the
    // exit status, the help, the version.
    void theExecutable()
    {
        const QString program = QStringLiteral(TOCHLIT_BINARY_DIR "/bin/tochlit-calc");
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", m_dir.filePath("xdg"));
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(m_dir.path());
        p.start(program, {"--batch", "-", "--database", m_database});
        QVERIFY(p.waitForStarted());
        p.write((kHeader + "\n5,1,500,10,200,multiple,none,2.5,120,rough\n5,1,500,10,200,multiple,none,2.5,501,rough\n")
                    .toUtf8());
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished());
        QCOMPARE(p.exitCode(), cli::kSomeNotComputed);
        const QByteArray raw = p.readAllStandardOutput();
        QVERIFY(raw.startsWith("\xEF\xBB\xBF"));
        const QStringList lines = QString::fromUtf8(raw.mid(3)).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines[0].startsWith(kHeader + ",klastochn1"));
        QVERIFY2(lines[2].contains(QStringLiteral("строка 3, поле nominal: Номинальный размер 501 мм")),
                 qPrintable(lines[2]));
        QVERIFY(!QDir(m_dir.filePath("xdg")).exists());

        p.start(program, {"--help"});
        QVERIFY(p.waitForFinished());
        QCOMPARE(p.exitCode(), cli::kAllComputed);
        const QString help = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY(help.contains("tochlit-calc --process 5") && help.contains("Код завершения"));

        p.start(program, {"--version"});
        QVERIFY(p.waitForFinished());
        QCOMPARE(p.exitCode(), cli::kAllComputed);
        QCOMPARE(p.readAllStandardOutput(), QByteArray("tochlit-calc ") + kProgramVersion + "\n");
    }
};

QTEST_GUILESS_MAIN(TestCalc)
#include "tst_calc.moc"
