// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/Workbook.h"

#include "core/Text.h"
#include "core/WholeFile.h"
#include "document/ResultsReport.h"
#include "engine/ResultRows.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryFile>
#include <algorithm>
#include <cerrno>
#include <xlsxwriter.h>

namespace {

// The language tag 0x419 (Russian) makes a spreadsheet show the number with the decimal comma
// whatever the language of the machine that opens it.
constexpr char kLanguage[] = "[$-419]";

// A cell's text as the library takes it: UTF-8, within a cell's limit of 32767 bytes (a
// character takes at most four).
QByteArray cellText(const QString &text) { return text.left(32767 / 4).toUtf8(); }

// Whether a failure is one of writing the workbook's files (the system's error then says why).
bool writesFile(lxw_error error)
{
    switch (error) {
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE: return true;
    default: return false;
    }
}

QString reason(lxw_error error)
{
    switch (error) {
    case LXW_ERROR_CREATING_XLSX_FILE:
        return QStringLiteral("файл не удаётся создать (нет папки или нет прав на запись)");
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE: return QStringLiteral("не удаётся создать временный файл");
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
    case LXW_ERROR_ZIP_BAD_ZIP_FILE:
    case LXW_ERROR_ZIP_INTERNAL_ERROR:
    case LXW_ERROR_ZIP_PARAMETER_ERROR: return QStringLiteral("ошибка записи на диск (возможно, на нём нет места)");
    case LXW_ERROR_MEMORY_MALLOC_FAILED: return QStringLiteral("не хватает памяти");
    default: return QStringLiteral("ошибка записи (код %1)").arg(int(error));
    }
}

// The formats of one workbook, made once each.
class Formats {
public:
    explicit Formats(lxw_workbook *book) : m_book(book)
    {
        title = workbook_add_format(book);
        format_set_bold(title);
        format_set_font_size(title, 14);

        heading = workbook_add_format(book);
        format_set_bold(heading);
        format_set_font_size(heading, 12);

        header = boxed();
        format_set_bold(header);
        format_set_align(header, LXW_ALIGN_CENTER);
        format_set_text_wrap(header);

        name = boxed();
        format_set_text_wrap(name);

        text = boxed();
        format_set_align(text, LXW_ALIGN_CENTER);

        ownText = boxed();
        format_set_align(ownText, LXW_ALIGN_CENTER);
        format_set_font_color(ownText, kOwnFigureRgb);

        legend = workbook_add_format(book);
        format_set_font_color(legend, kOwnFigureRgb);

        plain = workbook_add_format(book);
        format_set_align(plain, LXW_ALIGN_LEFT);

        date = workbook_add_format(book);
        format_set_num_format(date, "dd.mm.yyyy");
        format_set_align(date, LXW_ALIGN_LEFT);
    }

    // A figure's number format in a table cell (centred and boxed, in the own figures' colour
    // when `own`) or beside an input's name.
    lxw_format *number(const QString &code, bool inTable, bool own)
    {
        const QString key =
            code + (inTable ? QStringLiteral("|t") : QStringLiteral("|i")) + (own ? QStringLiteral("|o") : QString());
        if (lxw_format *f = m_numbers.value(key))
            return f;
        lxw_format *f = inTable ? boxed() : workbook_add_format(m_book);
        format_set_align(f, inTable ? LXW_ALIGN_CENTER : LXW_ALIGN_LEFT);
        format_set_num_format(f, code.toUtf8().constData());
        if (own)
            format_set_font_color(f, kOwnFigureRgb);
        m_numbers.insert(key, f);
        return f;
    }

    lxw_format *title, *heading, *header, *name, *text, *ownText, *legend, *plain, *date;

private:
    lxw_format *boxed()
    {
        lxw_format *f = workbook_add_format(m_book);
        format_set_border(f, LXW_BORDER_THIN);
        format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        return f;
    }

    lxw_workbook *m_book;
    QHash<QString, lxw_format *> m_numbers;
};

class SheetWriter {
public:
    SheetWriter(lxw_worksheet *sheet, Formats &formats) : m_sheet(sheet), m_formats(formats) {}

    void string(int row, int col, const QString &s, lxw_format *format)
    {
        worksheet_write_string(m_sheet, lxw_row_t(row), lxw_col_t(col), cellText(s).constData(), format);
    }

    // How a figure is written: in the results table or beside an input, as a designation (always
    // text) or as a figure, in the own figures' colour or not.
    struct Kind {
        bool inTable = false;
        bool designation = false;
        bool own = false;
    };

    // A figure: a number when it reads as one (a designation never does), text otherwise,
    // nothing (a bare cell) when empty.
    void figure(int row, int col, const QString &s, Kind kind)
    {
        const QString code = kind.designation ? QString() : figureNumberFormat(s);
        lxw_format *asText = kind.inTable ? (kind.own ? m_formats.ownText : m_formats.text) : m_formats.plain;
        if (!code.isEmpty()) {
            worksheet_write_number(m_sheet, lxw_row_t(row), lxw_col_t(col), text::readDecimal(s),
                                   m_formats.number(code, kind.inTable, kind.own));
        } else if (s.trimmed().isEmpty()) {
            worksheet_write_blank(m_sheet, lxw_row_t(row), lxw_col_t(col), kind.inTable ? asText : nullptr);
        } else {
            string(row, col, s, asText);
        }
    }

    // One figure across the columns first..last of a row (merged when there are several).
    void spanningFigure(int row, int first, int last, const QString &s, Kind kind)
    {
        if (last > first)
            worksheet_merge_range(m_sheet, lxw_row_t(row), lxw_col_t(first), lxw_row_t(row), lxw_col_t(last), "",
                                  kind.own ? m_formats.ownText : m_formats.text);
        figure(row, first, s, kind);
    }

    lxw_worksheet *sheet() const { return m_sheet; }

private:
    lxw_worksheet *m_sheet;
    Formats &m_formats;
};

void fillSheet(lxw_worksheet *sheet, Formats &formats, const ResultsReport &report)
{
    SheetWriter out(sheet, formats);
    const int sizes = std::max(1, report.sizeCount());
    const int lastColumn = sizes;

    // A size column is as wide as its longest figure: a number too wide for its cell would show
    // as "###".
    worksheet_set_column(sheet, 0, 0, 46, nullptr);
    for (int k = 0; k < sizes; ++k) {
        qsizetype longest = report.sizes.values.value(k).size();
        for (const ReportRow &r : report.rows)
            if (r.perSize)
                longest = std::max(longest, r.values.value(k).size());
        worksheet_set_column(sheet, lxw_col_t(1 + k), lxw_col_t(1 + k), double(std::max<qsizetype>(14, longest + 3)),
                             nullptr);
    }
    // On paper: A4, as wide as one page.
    worksheet_set_paper(sheet, 9);
    worksheet_fit_to_pages(sheet, 1, 0);

    int row = 0;
    out.string(row, 0, QStringLiteral("Результаты расчета точности отливки (ГОСТ 26645-85)"), formats.title);
    row += 2;

    // The table of results, as the results page lays it out.
    out.string(row, 0, QStringLiteral("Наименование"), formats.header);
    if (lastColumn > 1)
        worksheet_merge_range(sheet, lxw_row_t(row), 1, lxw_row_t(row), lxw_col_t(lastColumn), "", formats.header);
    out.string(row, 1, QStringLiteral("Номинальные размеры, мм"), formats.header);
    ++row;
    for (const ReportRow &r : QList<ReportRow>{report.sizes} + report.rows) {
        out.string(row, 0, r.name, formats.name);
        const auto kind = [&](int k) { return SheetWriter::Kind{true, r.isClass, r.own.value(k)}; };
        if (r.perSize) {
            for (int k = 0; k < sizes; ++k)
                out.figure(row, 1 + k, r.values.value(k), kind(k));
        } else {
            out.spanningFigure(row, 1, lastColumn, r.values.value(0), kind(0));
        }
        ++row;
    }
    if (report.anyOwn())
        out.string(row++, 0, ownFiguresLegend(), formats.legend);

    ++row;
    out.string(row++, 0, QStringLiteral("Исходные данные"), formats.heading);
    for (const ReportInput &input : report.inputs) {
        out.string(row, 0, input.name, nullptr);
        out.figure(row, 1, input.value, {});
        ++row;
    }

    ++row;
    out.string(row, 0, QStringLiteral("Справочные данные"), nullptr);
    out.string(row++, 1, report.database, formats.plain);
    out.string(row, 0, QStringLiteral("Дата расчета"), nullptr);
    if (report.date.isValid()) {
        lxw_datetime when{report.date.year(), report.date.month(), report.date.day(), 0, 0, 0.0};
        worksheet_write_datetime(sheet, lxw_row_t(row), 1, &when, formats.date);
    }
}

} // namespace

QString figureNumberFormat(const QString &figure)
{
    if (!text::isDecimal(figure))
        return QString();
    const QString t = figure.trimmed();
    if (t.contains(QLatin1Char('E'), Qt::CaseInsensitive))
        return QString::fromLatin1(kLanguage) + QStringLiteral("General");
    const qsizetype comma = t.indexOf(QLatin1Char(','));
    const int decimals = comma < 0 ? 0 : int(t.size() - comma - 1);
    QString code = QString::fromLatin1(kLanguage) + QLatin1Char('0');
    if (decimals > 0)
        code += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    return code;
}

QString writeXlsx(const QString &path, const std::function<void(lxw_workbook *book)> &fill)
{
    const auto failed = [&path](const QString &why) {
        return QStringLiteral("Не удалось записать книгу «%1»: %2.").arg(QDir::toNativeSeparators(path), why);
    };
    // The library writes a file of its own; the workbook then reaches `path` whole or not at all.
    QTemporaryFile scratch(QDir(QDir::tempPath()).filePath(QStringLiteral("tochlit-XXXXXX.xlsx")));
    if (!scratch.open())
        return failed(QStringLiteral("не удаётся создать временный файл"));
    scratch.close();
    lxw_workbook *book = workbook_new(QFile::encodeName(scratch.fileName()).constData());
    if (!book)
        return failed(QStringLiteral("не хватает памяти"));
    fill(book);
    errno = 0;
    const lxw_error result = workbook_close(book);
    // The library names a failed write of its file only by a code; the system's error says why.
    const int systemError = errno;
    if (result != LXW_NO_ERROR)
        return failed(systemError != 0 && writesFile(result) ? writeFailureReason(systemError, scratch.fileName())
                                                             : reason(result));

    QFile written(scratch.fileName());
    const QByteArray bytes = written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
    if (bytes.isEmpty() || written.error() != QFileDevice::NoError)
        return failed(QStringLiteral("не удаётся прочитать временный файл"));
    WholeFile file(path);
    if (file.open())
        file.device()->write(bytes);
    if (!file.commit())
        return failed(file.failure());
    return QString();
}

QString writeWorkbook(const ResultsReport &report, const QString &path)
{
    return writeXlsx(path, [&report](lxw_workbook *book) {
        Formats formats(book);
        if (lxw_worksheet *sheet = workbook_add_worksheet(book, "Результаты"))
            fillSheet(sheet, formats, report);
    });
}
