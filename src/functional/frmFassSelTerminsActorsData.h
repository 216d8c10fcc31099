#pragma once

#include "shared/OpenMode.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <vector>

namespace db {
class Database;
}

// The database work of the terminator and actor step.

// What the step offers in its tree.
enum class TerminatorOffer {
    None,          // nothing (status below 2 and a mode other than Modify)
    Connected,     // the terminators and actors at the ends of the chosen data flows, all as roots
    AllUnselected, // every terminator and actor not chosen yet, actors under their terminators
};

// OpenMode::Modify, or a status from 2 to 6, offers the connected elements; otherwise a status of
// 7 or more offers all elements not yet chosen; otherwise nothing.
TerminatorOffer terminatorOffer(OpenMode mode, qint16 status);
// The subtitle that goes with the offer ("" for None).
QString terminatorSubTitle(TerminatorOffer offer);

inline const QString kConnectedSubTitle =
    QStringLiteral(" Válogatás az érintettekből a leválogatott adatfolyamokhoz kapcsolódóan");
inline const QString kAllSubTitle = QStringLiteral(" Válogatás az összes érintettekből");

// The rows the tree is built from, handed to `row` one by one in the order the stored queries
// return them, as views valid for the call only; a row whose column is NULL or cannot be read as
// text is skipped, and failing to fetch or open a query throws DbError before any row is handed on.
// The roots: in the connected view "qryTreeViewAllTerminators" (column "terminator"), in the
// all-unselected view "qryTVUnselTerminators" (column "terminatorID"), none otherwise.
void readOfferedRoots(db::Database& database, const QString& architectureSubsetID, TerminatorOffer offer,
                      const std::function<void(QStringView id)>& row);
// The actors: in the all-unselected view "qryTVUnselActors" (columns "terminatorID", "actorID"),
// none otherwise.
void readOfferedActors(db::Database& database, const QString& architectureSubsetID, TerminatorOffer offer,
                       const std::function<void(QStringView terminatorID, QStringView actorID)>& row);

// The saved choice of terminators and actors ("qrySelectedTandA", column "actorID", trimmed).
// Every row is read (a save writes the list back); a row that cannot be read as text is skipped.
QStringList loadChosenTerminatorsAndActors(db::Database& database, const QString& architectureSubsetID);

// A chosen item is an actor when its first "." stands after its first character.
bool isActorItem(const QString& item);

// The statement showDescription runs for an element's description: column "descr", the name,
// " - " and the description joined so that a missing one gives no text; one parameter, the ID
// (trimmed), compared with the trimmed ID column.
QString elementDescriptionSql(bool actor);

// Replaces the sub-set's whole choice of terminators and actors: deletes its rows of
// RelationArchitectureTerminator and RelationArchitectureActor, then inserts one row per item in
// list order (actors into RelationArchitectureActor, the others into
// RelationArchitectureTerminator). A repeated item is written once. Run it in the caller's
// transaction; the status is the caller's.
void saveTerminatorsAndActors(db::Database& database, const QString& architectureSubsetID,
                              const QStringList& items);
