// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The failures the calculations can raise. Handlers catch TochlitError and either swallow it
// or show its message in the standard error box; nothing else crosses the event loop.
#include <QString>
#include <stdexcept>

class TochlitError : public std::runtime_error {
public:
    explicit TochlitError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// A text that does not read as the number it should be.
class ConversionError : public TochlitError {
public:
    using TochlitError::TochlitError;
};

// Everything that goes wrong while reading the reference database.
class DatabaseError : public TochlitError {
public:
    using TochlitError::TochlitError;
};

class MissingTableError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

class MissingColumnError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

class NullResultError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

// The user declined to supply a figure the reference data lacks: the calculation stops, and the
// handler puts back what it had changed. Never shown as an error.
class CalculationCancelled : public TochlitError {
public:
    CalculationCancelled() : TochlitError(QStringLiteral("Расчёт прерван пользователем")) {}
};
