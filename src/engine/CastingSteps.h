// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Each step's sequence of calculations over the worksheet and the reference data, in the order
// the window runs them. A page reads its controls, calls one of these (first on a scratch copy,
// so that missing figures are asked for before anything changes: MissingFigures.h) and shows the
// worksheet; runSteps() calls them in turn for a calculation, both when a calculation file is
// opened and for the whole calculation of one casting (WholeCasting.h). Each step first writes "-"
// into every figure it computes, so that neither a field's start text nor a figure of an earlier
// calculation stands as one found now, also when the step fails part of the way. Failures (a
// record the database lacks among them) throw TochlitError; what was written before a failure
// stays written, as on the page.
#include "engine/Calculation.h"
#include "engine/Choices.h"

#include <QString>
#include <QStringList>
#include <optional>

class RefStore;
class Worksheet;

namespace engine {

// Step 1, "Вычислить": the overall size into `srazmer`, then the class of dimensional accuracy,
// the surface degree, the allowance row and the minimal allowance (AccuracyClass.h).
void calculateAccuracy(Worksheet &worksheet, RefStore &store, const QString &overallSize);

// The nominal sizes step 3 takes once step 1 has found the class: from the class's smallest size
// (nothing for a class the list lacks: the lower limit stays as it was) up to and including the
// overall size. A class or size that is no number throws ConversionError, as the passage to
// step 2 reports it.
struct NominalSizeRange {
    std::optional<int> smallest;
    int overallSize = 0;
};
NominalSizeRange nominalSizeRange(const QString &classText, const QString &overallSize);

// Step 2, "Подтвердить": the element's smallest thickness into `labtolshina`.
void confirmThickness(Worksheet &worksheet, const QString &thickness);
// Step 2, "Далее": the element's length into `labdlina` and the ratio into `otnosh`; a length or
// thickness that is no whole number, or a length below 1, throws ConversionError with `labdlina`
// already written.
void confirmLength(Worksheet &worksheet, const QString &length);
// Step 2, "Вычислить": the warpage degree into `rezu` (WarpageDegree.h).
void calculateWarpage(Worksheet &worksheet, RefStore &store);

// Step 3, sub-step 1: the mass into `massaotlivki`, then its accuracy class and its tolerance.
void confirmMass(Worksheet &worksheet, RefStore &store, const QString &mass);

// The number of nominal sizes in use (`koledit`, 1 to 4).
int nominalSizesInUse(const Worksheet &worksheet);
// "Добавить": one size more, at most four; the new count.
int addNominalSize(Worksheet &worksheet);
// "Удалить": one size fewer, at least one; the sizes above the new count are no longer in use
// ("-"). Their figures stay until the next confirmation. The new count.
int removeNominalSize(Worksheet &worksheet);

// A nominal size the confirmation refuses, numbered 1 to 4, with the message for the user.
struct SizeRefusal {
    int size = 0;
    QString message;
};
// The first size in use whose typed text is no whole number (an emptied entry): nothing can be
// confirmed then. `typed` holds the texts of sizes 1, 2, ... (at least those in use).
std::optional<SizeRefusal> unreadableNominalSize(const Worksheet &worksheet, const QStringList &typed);
// The first size in use that the confirmation refuses: unreadable (as above), or outside the limits
// of the casting the worksheet describes now (from the smallest size of the class found, when step 1
// found one, up to the overall size; nominalSizeRefusal, InputLimits.h).
std::optional<SizeRefusal> refusedNominalSize(const Worksheet &worksheet, const QStringList &typed);
// Step 3, sub-step 2, "Подтвердить": refuses a size as refusedNominalSize() does before writing anything; otherwise
// writes the sizes in use (every field of the others "-", figures included), finds each
// size's tolerances, and refuses the first size in use left without all three
// (SizeFailure.h).
std::optional<SizeRefusal> confirmNominalSizes(Worksheet &worksheet, RefStore &store, const QStringList &typed);

// Step 3, sub-step 3: the kind of machining into `vidobrabotki`, then each size's allowance.
void chooseMachining(Worksheet &worksheet, RefStore &store, Machining kind);

// The one sequence of the steps: runs the steps `calculation` completed, in the window's order,
// on a new worksheet and returns it. Its inputs must have passed checkInputs() (InputLimits.h). As the
// passage to step 2 does, the nominal sizes are checked against the smallest size of the class
// found as soon as step 1 has found it. Throws CalculationCancelled when the user declined a
// missing figure, InputError for a nominal size refused (by the class found, or at its
// confirmation: numberedNominalSizeRefusal), and TochlitError with the window's own message for
// anything else that stops a step on the window (a figure the reference data lacks, a size outside
// a table's intervals).
Worksheet runSteps(const Calculation &calculation, RefStore &store);

} // namespace engine
