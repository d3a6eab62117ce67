// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CalcCommand.h"

#include "cli/BatchFile.h"
#include "cli/CalcArguments.h"
#include "cli/CalcOutput.h"
#include "core/FileProblem.h"
#include "core/Plural.h"
#include "core/Text.h"
#include "core/Version.h"
#include "refdata/KeptTables.h"
#include "refdata/ReferenceData.h"
#include "refdata/UserFigures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QTextStream>
#include <memory>
#include <optional>

namespace cli {

QString calcHelp()
{
    return QStringLiteral(
        "tochlit-calc — точность отливки по ГОСТ 26645-85 без окна программы: те же расчёты, что на\n"
        "шагах 1–3, и все значения таблицы результатов шага 4.\n"
        "\n"
        "Одна отливка:\n"
        "  tochlit-calc --process 5 --alloy 1 --size 500 --thickness 10 --length 200 \\\n"
        "               --mould многократные --treatment none --mass 2,5 --nominal 120,50 --machining черновая\n"
        "\n"
        "Много отливок из файла CSV, по одной в строке («-» вместо имени — стандартный ввод):\n"
        "  tochlit-calc --batch отливки.csv --format json\n"
        "\n"
        "  process,alloy,size,thickness,length,mould,treatment,mass,nominal,machining\n"
        "  5,1,500,10,200,multiple,none,2.5,\"120,50\",rough\n"
        "  11,3,300,5,25,single,straightened,0.5,10 50 150 280,finish\n"
        "\n"
        "Параметры отливки (в файле — столбцы с теми же именами в строке заголовка, в любом порядке;\n"
        "разделитель — запятая или точка с запятой):\n"
        "  --process N        технологический процесс, 1–13 (в окне — «Тип 1» … «Тип 13»)\n"
        "  --alloy N          тип сплава, 1–4\n"
        "  --size N           наибольший габаритный размер, мм: от 1 до предела процесса\n"
        "  --thickness N      наименьшая толщина элемента, мм: менее габаритного размера\n"
        "  --length N         длина элемента, мм: не более габаритного размера\n"
        "  --mould ТИП        multiple (многократные) или single (разовые) формы\n"
        "  --treatment ВИД    none (нетермообрабатываемые) или straightened (термообработанные после правки)\n"
        "  --mass X           масса, кг: от 0,01 до менее предела процесса, не более двух знаков после запятой\n"
        "                     (или точки)\n"
        "  --nominal A[,B,C,D]  от одного до четырёх номинальных размеров, мм: от наименьшего для класса\n"
        "                     точности до габаритного размера включительно (через запятую, точку с запятой или\n"
        "                     пробел)\n"
        "  --machining ВИД    вид окончательной обработки: rough (черновая), semi (получистовая),\n"
        "                     finish (чистовая) или fine (тонкая)\n"
        "\n"
        "Прочее:\n"
        "  --batch ФАЙЛ       отливки из файла CSV вместо параметров отливки\n"
        "  --format ВИД       table — таблица (по умолчанию на терминале); csv (по умолчанию в файл или\n"
        "                     канал) — UTF-8 с BOM, строки CR LF, значения, как их показывает окно (с\n"
        "                     десятичной запятой), номинальные размеры через «; »; json — массив, по объекту\n"
        "                     на отливку в порядке ввода; jsonl — по объекту JSON в строке. Значения названы\n"
        "                     как ячейки таблицы результатов (klastochn1, DopRazmer1 …); в JSON число —\n"
        "                     числом, класс — строкой, как напечатан («9т»), неопределённое значение — null\n"
        "  --database ПУТЬ    справочная база данных (файл Access или SQLite); без него — Data.mdb из\n"
        "                     текущей папки, иначе встроенные справочные данные рядом с программой\n"
        "  -h, --help         эта справка\n"
        "  --version          версия программы\n"
        "\n"
        "Значения, которых нет в справочной базе, берутся из ваших собственных значений, введённых в окне\n"
        "программы (файл только читается). Недостающее значение не запрашивается: отливка получает\n"
        "сообщение об ошибке, остальные рассчитываются.\n"
        "\n"
        "Код завершения: 0 — рассчитаны все отливки; 1 — некоторые не рассчитаны (причина — в их строке\n"
        "или объекте); 2 — ошибка в параметрах, в заголовке файла, файл не читается или база данных не\n"
        "открывается.\n"
        "\n"
        "Файл читается и рассчитывается по одной отливке: результаты выводятся сразу, память не растёт с\n"
        "длиной файла. На терминале долгий расчёт показывает ход в строке ошибок.\n");
}

QString calcVersion() { return QStringLiteral("tochlit-calc %1\n").arg(QLatin1String(kProgramVersion)); }

namespace {

// How many failed lines the summary names one by one; the others are counted.
constexpr int kFailedLinesNamed = 10;

// Picks among the three Russian forms by n, for example 1 отливка, 3 отливки, 5 отливок.
QString castingsCount(long long n)
{
    return text::countOf(n, QStringLiteral("отливка"), QStringLiteral("отливки"), QStringLiteral("отливок"));
}

// The castings not computed, by their lines: the first ones named, the rest counted.
class Failures {
public:
    // Only the first kFailedLinesNamed lines (10) are kept, while the count goes on growing.
    // Memory therefore stays bounded for any number of failures.
    void add(int line)
    {
        if (m_lines.size() < kFailedLinesNamed)
            m_lines << line;
        ++m_count;
    }
    long long count() const { return m_count; }

    // "не рассчитано: 3 отливки из 5 (строки 3, 4, 5)"
    QString summary(long long total) const
    {
        QStringList named;
        for (int line : m_lines)
            named << QString::number(line);
        QString lines = (named.size() == 1 ? QStringLiteral("строка ") : QStringLiteral("строки "))
                        + named.join(QStringLiteral(", "));
        if (m_count > m_lines.size())
            lines += QStringLiteral(" и ещё %1")
                         .arg(text::countOf(m_count - m_lines.size(), QStringLiteral("строка"),
                                            QStringLiteral("строки"), QStringLiteral("строк")));
        return QStringLiteral("не рассчитано: %1 из %2 (%3)").arg(castingsCount(m_count)).arg(total).arg(lines);
    }

private:
    QList<int> m_lines;
    long long m_count = 0;
};

// A progress line on the error output, for a terminal: the castings done, their rate and, where
// the batch's size is known, the time left. Shown once the batch has run a second, rewritten a few
// times a second, cleared at the end.
class ProgressLine {
public:
    // totalBytes 0 stands for an unknown size, as from a pipe; then no time left is shown. `shown`
    // false turns the whole line off.
    ProgressLine(QTextStream &err, bool shown, qint64 totalBytes, int afterMs)
        : m_err(err), m_shown(shown), m_totalBytes(totalBytes), m_afterMs(afterMs)
    {
        m_clock.start();
    }
    // Clearing in the destructor removes the line on an early return or an exception too.
    ~ProgressLine() { clear(); }

    void done(long long castings, qint64 bytesRead)
    {
        // The clock is read now and then only: it costs more than a casting's bookkeeping.
        if (!m_shown || (castings & 63) != 0)
            return;
        const qint64 ms = m_clock.elapsed();
        // Nothing is shown before afterMs has passed. After that, at least a quarter of afterMs
        // must pass between showings: 250 ms for the default 1000.
        if (ms < m_afterMs || (m_written && ms - m_lastShown < m_afterMs / 4))
            return;
        m_lastShown = ms;
        // Castings per second. The elapsed time is held at 1 ms or more so the division never
        // divides by zero.
        const long long rate = castings * 1000 / qMax<qint64>(ms, 1);
        QString line = QStringLiteral("рассчитано: %1, %2 в секунду").arg(castingsCount(castings)).arg(rate);
        if (m_totalBytes > 0 && bytesRead > 0 && bytesRead <= m_totalBytes) {
            // Extrapolates linearly from the bytes read and rounds up to whole seconds. For
            // example, 2000 ms after reading 1 MB of 4 MB: 2000 × 3 / 1 = 6000 ms, and (6000 +
            // 999) / 1000 = 6 s. The condition above skips this when more than the known size has
            // been read.
            const qint64 left = (ms * (m_totalBytes - bytesRead) / bytesRead + 999) / 1000;
            line += QStringLiteral(", осталось около %1 с").arg(left);
        }
        // The carriage return goes back to the line's start, and ESC [K erases the rest of it. A
        // shorter line therefore leaves no characters of the previous one behind.
        m_err << '\r' << line << QStringLiteral("\x1b[K");
        m_err.flush();
        m_written = true;
    }

    void clear()
    {
        if (!m_written)
            return;
        m_err << QStringLiteral("\r\x1b[K");
        m_err.flush();
        m_written = false;
    }

private:
    QTextStream &m_err;
    bool m_shown = false;
    qint64 m_totalBytes = 0;
    int m_afterMs = 1000;
    QElapsedTimer m_clock;
    qint64 m_lastShown = 0;
    bool m_written = false;
};

} // namespace

// Runs in three phases: arguments and the batch header, then the database, then the castings. A
// failure in either of the first two exits with kUsageError before anything is written to the
// output.
int runCalc(const QStringList &arguments, const CalcContext &context, CalcStreams &streams)
{
    // Prints the message and a pointer to --help, and gives the usage exit status.
    const auto usageError = [&](const QString &message) {
        streams.err << QStringLiteral("tochlit-calc: ") << message << '\n'
                    << QStringLiteral("Справка: tochlit-calc --help") << '\n';
        return kUsageError;
    };

    CalcArguments parsed;
    // Declared outside the try, so the file outlives the reader built on it; the reader keeps a
    // reference to the device.
    QFile batchFile;
    QIODevice *batchInput = nullptr;
    std::optional<BatchReader> batch;
    try {
        parsed = parseCalcArguments(arguments);
        if (parsed.help) {
            streams.out << calcHelp();
            return kAllComputed;
        }
        if (parsed.version) {
            streams.out << calcVersion();
            return kAllComputed;
        }
        if (!parsed.batch.isEmpty()) {
            // The name "-" reads the batch from the input stream given in `streams`.
            batchInput = &streams.in;
            if (parsed.batch != QLatin1String("-")) {
                batchFile.setFileName(parsed.batch);
                if (QFileInfo(parsed.batch).isDir() || !batchFile.open(QIODevice::ReadOnly))
                    throw UsageError(
                        QStringLiteral("Файл «%1» не читается: %2")
                            .arg(text::pathExcerpt(QDir::toNativeSeparators(parsed.batch)), fileProblem(batchFile)));
                batchInput = &batchFile;
            }
            // Building the reader reads the header now. A bad header is therefore a usage error
            // found before the database is opened.
            batch.emplace(*batchInput);
        }
    } catch (const TochlitError &e) {
        return usageError(e.message());
    }

    // `own` is declared before `store` because `store` keeps the raw pointer own.get(). Locals are
    // destroyed in reverse order, so `store` goes first.
    std::unique_ptr<UserFigures> own;
    std::unique_ptr<ReferenceData> store;
    try {
        ReferenceData::Database database =
            chooseDatabase(context.currentFolder, context.programFolder, parsed.database);
        // Each table is read once per run.
        database.store = std::make_unique<KeptTables>(std::move(database.store));
        // A problem with the user's own figures is reported, but the run goes on.
        if (!context.ownFiguresPath.isEmpty()) {
            own = std::make_unique<UserFigures>(context.ownFiguresPath, UserFigures::Access::ReadOnly);
            if (!own->problem().isEmpty())
                streams.err << QStringLiteral("tochlit-calc: ") << own->problem() << '\n';
        }
        // No asker: a figure neither the database nor the user's own figures hold fails its casting.
        store = std::make_unique<ReferenceData>(std::move(database), own.get());
    } catch (const TochlitError &e) {
        streams.err << QStringLiteral("tochlit-calc: ") << e.message() << '\n';
        return kUsageError;
    }

    Format format = parsed.format;
    // The default format is the table on a terminal and CSV into a file or pipe.
    if (format == Format::ByTerminal)
        format = context.outputIsTerminal ? Format::Table : Format::Csv;
    // The writer starts with the first casting read: a batch refused at its first line writes nothing.
    std::unique_ptr<OutcomeWriter> writer;
    // The writer is made on the first outcome. The own-figures path is passed only when that file
    // holds at least one figure.
    const auto write = [&](const CastingOutcome &outcome) {
        if (!writer)
            writer = outcomeWriter(format, streams.out, store->describe(),
                                   own && own->count() > 0 ? QDir::toNativeSeparators(own->path()) : QString());
        writer->write(outcome);
    };

    if (!batch) {
        const CastingOutcome outcome = computeOutcome(parsed.casting, 0, *store);
        write(outcome);
        // The writer exists here, because write() has just made it.
        writer->finish();
        streams.out.flush();
        if (outcome.computed())
            return kAllComputed;
        // The error of a single casting is said on the error output when the table (which shows
        // it) is not what was written.
        if (format != Format::Table)
            streams.err << QStringLiteral("tochlit-calc: отливка не рассчитана: ") << outcome.error << '\n';
        return kSomeNotComputed;
    }

    long long castings = 0;
    Failures failures;
    // Only a non-sequential device (a file) has a size for the progress line; a pipe passes 0.
    ProgressLine progress(streams.err, context.errorIsTerminal, batchInput->isSequential() ? 0 : batchInput->size(),
                          context.progressAfterMs);
    QString stopped; // why the batch could not be read to its end
    const bool fromPipe = batchInput->isSequential();
    try {
        // Lines with a problem become failed outcomes. They are written and counted as castings
        // like any other.
        while (const std::optional<BatchLine> line = batch->next()) {
            const CastingOutcome outcome = line->problem.isEmpty() ? computeOutcome(line->record, line->line, *store)
                                                                   : unreadableLine(line->line, line->problem);
            write(outcome);
            ++castings;
            if (!outcome.computed())
                failures.add(outcome.line);
            // What is computed is handed on before a pipe may keep the command waiting; a file is
            // read to its end without waiting, and its output goes in blocks.
            if (fromPipe && batchInput->bytesAvailable() <= 0)
                streams.out.flush();
            progress.done(castings, batch->bytesRead());
        }
    } catch (const TochlitError &e) {
        // An error while reading stops the batch, such as a quote never closed. The castings
        // already written stand.
        stopped = e.message();
    }
    progress.clear();
    // A header with no castings still gets the format's empty result, for example "[]" for JSON.
    // No own-figures path is passed here.
    if (castings == 0 && stopped.isEmpty()) // a header alone: an empty result of the format
        writer = outcomeWriter(format, streams.out, store->describe(), QString());
    if (writer)
        writer->finish();
    streams.out.flush();
    // If the file stopped before its first casting, this is a usage error with the help pointer.
    // Otherwise the reason is printed, the failures are summarised, and the exit status is still
    // kUsageError.
    if (!stopped.isEmpty()) {
        if (castings == 0)
            return usageError(stopped);
        streams.err << QStringLiteral("tochlit-calc: ") << stopped << '\n';
    }
    // A header alone exits 0 with a notice on the error output.
    if (castings == 0 && stopped.isEmpty()) {
        streams.err << QStringLiteral("tochlit-calc: в файле только заголовок, отливок в нём нет") << '\n';
        return kAllComputed;
    }
    if (failures.count() > 0)
        streams.err << QStringLiteral("tochlit-calc: ") << failures.summary(castings) << '\n';
    if (!stopped.isEmpty())
        return kUsageError;
    return failures.count() > 0 ? kSomeNotComputed : kAllComputed;
}

} // namespace cli
