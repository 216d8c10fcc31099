#pragma once

// Fixtures of functional and physical sub-sets for the deletion and copy tests. Every row the
// fixture writes is remembered in the form tableRows reads it back ("Table|value|value..."), so a
// test can say exactly which rows a deletion must take and which it must leave.
#include "TestSupport.h"
#include "shared/DatabaseSession.h"

#include <QSet>
#include <QStringList>

inline const QStringList kFunctionalTables = {
    "ArchitectureSubset",           "RelationArchitectureUserNeed",  "RelationArchitectureFunction",
    "RelationArchitectureDataflow", "RelationArchitectureDatastore", "RelationArchitectureTerminator",
    "RelationArchitectureActor"};
inline const QStringList kPhysicalTables = {"PhysicalSystem",
                                            "SubSystem",
                                            "Module",
                                            "RelationSubsystemElement",
                                            "RelationModuleElement",
                                            "PhysicalDataflow",
                                            "RelationDataflowPhysicalDataflow"};

// The rows of a table of the database, each as "Table|value|value...".
inline QSet<QString> rowsOf(db::Database& database, const QString& table) {
    db::Recordset rs = database.openRecordset("select * from \"" + table + "\"");
    QSet<QString> rows;
    for (; !rs.eof(); rs.moveNext()) {
        QStringList values{table};
        for (int i = 0; i < rs.fieldCount(); ++i)
            values << rs.field(i).toString();
        rows << values.join(u'|');
    }
    return rows;
}

// The rows of every work table of the database.
inline QSet<QString> workRowsOf(db::Database& database) {
    QSet<QString> rows;
    for (const QString& t : kFunctionalTables + kPhysicalTables)
        rows += rowsOf(database, t);
    return rows;
}

// The same on the open database.
inline QSet<QString> tableRows(const QString& table) {
    return rowsOf(currentDb(), table);
}

inline QSet<QString> workRows() {
    return workRowsOf(currentDb());
}

class WorkFixture {
public:
    explicit WorkFixture(TestDatabase& db) : db_(db) {}

    // A functional sub-set with the given numbers of chosen user needs, functions, data flows,
    // data stores, terminators and actors, taken from the sample reference architecture.
    QSet<QString> addFass(const QString& id, const QString& name, int status,
                          QList<int> counts = {3, 5, 4, 2, 1, 1}) {
        QSet<QString> rows;
        rows << insert("ArchitectureSubset", {id, name, "Description of " + name, status});
        const QStringList userNeeds{"1.1.1.1", "1.1.1.2", "1.1.1.3", "1.1.2.1", "2.1.1.1"};
        const QStringList functions{"F1.1.1", "F1.1.2", "F1.1.3", "F1.2.1", "F2.1.1", "F3.1.1"};
        const QStringList datastores{"D1", "D2", "D3"};
        const QStringList terminators{"T1", "T2"};
        const QStringList actors{"T1.1", "T1.2"};
        for (int i = 0; i < counts[0]; ++i)
            rows << insert("RelationArchitectureUserNeed", {id, userNeeds[i]});
        for (int i = 0; i < counts[1]; ++i)
            rows << insert("RelationArchitectureFunction", {id, functions[i]});
        for (int i = 0; i < counts[2]; ++i)
            rows << insert("RelationArchitectureDataflow", {id, i + 1});
        for (int i = 0; i < counts[3]; ++i)
            rows << insert("RelationArchitectureDatastore", {id, datastores[i]});
        for (int i = 0; i < counts[4]; ++i)
            rows << insert("RelationArchitectureTerminator", {id, terminators[i]});
        for (int i = 0; i < counts[5]; ++i)
            rows << insert("RelationArchitectureActor", {id, actors[i]});
        return rows;
    }

    // A physical sub-set on a functional sub-set: `subsystems` sub-systems with two modules each,
    // every sub-system and module with element allocations, and three physical data flows that
    // carry two functional data flows each. Physical data-flow keys are id * 100 + 1, 2, 3.
    QSet<QString> addPhysicalSystem(qint64 id, const QString& name, const QString& fassId,
                                    int subsystems = 2) {
        QSet<QString> rows;
        rows << insert("PhysicalSystem", {id, name, "Description of " + name, 4, fassId});
        QString firstModule;
        for (int s = 1; s <= subsystems; ++s) {
            const QString sub = QStringLiteral("Sub-%1-%2").arg(id).arg(s);
            rows << insert("SubSystem", {sub, id, QStringLiteral("Subsystem %1").arg(s), "Pumping station"});
            rows << insert("RelationSubsystemElement", {QStringLiteral("F1.1.%1").arg(s), sub});
            rows << insert("RelationSubsystemElement", {QStringLiteral("D%1").arg(s), sub});
            for (int m = 1; m <= 2; ++m) {
                const QString mod = QStringLiteral("Mod-%1-%2-%3").arg(id).arg(s).arg(m);
                if (firstModule.isEmpty())
                    firstModule = mod;
                rows << insert("Module", {mod, QStringLiteral("Module %1").arg(m), sub});
                rows << insert("RelationModuleElement", {QStringLiteral("F1.1.%1").arg(s), mod});
            }
        }
        for (int k = 1; k <= 3; ++k) {
            const qint64 pdf = id * 100 + k;
            const QString from = firstModule.isEmpty() ? QStringLiteral("T1") : firstModule;
            rows << insert("PhysicalDataflow", {pdf, from, "from", "T2", "Terminator 2", id,
                                                QStringLiteral("P%1").arg(pdf, 5, 10, QChar('0'))});
            rows << insert("RelationDataflowPhysicalDataflow", {pdf, k});
            rows << insert("RelationDataflowPhysicalDataflow", {pdf, k + 10});
        }
        return rows;
    }

    QString insert(const QString& table, const QVariantList& values) {
        QStringList marks;
        QStringList texts{table};
        for (const QVariant& v : values) {
            marks << "?";
            texts << v.toString();
        }
        db_.exec("insert into " + table + " values (" + marks.join(',') + ")", values);
        return texts.join(u'|');
    }

private:
    TestDatabase& db_;
};
