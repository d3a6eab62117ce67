// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/HelpWindow.h"

#include <QApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The search takes "ё" and "е" for one letter, as Russian texts write either: "расчет" finds
// "расчёт" and the other way round.
QString foldYo(QString text)
{
    // Lower-case ё becomes е here and capital Ё becomes Е on the next line, so a plain `contains`
    // on two folded texts finds a match whichever letter either side used.
    text.replace(QChar(0x0451), QChar(0x0435));
    text.replace(QChar(0x0401), QChar(0x0415));
    return text;
}

// Builds a case-insensitive pattern from the folded search text: each е or Е becomes the class
// [её], and every other character is escaped. For example, "Ёлка" folds to "Елка" and gives
// "[её]лка", which matches "ёлка" and "Елка" in the unfolded document.
QRegularExpression searchPattern(const QString &wanted)
{
    QString pattern;
    for (const QChar c : foldYo(wanted))
        pattern +=
            c.toLower() == QChar(0x0435) ? QStringLiteral("[\u0435\u0451]") : QRegularExpression::escape(QString(c));
    return QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption);
}

// The program's skin, with what a long text needs: a lighter face for reading, room between the
// entries of the contents, and scroll bars in the skin's greys.
const char *const kWindowStyle = R"(
QTextBrowser#helpText {
    font-size: 15px;
    font-weight: normal;
    border: 1px solid rgb(120, 120, 120);
}
QListWidget#helpContents {
    font-size: 14px;
    border: 1px solid rgb(120, 120, 120);
    outline: 0px;
}
QListWidget#helpContents::item {
    padding: 5px 6px;
    border: none;
}
QListWidget#helpContents::item:selected {
    background-color: rgb(255, 128, 0);
    color: white;
    padding: 5px 6px;
    border: none;
}
QListWidget#helpContents::item:hover:!selected {
    background-color: rgb(96, 96, 96);
}
QScrollBar:vertical {
    background-color: rgb(66, 66, 66);
    width: 14px;
    margin: 0px;
}
QScrollBar::handle:vertical {
    background-color: rgb(130, 130, 130);
    min-height: 30px;
    border-radius: 4px;
    margin: 2px;
}
QScrollBar::handle:vertical:hover {
    background-color: rgb(255, 176, 96);
}
QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical {
    height: 0px;
}
QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical {
    background: none;
}
)";

// kMatch is the background of highlighted matches in the text; kDimmed greys the entries of the
// contents whose sections lack the search text.
const QColor kMatch(255, 128, 0);
const QColor kDimmed(140, 140, 140);

} // namespace

HelpWindow::HelpWindow(RefStore &store, QWidget *parent, const QString &pictureFolder)
    : QDialog(parent), m_book(store, pictureFolder)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Справка — Tochlit"));
    // The window is not modal, so the main window stays usable while help is open.
    setModal(false);
    resize(1040, 740);
    setStyleSheet(QString::fromLatin1(kWindowStyle));

    m_contents = new QListWidget(this);
    m_contents->setObjectName(QStringLiteral("helpContents"));
    m_contents->setFixedWidth(290);
    m_contents->setWordWrap(true);
    // Each entry keeps its section id under Qt::UserRole, and the handlers below and the search
    // read it back from there.
    for (const HelpSection &section : HelpBook::sections()) {
        auto *item = new QListWidgetItem(section.title, m_contents);
        item->setData(Qt::UserRole, section.id);
    }

    auto *searchLabel = new QLabel(QStringLiteral("Поиск:"), this);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("helpSearch"));
    m_search->setPlaceholderText(QStringLiteral("слово или часть слова, Enter — следующее место"));
    m_search->setClearButtonEnabled(true);
    auto *next = new QPushButton(QStringLiteral("Найти далее"), this);
    next->setObjectName(QStringLiteral("helpFindNext"));
    next->setAutoDefault(false);
    m_searchState = new QLabel(this);
    m_searchState->setObjectName(QStringLiteral("helpSearchState"));
    m_searchState->setProperty("role", QStringLiteral("small"));

    m_text = new QTextBrowser(this);
    m_text->setObjectName(QStringLiteral("helpText"));
    // The browser does not follow links itself: anchorClicked goes to linkClicked, which keeps
    // section links in the window and sends web addresses to the system browser.
    m_text->setOpenLinks(false);
    m_text->document()->setDefaultStyleSheet(HelpBook::styleSheet());
    m_text->document()->setDocumentMargin(14);

    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(searchLabel);
    searchRow->addWidget(m_search, 1);
    searchRow->addWidget(next);
    auto *right = new QVBoxLayout;
    right->addLayout(searchRow);
    right->addWidget(m_searchState);
    right->addWidget(m_text, 1);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_contents);
    layout->addLayout(right, 1);

    connect(m_contents, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { display(item->data(Qt::UserRole).toString()); });
    // This handles selection by keyboard. The comparison with m_current skips a second fill when a
    // click has already shown the section.
    connect(m_contents, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
        if (item && item->data(Qt::UserRole).toString() != m_current)
            display(item->data(Qt::UserRole).toString());
    });
    connect(m_text, &QTextBrowser::anchorClicked, this, &HelpWindow::linkClicked);
    connect(m_search, &QLineEdit::textChanged, this, &HelpWindow::searchChanged);
    connect(m_search, &QLineEdit::returnPressed, this, &HelpWindow::findNext);
    connect(next, &QPushButton::clicked, this, &HelpWindow::findNext);
}

void HelpWindow::showSection(const QString &id, const QString &anchor)
{
    // Emptying the cache makes a later search read the sections again, as the data may have
    // changed since the window was last shown.
    m_plainText.clear();
    // An unknown id falls back to the section HelpBook gives for step 0.
    display(HelpBook::hasSection(id) ? id : HelpBook::sectionOfStep(0));
    if (!anchor.isEmpty())
        m_text->scrollToAnchor(anchor);
    // show, raise and activateWindow together bring an already open window to the front as well.
    show();
    raise();
    activateWindow();
}

void HelpWindow::display(const QString &id)
{
    m_current = id;
    // Filled afresh: the database in use and what it holds may have changed since.
    m_text->setHtml(m_book.html(id));
    for (int row = 0; row < m_contents->count(); ++row) {
        if (m_contents->item(row)->data(Qt::UserRole).toString() == id) {
            // The blocker keeps setCurrentRow from firing currentItemChanged, which would call
            // display again.
            QSignalBlocker quiet(m_contents);
            m_contents->setCurrentRow(row);
        }
    }
    // Highlights are set after setHtml because the earlier highlights belonged to the document it
    // just replaced.
    highlightMatches();
}

void HelpWindow::linkClicked(const QUrl &url)
{
    if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) {
        QDesktopServices::openUrl(url);
        return;
    }
    // A link such as "step2.html#top" gives the id "step2". A bare "#top" has an empty path and
    // stays in the current section.
    QString id = url.path();
    if (id.endsWith(QLatin1String(".html")))
        id.chop(5);
    if (!id.isEmpty() && HelpBook::hasSection(id) && id != m_current)
        display(id);
    // With a fragment, the view scrolls to that anchor. Without one, a section link starts at the
    // top.
    if (url.hasFragment())
        m_text->scrollToAnchor(url.fragment());
    else
        m_text->verticalScrollBar()->setValue(0);
}

bool HelpWindow::sectionHolds(const QString &id, const QString &text) const
{
    // The cache is mutable so this const check can fill it. Each section is rendered at most once
    // per search.
    auto kept = m_plainText.constFind(id);
    if (kept == m_plainText.constEnd()) {
        QTextDocument document;
        // A QTextDocument turns the filled HTML into the text as shown, without tags, so markup
        // never matches.
        document.setHtml(m_book.html(id));
        kept = m_plainText.insert(id, foldYo(document.toPlainText()));
    }
    return kept->contains(foldYo(text), Qt::CaseInsensitive);
}

void HelpWindow::searchChanged(const QString &text)
{
    const QString wanted = text.trimmed();
    // A search begun anew reads the sections anew: the data in use may have changed meanwhile.
    if (wanted.isEmpty())
        m_plainText.clear();
    int found = 0;
    for (int row = 0; row < m_contents->count(); ++row) {
        QListWidgetItem *item = m_contents->item(row);
        // An empty search counts every section as holding it, so none are dimmed.
        const bool holds = wanted.isEmpty() || sectionHolds(item->data(Qt::UserRole).toString(), wanted);
        found += holds ? 1 : 0;
        // Sections without the text are dimmed, not hidden: the contents keep their order.
        item->setForeground(holds ? QBrush() : QBrush(kDimmed));
    }
    if (wanted.isEmpty())
        m_searchState->clear();
    else if (found == 0)
        m_searchState->setText(QStringLiteral("Не найдено"));
    else
        m_searchState->setText(QStringLiteral("Найдено в разделах: %1 (остальные в оглавлении серые)").arg(found));
    highlightMatches();
}

void HelpWindow::findNext()
{
    const QString wanted = m_search->text().trimmed();
    if (wanted.isEmpty())
        return;
    // QTextBrowser::find searches on from the current cursor and moves the selection to the match.
    if (m_text->find(searchPattern(wanted)))
        return;
    // Not further on in this section: the next section that holds it, the first place there;
    // at last this section again from its beginning.
    const QList<HelpSection> &all = HelpBook::sections();
    // If m_current is not among the sections, here stays 0 and the search starts after the first
    // section.
    int here = 0;
    for (int i = 0; i < all.size(); ++i)
        if (all[i].id == m_current)
            here = i;
    // The steps run from 1 to size, so the last step returns to the current section itself. For
    // example, with 5 sections and here = 3, the order is 4, 0, 1, 2, 3.
    for (int step = 1; step <= all.size(); ++step) {
        const QString id = all[(here + step) % all.size()].id;
        if (!sectionHolds(id, wanted))
            continue;
        if (id != m_current)
            display(id);
        // The cursor goes to the start so that find selects the first place in the section rather
        // than the place after the old cursor.
        m_text->moveCursor(QTextCursor::Start);
        m_text->find(searchPattern(wanted));
        return;
    }
    // This is reached only when no section, the current one included, holds the text.
    m_searchState->setText(QStringLiteral("Не найдено"));
}

void HelpWindow::highlightMatches()
{
    QList<QTextEdit::ExtraSelection> marks;
    const QString wanted = m_search ? m_search->text().trimmed() : QString();
    if (!wanted.isEmpty()) {
        QTextDocument *document = m_text->document();
        const QRegularExpression pattern = searchPattern(wanted);
        // Each find starts after the previous match, and the loop ends when find returns a null
        // cursor. An empty search leaves the list empty, which removes all marks.
        for (QTextCursor c = document->find(pattern); !c.isNull(); c = document->find(pattern, c)) {
            QTextEdit::ExtraSelection mark;
            mark.cursor = c;
            mark.format.setBackground(kMatch);
            mark.format.setForeground(Qt::white);
            marks << mark;
        }
    }
    // Extra selections colour the view without changing the document, and each call replaces the
    // previous set whole.
    m_text->setExtraSelections(marks);
}
