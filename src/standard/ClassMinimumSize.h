#pragma once
// The smallest nominal size that the Step 3 nominal-size entries accept for each class of
// dimensional accuracy. Class codes are the texts oneKRTO yields, read as numbers; the
// intermediate classes between 2 and 3, 4 and 5, ... 12 and 13 carry the codes 33, 55, 77, 99,
// 111 and 133.
#include <optional>

// The smallest nominal size for a class code, or nothing for a code the table lacks.
std::optional<int> smallestNominalSize(double classCode);
