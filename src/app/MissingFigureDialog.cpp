#include "app/MissingFigureDialog.h"

#include "refdata/FigureEntry.h"
#include "refdata/FigureTerms.h"
#include "refdata/RefStore.h"

#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The widths of the dialog's texts beside their row names and across the whole dialog: long
// process names and column headings wrap within them.
constexpr int kTextWidth = 600;
constexpr int kWideTextWidth = 740;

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

} // namespace

MissingFigureDialog::MissingFigureDialog(const FigureRequest &request, RefStore &database, const QString &databaseName,
                                         QWidget *parent, const QList<UserFigure> &ownFigures,
                                         const std::optional<UserFigure> &current)
    : QDialog(parent), m_request(request), m_database(database), m_ownFigures(ownFigures)
{
    setObjectName(QStringLiteral("MissingFigureDialog"));
    setWindowTitle(current ? QStringLiteral("Изменить собственное значение")
                           : QStringLiteral("Нет значения в справочных данных"));
    setModal(true);

    const FigureTerms terms = describeFigure(request);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(wrapped(current ? QStringLiteral("Собственное значение, которое программа берёт там, где в "
                                                       "справочных данных значения нет. Введите новое значение по "
                                                       "ГОСТ 26645-85:")
                                      : QStringLiteral("В справочных данных нет значения, без которого расчёт не может "
                                                       "продолжиться. Введите его по ГОСТ 26645-85:"),
                              this, "figureIntro"));

    // The dialog takes the height its wrapped texts need at a fixed width, also when
    // "Подробности" opens.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto *where = new QFormLayout;
    where->setLabelAlignment(Qt::AlignLeft | Qt::AlignTop);
    where->addRow(QStringLiteral("Таблица:"), wrapped(terms.table, this, "figureTable", kTextWidth));
    where->addRow(QStringLiteral("Строка:"), wrapped(terms.row, this, "figureRow", kTextWidth));
    where->addRow(QStringLiteral("Столбец:"), wrapped(terms.column, this, "figureColumn", kTextWidth));
    where->addRow(QStringLiteral("Нужно для:"), wrapped(terms.purpose, this, "figurePurpose", kTextWidth));
    m_entry = new QLineEdit(this);
    m_entry->setObjectName(QStringLiteral("figureEntry"));
    m_entry->setMaxLength(20);
    if (current) {
        const QString since = QLocale(QLocale::Russian).toString(current->entered, QStringLiteral("dd.MM.yyyy HH:mm"));
        where->addRow(QStringLiteral("Сейчас:"),
                      wrapped(QStringLiteral("%1 (%2, %3)").arg(current->typed, current->origin, since), this,
                              "figureCurrent", kTextWidth));
        m_entry->setText(current->typed);
        m_entry->selectAll();
    }
    where->addRow(current ? QStringLiteral("Новое значение:") : QStringLiteral("Значение:"), m_entry);
    layout->addLayout(where);

    auto *accepted = wrapped(acceptedText(scaleOf(request.table)), this);
    accepted->setProperty("role", QStringLiteral("small"));
    layout->addWidget(accepted);

    m_message = wrapped(QString(), this, "figureMessage");
    m_message->hide();
    layout->addWidget(m_message);

    auto *detailsButton = new QToolButton(this);
    detailsButton->setObjectName(QStringLiteral("detailsButton"));
    detailsButton->setText(QStringLiteral("Подробности"));
    detailsButton->setCheckable(true);
    detailsButton->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(detailsButton, 0, Qt::AlignLeft);
    m_details = wrapped(QStringLiteral("База данных: %1\nСправочная таблица: %2\nКлючи записи: %3\nСтолбец: %4\n"
                                       "Значение будет сохранено в собственных значениях пользователя; база данных "
                                       "не изменяется.")
                            .arg(databaseName, request.table, request.keyText(), request.column),
                        this, "figureDetails");
    m_details->setProperty("role", QStringLiteral("small"));
    m_details->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_details->hide();
    layout->addWidget(m_details);
    connect(detailsButton, &QToolButton::toggled, m_details, &QWidget::setVisible);

    auto *buttons = new QHBoxLayout;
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

    connect(m_remember, &QPushButton::clicked, this, &MissingFigureDialog::rememberClicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // A new text needs a new look at its neighbours.
    connect(m_entry, &QLineEdit::textEdited, this, [this] {
        m_warnedFor.clear();
        m_message->hide();
    });
    m_entry->setFocus();
}

void MissingFigureDialog::showMessage(const QString &text, bool refusal)
{
    m_message->setText(text);
    m_message->setStyleSheet(refusal ? QStringLiteral("color: rgb(255, 96, 64);")
                                     : QStringLiteral("color: rgb(255, 176, 96);"));
    m_message->show();
}

void MissingFigureDialog::rememberClicked()
{
    const QString typed = m_entry->text().trimmed();
    const EntryVerdict verdict = checkEntry(m_request, typed);
    if (!verdict.accepted) {
        showMessage(verdict.refusal, true);
        m_entry->setFocus();
        return;
    }
    // A figure out of step with its known neighbours may be a slip of the eye along the printed
    // row: it is said once, and a second press keeps it.
    if (m_warnedFor != verdict.used) {
        const QString warning = orderWarning(m_database, m_request, verdict.used, m_ownFigures);
        if (!warning.isEmpty()) {
            m_warnedFor = verdict.used;
            showMessage(warning
                            + QStringLiteral("\nПроверьте значение. Нажмите «%1» ещё раз, чтобы оставить его.")
                                  .arg(m_remember->text()),
                        false);
            return;
        }
    }
    const FigureTerms terms = describeFigure(m_request);
    UserFigure figure;
    figure.table = m_request.table;
    figure.keys = m_request.keyText();
    figure.column = m_request.column;
    figure.typed = typed;
    figure.used = verdict.used;
    figure.entered = QDateTime::currentDateTime();
    figure.origin = QStringLiteral("введено вручную");
    figure.printedTable = terms.table;
    figure.printedRow = terms.row;
    figure.printedColumn = terms.column;
    m_figure = figure;
    accept();
}

std::optional<UserFigure> MissingFigureDialog::ask(QWidget *parent, const FigureRequest &request, RefStore &database,
                                                   const QString &databaseName, const QList<UserFigure> &ownFigures)
{
    MissingFigureDialog dialog(request, database, databaseName, parent, ownFigures);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.figure();
}
