// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One casting as the command line takes it: ten named texts, given as options (--size 500) or as
// the columns of a batch file (a header line naming them), and their reading into the engine's
// input.
#include "engine/WholeCasting.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace cli {

// The inputs by name ("process", "size", ...), as given.
using CastingRecord = QHash<QString, QString>;

// The names, in the order of the window's pages: process, alloy, size, thickness, length, mould,
// treatment, mass, nominal, machining.
const QStringList &castingFieldNames();

// The name of the input an InputError is about.
QString fieldName(engine::InputField field);

// Reads the record: numbers for the process and the alloy group, words for the mould type, the
// treatment and the kind of machining (English or Russian, any case), the nominal sizes separated
// by commas, semicolons or blanks. Throws engine::InputError naming the input and what it takes;
// the limits are checked by the engine.
engine::CastingInput castingInputOf(const CastingRecord &record);

// An input as the outputs echo it: normalised as the window's entries write it (a whole number as
// plain digits, the mass with the decimal comma, a choice by its English word, each nominal size
// apart), or as given when the record does not read.
struct EchoedInput {
    QString name;         // "process", "nominal", ...
    QStringList values;   // one text; one a nominal size for "nominal"
    bool numbers = false; // every value is a number (written with the decimal comma)
    bool list = false;    // the nominal sizes: a list even of one
};

// The record's inputs in the order of castingFieldNames(), those given only: from `read`, the
// record's calculation (engine::calculationOf(castingInputOf(record))), or as given without it.
QList<EchoedInput> echoedInputs(const CastingRecord &record, const engine::Calculation *read);

} // namespace cli
