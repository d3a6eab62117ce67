// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The layout of a Jet 4 file (an Access 2000 database), found through libmdb, so that a test can
// damage a chosen structure byte by byte: where each table's definition, usage map and data pages
// lie, where its records start and where its column descriptors stand.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <mdbtools.h>

#include <cstring>

struct JetColumn {
    QString name;
    int type = 0;
    int fixedOffset = 0; // where a fixed-size value stands after the record's column count
};

struct JetTable {
    QString name;
    QList<JetColumn> columns;
    quint32 definitionPage = 0;
    quint32 mapPage = 0; // the page holding the usage map's row
    int mapRowStart = 0; // where that row starts on its page
    int mapSize = 0;
    QList<quint32> dataPages;
    QList<quint32> bitmapPages; // the pages a map of the second kind lists
    unsigned rowCount = 0;
};

class JetFile {
public:
    // Offsets of a Jet 4 page that the tests change.
    static constexpr int kRowCountOnDefinition = 16; // int32: records the table counts
    static constexpr int kColumnCount = 45;          // int16
    static constexpr int kRealIndexCount = 51;       // int32
    static constexpr int kUsageMapPointer = 55;      // byte of row, three bytes of page
    static constexpr int kColumnsStart = 63;         // after the real indexes' entries (12 bytes each)
    static constexpr int kColumnEntrySize = 25;
    static constexpr int kColumnFixedOffsetInEntry = 21; // int16
    static constexpr int kColumnSizeInEntry = 23;        // int16
    static constexpr int kColumnTypeInEntry = 0;
    static constexpr int kRowCountOnData = 12; // int16
    static constexpr int kRowOffsets = 14;     // int16 each, from the end of the page down

    explicit JetFile(const QString &path)
    {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
        MdbHandle *mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
        if (!mdb)
            return;
        pageSize = int(mdb->fmt->pg_size);
        MdbCatalogEntry catalog{};
        catalog.mdb = mdb;
        catalog.object_type = MDB_TABLE;
        catalog.table_pg = 2;
        std::strcpy(catalog.object_name, "MSysObjects");
        add(mdb, &catalog);
        if (mdb_read_catalog(mdb, MDB_TABLE)) {
            for (unsigned i = 0; i < mdb->num_catalog; ++i) {
                auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
                if (entry->object_type == MDB_TABLE)
                    add(mdb, entry);
            }
        }
        mdb_close(mdb);
    }

    const JetTable *table(const QString &name) const
    {
        for (const JetTable &t : tables)
            if (t.name == name)
                return &t;
        return nullptr;
    }
    int at(quint32 page, int offset) const { return int(page) * pageSize + offset; }
    quint16 int16(int at) const { return quint16(quint8(bytes[at]) | (quint8(bytes[at + 1]) << 8)); }
    quint32 int32(int at) const { return quint32(int16(at)) | (quint32(int16(at + 2)) << 16); }
    // Where record `row` (0-based) of a data page starts, in the file.
    int rowStart(quint32 page, int row) const { return at(page, int16(at(page, kRowOffsets + 2 * row)) & 0x1fff); }
    // Where the fixed-size value of a column of record `row` of a data page stands, in the file.
    int fixedValue(quint32 page, int row, const JetTable &t, const QString &column) const
    {
        for (const JetColumn &c : t.columns)
            if (c.name == column)
                return rowStart(page, row) + 2 + c.fixedOffset;
        return -1;
    }
    // Where the descriptor of the column in descriptor order `i` stands, in the file.
    int columnEntry(const JetTable &t, int i) const
    {
        const int indexes = int(int32(at(t.definitionPage, kRealIndexCount)));
        return at(t.definitionPage, kColumnsStart + indexes * 12 + i * kColumnEntrySize);
    }
    int columnCount(const JetTable &t) const { return int16(at(t.definitionPage, kColumnCount)); }

    static void put16(QByteArray &b, int at, quint32 v)
    {
        b[at] = char(v & 0xff);
        b[at + 1] = char((v >> 8) & 0xff);
    }
    static void put32(QByteArray &b, int at, quint32 v)
    {
        put16(b, at, v & 0xffff);
        put16(b, at + 2, v >> 16);
    }

    QByteArray bytes;
    int pageSize = 0;
    QList<JetTable> tables; // the catalog's own table first

private:
    void add(MdbHandle *mdb, MdbCatalogEntry *entry)
    {
        MdbTableDef *def = mdb_read_table(entry);
        if (!def)
            return;
        JetTable t;
        t.name = QString::fromUtf8(entry->object_name);
        t.definitionPage = quint32(entry->table_pg);
        t.rowCount = def->num_rows;
        const quint32 pointer = quint32(mdb_get_int32(mdb->pg_buf, mdb->fmt->tab_usage_map_offset));
        if (mdb_read_columns(def)) {
            for (unsigned i = 0; i < def->num_cols; ++i) {
                const auto *col = static_cast<const MdbColumn *>(g_ptr_array_index(def->columns, i));
                t.columns << JetColumn{QString::fromUtf8(col->name), col->col_type, col->fixed_offset};
            }
        }
        t.mapPage = pointer >> 8;
        void *buf = nullptr;
        int start = 0;
        size_t size = 0;
        if (mdb_find_pg_row(mdb, int(pointer), &buf, &start, &size) == 0) {
            t.mapRowStart = start;
            t.mapSize = int(size);
        }
        if (def->usage_map && def->map_sz >= 5) {
            if (def->usage_map[0] == 1) {
                for (size_t i = 1; i + 4 <= def->map_sz; i += 4)
                    if (const auto p = quint32(mdb_get_int32(def->usage_map, int(i))))
                        t.bitmapPages << p;
            }
            gint32 page = 0;
            while ((page = mdb_map_find_next(mdb, def->usage_map, guint32(def->map_sz), guint32(page))) > 0)
                t.dataPages << quint32(page);
        }
        mdb_free_tabledef(def);
        tables << t;
    }
};
