#pragma once

#include <QString>
#include <stdexcept>

namespace db {

// Every failure of the database layer: a file that is no database, a statement that cannot be
// prepared or run, a field that does not exist. The message is meant to be shown to the user.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

} // namespace db
