#pragma once
// What Step 3's figures rest on: the worksheet fields its calculations read that earlier steps
// write. When a calculation of Step 1 or Step 2 changes any of them, Step 3's figures no longer
// belong to the casting described and are withdrawn; when none changed (the same inputs
// calculated again), they stand.
#include <QHash>
#include <QString>
#include <QStringList>

class Worksheet;

// The fields: the process key and alloy column of the mass class, the class of dimensional
// accuracy (which also gives the nominal sizes' limits with the overall size), the surface
// degree, the allowance row, the minimal allowance, the warpage degree and the overall size.
const QStringList &step3BasisFields();

using Step3Basis = QHash<QString, QString>;

// Their texts as they stand now.
Step3Basis step3BasisOf(const Worksheet &worksheet);
