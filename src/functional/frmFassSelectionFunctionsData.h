#pragma once

#include "platform/db/QueryDef.h"
#include "platform/ui/HashPlaces.h"
#include "shared/OpenMode.h"
#include "shared/SubsetStatus.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace db {
class Database;
}

// The database work and the rules of the function step and of the sub-area exploration, without
// widgets. Every routine takes the database and the key of the sub-set it works on; values from
// outside a statement are bound.
namespace functionstep {

// The stored queries.
inline const QString kIdentifiedQuery = QStringLiteral("qryIdentifiedFbyUNCorres");
inline const QString kMissingQuery = QStringLiteral("qryMissingFCorres");
inline const QString kChosenQuery = QStringLiteral("qryML_SelectedFuncs");
inline const QString kDeleteQuery = QStringLiteral("qryDeletingF");
inline const QString kIsUnassociatedQuery = QStringLiteral("qryIsFunctionUnAssociated");
inline const QString kUnassociatedQuery = QStringLiteral("qryUnAssociatedFunctions");

// The step's subtitles.
inline const QString kSubtitleRelated =
    QStringLiteral(" Alacsony szintű funkciók kiválasztása a leválogatott igényekhez kapcsolódóan");
inline const QString kSubtitleAll = QStringLiteral(" Válogatás az összes alacsony szintű funkcióból");

// The status from which the terminators and actors are saved: from there on every function not
// yet chosen is offered, and every function counts as associated.
inline constexpr qint16 kAllFunctionsFrom = statusValue(ArchitectureSubsetStatus::terminatorsActorsSaved);

// The subtitle for the open mode and the status read at opening: the related functions in
// OpenMode::Modify or at status 2 to 6, all functions at 7 or more, otherwise none.
QString subtitleFor(OpenMode mode, qint16 status);

// The stored query the tree is filled from, chosen by the status alone: none below 2, the
// functions the chosen user needs call for from 2 to 6, every function not yet chosen from 7.
QString treeQueryFor(qint16 status);

// Whether the saved functions are loaded into the chosen list (status 3 or more).
bool loadsChosenFunctions(qint16 status);

// One row of the tree's query. The texts are as the query gives them (not trimmed).
struct FunctionRow {
    QString areaName;
    QString areaID;
    QString subAreaID;
    QString functionID;
};
std::vector<FunctionRow> offeredFunctions(db::Database& database, const QString& queryName,
                                          const QString& fassId);

// The tree nodes of a function: keys and texts as the step shows them.
QString areaKey(const QString& areaID);
QString subAreaKey(const QString& subAreaID);
QString functionKey(const QString& functionID);
QString areaText(const QString& areaID, const QString& areaName);

// The saved functions of the sub-set, trimmed, every row ("qryML_SelectedFuncs").
QStringList chosenFunctions(db::Database& database, const QString& fassId);

// The functions of a sub-area that no chosen user need of the sub-set calls for, trimmed
// ("qryUnAssociatedFunctions"); those already chosen included.
QStringList unassociatedFunctions(db::Database& database, const QString& fassId, const QString& subAreaID);

// Whether a list holds the text, both trimmed and compared without regard to case.
bool listContainsText(const QStringList& items, const QString& text);

// The sub-area a clicked node's text names, for the Explore button's count: the first two
// "."-separated parts, each trimmed. A text without a "." is taken whole, trimmed.
QString subAreaOfNodeText(const QString& text);
// The sub-area handed to the exploration dialog: the trimmed text cut to its first two
// "."-separated parts, or the text as it came when it has no ".".
QString subAreaToExplore(const QString& text);

// The Explore button's caption for a sub-area with `count` unassociated functions not yet
// chosen; empty for none.
QString exploreCaption(const QString& subAreaID, int count);

// The association rule: at status 7 or more every function is associated; below, a function is
// not associated exactly when "qryIsFunctionUnAssociated" gives it back as its first row.
bool isAssociated(db::Database& database, const QString& fassId, qint16 status, const QString& functionID);
// The same rule for many questions about one sub-set: "qryIsFunctionUnAssociated" is looked up
// once and run for each function.
class AssociationCheck {
public:
    AssociationCheck(db::Database& database, const QString& fassId, qint16 status);
    bool operator()(const QString& functionID);

private:
    bool all_ = false;
    std::optional<db::QueryDef> query_;
};

// What giving back these functions needs to know of each: its sub-area (none when Function does
// not hold it; IDs compare without regard to case, as the database compares them) and the
// association rule. For a few, one statement per function and per question. For many, that would
// cost thousands of statements, so both are read off one pass over Function: each function's
// sub-area and, below status 7, whether a chosen user need calls for it while its sub-area and
// area are there (as the offer, "qryIdentifiedFbyUNCorres", would hold it). A function is then
// not associated exactly when it is not called for and its ID is written as in Function. The one
// pass from status 7 on, and below.
inline const QString kGiveBackAllSql = QStringLiteral(" select functionId, subAreaId from Function ");
inline const QString kGiveBackSql = QStringLiteral(
    " select f.functionId, f.subAreaId,"
    " exists (select 1 from FunctionalSubArea inner join FunctionalArea"
    " on FunctionalArea.functionalAreaID = FunctionalSubArea.functionalAreaID"
    " where FunctionalSubArea.subAreaID = f.subAreaID)"
    " and exists (select 1 from RelationUserNeedFunction inner join RelationArchitectureUserNeed"
    " on RelationArchitectureUserNeed.userNeedID = RelationUserNeedFunction.userNeedID"
    " where RelationUserNeedFunction.functionID = f.functionID"
    " and RelationArchitectureUserNeed.architectureSubsetID = ?) as calledFor"
    " from \"Function\" f ");
class GiveBackCheck {
public:
    GiveBackCheck(db::Database& database, const QString& fassId, qint16 status,
                  const QStringList& functionIDs);
    std::optional<QString> subAreaOf(const QString& functionID);
    bool associated(const QString& functionID);

    static constexpr qsizetype kManyFrom = 100;

private:
    // What Function holds of one ID (IDs that differ in letter case only are one function: its
    // sub-area is that of the first row, its spelling that of the last).
    struct Row {
        size_t hash = 0;      // of the ID, letter case ignored
        qsizetype idAt = 0;   // the ID as written in Function: its place and length in ids_
        qsizetype idSize = 0;
        qsizetype subArea = 0; // in subAreaIDs_
        bool calledFor = false;
    };
    bool many_ = false;
    bool all_ = false;
    QHash<QString, QString> subAreas_;      // the ID as given -> sub-area, for a few
    std::optional<AssociationCheck> check_; // for a few
    // For many: one row per function, found by its ID's hash in an open-addressing table of row
    // places; the IDs' texts one after the other in one string, and each run of rows of one
    // sub-area sharing its text, so that reading thousands of rows makes no string per row.
    QString ids_;
    QStringList subAreaIDs_;
    std::vector<Row> rows_;
    ui::HashRows places_; // rows_ by their IDs' hashes
    Row* find(QStringView functionID, size_t hash);
    QStringView idOf(const Row& row) const { return QStringView(ids_).mid(row.idAt, row.idSize); }
    // The row of the ID asked about last (a null row: none).
    const Row* rowOf(const QString& functionID);
    QString lastID_;
    std::optional<const Row*> lastRow_;
};

// Where a sub-area stands in the tree: its area and the area's name.
struct SubAreaPlace {
    QString areaID;
    QString areaName;
};
// Looks sub-areas up for a give-back of `expected` functions: one statement per sub-area for a
// few, one pass over the two area tables for many (GiveBackCheck::kManyFrom).
class SubAreaPlaces {
public:
    SubAreaPlaces(db::Database& database, qsizetype expected);
    SubAreaPlace of(const QString& subAreaID);

private:
    db::Database& database_;
    bool many_ = false;
    // For many: each sub-area and each area once, IDs that differ in letter case only being one
    // (the first row's counts), found by their IDs' hashes in tables of row places.
    struct SubArea {
        QString id;
        QString areaID;     // as the sub-area's row gives it
        qsizetype area = -1; // its place in areaNames_, -1 when FunctionalArea has no such area
    };
    std::vector<SubArea> subAreas_;
    ui::HashRows bySubArea_;
    QStringList areaIDs_;
    QStringList areaNames_;
    ui::HashRows byArea_;
};

// Where a function belongs in the tree. Nothing when the function is not in Function. The area's
// ID and name are read only when asked for (they are needed only for missing nodes).
std::optional<QString> subAreaOfFunction(db::Database& database, const QString& functionID);
QString areaOfSubArea(db::Database& database, const QString& subAreaID);
QString areaName(db::Database& database, const QString& areaID);

// The description statements of the step. The node click joins with "+" (a null part empties the
// text), the plain tree click with "&" (a null part counts as empty). The ID is bound.
enum class DescriptionOf { Area, SubArea, Function };
QString describe(db::Database& database, DescriptionOf what, const QString& id, bool nullEmpties);
// The function's "name - description", for the chosen list and the exploration dialog.
QString describeFunction(db::Database& database, const QString& functionID);

// The name of a sub-area; empty when there is none.
QString subAreaName(db::Database& database, const QString& subAreaID);
// The exploration dialog's caption.
QString explorationCaption(const QString& subAreaID, const QString& name);

// The save: deletes the sub-set's function rows ("qryDeletingF"), then inserts one row per item,
// trimmed, in the order given. The caller runs it in a transaction with the status raise.
void deleteChosenFunctions(db::Database& database, const QString& fassId);
void insertChosenFunctions(db::Database& database, const QString& fassId, const QStringList& items);

} // namespace functionstep
