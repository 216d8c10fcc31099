#pragma once

#include <QChar>
#include <QString>

// Files and paths.

// True when `mode` is "input" (any case) and the file at `path` can be opened for reading.
bool canOpenFile(const QString& path, const QString& mode);
// Trims a path, unifies its separators to `separator`, collapses runs of them and "/./", keeping a
// leading network prefix ("\\" followed by more) when the separator is "\".
QString normalizePath(const QString& path, QChar separator);
QString normalizePath(const QString& path); // with the platform's separator
