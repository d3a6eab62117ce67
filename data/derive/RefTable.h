#pragma once
// One reference table as the database holds it: its key columns in lookup order, its result
// columns, the columns kept beside them for people (printed ranges, unread cells, the row of
// data/standard/ and its sources), and its records.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace derive {

struct RefColumn {
    enum class Type { Integer, Real, Text };
    QString name;
    Type type = Type::Real;
};

struct RefTable {
    QString name;
    QList<RefColumn> keys;
    QList<RefColumn> results;
    QList<RefColumn> notes;
    // One value per column (keys, results, notes in this order); a null QVariant is NULL.
    QList<QList<QVariant>> records;

    QList<RefColumn> columns() const { return keys + results + notes; }
    int indexOf(const QString &column) const;
    QVariant value(int record, const QString &column) const;
};

// Names of the note columns every table carries.
inline constexpr const char *kUnreadColumn = "unread";        // result columns not read yet
inline constexpr const char *kSourceRowColumn = "source_row"; // "<file>:<line>"
inline constexpr const char *kSourcesColumn = "sources";      // source codes, "+"-joined

} // namespace derive
