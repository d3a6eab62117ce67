// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The results as a spreadsheet workbook (.xlsx): one sheet laid out like the results page (the
// rows with their names, one column per nominal size in use), then the inputs, the database and
// the date. A figure that reads as a decimal number is written as a number whose cell format
// shows it with the decimal comma and as many decimals as the program shows; a class ("9т", "12")
// and any other figure ("-") is written as text, an empty one stays empty. The user's own
// figures stand in the results page's colour, with the legend under the table.
#include <QString>
#include <functional>
#include <xlsxwriter.h>

struct ResultsReport;

// Writes a workbook through libxlsxwriter to `path`, whole or not at all: `fill` adds its sheets.
// An empty text on success, otherwise "Не удалось записать книгу «…»: …" for the user.
QString writeXlsx(const QString &path, const std::function<void(lxw_workbook *book)> &fill);

// Writes the workbook to `path`, whole or not at all: whatever is there is replaced only once the
// new workbook is written entirely. Returns an empty text on success, otherwise what went wrong,
// in words for the user.
QString writeWorkbook(const ResultsReport &report, const QString &path);

// The number format the workbook gives a figure's text, or an empty text for a figure written
// as text: "2,4" -> "[$-419]0.0", "120" -> "[$-419]0", "9т" -> "".
QString figureNumberFormat(const QString &figure);
