// Times the sub-system step on reference architectures of 1, 10 and 100 times the sample, with a
// physical sub-set of 20 + 10 x scale sub-systems (each with two modules, an element allocation
// and a module allocation): opening the step, and its saves of an added, a changed and a deleted
// sub-system, each with the grid read again (medians of 9); the add and the change also read the
// sub-system dialog's list of locations. Beside each time stands the time of
// the same statements run bare on the same database file straight through SQLite.
#include "BenchSupport.h"
#include "common/TestSupport.h"
#include "physical/PassEditDialogsData.h"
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
#include <cstdio>
#include <functional>

namespace {

using namespace bench;

constexpr int kRounds = 9;

// The sub-systems of the physical sub-set at a scale.
int subSystemsAt(int scale) {
    return 20 + 10 * scale;
}
constexpr qint16 kPass = 1;

// The median of kRounds runs of `work`; `prepare` runs untimed before each.
double medianMs(const std::function<void(int)>& work, const std::function<void(int)>& prepare = {}) {
    return bench::medianMs(kRounds, work, prepare);
}

void fillSubset(db::Database& db, int subSystems) {
    db::Transaction tx(db);
    db.executeRaw(QStringLiteral("INSERT INTO ArchitectureSubset VALUES ('ArchBench', 'Bench', NULL, 9)"));
    db.executeRaw(QStringLiteral("INSERT INTO PhysicalSystem (physicalSystemID, name, description, status, "
                                 "architectureSubsetID) VALUES (?, 'Bench', NULL, 3, 'ArchBench')"),
                  {kPass});
    for (int s = 0; s < subSystems; ++s) {
        const QString sub = QStringLiteral("SubBench-%1").arg(s, 5, 10, QChar('0'));
        db.executeRaw(QStringLiteral("INSERT INTO SubSystem VALUES (?, ?, ?, ?)"),
                      {sub, kPass, QStringLiteral("Sub-system %1").arg(s, 5, 10, QChar('0')),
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

// The program's layer writes its inserts and updates so that a row breaking a key is skipped.
QString skippingKeyBreaks(const QString& sql) {
    QString text = sql;
    return text.replace(QStringLiteral("insert into"), QStringLiteral("insert or ignore into"))
        .replace(QStringLiteral("update SubSystem"), QStringLiteral("update or ignore SubSystem"));
}

QString subSystemKey(int n) {
    return QStringLiteral("SubBench-%1").arg(n, 5, 10, QChar('0'));
}

// The step's check that its physical sub-set is still there, made as it opens and before each write.
void bareHeader(BareSql& bare) {
    bare.run(QStringLiteral("select name, architectureSubsetID, status from PhysicalSystem where physicalSystemID = ?"),
             {{QString::number(kPass)}});
}

void bareDelete(BareSql& bare, const QString& key) {
    bare.exec(QStringLiteral("begin immediate"));
    bareHeader(bare);
    for (const QString& sql : subSystemSql::kDelete)
        bare.run(sql, {{key}});
    bare.exec(QStringLiteral("commit"));
}

// The grid's statement run bare: every row read.
void bareGrid(BareSql& bare) {
    bare.run(subSystemSql::kGrid, {{QString::number(kPass)}});
}

// The sub-system dialog's list of locations, which it reads each time it opens.
void bareLocations(BareSql& bare) {
    bare.run(kLocationsOfferedSql, {{QString::number(kPass)}});
}

int benchScale(int scale) {
    ScaledDatabase database(scale, QStringLiteral("velmo_s.mdb"));
    db::Database& db = currentDb();
    const int subSystems = subSystemsAt(scale);
    fillSubset(db, subSystems);
    runState().currentPassId = kPass;
    out << QStringLiteral("scale %1: %2 sub-systems\n").arg(scale).arg(subSystems) << Qt::flush;
    BareSql bare(database.path());
    const QString pass = QString::number(kPass);

    // Opening until initForm returns, and until the window has also been drawn.
    const double open = medianMs([](int) { openPassStep(PassStep::SubSystems, kPass); }, [](int) { settle(); });
    const double drawn = medianMs(
        [](int) {
            openPassStep(PassStep::SubSystems, kPass);
            settle();
        },
        [](int) { settle(); });
    const double openBare = medianMs([&](int) {
        bareHeader(bare);
        bareGrid(bare);
    });
    line(QStringLiteral("sub-system step: open"), open, openBare);
    line(QStringLiteral("sub-system step: open and drawn"), drawn, openBare);

    frmPassOverviewSubSys* step = ui::existingDialog<frmPassOverviewSubSys>();
    auto* grid = step->findChild<ui::Grid*>(QStringLiteral("dbgSubSys"));
    ScriptedDialogs dialogs;
    const double add = medianMs(
        [&](int) { clickButton(*step, QStringLiteral("cmdNew")); },
        [&](int round) { dialogs.expect(QStringLiteral("frmModifySubSystem"), typeAndOk(QStringLiteral("Added %1").arg(round), QStringLiteral("Hill"))); });
    const QString insert = skippingKeyBreaks(subSystemSql::kInsert);
    const double addBare = medianMs([&](int round) {
        bareLocations(bare);
        bare.exec(QStringLiteral("begin immediate"));
        bareHeader(bare);
        bare.run(insert, {{QStringLiteral("SubBare-%1").arg(round), QStringLiteral("Bare %1").arg(round),
                           QStringLiteral("Hill"), pass}});
        bare.exec(QStringLiteral("commit"));
        bareGrid(bare);
    });
    line(QStringLiteral("sub-system step: save an added sub-system"), add, addBare);

    const double change = medianMs(
        [&](int) { clickButton(*step, QStringLiteral("btnModify")); },
        [&](int round) {
            grid->setCurrentCell(subSystems / 2 + round, kSubSystemNameCol);
            dialogs.expect(QStringLiteral("frmModifySubSystem"), typeAndOk(QStringLiteral("Changed %1").arg(round), QStringLiteral("Vale")));
        });
    const QString update = skippingKeyBreaks(subSystemSql::kUpdate);
    const double changeBare = medianMs([&](int round) {
        bareLocations(bare);
        bare.exec(QStringLiteral("begin immediate"));
        bareHeader(bare);
        bare.run(update, {{QStringLiteral("Bare changed %1").arg(round), QStringLiteral("Vale"), pass,
                           subSystemKey(subSystems - 20 + round)}});
        bare.exec(QStringLiteral("commit"));
        bareGrid(bare);
    });
    line(QStringLiteral("sub-system step: save a changed sub-system"), change, changeBare);

    ScriptedBoxes boxes;
    const double remove = medianMs(
        [&](int) { clickButton(*step, QStringLiteral("btnDelete")); },
        [&](int round) {
            grid->setCurrentCell(subSystems / 4 + round, kSubSystemNameCol);
            boxes.expect(kDeleteSubSystemQuestion, kDeleteSubSystemTitle, ui::Answer::Yes);
        });
    const double removeBare = medianMs([&](int round) {
        bareDelete(bare, subSystemKey(subSystems - 1 - round));
        bareGrid(bare);
    });
    line(QStringLiteral("sub-system step: save a deleted sub-system"), remove, removeBare);

    const int left = db.openRecordset(QStringLiteral("select count(*) from SubSystem where physicalSystemID = ?"), {kPass})
                         .field(0)
                         .toInt();
    // Each round added two sub-systems (the step's and the bare one) and deleted two.
    const bool ok = dialogs.ok() && boxes.ok() && left == subSystems;
    if (!ok)
        out << QStringLiteral("  [UNEXPECTED STATE] %1 %2, %3 sub-systems left\n")
                   .arg(QString::fromUtf8(dialogs.report()), QString::fromUtf8(boxes.report()))
                   .arg(left)
            << Qt::flush;
    closePassSteps();
    settle();
    resetRunState();
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    benchSetUp();
    QApplication app(argc, argv);
    FakeMainWindow main;
    int failures = 0;
    for (int scale : benchScales(argc, argv))
        failures += benchScale(scale);
    return failures;
}
