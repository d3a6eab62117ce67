// SPDX-License-Identifier: GPL-3.0-or-later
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

// The one rule of withdrawing: step 3 notes what each of its confirmations rested on; a later
// calculation of step 1 or step 2 withdraws step 3's figures when it changed any of it. Before
// step 3's first confirmation there is nothing to withdraw.
class Step3Standing {
public:
    // A confirmation of step 3 (mass, sizes or a kind of machining) is about to calculate.
    void confirmed(const Worksheet &worksheet) { m_basis = step3BasisOf(worksheet); }
    // Whether the figures of the last confirmation no longer rest on what the worksheet holds.
    bool withdrawnBy(const Worksheet &worksheet) const
    {
        return !m_basis.isEmpty() && step3BasisOf(worksheet) != m_basis;
    }

private:
    Step3Basis m_basis; // empty before the first confirmation
};
