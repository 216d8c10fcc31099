#pragma once

namespace db {
class Database;
}

#include "shared/OpenMode.h"

#include "platform/db/Value.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The database work of the data-flow, data-store and further data-flow steps, on the database
// handed to each function. Every value from outside a statement is bound. A statement that cannot run throws
// db::DbError; the saves run inside the step's transaction, so a throw leaves nothing written.

// ---- Data flows -------------------------------------------------------------------------------

// The description boxes of one data flow.
struct DataflowDescription {
    QString name;        // a null name as an empty text
    QString description; // likewise
    db::Value parentID;  // null when the data flow lacks that end point
    db::Value targetID;
};

// The data flow of that name (compared as the database compares text); nothing when there is none.
std::optional<DataflowDescription> dataflowByName(db::Database& database, const QString& name);

// The description of a data flow by its key (column "descr"): an empty text when there is no row
// or no description. Not shortened.
QString dataflowDescriptionById(db::Database& database, qlonglong dataflowID);

// The keys of the named data flows, in the order of the names. When a name finds no data flow any
// more, throws a DbError that lists every such name, so that the save stops before it writes.
QList<qlonglong> dataflowKeysByName(db::Database& database, const QStringList& names);

// Throws, as above, when one of the keys has no data flow any more; `names` are the item texts
// shown for the keys, in the same order.
void requireDataflows(db::Database& database, const QList<qlonglong>& keys, const QStringList& names);

// Runs "qryDeleteDataflow" for the sub-set: all its data-flow rows go.
void deleteDataflowChoice(db::Database& database, const QString& architectureSubsetID);

// One row of RelationArchitectureDataflow per key. A row the sub-set has already is skipped.
void insertDataflows(db::Database& database, const QString& architectureSubsetID,
                     const QList<qlonglong>& keys);

// ---- Data stores ------------------------------------------------------------------------------

// The list text of a data store: its key without its first letter "d" (either case), " - ", the
// name. "D12", "Depot" -> "12 - Depot".
QString datastoreItemText(const QString& datastoreID, const QString& name);

// The key read back from a list text: the text before the first " - " found from the second
// character on, trimmed, after "D"; "D" alone when there is no " - ".
QString datastoreKeyFromItem(const QString& itemText);

// The statement that gives a data store's description as "descr"; its one parameter is the key.
QString datastoreDescriptionSql();

// Throws a DbError listing the item texts whose key has no data store any more.
void requireDatastores(db::Database& database, const QStringList& keys, const QStringList& itemTexts);

// Runs "qryDeleteDatastorefromArch" for the sub-set, then inserts one row per key.
void writeDatastoreChoice(db::Database& database, const QString& architectureSubsetID,
                          const QStringList& keys);

// Which stored query offers the data stores.
enum class DatastoreOffer {
    Identified, // "qryIdentifiedDatastores": connected with the choices so far
    All,        // "qryAllDatastores": every data store not yet chosen
    None,       // nothing is offered (the chain never opens the step so)
};
// OpenMode::Modify or a status from 2 to 6 offers the connected data stores; otherwise a status
// of 7 or more offers all; otherwise nothing.
DatastoreOffer datastoreOffer(OpenMode mode, qint16 status);

// The texts of a save refused because chosen elements are gone from the reference architecture.
inline const QString kDataflowsGoneText =
    QStringLiteral("Ezek a kiválasztott adatfolyamok már nem szerepelnek a referencia-architektúrában:");
inline const QString kDatastoresGoneText =
    QStringLiteral("Ezek a kiválasztott adattárak már nem szerepelnek a referencia-architektúrában:");
