#include "cli/CalcArguments.h"

#include "core/Text.h"

#include <QSet>

namespace cli {

namespace {

QString optionList(const QStringList &names)
{
    QStringList options;
    for (const QString &name : names)
        options << QStringLiteral("--") + name;
    return options.join(QStringLiteral(", "));
}

} // namespace

CalcArguments parseCalcArguments(const QStringList &arguments)
{
    CalcArguments parsed;
    const QStringList other = {QStringLiteral("database"), QStringLiteral("batch"), QStringLiteral("format")};
    QSet<QString> seen;
    QString format;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("-h") || argument == QLatin1String("--help")) {
            parsed.help = true;
            continue;
        }
        if (!argument.startsWith(QLatin1String("--")))
            throw UsageError(QStringLiteral("Лишний аргумент «%1»: значения задаются после имени параметра, например "
                                            "--size 500")
                                 .arg(text::excerpt(argument)));
        QString name = argument.mid(2);
        QString value;
        bool hasValue = false;
        if (const qsizetype eq = name.indexOf(QLatin1Char('=')); eq >= 0) {
            value = name.mid(eq + 1);
            name = name.left(eq);
            hasValue = true;
        }
        if (!castingFieldNames().contains(name) && !other.contains(name))
            throw UsageError(QStringLiteral("Неизвестный параметр «%1»").arg(text::excerpt(argument)));
        if (!hasValue) {
            // A value may start with "-" ("-" itself is the standard input), but not with "--".
            if (i + 1 >= arguments.size() || arguments.at(i + 1).startsWith(QLatin1String("--")))
                throw UsageError(QStringLiteral("У параметра --%1 нет значения").arg(name));
            value = arguments.at(++i);
        }
        if (seen.contains(name))
            throw UsageError(QStringLiteral("Параметр --%1 задан дважды").arg(name));
        seen.insert(name);
        if (name == QLatin1String("database"))
            parsed.database = value;
        else if (name == QLatin1String("batch"))
            parsed.batch = value;
        else if (name == QLatin1String("format"))
            format = value;
        else
            parsed.casting.insert(name, value);
    }
    if (parsed.help)
        return parsed;

    if (format == QLatin1String("table"))
        parsed.format = Format::Table;
    else if (format == QLatin1String("csv"))
        parsed.format = Format::Csv;
    else if (format == QLatin1String("json"))
        parsed.format = Format::Json;
    else if (seen.contains(QStringLiteral("format")))
        throw UsageError(QStringLiteral("Неизвестный формат «%1»: table, csv или json").arg(text::excerpt(format)));

    if (seen.contains(QStringLiteral("batch"))) {
        if (parsed.batch.isEmpty())
            throw UsageError(QStringLiteral("У параметра --batch нет имени файла («-» — стандартный ввод)"));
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
