#pragma once

#include <QString>

// New text keys for functional sub-sets ("Arch..."), sub-systems ("Sub...") and modules
// ("Mod..."): the prefix, today's date in the machine's short date format, "-", the time in the
// machine's long time format without its time zone, "-", and a random whole number 0 to 1000.
// Each call reseeds the program's pseudo-random generator from the clock. Keys are not checked
// against the stored ones: two keys of the same second differ only by the number.
QString newArchitectureSubsetID();
QString newSubSystemID();
QString newModuleID();

// A time format with its time-zone fields (and what only surrounded them) taken out:
// "HH:mm:ss t" -> "HH:mm:ss", "t HH:mm:ss" -> "HH:mm:ss". Quoted literals stay as they are.
QString timeFormatWithoutZone(const QString& format);
