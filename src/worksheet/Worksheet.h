#pragma once
// The calculation worksheet: every input, key and result the steps pass on, held as a named
// text with its initial text. It lives as long as the window and is never cleared.
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class Worksheet {
public:
    Worksheet();

    // The current text of a field. An unknown name is a programming error (std::logic_error).
    QString get(const QString &name) const;
    void set(const QString &name, const QString &text);
    bool has(const QString &name) const;

    // Every field name, in the order of the worksheet's tables.
    QStringList names() const;
    static QString initialText(const QString &name);

    // Called after every set(); the input summary panel mirrors its items through it.
    void setObserver(std::function<void(const QString &name, const QString &text)> observer);

private:
    QHash<QString, QString> m_fields;
    std::function<void(const QString &, const QString &)> m_observer;
};
