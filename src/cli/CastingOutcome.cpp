// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CastingOutcome.h"

#include "core/Errors.h"
#include "engine/CastingSteps.h"
#include "engine/InputLimits.h"
#include "engine/ResultRows.h"
#include "engine/WholeCasting.h"
#include "worksheet/Worksheet.h"

namespace cli {

namespace {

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
    // With no place known, the message stands alone.
    return place.isEmpty() ? message : place + QStringLiteral(": ") + message;
}

} // namespace

const QList<ResultCell> &outputCells()
{
    // Built once. First come the whole-casting rows that have a field. Then, for each k from 1 to
    // 4, come that size's heading followed by its per-size rows.
    static const QList<ResultCell> cells = [] {
        QList<ResultCell> c;
        for (const ResultRow &row : resultRows())
            if (!row.perSize && !row.field.isEmpty())
                c.append(cellOf(row));
        for (int k = 1; k <= 4; ++k) {
            c.append(cellOf(sizeHeadings(), k));
            for (const ResultRow &row : resultRows())
                if (row.perSize)
                    c.append(cellOf(row, k));
        }
        return c;
    }();
    return cells;
}

QStringList outputCellNames(int sizes)
{
    QStringList names;
    for (const ResultCell &c : outputCells())
        if (c.size <= sizes)
            names << c.cell;
    return names;
}

CastingOutcome computeOutcome(const CastingRecord &inputs, int line, RefStore &store)
{
    CastingOutcome outcome;
    outcome.line = line;
    try {
        engine::CastingInput read;
        // If reading fails, the inputs are echoed as given before the error is rethrown to the
        // outer handler, so the outcome still shows what was given.
        try {
            read = castingInputOf(inputs);
        } catch (const engine::InputError &) {
            outcome.inputs = echoedInputs(inputs, nullptr);
            throw;
        }
        // engine::calculateCasting(), its calculation echoed.
        const engine::Calculation calculation = engine::calculationOf(read);
        // The inputs are echoed before the limits are checked, so a casting refused by
        // checkInputs() still echoes them normalised.
        outcome.inputs = echoedInputs(inputs, &calculation);
        engine::checkInputs(calculation);
        const Worksheet ws = engine::runSteps(calculation, store);
        outcome.sizes = engine::nominalSizesInUse(ws);
        shownCells(ws, outputCells(), outcome.cells, outcome.own);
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
