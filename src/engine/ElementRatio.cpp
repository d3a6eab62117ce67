// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ElementRatio.h"

#include "core/Errors.h"
#include "core/Text.h"
#include "worksheet/Fields.h"
#include "worksheet/Worksheet.h"

QString formatRatio(int thickness, int length)
{
    // Checked before dividing, so a zero or negative length never reaches the division.
    if (length < 1)
        throw ConversionError(QStringLiteral("Длина элемента отливки должна быть не меньше 1 мм"));
    return text::formatGeneral(double(thickness) / double(length));
}

void writeElementRatio(Worksheet &worksheet)
{
    // The thickness is read first, so an unreadable thickness is reported ahead of an unreadable
    // length.
    const int thickness = text::readWhole(worksheet.get(field::labtolshina));
    const int length = text::readWhole(worksheet.get(field::labdlina));
    worksheet.set(field::otnosh, formatRatio(thickness, length));
}
