// Times the module step, the allocation to modules and the physical data-flow step on the sample
// architecture repeated 1, 10 and 100 times, with every element of the reference chosen, 50
// sub-systems of 4 modules each, every function and data store allocated to a sub-system and
// three of every four of them to a module of it: opening each step, the module step's save of a
// new module, the allocation's save of 200 changed allocations, and the derivation of the
// physical data flows. Each timing is printed beside the bare time of the same statements, run
// straight on the same database file through SQLite. Every line but the first derivation (which
// happens once) is the median of kRounds runs, program and bare alike.
//
//   bench_modules [scale ...]      (default: 1 10 100)
#include "BenchSupport.h"
#include "TestSupport.h"
#include "physical/PassRoute.h"
#include "physical/frmOvwAllocModules.h"
#include "physical/frmOvwAllocModulesData.h"
#include "physical/frmPassNamingPhysDF.h"
#include "physical/frmPassNamingPhysDFData.h"
#include "physical/frmPassOvwModules.h"
#include "physical/frmPassOvwModulesData.h"
#include "platform/ui/DialogRegistry.h"
#include "platform/db/Database.h"
#include "shared/DatabaseSession.h"
#include "shared/RunState.h"

#include <QApplication>
#include <cstdio>

namespace {

using namespace bench;

const QString kFass = QStringLiteral("Arch-bench");
constexpr qint16 kPass = 1;
constexpr int kSubSystems = 50;
constexpr int kModulesPerSubSystem = 4;
constexpr int kRounds = 3;

// The physical sub-set's key, bound where the program binds it.
const QStringList kPassKey{QString::number(kPass)};

// A stored query's SQL as the bare runs take it: the physical sub-set's key written in as the
// number it is bound as, the other parameters as SQLite's numbered ones, in the order given.
QString storedSql(const QString& name, const QStringList& textParameters = {}) {
    db::Recordset rs = currentDb().openRecordset(QStringLiteral("select sqlText from StoredQuery where name = ?"), {name});
    QString sql = rs.field(0).toString().replace(QStringLiteral("{Physical System ID}"), QString::number(kPass));
    for (int i = 0; i < textParameters.size(); ++i)
        sql.replace(QStringLiteral("{%1}").arg(textParameters[i]), QStringLiteral("?%1").arg(i + 1));
    return sql;
}

// The look-up of a stored query's text, which the program makes each time it runs one.
void bareStoredQueryLookup(BareSql& bare, const QString& name) {
    bare.run(QStringLiteral("select parameters, sqlText from StoredQuery where name = ?"), {{name}});
}

// The step's check that its physical sub-set is still there, made as it opens and before each write.
void bareHeader(BareSql& bare) {
    bare.run(QStringLiteral("select name, architectureSubsetID, status from PhysicalSystem where physicalSystemID = ?"),
             {kPassKey});
}

void fillPhysicalSystem() {
    db::Database& db = currentDb();
    db::Transaction transaction(db);
    db.execute(QStringLiteral("insert into ArchitectureSubset values (?, 'Bench', '', 9)"), {kFass});
    for (const char* insert :
         {"insert into RelationArchitectureFunction select ?, functionID from \"Function\"",
          "insert into RelationArchitectureDatastore select ?, datastoreID from Datastore",
          "insert into RelationArchitectureDataflow select ?, dataflowID from Dataflow",
          "insert into RelationArchitectureTerminator select ?, terminatorID from Terminator",
          "insert into RelationArchitectureActor select ?, actorID from Actor"})
        db.execute(QString::fromLatin1(insert), {kFass});
    db.execute(QStringLiteral("insert into PhysicalSystem values (?, 'Bench station', '', 4, ?)"), {kPass, kFass});
    for (int s = 0; s < kSubSystems; ++s) {
        db.execute(QStringLiteral("insert into SubSystem values (?, ?, ?, 'undefined')"),
                   {QStringLiteral("Sub-%1").arg(s), kPass, QStringLiteral("Sub-system %1").arg(s)});
        for (int m = 0; m < kModulesPerSubSystem; ++m)
            db.execute(QStringLiteral("insert into Module values (?, ?, ?)"),
                       {QStringLiteral("Mod-%1-%2").arg(s).arg(m), QStringLiteral("Module %1.%2").arg(s).arg(m),
                        QStringLiteral("Sub-%1").arg(s)});
    }
    // Element n goes to sub-system n mod 50 and, unless n mod 4 is 3, to module n mod 4 of it.
    db::Recordset rs = db.openRecordset(QStringLiteral(
        "select functionID from RelationArchitectureFunction where architectureSubsetID = ?1 "
        "union all select datastoreID from RelationArchitectureDatastore where architectureSubsetID = ?1"),
        {kFass});
    for (int n = 0; !rs.eof(); rs.moveNext(), ++n) {
        const QString element = rs.field(0).toString();
        const int s = n % kSubSystems, m = (n / kSubSystems) % kModulesPerSubSystem;
        db.execute(QStringLiteral("insert into RelationSubsystemElement values (?, ?)"),
                   {element, QStringLiteral("Sub-%1").arg(s)});
        if (m != 3)
            db.execute(QStringLiteral("insert into RelationModuleElement values (?, ?)"),
                       {element, QStringLiteral("Mod-%1-%2").arg(s).arg(m)});
    }
    transaction.commit();
}

// Closes the steps a round opened and lets their windows go, before the next round and after the last.
void closeSteps(int) {
    closePassSteps();
    settle();
}

void runScale(int scale) {
    out << QStringLiteral("scale %1\n").arg(scale);
    const ScaledDatabase database(scale, QStringLiteral("velmo_s.mdb"));
    fillPhysicalSystem();
    out << QStringLiteral("  elements %1, chosen data flows %2, sub-systems %3, modules %4\n")
                 .arg(count(QStringLiteral("select count(*) from RelationSubsystemElement")))
                 .arg(count(QStringLiteral("select count(*) from RelationArchitectureDataflow")))
                 .arg(count(QStringLiteral("select count(*) from SubSystem")))
                 .arg(count(QStringLiteral("select count(*) from Module")));

    BareSql bare(database.path());
    const QStringList derivationQueries{QStringLiteral("qryDeletePDFRelation"), QStringLiteral("qryDeletePDF"),
                                        QStringLiteral("qryAppendPDF"), QStringLiteral("qryAppendPDFRelation")};
    QStringList derivation;
    for (const QString& name : derivationQueries)
        derivation << storedSql(name);
    // Inside the step, the write first checks that the sub-set is still there.
    auto bareDerivation = [&](bool inStep = false) {
        bare.exec(QStringLiteral("begin immediate"));
        if (inStep)
            bareHeader(bare);
        for (qsizetype i = 0; i < derivation.size(); ++i) {
            bareStoredQueryLookup(bare, derivationQueries[i]);
            bare.run(derivation[i]);
        }
        bare.run(QStringLiteral("update PhysicalDataflow set pdName = printf('P%05d', physicalDataflowID) "
                                "where physicalSystemID = ? and (pdName is null or length(trim(pdName)) = 0)"),
                 {kPassKey});
        bare.run(QStringLiteral("update PhysicalSystem set status = 6 where physicalSystemID = ? and status < 6"), {kPassKey});
        bare.exec(QStringLiteral("commit"));
    };

    {
        const double program = timed([] { derivePhysicalDataflows(currentDb(), kPass); });
        const double raw = timed([&] { bareDerivation(); });
        line(QStringLiteral("derivation, first time"), program, raw);
    }
    {
        // The derivation run again over the flows it made.
        const double program = medianMs(kRounds, [](int) { derivePhysicalDataflows(currentDb(), kPass); });
        const double raw = medianMs(kRounds, [&](int) { bareDerivation(); });
        line(QStringLiteral("derivation, second time"), program, raw);
    }
    out << QStringLiteral("  physical data flows %1, carried links %2\n")
                 .arg(count(QStringLiteral("select count(*) from PhysicalDataflow")))
                 .arg(count(QStringLiteral("select count(*) from RelationDataflowPhysicalDataflow")));
    {
        const double program = medianMs(kRounds, [](int) { physicalDataflows(currentDb(), kPass); });
        const double raw = medianMs(kRounds, [&](int) { bare.run(kPhysicalDataflowGridSql, {kPassKey}); });
        line(QStringLiteral("grid rows of the physical data flows"), program, raw);
    }
    {
        // The step checks its sub-set, derives, names, raises the status and fills its grid.
        const double program = medianMs(
            kRounds, [](int) { openPassStep(PassStep::PhysDataflows, kPass); }, closeSteps);
        closeSteps(0);
        const double raw = medianMs(kRounds, [&](int) {
            bareHeader(bare);
            bareDerivation(true);
            bare.run(kPhysicalDataflowGridSql, {kPassKey});
        });
        line(QStringLiteral("physical data-flow step: open"), program, raw);
    }
    {
        const QString tree = storedSql(QStringLiteral("qryEleUnderSub"));
        const double program = medianMs(kRounds, [](int) { openPassStep(PassStep::Modules, kPass); }, closeSteps);
        closeSteps(0);
        const double raw = medianMs(kRounds, [&](int) {
            bareHeader(bare);
            bareStoredQueryLookup(bare, QStringLiteral("qryEleUnderSub"));
            bare.run(tree);
            bare.run(kModuleGridSql, {kPassKey});
        });
        line(QStringLiteral("module step: open (%1 tree rows)").arg(count(QStringLiteral("select count(*) from RelationSubsystemElement"))),
             program, raw);
    }
    {
        // The module step's save: the new module's row, then the grid read again.
        const double program = medianMs(kRounds, [](int round) {
            db::Transaction transaction(currentDb());
            insertModule(currentDb(), kPass, QStringLiteral("Bench module %1").arg(round), QStringLiteral("Sub-system 7"));
            transaction.commit();
            modulesOfPhysicalSystem(currentDb(), kPass);
        });
        const double raw = medianMs(kRounds, [&](int round) {
            bare.exec(QStringLiteral("begin immediate"));
            bare.run(QStringLiteral("select subsystemid from subsystem where name = ? and physicalSystemID = ?"),
                     {{QStringLiteral("Sub-system 7"), QString::number(kPass)}});
            bare.run(QStringLiteral("insert or ignore into Module (moduleid, name, subsystemid) values (?, ?, ?)"),
                     {{QStringLiteral("Mod-bare-%1").arg(round), QStringLiteral("Bare module %1").arg(round),
                       QStringLiteral("Sub-7")}});
            bare.exec(QStringLiteral("commit"));
            bare.run(kModuleGridSql, {kPassKey});
        });
        line(QStringLiteral("module step: save a new module"), program, raw);
    }
    {
        const QString tree = storedSql(QStringLiteral("qryEleUnderSubWithModule"));
        const QString grid = storedSql(QStringLiteral("qry_ElementsAllocatedToModules"));
        const double program = medianMs(kRounds, [](int) { openPassStep(PassStep::AllocModules, kPass); }, closeSteps);
        closeSteps(0);
        const double raw = medianMs(kRounds, [&](int) {
            bareHeader(bare);
            bareStoredQueryLookup(bare, QStringLiteral("qryEleUnderSubWithModule"));
            bare.run(tree);
            bareStoredQueryLookup(bare, QStringLiteral("qry_ElementsAllocatedToModules"));
            bare.run(grid);
        });
        line(QStringLiteral("allocation to modules: open"), program, raw);
    }
    {
        // The allocation's save, 200 times a round: elements of module 0 of their sub-system move
        // to module 1, each looked up by name, checked by the stored query and moved; every
        // round, program or bare, moves elements of its own.
        QList<QStringList> moves; // element, its module's key, the new module's key, sub-system
        for (db::Recordset rs = currentDb().openRecordset(QStringLiteral(
                 "select rme.elementID, rme.moduleID, m.subsystemID from RelationModuleElement rme "
                 "join Module m on m.moduleID = rme.moduleID where rme.moduleID like 'Mod-%-0' "
                 "order by rme.elementID limit ?"), {400 * kRounds});
             !rs.eof(); rs.moveNext()) {
            const QString sub = rs.field(2).toString();
            moves << QStringList{rs.field(0).toString(), rs.field(1).toString(), sub + QStringLiteral("-1"), sub};
        }
        const qsizetype perRound = moves.size() / (2 * kRounds);
        auto nameOf = [](const QString& moduleKey) {
            const QStringList parts = moduleKey.split(u'-');
            return QStringLiteral("Module %1.%2").arg(parts.value(1), parts.value(2));
        };
        const double program = medianMs(kRounds, [&](int round) {
            for (qsizetype i = round * perRound; i < (round + 1) * perRound; ++i) {
                const QStringList& m = moves[i];
                db::Transaction transaction(currentDb());
                changeModuleAllocation(currentDb(), kPass, m[0], nameOf(m[1]),
                                       nameOf(QStringLiteral("Mod-%1-1").arg(m[3].mid(4))));
                transaction.commit();
            }
        });
        const QString byName = QStringLiteral(
            "select Module.moduleID as moduleid from SubSystem inner join Module on SubSystem.subsystemID = Module.subsystemID "
            "where Module.name = ? and SubSystem.physicalSystemID = ? order by case when Module.subsystemID in "
            "(select subsystemID from RelationSubsystemElement where elementID = ?) then 0 else 1 end, Module.moduleID");
        const QString allowed = storedSql(QStringLiteral("qry_AvailableModulesCanBeRelatedToElements"),
                                          {QStringLiteral("Element ID"), QStringLiteral("Module ID")});
        const double raw = medianMs(kRounds, [&](int round) {
            for (qsizetype i = (kRounds + round) * perRound; i < (kRounds + round + 1) * perRound; ++i) {
                const QStringList& m = moves[i];
                const QString to = QStringLiteral("Mod-%1-1").arg(m[3].mid(4));
                bare.exec(QStringLiteral("begin immediate"));
                bare.run(byName, {{nameOf(m[1]), QString::number(kPass), m[0]}});
                bare.run(byName, {{nameOf(to), QString::number(kPass), m[0]}});
                bare.run(allowed, {{m[0], to}});
                bare.run(QStringLiteral("select * from RelationModuleElement where ModuleID = ? and elementID = ?"),
                         {{m[1], m[0]}});
                bare.run(QStringLiteral("update or ignore RelationModuleElement set ModuleID = ? where elementID = ? and moduleID = ?"),
                         {{to, m[0], m[1]}});
                bare.exec(QStringLiteral("commit"));
            }
        });
        line(QStringLiteral("allocation to modules: save %1 changes").arg(perRound), program, raw);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    resetRunState();
}

} // namespace

int main(int argc, char** argv) {
    benchSetUp();
    QApplication app(argc, argv);
    FakeMainWindow main;
    ScriptedBoxes boxes; // no box is expected; any that comes is reported below
    for (int scale : benchScales(argc, argv))
        runScale(scale);
    if (!boxes.ok()) {
        std::fprintf(stderr, "unexpected message boxes:\n%s\n", boxes.report().constData());
        return 1;
    }
    return 0;
}
