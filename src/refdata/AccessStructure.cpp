// SPDX-License-Identifier: GPL-3.0-or-later
#include "refdata/AccessStructure.h"

#include "core/Errors.h"
#include "core/Plural.h"

#include <QHash>

#include <cstring>
#include <vector>

namespace jet {

namespace {

// The name under which the catalog's own table is shown to the user.
const char *const kCatalogName = "MSysObjects";

// The count followed by the right Russian form of "byte" for that number, for error messages.
QString bytes(qint64 n)
{
    return text::countOf(n, QStringLiteral("байт"), QStringLiteral("байта"), QStringLiteral("байт"));
}

// The catalog's own table gets a descriptive name; any other table is named in quotes.
QString shownName(const MdbCatalogEntry *entry)
{
    const QString name = QString::fromUtf8(entry->object_name);
    if (name == QLatin1String(kCatalogName))
        return QStringLiteral("список таблиц файла (MSysObjects)");
    return QStringLiteral("таблица «%1»").arg(name);
}

[[noreturn]] void damaged(const MdbCatalogEntry *entry, const QString &reason)
{
    throw DatabaseError(QStringLiteral("файл повреждён: %1 не читается — %2").arg(shownName(entry), reason));
}

// Pages count from 0, so in a file of 100 pages the last is page 99, which the message gives as
// pageCount - 1.
[[noreturn]] void cutShort(const MdbCatalogEntry *entry, quint64 page, qint64 pageCount)
{
    throw DatabaseError(QStringLiteral("файл обрывается раньше, чем кончаются его таблицы: %1 занимает страницу %2, "
                                       "а последняя страница файла — %3")
                            .arg(shownName(entry))
                            .arg(page)
                            .arg(pageCount - 1));
}

// A page type as the first byte of every page gives it.
bool pageIs(MdbHandle *mdb, quint32 page, int type)
{
    // A short read counts as a mismatch. The call also leaves the page in pg_buf, and callers read
    // further fields from it there.
    return mdb_read_pg(mdb, page) == mdb->fmt->pg_size && mdb->pg_buf[0] == type;
}

// The definition page: its first byte marks it, and it names the row that holds the usage map
// (a byte of row number, three of page number), which must lie inside the file.
void checkDefinitionPage(MdbCatalogEntry *entry, qint64 pageCount)
{
    MdbHandle *mdb = entry->mdb;
    // The page number is compared with the file's length before the page is read.
    if (qint64(entry->table_pg) >= pageCount)
        cutShort(entry, entry->table_pg, pageCount);
    if (!pageIs(mdb, quint32(entry->table_pg), MDB_PAGE_TABLE))
        damaged(entry,
                QStringLiteral("страница %1, где должно стоять описание таблицы, им не является").arg(entry->table_pg));
    // Read from pg_buf, which pageIs has just filled with the definition page. The top three bytes
    // are the page: a pointer of 0x00001203 names page 0x12 (18), row 3.
    const auto pointer = quint32(mdb_get_int32(mdb->pg_buf, mdb->fmt->tab_usage_map_offset));
    const quint32 mapPage = pointer >> 8;
    if (qint64(mapPage) >= pageCount)
        cutShort(entry, mapPage, pageCount);
}

// The usage map: present, of a known type, at least as long as its header, and naming as data
// pages only pages of this table that lie inside the file.
void checkUsageMap(MdbTableDef *table, qint64 pageCount)
{
    MdbCatalogEntry *entry = table->entry;
    MdbHandle *mdb = entry->mdb;
    // Both kinds start with a type byte and a four-byte field: the first page a bitmap counts
    // from (type 0), or the first page of bitmaps (type 1).
    constexpr size_t kHeader = 5;
    // A null map and a zero-length one are refused alike, before its first byte is read.
    if (!table->usage_map || table->map_sz == 0)
        damaged(entry, QStringLiteral("карта страниц отсутствует"));
    const int type = table->usage_map[0];
    if (type != 0 && type != 1)
        damaged(entry, QStringLiteral("карта страниц неизвестного типа %1").arg(type));
    if (table->map_sz < kHeader)
        damaged(entry, QStringLiteral("карта страниц (%1) короче своего заголовка").arg(bytes(qint64(table->map_sz))));

    if (type == 1) {
        // The map lists the pages that hold its bitmaps; each must be a bitmap page in the file.
        for (size_t at = 1; at + 4 <= table->map_sz; at += 4) {
            const auto bitmapPage = quint32(mdb_get_int32(table->usage_map, int(at)));
            if (bitmapPage == 0)
                continue;
            if (qint64(bitmapPage) >= pageCount)
                cutShort(entry, bitmapPage, pageCount);
            if (!pageIs(mdb, bitmapPage, MDB_PAGE_MAP))
                damaged(entry, QStringLiteral("карта страниц ссылается на страницу %1, которая картой не является")
                                   .arg(bitmapPage));
        }
    }

    // The walk starts from page 0 and ends when mdb_map_find_next returns 0.
    gint32 page = 0;
    while (true) {
        const gint32 next = mdb_map_find_next(mdb, table->usage_map, guint32(table->map_sz), guint32(page));
        if (next == 0)
            return;
        // Requiring each page to be greater than the last ensures the walk ends, even on a map
        // that would lead it back.
        if (next < 0 || next <= page)
            damaged(entry, QStringLiteral("карта страниц не читается"));
        if (qint64(next) >= pageCount)
            cutShort(entry, quint32(next), pageCount);
        // The code takes bytes 4–7 of a data page as the definition page of the table that owns
        // it, and that page must be this table's own definition page.
        if (!pageIs(mdb, quint32(next), MDB_PAGE_DATA) || quint32(mdb_get_int32(mdb->pg_buf, 4)) != entry->table_pg)
            damaged(entry, QStringLiteral(
                               "карта страниц называет страницу %1, которая не является страницей данных этой таблицы")
                               .arg(next));
        page = next;
    }
}

// A column type as the messages name it; an unknown type is given by its number.
QString typeName(int type)
{
    switch (type) {
    case MDB_BYTE: return QStringLiteral("«Байт»");
    case MDB_INT: return QStringLiteral("«Целое»");
    case MDB_LONGINT: return QStringLiteral("«Длинное целое»");
    case MDB_MONEY: return QStringLiteral("«Денежный»");
    case MDB_FLOAT: return QStringLiteral("«Одинарное с плавающей точкой»");
    case MDB_DOUBLE: return QStringLiteral("«Двойное с плавающей точкой»");
    case MDB_DATETIME: return QStringLiteral("«Дата/время»");
    case MDB_REPID: return QStringLiteral("«Код репликации»");
    case MDB_NUMERIC: return QStringLiteral("«Действительное»");
    case MDB_BOOL: return QStringLiteral("«Логический»");
    case MDB_TEXT: return QStringLiteral("«Текстовый»");
    case MDB_MEMO: return QStringLiteral("«Поле MEMO»");
    case MDB_OLE: return QStringLiteral("«Поле объекта OLE»");
    default: return QString::number(type);
    }
}

// The caller keeps i below num_cols; no bounds are checked here.
const MdbColumn *columnAt(MdbTableDef *table, unsigned i)
{
    return static_cast<const MdbColumn *>(g_ptr_array_index(table->columns, i));
}

void checkColumns(MdbTableDef *table)
{
    MdbCatalogEntry *entry = table->entry;
    // The column count is bounded before mdb_read_columns relies on it.
    if (table->num_cols == 0 || table->num_cols > MDB_MAX_COLS)
        damaged(entry, QStringLiteral("число столбцов в описании таблицы (%1) невозможно").arg(table->num_cols));
    // Requiring columns->len to equal num_cols keeps every later index i < num_cols inside the
    // array.
    if (!mdb_read_columns(table) || table->columns->len != table->num_cols)
        damaged(entry, QStringLiteral("описание столбцов не читается"));
    for (unsigned i = 0; i < table->num_cols; ++i) {
        const auto *col = static_cast<const MdbColumn *>(g_ptr_array_index(table->columns, i));
        // A fixed-size type must be declared at exactly its size. Types with size 0 here have
        // variable length and are not checked.
        const int expected = fixedSizeOf(col->col_type);
        if (expected != 0 && col->col_size != expected)
            damaged(entry, QStringLiteral("столбец «%1» типа %2 описан длиной %3, а значение этого типа занимает %4")
                               .arg(QString::fromUtf8(col->name), typeName(col->col_type), bytes(col->col_size),
                                    bytes(expected)));
    }
    // Each fixed-size value has its own place in the record: two that overlap would read each
    // other's bytes.
    for (unsigned i = 0; i < table->num_cols; ++i) {
        const MdbColumn *a = columnAt(table, i);
        // Only fixed columns of a known size take part in the overlap test.
        if (!a->is_fixed || fixedSizeOf(a->col_type) == 0)
            continue;
        if (a->fixed_offset < 0)
            damaged(entry,
                    QStringLiteral("столбец «%1» описан стоящим до начала записи").arg(QString::fromUtf8(a->name)));
        for (unsigned j = i + 1; j < table->num_cols; ++j) {
            const MdbColumn *b = columnAt(table, j);
            if (!b->is_fixed || fixedSizeOf(b->col_type) == 0)
                continue;
            // The test asks whether two half-open ranges meet. A at 0 with size 4 against b at 2
            // with size 2 overlaps (0 < 4 and 2 < 4); b at 4 does not (4 < 4 fails).
            if (a->fixed_offset < b->fixed_offset + b->col_size && b->fixed_offset < a->fixed_offset + a->col_size)
                damaged(entry, QStringLiteral("столбцы «%1» и «%2» описаны занимающими одни и те же байты записи")
                                   .arg(QString::fromUtf8(a->name), QString::fromUtf8(b->name)));
        }
    }
}

} // namespace

qint64 wholePages(MdbHandle *mdb, qint64 fileSize)
{
    const qint64 pageSize = mdb->fmt->pg_size;
    // With 4096-byte pages, 409600 bytes make 100 pages, and 409601 is refused. A page size of
    // zero or less is refused before anything is divided by it.
    if (pageSize <= 0 || fileSize % pageSize != 0)
        throw DatabaseError(QStringLiteral("файл обрывается посреди страницы: его длина (%1) не кратна длине "
                                           "страницы (%2)")
                                .arg(bytes(fileSize), bytes(pageSize)));
    return fileSize / pageSize;
}

// Gives the stored size in bytes, or 0 for a type whose length varies or is not known here.
int fixedSizeOf(int columnType)
{
    switch (columnType) {
    case MDB_BYTE: return 1;
    case MDB_INT: return 2;
    case MDB_LONGINT:
    case MDB_FLOAT:
    case MDB_COMPLEX: return 4;
    case MDB_MONEY:
    case MDB_DOUBLE:
    case MDB_DATETIME: return 8;
    case MDB_REPID: return 16;
    case MDB_NUMERIC: return 17;
    default: return 0;
    }
}

TableDef readCheckedDefinition(MdbCatalogEntry *entry, qint64 pageCount)
{
    // The definition page is checked to be in the file and of the right type before mdb_read_table
    // reads it.
    checkDefinitionPage(entry, pageCount);
    TableDef table(mdb_read_table(entry));
    if (!table)
        damaged(entry, QStringLiteral("описание таблицы не читается"));
    // libmdb reads the columns from the definition page, which must still be the current page.
    checkColumns(table.get());
    // The usage map is checked last; readTable and checkNoMovedRows later walk it.
    checkUsageMap(table.get(), pageCount);
    return table;
}

// Each key and result column of the layout must exist under a name that matches without regard to
// case, and its type must suit the way it is read. A text must be Text or Memo; a number may be
// Text, Memo or a numeric type. Dates, yes/no fields and other types fail both.
void checkColumnKinds(MdbTableDef *table, const standard::TableLayout &layout)
{
    MdbCatalogEntry *entry = table->entry;
    const auto check = [&](const standard::Column &wanted) {
        const MdbColumn *found = nullptr;
        // When several columns share a name, the first one matching is used.
        for (unsigned i = 0; i < table->num_cols && !found; ++i)
            if (QString::fromUtf8(columnAt(table, i)->name).compare(wanted.name, Qt::CaseInsensitive) == 0)
                found = columnAt(table, i);
        if (!found)
            damaged(entry, QStringLiteral("в ней нет столбца «%1»").arg(wanted.name));
        const int type = found->col_type;
        const bool text = type == MDB_TEXT || type == MDB_MEMO;
        const bool number = type == MDB_BYTE || type == MDB_INT || type == MDB_LONGINT || type == MDB_FLOAT
                            || type == MDB_DOUBLE || type == MDB_MONEY || type == MDB_NUMERIC;
        // A number may stand in a text column too: some files keep their keys and figures as texts.
        if (wanted.type == standard::Column::Type::Text ? !text : !(text || number))
            damaged(entry, QStringLiteral("столбец «%1» типа %2 не может хранить %3, которые программа из него читает")
                               .arg(wanted.name, typeName(type),
                                    wanted.type == standard::Column::Type::Text ? QStringLiteral("тексты")
                                                                                : QStringLiteral("числа")));
    };
    for (const standard::Column &c : layout.keys)
        check(c);
    for (const standard::Column &c : layout.results)
        check(c);
}

// A record marked moved throws unless it is also marked deleted; deleted records are left to
// readTable, which skips them.
void checkNoMovedRows(MdbTableDef *table)
{
    MdbCatalogEntry *entry = table->entry;
    MdbHandle *mdb = entry->mdb;
    // The flags of a record's place on its page: deleted, or moved to another page.
    constexpr int kMoved = 0x4000;
    constexpr int kDeleted = 0x8000;
    gint32 page = 0;
    while ((page = mdb_map_find_next(mdb, table->usage_map, guint32(table->map_sz), guint32(page))) > 0) {
        if (mdb_read_pg(mdb, quint32(page)) != mdb->fmt->pg_size)
            damaged(entry, QStringLiteral("страница %1 не читается").arg(page));
        // The record count is followed by one 2-byte place per record: row 3 sits at
        // row_count_offset + 2 + 2 × 2.
        const int rows = mdb_get_int16(mdb->pg_buf, mdb->fmt->row_count_offset);
        // At most 1000 places are examined on each page, whatever count the page gives.
        for (int row = 0; row < rows && row < 1000; ++row) {
            const int place = mdb_get_int16(mdb->pg_buf, mdb->fmt->row_count_offset + 2 + 2 * row);
            if ((place & kMoved) && !(place & kDeleted))
                damaged(entry, QStringLiteral("запись %1 на странице %2 помечена перенесённой на другую страницу, а "
                                              "такие записи программа не читает")
                                   .arg(row + 1)
                                   .arg(page));
        }
    }
}

// Builds a catalog entry by hand for the catalog's own table at page 2, so that its definition is
// checked before mdb_read_catalog reads through it.
void checkCatalogTable(MdbHandle *mdb, qint64 pageCount)
{
    MdbCatalogEntry catalog{};
    catalog.mdb = mdb;
    catalog.object_type = MDB_TABLE;
    catalog.table_pg = 2;
    // The entry is zero-initialised, so the name stays terminated unless it fills
    // MDB_MAX_OBJ_NAME.
    std::strncpy(catalog.object_name, kCatalogName, MDB_MAX_OBJ_NAME);
    readCheckedDefinition(&catalog, pageCount);
}

void checkListedTables(MdbHandle *mdb, qint64 pageCount)
{
    // Each table has a definition of its own: two entries naming one definition would read one
    // table's records as the other's.
    QHash<quint64, const MdbCatalogEntry *> byDefinition;
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
        // Only tables are checked; other catalog objects are skipped.
        if (entry->object_type != MDB_TABLE)
            continue;
        const auto other = byDefinition.constFind(entry->table_pg);
        if (other != byDefinition.constEnd())
            throw DatabaseError(
                QStringLiteral("файл повреждён: список таблиц файла (MSysObjects) называет описанием "
                               "таблиц «%1» и «%2» одну и ту же страницу %3")
                    .arg(QString::fromUtf8((*other)->object_name), QString::fromUtf8(entry->object_name))
                    .arg(entry->table_pg));
        // Each definition page is recorded before it is read, so any later entry naming the same
        // page is refused.
        byDefinition.insert(entry->table_pg, entry);
        // Every listed table is checked at open, not only the ones read then.
        readCheckedDefinition(entry, pageCount);
    }
}

} // namespace jet
