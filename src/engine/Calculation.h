// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One calculation: what was entered and confirmed on the three steps, how far the wizard had gone,
// the database it was computed on and the figures it gave. No widgets: the window fills it from its
// state and brings a new state about from it, the calculation file keeps it, and the steps it
// completed run again from it (CastingSteps.h, runSteps).
#include "engine/Choices.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace engine {

// What a person completes, in the only order the wizard allows: each needs all before it.
enum class Milestone {
    Process,   // a process picked and "Подтвердить" pressed
    Alloy,     // an alloy group picked
    Size,      // the overall size calculated ("Вычислить")
    Step2,     // passed to step 2
    Thickness, // the element's thickness confirmed
    Length,    // its length confirmed
    Warpage,   // the warpage degree calculated
    Step3,     // passed to step 3
    Mass,      // the mass confirmed
    Sizes,     // the nominal sizes confirmed
    Machining, // a kind of machining pressed
    Step4,     // passed to the results
};
constexpr int kMilestones = int(Milestone::Step4) + 1;

struct Calculation {
    // Inputs; an empty text or no value: not entered. Sizes and masses as the window wrote them
    // ("500", "2,5").
    int process = 0; // 1 to 13, the catalogue's order ("Тип 5"); 0: none picked
    int alloy = 0;   // 1 to 4; 0: none picked
    QString overallSize;
    QString thickness;
    QString length;
    std::optional<Mould> mould;
    std::optional<Treatment> treatment;
    QString mass;
    QStringList nominalSizes; // the sizes in use, 1 to 4 once confirmed
    std::optional<Machining> machining;

    // How far the wizard had gone: the milestones completed (always the first `completed` of the
    // order), the step shown (1 to 4) and its current sub-step (0: the page has none).
    int completed = 0;
    int page = 1;
    int subStep = 1;

    // Where the figures came from and when.
    QString databaseKind; // "shipped", "start-folder", "chosen", "other"
    QString databaseFile; // the database's file name, without its folder
    QString programVersion;
    QDateTime saved;

    // The figures of the results table the completed milestones determine: cell name → text, as
    // the results page shows it (a class as printed, "9т").
    QMap<QString, QString> figures;

    bool done(Milestone m) const { return completed > int(m); }
};

} // namespace engine
