// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What libmdb takes on trust in an Access file, checked before it is relied on: a table whose
// definition names no usage map, a map shorter than its header or of an unknown type, a map naming
// pages that are not the table's data pages, a column whose size does not fit its type, fixed-size
// columns that share bytes, two catalog entries naming one definition, a record marked as moved to
// another page (the reader, AccessStore, adds records that do not fit their page or whose values
// share bytes, and a table yielding another number of records than its definition counts). libmdb
// would crash on the first, read the others as tables silently short of records or as figures made
// of the wrong bytes.
//
// Every page is read through libmdb, which decodes the pages of a file stored encoded with its
// database key. Each check throws DatabaseError: "файл повреждён: …" for damage, "файл
// обрывается: …" where the file is shorter than the pages its structures name.
#include "standard/Tables.h"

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

// Every table the catalog lists, system tables included, checked as readCheckedDefinition does;
// no two of them may name the same definition.
void checkListedTables(MdbHandle *mdb, qint64 pageCount);

// A table the program reads has every key and result column of its layout, each of a type that
// can hold what the program reads from it: texts for a text key, numbers or texts elsewhere.
void checkColumnKinds(MdbTableDef *table, const standard::TableLayout &layout);

// No record of the table is marked as moved to another page: libmdb takes such a record for a
// deleted one and leaves it out silently.
void checkNoMovedRows(MdbTableDef *table);

// The expected size in bytes of a value of a fixed-size column type; 0 for a type of no fixed
// size (texts, memos, binary data, yes/no).
int fixedSizeOf(int columnType);

} // namespace jet
