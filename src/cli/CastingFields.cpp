// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CastingFields.h"

#include "core/Text.h"
#include "standard/AlloyGroups.h"
#include "standard/ProcessCatalogue.h"

#include <QList>
#include <algorithm>
#include <optional>

namespace cli {

namespace {

using engine::InputError;
using engine::InputField;

// Pairs an engine input with the name it has as an option and as a batch-file column.
struct Field {
    InputField field;
    const char *name;
};

// The order here sets the order of castingFieldNames() and of echoedInputs(). fieldName() relies
// on index i here being index i of castingFieldNames(), which holds because that list is built
// from this array in order.
const Field kFields[] = {
    {InputField::Process, "process"},     {InputField::Alloy, "alloy"},   {InputField::OverallSize, "size"},
    {InputField::Thickness, "thickness"}, {InputField::Length, "length"}, {InputField::Mould, "mould"},
    {InputField::Treatment, "treatment"}, {InputField::Mass, "mass"},     {InputField::NominalSizes, "nominal"},
    {InputField::Machining, "machining"},
};

// A choice and the words that name it; the first English and the first Russian word are the ones
// the help and the messages name.
template <class T>
struct Word {
    T value;
    QStringList words;
};

// Built once, on first call. Each entry needs at least two words, an English one and then a
// Russian one, because wordOf() names a choice by words.at(0) and words.at(1).
const QList<Word<engine::Mould>> &mouldWords()
{
    static const QList<Word<engine::Mould>> words = {
        {engine::Mould::Multiple, {"multiple", "многократные", "многократная", "многократные формы"}},
        {engine::Mould::Single, {"single", "разовые", "разовая", "разовые формы"}},
    };
    return words;
}

// Matching is exact after case folding, so "нет" and "без" are simply further spellings of
// NotHeatTreated.
const QList<Word<engine::Treatment>> &treatmentWords()
{
    static const QList<Word<engine::Treatment>> words = {
        {engine::Treatment::NotHeatTreated,
         {"none", "нетермообрабатываемые", "нет", "без", "нетермообрабатываемые отливки"}},
        {engine::Treatment::HeatTreatedStraightened,
         {"straightened", "термообработанные", "правка", "термообработанные после правки",
          "термообработанные отливки после правки"}},
    };
    return words;
}

// "semi-finish" comes after the Russian word, so the help and the messages name SemiFinish as
// "semi (получистовая)".
const QList<Word<engine::Machining>> &machiningWords()
{
    static const QList<Word<engine::Machining>> words = {
        {engine::Machining::Rough, {"rough", "черновая"}},
        {engine::Machining::SemiFinish, {"semi", "получистовая", "semi-finish"}},
        {engine::Machining::Finish, {"finish", "чистовая"}},
        {engine::Machining::Fine, {"fine", "тонкая"}},
    };
    return words;
}

template <class T>
T wordOf(const QList<Word<T>> &words, InputField field, const QString &given)
{
    // Blanks are collapsed and trimmed, and the case is folded, so "  Разовые   Формы " reads as
    // "разовые формы", which is Single. The stored words must therefore be lower case with single
    // spaces, or they can never match.
    const QString sought = given.simplified().toCaseFolded();
    QStringList named;
    for (const Word<T> &w : words) {
        for (const QString &word : w.words)
            if (word == sought)
                return w.value;
        // The choices are gathered while searching, so by the time nothing has matched the message
        // lists every one, e.g. "multiple (многократные), single (разовые)".
        named << QStringLiteral("%1 (%2)").arg(w.words.at(0), w.words.at(1));
    }
    throw InputError(field, QStringLiteral("%1 «%2»: нужно %3")
                                .arg(engine::inputName(field), text::excerpt(given), named.join(QStringLiteral(", "))));
}

// The word the help names a choice by.
template <class T>
QString wordName(const QList<Word<T>> &words, T value)
{
    // Returns an empty text for a value that is not in the list.
    for (const Word<T> &w : words)
        if (w.value == value)
            return w.words.at(0);
    return QString();
}

// Only the form is checked here: `last` just fills the message, and a number outside 1 .. last
// passes on to the engine.
int numberOf(InputField field, const QString &given, int last)
{
    const QString t = given.trimmed();
    if (!text::isDigitRun(t, 9))
        throw InputError(field, QStringLiteral("%1 «%2»: нужен номер от 1 до %3")
                                    .arg(engine::inputName(field), text::excerpt(given))
                                    .arg(last));
    return t.toInt();
}

} // namespace

const QStringList &castingFieldNames()
{
    // The names are built once from kFields, on first use.
    static const QStringList names = [] {
        QStringList n;
        for (const Field &f : kFields)
            n << QString::fromLatin1(f.name);
        return n;
    }();
    return names;
}

QString fieldName(InputField field)
{
    // Returns an empty text for a field that has no entry in kFields.
    for (qsizetype i = 0; i < qsizetype(std::size(kFields)); ++i)
        if (kFields[i].field == field)
            return castingFieldNames().at(i);
    return QString();
}

engine::CastingInput castingInputOf(const CastingRecord &record)
{
    // QHash::value gives an empty text for a name not in the record, so a missing input reads as
    // empty and is refused like an empty one.
    const auto given = [&](InputField field) { return record.value(fieldName(field)); };
    engine::CastingInput in;
    // The inputs are read in this order, so the error thrown names the first input that does not
    // read. Size, thickness, length and mass pass on as text, for the engine to check.
    in.process = numberOf(InputField::Process, given(InputField::Process), int(castingProcesses().size()));
    in.alloy = numberOf(InputField::Alloy, given(InputField::Alloy), int(alloyGroups().size()));
    in.overallSize = given(InputField::OverallSize);
    in.thickness = given(InputField::Thickness);
    in.length = given(InputField::Length);
    in.mould = wordOf(mouldWords(), InputField::Mould, given(InputField::Mould));
    in.treatment = wordOf(treatmentWords(), InputField::Treatment, given(InputField::Treatment));
    in.mass = given(InputField::Mass);
    // The sizes are separated by commas, semicolons and blanks, any number of them.
    const QString sizes = given(InputField::NominalSizes);
    // `start` is the index where the current size begins, or -1 between sizes. Letting i reach
    // sizes.size() treats the end as a separator, so the last size is taken too. For example "120;
    // 50" gives "120" and "50", and ",, ;" gives no size at all.
    qsizetype start = -1;
    for (qsizetype i = 0; i <= sizes.size(); ++i) {
        const bool separator =
            i == sizes.size() || sizes[i] == QLatin1Char(',') || sizes[i] == QLatin1Char(';') || sizes[i].isSpace();
        if (separator && start >= 0) {
            in.nominalSizes << sizes.sliced(start, i - start);
            start = -1;
        } else if (!separator && start < 0) {
            start = i;
        }
    }
    in.machining = wordOf(machiningWords(), InputField::Machining, given(InputField::Machining));
    return in;
}

QList<EchoedInput> echoedInputs(const CastingRecord &record, const engine::Calculation *c)
{
    QList<EchoedInput> echoed;
    for (const Field &f : kFields) {
        const QString name = QString::fromLatin1(f.name);
        // Inputs that are not in the record are skipped, so only the given ones are echoed, in
        // kFields order.
        const auto given = record.constFind(name);
        if (given == record.constEnd())
            continue;
        // This default keeps the given text as it is, not marked as numbers or as a list. It stays
        // when `c` is null, that is, when the record did not read.
        EchoedInput in{name, {*given}, false, false};
        if (c) {
            const auto whole = [&](const QString &t) {
                in.values = {t};
                in.numbers = text::isWhole(t);
            };
            switch (f.field) {
            // Process and alloy are written from the numbers that were read, not from the text
            // given.
            case InputField::Process: whole(text::formatWhole(c->process)); break;
            case InputField::Alloy: whole(text::formatWhole(c->alloy)); break;
            case InputField::OverallSize: whole(c->overallSize); break;
            case InputField::Thickness: whole(c->thickness); break;
            case InputField::Length: whole(c->length); break;
            // A choice is echoed by its first, English, word, whatever word was given: "разовые"
            // echoes as "single".
            case InputField::Mould: in.values = {wordName(mouldWords(), *c->mould)}; break;
            case InputField::Treatment: in.values = {wordName(treatmentWords(), *c->treatment)}; break;
            case InputField::Mass:
                in.values = {c->mass};
                // The mass may be a decimal, while the sizes are checked with isWhole().
                in.numbers = text::isDecimal(c->mass);
                break;
            case InputField::NominalSizes:
                in.values = c->nominalSizes;
                // Marked as a list even when there is only one size. It counts as numbers only if
                // every size is whole.
                in.list = true;
                in.numbers =
                    std::all_of(in.values.begin(), in.values.end(), [](const QString &t) { return text::isWhole(t); });
                break;
            case InputField::Machining: in.values = {wordName(machiningWords(), *c->machining)}; break;
            }
        }
        echoed << in;
    }
    return echoed;
}

} // namespace cli
