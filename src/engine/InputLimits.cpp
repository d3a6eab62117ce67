// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/InputLimits.h"

#include "core/Plural.h"
#include "core/Text.h"
#include "engine/Calculation.h"
#include "refdata/FigureTerms.h"
#include "standard/AlloyGroups.h"
#include "standard/Classes.h"
#include "standard/ProcessCatalogue.h"


namespace engine {

namespace {

// Appends the unit to the whole number: 500 gives "500 мм".
QString mm(long long value) { return text::formatWhole(value) + QStringLiteral(" мм"); }

// "Толщина элемента 500 мм вне допустимого: от 1 до 499 мм (…)".
QString outside(InputField field, const QString &value, const QString &limits)
{
    // `limits` brings its own leading separator (": " or " для процесса …"), so it follows "вне
    // допустимого" with no space.
    return QStringLiteral("%1 %2 вне допустимого%3").arg(inputName(field), value, limits);
}

const QString kBelowOverall = QStringLiteral("менее наибольшего габаритного размера");
const QString kUpToOverall = QStringLiteral("не более наибольшего габаритного размера");

// Turns an optional refusal into an InputError for `field`; no refusal, nothing happens.
void refuse(InputField field, const std::optional<QString> &refusal)
{
    if (refusal)
        throw InputError(field, *refusal);
}

// Whole millimetres as the entries write them: plain digits without a leading zero. Eighteen
// digits still fit a long long, so that a size far too large is refused by its limit, which names
// the range, rather than as unreadable.
long long millimetres(InputField field, const QString &written)
{
    // A leading zero is refused unless the text is the single digit "0"; that one passes here and
    // is left to the limit checks.
    if (!text::isDigitRun(written, 18) || (written.size() > 1 && written[0] == QLatin1Char('0')))
        throw InputError(field, unreadableRefusal(field, written));
    return written.toLongLong();
}

// The mass as the mass entry writes it: digits, then at most two decimals after the comma.
const QString &kilograms(const QString &written)
{
    // The text is returned unchanged, so the mass limit and its message work on it as typed.
    if (!text::isPlainDecimal(written, 12, u",", 2))
        throw InputError(InputField::Mass, unreadableRefusal(InputField::Mass, written));
    return written;
}

} // namespace

QString inputName(InputField field)
{
    // These names open every refusal message built by outside(), unreadableRefusal() and
    // numberedNominalSizeRefusal().
    switch (field) {
    case InputField::Process: return QStringLiteral("Технологический процесс");
    case InputField::Alloy: return QStringLiteral("Тип сплава");
    case InputField::OverallSize: return QStringLiteral("Наибольший габаритный размер");
    case InputField::Thickness: return QStringLiteral("Толщина элемента");
    case InputField::Length: return QStringLiteral("Длина элемента");
    case InputField::Mould: return QStringLiteral("Тип формы");
    case InputField::Treatment: return QStringLiteral("Вид обработки отливки");
    case InputField::Mass: return QStringLiteral("Масса отливки");
    case InputField::NominalSizes: return QStringLiteral("Номинальный размер");
    case InputField::Machining: return QStringLiteral("Вид окончательной обработки");
    }
    return QString();
}

std::optional<QString> processRefusal(int process)
{
    // Processes are numbered from 1, so 0 (none picked) is refused here too.
    const int processes = int(castingProcesses().size());
    if (process >= 1 && process <= processes)
        return std::nullopt;
    return QStringLiteral("Технологического процесса %1 нет: процессы пронумерованы от 1 до %2")
        .arg(process)
        .arg(processes);
}

std::optional<QString> alloyRefusal(int alloy)
{
    const int alloys = int(alloyGroups().size());
    if (alloy >= 1 && alloy <= alloys)
        return std::nullopt;
    return QStringLiteral("Типа сплава %1 нет: типы пронумерованы от 1 до %2").arg(alloy).arg(alloys);
}

std::optional<QString> overallSizeRefusal(long long size, int process)
{
    // The process must already be valid: at() is given process - 1, and checkInputs checks the
    // process before this runs.
    const CastingProcess &p = castingProcesses().at(process - 1);
    if (overallSizeAccepted(size, p.sizeMax))
        return std::nullopt;
    return outside(
        InputField::OverallSize, mm(size),
        QStringLiteral(" для процесса %1: от 1 до %2 (менее %3)").arg(process).arg(mm(p.sizeMax), p.limitText));
}

std::optional<QString> thicknessRefusal(long long thickness, long long overallSize)
{
    if (thicknessAccepted(thickness, overallSize))
        return std::nullopt;
    // The thickness must be strictly below the overall size, hence overallSize - 1 as the upper
    // limit; an overall size of 500 gives "от 1 до 499 мм".
    return outside(InputField::Thickness, mm(thickness),
                   QStringLiteral(": от 1 до %1 (%2 %3)").arg(mm(overallSize - 1), kBelowOverall, mm(overallSize)));
}

std::optional<QString> lengthRefusal(long long length, long long overallSize)
{
    if (lengthAccepted(length, overallSize))
        return std::nullopt;
    // Unlike the thickness, the length may equal the overall size, so the limit shown is the
    // overall size itself.
    return outside(InputField::Length, mm(length),
                   QStringLiteral(": от 1 до %1 (%2)").arg(mm(overallSize), kUpToOverall));
}

std::optional<QString> massRefusal(const QString &mass, int process)
{
    const CastingProcess &p = castingProcesses().at(process - 1);
    // The mass is read as a decimal with a comma ("2,5"); the message shows the typed text with "
    // кг".
    if (massAccepted(text::readDecimal(mass), kMassMin, p.massMax))
        return std::nullopt;
    return outside(
        InputField::Mass, mass + QStringLiteral(" кг"),
        QStringLiteral(" для процесса %1: от %2 до менее %3 кг").arg(process).arg(massMinText(), p.massMaxText));
}

std::optional<QString> nominalSizeCountRefusal(long long count)
{
    // Counts of 0 or above four are refused; countOf picks the plural form for the count, as in "5
    // номинальных размеров".
    if (nominalSizeCountAccepted(count))
        return std::nullopt;
    return QStringLiteral("Задано %1: нужно от одного до четырёх")
        .arg(text::countOf(count, QStringLiteral("номинальный размер"), QStringLiteral("номинальных размера"),
                           QStringLiteral("номинальных размеров")));
}

std::optional<QString> nominalSizeRefusal(long long size, long long overallSize, std::optional<int> classSmallest,
                                          const QString &accuracyClass)
{
    // With no class the lower limit is 1 mm and the message names no class.
    const long long smallest = classSmallest.value_or(1);
    // Compared as doubles; a size equal to either limit is accepted, since the upper limit reads
    // "up to the overall size".
    if (nominalSizeAccepted(double(size), double(smallest), double(overallSize)))
        return std::nullopt;
    const QString forClass =
        classSmallest ? QStringLiteral(" для класса размерной точности %1").arg(standard::printedClass(accuracyClass))
                      : QString();
    return outside(InputField::NominalSizes, mm(size),
                   QStringLiteral("%1: от %2 до %3 (%4)")
                       .arg(forClass, text::formatWhole(smallest), mm(overallSize), kUpToOverall));
}

QString numberedNominalSizeRefusal(int number, const QString &size, const QString &why)
{
    // Size 2 typed as "700" gives "Номинальный размер №2 (700 мм): " followed by the reason.
    return QStringLiteral("%1 №%2 (%3 мм): %4").arg(inputName(InputField::NominalSizes)).arg(number).arg(size, why);
}

QString unreadableRefusal(InputField field, const QString &typed)
{
    // The mass needs kilograms with at most two decimals, and every other field whole millimetres.
    const QString needed = field == InputField::Mass
                               ? QStringLiteral("нужно число килограммов, не более двух знаков после запятой")
                               : QStringLiteral("нужно целое число миллиметров");
    // excerpt() shortens the typed text, so a very long entry does not swamp the message.
    return QStringLiteral("%1 «%2»: %3").arg(inputName(field), text::excerpt(typed), needed);
}

void checkInputs(const Calculation &c)
{
    // Checked once a process was picked or its milestone passed, so a completed milestone with
    // process 0 is refused.
    if (c.process != 0 || c.done(Milestone::Process))
        refuse(InputField::Process, processRefusal(c.process));
    if (c.alloy != 0 || c.done(Milestone::Alloy))
        refuse(InputField::Alloy, alloyRefusal(c.alloy));
    // Every later limit depends on the overall size, so nothing past it is checked before step 1's
    // size was calculated.
    if (!c.done(Milestone::Size))
        return;
    // Read before any limit; the thickness, length and nominal-size limits below all use it.
    const long long size = millimetres(InputField::OverallSize, c.overallSize);
    refuse(InputField::OverallSize, overallSizeRefusal(size, c.process));
    if (c.done(Milestone::Thickness))
        refuse(InputField::Thickness, thicknessRefusal(millimetres(InputField::Thickness, c.thickness), size));
    if (c.done(Milestone::Length))
        refuse(InputField::Length, lengthRefusal(millimetres(InputField::Length, c.length), size));
    // kilograms() throws on unreadable text before the mass limit is tried.
    if (c.done(Milestone::Mass))
        refuse(InputField::Mass, massRefusal(kilograms(c.mass), c.process));
    if (c.done(Milestone::Sizes)) {
        // The count is checked before the sizes, so five sizes are refused as a count, not one by
        // one.
        refuse(InputField::NominalSizes, nominalSizeCountRefusal(c.nominalSizes.size()));
        // No class is passed, so each size is bounded only by 1 and the overall size; runSteps
        // applies the class's smallest size later.
        for (const QString &s : c.nominalSizes)
            refuse(InputField::NominalSizes, nominalSizeRefusal(millimetres(InputField::NominalSizes, s), size));
    }
}

} // namespace engine
