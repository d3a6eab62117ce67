// SPDX-License-Identifier: GPL-3.0-or-later
#include "refdata/FigureSourceText.h"

#include "refdata/FigureTerms.h"

#include <QDir>
#include <QLocale>

namespace {

// The figure as the table prints it, where that is known: a range names the values the figure
// was taken from.
QString asPrinted(const QString &printed)
{
    // An empty printed text gives an empty suffix, so callers can append the result
    // unconditionally.
    return printed.isEmpty() ? QString() : QStringLiteral(" (как напечатано: %1)").arg(printed);
}

} // namespace

QString describeSource(const FigureSource &source)
{
    if (source.kind == FigureSource::Kind::None)
        return QString();
    // The standard's table, row and column come first, followed by one line naming where the
    // figure came from.
    QString text = printedCell(source.request) + QLatin1Char('\n');
    switch (source.kind) {
    case FigureSource::Kind::ShippedData:
        text += QStringLiteral("Из встроенных справочных данных программы");
        if (!source.sourceCodes.isEmpty())
            text += QStringLiteral(" (источник: %1)").arg(source.sourceCodes);
        text += asPrinted(source.printed);
        break;
    case FigureSource::Kind::DatabaseFile:
        text += QStringLiteral("Из файла базы данных %1").arg(QDir::toNativeSeparators(source.databasePath));
        break;
    case FigureSource::Kind::UserFigure:
        // A user figure with no recorded origin is described as typed in by hand; the date is
        // shown as day.month.year hours:minutes.
        text += QStringLiteral("Собственное значение пользователя: %1 %2")
                    .arg(source.origin.isEmpty() ? QStringLiteral("введено вручную") : source.origin,
                         QLocale(QLocale::Russian).toString(source.entered, QStringLiteral("dd.MM.yyyy HH:mm")));
        // The user's typed text appears in the "as printed" suffix beside the stored figure.
        text += asPrinted(source.typed);
        break;
    // None has already returned above; this case only keeps the switch exhaustive.
    case FigureSource::Kind::None: break;
    }
    return text;
}
