// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/ResultCard.h"

#include "core/WholeFile.h"
#include "document/ResultsReport.h"
#include "engine/ResultRows.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>

namespace {

// Sizes in tenths of a millimetre.
constexpr double kPad = 15;          // inside a cell
// The figures share the other 80 mm; resultsTable splits it equally among the sizes.
constexpr double kNameColumn = 1000; // the results table's names; the figures share the rest
// The inputs table's values take the rest: 1800 − 900 = 900.
constexpr double kInputNameColumn = 900;
constexpr double kSectionGap = 60;
constexpr double kMinRowHeight = 66;
constexpr int kBodySize = 35;      // about 10 pt
// The shrinking loop in figure() stops above this size and keeps the last size it tried when none
// fits.
constexpr int kSmallestFigure = 8; // a figure is never drawn smaller than this

// The pixel size is in card units. drawCard scales the painter, so a size of 35 is about 3.5 mm
// tall whatever the device.
QFont cardFont(int pixelSize, bool bold = false)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// The text broken into lines no wider than `width`: at word boundaries, or anywhere in a word
// that is wider than a line (a long file path).
QStringList wrapLines(const QString &text, const QFont &font, double width, QPaintDevice *device)
{
    // Laid out on `device` so the line breaks match the metrics used when the card is drawn there.
    QTextLayout layout(text, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    // Each line takes as much text as `width` allows. trimmed() drops the space left at a word
    // break.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    // Empty text still counts one line, so textHeight gives one line's height and a row with an
    // empty value keeps its height.
    if (lines.isEmpty())
        lines << QString();
    return lines;
}

class Builder {
public:
    explicit Builder(QPaintDevice *device) : m_device(device) { m_layout.width = kCardWidth; }

    double lineHeight(const QFont &font) const { return QFontMetricsF(font, m_device).lineSpacing(); }

    // Wrapped text in a cell; returns the height the text needs (without the padding).
    double textHeight(const QString &text, const QFont &font, double width) const
    {
        // For example, text wrapping to 3 lines at a line spacing of 41 needs 123 units.
        return wrapLines(text, font, width, m_device).size() * lineHeight(font);
    }

    void text(const QRectF &rect, const QString &text, const QFont &font, int align, bool own = false)
    {
        const QStringList lines = wrapLines(text, font, rect.width(), m_device);
        // The lines are joined with '\n', so drawCard draws them exactly as broken here rather
        // than breaking them again.
        m_layout.items.append({CardItem::Kind::Text, rect, lines.join(QLatin1Char('\n')), font, align, false, own});
    }

    void box(const QRectF &rect, bool shaded = false)
    {
        m_layout.items.append({CardItem::Kind::Box, rect, QString(), QFont(), 0, shaded});
    }

    // A figure centred in its cell, in the body's size or smaller when it is wider than the cell.
    void figure(const QRectF &cell, const QString &text, bool own)
    {
        // The frame is added before the emptiness check, so a missing figure still leaves an empty
        // framed cell.
        box(cell);
        if (text.isEmpty())
            return;
        const QRectF inside = cell.adjusted(kPad, 0, -kPad, 0);
        QFont font = cardFont(kBodySize);
        // Tries 35, 34, … in turn and stops at the first size that fits both the width and the
        // height of the padded cell.
        for (int size = kBodySize; size > kSmallestFigure; --size) {
            font.setPixelSize(size);
            if (fits(text, font, inside))
                break;
        }
        // The figure's rect is the padded inside, not the cell, and its text stays on one line,
        // centred.
        m_layout.items.append({CardItem::Kind::Figure, inside, text, font, Qt::AlignCenter, false, own});
    }

    // A heading line across the card.
    double heading(double y, const QString &text, const QFont &font, int align, bool own = false)
    {
        // Spans the whole card width and returns the y below it, so calls chain down the card.
        const double h = textHeight(text, font, kCardWidth);
        this->text(QRectF(0, y, kCardWidth, h), text, font, align, own);
        return y + h;
    }

    // Moves the layout out; the Builder holds nothing useful afterwards.
    CardLayout take(double height)
    {
        m_layout.height = height;
        return std::move(m_layout);
    }

private:
    bool fits(const QString &text, const QFont &font, const QRectF &rect) const
    {
        const QFontMetricsF metrics(font, m_device);
        return metrics.horizontalAdvance(text) <= rect.width() && metrics.height() <= rect.height();
    }

    QPaintDevice *m_device;
    CardLayout m_layout;
};

double inputsTable(Builder &b, double y, const ResultsReport &report)
{
    const QFont font = cardFont(kBodySize);
    const double valueWidth = kCardWidth - kInputNameColumn;
    for (const ReportInput &input : report.inputs) {
        // The row is as tall as the taller wrapped column plus padding, but at least
        // kMinRowHeight. A name of 2 lines at spacing 41 gives 2·15 + 82 = 112.
        const double h =
            std::max(kMinRowHeight, 2 * kPad
                                        + std::max(b.textHeight(input.name, font, kInputNameColumn - 2 * kPad),
                                                   b.textHeight(input.value, font, valueWidth - 2 * kPad)));
        const QRectF name(0, y, kInputNameColumn, h);
        const QRectF value(kInputNameColumn, y, valueWidth, h);
        // Name cells are shaded, value cells plain.
        b.box(name, true);
        b.box(value);
        b.text(name.adjusted(kPad, kPad, -kPad, -kPad), input.name, font, Qt::AlignLeft | Qt::AlignVCenter);
        b.text(value.adjusted(kPad, kPad, -kPad, -kPad), input.value, font, Qt::AlignLeft | Qt::AlignVCenter);
        y += h;
    }
    return y;
}

double resultsTable(Builder &b, double y, const ResultsReport &report)
{
    const QFont font = cardFont(kBodySize);
    const QFont bold = cardFont(kBodySize, true);
    // With no sizes in use there is still one column, which also keeps the division below from
    // dividing by zero.
    const int sizes = std::max(1, report.sizeCount());
    const double valuesWidth = kCardWidth - kNameColumn;
    // For example, 3 sizes give 800 / 3 ≈ 266.7 units each.
    const double column = valuesWidth / sizes;

    // The header: "Наименование" beside "Номинальные размеры, мм".
    const double headerHeight = kMinRowHeight;
    b.box(QRectF(0, y, kNameColumn, headerHeight), true);
    b.text(QRectF(0, y, kNameColumn, headerHeight).adjusted(kPad, kPad, -kPad, -kPad), QStringLiteral("Наименование"),
           bold, Qt::AlignCenter);
    b.box(QRectF(kNameColumn, y, valuesWidth, headerHeight), true);
    b.text(QRectF(kNameColumn, y, valuesWidth, headerHeight).adjusted(kPad, kPad, -kPad, -kPad),
           QStringLiteral("Номинальные размеры, мм"), bold, Qt::AlignCenter);
    y += headerHeight;

    auto row = [&](const ReportRow &r) {
        // The height comes from the name alone. Figures never make a row taller; figure() shrinks
        // them to fit instead.
        const double h = std::max(kMinRowHeight, 2 * kPad + b.textHeight(r.name, font, kNameColumn - 2 * kPad));
        const QRectF name(0, y, kNameColumn, h);
        b.box(name, true);
        b.text(name.adjusted(kPad, kPad, -kPad, -kPad), r.name, font, Qt::AlignLeft | Qt::AlignVCenter);
        if (r.perSize) {
            // value(k) gives an empty string and false past the end of the lists, so a row with
            // fewer figures than sizes shows empty framed cells.
            for (int k = 0; k < sizes; ++k)
                b.figure(QRectF(kNameColumn + k * column, y, column, h), r.values.value(k), r.own.value(k));
        } else {
            b.figure(QRectF(kNameColumn, y, valuesWidth, h), r.values.value(0), r.own.value(0));
        }
        y += h;
    };
    // The nominal sizes go first, as the table's heading row.
    row(report.sizes);
    for (const ReportRow &r : report.rows)
        row(r);
    return y;
}

} // namespace

CardLayout layOutCard(const ResultsReport &report, QPaintDevice *device)
{
    Builder b(device);
    // Each section returns the y below it, and the last y becomes the card's height in take().
    double y = 0;
    y = b.heading(y, QStringLiteral("Результаты расчета точности отливки"), cardFont(60, true), Qt::AlignHCenter);
    y = b.heading(y, QStringLiteral("по ГОСТ 26645-85"), cardFont(40), Qt::AlignHCenter);
    y += 20;
    // A missing date is printed as "-".
    const QString date =
        report.date.isValid() ? report.date.toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("-");
    y = b.heading(y, QStringLiteral("Дата расчета: %1").arg(date), cardFont(kBodySize), Qt::AlignRight);

    y += kSectionGap;
    y = b.heading(y, QStringLiteral("Исходные данные"), cardFont(42, true), Qt::AlignLeft);
    y += 15;
    y = inputsTable(b, y, report);

    y += kSectionGap;
    y = b.heading(y, QStringLiteral("Результаты расчета"), cardFont(42, true), Qt::AlignLeft);
    y += 15;
    y = resultsTable(b, y, report);
    // The legend appears only when some figure is the user's own, and is itself drawn in the
    // colour of own figures.
    if (report.anyOwn()) {
        y += 15;
        y = b.heading(y, ownFiguresLegend(), cardFont(32), Qt::AlignLeft, true);
    }

    y += kSectionGap;
    y = b.heading(y, QStringLiteral("Справочные данные: %1").arg(report.database), cardFont(32), Qt::AlignLeft);
    return b.take(y);
}

void drawCard(QPainter &painter, const QRectF &target, const ResultsReport &report)
{
    // With no area there is nothing to draw, and no zero scale is applied.
    if (target.width() <= 0 || target.height() <= 0)
        return;
    const CardLayout layout = layOutCard(report, painter.device());
    // Fits the width first, then shrinks further if the card would overflow the height. Target
    // 1700 × 2000 with a card 1800 × 2400: the scale is 0.944, giving 2267 > 2000, so it becomes
    // 2000 / 2400 ≈ 0.833.
    double scale = target.width() / layout.width;
    if (layout.height * scale > target.height())
        scale = target.height() / layout.height;

    // save() and restore() keep the translation, scale, pen and font from leaking into the
    // caller's painter.
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPen frame(QColor(60, 60, 60), 2);
    for (const CardItem &item : layout.items) {
        switch (item.kind) {
        case CardItem::Kind::Box:
            painter.setPen(frame);
            painter.setBrush(item.shaded ? QBrush(QColor(236, 236, 236)) : QBrush(Qt::NoBrush));
            painter.drawRect(item.rect);
            break;
        case CardItem::Kind::Text:
        case CardItem::Kind::Figure:
            // Own figures and the legend are drawn in kOwnFigureRgb, everything else in black.
            painter.setPen(item.own ? QColor(QRgb(kOwnFigureRgb)) : QColor(Qt::black));
            painter.setFont(item.font);
            painter.drawText(item.rect, item.flags, item.text);
            break;
        }
    }
    painter.restore();
}

void setUpCardPrinter(QPrinter &printer)
{
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                      QPageLayout::Millimeter));
    printer.setDocName(QStringLiteral("Результаты расчета точности отливки"));
}

namespace {

// The card on the page of `device`, laid out for `layout` at `resolution`; false when the device
// cannot be painted on.
bool paintCard(QPaintDevice &device, const QPageLayout &layout, int resolution, const ResultsReport &report)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // The target takes only the size of the paintable rect at `resolution`, with its origin at the
    // painter's (0, 0).
    const QRect paper = layout.paintRectPixels(resolution);
    drawCard(painter, QRectF(QPointF(0, 0), QSizeF(paper.size())), report);
    // The result of end() is returned, so a page that could not be finished counts as a failure.
    return painter.end();
}

} // namespace

bool printCard(QPrinter &printer, const ResultsReport &report, QString *failure)
{
    // Always returns false, so every failing path can be written as `return … || failed(why)`.
    const auto failed = [failure](const QString &why) {
        if (failure)
            *failure = why;
        return false;
    };
    // A PDF file is written whole or not at all. The printer's own PDF output empties an earlier
    // file before it writes and says nothing when a write fails, so the card is drawn to a PDF
    // writer of its own whose file takes the name only once every byte is on the disk. (While the
    // preview draws, the printer paints into the preview, not into its PDF.)
    const bool toPdfFile = printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()
                           && printer.paintEngine() && printer.paintEngine()->type() == QPaintEngine::Pdf;
    // Anything but a real PDF file, including the preview, is painted straight on the printer.
    if (!toPdfFile)
        return paintCard(printer, printer.pageLayout(), printer.resolution(), report)
               || failed(QStringLiteral("принтер недоступен"));

    WholeFile file(printer.outputFileName());
    // The WholeFile's own message is passed on when it cannot be opened.
    if (!file.open())
        return failed(file.failure());
    {
        // The writer lives only inside this block, so it is gone before commit() gives the file
        // its name. It copies the printer's resolution, page layout, title and creator, so the
        // card lands as it would on the printer's own PDF.
        QPdfWriter pdf(file.device());
        pdf.setResolution(printer.resolution());
        pdf.setPageLayout(printer.pageLayout());
        pdf.setTitle(printer.docName());
        pdf.setCreator(printer.creator());
        if (!paintCard(pdf, pdf.pageLayout(), pdf.resolution(), report))
            return failed(QStringLiteral("карточку не удалось нарисовать"));
    }
    // A failed commit reports the WholeFile's message.
    return file.commit() || failed(file.failure());
}
