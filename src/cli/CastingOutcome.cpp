#include "cli/CastingOutcome.h"

#include "core/Errors.h"
#include "engine/CastingSteps.h"
#include "engine/ResultRows.h"
#include "engine/WholeCasting.h"
#include "worksheet/Worksheet.h"

namespace cli {

namespace {

// The cells in the output's order (outputCellNames()), with the fields they show.
QList<ResultCell> cellsBySize(int sizes)
{
    QList<ResultCell> cells;
    for (const ResultRow &row : resultRows())
        if (!row.perSize && !row.field.isEmpty())
            cells.append(cellOf(row));
    for (int k = 1; k <= sizes; ++k) {
        cells.append(cellOf(sizeHeadings(), k));
        for (const ResultRow &row : resultRows())
            if (row.perSize)
                cells.append(cellOf(row, k));
    }
    return cells;
}

QString where(int line, const QString &input)
{
    QStringList pieces;
    if (line > 0)
        pieces << QStringLiteral("строка %1").arg(line);
    if (!input.isEmpty())
        pieces << (line > 0 ? QStringLiteral("поле ") + input : QStringLiteral("--") + input);
    return pieces.join(QStringLiteral(", "));
}

QString located(int line, const QString &input, const QString &message)
{
    const QString place = where(line, input);
    return place.isEmpty() ? message : place + QStringLiteral(": ") + message;
}

} // namespace

QStringList outputCellNames(int sizes)
{
    QStringList names;
    for (const ResultCell &c : cellsBySize(sizes))
        names << c.cell;
    return names;
}

CastingOutcome computeOutcome(const CastingRecord &inputs, int line, RefStore &store)
{
    CastingOutcome outcome;
    outcome.line = line;
    outcome.inputs = inputs;
    try {
        const Worksheet ws = engine::calculateCasting(castingInputOf(inputs), store);
        outcome.sizes = engine::nominalSizesInUse(ws);
        for (const ResultCell &c : cellsBySize(4)) {
            outcome.cells.append({c.cell, shownText(ws, c)});
            if (shownOwn(ws, c))
                outcome.ownCells << c.cell;
        }
    } catch (const engine::InputError &e) {
        outcome.error = located(line, fieldName(e.field()), e.message());
    } catch (const TochlitError &e) {
        outcome.error = located(line, QString(), e.message());
    }
    return outcome;
}

CastingOutcome unreadableLine(int line, const QString &problem)
{
    CastingOutcome outcome;
    outcome.line = line;
    outcome.error = located(line, QString(), problem);
    return outcome;
}

} // namespace cli
