// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Qt's own Russian translation, so that the buttons of every message box read "Да", "Нет", "ОК",
// "Отмена" like the rest of the program (its Latin "OK" replaced by the Cyrillic one).
class QCoreApplication;

// Loads and installs the translation of Qt's base texts; false when it is not installed (the
// buttons then stay in English, "ОК" apart).
bool installQtTranslation(QCoreApplication &app);
