// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CalcArguments.h"

#include "core/Text.h"

#include <QCommandLineParser>

namespace cli {

namespace {

// Writes each name with two leading dashes and joins them with ", ". For example, {"mass",
// "nominal"} gives "--mass, --nominal". The messages about missing casting options and about
// casting options given beside --batch use it.
QString optionList(const QStringList &names)
{
    QStringList options;
    for (const QString &name : names)
        options << QStringLiteral("--") + name;
    return options.join(QStringLiteral(", "));
}

// The formats by the name --format takes.
const QList<QPair<QString, Format>> &formatNames()
{
    // Built once and kept. Its order is the order in which the known names are listed when
    // --format gets an unknown one. Format::ByTerminal has no name here, so it can only be the
    // default, never chosen by the user.
    static const QList<QPair<QString, Format>> names = {
        {QStringLiteral("table"), Format::Table},
        {QStringLiteral("csv"), Format::Csv},
        {QStringLiteral("json"), Format::Json},
        {QStringLiteral("jsonl"), Format::JsonLines},
    };
    return names;
}

} // namespace

CalcArguments parseCalcArguments(const QStringList &arguments)
{
    // Every casting field plus these three options takes a value; --help and --version do not.
    const QStringList other = {QStringLiteral("database"), QStringLiteral("batch"), QStringLiteral("format")};
    const QStringList valued = castingFieldNames() + other;
    QCommandLineParser parser;
    // Options that come after a stray positional word are still read as options. So the stray word
    // is the error reported below, not the options that follow it.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    parser.addOption(help);
    parser.addOption(version);
    // Each valued option's value name is its own name.
    for (const QString &name : valued)
        parser.addOption(QCommandLineOption(name, QString(), name));

    // The parser's own messages are English: each failure is said here in Russian.
    if (!parser.parse(QStringList{QStringLiteral("tochlit-calc")} + arguments)) {
        // An unknown option is reported before anything else. A one-letter name is shown with a
        // single dash, a longer one with two.
        if (!parser.unknownOptionNames().isEmpty()) {
            const QString name = parser.unknownOptionNames().first();
            throw UsageError(
                QStringLiteral("Неизвестный параметр «%1»")
                    .arg(text::excerpt((name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name)));
        }
        // A flag given a value with "=" (for example --help=yes) makes the parser fail. It is
        // found by scanning the raw arguments for "--help=" or "--version=".
        for (const QString &flag : {QStringLiteral("help"), QStringLiteral("version")})
            for (const QString &argument : arguments)
                if (argument.startsWith(QStringLiteral("--") + flag + QLatin1Char('=')))
                    throw UsageError(QStringLiteral("У параметра --%1 не бывает значения").arg(flag));
        // What remains is an option at the end, without its value.
        throw UsageError(
            QStringLiteral("У параметра %1 нет значения").arg(text::excerpt(arguments.value(arguments.size() - 1))));
    }
    CalcArguments parsed;
    parsed.help = parser.isSet(help);
    parsed.version = parser.isSet(version);
    // Help or version wins over everything else: missing or excess casting options are not checked
    // then.
    if (parsed.help || parsed.version)
        return parsed;
    if (!parser.positionalArguments().isEmpty())
        throw UsageError(QStringLiteral("Лишний аргумент «%1»: значения задаются после имени параметра, например "
                                        "--size 500")
                             .arg(text::excerpt(parser.positionalArguments().first())));
    // Collects the valued options given exactly once, in the order of the list of valued options.
    QStringList seen;
    for (const QString &name : valued) {
        const QStringList values = parser.values(name);
        if (values.isEmpty())
            continue;
        // For example, "--size 500 --size 600" is refused rather than taking one of the two
        // values.
        if (values.size() > 1)
            throw UsageError(QStringLiteral("Параметр --%1 задан дважды").arg(name));
        // A value may start with "-" ("-" itself is the standard input), but not with "--": that is
        // the next option, and this one has no value.
        if (values.first().startsWith(QLatin1String("--")))
            throw UsageError(QStringLiteral("У параметра --%1 нет значения").arg(name));
        // Every valued option except database, batch and format goes into the casting record,
        // keyed by its name.
        seen << name;
        if (name == QLatin1String("database"))
            parsed.database = values.first();
        else if (name == QLatin1String("batch"))
            parsed.batch = values.first();
        else if (name != QLatin1String("format"))
            parsed.casting.insert(name, values.first());
    }

    // The format name must match exactly, case included, so "JSON" is an unknown format.
    if (seen.contains(QStringLiteral("format"))) {
        const QString format = parser.value(QStringLiteral("format"));
        QStringList known;
        bool found = false;
        for (const auto &[name, value] : formatNames()) {
            known << name;
            if (name == format) {
                parsed.format = value;
                found = true;
            }
        }
        if (!found)
            throw UsageError(QStringLiteral("Неизвестный формат «%1»: %2")
                                 .arg(text::excerpt(format), known.join(QStringLiteral(", "))));
    }

    if (seen.contains(QStringLiteral("batch"))) {
        // Catches "--batch=" with nothing after the "=".
        if (parsed.batch.isEmpty())
            throw UsageError(QStringLiteral("У параметра --batch нет имени файла («-» — стандартный ввод)"));
        // Casting options beside --batch are named in the order of castingFieldNames, not in the
        // order they were given.
        if (!parsed.casting.isEmpty()) {
            QStringList given;
            for (const QString &name : castingFieldNames())
                if (parsed.casting.contains(name))
                    given << name;
            throw UsageError(QStringLiteral("С --batch отливки задаются столбцами файла, а не параметрами: %1")
                                 .arg(optionList(given)));
        }
        return parsed;
    }
    // Without a batch, the casting needs every field. If none is given, the message also offers
    // --batch; if some are missing, the wording is singular or plural by their count.
    QStringList missing;
    for (const QString &name : castingFieldNames())
        if (!parsed.casting.contains(name))
            missing << name;
    if (missing.size() == castingFieldNames().size())
        throw UsageError(
            QStringLiteral("Не задана отливка: нужны параметры %1 или --batch ФАЙЛ").arg(optionList(missing)));
    if (!missing.isEmpty())
        throw UsageError(
            QStringLiteral("Не %1 %2")
                .arg(missing.size() == 1 ? QStringLiteral("задан параметр") : QStringLiteral("заданы параметры"),
                     optionList(missing)));
    return parsed;
}

} // namespace cli
