#pragma once

#include "platform/db/Database.h"

#include <QString>

// The longest text readFieldAndClose hands back; longer texts keep their first 252 characters
// followed by "...".
inline constexpr int kMaxFieldText = 255;

// A field value as text: whole numbers in decimal, a null as an empty text.
QString fieldText(const db::Value& value);

// The text of field fieldName of rs's current row, or an empty text when rs is at its end; a
// null, a missing field or any other failure while reading also gives an empty text. rs is closed
// afterwards. Texts over 255 characters are shortened as above.
QString readFieldAndClose(db::Recordset& rs, const QString& fieldName);
QString readFieldAndClose(db::Recordset&& rs, const QString& fieldName);

// Each routine below works on the database it is handed; the form without one works on the
// current database (the dialogs' form). Data functions use the first, so that they touch no other
// file than the one they were given.

// Many values bound as one parameter of a set statement: a JSON array that "json_each(?)" reads
// back as one row per value, in the order given (column "key" the place from 0, "value" the
// value, a text or a whole number). One statement then writes or checks every value.
QString boundList(const QStringList& values);
QString boundList(const QList<qlonglong>& values);

// Whether the select statement sql yields any row. A statement that cannot be opened throws DbError.
bool hasRows(db::Database& database, const QString& sql, const db::Params& params = {});
bool hasRows(const QString& sql, const db::Params& params = {});

// Deletes the rows that the select statement sql yields, one at a time, at most maxCount of them,
// and returns how many went. maxCount is the caller's variable: it goes down by one for every row
// tried, deleted or not. A row that the database refuses to delete (a key or a trigger) stays and
// the others are still tried; any other failure (a full disk, a lock) throws DbError and nothing
// of the deletion is kept. The
// statement must select from one table ("select * from <table> ..."), or no row can be deleted.
// A statement that cannot be opened throws DbError. The deletions are one transaction.
int deleteRecords(db::Database& database, const QString& sql, int& maxCount, const db::Params& params = {});
int deleteRecords(const QString& sql, int& maxCount, const db::Params& params = {});
// For callers that do not keep the count-down.
int deleteRecords(const QString& sql, int&& maxCount, const db::Params& params = {});

// Deletes every row that the select statement sql yields, however many, through deleteRecords
// (kDeleteBatch rows at a time). A row that cannot be deleted makes it throw DbError, so that the
// caller's transaction takes back what went before.
inline constexpr int kDeleteBatch = 9999;
void deleteAllRecords(db::Database& database, const QString& sql, const db::Params& params = {});
void deleteAllRecords(const QString& sql, const db::Params& params = {});
