#pragma once

#include <QString>

// Scratch tables of the allocation step, in the open database.

// Drops the table; false when that failed (for one, because there was no such table).
bool dropTable(const QString& name);
// Creates the table (function_datastore key, module), dropping one of the name first; true when
// there was one.
bool createAuxTable(const QString& name);
