// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DocumentActions.h"

#include "app/TForm1.h"
#include "document/ResultCard.h"
#include "document/Workbook.h"
#include "document/WorkbookPlace.h"
#include "refdata/ReferenceData.h"
#include "widgets/MessageBox.h"
#include "widgets/PathChooser.h"
#include "worksheet/Fields.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <memory>

namespace {

DocumentActions::UrlOpener &urlOpener()
{
    static DocumentActions::UrlOpener opener;
    return opener;
}

DocumentActions::Preview &preview()
{
    static DocumentActions::Preview p;
    return p;
}

QString &workbookFolder()
{
    static QString folder;
    return folder;
}

const QString kExcelCaption = QStringLiteral("Открыть в Еxcel");
const QString kPrintCaption = QStringLiteral("Печать");

void showPreview(QWidget *parent, const ResultsReport &report, const QString &suggestedPdf)
{
    QPrinter printer(QPrinter::HighResolution);
    setUpCardPrinter(printer);
    std::unique_ptr<QPrintPreviewDialog> dialog(cardPreviewDialog(printer, report, parent, suggestedPdf));
    dialog->exec();
}

// The card drawn on `printer`; a failure (a PDF file in a folder without the right to write) is
// reported over `parent`.
void printOrReport(QPrinter &printer, const ResultsReport &report, QWidget *parent)
{
    QString why;
    if (printCard(printer, report, &why))
        return;
    const QString file = printer.outputFileName();
    MessageBox::warning(parent, kPrintCaption,
                        file.isEmpty() ? QStringLiteral("Не удалось напечатать карточку: %1.").arg(why)
                                       : QStringLiteral("Не удалось записать карточку в файл «%1»: %2.\nПрежний "
                                                        "файл, если он был, не изменён.")
                                             .arg(QDir::toNativeSeparators(file), why));
}

QString currentWorkbookFolder() { return workbookFolder().isEmpty() ? defaultWorkbookFolder() : workbookFolder(); }

// A key of the window that works wherever the window is active, as long as its item is enabled.
void bindShortcut(TForm1 &form, QAction *action, const QKeySequence &keys)
{
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    form.addAction(action);
}

} // namespace

DocumentActions::DocumentActions(TForm1 &form, QAction *excel, QAction *print)
    : QObject(&form), m_form(form), m_excel(excel), m_print(print)
{
    for (QAction *a : {m_excel, m_print})
        a->setEnabled(false);
    bindShortcut(form, m_excel, QKeySequence(Qt::CTRL | Qt::Key_N));
    bindShortcut(form, m_print, QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(m_excel, &QAction::triggered, this, &DocumentActions::xcel1Click);
    connect(m_print, &QAction::triggered, this, &DocumentActions::N7Click);
}

void DocumentActions::resultsShown()
{
    m_shown = m_form.worksheet().detachedCopy();
    // The figures were computed on the database in use now; another may be put in use later,
    // while these results stay what the documents give.
    m_shownDatabase = databaseInWords(m_form.referenceData(), m_form.store());
    m_excel->setEnabled(true);
    m_print->setEnabled(true);
}

void DocumentActions::forgetResults()
{
    m_shown.reset();
    m_shownDatabase.clear();
    m_excel->setEnabled(false);
    m_print->setEnabled(false);
}

std::optional<ResultsReport> DocumentActions::report() const
{
    if (!m_shown)
        return std::nullopt;
    return resultsReport(*m_shown, m_shownDatabase, QDate::currentDate());
}

void DocumentActions::xcel1Click()
{
    const std::optional<ResultsReport> shown = report();
    if (!shown)
        return;
    const QString folder = currentWorkbookFolder();
    QString error;
    const QString path = claimWorkbookFile(folder, workbookBaseName(shown->date, m_shown->get(field::srazmer)), &error);
    if (path.isEmpty()) {
        MessageBox::warning(&m_form, kExcelCaption, error);
        return;
    }
    error = writeWorkbook(*shown, path);
    if (!error.isEmpty()) {
        // The empty file that held the name goes: nothing half-written is left behind.
        QFile::remove(path);
        MessageBox::warning(&m_form, kExcelCaption, error);
        return;
    }
    m_lastWorkbook = path;
    const QUrl url = QUrl::fromLocalFile(path);
    if (urlOpener()) {
        if (!urlOpener()(url))
            workbookNotOpened(path);
        return;
    }
    // The desktop's opener says only later whether a program took the file: xdg-open ends with
    // an error when none did, which QDesktopServices does not report.
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (xdgOpen.isEmpty()) {
        if (!QDesktopServices::openUrl(url))
            workbookNotOpened(path);
        return;
    }
    auto *opener = new QProcess(this);
    opener->setProgram(xdgOpen);
    opener->setArguments({path});
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    connect(opener, &QProcess::finished, this, [this, opener, path](int code, QProcess::ExitStatus status) {
        opener->deleteLater();
        if (status != QProcess::NormalExit || code != 0)
            workbookNotOpened(path);
    });
    connect(opener, &QProcess::errorOccurred, this, [this, opener, path](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        opener->deleteLater();
        workbookNotOpened(path);
    });
    opener->start();
}

void DocumentActions::workbookNotOpened(const QString &path)
{
    // Said where the workbook is, with its folder offered.
    const bool openFolder = MessageBox::question(
        &m_form, kExcelCaption,
        QStringLiteral("Книга записана в файл\n%1\n\nНи одна программа для таблиц не открыла её. Открыть папку "
                       "с этим файлом?")
            .arg(QDir::toNativeSeparators(path)));
    if (!openFolder)
        return;
    const QUrl folder = QUrl::fromLocalFile(QFileInfo(path).absolutePath());
    if (urlOpener() ? !urlOpener()(folder) : !QDesktopServices::openUrl(folder))
        MessageBox::warning(&m_form, kExcelCaption,
                            QStringLiteral("Папку не удалось открыть: %1").arg(QDir::toNativeSeparators(folder.toLocalFile())));
}

void DocumentActions::N7Click()
{
    const std::optional<ResultsReport> shown = report();
    if (!shown)
        return;
    if (preview()) {
        preview()(&m_form, *shown);
        return;
    }
    // The card's PDF goes beside the workbooks, under the same name.
    const QString folder = currentWorkbookFolder();
    QDir().mkpath(folder);
    showPreview(&m_form, *shown, suggestedPdf());
}

QString DocumentActions::suggestedPdf() const
{
    if (!m_shown)
        return QString();
    return QDir(currentWorkbookFolder())
        .filePath(workbookBaseName(QDate::currentDate(), m_shown->get(field::srazmer)) + QStringLiteral(".pdf"));
}

void DocumentActions::setUrlOpener(UrlOpener opener) { urlOpener() = std::move(opener); }
void DocumentActions::setPreview(Preview p) { preview() = std::move(p); }
void DocumentActions::setWorkbookFolder(const QString &folder) { workbookFolder() = folder; }

QPrintPreviewDialog *cardPreviewDialog(QPrinter &printer, const ResultsReport &report, QWidget *parent,
                                       const QString &suggestedPdf)
{
    // The print dialog's file (printing to a PDF) takes the suggested name.
    if (!suggestedPdf.isEmpty())
        printer.setDocName(QFileInfo(suggestedPdf).completeBaseName());
    auto *dialog = new QPrintPreviewDialog(&printer, parent);
    dialog->setWindowTitle(QStringLiteral("Печать: результаты расчета"));
    // The dialog asks for its pages both to show them and to print them.
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog,
                     [report, dialog](QPrinter *target) { printOrReport(*target, report, dialog); });

    // The two commands that end the preview stand first, with their words, where no narrow
    // window pushes them behind the tool bar's extension button.
    auto *bar = dialog->findChild<QToolBar *>();
    if (!bar)
        return dialog;
    QAction *print = bar->actions().isEmpty() ? nullptr : bar->actions().constLast();
    auto *savePdf = new QAction(QStringLiteral("Сохранить в PDF"), dialog);
    savePdf->setObjectName(QStringLiteral("savePdf"));
    QObject::connect(savePdf, &QAction::triggered, dialog, [report, dialog, suggestedPdf] {
        QString path = PathChooser::saveFile(dialog, QStringLiteral("Сохранить в PDF"), suggestedPdf,
                                             QStringLiteral("PDF (*.pdf)"));
        if (path.isEmpty())
            return;
        if (QFileInfo(path).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) != 0)
            path += QStringLiteral(".pdf");
        QPrinter pdf(QPrinter::HighResolution);
        setUpCardPrinter(pdf);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(path);
        printOrReport(pdf, report, dialog);
    });
    QAction *first = bar->actions().value(0);
    for (QAction *a : {print, savePdf}) {
        if (!a)
            continue;
        if (a == print) {
            a->setText(kPrintCaption);
            a->setObjectName(QStringLiteral("print"));
            bar->removeAction(a);
        }
        auto *button = new QToolButton(bar);
        button->setDefaultAction(a);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        bar->insertWidget(first, button);
    }
    bar->insertSeparator(first);
    // The preview opens at a size a page can be read at: most of the screen's height, and wide
    // enough for the whole tool bar and a readable page where the screen allows it (the dialog
    // rules keep it, frame included, within the screen); the page fills the width.
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QSize available = screen ? screen->availableGeometry().size() : QSize(1024, 768);
    const int width = qMax(bar->sizeHint().width() + 24, available.width() * 2 / 3);
    dialog->resize(qMin(width, available.width()), available.height() * 9 / 10);
    if (auto *preview = dialog->findChild<QPrintPreviewWidget *>())
        preview->fitToWidth();
    return dialog;
}

QString databaseInWords(const ReferenceData *data, const RefStore &store)
{
    if (data)
        return data->describe();
    const QString location = store.location();
    return location.isEmpty() ? QStringLiteral("не указаны") : QDir::toNativeSeparators(location);
}
