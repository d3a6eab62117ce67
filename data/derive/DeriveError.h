// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A failure of the derivation: a file that cannot be read, or a cell or interval that does not
// fit what the program looks up. The message names the file and the line.
#include <QString>
#include <stdexcept>

namespace derive {

class DeriveError : public std::runtime_error {
public:
    explicit DeriveError(const QString &message, int line = 0)
        : std::runtime_error(message.toStdString()), m_message(message), m_line(line)
    {}
    QString message() const { return m_message; }
    // The 1-based line of the file the failure is at, or 0 when the message names none.
    int line() const { return m_line; }

private:
    QString m_message;
    int m_line = 0;
};

} // namespace derive
