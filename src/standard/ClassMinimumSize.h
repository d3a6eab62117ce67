// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The smallest nominal size that the Step 3 nominal-size entries accept for each class of
// dimensional accuracy. Class codes are the texts oneKRTO yields, read as numbers
// (standard/Classes.h: the intermediate classes 3т ... 13т carry the codes 33 ... 133).
#include <optional>

// The smallest nominal size for a class code, or nothing for a code the table lacks.
std::optional<int> smallestNominalSize(double classCode);
