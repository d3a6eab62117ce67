// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Files damaged by one or two bytes of reference-schema.mdb, one of each kind that a reader of
// Access files could take for a whole file: a record marked deleted or moved, a column's type
// byte changed, catalog entries naming another table's definition, fixed-size columns made to
// overlap, a record's count of its columns or its null flags changed, a figure or a key changed into
// something its column cannot hold, a table or a column renamed. Each is refused at opening, and the message names the table and the words listed.
#include "support/JetFile.h"

#include <QList>
#include <QString>
#include <QStringList>

struct DamagedKind {
    QString name;
    QByteArray bytes;
    QStringList words; // the message holds each of them
};

namespace damagedkinds {

// Where the descriptor of a named column stands in the file: the entry whose fixed offset and
// type are the column's.
inline int descriptorOf(const JetFile &jet, const JetTable &t, const QString &column)
{
    for (const JetColumn &c : t.columns) {
        if (c.name != column)
            continue;
        for (int i = 0; i < jet.columnCount(t); ++i) {
            const int entry = jet.columnEntry(t, i);
            if (quint8(jet.bytes[entry + JetFile::kColumnTypeInEntry]) == c.type
                && jet.int16(entry + JetFile::kColumnFixedOffsetInEntry) == c.fixedOffset)
                return entry;
        }
    }
    return -1;
}

// Where the catalog keeps the definition page of a table: the Id of its record in MSysObjects.
inline int catalogIdOf(const JetFile &jet, const JetTable &t)
{
    const JetTable *catalog = jet.table(QStringLiteral("MSysObjects"));
    for (quint32 page : catalog->dataPages) {
        const int rows = jet.int16(jet.at(page, JetFile::kRowCountOnData));
        for (int row = 0; row < rows; ++row) {
            const int at = jet.fixedValue(page, row, *catalog, QStringLiteral("Id"));
            if ((jet.int32(at) & 0xffffff) == t.definitionPage)
                return at;
        }
    }
    return -1;
}

// Replaces the first UTF-16 spelling of `name` that follows `from` with `other` (as long).
inline void rename(QByteArray &b, int from, const QString &name, const QString &other)
{
    const QByteArray was(reinterpret_cast<const char *>(name.utf16()), name.size() * 2);
    const QByteArray now(reinterpret_cast<const char *>(other.utf16()), other.size() * 2);
    const qsizetype at = b.indexOf(was, from);
    if (at >= 0)
        b.replace(at, now.size(), now);
}

inline QList<DamagedKind> all(const JetFile &jet)
{
    QList<DamagedKind> out;
    const QByteArray whole = jet.bytes;
    const JetTable &nine = *jet.table(QStringLiteral("nineMLP"));
    const JetTable &one = *jet.table(QStringLiteral("oneKRTO"));
    const JetTable &two = *jet.table(QStringLiteral("twoSTPO"));
    const quint32 ninePage = nine.dataPages.first();
    const int thirdPlace = jet.at(ninePage, JetFile::kRowOffsets + 2 * 2); // record 3: ryad 3
    const int nineCount = jet.at(nine.definitionPage, JetFile::kRowCountOnDefinition);

    QByteArray b = whole;
    JetFile::put16(b, thirdPlace, jet.int16(thirdPlace) | 0x8000);
    out << DamagedKind{"a record deleted, the count not lowered", b, {"nineMLP", "прочитано записей 17"}};

    b = whole;
    JetFile::put16(b, thirdPlace, jet.int16(thirdPlace) | 0x4000);
    JetFile::put32(b, nineCount, nine.rowCount - 1);
    out << DamagedKind{"a record marked moved, the count lowered", b, {"nineMLP", "перенесённой"}};

    const int figureType = descriptorOf(jet, nine, QStringLiteral("litpripusk")) + JetFile::kColumnTypeInEntry;
    b = whole;
    b[figureType] = char(MDB_DATETIME);
    out << DamagedKind{"a Double column made Date/Time", b, {"nineMLP", "litpripusk", "«Дата/время»"}};
    b = whole;
    b[figureType] = char(MDB_MONEY);
    out << DamagedKind{"a Double column made Currency", b, {"nineMLP", "litpripusk", "записи 1", "Таблица 5"}};

    const int oneId = catalogIdOf(jet, one);
    const int twoId = catalogIdOf(jet, two);
    b = whole;
    JetFile::put32(b, oneId, jet.int32(twoId));
    out << DamagedKind{"two catalog entries naming one definition", b, {"oneKRTO", "twoSTPO", "одну и ту же страницу"}};
    b = whole;
    JetFile::put32(b, oneId, jet.int32(twoId));
    JetFile::put32(b, twoId, jet.int32(oneId));
    out << DamagedKind{"two catalog entries with their definitions swapped", b, {"oneKRTO"}};

    const int secondOffset = descriptorOf(jet, one, QStringLiteral("tochn_tip2")) + JetFile::kColumnFixedOffsetInEntry;
    b = whole;
    JetFile::put16(b, secondOffset, jet.int16(secondOffset) - 2);
    out << DamagedKind{"fixed columns overlapping", b, {"oneKRTO", "tochn_tip1", "tochn_tip2"}};

    b = whole;
    const int firstFigure = jet.fixedValue(ninePage, 0, nine, QStringLiteral("litpripusk"));
    b[firstFigure + 7] = char(0x03); // the exponent of 0,1 made tiny
    out << DamagedKind{"a figure made absurd", b, {"nineMLP", "записи 1", "litpripusk", "Таблица 5"}};

    b = whole;
    b[jet.fixedValue(one.dataPages.first(), 0, one, QStringLiteral("tochn_tip1"))] = char(34);
    out << DamagedKind{"a class that is no class", b, {"oneKRTO", "tochn_tip1", "Таблица 9"}};

    b = whole;
    b[jet.fixedValue(ninePage, 2, nine, QStringLiteral("ryad"))] = char(4);
    out << DamagedKind{"a key made another record's", b, {"nineMLP", "записи 3 и 4"}};

    b = whole;
    b[jet.fixedValue(one.dataPages.first(), 0, one, QStringLiteral("max"))] = char(101);
    out << DamagedKind{"a key the program looks up lost", b, {"oneKRTO", "max = 100"}};

    b = whole;
    b[jet.rowStart(ninePage, 0)] = char(3); // the record's count of its columns; the table has 2
    out << DamagedKind{"a record counting more columns than its table", b, {"nineMLP", "называет 3 столбца"}};

    b = whole;
    const int nullFlags = jet.at(ninePage + 1, 0) - 1; // the first record ends the page with its null flags
    b[nullFlags] = char(quint8(b[nullFlags]) & ~1);    // ryad, the first column, made NULL
    out << DamagedKind{"a record's key made NULL", b, {"nineMLP", "ключевого столбца «ryad»"}};

    b = whole;
    rename(b, jet.at(jet.table(QStringLiteral("MSysObjects"))->dataPages.first(), 0), QStringLiteral("nineMLP"),
           QStringLiteral("nineMLQ"));
    out << DamagedKind{"a table renamed", b, {"nineMLP", "нет справочной таблицы"}};

    b = whole;
    rename(b, jet.at(nine.definitionPage, 0), QStringLiteral("litpripusk"), QStringLiteral("litpripusq"));
    out << DamagedKind{"a column renamed", b, {"nineMLP", "нет столбца «litpripusk»"}};
    return out;
}

} // namespace damagedkinds
