#include "cli/CalcOutput.h"

#include "engine/ResultRows.h"

#include <QHash>
#include <QTextStream>

namespace cli {

namespace {

// The inputs in words, as given.
QString inputsLine(const CastingRecord &inputs)
{
    static const QList<QPair<const char *, const char *>> labels = {
        {"process", "процесс"},          {"alloy", "сплав"},  {"size", "размер"},
        {"thickness", "толщина"},        {"length", "длина"}, {"mould", "форма"},
        {"treatment", "термообработка"}, {"mass", "масса"},   {"nominal", "номинальные"},
        {"machining", "обработка"},
    };
    QStringList pieces;
    for (const auto &[name, label] : labels) {
        const QString value = inputs.value(QString::fromLatin1(name));
        if (!value.isEmpty())
            pieces << QString::fromUtf8(label) + QLatin1Char(' ') + value;
    }
    return pieces.join(QStringLiteral(", "));
}

QString padded(const QString &text, qsizetype width)
{
    return text + QString(qMax<qsizetype>(0, width - text.size()), QLatin1Char(' '));
}

QString csvField(const QString &text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char(';')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Appends the text as a JSON string.
void appendJson(QString &out, const QString &text)
{
    out += QLatin1Char('"');
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"': out += QStringLiteral("\\\""); break;
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
}

void writeTableOf(QTextStream &out, const CastingOutcome &outcome, int number)
{
    out << QStringLiteral("Отливка %1").arg(number);
    if (outcome.line > 0)
        out << QStringLiteral(" (строка %1)").arg(outcome.line);
    const QString inputs = inputsLine(outcome.inputs);
    out << (inputs.isEmpty() ? QString() : QStringLiteral(": ") + inputs) << '\n';
    if (!outcome.computed()) {
        // A message of several lines (the cell of the standard it names) stays under its heading.
        QString error = outcome.error;
        error.replace(QLatin1Char('\n'), QStringLiteral("\n    "));
        out << QStringLiteral("  Не рассчитана: ") << error << "\n\n";
        return;
    }

    QHash<QString, QString> text;
    for (const auto &[cell, value] : outcome.cells)
        text.insert(cell, outcome.ownCells.contains(cell) ? value + QLatin1Char('*') : value);
    const int sizes = outcome.sizes;

    QList<ResultRow> rows = {sizeHeadings()};
    for (const ResultRow &row : resultRows())
        if (!row.field.isEmpty())
            rows << row;
    qsizetype nameWidth = 0;
    qsizetype columnWidth = 6;
    for (const ResultRow &row : rows) {
        nameWidth = qMax(nameWidth, row.name.size());
        if (row.perSize)
            for (int k = 1; k <= sizes; ++k)
                columnWidth = qMax(columnWidth, text.value(row.cell + QString::number(k)).size());
    }
    for (const ResultRow &row : rows) {
        QString line = QStringLiteral("  ") + padded(row.name, nameWidth);
        if (row.perSize) {
            for (int k = 1; k <= sizes; ++k)
                line += QStringLiteral("  ") + padded(text.value(row.cell + QString::number(k)), columnWidth);
        } else {
            line += QStringLiteral("  ") + text.value(row.cell);
        }
        out << line.trimmed().prepend(QStringLiteral("  ")) << '\n';
    }
    out << '\n';
}

} // namespace

void writeTable(QTextStream &out, const QList<CastingOutcome> &outcomes, const QString &database,
                const QString &ownFigures)
{
    out << QStringLiteral("Справочные данные: ") << database << '\n';
    if (!ownFigures.isEmpty())
        out << QStringLiteral("Собственные значения пользователя: ") << ownFigures << '\n';
    out << '\n';
    bool anyOwn = false;
    for (qsizetype i = 0; i < outcomes.size(); ++i) {
        writeTableOf(out, outcomes.at(i), int(i + 1));
        anyOwn = anyOwn || !outcomes.at(i).ownCells.isEmpty();
    }
    if (anyOwn)
        out << QStringLiteral("* — собственное значение пользователя, а не справочных данных\n");
}

void writeCsv(QTextStream &out, const QList<CastingOutcome> &outcomes)
{
    const QStringList cells = outputCellNames(4);
    QStringList header = castingFieldNames();
    header << cells << QStringLiteral("error");
    out << header.join(QLatin1Char(',')) << '\n';
    for (const CastingOutcome &outcome : outcomes) {
        QStringList fields;
        for (const QString &name : castingFieldNames())
            fields << csvField(outcome.inputs.value(name));
        QHash<QString, QString> text;
        for (const auto &[cell, value] : outcome.cells)
            text.insert(cell, value);
        for (const QString &cell : cells)
            fields << csvField(text.value(cell));
        fields << csvField(outcome.error);
        out << fields.join(QLatin1Char(',')) << '\n';
    }
}

void writeJson(QTextStream &out, const QList<CastingOutcome> &outcomes)
{
    // Each casting's object is put together apart and written at once.
    QString object;
    out << "[";
    for (qsizetype i = 0; i < outcomes.size(); ++i) {
        const CastingOutcome &outcome = outcomes.at(i);
        object.clear();
        object += i == 0 ? QStringLiteral("\n  {\n    \"inputs\": {") : QStringLiteral(",\n  {\n    \"inputs\": {");
        bool first = true;
        for (const QString &name : castingFieldNames()) {
            const auto given = outcome.inputs.constFind(name);
            if (given == outcome.inputs.constEnd())
                continue;
            if (!first)
                object += QStringLiteral(", ");
            appendJson(object, name);
            object += QStringLiteral(": ");
            appendJson(object, *given);
            first = false;
        }
        object += QLatin1Char('}');
        const QStringList inUse = outputCellNames(outcome.sizes);
        for (const auto &[cell, value] : outcome.cells) {
            if (!inUse.contains(cell))
                continue;
            object += QStringLiteral(",\n    ");
            appendJson(object, cell);
            object += QStringLiteral(": ");
            appendJson(object, value);
        }
        if (!outcome.computed()) {
            object += QStringLiteral(",\n    \"error\": ");
            appendJson(object, outcome.error);
        }
        object += QStringLiteral("\n  }");
        out << object;
    }
    out << (outcomes.isEmpty() ? "]\n" : "\n]\n");
}

} // namespace cli
