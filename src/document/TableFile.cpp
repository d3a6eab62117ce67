// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/TableFile.h"

#include "core/Csv.h"
#include "core/Errors.h"
#include "core/Text.h"
#include "document/Workbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <map>
#include <unzip.h>

namespace {

// The largest file read, and the largest part of a workbook unpacked: far more than a table holds.
constexpr qint64 kFileLimit = 16ll * 1024 * 1024;

// Builds the DatabaseError rather than throwing it; callers throw the result. Every read failure
// in this file goes through here, so each message names the file in the system's separators.
DatabaseError unreadable(const QString &path, const QString &why)
{
    return DatabaseError(
        QStringLiteral("Не удалось прочитать файл «%1»: %2.").arg(QDir::toNativeSeparators(path), why));
}

// ---- CSV --------------------------------------------------------------------------------------

QList<QStringList> readCsvLines(const QString &path, QChar separator)
{
    QFile file(path);
    // A missing file and a file without read rights give the same message, since open() alone does
    // not tell them apart here.
    if (!file.open(QIODevice::ReadOnly))
        throw unreadable(path, QStringLiteral("файл не открывается (его нет или нет прав на чтение)"));
    // The size is checked before readAll(), so a file over 16 MiB is never loaded into memory.
    if (file.size() > kFileLimit)
        throw unreadable(path, text::tooLargeFile(kFileLimit));
    QString content = QString::fromUtf8(file.readAll());
    // A file written with a byte-order mark would otherwise carry U+FEFF into its first cell, and
    // the first heading would no longer match.
    if (content.startsWith(QChar(0xFEFF)))
        content.remove(0, 1);
    QList<QStringList> lines;
    // Only CsvError is caught; its line number goes into the user's message about an unclosed
    // quote.
    try {
        for (const CsvRecord &record : splitCsv(content, separator))
            lines << record.cells;
    } catch (const CsvError &e) {
        throw unreadable(path, QStringLiteral("кавычка в строке %1 не закрыта").arg(e.line()));
    }
    return lines;
}

// ---- .xlsx --------------------------------------------------------------------------------------

// The parts of a workbook: a zip archive of XML files.
class Archive {
public:
    // A failed unzOpen64 leaves m_zip null, and isOpen() reports that. m_path is kept only for
    // error messages.
    explicit Archive(const QString &path) : m_path(path), m_zip(unzOpen64(QFile::encodeName(path).constData())) {}
    ~Archive()
    {
        if (m_zip)
            unzClose(m_zip);
    }
    // Copying is deleted because the destructor closes the handle; two copies would close it
    // twice.
    Archive(const Archive &) = delete;
    Archive &operator=(const Archive &) = delete;

    bool isOpen() const { return m_zip != nullptr; }

    // A part unpacked, or nothing when the archive has no such part.
    std::optional<QByteArray> part(const QString &name)
    {
        // The part name is matched case-sensitively (the third argument is 1). Not finding the
        // part is the only outcome that returns nullopt; every later failure throws.
        if (unzLocateFile(m_zip, name.toUtf8().constData(), 1) != UNZ_OK)
            return std::nullopt;
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            throw unreadable(m_path, QStringLiteral("книга повреждена"));
        // The size the archive declares is checked before anything is unpacked.
        if (info.uncompressed_size > quint64(kFileLimit))
            throw unreadable(m_path, text::tooLargeFile(kFileLimit));
        if (unzOpenCurrentFile(m_zip) != UNZ_OK)
            throw unreadable(m_path, QStringLiteral("книга повреждена"));
        QByteArray bytes;
        char buffer[65536];
        int read = 0;
        while ((read = unzReadCurrentFile(m_zip, buffer, sizeof buffer)) > 0) {
            bytes.append(buffer, read);
            // The declared size need not match what actually unpacks, so the loop also stops once
            // the real bytes pass the limit. read is still positive at that point, so the part is
            // reported as damaged instead of being returned cut short.
            if (bytes.size() > kFileLimit)
                break;
        }
        // read == 0 means the end of the part was reached. A negative read is an error, and a
        // positive one means the loop stopped at the limit; both count as a damaged workbook.
        const bool whole = unzCloseCurrentFile(m_zip) == UNZ_OK && read == 0;
        if (!whole)
            throw unreadable(m_path, QStringLiteral("книга повреждена"));
        return bytes;
    }

private:
    QString m_path;
    unzFile m_zip;
};

// The texts of the workbook's shared strings, in order; a string of several runs is their texts.
QStringList sharedStrings(const QByteArray &xml)
{
    // Each <si> becomes one entry, so an entry's index is the number a cell of type "s" refers to.
    // The <t> texts of a string's runs are joined in order, and a <t> outside any <si> is ignored.
    QStringList out;
    QXmlStreamReader reader(xml);
    QString current;
    bool inString = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("si")) {
            inString = true;
            current.clear();
        } else if (reader.isEndElement() && reader.name() == QLatin1String("si")) {
            inString = false;
            out << current;
        } else if (inString && reader.isStartElement() && reader.name() == QLatin1String("t")) {
            current += reader.readElementText();
        }
    }
    return out;
}

// The part that holds the first sheet, as the workbook's relations name it.
QString firstSheetPart(Archive &archive)
{
    QString id;
    if (const auto book = archive.part(QStringLiteral("xl/workbook.xml"))) {
        QXmlStreamReader reader(*book);
        // Only the first <sheet> is read: the loop ends once an id is found. The attribute is
        // matched by its local name, so a prefixed "r:id" matches too.
        while (!reader.atEnd() && id.isEmpty()) {
            reader.readNext();
            if (reader.isStartElement() && reader.name() == QLatin1String("sheet"))
                for (const QXmlStreamAttribute &a : reader.attributes())
                    if (a.name() == QLatin1String("id"))
                        id = a.value().toString();
        }
    }
    if (const auto rels = archive.part(QStringLiteral("xl/_rels/workbook.xml.rels")); rels && !id.isEmpty()) {
        QXmlStreamReader reader(*rels);
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement() && reader.name() == QLatin1String("Relationship")
                && reader.attributes().value(QLatin1String("Id")) == id) {
                const QString target = reader.attributes().value(QLatin1String("Target")).toString();
                // A relative target is taken from xl/, an absolute one from the archive root.
                // "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml", and
                // "/xl/worksheets/sheet2.xml" becomes "xl/worksheets/sheet2.xml".
                return target.startsWith(QLatin1Char('/')) ? target.mid(1) : QStringLiteral("xl/") + target;
            }
        }
    }
    // This name is used when workbook.xml or its relations are missing, or when no relation
    // carries the sheet's id.
    return QStringLiteral("xl/worksheets/sheet1.xml");
}

// "C12" -> column 2 (0-based), or -1.
int columnOf(const QString &reference)
{
    int column = 0;
    int letters = 0;
    for (QChar c : reference) {
        if (c < QLatin1Char('A') || c > QLatin1Char('Z'))
            break;
        // Letters count in base 26 with A as 1. For "AB5": 1·26 + 2 = 28, so column 27. Lower-case
        // letters stop the loop, so "c5" gives -1.
        column = column * 26 + (c.unicode() - 'A' + 1);
        ++letters;
    }
    // More than three letters, or none, gives -1.
    return letters == 0 || letters > 3 ? -1 : column - 1;
}

QList<QStringList> readWorkbookLines(const QString &path)
{
    // The archive's own size is checked before unzipping starts.
    if (QFileInfo(path).size() > kFileLimit)
        throw unreadable(path, text::tooLargeFile(kFileLimit));
    Archive archive(path);
    if (!archive.isOpen())
        throw unreadable(path, QStringLiteral("это не книга .xlsx"));
    // Without a shared-strings part the list is empty, and strings.value() then gives an empty
    // text for every string cell.
    const QStringList strings = sharedStrings(archive.part(QStringLiteral("xl/sharedStrings.xml")).value_or(""));
    const auto sheet = archive.part(firstSheetPart(archive));
    if (!sheet)
        throw unreadable(path, QStringLiteral("в книге нет листа"));

    // std::map keeps rows and columns sorted, so the cells come out in sheet order whatever order
    // the XML lists them in.
    std::map<int, std::map<int, QString>> cells; // by row, then column
    QXmlStreamReader reader(*sheet);
    int row = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("row")) {
            row = reader.attributes().value(QLatin1String("r")).toInt();
        } else if (reader.isStartElement() && reader.name() == QLatin1String("c")) {
            const QString ref = reader.attributes().value(QLatin1String("r")).toString();
            const QString type = reader.attributes().value(QLatin1String("t")).toString();
            const int column = columnOf(ref);
            QString value;
            // The value is in <v>, or for an inline string in the <t> of <is>.
            while (!(reader.isEndElement() && reader.name() == QLatin1String("c")) && !reader.atEnd()) {
                reader.readNext();
                if (reader.isStartElement()
                    && (reader.name() == QLatin1String("v") || reader.name() == QLatin1String("t")))
                    value += reader.readElementText();
            }
            if (type == QLatin1String("s")) {
                value = strings.value(value.toInt());
            } else if (type.isEmpty() || type == QLatin1String("n")) {
                bool ok = false;
                const double number = value.toDouble(&ok);
                if (ok)
                    value = text::formatGeneral(number);
            }
            // A cell is dropped when it has no row number, no usable column letters, or an empty
            // value.
            if (row > 0 && column >= 0 && !value.isEmpty())
                cells[row][column] = value;
        }
    }
    // XML errors are checked only after the whole sheet has been read. Cells taken before the
    // error are discarded with the throw.
    if (reader.hasError())
        throw unreadable(path, QStringLiteral("лист книги повреждён"));

    QList<QStringList> lines;
    int lastRow = 0;
    for (const auto &[r, columns] : cells) {
        while (++lastRow < r)
            lines << QStringList();
        QStringList line;
        for (const auto &[c, value] : columns) {
            // Gaps between columns are filled with empty texts. Cells in columns 0 and 2 give
            // ["a", "", "c"].
            while (line.size() < c)
                line << QString();
            line << value;
        }
        lines << line;
    }
    return lines;
}

} // namespace

bool isWorkbookFile(const QString &path) { return path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive); }

QString writeTableFile(const QString &path, const QList<QStringList> &lines, const QString &sheetName)
{
    // Any name that does not end in .xlsx is written as CSV.
    if (!isWorkbookFile(path))
        return writeCsvFile(path, lines);
    return writeXlsx(path, [&](lxw_workbook *book) {
        // A sheet's name has at most 31 characters and none of []:*?/\ .
        QString name = sheetName;
        name.remove(QRegularExpression(QStringLiteral("[\\[\\]:*?/\\\\]")));
        // The name is cut to 31 characters only after the forbidden ones are removed, so each
        // removed character leaves room for one more.
        lxw_worksheet *sheet = workbook_add_worksheet(book, name.left(31).toUtf8().constData());
        if (!sheet)
            return;
        // Only text cells below row 0 wrap and align to the top; the heading row is written
        // without a format.
        lxw_format *wrapped = workbook_add_format(book);
        format_set_text_wrap(wrapped);
        format_set_align(wrapped, LXW_ALIGN_VERTICAL_TOP);
        for (int r = 0; r < lines.size(); ++r)
            for (int c = 0; c < lines[r].size(); ++c) {
                const QString &cell = lines[r][c];
                // An empty cell is not written, so it is read back empty: readWorkbookLines drops
                // empty values.
                if (cell.isEmpty())
                    continue;
                // A decimal text is stored as a number; on reading it comes back through
                // formatGeneral in the decimal-comma form.
                if (text::isDecimal(cell))
                    worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(c), text::readDecimal(cell), nullptr);
                else
                    worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), cell.toUtf8().constData(),
                                           r == 0 ? nullptr : wrapped);
            }
    });
}

QList<QStringList> readTableFile(const QString &path, QChar separator)
{
    // The choice rests on the file name alone, and `separator` is passed only to the CSV reader.
    return isWorkbookFile(path) ? readWorkbookLines(path) : readCsvLines(path, separator);
}
