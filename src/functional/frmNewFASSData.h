#pragma once

#include <QString>

namespace db {
class Database;
}

// The database work of the naming dialog of a new functional sub-set.

// The name as typed is taken by fassNameFromInput (frmFassClonationData.h), which the copy shares.

// The description: without leading and trailing blanks, of any length.
QString fassDescriptionFromInput(const QString& typed);

// Inserts a functional sub-set's row with a new key through the stored query "qryInserttoArch",
// drawing the key again while the insert skips it as taken (two sub-sets made within the same
// second can draw the same key). Returns the key; throws DbError with `failedText` when no draw
// found a free one. The creation and the copy share it; the caller holds the transaction.
QString insertArchitectureSubsetRow(db::Database& database, const QString& name, const QString& description,
                                    const QString& failedText);

// Makes a new functional sub-set: a new key, its row inserted by the stored query
// "qryInserttoArch" and its status set to 1, all in one transaction. Returns the key. The name and
// description are stored as given. A key that is already taken (two sub-sets made within the same
// second can draw the same key) is drawn again. On failure nothing is written and DbError is thrown.
QString createArchitectureSubset(db::Database& database, const QString& name, const QString& description);
