/*
 * Reads the functional sub-sets that can be chosen, turns the typed texts into values to store,
 * and writes the new physical sub-set. The creation checks the chosen functional sub-set again
 * inside its own transaction, since the list may be out of date by the time OK is pressed. Values
 * reach the SQL as bound parameters, so a quote in a name needs no escaping.
 */
#include "physical/frmPassNewData.h"

#include "physical/PassStatus.h"
#include "shared/Records.h"
#include "shared/TextHelpers.h"

namespace {

// The status from which a functional sub-set is complete.
constexpr int kFassComplete = 9;

} // namespace

QList<FassChoice> completeFassChoices(db::Database& database) {
    db::Recordset rs = database.openRecordset(QStringLiteral(" select architectureSubsetId, name") +
                                              QStringLiteral(" from architectureSubset ") +
                                              QStringLiteral(" where status >= ? ") +
                                              QStringLiteral(" order by `name` "),
                                              {kFassComplete});
    QList<FassChoice> choices;
    // The loop tests for the end before it reads, so a result without rows gives an empty list.
    for (; !rs.eof(); rs.moveNext())
        choices.append({fieldText(rs.field(0)), fieldText(rs.field(1))});
    rs.close();
    return choices;
}

QString fassChoiceDescription(db::Database& database, const QString& architectureSubsetID) {
    return readFieldAndClose(
        database.openRecordset(
            QStringLiteral(" select description as descr  from ArchitectureSubset  where architectureSubsetID = ?"),
            {architectureSubsetID}),
        QStringLiteral("descr"));
}

QString passNameFromInput(const QString& typed) {
    return trimBlanks(typed);
}

QVariant passDescriptionFromInput(const QString& typed) {
    // Tested before trimming, which keeps two cases apart: an empty box gives null, three blanks
    // give an empty text, and " a " gives "a".
    if (typed.isEmpty())
        return QVariant();
    return trimBlanks(typed);
}

bool physicalSystemNameTaken(db::Database& database, const QString& name) {
    db::Recordset rs =
        database.openRecordset(QStringLiteral("SELECT physicalSystemID FROM PhysicalSystem WHERE name = ?"), {name});
    const bool taken = !rs.eof();
    rs.close();
    return taken;
}

PassCreated createPhysicalSystem(db::Database& database, const QString& name, const QVariant& description,
                                 const QString& architectureSubsetID) {
    // Each return before the commit leaves the database unchanged, and the status check and the
    // insert belong to one unit.
    db::Transaction transaction(database);
    db::Recordset fass = database.openRecordset(
        QStringLiteral("SELECT status FROM ArchitectureSubset WHERE architectureSubsetID = ? AND status >= ?"),
        {architectureSubsetID, kFassComplete});
    // The status is tested in the query, so a deleted sub-set and one at status 8 look alike here:
    // no row.
    const bool complete = !fass.eof();
    fass.close();
    if (!complete)
        return {PassCreation::FassGone, -1};

    database.execute(QStringLiteral("insert into PhysicalSystem (name, description, status, architectureSubsetID)") +
                         QStringLiteral(" values (?, ?, ?, ?)"),
                     {name, description, statusValue(PhysicalSystemStatus::physicalSystemCreated), architectureSubsetID});

    db::Recordset rs =
        database.openRecordset(QStringLiteral("select physicalSystemID from PhysicalSystem where name = ?"), {name});
    // A stored key of 40000 lies above 32767, gives no usable key, and the function returns
    // without committing.
    const std::optional<qint16> key = usablePassKey(rs.eof() ? QString() : rs.field(0).toString());
    rs.close();
    if (!key)
        return {PassCreation::KeyUnusable, -1}; // the transaction takes the row back
    transaction.commit();
    return {PassCreation::Created, *key};
}
