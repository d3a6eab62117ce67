// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CalcOutput.h"

#include "core/Csv.h"
#include "core/Text.h"
#include "engine/ResultRows.h"

#include <QHash>
#include <QTextStream>

namespace cli {

namespace {

// An input's values as the table and CSV show them: the nominal sizes separated by "; ".
QString echoedText(const EchoedInput &input) { return input.values.join(QStringLiteral("; ")); }

// The inputs in words.
QString inputsLine(const QList<EchoedInput> &inputs)
{
    // An input whose value text is empty is left out of the line. A name not in this table gets an
    // empty label.
    static const QHash<QString, QString> labels = {
        {"process", "процесс"},          {"alloy", "сплав"},  {"size", "размер"},
        {"thickness", "толщина"},        {"length", "длина"}, {"mould", "форма"},
        {"treatment", "термообработка"}, {"mass", "масса"},   {"nominal", "номинальные"},
        {"machining", "обработка"},
    };
    QStringList pieces;
    for (const EchoedInput &in : inputs) {
        const QString value = echoedText(in);
        if (!value.isEmpty())
            pieces << labels.value(in.name) + QLatin1Char(' ') + text::excerpt(value);
    }
    return pieces.join(QStringLiteral(", "));
}

// Pads with spaces up to `width` and never cuts: "12" at width 6 becomes "12    ".
QString padded(const QString &text, qsizetype width)
{
    return text + QString(qMax<qsizetype>(0, width - text.size()), QLatin1Char(' '));
}

// Appends the text as a JSON string.
void appendJsonString(QString &out, const QString &text)
{
    // Runs of characters that need no escape are copied in one piece by flush(). Non-ASCII
    // characters are copied as they are.
    out += QLatin1Char('"');
    qsizetype plain = 0; // the start of the characters not yet appended, which need no escape
    const auto flush = [&](qsizetype upTo) { out += QStringView(text).mid(plain, upTo - plain); };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c >= 0x20 && c != u'"' && c != u'\\')
            continue;
        flush(i);
        plain = i + 1;
        switch (c) {
        case u'"': out += QLatin1String("\\\""); break;
        case u'\\': out += QLatin1String("\\\\"); break;
        case u'\n': out += QLatin1String("\\n"); break;
        case u'\r': out += QLatin1String("\\r"); break;
        case u'\t': out += QLatin1String("\\t"); break;
        default: out += QStringLiteral("\\u%1").arg(int(c), 4, 16, QLatin1Char('0'));
        }
    }
    flush(text.size());
    out += QLatin1Char('"');
}

// The figure a text shows, as a JSON number: the text itself with the decimal point for the
// comma, when the text is a number and so reads as a JSON number; nothing otherwise.
bool appendJsonNumber(QString &out, const QString &shown)
{
    // JSON: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
    const qsizetype n = shown.size();
    qsizetype i = 0;
    // Only ASCII digits count, because QChar::isDigit also accepts digits of other scripts.
    const auto digit = [&](qsizetype at) { return at < n && shown.at(at).isDigit() && shown.at(at).unicode() < 128; };
    if (i < n && shown.at(i) == QLatin1Char('-'))
        ++i;
    if (!digit(i))
        return false;
    // A leading 0 stands alone: for "012", the scan stops at "1", which is not the end, so the
    // text is not a number.
    if (shown.at(i) == QLatin1Char('0'))
        ++i;
    else
        while (digit(i))
            ++i;
    // The decimal separator is the comma, as the window shows it: "2,5" is written as 2.5. A text
    // with a point, such as "2.5", fails the check below and is written as a string.
    if (i < n && shown.at(i) == QLatin1Char(',')) {
        ++i;
        if (!digit(i))
            return false;
        while (digit(i))
            ++i;
    }
    if (i < n && (shown.at(i) == QLatin1Char('e') || shown.at(i) == QLatin1Char('E'))) {
        ++i;
        if (i < n && (shown.at(i) == QLatin1Char('+') || shown.at(i) == QLatin1Char('-')))
            ++i;
        if (!digit(i))
            return false;
        while (digit(i))
            ++i;
    }
    if (i != n)
        return false;
    const qsizetype start = out.size();
    out += shown;
    // The scan allows at most one comma, so replacing the first one after `start` converts the
    // whole number.
    if (const qsizetype comma = out.indexOf(QLatin1Char(','), start); comma >= 0)
        out[comma] = QLatin1Char('.');
    return true;
}

// A figure as JSON: null when not determined, a number when its text is one (a class never), the
// text otherwise.
void appendJsonFigure(QString &out, const QString &shown, bool isClass)
{
    // The text the window shows for an undetermined value becomes JSON null.
    if (shown == kNotDetermined)
        out += QLatin1String("null");
    else if (isClass || !appendJsonNumber(out, shown))
        appendJsonString(out, shown);
}

void appendJsonInput(QString &out, const EchoedInput &in)
{
    const auto value = [&](const QString &t) {
        // Inputs flagged as numbers are written as numbers when their text is one; all other
        // inputs become strings.
        if (!in.numbers || !appendJsonNumber(out, t))
            appendJsonString(out, t);
    };
    if (!in.list) {
        // A single-valued input with no values writes "" (an empty string).
        value(in.values.value(0));
        return;
    }
    // A list input is always an array, even with a single value.
    out += QLatin1Char('[');
    for (qsizetype i = 0; i < in.values.size(); ++i) {
        if (i > 0)
            out += QLatin1String(", ");
        value(in.values.at(i));
    }
    out += QLatin1Char(']');
}

class TableWriter : public OutcomeWriter {
public:
    // The header names the reference data, and the user's own figures file when one is given.
    TableWriter(QTextStream &out, const QString &database, const QString &ownFigures) : m_out(out)
    {
        m_out << QStringLiteral("Справочные данные: ") << database << '\n';
        if (!ownFigures.isEmpty())
            m_out << QStringLiteral("Собственные значения пользователя: ") << ownFigures << '\n';
        m_out << '\n';
    }

    void write(const CastingOutcome &outcome) override
    {
        // The number counts every casting written, failed ones included.
        m_out << QStringLiteral("Отливка %1").arg(++m_number);
        if (outcome.line > 0)
            m_out << QStringLiteral(" (строка %1)").arg(outcome.line);
        const QString inputs = inputsLine(outcome.inputs);
        m_out << (inputs.isEmpty() ? QString() : QStringLiteral(": ") + inputs) << '\n';
        if (!outcome.computed()) {
            // A message of several lines (the cell of the standard it names) stays under its heading.
            QString error = outcome.error;
            // Each following line of the message is indented four spaces, under the heading.
            error.replace(QLatin1Char('\n'), QStringLiteral("\n    "));
            m_out << QStringLiteral("  Не рассчитана: ") << error << "\n\n";
            return;
        }
        // Set once any casting uses an own figure; finish() then adds the footnote for "*".
        m_anyOwn = m_anyOwn || outcome.anyOwn();

        QHash<QString, QString> text;
        const QList<ResultCell> &cells = outputCells();
        for (qsizetype i = 0; i < cells.size(); ++i)
            text.insert(cells.at(i).cell,
                        outcome.own.at(i) ? outcome.cells.at(i) + QLatin1Char('*') : outcome.cells.at(i));
        const int sizes = outcome.sizes;

        // The size headings come first, then each result row that has a field.
        QList<ResultRow> rows = {sizeHeadings()};
        for (const ResultRow &row : resultRows())
            if (!row.field.isEmpty())
                rows << row;
        qsizetype nameWidth = 0;
        // Per-size columns are at least 6 characters wide, widened to the longest value among the
        // sizes this casting has.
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
            // trimmed() drops the padding at the line's end; the two-space indent is then put
            // back.
            m_out << line.trimmed().prepend(QStringLiteral("  ")) << '\n';
        }
        m_out << '\n';
    }

    void finish() override
    {
        if (m_anyOwn)
            m_out << QStringLiteral("* — собственное значение пользователя, а не справочных данных\n");
    }

private:
    QTextStream &m_out;
    int m_number = 0;
    bool m_anyOwn = false;
};

class CsvWriter : public OutcomeWriter {
public:
    explicit CsvWriter(QTextStream &out) : m_out(out)
    {
        // The header holds the casting fields, the output cells for four sizes, and an error
        // column. A byte-order mark comes first.
        QStringList header = castingFieldNames();
        header << outputCellNames(4) << QStringLiteral("error");
        m_out << kCsvByteOrderMark << csvLine(header);
    }

    void write(const CastingOutcome &outcome) override
    {
        QStringList fields;
        fields.reserve(castingFieldNames().size() + outputCells().size() + 1);
        // Inputs are looked up by name, so the columns keep the header's order whatever order the
        // inputs come in. An input absent from the outcome gives an empty field.
        for (const QString &name : castingFieldNames()) {
            QString value;
            for (const EchoedInput &in : outcome.inputs)
                if (in.name == name)
                    value = echoedText(in);
            fields << value;
        }
        for (qsizetype i = 0; i < outputCells().size(); ++i)
            fields << outcome.cells.value(i);
        fields << outcome.error;
        m_out << csvLine(fields);
    }

    void finish() override {}

private:
    QTextStream &m_out;
};

// JSON, pretty (an array, each object over lines) or as JSON Lines (an object a line).
class JsonWriter : public OutcomeWriter {
public:
    JsonWriter(QTextStream &out, bool lines) : m_out(out), m_lines(lines)
    {
        // The names, quoted with what stands before and after them, are written once here: every
        // casting writes the same ones.
        const QString between = m_lines ? QStringLiteral(", ") : QStringLiteral(",\n    ");
        // Built from outputCells() in its order, so the entry at index i matches the cell at index
        // i in write().
        for (const ResultCell &cell : outputCells()) {
            QString name = between;
            appendJsonString(name, cell.cell);
            m_cellNames << name + QStringLiteral(": ");
        }
        for (const QString &input : castingFieldNames()) {
            QString name;
            appendJsonString(name, input);
            m_inputNames.insert(input, name + QStringLiteral(": "));
        }
        m_errorName = between + QStringLiteral("\"error\": ");
    }

    void write(const CastingOutcome &outcome) override
    {
        // Each casting's object is put together apart and written at once.
        m_object.clear();
        // In the pretty form, the array opens before the first object and a comma goes before each
        // later one.
        if (!m_lines)
            m_object += m_count == 0 ? QLatin1String("[\n  ") : QLatin1String(",\n  ");
        ++m_count;
        m_object += m_lines ? QLatin1String("{\"inputs\": {") : QLatin1String("{\n    \"inputs\": {");
        for (qsizetype i = 0; i < outcome.inputs.size(); ++i) {
            if (i > 0)
                m_object += QLatin1String(", ");
            const EchoedInput &input = outcome.inputs.at(i);
            // An input name outside castingFieldNames is quoted on the spot.
            if (const auto name = m_inputNames.constFind(input.name); name != m_inputNames.constEnd()) {
                m_object += *name;
            } else {
                appendJsonString(m_object, input.name);
                m_object += QLatin1String(": ");
            }
            appendJsonInput(m_object, input);
        }
        m_object += QLatin1Char('}');
        if (outcome.computed()) {
            const QList<ResultCell> &cells = outputCells();
            for (qsizetype i = 0; i < cells.size(); ++i) {
                const ResultCell &cell = cells.at(i);
                // Cells for sizes past the casting's count are left out: with two nominal sizes,
                // the cells of sizes 3 and 4 do not appear.
                if (cell.size > outcome.sizes)
                    continue;
                m_object += m_cellNames.at(i);
                appendJsonFigure(m_object, outcome.cells.at(i), cell.isClass);
            }
        } else {
            m_object += m_errorName;
            appendJsonString(m_object, outcome.error);
        }
        m_object += m_lines ? QLatin1String("}\n") : QLatin1String("\n  }");
        m_out << m_object;
    }

    void finish() override
    {
        // A pretty array with no objects is written as "[]"; JSON Lines writes nothing for it.
        if (!m_lines)
            m_out << (m_count == 0 ? "[]\n" : "\n]\n");
    }

private:
    QTextStream &m_out;
    bool m_lines = false;
    int m_count = 0;
    QString m_object;
    QStringList m_cellNames;               // per output cell: the separator, the quoted name, ": "
    QHash<QString, QString> m_inputNames;  // per input: the quoted name and ": "
    QString m_errorName;
};

} // namespace

std::unique_ptr<OutcomeWriter> outcomeWriter(Format format, QTextStream &out, const QString &database,
                                             const QString &ownFigures)
{
    // Table and ByTerminal both give the table. Only the table uses the database and own-figures
    // texts.
    switch (format) {
    case Format::Csv: return std::make_unique<CsvWriter>(out);
    case Format::Json: return std::make_unique<JsonWriter>(out, false);
    case Format::JsonLines: return std::make_unique<JsonWriter>(out, true);
    case Format::Table:
    case Format::ByTerminal: break;
    }
    return std::make_unique<TableWriter>(out, database, ownFigures);
}

} // namespace cli
