#pragma once

#include <QString>

namespace dbbuild {

// Builds a database file from the schema, the sample reference architecture and the stored
// queries in sourceDir (the db/ folder). With scale > 1 the reference architecture is repeated
// that many times under fresh keys and names, for benchmarks. The file must not exist yet.
// Throws db::DbError on any failure.
void buildDatabase(const QString& path, int scale = 1, const QString& sourceDir = QStringLiteral(VELMO_DB_SOURCE_DIR));

// The statements of an SQL script, split at the ";" that end them (not those inside quotes).
QStringList splitStatements(const QString& script);

// A key of the scale-th copy of the reference architecture: "D3" -> "D2003", "F1.2.3" -> "F1_2.2.3".
QString scaledId(const QString& id, int copy);

} // namespace dbbuild
