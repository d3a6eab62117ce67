// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keyboard operation of a page whose buttons the mouse never gives the focus: those buttons (and
// tab bars) become stops of Tab and Shift+Tab only, so that a click still leaves the focus where
// it was, and Enter on a focused button presses it as Space does. A button that handles its keys
// itself (CommandButton) is left to do so.
#include <QList>

class QWidget;

namespace keys {

void operateByKeys(QWidget *root);

// The widgets under `root` that Tab stops at, in reading order: row by row from the top, each
// row from the left (a row is the widgets whose tops lie within a few pixels of each other).
QList<QWidget *> tabStopsInReadingOrder(QWidget *root);

} // namespace keys
