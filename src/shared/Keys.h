#pragma once

#include <QString>
#include <functional>

// New text keys for functional sub-sets ("Arch..."), sub-systems ("Sub...") and modules
// ("Mod..."): the prefix, today's date in the machine's short date format, "-", the time in the
// machine's long time format without its time zone, "-", and a random whole number 0 to 1000.
// Each call reseeds the program's pseudo-random generator from the clock. Keys are not checked
// against the stored ones: two keys of the same second differ only by the number.
QString newArchitectureSubsetID();
QString newSubSystemID();
QString newModuleID();

// Draws a key with newKey and hands it to insert, and draws again while insert reports that it
// wrote no row: a key that repeats a stored one makes the insert skip its row without an error.
// Returns the key the row went in with. When no draw of kKeyDraws found a free key (something else
// refuses the row), throws DbError with `failedText`. A failure of insert reaches the caller.
inline constexpr int kKeyDraws = 1000;
QString insertWithFreshKey(const std::function<QString()>& newKey, const std::function<bool(const QString&)>& insert,
                           const QString& failedText);

// A time format with its time-zone fields (and what only surrounded them) taken out:
// "HH:mm:ss t" -> "HH:mm:ss", "t HH:mm:ss" -> "HH:mm:ss". Quoted literals stay as they are.
QString timeFormatWithoutZone(const QString& format);
