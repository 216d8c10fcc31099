#pragma once

#include <QString>
#include <stdexcept>

namespace db {

// What kind of failure a DbError reports, for callers that treat some differently.
enum class DbErrorKind {
    Failed,     // the statement failed; a transaction around it goes on (a row refused by a key or trigger)
    Busy,       // another program holds the database; trying again later may work
    RolledBack, // the transaction around the statement has been rolled back whole
};

// Every failure of the database layer: a file that is no database, a statement that cannot be
// prepared or run, a field that does not exist. The message is meant to be shown to the user.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message, DbErrorKind kind = DbErrorKind::Failed, bool timedOut = false)
        : std::runtime_error(message.toStdString()), message_(message), kind_(kind), timedOut_(timedOut) {}
    const QString& message() const { return message_; }
    DbErrorKind kind() const { return kind_; }
    // Whether the statement was stopped because it ran past its time limit. Code that passes over
    // a failing statement must not pass over this one: the user is to learn which query never ends.
    bool timedOut() const { return timedOut_; }

private:
    QString message_;
    DbErrorKind kind_;
    bool timedOut_;
};

} // namespace db
