#pragma once
// The whole calculation of one casting, as a person takes it through the window's three steps:
// the process and alloy group, the overall size and "Вычислить"; the thickness, the length, the
// mould type, the treatment and "Вычислить"; the mass, the nominal sizes and a kind of machining.
// The result is the worksheet whose texts the results page would show.
#include "core/Errors.h"
#include "engine/Choices.h"
#include "engine/InputLimits.h"
#include "worksheet/Worksheet.h"

#include <QString>
#include <QStringList>

class RefStore;

namespace engine {

struct CastingInput {
    int process = 0;     // 1 to 13, in the catalogue's order (the summary's "Тип 1" .. "Тип 13")
    int alloy = 0;       // 1 to 4
    QString overallSize; // mm, a whole number
    QString thickness;   // mm, a whole number
    QString length;      // mm, a whole number
    Mould mould = Mould::Multiple;
    Treatment treatment = Treatment::NotHeatTreated;
    QString mass;             // kg, with a decimal comma (or full stop) and at most two decimals
    QStringList nominalSizes; // 1 to 4 sizes, mm, whole numbers
    Machining machining = Machining::Rough;
};

// An input the window would not take; the message names the value and the limit it breaks
// (InputLimits.h).
class InputError : public TochlitError {
public:
    InputError(InputField field, const QString &message) : TochlitError(message), m_field(field) {}
    InputField field() const { return m_field; }

private:
    InputField m_field;
};

// Checks every input that does not depend on a figure of the reference data, in the order of the
// pages: the process, the alloy group, the overall size within the process's limit, the
// thickness below it and the length up to it, the mass within the process's limits, one to four
// nominal sizes, each up to the overall size. Throws InputError at the first input refused.
void checkCastingInput(const CastingInput &input);

// Checks the input, then runs the steps in the window's order (CastingSteps.h): the nominal sizes
// are checked against the smallest size of the class as soon as step 1 has found it. Throws
// InputError for an input refused, and TochlitError with the window's own message for anything
// that stops the calculation there (a figure the reference data lacks, a size outside a table's
// intervals, a nominal size refused at its confirmation).
Worksheet calculateCasting(const CastingInput &input, RefStore &store);

} // namespace engine
