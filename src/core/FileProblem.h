// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Why a file could not be opened or read, in Russian words: the operating system's own text is
// English and never stands inside a message of the program.
#include <QString>

class QFileDevice;

// "файл не найден", "это папка", "нет прав на чтение", ... for a file whose open() or read failed.
QString fileProblem(const QFileDevice &file);
