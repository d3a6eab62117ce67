#pragma once
// A failure of the derivation: a file that cannot be read, or a cell or interval that does not
// fit what the program looks up. The message names the file and the line.
#include <QString>
#include <stdexcept>

namespace derive {

class DeriveError : public std::runtime_error {
public:
    explicit DeriveError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace derive
