// SPDX-License-Identifier: GPL-3.0-or-later
#include "standard/ClassMinimumSize.h"

#include "standard/Classes.h"

#include <QList>

namespace {

// The smallest nominal size of each class, in the standard's order of classes (classOrder()):
// 1, 2, 3т, 3 ... 11 take sizes from 1 mm, 12 from 6 mm, 13т and 13 from 10 mm, 14 from 16 mm,
// 15 and 16 from 25 mm.
const QList<int> &smallestSizes()
{
    static const QList<int> sizes = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 6, 10, 10, 16, 25, 25};
    return sizes;
}

} // namespace

std::optional<int> smallestNominalSize(double classCode)
{
    // The class codes as numbers, read once.
    static const QList<double> codes = [] {
        QList<double> out;
        for (const QString &code : standard::classCodeColumns())
            out << code.toDouble();
        return out;
    }();
    for (int i = 0; i < codes.size() && i < smallestSizes().size(); ++i)
        if (codes[i] == classCode)
            return smallestSizes()[i];
    return std::nullopt;
}
