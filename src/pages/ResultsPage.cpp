// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/ResultsPage.h"

#include "engine/Progress.h"
#include "engine/ResultRows.h"
#include "refdata/FigureSourceText.h"
#include "widgets/CommandButton.h"
#include "widgets/FitText.h"
#include "widgets/GlowLabel.h"
#include "widgets/Panel.h"
#include "worksheet/Worksheet.h"

#include <QFrame>
#include <QLabel>
#include <QStyle>

namespace {

StepFrameLayout pageFrame()
{
    StepFrameLayout l;
    l.pageName = QStringLiteral("shag4");
    l.title = QStringLiteral("Результат выполнения программы");
    l.left = {"sButton1", "Выход", "Нажмите, чтобы покинуть программу"};
    l.right = {"sButton2", "Назад", "Нажмите для возврата на предыдущий шаг"};
    return l;
}

// Geometry within the results panel.
constexpr int kFirstRowTop = 96;
constexpr int kRowPitch = 40;
constexpr int kRowHeight = 36;
constexpr int kNameX = 44;
constexpr int kSubColumnX = 404; // the first of the four value sub-columns
constexpr int kSubColumnPitch = 64;
constexpr int kSubColumnWidth = 65;
constexpr int kBlockWidth = kSubColumnWidth - 3; // the frame of one figure in a sub-column
constexpr int kOneCellX = 530;
constexpr int kLastCellX = 488;
constexpr int kValuesEnd = kSubColumnX + 3 * kSubColumnPitch + kSubColumnWidth;

const char *kPanelStyle = R"(
QFrame[role="resultrow"] {
    background-color: transparent;
    border: 1px solid rgb(110, 110, 110);
    border-radius: 3px;
}
QFrame[role="resultrow"][first="true"] {
    border-top-color: rgb(150, 150, 150);
    border-left-color: rgb(150, 150, 150);
    border-bottom-color: rgb(45, 45, 45);
    border-right-color: rgb(45, 45, 45);
}
QLabel[role="resultname"] {
    font-family: "Trebuchet MS", "DejaVu Sans Condensed", "DejaVu Sans";
}
QFrame[role="resultblock"] {
    background-color: rgb(70, 70, 70);
    border: 1px solid rgb(120, 120, 120);
    border-radius: 2px;
}
)";

QFrame *addFrame(QWidget *parent, const char *role, const QRect &geometry)
{
    auto *frame = new QFrame(parent);
    frame->setProperty("role", role);
    frame->setGeometry(geometry);
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    return frame;
}

} // namespace

ResultsPage::ResultsPage(PageHost &host, QWidget *parent) : StepPage(pageFrame(), host, parent)
{
    buildTable();
    connect(leftButton(), &CommandButton::clicked, this, &ResultsPage::sButton1Click);
    // Step 4's "Назад" acts on the release alone; its press does nothing of its own.
    connect(rightButton(), &CommandButton::mouseUp, this, &ResultsPage::sButton2MouseUp);
}

void ResultsPage::buildTable()
{
    m_panel = new Panel(this);
    m_panel->setObjectName(QStringLiteral("sPanel9"));
    m_panel->setGeometry(72, 79, 689, 609);
    // A figure of the user's own, and the legend that says so, in the colour every output marks
    // them with.
    m_panel->setStyleSheet(
        QString::fromLatin1(kPanelStyle)
        + QStringLiteral("QLabel[own=\"true\"] { color: #%1; }\n").arg(kOwnFigureRgb, 6, 16, QLatin1Char('0')));

    auto *heading = new GlowLabel(QStringLiteral("Результаты расчета"), GlowLabel::Glow::Heading, m_panel);
    heading->setGeometry(0, 10, 689, 28);
    heading->setAlignment(Qt::AlignCenter);

    auto *names = new GlowLabel(QStringLiteral("Наименование"), GlowLabel::Glow::Heading, m_panel);
    names->setGeometry(kNameX, 48, 340, 40);
    names->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

    const int valuesWidth = kValuesEnd - kSubColumnX;
    auto *sizes = new GlowLabel(QStringLiteral("Номинальные размеры, мм"), GlowLabel::Glow::Heading, m_panel);
    sizes->setGeometry(kSubColumnX - 20, 44, valuesWidth + 40, 24);
    sizes->setAlignment(Qt::AlignCenter);

    for (int k = 1; k <= 4; ++k) {
        auto *size = new QLabel(QStringLiteral("1"), m_panel);
        size->setObjectName(QStringLiteral("razlabel%1").arg(k));
        size->setProperty("role", "small");
        size->setTextFormat(Qt::PlainText);
        size->setAlignment(Qt::AlignCenter);
        size->setGeometry(kSubColumnX + (k - 1) * kSubColumnPitch, 70, kBlockWidth, 20);
        keepFitted(size);
    }

    int top = kFirstRowTop;
    for (const ResultRow &row : resultRows()) {
        QFrame *frame = addFrame(m_panel, "resultrow", QRect(24, top, 641, kRowHeight));
        frame->setProperty("first", top == kFirstRowTop);

        auto *name = new GlowLabel(row.name, GlowLabel::Glow::Item, m_panel);
        name->setGeometry(kNameX, top, kSubColumnX - kNameX - 2, kRowHeight);
        name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        name->setWordWrap(true);
        // The narrower face, and where needed narrower letters, keep every name on one line
        // where Trebuchet MS is missing: a second line would run out of the row's frame.
        name->setProperty("role", "resultname");
        keepFitted(name);

        const QString &cell = row.cell;
        if (row.perSize) {
            for (int k = 1; k <= 4; ++k) {
                const int dx = (k - 1) * kSubColumnPitch;
                const QRect block(kSubColumnX + dx, top + 3, kBlockWidth, kRowHeight - 6);
                addFrame(m_panel, "resultblock", block);
                // A per-size cell fills the inside of its block, its figure centred: a long figure
                // stays within the block's border instead of running under the next block.
                QLabel *label = addCell(cell + QString::number(k), block.x() + 1, block.width() - 2, top);
                label->setAlignment(Qt::AlignCenter);
            }
        } else {
            addFrame(m_panel, "resultblock", QRect(kSubColumnX, top + 3, valuesWidth - 3, kRowHeight - 6));
            // The cell reaches to just inside the block's right border; the last row's cell, never
            // filled, stands further left.
            const int x = row.field.isEmpty() ? kLastCellX : kOneCellX;
            addCell(cell, x, kValuesEnd - x - 5, top);
        }
        top += kRowPitch;
    }

    m_ownLegend = new QLabel(ownFiguresLegend() + QStringLiteral(" (подробнее в подсказке)"), m_panel);
    m_ownLegend->setObjectName(QStringLiteral("ownLegend"));
    m_ownLegend->setProperty("role", QStringLiteral("small"));
    m_ownLegend->setProperty("own", true);
    m_ownLegend->setGeometry(kNameX, top + 2, 689 - 2 * kNameX, 24);
    m_ownLegend->hide();
}

QLabel *ResultsPage::addCell(const QString &name, int x, int width, int rowTop)
{
    auto *label = new QLabel(QStringLiteral("-"), m_panel);
    label->setObjectName(name);
    // A cell shows the worksheet's text as it is, never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setProperty("hintStays", true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setGeometry(x, rowTop, width, kRowHeight);
    // Every figure shows whole: one that is wider than the cell gets narrower letters.
    keepFitted(label);
    return label;
}

void ResultsPage::fillFromWorksheet()
{
    const Worksheet &ws = host().worksheet();
    bool anyOwn = false;
    for (const ResultCell &c : filledCells(4)) {
        QLabel *label = m_panel->findChild<QLabel *>(c.cell, Qt::FindDirectChildrenOnly);
        label->setText(shownText(ws, c));
        fitLabel(label);
        // The hint says where the figure comes from; a figure the user supplied stands out.
        const FigureSource source = shownSource(ws, c);
        label->setToolTip(describeSource(source));
        const bool own = source.kind == FigureSource::Kind::UserFigure;
        anyOwn = anyOwn || own;
        if (label->property("own").toBool() != own) {
            label->setProperty("own", own);
            label->style()->unpolish(label);
            label->style()->polish(label);
        }
    }
    m_ownLegend->setVisible(anyOwn);
    host().progress().set(engine::Milestone::Step4, true);
}

void ResultsPage::sButton1Click() { emit exitRequested(); }

void ResultsPage::sButton2MouseUp() { host().showStepPage(3); }
