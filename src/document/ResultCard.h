// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The printed card of one calculation: a one-page sheet with a heading, the date, the inputs, the
// table of results (one column per nominal size in use; the user's own figures marked as on the
// results page, with a legend) and the database the figures came from.
// The preview, printing and saving as PDF all draw it through drawCard().
#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>

class QPaintDevice;
class QPainter;
class QPrinter;
struct ResultsReport;

// One thing drawn on the card, in the card's units: tenths of a millimetre on a card 180 mm wide.
struct CardItem {
    enum class Kind {
        Box,    // a cell's frame (shaded when `shaded`)
        Text,   // a heading, a name or an input, wrapped to its rect
        Figure, // a figure of the results table, on one line, its font made small enough to fit
    };
    Kind kind = Kind::Text;
    QRectF rect;
    QString text;
    QFont font;
    int flags = 0; // Qt::AlignmentFlag
    bool shaded = false;
    bool own = false; // a figure of the user's own, or the legend that says what marks them
};

struct CardLayout {
    double width = 0;
    double height = 0; // of everything laid out
    QList<CardItem> items;
};

constexpr double kCardWidth = 1800; // 180 mm in tenths of a millimetre

// Lays the card out for `device`, whose fonts measure the texts.
CardLayout layOutCard(const ResultsReport &report, QPaintDevice *device);

// Draws the card into `target` (the painter's coordinates): the card's width fills the target's,
// and a card taller than the target is drawn smaller to stay on it.
void drawCard(QPainter &painter, const QRectF &target, const ResultsReport &report);

// A4 portrait with 15 mm margins: how the card is meant to be printed.
void setUpCardPrinter(QPrinter &printer);

// Draws the card on the printer's page (whatever page the printer is set to). A PDF file is
// written whole or not at all: an earlier file stays as it was unless the new one is written
// entirely. False when the printer cannot be painted on or the file cannot be written; `failure`,
// when given, then says why in the user's words.
bool printCard(QPrinter &printer, const ResultsReport &report, QString *failure = nullptr);
