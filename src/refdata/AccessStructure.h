#pragma once
// What libmdb takes on trust in an Access file, checked before it is relied on: a table whose
// definition names no usage map, a map shorter than its header or of an unknown type, a map naming
// pages that are not the table's data pages, a column whose size does not fit its type (the reader,
// AccessStore, adds records that do not fit their page and a table yielding fewer records than its
// definition counts). libmdb would crash on the first, read the others as tables silently short of
// records or as figures made of the wrong bytes.
//
// Every page is read through libmdb, which decodes the pages of a file stored encoded with its
// database key. Each check throws DatabaseError: "файл повреждён: …" for damage, "файл
// обрывается: …" where the file is shorter than the pages its structures name.
#include <QString>

#include <mdbtools.h>

#include <memory>

namespace jet {

struct TableDefDeleter {
    void operator()(MdbTableDef *t) const { mdb_free_tabledef(t); }
};
using TableDef = std::unique_ptr<MdbTableDef, TableDefDeleter>;

// The number of pages the file holds. A length that is no whole number of pages means a file cut
// inside a page: throws.
qint64 wholePages(MdbHandle *mdb, qint64 fileSize);

// The catalog's own table (MSysObjects, defined on page 2), checked before libmdb reads the
// catalog through it.
void checkCatalogTable(MdbHandle *mdb, qint64 pageCount);

// The definition of the table `entry` names, read and checked (its usage map, the pages the map
// names, its columns), with its columns read.
TableDef readCheckedDefinition(MdbCatalogEntry *entry, qint64 pageCount);

// Every table the catalog lists, system tables included, checked as readCheckedDefinition does.
void checkListedTables(MdbHandle *mdb, qint64 pageCount);

// The expected size in bytes of a value of a fixed-size column type; 0 for a type of no fixed
// size (texts, memos, binary data, yes/no).
int fixedSizeOf(int columnType);

// The message for a table found damaged while its records are read (the reader's own checks).
QString damagedTable(const QString &table, const QString &reason);

} // namespace jet
