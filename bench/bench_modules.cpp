// Times the derivation of the physical data flows and the opening of the physical data-flow step
// on the sample architecture repeated 1, 10 and 100 times, with every element of the reference
// chosen, 50 sub-systems of 4 modules each, every function and data store allocated to a
// sub-system and three of every four of them to a module of it. Each timing is printed beside the
// bare time of the same statements, run straight on the same database file through SQLite.
//
//   bench_modules [scale ...]      (default: 1 10 100)
#include "BenchSupport.h"
#include "TestSupport.h"
#include "physical/PassRoute.h"
#include "physical/frmOvwAllocModules.h"
#include "physical/frmPassNamingPhysDF.h"
#include "physical/frmPassNamingPhysDFData.h"
#include "physical/frmPassOvwModules.h"
#include "physical/frmPassOvwModulesData.h"
#include "platform/ui/DialogRegistry.h"
#include "platform/db/Database.h"
#include "shared/DatabaseSession.h"
#include "shared/RunState.h"

#include <QApplication>
#include <QRegularExpression>
#include <sqlite3.h>
#include <cstdio>

namespace {

using namespace bench;

const QString kFass = QStringLiteral("Arch-bench");
constexpr qint16 kPass = 1;
constexpr int kSubSystems = 50;
constexpr int kModulesPerSubSystem = 4;

void report(const QString& what, double program, double bare) {
    out << QStringLiteral("  %1 %2 ms   (bare SQL %3 ms)\n").arg(what, -52).arg(program, 8, 'f', 1).arg(bare, 8, 'f', 1)
          << Qt::flush;
}

// The same statements straight through SQLite on a second connection to the file.
class Bare {
public:
    explicit Bare(const QString& path) { sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr); }
    ~Bare() { sqlite3_close(db_); }
    // Runs sql with every {Physical System ID} replaced by the key; reads every row.
    void run(QString sql) {
        sql.replace(QRegularExpression(QStringLiteral("\\{Physical System ID\\}")), QString::number(kPass));
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "bare SQL failed: %s\n", sqlite3_errmsg(db_));
            std::exit(1);
        }
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(stmt); ++i)
                sqlite3_column_text(stmt, i);
        }
        sqlite3_finalize(stmt);
    }

private:
    sqlite3* db_ = nullptr;
};

QString storedSql(const QString& name) {
    db::Recordset rs = currentDb().openRecordset(QStringLiteral("select sqlText from StoredQuery where name = ?"), {name});
    return rs.field(0).toString();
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

void runScale(int scale) {
    out << QStringLiteral("scale %1\n").arg(scale);
    const ScaledDatabase database(scale, QStringLiteral("velmo_s.mdb"));
    fillPhysicalSystem();
    out << QStringLiteral("  elements %1, chosen data flows %2, sub-systems %3, modules %4\n")
                 .arg(count(QStringLiteral("select count(*) from RelationSubsystemElement")))
                 .arg(count(QStringLiteral("select count(*) from RelationArchitectureDataflow")))
                 .arg(count(QStringLiteral("select count(*) from SubSystem")))
                 .arg(count(QStringLiteral("select count(*) from Module")));

    Bare bare(database.path());
    const QStringList derivation{storedSql(QStringLiteral("qryDeletePDFRelation")), storedSql(QStringLiteral("qryDeletePDF")),
                                 storedSql(QStringLiteral("qryAppendPDF")), storedSql(QStringLiteral("qryAppendPDFRelation"))};
    auto bareDerivation = [&] {
        bare.run(QStringLiteral("begin immediate"));
        for (const QString& sql : derivation)
            bare.run(sql);
        bare.run(QStringLiteral("update PhysicalDataflow set pdName = printf('P%05d', physicalDataflowID) "
                                "where physicalSystemID = {Physical System ID} "
                                "and (pdName is null or length(trim(pdName)) = 0)"));
        bare.run(QStringLiteral("update PhysicalSystem set status = 6 where physicalSystemID = {Physical System ID} and status < 6"));
        bare.run(QStringLiteral("commit"));
    };
    QString gridSql = kPhysicalDataflowGridSql;
    gridSql.replace(u'?', QStringLiteral("{Physical System ID}"));

    for (const char* round : {"first", "second"}) {
        // The derivation with the status raise, in one transaction as the step writes them.
        const double program = timed([] {
            db::Transaction transaction(currentDb());
            derivePhysicalDataflows(currentDb(), kPass);
            raisePassStepStatus(currentDb(), kPass, PassStep::PhysDataflows,
                                readPassHeader(currentDb(), kPass).header.status);
            transaction.commit();
        });
        const double raw = timed(bareDerivation);
        report(QStringLiteral("derivation, %1 time").arg(QLatin1String(round)), program, raw);
    }
    out << QStringLiteral("  physical data flows %1, carried links %2\n")
                 .arg(count(QStringLiteral("select count(*) from PhysicalDataflow")))
                 .arg(count(QStringLiteral("select count(*) from RelationDataflowPhysicalDataflow")));
    {
        const double program = timed([] { physicalDataflows(currentDb(), kPass); });
        const double raw = timed([&] { bare.run(gridSql); });
        report(QStringLiteral("grid rows of the physical data flows"), program, raw);
    }
    {
        // The step derives, names, raises the status and fills its grid.
        const double program = timed([] { openPassStep(PassStep::PhysDataflows, kPass); });
        const double raw = timed([&] {
            bareDerivation();
            bare.run(gridSql);
        });
        report(QStringLiteral("physical data-flow step: open"), program, raw);
        closePassSteps();
    }
    {
        const QString tree = storedSql(QStringLiteral("qryEleUnderSub"));
        QString modules = kModuleGridSql;
        modules.replace(u'?', QStringLiteral("{Physical System ID}"));
        const double program = timed([] { openPassStep(PassStep::Modules, kPass); });
        const double raw = timed([&] {
            bare.run(tree);
            bare.run(modules);
        });
        report(QStringLiteral("module step: open"), program, raw);
        closePassSteps();
    }
    {
        const QString tree = storedSql(QStringLiteral("qryEleUnderSubWithModule"));
        const QString grid = storedSql(QStringLiteral("qry_ElementsAllocatedToModules"));
        const double program = timed([] { openPassStep(PassStep::AllocModules, kPass); });
        const double raw = timed([&] {
            bare.run(tree);
            bare.run(grid);
        });
        report(QStringLiteral("allocation to modules: open"), program, raw);
        closePassSteps();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    resetRunState();
}

} // namespace

int main(int argc, char** argv) {
    benchOffscreen();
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
