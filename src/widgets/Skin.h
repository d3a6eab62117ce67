// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's one dark skin: the style sheet in the resource ":/skin/skin.qss" (colours, fonts,
// borders; its head lists the `role` properties it styles), the Fusion style under it (less the
// arrow picture of command-link buttons, which draw their own), a dark palette with the ground
// and text colours of most widgets, and the hint behaviour (a hint shows in the program's hint
// box, widgets/HintWindow.h, and hides again a second after it is shown).
class QApplication;
class QString;

void applySkin(QApplication &app);

// The style sheet text, for tests and for widgets that need it before the application exists.
QString skinStyleSheet();

// How long a hint stays up, in milliseconds.
inline constexpr int kHintDisplayMsec = 1000;
