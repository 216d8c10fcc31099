#pragma once

#include "platform/db/Value.h"
#include "shared/TextBox.h"

#include <QString>

// Look-ups. Every value from outside the statement is bound as a parameter; names are compared as
// the database compares text, without regard to case. A query that cannot run (no database,
// missing table) throws DbError unless said otherwise. Each look-up has a form that takes the
// database to read, for the data functions, and one on the current database, for the dialogs.

namespace db {
class Database;
}

// Keys by name. The name is trimmed (sqlValue) before it is looked up; the first row wins; no row
// gives an empty text. Numeric keys come back as decimal text.
QString getDatastoreIDByName(db::Database& database, const QString& name);
QString getDatastoreIDByName(const QString& name);
QString getDataflowIDByName(db::Database& database, const QString& name);
QString getDataflowIDByName(const QString& name);
QString getPhysicalSystemIDByName(db::Database& database, const QString& name);
QString getPhysicalSystemIDByName(const QString& name);
QString getArchitectureSubsetIDByName(db::Database& database, const QString& name);
QString getArchitectureSubsetIDByName(const QString& name);

// The name of the physical sub-set with that key (its decimal text); empty when there is none.
QString getPhysicalSystemName(db::Database& database, const QString& physicalSystemID);
QString getPhysicalSystemName(const QString& physicalSystemID);

// Whether a functional or physical sub-set already bears that name. The name is compared as
// given, so pass the cleaned name (sqlValue), not sqlText's form with doubled apostrophes.
bool architectureSubsetNameExists(db::Database& database, const QString& name);
bool architectureSubsetNameExists(const QString& name);
bool physicalSystemNameExists(db::Database& database, const QString& name);
bool physicalSystemNameExists(const QString& name);

// Whether some physical sub-set is built on the functional sub-set, and that sub-set is complete
// (status 9 or more).
bool isUsedByPhysicalSystem(db::Database& database, const QString& architectureSubsetID);
bool isUsedByPhysicalSystem(const QString& architectureSubsetID);

// What a description query that fails leaves in its box; the failure itself is not reported.
// The functional sub-set's steps keep the text the box had; the physical sub-set's steps empty
// it, so that the box never shows the description of the element chosen before.
enum class FailedDescription { KeepText, Empty };

// Puts column "descr" of the first row of sql into txt (shortened as readFieldAndClose does);
// an empty text when there is no row. An empty sql empties txt without touching the database.
// A query that fails is not reported and leaves txt as `failed` says.
void showDescription(const QString& sql, const TextBox& txt, const db::Params& params = {},
                     FailedDescription failed = FailedDescription::KeepText);

// Puts the description of the functional sub-set with that name (trimmed, letter case ignored)
// into txt. A failing query throws and leaves txt as it was.
void showFassDescription(const QString& name, const TextBox& txt);

// One line per user need that the function calls for, in the order of the user-need IDs:
// the ID, " : ", the description and CR LF. Empty when the function has none.
QString userNeedsOfFunctionText(db::Database& database, const QString& functionID);
QString userNeedsOfFunctionText(const QString& functionID);
// Puts userNeedsOfFunctionText into txt. A failing query throws and leaves txt as it was.
void showUserNeedsOfFunction(const QString& functionID, const TextBox& txt);
