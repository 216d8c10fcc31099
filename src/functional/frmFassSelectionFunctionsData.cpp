/*
 * Runs the statements behind choosing a sub-set's functions and turns statuses, rows and IDs into
 * the queries, keys, captions and lists the choice works with. The status decides first: it picks
 * the tree's stored query, whether saved functions are loaded and how association is judged.
 * Giving functions back leads from function ID to sub-area through GiveBackCheck, then from
 * sub-area to area through SubAreaPlaces. Both query per item for a small batch, while for a large
 * one their constructors read whole tables into rows found by hash. A save calls
 * deleteChosenFunctions before insertChosenFunctions, so the new rows replace the old ones.
 */
#include "functional/frmFassSelectionFunctionsData.h"
#include "functional/FassRoute.h"

#include "platform/db/Database.h"
#include "shared/Records.h"
#include "shared/TextHelpers.h"

namespace functionstep {

QString subtitleFor(OpenMode mode, qint16 status) {
    switch (fassOffer(mode, status)) {
    case FassOffer::Connected:
        return kSubtitleRelated;
    case FassOffer::AllNotChosen:
        return kSubtitleAll;
    case FassOffer::None:
        break;
    }
    return QString();
}

// The higher threshold is tested first, because a status of 7 would also pass the second test. A
// missing sub-set row, status -1, falls through both and yields an empty name, which callers must
// not hand to queryDef.
QString treeQueryFor(qint16 status) {
    if (status >= kAllFunctionsFrom)
        return kMissingQuery;
    if (status >= statusValue(ArchitectureSubsetStatus::userNeedsSaved))
        return kIdentifiedQuery;
    return QString();
}

bool loadsChosenFunctions(qint16 status) {
    // Strictly greater: at status 2 the tree already has a query, but there is no saved choice to
    // load yet.
    return status > statusValue(ArchitectureSubsetStatus::userNeedsSaved);
}

std::vector<FunctionRow> offeredFunctions(db::Database& database, const QString& queryName,
                                          const QString& fassId) {
    db::QueryDef query = database.queryDef(queryName);
    query.setParameter(QStringLiteral("Architecture Subset ID"), fassId);
    db::Recordset rs = query.openRecordset();
    std::vector<FunctionRow> rows;
    rows.reserve(static_cast<size_t>(rs.recordCount()));
    // Columns are looked up only when there is a row, so an empty result returns an empty vector
    // without checking that the columns exist.
    if (!rs.eof()) {
        // The fields' places are found once, not once a row; a missing field fails as by name.
        const auto place = [&rs](const QString& name) {
            const int index = rs.fieldIndex(name);
            if (index < 0)
                rs.field(name);
            return index;
        };
        const int area = place(QStringLiteral("area_name")),
                  areaId = place(QStringLiteral("functionalAreaID")),
                  subArea = place(QStringLiteral("subAreaId")),
                  function = place(QStringLiteral("functionID"));
        for (; !rs.eof(); rs.moveNext())
            rows.push_back({fieldText(rs.field(area)), fieldText(rs.field(areaId)),
                            fieldText(rs.field(subArea)), fieldText(rs.field(function))});
    }
    rs.close();
    query.close();
    return rows;
}

// The prefixes keep the three levels apart in one tree: an area, a sub-area and a function that
// all had the ID 7 would get the keys g_7, s_7 and u_7.
QString areaKey(const QString& areaID) {
    return QStringLiteral("g_") + areaID;
}
QString subAreaKey(const QString& subAreaID) {
    return QStringLiteral("s_") + subAreaID;
}
QString functionKey(const QString& functionID) {
    return QStringLiteral("u_") + functionID;
}
QString areaText(const QString& areaID, const QString& areaName) {
    return areaID + QStringLiteral(" (") + areaName + u')';
}

namespace {

// The functionID column of every row, trimmed; a row whose ID is null or no text is skipped.
QStringList functionIDs(db::Recordset& rs) {
    // Both exits close the recordset, so callers hand over an open one and must not read it
    // afterwards. Duplicate IDs are kept, in row order.
    QStringList ids;
    ids.reserve(rs.recordCount());
    if (rs.eof()) {
        rs.close();
        return ids;
    }
    int column = rs.fieldIndex(QStringLiteral("functionID"));
    if (column < 0)
        rs.field(QStringLiteral("functionID")); // fails as a missing field does
    for (; !rs.eof(); rs.moveNext()) {
        const db::Value value = rs.field(column);
        if (value.isNull() || value.typeId() == QMetaType::QByteArray)
            continue;
        ids.append(trimBlanks(value.toString()));
    }
    rs.close();
    return ids;
}

} // namespace

QStringList chosenFunctions(db::Database& database, const QString& fassId) {
    db::QueryDef query = database.queryDef(kChosenQuery);
    // This stored query names its sub-set parameter differently from the others here, so the name
    // cannot be shared with them.
    query.setParameter(QStringLiteral("oidArchSubSet"), fassId);
    db::Recordset rs = query.openRecordset();
    return functionIDs(rs);
}

QStringList unassociatedFunctions(db::Database& database, const QString& fassId, const QString& subAreaID) {
    db::QueryDef query = database.queryDef(kUnassociatedQuery);
    query.setParameter(QStringLiteral("Architecture Subset ID"), fassId);
    query.setParameter(QStringLiteral("Sub Area ID"), subAreaID);
    db::Recordset rs = query.openRecordset();
    return functionIDs(rs);
}

bool listContainsText(const QStringList& items, const QString& text) {
    // The wanted text is normalised once, each item as the loop reaches it. An empty or blank text
    // therefore matches an item that is itself blank.
    const QString wanted = trimBlanks(text).toLower();
    for (const QString& item : items)
        if (trimBlanks(item).toLower() == wanted)
            return true;
    return false;
}

// Trims each part, so "1. 2.5" gives "1.2"; further parts, such as a function's own number, are
// dropped.
QString subAreaOfNodeText(const QString& text) {
    const QStringList parts = text.split(u'.');
    if (parts.size() < 2)
        return trimBlanks(text);
    return trimBlanks(parts[0]) + u'.' + trimBlanks(parts[1]);
}

// Trims the outside only: "1. 2.5" gives "1. 2", where subAreaOfNodeText would give "1.2". Without
// a dot the text goes back untrimmed.
QString subAreaToExplore(const QString& text) {
    const QStringList parts = trimBlanks(text).split(u'.');
    if (parts.size() < 2)
        return text;
    return parts[0] + u'.' + parts[1];
}

// For sub-area 1.2 a count of 1 ends in "(1 unassociated Function)" and a count of 3 in "(3
// unassociated Functions)". Zero and negative counts give an empty text.
QString exploreCaption(const QString& subAreaID, int count) {
    if (count <= 0)
        return QString();
    return QStringLiteral(" explore Sub-Area ") + subAreaID + QStringLiteral(" (") + QString::number(count) +
           QStringLiteral(" unassociated Function") +
           (count == 1 ? QStringLiteral(")") : QStringLiteral("s)"));
}

// When every function counts as associated, query_ stays empty, so operator() has to test all_
// before touching it. Otherwise the sub-set's key is set here once and stays in place while the
// function ID changes from call to call.
AssociationCheck::AssociationCheck(db::Database& database, const QString& fassId, qint16 status) {
    if (status >= kAllFunctionsFrom) {
        all_ = true;
        return;
    }
    query_.emplace(database.queryDef(kIsUnassociatedQuery));
    query_->setParameter(QStringLiteral("Architecture Subset ID"), fassId);
}

bool AssociationCheck::operator()(const QString& functionID) {
    if (all_)
        return true;
    query_->setParameter(QStringLiteral("Function ID"), functionID);
    db::Recordset rs = query_->openRecordset();
    // No row means associated. With a row, only the first one is compared, and the answer is false
    // just when its ID matches the asked one exactly.
    bool associated = true;
    if (rs.recordCount() > 0) {
        rs.moveFirst();
        // Exact text: a row that names the function in another letter case is another function.
        associated = fieldText(rs.field(QStringLiteral("functionID"))) != functionID;
    }
    rs.close();
    return associated;
}

// Looks the stored query up anew on each call below status 7; a loop over many functions should
// hold one AssociationCheck instead.
bool isAssociated(db::Database& database, const QString& fassId, qint16 status, const QString& functionID) {
    return AssociationCheck(database, fassId, status)(functionID);
}

GiveBackCheck::GiveBackCheck(db::Database& database, const QString& fassId, qint16 status,
                             const QStringList& functionIDs)
    : many_(functionIDs.size() >= kManyFrom), all_(status >= kAllFunctionsFrom) {
    // The size of the batch, not of the table, picks the path: 99 functions are asked for one by
    // one, 100 cause a full pass. Here an ID missing from Function gets no entry in subAreas_,
    // which subAreaOf later reports as no sub-area.
    if (!many_) {
        for (const QString& id : functionIDs)
            if (const std::optional<QString> subArea = subAreaOfFunction(database, id))
                subAreas_.insert(id, *subArea);
        check_.emplace(database, fassId, status);
        return;
    }
    db::Recordset rs =
        all_ ? database.openRecordset(kGiveBackAllSql) : database.openRecordset(kGiveBackSql, {fassId});
    const auto expected = static_cast<size_t>(rs.recordCount());
    rows_.reserve(expected);
    places_.reserve(expected);
    if (!rs.eof()) {
        const int id = rs.fieldIndex(QStringLiteral("functionId"));
        const int subArea = rs.fieldIndex(QStringLiteral("subAreaId"));
        // The statement used from status 7 on has no such column; -1 marks that and keeps the loop
        // from reading it.
        const int calledFor = all_ ? -1 : rs.fieldIndex(QStringLiteral("calledFor"));
        // Eight characters per ID is only a starting capacity. Rows store offsets into ids_, not
        // views, so the string may grow and move without harming them.
        ids_.reserve(static_cast<qsizetype>(expected) * 8);
        // Each column has its own scratch string because functionID is still needed for the append
        // at the end of the row, after the other columns have been read.
        QString idScratch, subAreaScratch, calledScratch;
        for (; !rs.eof(); rs.moveNext()) {
            const QStringView functionID = rs.text(id, idScratch);
            const size_t hash = ui::noCaseHash(functionID);
            Row* row = find(functionID, hash);
            // The first row of an ID fixes its sub-area. Neighbouring rows of one sub-area share a
            // text: sub-areas 1.1, 1.1, 1.2 leave two entries in subAreaIDs_, and the rows hold
            // the places 0, 0, 1.
            if (!row) {
                const QStringView subAreaID = rs.text(subArea, subAreaScratch);
                // An empty view may be a NULL or an empty text: the field tells which.
                if (subAreaID.isEmpty())
                    subAreaIDs_.append(fieldText(rs.field(subArea)));
                else if (subAreaIDs_.isEmpty() || subAreaIDs_.constLast() != subAreaID)
                    subAreaIDs_.append(subAreaID.toString());
                // The place stored is the index the row is about to get, so this has to come
                // before the push_back.
                places_.insert(hash, static_cast<qsizetype>(rows_.size()));
                rows_.push_back({hash, 0, 0, subAreaIDs_.size() - 1, false});
                row = &rows_.back();
            }
            // Runs for repeated IDs too, so the last spelling wins: after "F1" and then "f1" the
            // row points at offset 2, and the earlier text stays in ids_ unused. calledFor, once
            // true, is not read again and stays true.
            row->idAt = ids_.size();
            row->idSize = functionID.size();
            ids_.append(functionID);
            // The column is a whole number, 0 or 1: read as its digits, making no value.
            if (!row->calledFor && calledFor >= 0) {
                const QStringView called = rs.text(calledFor, calledScratch);
                row->calledFor = !called.isEmpty() && called != u"0";
            }
        }
    }
    rs.close();
}

// The hash narrows the search and the caseless comparison confirms it, since different IDs can
// share a hash. The pointer is good only until rows_ grows; rowOf may keep one because rows are
// added in the constructor alone.
GiveBackCheck::Row* GiveBackCheck::find(QStringView functionID, size_t hash) {
    const qsizetype at = places_.find(hash, [&](qsizetype row) {
        return ui::equalNoCase(idOf(rows_[static_cast<size_t>(row)]), functionID);
    });
    return at < 0 ? nullptr : &rows_[static_cast<size_t>(at)];
}

const GiveBackCheck::Row* GiveBackCheck::rowOf(const QString& functionID) {
    // The step asks for the sub-area, then for the rule, of one function after the other.
    if (lastRow_ && functionID == lastID_)
        return *lastRow_;
    // IDs are mostly asked for in the order Function gives them, or its reverse: a neighbour of
    // the row found last is tried before the table.
    const size_t hash = ui::noCaseHash(functionID);
    const Row* row = nullptr;
    // lastRow_ has three states: empty before the first question, a null pointer when the last ID
    // was not found, and a row otherwise. Only a row has neighbours to try.
    if (lastRow_ && *lastRow_) {
        const size_t at = static_cast<size_t>(*lastRow_ - rows_.data());
        // For the first row, at - 1 wraps round to the largest size_t, which the bounds test below
        // rejects.
        for (const size_t next : {at - 1, at + 1}) {
            if (next < rows_.size() && rows_[next].hash == hash &&
                ui::equalNoCase(idOf(rows_[next]), functionID)) {
                row = &rows_[next];
                break;
            }
        }
    }
    lastID_ = functionID;
    // A miss is remembered as well, so asking again about the same unknown ID costs no second
    // search.
    lastRow_ = row ? row : find(functionID, hash);
    return *lastRow_;
}

// For a small batch only IDs given to the constructor, spelled the same way, are found; for a
// large one any ID in Function is, whatever its letter case. An empty optional means no such
// function, which differs from a function whose sub-area text is null.
std::optional<QString> GiveBackCheck::subAreaOf(const QString& functionID) {
    if (!many_) {
        const auto found = subAreas_.constFind(functionID);
        return found == subAreas_.cend() ? std::nullopt : std::optional<QString>(*found);
    }
    const Row* row = rowOf(functionID);
    return row ? std::optional<QString>(subAreaIDs_[row->subArea]) : std::nullopt;
}

bool GiveBackCheck::associated(const QString& functionID) {
    if (!many_)
        return (*check_)(functionID);
    if (all_)
        return true;
    const Row* row = rowOf(functionID);
    if (!row)
        return true; // no such function: the stored query gives no row
    // Mirrors the exact comparison in AssociationCheck: if Function holds "F1" and no need calls
    // for it, "F1" is not associated but "f1" is.
    return row->calledFor || idOf(*row) != functionID;
}

namespace {

// The current row's text in `column` as fieldText() makes it (NULL a null text), with one string
// made only where a new one is kept.
QString keptText(const db::Recordset& rs, int column, QStringView text) {
    return text.isEmpty() ? fieldText(rs.field(column)) : text.toString();
}

} // namespace

// Areas are read before sub-areas, because each sub-area row is tied to its area's place as it is
// stored. For a small batch nothing is read here and of() queries instead.
SubAreaPlaces::SubAreaPlaces(db::Database& database, qsizetype expected)
    : database_(database), many_(expected >= GiveBackCheck::kManyFrom) {
    if (!many_)
        return;
    // IDs that differ in letter case only are one: the first row's counts.
    const auto areaAt = [this](QStringView areaID, size_t hash) {
        return byArea_.find(hash, [&](qsizetype row) {
            return ui::equalNoCase(areaIDs_[row], areaID);
        });
    };
    QString idScratch, otherScratch;
    db::Recordset areas =
        database.openRecordset(QStringLiteral(" select functionalAreaID, name from FunctionalArea "));
    const int areaId = areas.fieldIndex(QStringLiteral("functionalAreaID")),
              areaName = areas.fieldIndex(QStringLiteral("name"));
    byArea_.reserve(static_cast<size_t>(areas.recordCount()));
    for (; !areas.eof(); areas.moveNext()) {
        const QStringView id = areas.text(areaId, idScratch);
        const size_t hash = ui::noCaseHash(id);
        if (areaAt(id, hash) >= 0)
            continue;
        // One place serves both areaIDs_ and areaNames_, so the two lists must grow together, and
        // the place is taken before either append.
        byArea_.insert(hash, areaIDs_.size());
        areaIDs_.append(keptText(areas, areaId, id));
        areaNames_.append(keptText(areas, areaName, areas.text(areaName, otherScratch)));
    }
    areas.close();
    db::Recordset subAreas =
        database.openRecordset(QStringLiteral(" select subAreaID, functionalAreaID from FunctionalSubArea "));
    const int subAreaId = subAreas.fieldIndex(QStringLiteral("subAreaID")),
              ofArea = subAreas.fieldIndex(QStringLiteral("functionalAreaID"));
    subAreas_.reserve(static_cast<size_t>(subAreas.recordCount()));
    bySubArea_.reserve(static_cast<size_t>(subAreas.recordCount()));
    for (; !subAreas.eof(); subAreas.moveNext()) {
        const QStringView id = subAreas.text(subAreaId, idScratch);
        const size_t hash = ui::noCaseHash(id);
        if (bySubArea_.find(hash, [&](qsizetype row) {
                return ui::equalNoCase(subAreas_[static_cast<size_t>(row)].id, id);
            }) >= 0)
            continue;
        const QStringView areaID = subAreas.text(ofArea, otherScratch);
        bySubArea_.insert(hash, static_cast<qsizetype>(subAreas_.size()));
        // areaAt gives a negative place when FunctionalArea lacks the area; the sub-area is kept
        // all the same, with its area ID but no name.
        subAreas_.push_back({keptText(subAreas, subAreaId, id), keptText(subAreas, ofArea, areaID),
                             areaAt(areaID, ui::noCaseHash(areaID))});
    }
    subAreas.close();
}

SubAreaPlace SubAreaPlaces::of(const QString& subAreaID) {
    if (!many_) {
        const QString areaID = areaOfSubArea(database_, subAreaID);
        return {areaID, areaName(database_, areaID)};
    }
    const qsizetype row = bySubArea_.find(ui::noCaseHash(subAreaID), [&](qsizetype at) {
        return ui::equalNoCase(subAreas_[static_cast<size_t>(at)].id, subAreaID);
    });
    // An unknown sub-area gives an empty place. A known one returns the area ID as its own row
    // spells it, even if FunctionalArea uses another letter case.
    if (row < 0)
        return {};
    const SubArea& subArea = subAreas_[static_cast<size_t>(row)];
    return {subArea.areaID, subArea.area < 0 ? QString() : areaNames_[subArea.area]};
}

std::optional<QString> subAreaOfFunction(db::Database& database, const QString& functionID) {
    db::Recordset rs = database.openRecordset(
        QStringLiteral(" select subAreaId from Function where functionId = ? "), {functionID});
    // Tells a function that does not exist from one whose sub-area is null, which a plain text
    // result could not do.
    if (rs.eof())
        return std::nullopt;
    return readFieldAndClose(rs, QStringLiteral("subAreaId"));
}

QString areaOfSubArea(db::Database& database, const QString& subAreaID) {
    return readFieldAndClose(
        database.openRecordset(
            QStringLiteral(" select functionalAreaID from FunctionalSubArea where subAreaID = ? "),
            {subAreaID}),
        QStringLiteral("functionalAreaID"));
}

QString areaName(db::Database& database, const QString& areaID) {
    return readFieldAndClose(
        database.openRecordset(QStringLiteral(" select name from FunctionalArea where functionalAreaID = ? "),
                               {areaID}),
        QStringLiteral("name"));
}

// With the name "Pay" and a NULL description, nullEmpties makes the whole text NULL, while the
// other form gives "Pay - ". Both are read back under the one alias descr. Only fixed fragments
// build the statement; the ID goes in as a parameter.
QString describe(db::Database& database, DescriptionOf what, const QString& id, bool nullEmpties) {
    // "+" joins as Jet's text "+" does (a null part gives null), "&" as Jet's "&" (a null part is
    // an empty text).
    const QString joined = nullEmpties ? QStringLiteral("name || ' - ' || description")
                                       : QStringLiteral("ifnull(name,'') || ' - ' || ifnull(description,'')");
    QString from;
    switch (what) {
    case DescriptionOf::Area:
        from = QStringLiteral(" FROM FunctionalArea  where functionalAreaID = ?");
        break;
    case DescriptionOf::SubArea:
        from = QStringLiteral(" FROM FunctionalSubArea  where subAreaID = ?");
        break;
    case DescriptionOf::Function:
        from = QStringLiteral(" FROM Function  where functionID = ?");
        break;
    }
    return readFieldAndClose(
        database.openRecordset(QStringLiteral(" SELECT ") + joined + QStringLiteral(" as descr ") + from,
                               {id}),
        QStringLiteral("descr"));
}

QString describeFunction(db::Database& database, const QString& functionID) {
    return describe(database, DescriptionOf::Function, functionID, true);
}

QString subAreaName(db::Database& database, const QString& subAreaID) {
    return readFieldAndClose(
        database.openRecordset(QStringLiteral("select name from FunctionalSubArea where subAreaID = ?"),
                               {subAreaID}),
        QStringLiteral("name"));
}

QString explorationCaption(const QString& subAreaID, const QString& name) {
    return QStringLiteral("Leválogatása  funkcionális szerkezetből: Funkcionális alterület -  ") + subAreaID +
           QStringLiteral(" \"") + name + QStringLiteral("\" ");
}

void deleteChosenFunctions(db::Database& database, const QString& fassId) {
    db::QueryDef query = database.queryDef(kDeleteQuery);
    query.setParameter(QStringLiteral("Architecture Subset ID"), fassId);
    query.execute();
    query.close();
}

void insertChosenFunctions(db::Database& database, const QString& fassId, const QStringList& items) {
    // One statement for the whole list, a row per item in list order; a function that stands twice
    // in the list is written once (the second row breaks the key and is skipped).
    QStringList ids;
    ids.reserve(items.size());
    for (const QString& item : items)
        ids.append(sqlValue(item));
    // For a JSON array the key in json_each is the element's index, so ordering by it keeps the
    // list order. ?1 repeats the sub-set's key on every row: items F1 and F2 become two rows with
    // the same architectureSubsetID.
    database.execute(
        QStringLiteral("insert into RelationArchitectureFunction (architectureSubsetID, functionID) "
                       "select ?1, value from json_each(?2) order by key"),
        {fassId, boundList(ids)});
}

} // namespace functionstep
