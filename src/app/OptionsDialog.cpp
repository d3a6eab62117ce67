// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/OptionsDialog.h"

#include "app/MissingFigureDialog.h"
#include "app/ReferenceTablesWindow.h"
#include "app/Startup.h"
#include "core/Errors.h"
#include "core/Plural.h"
#include "refdata/Coverage.h"
#include "refdata/OpenDatabase.h"
#include "refdata/ReferenceData.h"
#include "refdata/TranscriptionFiles.h"
#include "refdata/UserFigures.h"
#include "refdata/UserFiguresCsv.h"
#include "widgets/MessageBox.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Makes each button of the dialog. Auto-default is turned off because QDialog otherwise makes a
// focused push button the default, and Enter would then press whichever button last had the focus.
QPushButton *button(const QString &text, const char *name, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// The request a stored figure answers.
FigureRequest requestOf(const UserFigure &figure)
{
    // Built from the same three fields (table, keys and column) that identify a figure when it is
    // stored or removed.
    return FigureRequest::fromKeyText(figure.table, figure.keys, figure.column);
}

// Files from this size on are read with a progress dialog shown at once.
constexpr qint64 kProgressShownFrom = 1024 * 1024;

} // namespace

OptionsDialog::OptionsDialog(ReferenceData &data, const QString &programFolder, std::function<void()> databaseChanged,
                             QWidget *parent)
    : QDialog(parent), m_data(data), m_programFolder(programFolder), m_databaseChanged(std::move(databaseChanged))
{
    // Each object name set here and on the widgets below lets the dialog's parts be found by name.
    setObjectName(QStringLiteral("OptionsDialog"));
    setWindowTitle(QStringLiteral("Опции"));
    resize(1080, 720);
    // The two group boxes below are each added with stretch 1, so they share the spare height of
    // the dialog equally.
    auto *layout = new QVBoxLayout(this);

    auto *databaseBox = new QGroupBox(QStringLiteral("Справочная база данных"), this);
    auto *databaseLayout = new QVBoxLayout(databaseBox);
    m_database = new QLabel(databaseBox);
    m_database->setObjectName(QStringLiteral("databaseInUse"));
    m_database->setWordWrap(true);
    m_database->setTextFormat(Qt::PlainText);
    databaseLayout->addWidget(m_database);
    m_coverage = new QPlainTextEdit(databaseBox);
    m_coverage->setObjectName(QStringLiteral("coverageText"));
    m_coverage->setReadOnly(true);
    m_coverage->setProperty("role", QStringLiteral("small"));
    // The coverage text takes the spare height inside its box, above the row of buttons.
    databaseLayout->addWidget(m_coverage, 1);
    auto *databaseButtons = new QHBoxLayout;
    QPushButton *choose = button(QStringLiteral("Выбрать файл Data.mdb…"), "chooseDatabaseButton", databaseBox);
    QPushButton *shipped = button(QStringLiteral("Встроенные данные"), "shippedDatabaseButton", databaseBox);
    QPushButton *tables = button(QStringLiteral("Справочные таблицы…"), "referenceTablesButton", databaseBox);
    databaseButtons->addWidget(choose);
    databaseButtons->addWidget(shipped);
    databaseButtons->addWidget(tables);
    databaseButtons->addStretch();
    databaseLayout->addLayout(databaseButtons);
    layout->addWidget(databaseBox, 1);

    auto *figuresBox = new QGroupBox(QStringLiteral("Собственные значения (где в базе данных нет значения)"), this);
    auto *figuresLayout = new QVBoxLayout(figuresBox);
    // Starts with no rows; refreshFigures sets the row count and fills the cells each time the
    // figures change.
    m_figures = new QTableWidget(0, 5, figuresBox);
    m_figures->setObjectName(QStringLiteral("ownFiguresTable"));
    m_figures->setHorizontalHeaderLabels({QStringLiteral("Таблица"), QStringLiteral("Строка"),
                                          QStringLiteral("Столбец"), QStringLiteral("Значение"),
                                          QStringLiteral("Дата")});
    m_figures->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_figures->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells cannot be edited in place. A figure is changed only through "Изменить…", which checks
    // the entry in MissingFigureDialog.
    m_figures->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_figures->setWordWrap(true);
    m_figures->setProperty("role", QStringLiteral("small"));
    m_figures->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Only the first four columns get a fixed width below; the fifth, the date, takes whatever
    // width is left.
    m_figures->horizontalHeader()->setStretchLastSection(true);
    // Room for the printed wording: the row and the column are the long ones.
    const int widths[] = {220, 290, 240, 110};
    // Runs over four columns, one for each entry of `widths`. The fifth column is left to the
    // stretch set above.
    for (int c = 0; c < 4; ++c)
        m_figures->setColumnWidth(c, widths[c]);
    m_figures->verticalHeader()->hide();
    figuresLayout->addWidget(m_figures, 1);
    auto *figureButtons = new QHBoxLayout;
    QPushButton *edit = button(QStringLiteral("Изменить…"), "editFigureButton", figuresBox);
    QPushButton *remove = button(QStringLiteral("Удалить"), "deleteFigureButton", figuresBox);
    QPushButton *exportButton = button(QStringLiteral("Экспорт в CSV…"), "exportFiguresButton", figuresBox);
    QPushButton *importButton = button(QStringLiteral("Импорт из CSV…"), "importFiguresButton", figuresBox);
    QPushButton *forShipped =
        button(QStringLiteral("Экспорт для справочных данных…"), "exportForShippedDataButton", figuresBox);
    for (QPushButton *b : {edit, remove, exportButton, importButton, forShipped})
        figureButtons->addWidget(b);
    figureButtons->addStretch();
    figuresLayout->addLayout(figureButtons);
    layout->addWidget(figuresBox, 1);

    auto *closeRow = new QHBoxLayout;
    closeRow->addStretch();
    QPushButton *close = button(QStringLiteral("Закрыть"), "closeOptionsButton", this);
    closeRow->addWidget(close);
    layout->addLayout(closeRow);

    connect(choose, &QPushButton::clicked, this, &OptionsDialog::chooseDatabaseClicked);
    connect(shipped, &QPushButton::clicked, this, &OptionsDialog::useShippedDatabase);
    connect(edit, &QPushButton::clicked, this, &OptionsDialog::editClicked);
    connect(remove, &QPushButton::clicked, this, &OptionsDialog::deleteClicked);
    connect(exportButton, &QPushButton::clicked, this, &OptionsDialog::exportClicked);
    connect(importButton, &QPushButton::clicked, this, &OptionsDialog::importClicked);
    connect(tables, &QPushButton::clicked, this, &OptionsDialog::tablesClicked);
    connect(forShipped, &QPushButton::clicked, this, &OptionsDialog::exportForShippedDataClicked);
    // "Закрыть" accepts the dialog; any database or figure change has already taken effect by
    // then.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    // Without a store of own figures, every button that works on them is disabled, and so is
    // "Справочные таблицы…". Each handler still checks for the store itself.
    const bool ownKept = m_data.ownFigures() != nullptr;
    for (QPushButton *b : {edit, remove, exportButton, importButton, forShipped, tables})
        b->setEnabled(ownKept);
    // Fills the label, the coverage text and the table for the database in use.
    refreshDatabase();
}

void OptionsDialog::refreshDatabase()
{
    // Names the database now in use, as ReferenceData describes it.
    m_database->setText(QStringLiteral("В работе: %1").arg(m_data.describe()));
    // What the database holds, table by table; where it lacks a figure, the user's own figures
    // serve, and a figure neither holds is asked for when a calculation needs it.
    m_coverageText = coverageText(measureCoverage(m_data.database()));
    // Coverage is measured once per database and kept in m_coverageText. After an edit, delete or
    // import, refreshFigures alone redraws the table and the count without measuring again.
    refreshFigures();
}

void OptionsDialog::refreshFigures()
{
    const UserFigures *own = m_data.ownFigures();
    // With no store of own figures the list is empty, so the table ends with zero rows.
    const QList<UserFigure> figures = own ? own->all() : QList<UserFigure>();
    // Rows beyond the new count are dropped. Rows kept get new items through setItem, which
    // replaces the old ones.
    m_figures->setRowCount(int(figures.size()));
    for (int row = 0; row < figures.size(); ++row) {
        const UserFigure &f = figures[row];
        const QStringList cells = {f.printedTable, f.printedRow, f.printedColumn, f.typed,
                                   QLocale(QLocale::Russian).toString(f.entered, QStringLiteral("dd.MM.yyyy HH:mm"))};
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            // The tooltip repeats the whole text, because the printed wording can be wider than
            // its column.
            item->setToolTip(cells[c]);
            m_figures->setItem(row, c, item);
        }
    }
    // Word wrap is on, so each row is resized to the height of its wrapped text.
    m_figures->resizeRowsToContents();

    // Starts from the stored coverage text, so the count of own figures is appended afresh each
    // time and never accumulates.
    QString coverage = m_coverageText;
    if (own)
        coverage += QStringLiteral("\n\nСобственных значений пользователя: %1 (файл %2)")
                        .arg(own->count())
                        .arg(QDir::toNativeSeparators(own->path()));
    m_coverage->setPlainText(coverage);
}

// The new file is opened first. Only when that succeeds does it replace the database in use, so a
// failed open leaves everything as it was and returns false.
bool OptionsDialog::useDatabaseFile(const QString &path)
{
    // Made absolute so the path shown and saved does not depend on the working directory.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    std::unique_ptr<RefStore> store;
    try {
        store = openDatabaseFile(absolute);
    } catch (const TochlitError &e) {
        MessageBox::error(this, e.message() + QStringLiteral("\n\nВ работе остаётся прежняя база данных."));
        return false;
    }
    m_data.setDatabase({std::move(store), ReferenceData::Kind::Chosen, absolute});
    // Saves the chosen file under kChosenDatabaseKey; useShippedDatabase removes the same key.
    QSettings().setValue(QString::fromLatin1(kChosenDatabaseKey), absolute);
    refreshDatabase();
    // The callback runs only after the new database is in place and the dialog has been refreshed.
    if (m_databaseChanged)
        m_databaseChanged();
    return true;
}

// Opens the shipped database the same way: a failure keeps the old one, and success forgets the
// chosen file in the settings.
bool OptionsDialog::useShippedDatabase()
{
    // Computed apart from the open, only to record where the shipped database lies.
    const QString path = shippedDatabasePath(m_programFolder);
    std::unique_ptr<RefStore> store;
    try {
        store = openShippedDatabase(m_programFolder);
    } catch (const TochlitError &e) {
        MessageBox::error(this, e.message() + QStringLiteral("\n\nВ работе остаётся прежняя база данных."));
        return false;
    }
    m_data.setDatabase({std::move(store), ReferenceData::Kind::Shipped, path});
    QSettings().remove(QString::fromLatin1(kChosenDatabaseKey));
    refreshDatabase();
    if (m_databaseChanged)
        m_databaseChanged();
    return true;
}

void OptionsDialog::chooseDatabaseClicked()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Справочная база данных"), QString(),
                                                      QStringLiteral("База данных Access (*.mdb);;Все файлы (*)"));
    // An empty path means the file dialog was cancelled; nothing changes then.
    if (!path.isEmpty())
        useDatabaseFile(path);
}

// The current row indexes own->all() directly. This holds because refreshFigures fills the table
// from all() in the same order.
void OptionsDialog::editClicked()
{
    UserFigures *own = m_data.ownFigures();
    const int row = m_figures->currentRow();
    if (!own || row < 0 || row >= own->count())
        return;
    const UserFigure old = own->all().at(row);
    // Passing `old` as the current figure makes MissingFigureDialog show its value for editing and
    // save with "Сохранить"; the user's other known figures go with it as neighbours.
    MissingFigureDialog dialog(requestOf(old), m_data.database(), m_data.describe(), this, m_data.knownOwnFigures(),
                               old);
    // A cancelled dialog, or one that gives no figure, leaves the stored figures untouched.
    if (dialog.exec() != QDialog::Accepted || !dialog.figure())
        return;
    try {
        own->put(*dialog.figure());
    } catch (const TochlitError &e) {
        // The table is refreshed after a failed save as well as after a successful one.
        MessageBox::error(this, e.message());
    }
    refreshFigures();
    // The changed figure stays selected, wherever its new date puts it in the list.
    const QList<UserFigure> figures = own->all();
    // The figure is found again by table, keys and column, not by its old row, because saving can
    // move it in the list.
    for (int r = 0; r < figures.size(); ++r)
        if (figures[r].table == old.table && figures[r].keys == old.keys && figures[r].column == old.column)
            m_figures->selectRow(r);
}

void OptionsDialog::deleteFigure(int row)
{
    UserFigures *own = m_data.ownFigures();
    // Guards against a row that is out of range or a missing store, as deleteClicked checks only
    // for a negative row.
    if (!own || row < 0 || row >= own->count())
        return;
    const UserFigure f = own->all().at(row);
    try {
        // The figure is removed by its table, keys and column, as read from the row before
        // removal.
        own->remove(f.table, f.keys, f.column);
    } catch (const TochlitError &e) {
        MessageBox::error(this, e.message());
    }
    refreshFigures();
}

void OptionsDialog::deleteClicked()
{
    const int row = m_figures->currentRow();
    if (row < 0)
        return;
    // Removal happens only after the user confirms in the question box.
    if (MessageBox::question(this, QStringLiteral("Удалить значение"),
                             QStringLiteral("Удалить выбранное собственное значение? Когда оно понадобится расчёту, "
                                            "программа спросит его снова.")))
        deleteFigure(row);
}

bool OptionsDialog::exportFigures(const QString &path)
{
    if (!m_data.ownFigures())
        return false;
    try {
        // The number written picks one of the three Russian word forms passed to countOf for the
        // report.
        const int written = exportUserFigures(*m_data.ownFigures(), path);
        MessageBox::information(this, QStringLiteral("Экспорт собственных значений"),
                                QStringLiteral("В файл «%1» записано: %2.")
                                    .arg(QDir::toNativeSeparators(path),
                                         text::countOf(written, QStringLiteral("значение"), QStringLiteral("значения"),
                                                       QStringLiteral("значений"))));
    } catch (const TochlitError &e) {
        MessageBox::error(this, e.message());
        return false;
    }
    return true;
}

// Returns true once the import has been applied and summarised. It returns false without a store,
// on an empty read result, or on an error.
bool OptionsDialog::importFigures(const QString &path)
{
    UserFigures *own = m_data.ownFigures();
    if (!own)
        return false;
    const QString caption = QStringLiteral("Импорт собственных значений");
    // The file is read apart from the figures; only what the user agreed to is stored, at the
    // end, in one transaction, so that "Отмена" at any moment leaves the figures as they were.
    QProgressDialog progress(QStringLiteral("Чтение файла «%1»…").arg(QFileInfo(path).fileName()),
                             QStringLiteral("Отмена"), 0, 1000, this);
    progress.setObjectName(QStringLiteral("importProgress"));
    progress.setWindowTitle(caption);
    progress.setWindowModality(Qt::WindowModal);
    // With auto-close and auto-reset off, reaching the maximum neither hides the dialog nor clears
    // its cancelled state; done() does both explicitly.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    // Files of at least 1 MiB show the progress at once. Smaller ones wait 1000 ms, so a quick
    // read never flashes it.
    progress.setMinimumDuration(QFileInfo(path).size() >= kProgressShownFrom ? 0 : 1000);
    progress.setValue(0);
    // Hidden for good: its timer would otherwise show it during a later question.
    const auto done = [&] {
        progress.reset();
        progress.hide();
    };
    try {
        const auto import = readFigureImport(*own, path, [&](qint64 read, qint64 size) {
            // Progress is counted in thousandths of the file. For example, 262144 bytes read of
            // 1048576 gives 262144 × 1000 / 1048576 = 250. A size of zero shows as complete rather
            // than dividing by zero.
            progress.setValue(size > 0 ? int(read * 1000 / size) : 1000);
            // Returning false once the user pressed "Отмена" tells the reader to stop.
            return !progress.wasCanceled();
        });
        done();
        // An empty result stores nothing and returns false without any message.
        if (!import)
            return false;
        // The user is asked about replacing only when the import would replace existing figures.
        // Otherwise `replace` stays false.
        const bool replace =
            !import->replacements.isEmpty()
            && MessageBox::question(this, QStringLiteral("Заменить значения"), replacementQuestion(*import));
        applyFigureImport(*own, *import, replace);
        refreshFigures();
        MessageBox::information(this, caption, importSummary(*import, replace));
    } catch (const TochlitError &e) {
        // The progress is hidden before the error box, so it cannot appear over it, and the table
        // is reloaded to show whatever the store holds after the failure.
        done();
        MessageBox::error(this, e.message());
        refreshFigures();
        return false;
    }
    return true;
}

void OptionsDialog::exportClicked()
{
    const QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("Экспорт собственных значений"),
                                     QStringLiteral("собственные-значения.csv"), QStringLiteral("CSV (*.csv)"));
    if (!path.isEmpty())
        exportFigures(path);
}

void OptionsDialog::importClicked()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Импорт собственных значений"), QString(),
                                                      QStringLiteral("CSV (*.csv);;Все файлы (*)"));
    if (!path.isEmpty())
        importFigures(path);
}

// The reference tables window works on the same store of own figures, so the table is reloaded
// once it returns.
void OptionsDialog::tablesClicked()
{
    if (!m_data.ownFigures())
        return;
    ReferenceTablesWindow::showTables(this, m_data.database(), *m_data.ownFigures());
    refreshFigures();
}

// Returns true both when files were written and when there was nothing to write; it returns false
// only without a store or on an error.
bool OptionsDialog::exportForShippedData(const QString &folder)
{
    if (!m_data.ownFigures())
        return false;
    const QString caption = QStringLiteral("Экспорт для справочных данных");
    try {
        const QList<TranscriptionFile> files = exportTranscriptionFiles(*m_data.ownFigures(), folder);
        // No files come back when there are no own figures. This is reported as information, not
        // as an error.
        if (files.isEmpty()) {
            MessageBox::information(this, caption, QStringLiteral("Собственных значений нет: записывать нечего."));
            return true;
        }
        QStringList names;
        for (const TranscriptionFile &f : files)
            names << QStringLiteral("%1 (%2)").arg(f.fileName, text::countOf(f.figures, QStringLiteral("значение"),
                                                                             QStringLiteral("значения"),
                                                                             QStringLiteral("значений")));
        MessageBox::information(
            this, caption,
            QStringLiteral("В папку «%1» записаны файлы в формате data/standard/:\n%2\n\nПеред тем как добавить "
                           "строки в справочные данные, сверьте значения с напечатанной таблицей и укажите в столбце "
                           "sources код источника из SOURCES.csv.")
                .arg(QDir::toNativeSeparators(folder), names.join(QLatin1Char('\n'))));
    } catch (const TochlitError &e) {
        MessageBox::error(this, e.message());
        return false;
    }
    return true;
}

void OptionsDialog::exportForShippedDataClicked()
{
    // An empty folder means the folder dialog was cancelled, so nothing is written.
    const QString folder =
        QFileDialog::getExistingDirectory(this, QStringLiteral("Папка для файлов справочных данных"));
    if (!folder.isEmpty())
        exportForShippedData(folder);
}
