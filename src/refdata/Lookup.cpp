#include "refdata/Lookup.h"

#include "core/Errors.h"
#include "core/Text.h"

#include <QStringList>

#include <vector>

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
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

bool isFloating(const QVariant &v)
{
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

bool wholeEquals(std::int32_t whole, const QVariant &value)
{
    if (isInteger(value))
        return qlonglong(whole) == value.toLongLong();
    if (isFloating(value))
        return double(whole) == value.toDouble();
    return double(whole) == text::readDecimal(value.toString());
}

QString describeKeys(const QList<LookupKey> &keys)
{
    if (keys.isEmpty())
        return QStringLiteral("любой записи");
    QStringList parts;
    for (const LookupKey &key : keys) {
        const QString value = key.kind == LookupKey::Kind::Whole ? text::formatWhole(key.whole) : key.text;
        parts.append(QStringLiteral("%1 = %2").arg(key.column, value));
    }
    return parts.join(QStringLiteral(", "));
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

// Whether the current record names the column among its figures not yet read from the
// standard: the shipped data lists them, space-separated, in the column `unread` (column names
// such as "0,12" hold commas, so the list has none). A table without that column (an Access
// Data.mdb) simply says nothing about it.
bool hasColumn(const RefStore &store, const QString &column)
{
    return store.columnNames().contains(column, Qt::CaseInsensitive);
}

bool namedAsUnread(const RefStore &store, const QString &column)
{
    if (!hasColumn(store, QStringLiteral("unread")))
        return false;
    const QVariant unread = store.fieldValue(QStringLiteral("unread"));
    if (unread.isNull())
        return false;
    return unread.toString().split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(column);
}

// Whether the open table lists its figures not read yet: the shipped data's tables do.
bool listsUnread(const RefStore &store) { return hasColumn(store, QStringLiteral("unread")); }

// A key as one lookup compares it with record after record: the number its text denotes is read
// at its first comparison that needs it, and kept for the others (a text that is no number fails
// at that first comparison, as it would at each).
class PreparedKey {
public:
    explicit PreparedKey(const LookupKey &key) : m_key(key) {}

    bool equals(const QVariant &columnValue)
    {
        switch (m_key.kind) {
        case LookupKey::Kind::Whole:
            if (columnValue.isNull())
                return false;
            return wholeEquals(m_key.whole, columnValue);
        case LookupKey::Kind::WholeFromText: {
            // The worksheet text is read before its column is compared, NULL or not.
            if (!m_whole)
                m_whole = text::readWhole(m_key.text);
            if (columnValue.isNull())
                return false;
            return wholeEquals(*m_whole, columnValue);
        }
        case LookupKey::Kind::Text:
            if (columnValue.isNull())
                return false;
            if (isInteger(columnValue) || isFloating(columnValue)) {
                if (!m_decimal)
                    m_decimal = text::readDecimal(m_key.text);
                return *m_decimal == columnValue.toDouble();
            }
            return m_key.text == columnValue.toString();
        }
        return false;
    }

    const LookupKey &key() const { return m_key; }

private:
    const LookupKey &m_key;
    std::optional<std::int32_t> m_whole;
    std::optional<double> m_decimal;
};

} // namespace

bool keyEquals(const LookupKey &key, const QVariant &columnValue) { return PreparedKey(key).equals(columnValue); }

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
    case LookupKey::Kind::Whole:
        return text::formatWhole(key.whole);
    case LookupKey::Kind::WholeFromText:
        return text::isWhole(key.text) ? text::formatWhole(text::readWhole(key.text)) : key.text;
    case LookupKey::Kind::Text:
        return key.text;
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
    source.sourceCodes = noteOf(store, QStringLiteral("sources"));
    source.sourceRow = noteOf(store, QStringLiteral("source_row"));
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
    const auto sought = [&keys] { return describeKeys(keys); }; // for messages only
    // Why no figure was found where a record or a row was expected; the message is made only
    // when it is said.
    enum class Missing { No, EmptyCell, NotTransferred, Dash, RowNotTransferred };
    Missing missing = Missing::No;
    {
        ClosesStore closer(store);
        const QString *reading = nullptr; // the column being read, to name it if the table lacks it
        try {
            store.setTable(table);
            store.open();
            std::vector<PreparedKey> prepared(keys.cbegin(), keys.cend());
            const int count = store.recordCount();
            for (int position = 1; position <= count; ++position) {
                store.goToRecord(position);
                bool matches = true;
                for (PreparedKey &key : prepared) {
                    reading = &key.key().column;
                    if (!key.equals(store.fieldValue(*reading))) {
                        matches = false;
                        break;
                    }
                }
                if (!matches)
                    continue;
                reading = &resultColumn;
                const QVariant value = store.fieldValue(resultColumn);
                const QString result = valueToText(value);
                if (!value.isNull() && !result.isEmpty())
                    return Figure{result, sourceOfCurrent(store, requestOf(table, keys, resultColumn))};
                // An empty text is no more a figure than a NULL is. The shipped data names every
                // figure it has not read; any other empty cell of it is a dash of the printed
                // table, where the standard gives no figure to ask for.
                if (namedAsUnread(store, resultColumn))
                    missing = Missing::NotTransferred;
                else if (listsUnread(store))
                    missing = Missing::Dash;
                else
                    missing = Missing::EmptyCell;
                break;
            }
            // Tables 14 and 5 of the shipped data hold a record only for the rows of the standard
            // read so far; a key without one is a row not transcribed yet, a missing figure too.
            // Any other table of any database simply has no such row.
            if (missing == Missing::No && listsUnread(store)
                && (table == QLatin1String("eightRPNOO") || table == QLatin1String("nineMLP")))
                missing = Missing::RowNotTransferred;
            if (missing == Missing::No)
                return std::nullopt;
        } catch (const MissingTableError &) {
            throw MissingTableError(QStringLiteral("В справочной базе данных нет таблицы «%1» (нужно значение "
                                                   "столбца «%2» для %3)")
                                        .arg(table, resultColumn, sought()));
        } catch (const MissingColumnError &) {
            if (!reading || *reading == resultColumn)
                throw MissingColumnError(QStringLiteral("В справочной таблице «%1» нет столбца «%2» (нужно его значение для %3)")
                                             .arg(table, resultColumn, sought()));
            throw MissingColumnError(QStringLiteral("В справочной таблице «%1» нет ключевого столбца «%2» (нужно значение "
                                                    "столбца «%3» для %4)")
                                         .arg(table, *reading, resultColumn, sought()));
        } catch (const ConversionError &e) {
            throw ConversionError(QStringLiteral("Справочная таблица «%1», ключевой столбец «%2» (нужно значение "
                                                 "столбца «%3» для %4): %5")
                                      .arg(table, reading ? *reading : QString(), resultColumn, sought(), e.message()));
        }
    }
    // The store is closed again: whoever supplies the figure may read the database meanwhile.
    if (missing != Missing::Dash) {
        if (auto supplied = store.supplyMissing(requestOf(table, keys, resultColumn)))
            return supplied;
    }
    if (missing == Missing::RowNotTransferred)
        throw NullResultError(QStringLiteral("В справочной таблице «%1» нет записи для %2 — эта строка ещё не "
                                             "перенесена из ГОСТ 26645-85 в справочные данные программы")
                                  .arg(table, sought()));
    QString message = QStringLiteral("В справочной таблице «%1» нет значения в столбце «%2» для %3")
                          .arg(table, resultColumn, sought());
    if (missing == Missing::NotTransferred)
        message += QStringLiteral(" — это значение ещё не перенесено из ГОСТ 26645-85 в справочные данные программы");
    else if (missing == Missing::Dash)
        message += QStringLiteral(" — ГОСТ 26645-85 не даёт здесь значения (в таблице прочерк)");
    throw NullResultError(message);
}
