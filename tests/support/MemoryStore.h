// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A reference store held in memory, for tests that need tables with rows of their own choosing.
// Values: qlonglong, double, QString, or a null QVariant for NULL.
#include "core/Errors.h"
#include "refdata/RefStore.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>

class MemoryStore : public RefStore {
public:
    struct Table {
        QStringList columns;
        QList<QVariantList> rows;
    };

    // Adds (or replaces) a table; each row lists its values in the order of `columns`.
    void addTable(const QString &name, const QStringList &columns, const QList<QVariantList> &rows = {})
    {
        m_tables.insert(name, Table{columns, rows});
    }
    void addRow(const QString &table, const QVariantList &row) { m_tables[table].rows.append(row); }
    // Replaces one value: the row (0-based) and the column by name.
    void setValue(const QString &table, int row, const QString &column, const QVariant &value)
    {
        Table &t = m_tables[table];
        t.rows[row][int(t.columns.indexOf(column))] = value;
    }

    void setTable(const QString &name) override
    {
        if (m_open && name != m_name)
            throw DatabaseError(QStringLiteral("Нельзя сменить таблицу, пока она открыта"));
        m_name = name;
    }
    void open() override
    {
        if (!m_tables.contains(m_name))
            throw MissingTableError(QStringLiteral("Нет таблицы «%1»").arg(m_name));
        m_open = true;
        m_current = 0;
        ++m_opens;
    }
    int recordCount() const override { return m_open ? int(m_tables[m_name].rows.size()) : 0; }
    void goToRecord(int position) override { m_current = position; }
    QVariant fieldValue(const QString &column) const override
    {
        const Table &t = m_tables[m_name];
        const int c = int(t.columns.indexOf(column));
        if (c < 0)
            throw MissingColumnError(QStringLiteral("В таблице «%1» нет столбца «%2»").arg(m_name, column));
        return t.rows.value(m_current - 1).value(c);
    }
    void close() override { m_open = false; }
    QStringList columnNames() const override { return m_tables[m_name].columns; }
    QString tableName() const override { return m_name; }
    bool isOpen() const override { return m_open; }

    // How many times a table was opened (a lookup opens once).
    int openCount() const { return m_opens; }

    const QHash<QString, Table> &tables() const { return m_tables; }

private:
    QHash<QString, Table> m_tables;
    QString m_name;
    bool m_open = false;
    int m_current = 0;
    int m_opens = 0;
};
