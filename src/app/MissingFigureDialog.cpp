// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MissingFigureDialog.h"

#include "app/DialogRules.h"
#include "core/Plural.h"
#include "refdata/FigureEntry.h"
#include "refdata/FigureTerms.h"
#include "refdata/RefStore.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The widths of the dialog's texts beside their row names and across the whole dialog: long
// process names and column headings wrap within them.
constexpr int kTextWidth = 600;
constexpr int kWideTextWidth = 740;
// The screen the dialog must fit on at the least, and the room its lines keep at the least when
// they scroll.
constexpr int kSmallestScreenHeight = 768;
constexpr int kLeastLinesHeight = 160;

// A wrapped text of a fixed width, measured for its height at that width. A layout asks a text
// for its height at the width of its cell, which may be wider than the text is let be: QLabel
// then counts fewer lines than it wraps into, and the last ones were cut.
class WrappedLabel : public QLabel {
public:
    using QLabel::QLabel;
    int heightForWidth(int width) const override { return QLabel::heightForWidth(qMin(width, maximumWidth())); }
};

QLabel *wrapped(const QString &text, QWidget *parent, const char *name = nullptr, int width = kWideTextWidth)
{
    auto *label = new WrappedLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFixedWidth(width);
    if (name)
        label->setObjectName(QString::fromLatin1(name));
    return label;
}

// What the entry accepts, in words, for the hint under it.
QString acceptedText(FigureScale scale)
{
    switch (scale) {
    case FigureScale::AccuracyClass:
        return QStringLiteral("Класс точности, как напечатан: 1…16, 3т, 5т, 7т, 9т, 11т, 13т или диапазон («3т-6»)");
    case FigureScale::Degree: return QStringLiteral("Целое число, как напечатано, или диапазон («3-6»)");
    case FigureScale::AllowanceRow: return QStringLiteral("Номер ряда припуска, как напечатан, или диапазон («7-9»)");
    case FigureScale::Measure: return QStringLiteral("Положительное число, как напечатано (запятая или точка)");
    }
    return QString();
}

// A cell of a reference table, as one text: the key of its line and of the texts typed for it.
QString cellKey(const FigureRequest &request)
{
    return request.table + QLatin1Char('\n') + request.keyText() + QLatin1Char('\n') + request.column;
}

// The cells grouped by table, the tables in the order their first cell comes, each table's cells
// in the order they come.
QList<QList<FigureRequest>> byTable(const QList<FigureRequest> &cells)
{
    QList<QList<FigureRequest>> groups;
    for (const FigureRequest &cell : cells) {
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const QList<FigureRequest> &g) { return g.first().table == cell.table; });
        if (group == groups.end())
            groups.append({cell});
        else
            group->append(cell);
    }
    return groups;
}

} // namespace

MissingFigureDialog::MissingFigureDialog(const FigureRequest &request, RefStore &database, const QString &databaseName,
                                         QWidget *parent, const QList<UserFigure> &ownFigures,
                                         const std::optional<UserFigure> &current)
    : MissingFigureDialog(database, databaseName, parent, ownFigures, current, {})
{
    if (current)
        m_typed.insert(cellKey(request), current->typed);
    showLines({request});
    if (current)
        m_lines.first().entry->selectAll();
}

MissingFigureDialog::MissingFigureDialog(const QList<FigureRequest> &needed, const FigureRecollection &recollect,
                                         RefStore &database, const QString &databaseName, QWidget *parent,
                                         const QList<UserFigure> &ownFigures)
    : MissingFigureDialog(database, databaseName, parent, ownFigures, std::nullopt, recollect)
{
    showLines(needed);
}

MissingFigureDialog::~MissingFigureDialog()
{
    // Hiding the dialog as it is destroyed takes the focus out of an entry: the handlers of this
    // dialog must not hear it, as the dialog they belong to is already gone by then.
    for (QLineEdit *entry : findChildren<QLineEdit *>()) {
        entry->removeEventFilter(this);
        disconnect(entry, nullptr, this, nullptr);
    }
}

MissingFigureDialog::MissingFigureDialog(RefStore &database, const QString &databaseName, QWidget *parent,
                                         const QList<UserFigure> &ownFigures, const std::optional<UserFigure> &current,
                                         const FigureRecollection &recollect)
    : QDialog(parent),
      m_database(database),
      m_databaseName(databaseName),
      m_ownFigures(ownFigures),
      m_current(current),
      m_recollect(recollect)
{
    setObjectName(QStringLiteral("MissingFigureDialog"));
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    m_intro = wrapped(QString(), this, "figureIntro");
    layout->addWidget(m_intro);
    // The dialog takes the height its wrapped texts need at a fixed width, also when
    // "Подробности" opens; many lines scroll.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("figureLines"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidgetResizable(true);
    layout->addWidget(m_scroll);

    m_note = wrapped(QString(), this, "figureNote");
    m_note->setStyleSheet(QStringLiteral("color: rgb(255, 176, 96);"));
    m_note->hide();
    layout->addWidget(m_note);

    auto *detailsButton = new QToolButton(this);
    detailsButton->setObjectName(QStringLiteral("detailsButton"));
    detailsButton->setText(QStringLiteral("Подробности"));
    detailsButton->setCheckable(true);
    detailsButton->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(detailsButton, 0, Qt::AlignLeft);
    m_details = wrapped(QString(), this, "figureDetails");
    m_details->setProperty("role", QStringLiteral("small"));
    m_details->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_details->hide();
    layout->addWidget(m_details);
    connect(detailsButton, &QToolButton::toggled, this, [this](bool on) {
        m_detailsShown = on;
        m_details->setVisible(on);
        for (const Line &line : std::as_const(m_lines))
            line.details->setVisible(on);
        fitToScreen();
    });

    auto *buttons = new QHBoxLayout;
    m_tablesButton = new QPushButton(QStringLiteral("Справочные таблицы…"), this);
    m_tablesButton->setObjectName(QStringLiteral("referenceTablesButton"));
    m_tablesButton->setAutoDefault(false);
    m_tablesButton->hide();
    buttons->addWidget(m_tablesButton);
    buttons->addStretch();
    m_remember =
        new QPushButton(current ? QStringLiteral("Сохранить") : QStringLiteral("Запомнить и продолжить"), this);
    m_remember->setObjectName(QStringLiteral("rememberButton"));
    m_remember->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    buttons->addWidget(m_remember);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(m_tablesButton, &QPushButton::clicked, this, &MissingFigureDialog::tablesClicked);
    connect(m_remember, &QPushButton::clicked, this, &MissingFigureDialog::rememberClicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void MissingFigureDialog::showLines(const QList<FigureRequest> &needed)
{
    // What was typed, and where, outlasts the new lines.
    QString focusedCell;
    int cursor = 0;
    for (const Line &line : std::as_const(m_lines)) {
        m_typed.insert(cellKey(line.request), line.entry->text());
        if (line.entry == focusWidget()) {
            focusedCell = cellKey(line.request);
            cursor = line.entry->cursorPosition();
        }
    }
    // The old lines go once the event that replaced them has ended: one of their entries may be
    // handling it.
    if (QWidget *old = m_scroll->takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    m_lines.clear();

    m_linesBox = new QWidget;
    auto *box = new QVBoxLayout(m_linesBox);
    box->setContentsMargins(0, 0, 0, 0);
    const auto groups = byTable(needed);
    for (const QList<FigureRequest> &cells : groups) {
        if (box->count() > 0)
            box->addSpacing(12);
        const FigureTerms tableTerms = describeFigure(cells.first());
        auto *form = new QFormLayout;
        form->setLabelAlignment(Qt::AlignLeft | Qt::AlignTop);
        form->addRow(QStringLiteral("Таблица:"), wrapped(tableTerms.table, m_linesBox, "figureTable", kTextWidth));
        // A table with several cells says what they are for once, before them.
        if (cells.size() > 1)
            form->addRow(QStringLiteral("Нужно для:"),
                         wrapped(tableTerms.purpose, m_linesBox, "figurePurpose", kTextWidth));
        for (const FigureRequest &cell : cells) {
            const FigureTerms terms = describeFigure(cell);
            if (&cell != &cells.first()) {
                auto *gap = new QWidget(m_linesBox);
                gap->setFixedHeight(6);
                form->addRow(gap);
            }
            form->addRow(QStringLiteral("Строка:"), wrapped(terms.row, m_linesBox, "figureRow", kTextWidth));
            form->addRow(QStringLiteral("Столбец:"), wrapped(terms.column, m_linesBox, "figureColumn", kTextWidth));
            if (cells.size() == 1)
                form->addRow(QStringLiteral("Нужно для:"),
                             wrapped(terms.purpose, m_linesBox, "figurePurpose", kTextWidth));
            Line line;
            line.request = cell;
            line.entry = new QLineEdit(m_linesBox);
            line.entry->setObjectName(QStringLiteral("figureEntry"));
            line.entry->setMaxLength(20);
            line.entry->setText(m_typed.value(cellKey(cell)));
            if (m_current) {
                const QString since =
                    QLocale(QLocale::Russian).toString(m_current->entered, QStringLiteral("dd.MM.yyyy HH:mm"));
                form->addRow(QStringLiteral("Сейчас:"),
                             wrapped(QStringLiteral("%1 (%2, %3)").arg(m_current->typed, m_current->origin, since),
                                     m_linesBox, "figureCurrent", kTextWidth));
            }
            form->addRow(m_current ? QStringLiteral("Новое значение:") : QStringLiteral("Значение:"), line.entry);
            line.message = wrapped(QString(), m_linesBox, "figureMessage", kTextWidth);
            line.message->hide();
            form->addRow(QString(), line.message);
            // The database's own names of the cell, under "Подробности".
            line.details = wrapped(QStringLiteral("Справочная таблица: %1\nКлючи записи: %2\nСтолбец: %3")
                                       .arg(cell.table, cell.keyText(), cell.column),
                                   m_linesBox, "figureCellDetails", kTextWidth);
            line.details->setProperty("role", QStringLiteral("small"));
            line.details->setTextInteractionFlags(Qt::TextSelectableByMouse);
            line.details->setVisible(m_detailsShown);
            form->addRow(QString(), line.details);
            m_lines.append(line);
        }
        box->addLayout(form);
        auto *accepted = wrapped(acceptedText(scaleOf(cells.first().table)), m_linesBox);
        accepted->setProperty("role", QStringLiteral("small"));
        box->addWidget(accepted);
    }
    m_scroll->setWidget(m_linesBox);

    for (const Line &line : std::as_const(m_lines)) {
        const QString cell = cellKey(line.request);
        line.entry->installEventFilter(this);
        // A new text needs a new look at its neighbours.
        connect(line.entry, &QLineEdit::textEdited, this, [this, cell, message = line.message] {
            m_warnedFor.remove(cell);
            message->hide();
        });
        // A figure typed may be the key of figures still unknown: they are looked for as soon as
        // the entry is left, once the event that left it has ended.
        if (m_recollect)
            connect(line.entry, &QLineEdit::editingFinished, this, [this] {
                if (m_collectPending)
                    return;
                m_collectPending = true;
                QTimer::singleShot(0, this, [this] {
                    m_collectPending = false;
                    if (isVisible())
                        collectAgain();
                });
            });
    }
    updateTexts();
    fitToScreen();

    const Line *focus = nullptr;
    for (const Line &line : std::as_const(m_lines))
        if (cellKey(line.request) == focusedCell)
            focus = &line;
    if (focus) {
        focus->entry->setFocus();
        focus->entry->setCursorPosition(cursor);
        m_scroll->ensureWidgetVisible(focus->entry);
    } else if (!m_lines.isEmpty() && focusedCell.isEmpty() && !m_linesBox->isAncestorOf(focusWidget())) {
        m_lines.first().entry->setFocus();
    }
}

void MissingFigureDialog::updateTexts()
{
    const int count = int(m_lines.size());
    if (m_current) {
        setWindowTitle(QStringLiteral("Изменить собственное значение"));
        m_intro->setText(QStringLiteral("Собственное значение, которое программа берёт там, где в справочных данных "
                                        "значения нет. Введите новое значение по ГОСТ 26645-85:"));
    } else if (count <= 1) {
        setWindowTitle(QStringLiteral("Нет значения в справочных данных"));
        m_intro->setText(QStringLiteral("В справочных данных нет значения, без которого расчёт не может продолжиться. "
                                        "Введите его по ГОСТ 26645-85:"));
    } else {
        setWindowTitle(QStringLiteral("Нет значений в справочных данных"));
        m_intro->setText(QStringLiteral("В справочных данных нет %1, без которых расчёт не может продолжиться. "
                                        "Введите их по ГОСТ 26645-85:")
                             .arg(text::countOf(count, QStringLiteral("значения"), QStringLiteral("значений"),
                                                QStringLiteral("значений"))));
    }

    m_details->setText(QStringLiteral("База данных: %1\n%2")
                           .arg(m_databaseName, count <= 1
                                                    ? QStringLiteral("Значение будет сохранено в собственных значениях "
                                                                     "пользователя; база данных не изменяется.")
                                                    : QStringLiteral("Значения будут сохранены в собственных значениях "
                                                                     "пользователя; база данных не изменяется.")));
}

void MissingFigureDialog::fitToScreen()
{
    // The lines take the height they need, as far as the dialog then fits the screen (and a screen
    // of 768 pixels at the least); beyond it they scroll.
    const int width = m_linesBox->sizeHint().width();
    const int needed =
        m_linesBox->hasHeightForWidth() ? m_linesBox->heightForWidth(width) : m_linesBox->sizeHint().height();
    const QScreen *screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    const int screenHeight =
        qMin(screen ? screen->availableGeometry().height() : kSmallestScreenHeight, kSmallestScreenHeight);
    m_scroll->setFixedHeight(needed);
    layout()->activate();
    // Room for the window's frame and title beside the dialog itself, as the window manager
    // draws them.
    const QMargins margins = DialogRules::frameOf(this);
    const int frame = qMax(margins.top() + margins.bottom(), style()->pixelMetric(QStyle::PM_TitleBarHeight) + 16);
    const int rest = layout()->sizeHint().height() - needed;
    const int room = qMax(kLeastLinesHeight, screenHeight - frame - rest);
    const bool scrolls = needed > room;
    m_scroll->setFixedHeight(scrolls ? room : needed);
    m_scroll->setFixedWidth(width + (scrolls ? m_scroll->verticalScrollBar()->sizeHint().width() : 0));
    layout()->activate();
}

std::optional<int> MissingFigureDialog::collectAgain()
{
    if (!m_recollect)
        return std::nullopt;
    const QList<FigureRequest> shown = requests();
    // A line once shown keeps its place and its text while others join: it goes only when it is
    // no longer needed and nothing was typed into it. New lines join their table's lines.
    QList<FigureRequest> needed;
    const QList<FigureRequest> nowNeeded = m_recollect(typedFigures());
    for (const Line &line : std::as_const(m_lines))
        if (nowNeeded.contains(line.request) || !line.entry->text().trimmed().isEmpty())
            needed << line.request;
    for (const FigureRequest &cell : nowNeeded)
        if (!needed.contains(cell))
            needed << cell;
    if (byTable(needed) == byTable(shown)) // the same lines, in the order they are shown
        return std::nullopt;
    int added = 0;
    for (const FigureRequest &cell : needed)
        if (!shown.contains(cell))
            ++added;
    showLines(needed);
    if (added > 0) {
        m_note->setText(QStringLiteral("Введённые значения потребовали ещё %1: они добавлены к списку.")
                            .arg(text::countOf(added, QStringLiteral("значение"), QStringLiteral("значения"),
                                               QStringLiteral("значений"))));
        m_note->show();
    } else {
        m_note->hide();
    }
    fitToScreen();
    return added;
}

QList<FigureRequest> MissingFigureDialog::requests() const
{
    QList<FigureRequest> out;
    for (const Line &line : m_lines)
        out << line.request;
    return out;
}

std::optional<UserFigure> MissingFigureDialog::figure() const
{
    if (m_figures.isEmpty())
        return std::nullopt;
    return m_figures.first();
}

void MissingFigureDialog::setTablesOpener(TablesOpener opener)
{
    m_tables = std::move(opener);
    m_tablesButton->setVisible(bool(m_tables));
}

QList<UserFigure> MissingFigureDialog::typedFigures(const Line *except) const
{
    QList<UserFigure> out;
    for (const Line &line : m_lines) {
        if (&line == except)
            continue;
        const QString typed = line.entry->text().trimmed();
        const EntryVerdict verdict = checkEntry(line.request, typed);
        if (verdict.accepted)
            out << figureOf(line.request, typed, verdict.used);
    }
    return out;
}

UserFigure MissingFigureDialog::figureOf(const FigureRequest &request, const QString &typed, const QString &used) const
{
    const FigureTerms terms = describeFigure(request);
    UserFigure figure;
    figure.table = request.table;
    figure.keys = request.keyText();
    figure.column = request.column;
    figure.typed = typed;
    figure.used = used;
    figure.entered = QDateTime::currentDateTime();
    figure.origin = QStringLiteral("введено вручную");
    figure.printedTable = terms.table;
    figure.printedRow = terms.row;
    figure.printedColumn = terms.column;
    return figure;
}

const MissingFigureDialog::Line *MissingFigureDialog::focusedLine() const
{
    for (const Line &line : m_lines)
        if (cellKey(line.request) == m_lastCell)
            return &line;
    return nullptr;
}

bool MissingFigureDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in a line goes on to the next line still empty, as a person filling the list expects;
    // on the last one it remembers the figures.
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            int at = -1;
            for (int i = 0; i < m_lines.size(); ++i)
                if (m_lines[i].entry == watched)
                    at = i;
            if (at >= 0) {
                for (int step = 1; step < m_lines.size(); ++step) {
                    const Line &next = m_lines[(at + step) % m_lines.size()];
                    if (next.entry->text().trimmed().isEmpty()) {
                        next.entry->setFocus(Qt::TabFocusReason);
                        m_scroll->ensureWidgetVisible(next.entry);
                        return true;
                    }
                }
                m_remember->click();
                return true;
            }
        }
    }
    // The line last typed in stays the one "Справочные таблицы…" opens at, after its button has
    // taken the focus.
    if (event->type() == QEvent::FocusIn)
        for (const Line &line : std::as_const(m_lines))
            if (line.entry == watched)
                m_lastCell = cellKey(line.request);
    return QDialog::eventFilter(watched, event);
}

void MissingFigureDialog::showMessage(const Line &line, const QString &text, bool refusal)
{
    line.message->setText(text);
    line.message->setStyleSheet(refusal ? QStringLiteral("color: rgb(255, 96, 64);")
                                        : QStringLiteral("color: rgb(255, 176, 96);"));
    line.message->show();
    fitToScreen();
    m_scroll->ensureWidgetVisible(line.message);
}

bool MissingFigureDialog::checkLines()
{
    // Every line is checked; the first refused one takes the focus.
    const Line *firstRefused = nullptr;
    for (const Line &line : std::as_const(m_lines)) {
        const EntryVerdict verdict = checkEntry(line.request, line.entry->text().trimmed());
        if (verdict.accepted)
            continue;
        showMessage(line, verdict.refusal, true);
        if (!firstRefused)
            firstRefused = &line;
    }
    if (!firstRefused)
        return true;
    m_scroll->ensureWidgetVisible(firstRefused->entry);
    firstRefused->entry->setFocus();
    return false;
}

void MissingFigureDialog::rememberClicked()
{
    if (!checkLines())
        return;
    // The figures typed may be the keys of figures still unknown: those are asked for too before
    // anything is kept, and the user sees them first.
    if (const auto added = collectAgain()) {
        if (m_lines.isEmpty()) {
            accept();
            return;
        }
        if (*added > 0) {
            const Line *first = &m_lines.first();
            for (const Line &line : std::as_const(m_lines)) {
                if (line.entry->text().trimmed().isEmpty()) {
                    first = &line;
                    break;
                }
            }
            m_scroll->ensureWidgetVisible(first->entry);
            first->entry->setFocus();
            return;
        }
        if (!checkLines())
            return;
    }
    // A figure out of step with its known neighbours may be a slip of the eye along the printed
    // row: it is said once, and a second press keeps it. The other figures typed here are
    // neighbours too.
    const Line *firstWarned = nullptr;
    for (const Line &line : std::as_const(m_lines)) {
        const QString cell = cellKey(line.request);
        const QString used = checkEntry(line.request, line.entry->text().trimmed()).used;
        if (m_warnedFor.value(cell) == used)
            continue;
        const QString warning = orderWarning(m_database, line.request, used, m_ownFigures + typedFigures(&line));
        if (warning.isEmpty())
            continue;
        m_warnedFor.insert(cell, used);
        showMessage(line,
                    warning
                        + QStringLiteral("\nПроверьте значение. Нажмите «%1» ещё раз, чтобы оставить его.")
                              .arg(m_remember->text()),
                    false);
        if (!firstWarned)
            firstWarned = &line;
    }
    if (firstWarned) {
        m_scroll->ensureWidgetVisible(firstWarned->entry);
        firstWarned->entry->setFocus();
        return;
    }
    m_figures = typedFigures();
    accept();
}

void MissingFigureDialog::tablesClicked()
{
    const Line *line = focusedLine();
    if (!line && !m_lines.isEmpty())
        line = &m_lines.first();
    m_tables(line ? line->request.table : QString());
    // Figures given in the tables are the user's own now: their lines are no longer asked for, and
    // when none is left there is nothing to ask.
    if (collectAgain() && m_lines.isEmpty())
        accept();
}

std::optional<UserFigure> MissingFigureDialog::ask(QWidget *parent, const FigureRequest &request, RefStore &database,
                                                   const QString &databaseName, const QList<UserFigure> &ownFigures,
                                                   const TablesOpener &tables)
{
    MissingFigureDialog dialog(request, database, databaseName, parent, ownFigures);
    dialog.setTablesOpener(tables);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.figure();
}

std::optional<QList<UserFigure>> MissingFigureDialog::askAll(QWidget *parent, const QList<FigureRequest> &needed,
                                                             const FigureRecollection &recollect, RefStore &database,
                                                             const QString &databaseName,
                                                             const QList<UserFigure> &ownFigures,
                                                             const TablesOpener &tables)
{
    MissingFigureDialog dialog(needed, recollect, database, databaseName, parent, ownFigures);
    dialog.setTablesOpener(tables);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.figures();
}
