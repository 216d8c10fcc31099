#pragma once

// Two functional sub-sets for the export tests: "ArchA" with two physical sub-sets and a third,
// bare one, "ArchB" with one. Every row is remembered as WorkFixture writes it, so that a test can
// say exactly which rows a copy must hold.
#include "TestSupport.h"
#include "physical/WorkFixture.h"
#include "shared/DatabaseSession.h"
#include "shared/ScratchTables.h"
#include "platform/db/Database.h"

#include <QFile>
#include <QSet>
#include <QStringList>

// Every table outside the work (reference tables, stored queries, scratch tables, the key
// counter) with its definition and its rows.
inline QSet<QString> otherRowsOf(db::Database& database) {
    const QStringList work = kFunctionalTables + kPhysicalTables;
    db::Recordset rs = database.openRecordset("select name, ifnull(sql, '') from sqlite_master where type = 'table'");
    QSet<QString> rows;
    for (; !rs.eof(); rs.moveNext()) {
        const QString table = rs.field(0).toString();
        if (work.contains(table, Qt::CaseInsensitive))
            continue;
        rows << "schema|" + table + "|" + rs.field(1).toString();
        rows += rowsOf(database, table);
    }
    return rows;
}

inline QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct ExportFixture {
    QSet<QString> archA, archB, archC; // each functional sub-set's own rows
    QSet<QString> p1, p2, p3, p4;      // each physical sub-set's rows

    explicit ExportFixture(TestDatabase& db) {
        db::Transaction tx(currentDb()); // one write to the disk, not one a row
        WorkFixture fx(db);
        archA = fx.addFass("ArchA", "O'Brien \"fő\" hálózat", 9);
        archB = fx.addFass("ArchB", "Számlázás", 9, {2, 3, 2, 1, 1, 0});
        archC = fx.addFass("ArchC", "Mérés", 5, {1, 1, 0, 0, 0, 0});
        p1 = fx.addPhysicalSystem(1, "Elosztás", "ArchA");
        p2 = fx.addPhysicalSystem(2, "Tartalék", "ArchA", 3);
        p3 = fx.addPhysicalSystem(3, "Számlák", "ArchB");
        // A bare physical sub-set with a null description and status, and a flow without a name.
        p4 << fx.insert("PhysicalSystem", {4, "Vázlat", QVariant(), QVariant(), "ArchA"});
        p1 << fx.insert("PhysicalDataflow", {150, "T1", "Terminator 1", "T2", "Terminator 2", 1, QVariant()});
        // A module without a sub-system belongs to no physical sub-set.
        fx.insert("Module", {"Mod-loose", "Loose module", ""});
        fx.insert("RelationModuleElement", {"F1.1.1", "Mod-loose"});
        ScratchTables(currentDb()).make("__aux1");
        db.exec("insert into __aux1 values ('F1.1.1', 'not allocated')");
        tx.commit();
    }
};
