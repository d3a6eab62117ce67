// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Справка": a window beside the main one with the contents on the left, a search line above
// the text and the text of one section. Links between sections stay in the window; addresses of
// sources open in the system's browser. The generated pieces of a section (the data in use, its
// coverage) are filled in afresh each time the section is shown.
#include "app/HelpBook.h"

#include <QDialog>
#include <QHash>

class QLabel;
class QLineEdit;
class QListWidget;
class QTextBrowser;
class QUrl;

class HelpWindow : public QDialog {
    Q_OBJECT
public:
    HelpWindow(RefStore &store, QWidget *parent = nullptr,
               const QString &pictureFolder = HelpBook::defaultPictureFolder());

    // Shows the window, raised and active, at the section (and the anchor within it, if given).
    void showSection(const QString &id, const QString &anchor = QString());
    QString currentSection() const { return m_current; }

    QTextBrowser *browser() const { return m_text; }
    QLineEdit *searchLine() const { return m_search; }

    // Finds the next place of the search text: further on in this section, then in the sections
    // after it, then from the first. Says "не найдено" when no section holds it.
    void findNext();

private:
    void display(const QString &id);
    void linkClicked(const QUrl &url);
    void searchChanged(const QString &text);
    void highlightMatches();
    // Whether section `id` holds `text` (case ignored). The sections' texts are kept for one
    // search, so that typing does not read the data again at every key.
    bool sectionHolds(const QString &id, const QString &text) const;

    HelpBook m_book;
    QListWidget *m_contents = nullptr;
    QLineEdit *m_search = nullptr;
    QLabel *m_searchState = nullptr;
    QTextBrowser *m_text = nullptr;
    QString m_current;
    mutable QHash<QString, QString> m_plainText;
};
