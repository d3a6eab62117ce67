// SPDX-License-Identifier: GPL-3.0-or-later
// The printed card: drawn to a PDF as the preview's "save as PDF" draws it, it is one page holding
// the inputs, every figure on its row in the order of the sizes, the database and the date; and
// every figure fits its cell, however long.
#include "SampleReport.h"
#include "document/ResultCard.h"
#include "engine/ResultRows.h"
#include "support/PdfText.h"

#include <QFontMetricsF>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(SampleFigures)

namespace {

void pdfPrinter(QPrinter &printer, const QString &file)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    setUpCardPrinter(printer);
}

} // namespace

class TestCard : public QObject {
    Q_OBJECT
private slots:
    void pdfHoldsTheCard_data();
    void pdfHoldsTheCard();
    void figuresFitTheirCells();
    void ownFiguresMarked();
};

void TestCard::pdfHoldsTheCard_data()
{
    QTest::addColumn<SampleFigures>("figures");
    QTest::addColumn<QString>("database");
    const QString file = "файл /srv/data/Data.mdb";
    QTest::newRow("one size") << oneSize() << file;
    QTest::newRow("four sizes") << fourSizes() << file;
    QTest::newRow("four sizes, long figures") << longFigures() << file;
    // A database path far longer than a line still leaves the card on one page.
    QTest::newRow("very long database path")
        << fourSizes() << "файл /" + QString("каталог/").repeated(300) + "Data.mdb";
}

void TestCard::pdfHoldsTheCard()
{
    QFETCH(SampleFigures, figures);
    QFETCH(QString, database);
    QTemporaryDir dir;
    const QString file = dir.filePath("card.pdf");
    const ResultsReport report = sampleReport(figures, database);
    {
        QPrinter printer(QPrinter::HighResolution);
        pdfPrinter(printer, file);
        QVERIFY(printCard(printer, report));
    }
    QCOMPARE(pdfPages(file), 1);
    const QString text = pdfText(file);
    QVERIFY(text.contains("Результаты расчета точности отливки"));
    QVERIFY(text.contains("Дата расчета: 14.03.2026"));

    const QStringList words = pdfWords(text);
    for (const ReportInput &input : report.inputs)
        for (const QString &word : pdfWords(input.value))
            QVERIFY2(words.contains(word), qPrintable(QString("%1: %2").arg(input.name, word)));
    if (database.size() < 100)
        QVERIFY(text.contains("Справочные данные: " + database));

    // Each row's figures stand on its line, in the order of the sizes; an empty one is left out.
    for (const ReportRow &row : QList<ReportRow>{report.sizes} + report.rows) {
        QStringList shown = row.values;
        shown.removeAll(QString());
        QCOMPARE(wordsAfter(text, row.name), shown);
    }
}

void TestCard::figuresFitTheirCells()
{
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    pdfPrinter(printer, dir.filePath("fit.pdf"));
    const CardLayout layout = layOutCard(sampleReport(longFigures()), &printer);

    int figures = 0;
    bool shrunk = false;
    const QFont body = [&] {
        for (const CardItem &item : layout.items)
            if (item.kind == CardItem::Kind::Text && item.text == "Тип формы")
                return item.font;
        return QFont();
    }();
    for (const CardItem &item : layout.items) {
        QVERIFY(item.rect.left() >= 0 && item.rect.right() <= layout.width + 0.01);
        if (item.kind != CardItem::Kind::Figure)
            continue;
        ++figures;
        const QFontMetricsF metrics(item.font, &printer);
        QVERIFY2(metrics.horizontalAdvance(item.text) <= item.rect.width() && metrics.height() <= item.rect.height(),
                 qPrintable(QString("\"%1\" is wider than its cell").arg(item.text)));
        shrunk = shrunk || item.font.pixelSize() < body.pixelSize();
    }
    // Four size headings, four rows of four per-size figures, and the seven figures of the whole
    // casting that are not empty (the minimal allowance is) with the never-filled last row's "-".
    QCOMPARE(figures, 28 - 1);
    QVERIFY(shrunk);
}

// The user's own figures are drawn in the results page's colour, and a legend after the table
// says what it means; a card without them has no legend.
void TestCard::ownFiguresMarked()
{
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    pdfPrinter(printer, dir.filePath("own.pdf"));
    SampleFigures figures = fourSizes();
    figures.own = {"DopFormi4_2", "KlassTochnM"};
    const auto marked = [&](const SampleFigures &f) {
        QStringList own;
        for (const CardItem &item : layOutCard(sampleReport(f), &printer).items)
            if (item.own)
                own << item.text;
        return own;
    };
    // The second form tolerance and the mass class, both "0,4"/"8" among figures of the same text.
    QCOMPARE(marked(figures), QStringList({"8", "0,4", ownFiguresLegend()}));
    QCOMPARE(marked(fourSizes()), QStringList());

    QVERIFY(printCard(printer, sampleReport(figures)));
    QVERIFY(pdfText(dir.filePath("own.pdf")).contains(ownFiguresLegend()));
}

QTEST_MAIN(TestCard)
#include "tst_card.moc"
