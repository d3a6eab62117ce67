#include "refdata/Lookup.h"

#include "core/Errors.h"
#include "core/Text.h"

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
bool namedAsUnread(const RefStore &store, const QString &column)
{
    QVariant unread;
    try {
        unread = store.fieldValue(QStringLiteral("unread"));
    } catch (const MissingColumnError &) {
        return false;
    }
    if (unread.isNull())
        return false;
    return unread.toString().split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(column);
}

} // namespace

bool keyEquals(const LookupKey &key, const QVariant &columnValue)
{
    switch (key.kind) {
    case LookupKey::Kind::Whole:
        if (columnValue.isNull())
            return false;
        return wholeEquals(key.whole, columnValue);
    case LookupKey::Kind::WholeFromText: {
        // The worksheet text is read just before its column is compared.
        const std::int32_t whole = text::readWhole(key.text);
        if (columnValue.isNull())
            return false;
        return wholeEquals(whole, columnValue);
    }
    case LookupKey::Kind::Text:
        if (columnValue.isNull())
            return false;
        if (isInteger(columnValue) || isFloating(columnValue))
            return text::readDecimal(key.text) == columnValue.toDouble();
        return key.text == columnValue.toString();
    }
    return false;
}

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

std::optional<QString> lookup(RefStore &store, const QString &table, const QList<LookupKey> &keys,
                              const QString &resultColumn)
{
    ClosesStore closer(store);
    const QString sought = describeKeys(keys);
    QString reading; // the column being read, to name it if the table lacks it
    try {
        store.setTable(table);
        store.open();
        const int count = store.recordCount();
        for (int position = 1; position <= count; ++position) {
            store.goToRecord(position);
            bool matches = true;
            for (const LookupKey &key : keys) {
                reading = key.column;
                if (!keyEquals(key, store.fieldValue(key.column))) {
                    matches = false;
                    break;
                }
            }
            if (!matches)
                continue;
            reading = resultColumn;
            const QVariant value = store.fieldValue(resultColumn);
            const QString result = valueToText(value);
            // An empty text is no more a figure than a NULL is.
            if (value.isNull() || result.isEmpty()) {
                QString message = QStringLiteral("В справочной таблице «%1» нет значения в столбце «%2» для %3")
                                      .arg(table, resultColumn, sought);
                if (namedAsUnread(store, resultColumn))
                    message += QStringLiteral(" — это значение ещё не перенесено из ГОСТ 26645-85 в справочные "
                                              "данные программы");
                throw NullResultError(message);
            }
            return result;
        }
        return std::nullopt;
    } catch (const NullResultError &) {
        throw;
    } catch (const MissingTableError &) {
        throw MissingTableError(QStringLiteral("В справочной базе данных нет таблицы «%1» (нужно значение "
                                               "столбца «%2» для %3)")
                                    .arg(table, resultColumn, sought));
    } catch (const MissingColumnError &) {
        if (reading == resultColumn)
            throw MissingColumnError(QStringLiteral("В справочной таблице «%1» нет столбца «%2» (нужно его значение для %3)")
                                         .arg(table, resultColumn, sought));
        throw MissingColumnError(QStringLiteral("В справочной таблице «%1» нет ключевого столбца «%2» (нужно значение "
                                                "столбца «%3» для %4)")
                                     .arg(table, reading, resultColumn, sought));
    } catch (const ConversionError &e) {
        throw ConversionError(QStringLiteral("Справочная таблица «%1», ключевой столбец «%2» (нужно значение "
                                             "столбца «%3» для %4): %5")
                                  .arg(table, reading, resultColumn, sought, e.message()));
    }
}
