#pragma once

#include <QString>

// The database work of the naming dialog of a new functional sub-set.

// The longest name a functional sub-set may have.
inline constexpr int kMaxFassNameLength = 50;

// The name as typed becomes: without its leading blanks, cut to its first 50 characters, then
// without leading and trailing blanks.
QString fassNameFromInput(const QString& typed);
// The description: without leading and trailing blanks, of any length.
QString fassDescriptionFromInput(const QString& typed);

// Makes a new functional sub-set the current one: a new key in currentFassId, its row inserted by
// the stored query "qryInserttoArch" and its status set to 1, all in one transaction. Returns the
// key. The name and description are stored as given. A key that is already taken (two sub-sets
// made within the same second can draw the same key) is drawn again. On failure nothing is
// written, currentFassId keeps its earlier value and DbError is thrown.
QString createArchitectureSubset(const QString& name, const QString& description);
