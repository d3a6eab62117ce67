// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text of "Справка": the sections kept as HTML files in help/ (built into the program's
// resources), with their placeholders filled in when a section is shown, so that they always
// speak of the program and the data in use:
//   {{table NAME}}          the printed table of GOST 26645-85 a reference table comes from
//   {{database}}            the database in use, in words, with its file
//   {{database-date}}       the modification date of that file
//   {{own-figures}}         the user's own figures file and how many it holds
//   {{coverage}}            how much of each table the database in use holds
//   {{sources}}             where the figures of each table were transcribed from
//   {{picture NAME}}        a picture of a page, rendered from the program at build time
//   {{overall-size-row N}}  the row of Table 9 an overall size of N mm falls into
//   {{class-order}}         the classes in the standard's order
//   {{middle-class R}}, {{middle-degree R}}  the one class or degree a printed range gives
//   {{version}}, {{licence}}
// No widgets here: the help window shows what this gives.
#include <QList>
#include <QString>

class RefStore;

struct HelpSection {
    QString id;    // the file's name without ".html": "step1"
    QString title; // the text of the file's first heading
};

class HelpBook {
public:
    // `pictureFolder` holds the pictures of the pages (step1.png …); a missing picture is
    // replaced by a line that says so.
    HelpBook(RefStore &store, QString pictureFolder);

    // The sections in reading order.
    static const QList<HelpSection> &sections();
    static bool hasSection(const QString &id);
    // The section that explains step n (1 … 4).
    static QString sectionOfStep(int step);
    // The document style of every section: the program's dark skin.
    static QString styleSheet();
    // The folder the build puts the pictures of the pages in: "help" beside the program.
    static QString defaultPictureFolder();

    // The section's HTML with every placeholder filled in from the data in use now.
    QString html(const QString &id) const;

private:
    QString fill(const QString &name, const QString &argument) const;
    QString coverageHtml() const;
    QString sourcesHtml() const;
    QString pictureHtml(const QString &name) const;
    QString databaseText() const;
    QString databaseDateText() const;
    QString ownFiguresText() const;

    RefStore &m_store;
    QString m_pictureFolder;
};

// The raw text of a file of the help (":/help/<name>"), empty when there is none.
QString helpFile(const QString &name);
