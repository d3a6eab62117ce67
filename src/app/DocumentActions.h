// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Открыть в Еxcel" and "Печать" of the menu "Файл": the results as a workbook opened in the
// desktop's spreadsheet program, and a print preview of the results card. Both need a finished
// calculation: they are disabled until the results page has been shown once, then stay enabled
// and give what the results page showed last. Their shortcuts (Ctrl+N, Ctrl+P) work wherever the
// window is active, and do nothing while the items are disabled.
#include "document/ResultsReport.h"
#include "worksheet/Worksheet.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QAction;
class QPrintPreviewDialog;
class QPrinter;
class QUrl;
class QWidget;
class RefStore;
class ReferenceData;
class TForm1;

class DocumentActions : public QObject {
    Q_OBJECT
public:
    DocumentActions(TForm1 &form, QAction *excel, QAction *print);

    // The results page was shown: its figures are what the workbook and the card give from now on.
    void resultsShown();
    // Another calculation took the window's place (a file was opened): the results shown before
    // are not its results, so both items wait again for the results page.
    void forgetResults();

    // "Открыть в Еxcel": writes a new workbook and opens it.
    void xcel1Click();
    // "Печать": the preview of the card, from which it is printed or saved as PDF.
    void N7Click();

    // The report of the results last shown, dated today, naming the database they were computed
    // on; nothing before the results page was shown.
    std::optional<ResultsReport> report() const;
    // Where "Сохранить в PDF" offers to write the card: the workbooks' folder, the workbook's name.
    QString suggestedPdf() const;
    // The workbook written last; empty when none was.
    QString lastWorkbook() const { return m_lastWorkbook; }

    // Test seams, in force for every window until reset with an empty function or text. The
    // opener gets the workbook's address and says whether an application took it
    // (QDesktopServices::openUrl). The preview gets the report to show (a QPrintPreviewDialog).
    // The folder is where workbooks are written (Tochlit in the user's documents).
    using UrlOpener = std::function<bool(const QUrl &url)>;
    using Preview = std::function<void(QWidget *parent, const ResultsReport &report)>;
    static void setUrlOpener(UrlOpener opener);
    static void setPreview(Preview preview);
    static void setWorkbookFolder(const QString &folder);

private:
    // The workbook was written but no program opened it: says where it is and offers its folder.
    void workbookNotOpened(const QString &path);
    TForm1 &m_form;
    QAction *m_excel;
    QAction *m_print;
    std::optional<Worksheet> m_shown; // the worksheet as the results page showed it
    QString m_shownDatabase;          // the database its figures were computed on, in words
    QString m_lastWorkbook;
};

// The preview dialog of the card on `printer` (set up for the card), drawing the report whenever
// the dialog asks for its pages. "Печать" and "Сохранить в PDF" stand first on its tool bar; the
// latter offers `suggestedPdf` (a folder and a name), which the print dialog's file takes too.
QPrintPreviewDialog *cardPreviewDialog(QPrinter &printer, const ResultsReport &report, QWidget *parent,
                                       const QString &suggestedPdf = QString());

// The database in use in words, with its file: as the reference data describe it, or, for a bare
// store (`data` null), the store's file.
QString databaseInWords(const ReferenceData *data, const RefStore &store);
