// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ReferenceTablesWindow.h"

#include "core/Csv.h"
#include "core/Errors.h"
#include "core/Plural.h"
#include "document/TableFile.h"
#include "engine/ResultRows.h"
#include "refdata/FigureSourceText.h"
#include "refdata/FigureTerms.h"
#include "refdata/RefStore.h"
#include "refdata/UserFigures.h"
#include "standard/Tables.h"
#include "widgets/MessageBox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The colours of the cells: a figure the data lacks is marked, the user's own stands in the
// colour the results page gives it.
const QColor kMissingGround(128, 48, 40);
// Heading cells sit on this ground. kDashText greys the text of cells where the printed table has
// a dash.
const QColor kHeadingGround(66, 66, 66);
const QColor kDashText(170, 170, 170);

// The widths the row headings wrap within, and the least width of a figure's column.
constexpr int kProcessWidth = 300;
constexpr int kRowHeadingWidth = 190;
constexpr int kFigureWidth = 46;
// The room a cell leaves around its text.
constexpr int kCellMargin = 5;

// Not auto-default, so Enter pressed while editing a cell does not press one of the dialog's
// buttons.
QPushButton *button(const QString &text, const char *name, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// Plain text, so titles, notices and refusal reasons are never taken as rich text.
QLabel *label(const char *name, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    return l;
}

// Gives each figure cell its tooltip. Cells with a figure name its source through describeSource,
// Missing and NoRow cells append printedCell() of the cell's request, and Unreadable cells show
// the note they carry.
QString originText(const PrintedCell &cell, const FigureRequest &request)
{
    switch (cell.origin) {
    case PrintedCell::Origin::Shipped:
    case PrintedCell::Origin::DatabaseFile:
    case PrintedCell::Origin::Own: return describeSource(cell.source);
    case PrintedCell::Origin::Missing:
        return QStringLiteral("Нет значения: введите его по ГОСТ 26645-85 или вставьте блок ячеек.\n")
               + printedCell(request);
    case PrintedCell::Origin::Dash: return QStringLiteral("ГОСТ 26645-85 не даёт здесь значения (в таблице прочерк).");
    case PrintedCell::Origin::NoRow: return QStringLiteral("В базе данных нет этой строки.\n") + printedCell(request);
    case PrintedCell::Origin::Unreadable: return cell.note;
    }
    return QString();
}

// Heading items are only enabled, so they can be neither selected nor edited. The tooltip repeats
// the text because a narrow column can clip it.
QTableWidgetItem *headingItem(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled);
    item->setBackground(kHeadingGround);
    QFont bold = item->font();
    bold.setBold(true);
    item->setFont(bold);
    item->setTextAlignment(Qt::AlignCenter);
    item->setToolTip(text);
    return item;
}

} // namespace

// Builds the chooser, title, notice, count, grid, legend, message line and buttons, then shows
// `table`, or the first table when that name is not in the chooser.
ReferenceTablesWindow::ReferenceTablesWindow(RefStore &database, UserFigures &own, const QString &table,
                                             QWidget *parent)
    : QDialog(parent), m_database(database), m_own(own)
{
    setObjectName(QStringLiteral("ReferenceTablesWindow"));
    setWindowTitle(QStringLiteral("Справочные таблицы"));
    resize(1100, 720);
    auto *layout = new QVBoxLayout(this);

    auto *chooseRow = new QHBoxLayout;
    auto *chooseLabel = new QLabel(QStringLiteral("Таблица:"), this);
    m_choice = new QComboBox(this);
    m_choice->setObjectName(QStringLiteral("tableChoice"));
    // Each item shows the table's title and keeps its name as data, the key that showTable and
    // findData work with.
    for (const QString &name : standard::tableNames())
        m_choice->addItem(standard::tableTitle(name), name);
    chooseLabel->setBuddy(m_choice);
    chooseRow->addWidget(chooseLabel);
    chooseRow->addWidget(m_choice, 1);
    layout->addLayout(chooseRow);

    m_title = label("tableTitle", this);
    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    layout->addWidget(m_title);
    m_notice = label("headingsNotice", this);
    m_notice->setStyleSheet(QStringLiteral("color: rgb(255, 176, 96);"));
    layout->addWidget(m_notice);
    m_count = label("tableCount", this);
    layout->addWidget(m_count);

    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("tableGrid"));
    // The grid's own headers are hidden. Headings are ordinary items in the first rows and
    // columns, so they can span cells as printed.
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->setWordWrap(true);
    // A contiguous selection is one rectangle, so paste() finds the whole selection in the first
    // selected range.
    m_grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    // Any key typed on an editable cell starts editing it, as in a spreadsheet.
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed);
    layout->addWidget(m_grid, 1);

    auto *legend = label("tableLegend", this);
    legend->setText(QStringLiteral("Красным отмечены ячейки без значения, оранжевым — собственные значения. "
                                   "Ячейки без значения и собственные значения можно ввести, вставить (Ctrl+V) блок "
                                   "ячеек из электронной таблицы или прочитать из файла; Ctrl+Z отменяет последнее "
                                   "изменение. Значения сохраняются в собственных значениях пользователя; база данных "
                                   "не изменяется."));
    legend->setProperty("role", QStringLiteral("small"));
    layout->addWidget(legend);
    m_message = label("tableMessage", this);
    m_message->setStyleSheet(QStringLiteral("color: rgb(255, 96, 64);"));
    m_message->hide();
    layout->addWidget(m_message);

    auto *buttons = new QHBoxLayout;
    QPushButton *exportButton = button(QStringLiteral("Экспорт…"), "exportTableButton", this);
    QPushButton *importButton = button(QStringLiteral("Импорт…"), "importTableButton", this);
    QPushButton *undoButton = button(QStringLiteral("Отменить изменение"), "undoButton", this);
    QPushButton *close = button(QStringLiteral("Закрыть"), "closeTablesButton", this);
    buttons->addWidget(exportButton);
    buttons->addWidget(importButton);
    buttons->addWidget(undoButton);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);

    // The keys act on the grid; a cell being edited keeps its own paste and undo.
    auto *pasteAction = new QAction(QStringLiteral("Вставить"), m_grid);
    pasteAction->setShortcut(QKeySequence::Paste);
    // Widget context keeps Ctrl+V on the grid alone. Undo has window context, so Ctrl+Z works from
    // anywhere in the dialog.
    pasteAction->setShortcutContext(Qt::WidgetShortcut);
    m_grid->addAction(pasteAction);
    auto *undoAction = new QAction(QStringLiteral("Отменить"), this);
    undoAction->setShortcut(QKeySequence::Undo);
    undoAction->setShortcutContext(Qt::WindowShortcut);
    addAction(undoAction);

    // The chooser's index change is the usual way into showTable. The item data, not the shown
    // title, names the table.
    connect(m_choice, &QComboBox::currentIndexChanged, this,
            [this](int index) { showTable(m_choice->itemData(index).toString()); });
    connect(m_grid, &QTableWidget::itemChanged, this, &ReferenceTablesWindow::itemChanged);
    connect(pasteAction, &QAction::triggered, this, &ReferenceTablesWindow::paste);
    connect(undoAction, &QAction::triggered, this, &ReferenceTablesWindow::undo);
    connect(undoButton, &QPushButton::clicked, this, &ReferenceTablesWindow::undo);
    connect(exportButton, &QPushButton::clicked, this, &ReferenceTablesWindow::exportClicked);
    connect(importButton, &QPushButton::clicked, this, &ReferenceTablesWindow::importClicked);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    // findData gives -1 for an unknown name, and max turns that into the first table. The chooser
    // already stands at index 0 after its items are added, so setting that index would emit
    // nothing; showTable is then called directly.
    const int index = std::max(0, m_choice->findData(table));
    if (m_choice->currentIndex() == index)
        showTable(m_choice->itemData(index).toString());
    else
        m_choice->setCurrentIndex(index);
}

// Modal. The window lives only for the call, so its undo list is dropped on close.
void ReferenceTablesWindow::showTables(QWidget *parent, RefStore &database, UserFigures &own, const QString &table)
{
    ReferenceTablesWindow window(database, own, table, parent);
    window.exec();
}

void ReferenceTablesWindow::showTable(const QString &table)
{
    // The same table is not read again while it has rows. A table that came out with no rows is
    // read afresh each time.
    if (table == m_table.table && !m_table.rows.isEmpty())
        return;
    m_table = printedTable(table);
    const int index = m_choice->findData(table);
    if (index >= 0 && m_choice->currentIndex() != index) {
        // Blocked so that moving the chooser to match does not call showTable a second time
        // through the signal.
        const QSignalBlocker quiet(m_choice);
        m_choice->setCurrentIndex(index);
    }
    m_title->setText(m_table.title);
    m_notice->setText(m_table.headingsRead ? QString() : headingsNotTranscribed());
    m_notice->setVisible(!m_table.headingsRead);
    m_message->hide();
    fillGrid();
}

// With a column title, row 0 carries that title across the columns and row 1 the column headings,
// so figures start at row 2. Without one, the headings take row 0 and figures start at row 1.
int ReferenceTablesWindow::headingRows() const { return m_table.columnTitle.isEmpty() ? 1 : 2; }

QTableWidgetItem *ReferenceTablesWindow::figureItem(int row, int column) const
{
    // Turns table coordinates (row and column of a figure, 0-based) into grid coordinates past the
    // heading rows and columns.
    return m_grid->item(headingRows() + row, headingColumns() + column);
}

void ReferenceTablesWindow::selectFigure(int row, int column)
{
    m_grid->setFocus();
    m_grid->setCurrentCell(headingRows() + row, headingColumns() + column);
}

void ReferenceTablesWindow::fillGrid()
{
    // Signals are blocked and m_filling is set, so setting items here never reaches itemChanged as
    // an entry.
    const QSignalBlocker quiet(m_grid);
    m_filling = true;
    m_grid->clear();
    m_grid->clearSpans();
    const int top = headingRows();
    const int left = headingColumns();
    m_grid->setRowCount(top + int(m_table.rows.size()));
    m_grid->setColumnCount(left + int(m_table.columns.size()));

    // The headings: the row titles over the row headings, the column title over the columns.
    for (int l = 0; l < left; ++l) {
        // Each row-heading column gets its title in row 0. With two heading rows, it spans both
        // rows.
        m_grid->setItem(0, l, headingItem(m_table.rowTitles[l]));
        if (top > 1)
            m_grid->setSpan(0, l, top, 1);
    }
    if (top > 1) {
        m_grid->setItem(0, left, headingItem(m_table.columnTitle));
        // The column title spans every figure column; one column needs no span.
        if (m_table.columns.size() > 1)
            m_grid->setSpan(0, left, 1, int(m_table.columns.size()));
    }
    for (int c = 0; c < m_table.columns.size(); ++c) {
        QTableWidgetItem *item = headingItem(m_table.columns[c].heading);
        item->setToolTip(m_table.columns[c].fullHeading);
        m_grid->setItem(top - 1, left + c, item);
    }
    // The row headings; an outer one spans the rows it heads, as printed.
    for (int r = 0; r < m_table.rows.size(); ++r)
        for (int l = 0; l < left; ++l) {
            // value() gives an empty heading where a row has fewer headings than there are heading
            // columns.
            const QString &text = m_table.rows[r].headings.value(l);
            const bool outer = l < left - 1;
            // The rows an outer heading spans carry its item in their first row only.
            if (outer && r > 0 && m_table.rows[r - 1].headings.value(l) == text)
                continue;
            QTableWidgetItem *item = headingItem(text);
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            m_grid->setItem(top + r, l, item);
            // Counts how many rows below repeat the same outer heading. Example: rows 0–2 sharing
            // "A" give last = 2 and a span of 3 rows starting at row 0.
            int last = r;
            while (outer && last + 1 < m_table.rows.size() && m_table.rows[last + 1].headings.value(l) == text)
                ++last;
            if (last > r)
                m_grid->setSpan(top + r, l, last - r + 1, 1);
        }
    // The first heading column gets kProcessWidth only when there are several heading columns, the
    // first row fills each of them, and processRowTerm finds a term in the first cell's request.
    // Every other heading column gets kRowHeadingWidth.
    for (int l = 0; l < left; ++l)
        m_grid->setColumnWidth(l, l == 0 && left > 1 && m_table.rows.value(0).headings.size() == left
                                          && !processRowTerm(m_table.request(0, 0)).isEmpty()
                                      ? kProcessWidth
                                      : kRowHeadingWidth);
    // Figure cells get blank items here. refresh() sets their text, flags and colours, so it can
    // run after each change without rebuilding headings and spans.
    for (int r = 0; r < m_table.rows.size(); ++r)
        for (int c = 0; c < m_table.columns.size(); ++c)
            m_grid->setItem(top + r, left + c, new QTableWidgetItem);
    m_filling = false;
    refresh();
}

void ReferenceTablesWindow::refresh()
{
    const QSignalBlocker quiet(m_grid);
    m_filling = true;
    // Reads every figure cell of the table from the database, with the user's figures passed in.
    // m_cells is indexed by table row, then column.
    m_cells = readCells(m_table, m_database, &m_own);
    const QFontMetrics metrics(m_grid->font());
    for (int r = 0; r < m_cells.size(); ++r)
        for (int c = 0; c < m_cells[r].size(); ++c) {
            const PrintedCell &cell = m_cells[r][c];
            QTableWidgetItem *item = figureItem(r, c);
            item->setText(cell.text);
            item->setTextAlignment(Qt::AlignCenter);
            item->setToolTip(originText(cell, m_table.request(r, c)));
            // Cells that are not editable stay selectable, so a paste or selection can still start
            // on them.
            item->setFlags(cell.editable() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                                           : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            // Missing, NoRow and Unreadable cells are marked red. Every other origin clears the
            // background, because the same items are reused on each refresh.
            item->setData(Qt::BackgroundRole, cell.origin == PrintedCell::Origin::Missing
                                                      || cell.origin == PrintedCell::Origin::NoRow
                                                      || cell.origin == PrintedCell::Origin::Unreadable
                                                  ? QVariant(kMissingGround)
                                                  : QVariant());
            // The foreground role is cleared for ordinary cells, so a cell that was the user's own
            // loses its colour once the figure is gone.
            if (cell.origin == PrintedCell::Origin::Own)
                item->setForeground(QColor(QRgb(kOwnFigureRgb)));
            else if (cell.origin == PrintedCell::Origin::Dash)
                item->setForeground(kDashText);
            else
                item->setData(Qt::ForegroundRole, QVariant());
        }
    m_count->setText(countText(countCells(m_cells)));

    // Each figure's column as wide as its widest figure and the longest word of its heading.
    const int left = headingColumns();
    // Each width starts at kFigureWidth and grows to the widest heading word (bold) or figure,
    // plus 4 × kCellMargin. Example: a figure 30 px wide gives 50, which beats 46.
    for (int c = 0; c < m_table.columns.size(); ++c) {
        QFont bold = m_grid->font();
        bold.setBold(true);
        const QFontMetrics headingMetrics(bold);
        int width = kFigureWidth;
        for (const QString &word : m_table.columns[c].heading.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            width = std::max(width, headingMetrics.horizontalAdvance(word) + 4 * kCellMargin);
        for (int r = 0; r < m_cells.size(); ++r)
            width = std::max(width, metrics.horizontalAdvance(m_cells[r][c].text) + 4 * kCellMargin);
        m_grid->setColumnWidth(left + c, width);
    }
    // Rows grow after the widths are set, so wrapped headings are measured at their final column
    // widths.
    m_grid->resizeRowsToContents();
    m_filling = false;
}

void ReferenceTablesWindow::itemChanged(QTableWidgetItem *item)
{
    // Changes made by fillGrid and refresh are not entries.
    if (m_filling)
        return;
    const int row = item->row() - headingRows();
    const int column = item->column() - headingColumns();
    // Edits on heading cells (negative row or column) are ignored.
    if (row < 0 || column < 0 || row >= m_cells.size())
        return;
    const QString typed = item->text().trimmed();
    m_message->hide();
    if (typed.isEmpty()) {
        // An own figure cleared is taken back: a calculation that needs it asks for it again.
        if (!removeOwn(row, column))
            refresh();
        return;
    }
    // A typed figure goes through the same checks as a pasted or imported one, as a single entry.
    const EntryCheck check =
        checkEntries(m_table, m_database, &m_own, {CellEntry{row, column, typed}}, QStringLiteral("введено вручную"));
    if (!check.refused.isEmpty()) {
        m_message->setText(check.refused.first().reason);
        m_message->show();
        refresh();
        return;
    }
    // When nothing was accepted or keep() declined, the cell goes back to its stored figure. On
    // success keep() has already refreshed the grid.
    if (check.accepted.isEmpty() || !keep(check, QStringLiteral("Значение")))
        refresh();
}

bool ReferenceTablesWindow::removeOwn(int row, int column)
{
    const PrintedCell &cell = m_cells[row][column];
    // Only the user's own figures can be taken back. Clearing any other cell changes nothing.
    if (cell.origin != PrintedCell::Origin::Own)
        return false;
    const FigureRequest request = m_table.request(row, column);
    // The figure before removal is kept, so undo() can put it back.
    const auto before = m_own.find(request);
    try {
        m_own.remove(request.table, request.keyText(), request.column);
    } catch (const TochlitError &e) {
        MessageBox::error(this, e.message());
        return false;
    }
    m_changes << Change{m_table.table, {request}, {before}};
    refresh();
    return true;
}

bool ReferenceTablesWindow::keep(const EntryCheck &check, const QString &caption)
{
    // Nothing accepted means nothing is stored. Refusals are still reported, with their count in
    // words and refusalText's reasons.
    if (check.accepted.isEmpty()) {
        if (!check.refused.isEmpty())
            MessageBox::warning(this, caption,
                                QStringLiteral("Ничего не сохранено: отклонено %1.\n\n%2")
                                    .arg(text::countOf(int(check.refused.size()), QStringLiteral("значение"),
                                                       QStringLiteral("значения"), QStringLiteral("значений")),
                                         refusalText(m_table, check)));
        return false;
    }
    // Storing asks first whenever something was refused or a warning about neighbouring figures
    // arose. Clean entries are stored without a question.
    if (!check.refused.isEmpty() || !check.warnings.isEmpty()) {
        QString question;
        if (!check.refused.isEmpty())
            question += QStringLiteral("Отклонено %1:\n%2\n\n")
                            .arg(text::countOf(int(check.refused.size()), QStringLiteral("значение"),
                                               QStringLiteral("значения"), QStringLiteral("значений")),
                                 refusalText(m_table, check));
        if (!check.warnings.isEmpty()) {
            // At most eight warnings are listed. With 11, eight lines are shown, then "… и ещё 3".
            QStringList shown = check.warnings.mid(0, 8);
            if (check.warnings.size() > shown.size())
                shown << QStringLiteral("… и ещё %1").arg(check.warnings.size() - shown.size());
            question += QStringLiteral("Нарушен порядок соседних значений:\n%1\nПроверьте значения.\n\n")
                            .arg(shown.join(QLatin1Char('\n')));
        }
        question += QStringLiteral("Сохранить %1?")
                        .arg(text::countOf(int(check.accepted.size()), QStringLiteral("принятое значение"),
                                           QStringLiteral("принятых значения"), QStringLiteral("принятых значений")));
        if (!MessageBox::question(this, caption, question))
            return false;
    }
    // For each accepted figure, the own figure it replaces (or none) is recorded before put(), so
    // undo can restore or remove it.
    Change change{m_table.table, {}, {}};
    for (const UserFigure &f : check.accepted) {
        const FigureRequest request = f.request();
        change.requests << request;
        change.before << m_own.find(request);
    }
    try {
        // All accepted figures are stored in one put(). When it throws, no change is recorded for
        // undo.
        m_own.put(check.accepted);
    } catch (const TochlitError &e) {
        MessageBox::error(this, e.message());
        return false;
    }
    m_changes << change;
    refresh();
    return true;
}

void ReferenceTablesWindow::paste()
{
    const QString text = QApplication::clipboard()->text();
    if (text.isEmpty())
        return;
    // A spreadsheet puts the block as lines of cells separated by tabs, a cell with a line break
    // in quotes, and a line end after the last line.
    QList<CsvRecord> lines;
    try {
        // Tab-separated, with quotes honoured. When splitCsv throws a CsvError, the text is split
        // plainly by line breaks and tabs, without quote handling.
        lines = splitCsv(text, QLatin1Char('\t'), true);
    } catch (const CsvError &) {
        lines.clear();
        for (const QString &line : text.split(QLatin1Char('\n')))
            lines << CsvRecord{0, line.split(QLatin1Char('\t'))};
    }
    // Trailing lines that are empty or hold only blank cells are dropped. "1\t2\n" yields one
    // line, not two.
    while (!lines.isEmpty() && lines.last().cells.join(QString()).trimmed().isEmpty())
        lines.removeLast();
    // The paste starts at the current cell, or at the top-left of the selection when there is one.
    // A start on a heading cell gives a negative row or column and is refused below.
    const QModelIndex current = m_grid->currentIndex();
    int firstRow = current.isValid() ? current.row() - headingRows() : 0;
    int firstColumn = current.isValid() ? current.column() - headingColumns() : 0;
    const QList<QTableWidgetSelectionRange> ranges = m_grid->selectedRanges();
    if (!ranges.isEmpty()) {
        firstRow = ranges.first().topRow() - headingRows();
        firstColumn = ranges.first().leftColumn() - headingColumns();
    }
    if (firstRow < 0 || firstColumn < 0) {
        m_message->setText(QStringLiteral("Выберите ячейку значения, с которой начать вставку."));
        m_message->show();
        return;
    }
    QList<CellEntry> entries;
    // One figure pasted over several selected cells fills each of them that takes a figure, as a
    // spreadsheet fills a selection; the data's own figures among them are passed over.
    const QModelIndexList selected = m_grid->selectionModel()->selectedIndexes();
    // Fill mode: one pasted cell over several selected cells.
    if (lines.size() == 1 && lines[0].cells.size() == 1 && selected.size() > 1) {
        for (const QModelIndex &index : selected) {
            const int r = index.row() - headingRows();
            const int c = index.column() - headingColumns();
            if (r >= 0 && c >= 0 && r < m_cells.size() && c < m_cells[r].size() && m_cells[r][c].editable())
                entries << CellEntry{r, c, lines[0].cells[0]};
        }
    } else {
        // Block mode: line r and cell c land at the start cell offset by (r, c). A 2×3 block
        // pasted at (1, 0) fills rows 1–2, columns 0–2. Every cell the block reaches is passed on,
        // and checkEntries decides which it accepts.
        for (int r = 0; r < lines.size(); ++r)
            for (int c = 0; c < lines[r].cells.size(); ++c)
                entries << CellEntry{firstRow + r, firstColumn + c, lines[r].cells[c]};
    }
    m_message->hide();
    keep(checkEntries(m_table, m_database, &m_own, entries, QStringLiteral("вставлено из буфера обмена")),
         QStringLiteral("Вставка"));
}

bool ReferenceTablesWindow::undo()
{
    // Returns false with nothing to undo; the undo button and Ctrl+Z ignore the result.
    if (m_changes.isEmpty())
        return false;
    // Undo goes back one change at a time, newest first. A multi-cell paste or import is undone as
    // a whole.
    const Change change = m_changes.takeLast();
    QList<UserFigure> restore;
    try {
        // Where a figure existed before, it is gathered and restored in a single put(). Where none
        // existed, the figure stored since is removed.
        for (int i = 0; i < change.requests.size(); ++i) {
            if (change.before[i])
                restore << *change.before[i];
            else
                m_own.remove(change.requests[i].table, change.requests[i].keyText(), change.requests[i].column);
        }
        if (!restore.isEmpty())
            m_own.put(restore);
    } catch (const TochlitError &e) {
        MessageBox::error(this, e.message());
    }
    // The change may belong to another table shown earlier. showTable switches to it and fills the
    // grid, which refreshes it.
    if (change.table != m_table.table)
        showTable(change.table);
    else
        refresh();
    return true;
}

bool ReferenceTablesWindow::exportTable(const QString &path)
{
    // Writes the table as printed, with the current figures and the chooser's title. An empty
    // string means success; otherwise it is the message shown.
    const QString failure = writeTableFile(path, printedGrid(m_table, m_cells), m_choice->currentText());
    if (!failure.isEmpty()) {
        MessageBox::error(this, failure);
        return false;
    }
    return true;
}

bool ReferenceTablesWindow::importTable(const QString &path)
{
    const QString caption = QStringLiteral("Импорт таблицы");
    // A CSV file is read with either separator; the one under which the table finds its headings
    // and more of its cells is the file's.
    GridEntries read;
    bool first = true;
    // A workbook is read once, since the separator only applies to CSV.
    for (const QChar separator : {QLatin1Char(','), QLatin1Char(';')}) {
        if (!first && isWorkbookFile(path))
            break;
        QList<QStringList> lines;
        try {
            lines = readTableFile(path, separator);
        } catch (const TochlitError &e) {
            MessageBox::error(this, e.message());
            return false;
        }
        GridEntries candidate = entriesOfGrid(m_table, lines);
        // The first reading is always kept. A later one replaces it with fewer problems, or with
        // as many problems and more entries. Example: comma gives 3 problems, semicolon 0, so the
        // semicolon reading wins.
        if (first || candidate.problems.size() < read.problems.size()
            || (candidate.problems.size() == read.problems.size() && candidate.entries.size() > read.entries.size()))
            read = candidate;
        first = false;
    }
    // Problems with no usable entry mean the file is not this table. Up to five problems are
    // named.
    if (!read.problems.isEmpty() && read.entries.isEmpty()) {
        MessageBox::error(this, QStringLiteral("Файл «%1» не похож на «%2»: %3.")
                                    .arg(QFileInfo(path).fileName(), m_table.title,
                                         read.problems.mid(0, 5).join(QStringLiteral("; "))));
        return false;
    }
    EntryCheck check = checkEntries(m_table, m_database, &m_own, read.entries,
                                    QStringLiteral("импортировано из %1").arg(QFileInfo(path).fileName()));
    // Problems of the reading are added as refusals with no cell (-1, -1), so keep() reports them
    // together with the checked entries.
    for (const QString &problem : read.problems)
        check.refused << EntryCheck::Refusal{-1, -1, QString(), problem};
    // A file with nothing new and nothing refused is not a failure; it reports so and returns
    // true.
    if (check.accepted.isEmpty() && check.refused.isEmpty()) {
        MessageBox::information(this, caption, QStringLiteral("Файл не добавляет к таблице новых значений."));
        return true;
    }
    return keep(check, caption);
}

void ReferenceTablesWindow::exportClicked()
{
    // Offers the table's name with .xlsx as the file name. The chosen file and filter decide the
    // format writeTableFile uses.
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Экспорт таблицы"),
                                                      QStringLiteral("%1.xlsx").arg(m_table.table),
                                                      QStringLiteral("Книга Excel (*.xlsx);;CSV (*.csv)"));
    if (!path.isEmpty())
        exportTable(path);
}

void ReferenceTablesWindow::importClicked()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Импорт таблицы"), QString(),
                                                      QStringLiteral("Таблицы (*.xlsx *.csv);;Все файлы (*)"));
    if (!path.isEmpty())
        importTable(path);
}
