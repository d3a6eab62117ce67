// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps a text whole where the face the machine picks is wider than the one the layout was made
// for ("Trebuchet MS", often missing and stood in for by a wider face). A text that would not fit
// its room gets its letters narrowed, just as much as its widest line needs; it is never elided,
// and its letters never run into each other as they would if only their spacing shrank.
//
// The narrowing is the font's stretch, which the style sheet does not set: a widget keeps it when
// the skin's family, size and weight reach it again (on a later polish, say).
#include <QFont>

class QLabel;
class QString;
class QWidget;

// `font` at its natural width where every line of `text` fits `room` pixels; otherwise `font`
// narrowed just enough that the widest line does.
QFont narrowedToFit(const QFont &font, const QString &text, int room);

// Gives `widget` the font narrowedToFit(its font, text, room), unless it has it already.
void fitFont(QWidget *widget, const QString &text, int room);

// The width a label lays its text out in: its contents less margin and indent.
int labelTextRoom(const QLabel *label);

// Fits a label's text, each line on one line, to its room now.
void fitLabel(QLabel *label);

// Fits a label now, or when it is first shown if its size is still to reach it, and again
// whenever its font or size changes (the skin's font reaches a label when it is polished).
// A label has no signal for a new text: call fitLabel after setText.
void keepFitted(QLabel *label);
