/*
 * Reads what is built on a sub-set, words the question about it and carries out the deletion. The
 * caller first collects the physical sub-sets, then passes their names to the question and the
 * same entries to deleteArchitectureSubset. The deletion works from the dependent rows towards the
 * sub-set's own row, which goes last. One transaction spans all of these steps.
 */
#include "functional/frmFassDeleteData.h"

#include "physical/PhysicalSystemDeletion.h"
#include "shared/Records.h"
#include "shared/RelationTables.h"

QStringList fassNamesForDeletion(db::Database& database) {
    db::Recordset rs = database.openRecordset(QStringLiteral(" select architectureSubsetId, `name`") +
                                              QStringLiteral(" from architectureSubset order by `name`"));
    QStringList names;
    for (; !rs.eof(); rs.moveNext())
        names << fieldText(rs.field(QStringLiteral("Name")));
    rs.close();
    return names;
}

int countPhysicalSystemsOf(db::Database& database, const QString& architectureSubsetID) {
    db::Recordset rs = database.openRecordset(QStringLiteral(" select count(*) as qty from PhysicalSystem ") +
                                                  QStringLiteral(" where architectureSubsetID = ? "),
                                              {architectureSubsetID});
    // An SQL count gives one row even when nothing matches, so a sub-set without physical ones
    // yields 0 through qty. The eof test covers a recordset that has no row at all.
    const int count = rs.eof() ? 0 : rs.field(QStringLiteral("qty")).toInt();
    rs.close();
    return count;
}

QList<PhysicalSystemEntry> physicalSystemsOf(db::Database& database, const QString& architectureSubsetID) {
    db::Recordset rs =
        database.openRecordset(QStringLiteral(" select physicalSystemID, name from PhysicalSystem ") +
                                   QStringLiteral(" where architectureSubsetID = ? ") +
                                   QStringLiteral(" order by physicalSystemID "),
                               {architectureSubsetID});
    // Keys are read whole, not as 16-bit numbers: every physical sub-set is deleted by its key.
    QList<PhysicalSystemEntry> entries;
    for (; !rs.eof(); rs.moveNext()) {
        bool ok = false;
        // A row whose key cannot be read as a number is left out, so the list can be shorter than
        // the count. Such a row is still reached by the wider delete in deleteArchitectureSubset.
        const qlonglong id = rs.field(QStringLiteral("physicalSystemID")).toLongLong(&ok);
        if (ok)
            entries.append({QString::number(id), fieldText(rs.field(QStringLiteral("name")))});
    }
    rs.close();
    return entries;
}

QString fassDeletionQuestion(const QString& name, int count, const QStringList& physicalNames) {
    QString text = QStringLiteral("\r\n Biztos benne, hogy törölni szeretné a(z)") + u'"' + name + u'"' +
                   QStringLiteral(" \r\n");
    // The count alone chooses the wording; the names only fill the lines. A count of 1 with no
    // names gives the long question with nothing listed under it.
    if (count < 1)
        return text + u'?';
    QString lines;
    for (int k = 1; k <= physicalNames.size(); ++k) {
        if (k <= 9)
            lines += QStringLiteral("   %1. ").arg(k) + physicalNames[k - 1] + QStringLiteral("\r\n");
        else if (k == 10)
            lines += QStringLiteral("     ...... \r\n");
    }
    return text + QStringLiteral("\r\n nevű funkcionális leválogatást és a fizikai szerkezetét? \r\n") +
           QStringLiteral(" Érintett elemek: \r\n") + lines;
}

void deleteArchitectureSubset(db::Database& database, const QString& architectureSubsetID,
                              const QList<PhysicalSystemEntry>& physicalSystems) {
    // An empty key returns before a transaction is opened, even if physical sub-sets were passed
    // along.
    if (architectureSubsetID.isEmpty())
        return;
    // One parameter list serves all the statements below, since each has a single placeholder for
    // the same key.
    const db::Params key{architectureSubsetID};
    db::Transaction transaction(database);
    // These must go before the delete that follows, which addresses only the PhysicalSystem table
    // and not what stands under each physical sub-set.
    for (const PhysicalSystemEntry& physical : physicalSystems)
        deletePhysicalSystem(database, physical.id);
    // Any PhysicalSystem row of the sub-set that was not listed by its key goes as well.
    deleteAllRecords(database,
                     QStringLiteral(" select * from PhysicalSystem ") +
                         QStringLiteral(" where architectureSubsetID = ? "),
                     key);
    // The copy uses this same table list, so a table added to it is taken into both copying and
    // deleting.
    const Collection tables = getArchitectureRelationTables();
    for (const QString& table : tables)
        deleteAllRecords(database,
                         QStringLiteral(" select * from ") + table + QStringLiteral("\r\n") +
                             QStringLiteral(" where architectureSubsetID = ?  "),
                         key);
    // The sub-set's own row goes last, when the rows that carry its key in the tables above are
    // already gone.
    deleteAllRecords(database,
                     QStringLiteral(" select * from ArchitectureSubset ") + QStringLiteral("\r\n") +
                         QStringLiteral(" where architectureSubsetID = ?  "),
                     key);
    // An exception in any step above skips this line, and the deletions made so far are then not
    // kept.
    transaction.commit();
}
