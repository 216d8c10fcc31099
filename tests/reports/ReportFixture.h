#pragma once

// A small functional sub-set "AX" and a physical sub-set 77 on it, on reference rows of their own
// whose texts hold what the report files must keep intact: ";", double quotes, CR LF, commas,
// blanks at either end, Hungarian letters, and null names and descriptions.
#include "TestSupport.h"
#include "reports/ReportFormat.h"

inline const reports::ReportKeys kFixtureKeys{QStringLiteral("AX"), QStringLiteral("Próba"), 77,
                                              QStringLiteral("Fizikai")};
// A sub-set with nothing chosen and a physical sub-set with nothing allocated.
inline const reports::ReportKeys kEmptyKeys{QStringLiteral("EMPTY"), QStringLiteral("Üres"), 78,
                                            QStringLiteral("Semmi")};

inline void addReportFixture(TestDatabase& db) {
    const char* statements[] = {
        "insert into UserNeed values ('U1', 'Első; \"igény\"' || char(13, 10) || 'második sor')",
        "insert into UserNeed values ('U2', null)",
        "insert into UserNeed values ('U10', 'Árvízvédelem')",
        "insert into \"Function\" values ('FX1', 'Mérés', 'Leírás \"a\"' || char(13, 10) || 'sor', null)",
        "insert into \"Function\" values ('FX2', 'Számlázás; díj', null, null)",
        "insert into \"Function\" values ('FX3', 'Riasztás', 'Egy, kettő', null)",
        "insert into RelationUserNeedFunction values ('FX1', 'U1')",
        "insert into RelationUserNeedFunction values ('FX1', 'U10')",
        "insert into RelationUserNeedFunction values ('FX2', 'U10')",
        // A user need that calls for FX3 but is not chosen for the sub-set.
        "insert into RelationUserNeedFunction values ('FX3', 'U99')",
        "insert into Datastore values ('DX1', 'Ügyfél', 'Ügyfelek' || char(13, 10) || 'adatai')",
        "insert into Datastore values ('DX2', 'Napló', null)",
        "insert into Dataflow values (9001, 'Kérés', 'Első' || char(13, 10) || 'sor; \"x\", vége', 'FX1', "
        "'DX1')",
        "insert into Dataflow values (9002, null, 'név nélkül', 'FX2', 'TX1')",
        "insert into Dataflow values (9003, 'Válasz', 'Válasz leírása', 'DX1', 'FX3')",
        "insert into Dataflow values (9004, 'Riport', null, 'FX1', 'TX1.1')",
        "insert into Terminator values ('TX1', ' Hatóság \"H\" ', null)",
        "insert into Actor values ('TX1.1', 'Ügyintéző', null)",

        "insert into ArchitectureSubset values ('AX', 'Próba', '', 9)",
        "insert into RelationArchitectureUserNeed values ('AX', 'U1'), ('AX', 'U2'), ('AX', 'U10')",
        "insert into RelationArchitectureFunction values ('AX', 'FX1'), ('AX', 'FX2'), ('AX', 'FX3')",
        "insert into RelationArchitectureDatastore values ('AX', 'DX1'), ('AX', 'DX2')",
        "insert into RelationArchitectureDataflow values ('AX', 9001), ('AX', 9002)",
        "insert into RelationArchitectureTerminator values ('AX', 'TX1')",
        "insert into RelationArchitectureActor values ('AX', 'TX1.1')",
        "insert into ArchitectureSubset values ('EMPTY', 'Üres', '', 9)",

        "insert into PhysicalSystem values (77, 'Fizikai', '', 6, 'AX')",
        "insert into SubSystem values ('SX1', 77, 'Központ', 'Budapest ')",
        "insert into SubSystem values ('SX2', 77, 'Telep', 'undefined')",
        "insert into RelationSubsystemElement values ('FX1', 'SX1'), ('FX3', 'SX2'), ('DX1', 'SX1')",
        "insert into Module values ('MX1', 'Mérő modul', 'SX1')",
        "insert into RelationModuleElement values ('FX1', 'MX1')",
        "insert into PhysicalDataflow values (7701, 'SX1', 'Központ', 'TX1', 'Hatóság', 77, 'P07701')",
        "insert into RelationDataflowPhysicalDataflow values (7701, 9001), (7701, 9002)",
        "insert into PhysicalSystem values (78, 'Semmi', '', 1, 'EMPTY')",
    };
    for (const char* sql : statements)
        db.exec(QString::fromUtf8(sql));
}
