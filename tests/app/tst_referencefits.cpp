// SPDX-License-Identifier: GPL-3.0-or-later
// Every heading and figure of every reference table's window is whole: each cell of the grid,
// spanning ones included, holds its wrapped text in its width and height, and the window's texts
// fit theirs. Run at 1x and at twice the scale (QT_SCALE_FACTOR=2); each table's window is saved
// as a picture in the test's folder for a person to look at.
#include "app/ReferenceTablesWindow.h"
#include "refdata/OpenDatabase.h"
#include "refdata/UserFigures.h"
#include "standard/Tables.h"
#include "widgets/Skin.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBoundaryFinder>

namespace {

// The pieces between which a wrapped text may break a line.
QStringList breakablePieces(const QString &line)
{
    QStringList pieces;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, line);
    qsizetype start = 0;
    while (finder.toNextBoundary() >= 0) {
        const QString piece = line.mid(start, finder.position() - start).trimmed();
        if (!piece.isEmpty())
            pieces << piece;
        start = finder.position();
    }
    return pieces;
}

// What of a grid's cell does not fit it: a piece wider than the cell's text room, or the
// wrapped text higher than the cell.
QStringList cellFaults(const QTableWidget &grid, const QTableWidgetItem &item)
{
    QStringList faults;
    const QRect rect = grid.visualRect(grid.indexFromItem(&item));
    // The delegate leaves the focus frame's margin and one pixel on either side of the text.
    const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    const int room = rect.width() - 2 * margin;
    const QFontMetrics metrics(item.font().resolve(grid.font()));
    const QString where = QStringLiteral("(%1, %2) \"%3\"").arg(item.row()).arg(item.column()).arg(item.text());
    for (const QString &piece : breakablePieces(item.text()))
        if (metrics.horizontalAdvance(piece) > room)
            faults << QStringLiteral("%1: \"%2\" needs %3 px, has %4")
                          .arg(where, piece)
                          .arg(metrics.horizontalAdvance(piece))
                          .arg(room);
    const int height = metrics.boundingRect(QRect(0, 0, room, 100000), Qt::TextWordWrap, item.text()).height();
    if (height > rect.height())
        faults << QStringLiteral("%1: needs %2 px high, has %3").arg(where).arg(height).arg(rect.height());
    return faults;
}

QStringList labelFaults(const QLabel &label)
{
    QStringList faults;
    if (label.isHidden() || label.text().isEmpty())
        return faults;
    const QFontMetrics metrics(label.font());
    const int room = label.contentsRect().width();
    for (const QString &piece : breakablePieces(label.text()))
        if (metrics.horizontalAdvance(piece) > room)
            faults << QStringLiteral("%1: \"%2\" wider than %3 px").arg(label.objectName(), piece).arg(room);
    if (label.heightForWidth(room) > label.contentsRect().height() + 1)
        faults << QStringLiteral("%1: needs %2 px high, has %3")
                      .arg(label.objectName())
                      .arg(label.heightForWidth(room))
                      .arg(label.contentsRect().height());
    return faults;
}

} // namespace

class TestReferenceFits : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        applySkin(*qApp);
    }

    void everyTableIsWhole_data()
    {
        QTest::addColumn<QString>("table");
        for (const QString &t : standard::tableNames())
            QTest::newRow(qPrintable(t)) << t;
    }
    void everyTableIsWhole()
    {
        QFETCH(QString, table);
        QTemporaryDir dir;
        UserFigures own(dir.filePath("own.sqlite"));
        auto database = openShippedDatabase(QStringLiteral(TOCHLIT_BINARY_DIR "/bin"));
        ReferenceTablesWindow window(*database, own, table);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.grab().save(QDir::current().filePath(table + QStringLiteral(".png")));

        QStringList faults;
        auto *grid = window.findChild<QTableWidget *>("tableGrid");
        for (int r = 0; r < grid->rowCount(); ++r)
            for (int c = 0; c < grid->columnCount(); ++c)
                if (const QTableWidgetItem *item = grid->item(r, c); item && !item->text().isEmpty())
                    faults << cellFaults(*grid, *item);
        for (const char *name : {"tableTitle", "headingsNotice", "tableCount", "tableLegend"})
            faults << labelFaults(*window.findChild<QLabel *>(name));
        auto *choice = window.findChild<QComboBox *>("tableChoice");
        QStyleOptionComboBox option;
        option.initFrom(choice);
        const QRect field =
            choice->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, choice);
        if (choice->fontMetrics().horizontalAdvance(choice->currentText()) > field.width())
            faults
                << QStringLiteral("tableChoice: \"%1\" wider than %2 px").arg(choice->currentText()).arg(field.width());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 10).join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestReferenceFits)
#include "tst_referencefits.moc"
