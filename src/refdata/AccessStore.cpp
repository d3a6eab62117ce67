#include "refdata/AccessStore.h"

#include "core/Errors.h"

#include <QFileInfo>

#include <mdbtools.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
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

// The value of one non-NULL field. Whole numbers and floating-point numbers are decoded from
// their stored bytes, so no text conversion (and no locale) stands between the file and the
// number; texts come from libmdb, which converts them to UTF-8.
QVariant decodeField(MdbHandle *mdb, const MdbColumn *col, const MdbField &field, const char *boundText)
{
    const int start = field.start;
    switch (col->col_type) {
    case MDB_BYTE:
        return QVariant(qlonglong(mdb_get_byte(mdb->pg_buf, start)));
    case MDB_INT:
        return QVariant(qlonglong(std::int16_t(mdb_get_int16(mdb->pg_buf, start))));
    case MDB_LONGINT:
        return QVariant(qlonglong(std::int32_t(mdb_get_int32(mdb->pg_buf, start))));
    case MDB_FLOAT:
        return QVariant(double(mdb_get_single(mdb->pg_buf, start)));
    case MDB_DOUBLE:
        return QVariant(mdb_get_double(mdb->pg_buf, start));
    case MDB_MONEY: {
        // A Currency value is a little-endian 64-bit count of ten-thousandths.
        std::uint64_t raw = 0;
        for (int i = 7; i >= 0; --i)
            raw = (raw << 8) | mdb->pg_buf[start + i];
        return QVariant(double(std::int64_t(raw)) / 10000.0);
    }
    case MDB_NUMERIC:
        return decimalFromLibraryText(boundText);
    case MDB_BOOL:
        return QVariant(qlonglong(field.is_null ? 0 : -1));
    default:
        return QVariant(QString::fromUtf8(boundText));
    }
}

// Types whose values decodeField reads from the stored bytes; the others come as libmdb's text.
bool isDecodedFromBytes(int type)
{
    switch (type) {
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_MONEY:
    case MDB_BOOL:
        return true;
    default:
        return false;
    }
}

struct TableDefDeleter {
    void operator()(MdbTableDef *t) const { mdb_free_tabledef(t); }
};

// Number of whole pages the file holds now; -1 when its length is no whole number of pages,
// which no intact Jet file has.
qint64 wholePages(const QString &path, MdbHandle *mdb)
{
    const qint64 size = QFileInfo(path).size();
    const qint64 pageSize = mdb->fmt->pg_size;
    if (pageSize <= 0 || size % pageSize != 0)
        return -1;
    return size / pageSize;
}

// Whether every page that the table's usage map names lies inside the file. libmdb takes a page
// it cannot read for the end of the table, so a file cut short (a copy broken off, a full disk)
// would otherwise read as tables that silently lack their last records, or as missing tables.
bool pagesInsideFile(MdbHandle *mdb, MdbTableDef *table, qint64 pageCount)
{
    if (!table->usage_map || table->map_sz == 0)
        return true;
    // A map of the second kind lists the pages that hold its bitmaps; libmdb reads a page past
    // the end of the file as zeros, which would pass for a map naming no page at all.
    if (table->usage_map[0] == 1) {
        for (size_t at = 1; at + 4 <= table->map_sz; at += 4) {
            const guint32 mapPage = mdb_get_int32(table->usage_map, int(at));
            if (mapPage != 0 && qint64(mapPage) >= pageCount)
                return false;
        }
    }
    gint32 page = 0;
    while (true) {
        const gint32 next = mdb_map_find_next(mdb, table->usage_map, table->map_sz, guint32(page));
        if (next == 0)
            return true;
        if (next < 0 || next <= page || next >= pageCount)
            return false;
        page = next;
    }
}

// Whether the page holding a table's usage map lies inside the file. The definition page keeps
// a pointer to it (a byte of row number, then three bytes of page number); libmdb reads a page
// past the end of the file as zeros, which would pass for a map naming no page at all.
bool usageMapInsideFile(const QString &path, MdbHandle *mdb, quint32 definitionPage, qint64 pageCount)
{
    QFile file(path);
    const qint64 at = qint64(definitionPage) * mdb->fmt->pg_size + mdb->fmt->tab_usage_map_offset;
    if (!file.open(QIODevice::ReadOnly) || !file.seek(at))
        return false;
    const QByteArray pointer = file.read(4);
    if (pointer.size() != 4)
        return false;
    const auto byte = [&](int i) { return quint32(quint8(pointer[i])); };
    const quint32 mapPage = byte(1) | (byte(2) << 8) | (byte(3) << 16);
    return qint64(mapPage) < pageCount;
}

// Whether the catalog and every table it lists are whole: each definition readable and each
// data page inside the file.
bool tablesInsideFile(const QString &path, MdbHandle *mdb, qint64 pageCount)
{
    // The catalog's own table, MSysObjects, has its definition on page 2.
    MdbCatalogEntry catalogTable{};
    catalogTable.mdb = mdb;
    catalogTable.object_type = MDB_TABLE;
    catalogTable.table_pg = 2;
    std::strcpy(catalogTable.object_name, "MSysObjects");
    std::vector<MdbCatalogEntry *> entries{&catalogTable};
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type == MDB_TABLE)
            entries.push_back(entry);
    }
    for (MdbCatalogEntry *entry : entries) {
        if (entry->table_pg >= quint64(pageCount) || !usageMapInsideFile(path, mdb, quint32(entry->table_pg), pageCount))
            return false;
        std::unique_ptr<MdbTableDef, TableDefDeleter> table(mdb_read_table(entry));
        if (!table || !pagesInsideFile(mdb, table.get(), pageCount))
            return false;
    }
    return true;
}

QString damaged(const QString &path)
{
    return QStringLiteral("База данных «%1» повреждена: файл обрывается раньше, чем кончаются его таблицы").arg(path);
}

} // namespace

AccessStore::AccessStore(const QString &path)
    : m_path(path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        throw DatabaseError(QStringLiteral("Не найден файл базы данных «%1»").arg(path));
    if (!info.isReadable())
        throw DatabaseError(QStringLiteral("Файл базы данных «%1» недоступен для чтения").arg(path));

    // Jet 3 files do not record their code page; a Russian one is in Windows-1251. Jet 4 files
    // hold their texts in Unicode and are unaffected.
    if (!qEnvironmentVariableIsSet("MDB_JET3_CHARSET"))
        qputenv("MDB_JET3_CHARSET", "CP1251");
    // MDB_NOFLAGS: the file is opened for reading only.
    MdbHandle *mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!mdb)
        throw DatabaseError(QStringLiteral("Не удалось открыть базу данных «%1»: файл не является "
                                           "базой данных Microsoft Access (Jet 3 или Jet 4) или повреждён")
                                .arg(path));
    if (!mdb_read_catalog(mdb, MDB_TABLE)) {
        mdb_close(mdb);
        throw DatabaseError(
            QStringLiteral("Не удалось прочитать список таблиц базы данных «%1»: файл повреждён").arg(path));
    }
    const qint64 pageCount = wholePages(path, mdb);
    if (pageCount < 0 || !tablesInsideFile(path, mdb, pageCount)) {
        mdb_close(mdb);
        throw DatabaseError(damaged(path));
    }
    mdb_set_bind_size(mdb, MDB_BIND_SIZE);
    m_handle = mdb;
}

AccessStore::~AccessStore()
{
    if (m_handle)
        mdb_close(handleOf(m_handle));
}

TableSnapshot AccessStore::readTable(const QString &name)
{
    MdbHandle *mdb = handleOf(m_handle);
    QByteArray tableName = name.toUtf8();
    std::unique_ptr<MdbTableDef, TableDefDeleter> table(mdb_read_table_by_name(mdb, tableName.data(), MDB_TABLE));
    if (!table)
        throw MissingTableError(QStringLiteral("В базе данных нет таблицы «%1»").arg(name));
    // The file may have changed since it was opened: other programs share it.
    const qint64 pageCount = wholePages(m_path, mdb);
    if (pageCount < 0 || !usageMapInsideFile(m_path, mdb, quint32(table->entry->table_pg), pageCount)
        || !pagesInsideFile(mdb, table.get(), pageCount))
        throw DatabaseError(damaged(m_path));
    if (!mdb_read_columns(table.get()))
        throw DatabaseError(QStringLiteral("Не удалось прочитать столбцы таблицы «%1» базы данных «%2»")
                                .arg(name, m_path));

    const unsigned columnCount = table->num_cols;
    TableSnapshot snapshot;
    snapshot.columns.reserve(columnCount);
    // Each bound buffer holds the full bind size: libmdb writes up to that many bytes into it.
    std::vector<std::vector<char>> bound(columnCount, std::vector<char>(MDB_BIND_SIZE, '\0'));
    std::vector<int> boundLength(columnCount, 0);
    for (unsigned i = 0; i < columnCount; ++i) {
        auto *col = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, i));
        snapshot.columns.append(QString::fromUtf8(col->name));
        if (!isDecodedFromBytes(col->col_type))
            mdb_bind_column(table.get(), int(i) + 1, bound[i].data(), &boundLength[i]);
    }

    std::vector<MdbField> fields(columnCount);
    mdb_rewind_table(table.get());
    while (mdb_fetch_row(table.get())) {
        // The bound texts do not tell NULL from an empty text; the row's own null flags do.
        // The row just fetched is still on the current page, one before the table's cursor.
        int rowStart = 0;
        size_t rowSize = 0;
        if (mdb_find_row(mdb, int(table->cur_row) - 1, &rowStart, &rowSize) != 0)
            throw DatabaseError(QStringLiteral("Не удалось прочитать запись таблицы «%1»: файл повреждён").arg(name));
        rowStart &= 0x1fff; // the row offset without its flag bits
        const int cracked = mdb_crack_row(table.get(), rowStart, rowSize, fields.data());
        if (cracked < 0 || unsigned(cracked) < columnCount)
            throw DatabaseError(QStringLiteral("Не удалось прочитать запись таблицы «%1»: файл повреждён").arg(name));

        QList<QVariant> values(columnCount);
        for (unsigned f = 0; f < columnCount; ++f) {
            const MdbField &field = fields[f];
            const auto c = unsigned(field.colnum);
            if (c >= columnCount)
                continue;
            auto *col = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, c));
            if (col->col_type != MDB_BOOL && field.is_null)
                values[c] = QVariant();
            else
                values[c] = decodeField(mdb, col, field, bound[c].data());
        }
        snapshot.records.append(std::move(values));
    }
    return snapshot;
}
