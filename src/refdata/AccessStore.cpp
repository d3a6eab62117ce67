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
