// SPDX-License-Identifier: GPL-3.0-or-later
#include "refdata/AccessStore.h"

#include "core/Errors.h"
#include "core/Plural.h"
#include "refdata/AccessStructure.h"
#include "refdata/TableFit.h"

#include <QFile>
#include <QFileInfo>

#include <mdbtools.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

MdbHandle *handleOf(void *p) { return static_cast<MdbHandle *>(p); }

// libmdb writes Numeric values as text through the C library, whose decimal separator follows
// the process locale. Reads a plain decimal number with either '.' or ',' as the separator.
QVariant decimalFromLibraryText(const char *text)
{
    QString s = QString::fromLatin1(text).trimmed();
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = s.toDouble(&ok); // QString::toDouble always reads the C format
    return ok ? QVariant(v) : QVariant(QString::fromUtf8(text));
}

// A text libmdb makes of a value (g_malloc'd), taken over and freed.
QString takeLibraryText(char *text)
{
    const QString out = QString::fromUtf8(text ? text : "");
    g_free(text);
    return out;
}

// The value of one non-NULL field on the current page. Whole and floating-point numbers are
// decoded from their stored bytes, so no text conversion (and no locale) stands between the file
// and the number; texts are converted by libmdb (to UTF-8), as are the rarer types.
QVariant decodeField(MdbHandle *mdb, const MdbColumn *col, const MdbField &field)
{
    const int start = field.start;
    switch (col->col_type) {
    case MDB_BYTE: return QVariant(qlonglong(mdb_get_byte(mdb->pg_buf, start)));
    case MDB_INT: return QVariant(qlonglong(std::int16_t(mdb_get_int16(mdb->pg_buf, start))));
    case MDB_LONGINT: return QVariant(qlonglong(std::int32_t(mdb_get_int32(mdb->pg_buf, start))));
    case MDB_FLOAT: return QVariant(double(mdb_get_single(mdb->pg_buf, start)));
    case MDB_DOUBLE: return QVariant(mdb_get_double(mdb->pg_buf, start));
    case MDB_MONEY: {
        // A Currency value is a little-endian 64-bit count of ten-thousandths.
        std::uint64_t raw = 0;
        for (int i = 7; i >= 0; --i)
            raw = (raw << 8) | mdb->pg_buf[start + i];
        return QVariant(double(std::int64_t(raw)) / 10000.0);
    }
    case MDB_NUMERIC: {
        char *text = mdb_numeric_to_string(mdb, start, col->col_scale, col->col_prec);
        const QVariant value = decimalFromLibraryText(text ? text : "");
        g_free(text);
        return value;
    }
    case MDB_BOOL: return QVariant(qlonglong(field.is_null ? 0 : -1));
    default: return QVariant(takeLibraryText(mdb_col_to_string(mdb, mdb->pg_buf, start, col->col_type, field.siz)));
    }
}

// The catalog entry of a table, found without regard to case as libmdb finds it, in the catalog
// read at open.
MdbCatalogEntry *findTable(MdbHandle *mdb, const QString &name)
{
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type == MDB_TABLE
            && QString::fromUtf8(entry->object_name).compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return nullptr;
}

} // namespace

void prepareAccessReading()
{
    // Jet 3 files do not record their code page; a Russian one is in Windows-1251. Jet 4 files
    // hold their texts in Unicode and are unaffected.
    if (!qEnvironmentVariableIsSet("MDB_JET3_CHARSET"))
        qputenv("MDB_JET3_CHARSET", "CP1251");
}

AccessStore::AccessStore(const QString &path, const QStringList &tablesReadAtOpen, CheckFirst checkFirst)
    : SnapshotStore(path), m_checkFirst(std::move(checkFirst))
{
    prepareAccessReading();
    try {
        readFile(tablesReadAtOpen);
    } catch (...) {
        closeFile();
        throw;
    }
}

AccessStore::~AccessStore() { closeFile(); }

void AccessStore::closeFile()
{
    if (m_handle)
        mdb_close(handleOf(m_handle));
    m_handle = nullptr;
}

void AccessStore::prepareReading()
{
    closeFile();
    const QString path = location();
    const QFileInfo info(path);
    if (!info.isFile())
        throw DatabaseError(QStringLiteral("файл не найден"));
    if (!info.isReadable())
        throw DatabaseError(QStringLiteral("файл недоступен для чтения"));
    if (m_checkFirst)
        m_checkFirst(path);

    // MDB_NOFLAGS: the file is opened for reading only.
    MdbHandle *mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!mdb)
        throw DatabaseError(QStringLiteral("это не база данных Microsoft Access (Jet 3 или Jet 4), или её заголовок "
                                           "повреждён"));
    try {
        m_pageCount = jet::wholePages(mdb, QFileInfo(path).size());
        // libmdb reads the catalog through the catalog's own table, which must be whole first.
        jet::checkCatalogTable(mdb, m_pageCount);
        if (!mdb_read_catalog(mdb, MDB_TABLE))
            throw DatabaseError(QStringLiteral("файл повреждён: список таблиц файла (MSysObjects) не читается"));
        jet::checkListedTables(mdb, m_pageCount);
    } catch (...) {
        mdb_close(mdb);
        throw;
    }
    mdb_set_bind_size(mdb, MDB_BIND_SIZE);
    m_handle = mdb;
}

TableSnapshot AccessStore::readTable(const QString &name)
{
    MdbHandle *mdb = handleOf(m_handle);
    MdbCatalogEntry *entry = mdb ? findTable(mdb, name) : nullptr;
    if (!entry)
        throw MissingTableError(QStringLiteral("в базе данных нет таблицы «%1»").arg(name));
    const jet::TableDef table = jet::readCheckedDefinition(entry, m_pageCount);
    const QString tableName = QString::fromUtf8(entry->object_name);
    if (const standard::TableLayout *layout = tablefit::layoutOf(tableName))
        jet::checkColumnKinds(table.get(), *layout);
    jet::checkNoMovedRows(table.get());

    const unsigned columnCount = table->num_cols;
    std::vector<const MdbColumn *> columns(columnCount);
    TableSnapshot snapshot;
    snapshot.columns.reserve(columnCount);
    for (unsigned i = 0; i < columnCount; ++i) {
        columns[i] = static_cast<const MdbColumn *>(g_ptr_array_index(table->columns, i));
        snapshot.columns.append(QString::fromUtf8(columns[i]->name));
    }
    snapshot.records.reserve(table->num_rows);

    // No column is bound: libmdb only walks the records, and each is decoded here from the page,
    // where the row's own null flags tell NULL from an empty text.
    std::vector<MdbField> fields(columnCount);
    std::vector<std::pair<int, int>> taken; // the bytes of the record's values, as [start, end)
    mdb_rewind_table(table.get());
    while (mdb_fetch_row(table.get())) {
        const int record = int(snapshot.records.size()) + 1;
        const auto unreadable = [&](const QString &why) {
            return DatabaseError(
                tablefit::damagedTable(tableName, QStringLiteral("запись %1 %2").arg(record).arg(why)));
        };
        // The row just fetched is still on the current page, one before the table's cursor.
        int rowStart = 0;
        size_t rowSize = 0;
        if (mdb_find_row(mdb, int(table->cur_row) - 1, &rowStart, &rowSize) != 0)
            throw unreadable(QStringLiteral("не найдена на своей странице"));
        // Access marks a deleted record by the top bit of its place on the page and keeps its
        // bytes; libmdb reads it as any other, so it is left out here, as Access leaves it out.
        constexpr int kDeleted = 0x8000;
        if (rowStart & kDeleted)
            continue;
        rowStart &= 0x1fff; // the row offset without its flag bits
        // A record lies after the page's table of record offsets, never inside it.
        const int rowsOnPage = mdb_get_int16(mdb->pg_buf, mdb->fmt->row_count_offset);
        if (rowStart < mdb->fmt->row_count_offset + 2 + 2 * rowsOnPage)
            throw unreadable(QStringLiteral("начинается в заголовке своей страницы"));
        // A record counts the columns it was written with: fewer than the table has where columns
        // were added later, never more.
        const unsigned rowColumns =
            IS_JET3(mdb) ? mdb->pg_buf[rowStart] : unsigned(mdb_get_int16(mdb->pg_buf, rowStart));
        if (rowColumns > columnCount)
            throw unreadable(QStringLiteral("называет %1, а в таблице их %2")
                                 .arg(text::countOf(rowColumns, QStringLiteral("столбец"), QStringLiteral("столбца"),
                                                    QStringLiteral("столбцов")))
                                 .arg(columnCount));
        const int cracked = mdb_crack_row(table.get(), rowStart, rowSize, fields.data());
        if (cracked < 0 || unsigned(cracked) < columnCount)
            throw unreadable(QStringLiteral("не делится на поля"));

        QList<QVariant> values(columnCount);
        taken.clear();
        for (unsigned f = 0; f < columnCount; ++f) {
            const MdbField &field = fields[f];
            const auto c = unsigned(field.colnum);
            if (c >= columnCount)
                throw unreadable(QStringLiteral("называет столбец, которого в таблице нет"));
            const MdbColumn *col = columns[c];
            if (col->col_type == MDB_BOOL) {
                values[c] = decodeField(mdb, col, field); // a yes/no value is its null flag
                continue;
            }
            if (field.is_null)
                continue;
            const int size = jet::fixedSizeOf(col->col_type);
            const bool fits = field.start >= rowStart && field.siz >= 0
                              && qint64(field.start) + field.siz <= qint64(rowStart) + qint64(rowSize)
                              && (size == 0 || field.siz == size);
            if (!fits)
                throw unreadable(QStringLiteral("не вмещает значение столбца «%1»").arg(QString::fromUtf8(col->name)));
            if (field.siz > 0)
                taken.emplace_back(field.start, field.start + field.siz);
            values[c] = decodeField(mdb, col, field);
        }
        // No two values of a record share a byte.
        std::sort(taken.begin(), taken.end());
        for (size_t i = 1; i < taken.size(); ++i)
            if (taken[i].first < taken[i - 1].second)
                throw unreadable(QStringLiteral("хранит значения двух столбцов в одних и тех же байтах"));
        snapshot.records.append(std::move(values));
    }
    // A file closed uncleanly may count no records at all; any other count is the number of the
    // table's records that are not deleted.
    if (table->num_rows != 0 && qsizetype(table->num_rows) != snapshot.records.size())
        throw DatabaseError(tablefit::damagedTable(tableName, QStringLiteral("прочитано записей %1, а в её описании их "
                                                                             "числится %2")
                                                                  .arg(snapshot.records.size())
                                                                  .arg(table->num_rows)));
    tablefit::checkKeys(tableName, snapshot);
    return snapshot;
}
