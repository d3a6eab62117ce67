#include "cli/CalcCommand.h"

#include "cli/BatchFile.h"
#include "cli/CalcArguments.h"
#include "cli/CalcOutput.h"
#include "core/Text.h"
#include "refdata/KeptTables.h"
#include "refdata/ReferenceData.h"
#include "refdata/UserFigures.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QTextStream>
#include <memory>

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
        "  --format ВИД       table — таблица (по умолчанию на терминале), csv (по умолчанию в файл или\n"
        "                     канал), json — массив, по объекту на отливку в порядке ввода; значения названы\n"
        "                     как ячейки таблицы результатов (klastochn1, DopRazmer1 …) и записаны, как их\n"
        "                     показывает окно (с десятичной запятой)\n"
        "  --database ПУТЬ    справочная база данных (файл Access или SQLite); без него — Data.mdb из\n"
        "                     текущей папки, иначе встроенные справочные данные рядом с программой\n"
        "  -h, --help         эта справка\n"
        "\n"
        "Значения, которых нет в справочной базе, берутся из ваших собственных значений, введённых в окне\n"
        "программы (файл только читается). Недостающее значение не запрашивается: отливка получает\n"
        "сообщение об ошибке, остальные рассчитываются.\n"
        "\n"
        "Код завершения: 0 — рассчитаны все отливки; 1 — некоторые не рассчитаны (причина — в их строке\n"
        "или объекте); 2 — ошибка в параметрах, в заголовке файла, файл не читается или база данных не\n"
        "открывается.\n");
}

namespace {

QByteArray readBatchContent(const QString &name, QIODevice &in)
{
    if (name == QLatin1String("-"))
        return in.readAll();
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        throw UsageError(QStringLiteral("Файл «%1» не читается: %2")
                             .arg(text::pathExcerpt(QDir::toNativeSeparators(name)), file.errorString()));
    return file.readAll();
}

} // namespace

int runCalc(const QStringList &arguments, const CalcContext &context, CalcStreams &streams)
{
    CalcArguments parsed;
    QList<BatchLine> batch;
    try {
        parsed = parseCalcArguments(arguments);
        if (parsed.help) {
            streams.out << calcHelp();
            return kAllComputed;
        }
        if (!parsed.batch.isEmpty())
            batch = readBatch(readBatchContent(parsed.batch, streams.in));
    } catch (const TochlitError &e) {
        streams.err << QStringLiteral("tochlit-calc: ") << e.message() << '\n'
                    << QStringLiteral("Справка: tochlit-calc --help") << '\n';
        return kUsageError;
    }

    std::unique_ptr<UserFigures> own;
    std::unique_ptr<ReferenceData> store;
    try {
        ReferenceData::Database database =
            chooseDatabase(context.currentFolder, context.programFolder, parsed.database);
        // Each table is read once per run.
        database.store = std::make_unique<KeptTables>(std::move(database.store));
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

    QList<CastingOutcome> outcomes;
    if (parsed.batch.isEmpty()) {
        outcomes << computeOutcome(parsed.casting, 0, *store);
    } else {
        outcomes.reserve(batch.size());
        for (const BatchLine &line : batch)
            outcomes << (line.problem.isEmpty() ? computeOutcome(line.record, line.line, *store)
                                                : unreadableLine(line.line, line.problem));
    }

    Format format = parsed.format;
    if (format == Format::ByTerminal)
        format = context.outputIsTerminal ? Format::Table : Format::Csv;
    switch (format) {
    case Format::Table:
    case Format::ByTerminal:
        writeTable(streams.out, outcomes, store->describe(),
                   own && own->count() > 0 ? QDir::toNativeSeparators(own->path()) : QString());
        break;
    case Format::Csv: writeCsv(streams.out, outcomes); break;
    case Format::Json: writeJson(streams.out, outcomes); break;
    }
    streams.out.flush();

    QStringList failed;
    for (const CastingOutcome &outcome : outcomes)
        if (!outcome.computed())
            failed << (outcome.line > 0 ? QString::number(outcome.line) : QString());
    if (failed.isEmpty())
        return kAllComputed;
    // A batch ends with a count of the castings not computed; the error of a single casting is
    // said on the error output when the table (which shows it) is not what was written.
    if (parsed.batch.isEmpty()) {
        if (format != Format::Table)
            streams.err << QStringLiteral("tochlit-calc: отливка не рассчитана: ") << outcomes.first().error << '\n';
    } else {
        streams.err << QStringLiteral("tochlit-calc: не рассчитано отливок: %1 из %2 (%3 %4)")
                           .arg(failed.size())
                           .arg(outcomes.size())
                           .arg(failed.size() == 1 ? QStringLiteral("строка") : QStringLiteral("строки"),
                                failed.join(QStringLiteral(", ")))
                    << '\n';
    }
    return kSomeNotComputed;
}

} // namespace cli
