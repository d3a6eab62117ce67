// SPDX-License-Identifier: GPL-3.0-or-later
#include "refdata/Lookup.h"

#include "core/Errors.h"
#include "core/Text.h"
#include "refdata/FigureTerms.h"
#include "refdata/FoundFigures.h"
#include "standard/Tables.h"

#include <QStringList>

LookupKey LookupKey::ofText(const QString &column, const QString &text)
{
    LookupKey key;
    key.column = column;
    key.kind = Kind::Text;
    key.text = text;
    return key;
}

LookupKey LookupKey::ofWhole(const QString &column, std::int32_t value)
{
    LookupKey key;
    key.column = column;
    key.kind = Kind::Whole;
    key.whole = value;
    return key;
}

LookupKey LookupKey::ofWholeText(const QString &column, const QString &text)
{
    LookupKey key;
    key.column = column;
    key.kind = Kind::WholeFromText;
    key.text = text;
    return key;
}

namespace {

bool isInteger(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return true;
    default: return false;
    }
}

bool isFloating(const QVariant &v) { return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float; }

bool wholeEquals(std::int32_t whole, const QVariant &value)
{
    if (isInteger(value))
        return qlonglong(whole) == value.toLongLong();
    if (isFloating(value))
        return double(whole) == value.toDouble();
    return double(whole) == text::readDecimal(value.toString());
}

// Closes the store when the lookup leaves, by a result or by an error.
class ClosesStore {
public:
    explicit ClosesStore(RefStore &store) : m_store(store) {}
    ~ClosesStore()
    {
        try {
            m_store.close();
        } catch (...) {
        }
    }
    ClosesStore(const ClosesStore &) = delete;
    ClosesStore &operator=(const ClosesStore &) = delete;

private:
    RefStore &m_store;
};

bool hasColumn(const RefStore &store, const QString &column)
{
    return store.columnNames().contains(column, Qt::CaseInsensitive);
}

// Whether the current record names the column among its figures not yet read from the
// standard: the shipped data lists them, space-separated, in the column `unread` (column names
// such as "0,12" hold commas, so the list has none). A table without that column (an Access
// Data.mdb) simply says nothing about it.
bool namedAsUnread(const RefStore &store, const QString &column)
{
    if (!hasColumn(store, standard::column::unread))
        return false;
    const QVariant unread = store.fieldValue(standard::column::unread);
    if (unread.isNull())
        return false;
    return unread.toString().split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(column);
}

// Whether the open table lists its figures not read yet: the shipped data's tables do.
bool listsUnread(const RefStore &store) { return hasColumn(store, standard::column::unread); }

// A key as one lookup compares it with record after record: a number its text denotes is read
// when a comparison first needs it, and then kept for the lookup's other records.
class KeyComparison {
public:
    explicit KeyComparison(const LookupKey &key) : m_key(key) {}

    const QString &column() const { return m_key.column; }

    bool equals(const QVariant &columnValue)
    {
        // The stores' three kinds of value, compared without going through QVariant's conversions;
        // the same comparisons as below.
        switch (columnValue.typeId()) {
        case QMetaType::LongLong:
            if (m_key.kind == LookupKey::Kind::Whole)
                return qlonglong(m_key.whole) == *static_cast<const qlonglong *>(columnValue.constData());
            break;
        case QMetaType::Double:
            if (m_key.kind == LookupKey::Kind::Text) {
                if (!m_number)
                    m_number = text::readDecimal(m_key.text);
                return *m_number == *static_cast<const double *>(columnValue.constData());
            }
            break;
        case QMetaType::QString:
            if (m_key.kind == LookupKey::Kind::Text)
                return m_key.text == *static_cast<const QString *>(columnValue.constData());
            break;
        default: break;
        }
        switch (m_key.kind) {
        case LookupKey::Kind::Whole:
            if (columnValue.isNull())
                return false;
            return wholeEquals(m_key.whole, columnValue);
        case LookupKey::Kind::WholeFromText:
            // The worksheet text is read just before its column is first compared.
            if (!m_number)
                m_number = text::readWhole(m_key.text);
            if (columnValue.isNull())
                return false;
            return wholeEquals(std::int32_t(*m_number), columnValue);
        case LookupKey::Kind::Text:
            if (columnValue.isNull())
                return false;
            if (isInteger(columnValue) || isFloating(columnValue)) {
                if (!m_number)
                    m_number = text::readDecimal(m_key.text);
                return *m_number == columnValue.toDouble();
            }
            return m_key.text == columnValue.toString();
        }
        return false;
    }

private:
    const LookupKey &m_key;
    std::optional<double> m_number;
};

// The position of a column in a snapshot, matched without regard to case as the stores match
// column names; -1 when the table lacks it.
int columnPosition(const TableSnapshot &snapshot, const QString &column)
{
    // The name as the table spells it, the common case, is found first.
    if (const qsizetype exact = snapshot.columns.indexOf(column); exact >= 0)
        return int(exact);
    for (qsizetype i = 0; i < snapshot.columns.size(); ++i)
        if (snapshot.columns[i].size() == column.size()
            && snapshot.columns[i].compare(column, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// The first record (from 1) of the open table whose key columns all equal the keys, compared in
// the keys' order; 0 when none does. `reading` is pointed at the column being read, for the
// messages of a failure.
int firstMatch(RefStore &store, QList<KeyComparison> &keys, const QString *&reading)
{
    const int count = store.recordCount();
    if (const TableSnapshot *snapshot = store.openSnapshot()) {
        // A key's column is found when it is first compared, and a column the table lacks fails
        // there, as fieldValue() would.
        constexpr int kNotFound = -2;
        QList<int> columns(keys.size(), kNotFound);
        for (int position = 1; position <= count; ++position) {
            const QList<QVariant> &record = snapshot->records[position - 1];
            bool matches = true;
            for (qsizetype k = 0; k < keys.size(); ++k) {
                reading = &keys[k].column();
                if (columns[k] == kNotFound) {
                    columns[k] = columnPosition(*snapshot, keys[k].column());
                    if (columns[k] < 0)
                        throw MissingColumnError(QStringLiteral("В справочной таблице «%1» нет столбца «%2»")
                                                     .arg(store.tableName(), keys[k].column()));
                }
                if (!keys[k].equals(record[columns[k]])) {
                    matches = false;
                    break;
                }
            }
            if (matches)
                return position;
        }
        return 0;
    }
    for (int position = 1; position <= count; ++position) {
        store.goToRecord(position);
        bool matches = true;
        for (KeyComparison &key : keys) {
            reading = &key.column();
            if (!key.equals(store.fieldValue(key.column()))) {
                matches = false;
                break;
            }
        }
        if (matches)
            return position;
    }
    return 0;
}

} // namespace

bool keyEquals(const LookupKey &key, const QVariant &columnValue) { return KeyComparison(key).equals(columnValue); }

QString valueToText(const QVariant &value)
{
    if (value.isNull())
        return QString();
    if (isInteger(value))
        return text::formatWhole(value.toLongLong());
    if (isFloating(value))
        return text::formatGeneral(value.toDouble());
    return value.toString();
}

namespace {

// The key as the text a figure request records: whole numbers as plain digits.
QString keyAsText(const LookupKey &key)
{
    switch (key.kind) {
    case LookupKey::Kind::Whole: return text::formatWhole(key.whole);
    case LookupKey::Kind::WholeFromText:
        return text::isWhole(key.text) ? text::formatWhole(text::readWhole(key.text)) : key.text;
    case LookupKey::Kind::Text: return key.text;
    }
    return key.text;
}

FigureRequest requestOf(const QString &table, const QList<LookupKey> &keys, const QString &resultColumn)
{
    FigureRequest request;
    request.table = table;
    request.column = resultColumn;
    for (const LookupKey &key : keys)
        request.keys.append({key.column, keyAsText(key)});
    return request;
}

// A note column of the current record, or an empty text where the table has none.
QString noteOf(const RefStore &store, const QString &column)
{
    if (!hasColumn(store, column))
        return QString();
    const QVariant v = store.fieldValue(column);
    return v.isNull() ? QString() : v.toString();
}

// Where the current record's figure comes from. The shipped data names, beside every record, the
// transcriptions it was copied from; a database file of the user's says nothing of the kind.
FigureSource sourceOfCurrent(const RefStore &store, const FigureRequest &request)
{
    FigureSource source;
    source.request = request;
    source.sourceCodes = noteOf(store, standard::column::sources);
    source.sourceRow = noteOf(store, standard::column::sourceRow);
    source.printed = noteOf(store, request.column + QStringLiteral("_printed"));
    if (!source.sourceCodes.isEmpty() || !source.sourceRow.isEmpty()) {
        source.kind = FigureSource::Kind::ShippedData;
    } else {
        source.kind = FigureSource::Kind::DatabaseFile;
        source.databasePath = store.location();
    }
    return source;
}

} // namespace

std::optional<QString> lookup(RefStore &store, const QString &table, const QList<LookupKey> &keys,
                              const QString &resultColumn)
{
    if (const auto figure = lookupFigure(store, table, keys, resultColumn))
        return figure->text;
    return std::nullopt;
}

std::optional<Figure> lookupFigure(RefStore &store, const QString &table, const QList<LookupKey> &keys,
                                   const QString &resultColumn)
{
    // The figure sought; its cell as the standard prints it is made for the messages of a failure
    // only. A failure of the database's structure names the database's own table and column
    // before that cell, where the file has to be mended.
    // The request is made only where it is used: a figure found before needs none.
    std::optional<FigureRequest> made;
    const auto request = [&]() -> const FigureRequest & {
        if (!made)
            made = requestOf(table, keys, resultColumn);
        return *made;
    };
    const auto cell = [&] { return printedCell(request()); };
    // A figure given before by tables that never change is given again without opening its table.
    FoundFigures *found = store.foundFigures();
    if (found && found->lastsAsLongAsTheStore()) {
        if (const Figure *figure = found->find(table, keys, resultColumn))
            return *figure;
    }
    // Why no figure was found where a record or a row was expected; the message is made only
    // when it is said.
    enum class Missing { No, EmptyCell, NotTransferred, Dash, RowNotTransferred };
    Missing missing = Missing::No;
    {
        ClosesStore closer(store);
        const QString *reading = &resultColumn; // the column being read, to name it if the table lacks it
        try {
            store.setTable(table);
            store.open();
            if (found && !found->lastsAsLongAsTheStore()) {
                if (const Figure *figure = found->find(table, keys, resultColumn))
                    return *figure;
            }
            QList<KeyComparison> comparisons;
            comparisons.reserve(keys.size());
            for (const LookupKey &key : keys)
                comparisons.append(KeyComparison(key));
            const int position = firstMatch(store, comparisons, reading);
            if (position > 0) {
                store.goToRecord(position);
                reading = &resultColumn;
                const QVariant value = store.fieldValue(resultColumn);
                const QString result = valueToText(value);
                if (!value.isNull() && !result.isEmpty()) {
                    Figure figure{result, sourceOfCurrent(store, request())};
                    if (found)
                        found->keep(table, keys, resultColumn, figure);
                    return figure;
                }
                // An empty text is no more a figure than a NULL is. The shipped data names every
                // figure it has not read; any other empty cell of it is a dash of the printed
                // table, where the standard gives no figure to ask for.
                if (namedAsUnread(store, resultColumn))
                    missing = Missing::NotTransferred;
                else if (listsUnread(store))
                    missing = Missing::Dash;
                else
                    missing = Missing::EmptyCell;
            }
            // Tables 14 and 5 of the shipped data hold a record only for the rows of the standard
            // read so far; a key without one is a row not transcribed yet, a missing figure too.
            // Any other table of any database simply has no such row.
            if (missing == Missing::No && listsUnread(store) && !standard::tableGivingKeys(table).isEmpty())
                missing = Missing::RowNotTransferred;
            if (missing == Missing::No)
                return std::nullopt;
        } catch (const MissingTableError &) {
            throw MissingTableError(
                QStringLiteral("Значение не прочитать: в справочной базе данных нет таблицы «%1».\n").arg(table)
                + cell());
        } catch (const MissingColumnError &) {
            if (reading == &resultColumn)
                throw MissingColumnError(
                    QStringLiteral("Значение не прочитать: в таблице «%1» справочной базы данных нет "
                                   "столбца «%2».\n")
                        .arg(table, resultColumn)
                    + cell());
            throw MissingColumnError(QStringLiteral("Значение не прочитать: в таблице «%1» справочной базы данных нет "
                                                    "ключевого столбца «%2».\n")
                                         .arg(table, *reading)
                                     + cell());
        } catch (const ConversionError &e) {
            throw ConversionError(QStringLiteral("Значение не прочитать: таблица «%1» справочной базы данных, ключевой "
                                                 "столбец «%2»: %3\n")
                                      .arg(table, *reading, e.message())
                                  + cell());
        }
    }
    // The store is closed again: whoever supplies the figure may read the database meanwhile.
    if (missing != Missing::Dash) {
        if (auto supplied = store.supplyMissing(request()))
            return supplied;
    }
    // Said in the standard's terms, as the question for a missing figure puts them.
    if (missing == Missing::RowNotTransferred) {
        const FigureTerms terms = describeFigure(request());
        throw NullResultError(QStringLiteral("В справочных данных нет строки: она ещё не перенесена из ГОСТ 26645-85 в "
                                             "справочные данные программы.\nГОСТ 26645-85, %1\nСтрока: %2")
                                  .arg(terms.table, terms.row));
    }
    QString message;
    if (missing == Missing::NotTransferred)
        message =
            QStringLiteral("В справочных данных нет значения: оно ещё не перенесено из ГОСТ 26645-85 в справочные "
                           "данные программы.\n");
    else if (missing == Missing::Dash)
        message = QStringLiteral("ГОСТ 26645-85 не даёт здесь значения (в таблице прочерк).\n");
    else
        message = QStringLiteral("В справочных данных нет значения.\n");
    message += printedCell(request());
    throw NullResultError(message);
}

Figure requiredFigure(RefStore &store, const QString &table, const QList<LookupKey> &keys, const QString &resultColumn)
{
    if (auto figure = lookupFigure(store, table, keys, resultColumn))
        return *figure;
    throw NullResultError(QStringLiteral("В справочных данных нет строки.\n")
                          + printedCell(requestOf(table, keys, resultColumn)));
}
