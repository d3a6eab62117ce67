/*
 * Maps each class code to its smallest nominal size through a fixed table.
 */
#include "step1/ClassMinimumSize.h"

namespace {

struct ClassMinimum {
    double classCode;
    int smallestSize;
};

constexpr ClassMinimum kClassMinimumSizes[] = {
    {1, 1},  {2, 1}, {33, 1}, {3, 1},   {4, 1},  {55, 1}, {5, 1},    {6, 1},   {77, 1},  {7, 1},   {8, 1},
    {99, 1}, {9, 1}, {10, 1}, {111, 1}, {11, 1}, {12, 6}, {133, 10}, {13, 10}, {14, 16}, {15, 25}, {16, 25},
};

} // namespace

// The comparison is exact: 13 gives 10, 14 gives 16, and an unlisted 17 gives nothing.
std::optional<int> smallestNominalSize(double classCode)
{
    for (const ClassMinimum &entry : kClassMinimumSizes)
        if (entry.classCode == classCode)
            return entry.smallestSize;
    return std::nullopt;
}
