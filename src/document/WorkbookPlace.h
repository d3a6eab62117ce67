// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a workbook is written: a folder the user can find again, a name from the date and the
// casting's overall size, and a number added when the name is taken, so that an earlier workbook
// is never overwritten.
#include <QDate>
#include <QString>

// "2026-12-12 отливка 500 мм"; anything in the size that a file name cannot carry becomes "_".
QString workbookBaseName(const QDate &date, const QString &overallSize);

// The folder the program writes its workbooks to: "Tochlit" in the user's documents.
QString defaultWorkbookFolder();

// Creates `folder` when needed and claims a free file there: `base`.xlsx, else `base` (2).xlsx,
// (3) … The file is created empty, so that no other writer takes the name. Returns its path, or
// an empty text with `error` saying in words what went wrong.
QString claimWorkbookFile(const QString &folder, const QString &base, QString *error);
