// Times the sub-system step on a physical sub-set of 1 000 sub-systems (each with two modules,
// an element allocation and a module allocation), on reference architectures of 1, 10 and 100
// times the sample: opening the step, adding, changing and deleting one sub-system. Beside each
// time stands the time of the same statements run bare on the same database file.
#include "BenchSupport.h"
#include "common/TestSupport.h"
#include "physical/PassRoute.h"
#include "physical/frmPassOverviewSubSys.h"
#include "physical/frmPassOverviewSubSysData.h"
#include "platform/ui/DialogRegistry.h"
#include "platform/ui/Grid.h"
#include "shared/DatabaseSession.h"
#include "shared/RunState.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using namespace bench;

constexpr int kSubSystems = 1000;
constexpr int kRounds = 9;
constexpr qint16 kPass = 1;

// The median of kRounds runs of `work`, in milliseconds; `prepare` runs untimed before each.
double medianMs(const std::function<void(int)>& work, const std::function<void(int)>& prepare = {}) {
    std::vector<double> times;
    for (int round = 0; round < kRounds; ++round) {
        if (prepare)
            prepare(round);
        times.push_back(timed([&] { work(round); }));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void line(const char* what, double program, double bare) {
    std::printf("  %-7s %8.2f ms   bare SQL %8.2f ms   %5.1f : 1\n", what, program, bare,
                ratio(program, bare));
}

void fillSubset(db::Database& db) {
    db::Transaction tx(db);
    db.executeRaw(QStringLiteral("INSERT INTO ArchitectureSubset VALUES ('ArchBench', 'Bench', NULL, 9)"));
    db.executeRaw(QStringLiteral("INSERT INTO PhysicalSystem (physicalSystemID, name, description, status, "
                                 "architectureSubsetID) VALUES (?, 'Bench', NULL, 3, 'ArchBench')"),
                  {kPass});
    for (int s = 0; s < kSubSystems; ++s) {
        const QString sub = QStringLiteral("SubBench-%1").arg(s, 4, 10, QChar('0'));
        db.executeRaw(QStringLiteral("INSERT INTO SubSystem VALUES (?, ?, ?, ?)"),
                      {sub, kPass, QStringLiteral("Sub-system %1").arg(s, 4, 10, QChar('0')),
                       QStringLiteral("Site %1").arg(s % 37)});
        db.executeRaw(QStringLiteral("INSERT INTO RelationSubsystemElement VALUES (?, ?)"),
                      {QStringLiteral("F%1").arg(s), sub});
        for (int m = 1; m <= 2; ++m) {
            const QString mod = sub + QStringLiteral("-M%1").arg(m);
            db.executeRaw(QStringLiteral("INSERT INTO Module VALUES (?, ?, ?)"), {mod, QStringLiteral("Module %1").arg(m), sub});
            db.executeRaw(QStringLiteral("INSERT INTO RelationModuleElement VALUES (?, ?)"), {QStringLiteral("F%1").arg(s), mod});
        }
    }
    tx.commit();
}

ScriptedDialogs::Action typeAndOk(const QString& name, const QString& location) {
    return [=](ui::ModalDialog& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("txtName"))->setText(name);
        dialog.findChild<QComboBox*>(QStringLiteral("cmbLocation"))->setEditText(location);
        clickButton(dialog, QStringLiteral("cmdOK"));
    };
}

void bareDelete(db::Database& db, const QString& key) {
    db::Transaction tx(db);
    for (const QString& sql : subSystemSql::kDelete)
        db.execute(sql, {key});
    tx.commit();
}

// The grid's statement run bare: opened and every row read.
void bareGrid(db::Database& db) {
    db::Recordset rs = db.openRecordset(subSystemSql::kGrid, {kPass});
    for (; !rs.eof(); rs.moveNext())
        rs.field(0);
}

int benchScale(int scale) {
    ScaledDatabase database(scale, QStringLiteral("velmo_s.mdb"));
    db::Database& db = currentDb();
    fillSubset(db);
    runState().currentPassId = kPass;
    std::printf("scale %3d: %d sub-systems\n", scale, kSubSystems);

    // Opening until initForm returns, and until the window has also been drawn.
    const double open = medianMs([](int) { openPassStep(PassStep::SubSystems, kPass); }, [](int) { settle(); });
    const double drawn = medianMs(
        [](int) {
            openPassStep(PassStep::SubSystems, kPass);
            settle();
        },
        [](int) { settle(); });
    const double openBare = medianMs([&](int) { bareGrid(db); });
    line("open", open, openBare);
    line("+ drawn", drawn, openBare);

    frmPassOverviewSubSys* step = ui::existingDialog<frmPassOverviewSubSys>();
    auto* grid = step->findChild<ui::Grid*>(QStringLiteral("dbgSubSys"));
    ScriptedDialogs dialogs;
    const double add = medianMs(
        [&](int) { step->findChild<QPushButton*>(QStringLiteral("cmdNew"))->click(); },
        [&](int round) { dialogs.expect(QStringLiteral("frmModifySubSystem"), typeAndOk(QStringLiteral("Added %1").arg(round), QStringLiteral("Hill"))); });
    const double addBare = medianMs([&](int round) {
        db.execute(subSystemSql::kInsert, {QStringLiteral("SubBare-%1").arg(round), QStringLiteral("Bare %1").arg(round),
                                           QStringLiteral("Hill"), kPass});
        bareGrid(db);
    });
    line("add", add, addBare);

    const double change = medianMs(
        [&](int) { step->findChild<QPushButton*>(QStringLiteral("btnModify"))->click(); },
        [&](int round) {
            grid->setCurrentCell(500 + round, kSubSystemNameCol);
            dialogs.expect(QStringLiteral("frmModifySubSystem"), typeAndOk(QStringLiteral("Changed %1").arg(round), QStringLiteral("Vale")));
        });
    const double changeBare = medianMs([&](int round) {
        db.execute(subSystemSql::kUpdate, {QStringLiteral("Bare changed %1").arg(round), QStringLiteral("Vale"), kPass,
                                           QStringLiteral("SubBench-%1").arg(100 + round, 4, 10, QChar('0'))});
        bareGrid(db);
    });
    line("change", change, changeBare);

    ScriptedBoxes boxes;
    const double remove = medianMs(
        [&](int) { step->findChild<QPushButton*>(QStringLiteral("btnDelete"))->click(); },
        [&](int round) {
            grid->setCurrentCell(300 + round, kSubSystemNameCol);
            boxes.expect(kDeleteSubSystemQuestion, kDeleteSubSystemTitle, ui::Answer::Yes);
        });
    const double removeBare = medianMs([&](int round) {
        bareDelete(db, QStringLiteral("SubBench-%1").arg(200 + round, 4, 10, QChar('0')));
        bareGrid(db);
    });
    line("delete", remove, removeBare);

    const int left = db.openRecordset(QStringLiteral("select count(*) from SubSystem where physicalSystemID = ?"), {kPass})
                         .field(0)
                         .toInt();
    // Each round added two sub-systems (the step's and the bare one) and deleted two.
    const bool ok = dialogs.ok() && boxes.ok() && left == kSubSystems;
    if (!ok)
        std::printf("  [UNEXPECTED STATE] %s %s, %d sub-systems left\n", dialogs.report().constData(),
                    boxes.report().constData(), left);
    std::fflush(stdout);
    closePassSteps();
    settle();
    resetRunState();
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    benchOffscreen();
    QApplication app(argc, argv);
    FakeMainWindow main;
    int failures = 0;
    for (int scale : benchScales(argc, argv))
        failures += benchScale(scale);
    return failures;
}
