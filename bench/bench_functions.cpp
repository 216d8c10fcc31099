// Times the function step on scaled reference architectures: opening it on a sub-set whose user
// needs call for every function, choosing them all, saving, reopening with the saved list and
// giving them all back.

#include "BenchSupport.h"
#include "common/TestSupport.h"
#include "functional/frmFassSelDataFlows.h"
#include "functional/frmFassSelectionFunctions.h"
#include "platform/ui/DialogRegistry.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TreeView.h"
#include "shared/DatabaseSession.h"
#include "shared/RunState.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <cstdio>

namespace {

using namespace bench;

double ms(QElapsedTimer& timer) {
    const double elapsed = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    return elapsed;
}

void benchScale(int scale) {
    const ScaledDatabase scaled(scale, QStringLiteral("velmo_s.mdb"));
    const double build = scaled.buildMs();

    // A sub-set at status 2 that has chosen every user need.
    db::Database& database = currentDb();
    database.executeRaw(
        QStringLiteral("INSERT INTO ArchitectureSubset VALUES ('ArchBench', 'Bench', '', 2)"));
    database.executeRaw(QStringLiteral("INSERT INTO RelationArchitectureUserNeed "
                                       "SELECT 'ArchBench', userNeedID FROM UserNeed"));
    runState().currentFassId = QStringLiteral("ArchBench");
    const int functions =
        database.openRecordset(QStringLiteral("SELECT count(*) FROM \"Function\"")).field(0).toInt();
    QElapsedTimer timer;
    timer.start();

    auto* step = &ui::dialog<frmFassSelectionFunctions>();
    step->initForm(runState().currentFassId, OpenMode::Modify);
    settle();
    const double open = ms(timer);

    auto* tree = step->findChild<ui::TreeView*>(QStringLiteral("treeUNs"));
    auto* list = step->findChild<ui::ListBox*>(QStringLiteral("lstDest"));
    const int offered = static_cast<int>(step->availableFunctions.size());
    for (const QString& key : tree->keys())
        tree->setChecked(key, true);
    timer.restart();
    QTest::mouseClick(step->findChild<QPushButton*>(QStringLiteral("btnAdd")), Qt::LeftButton);
    settle();
    const double add = ms(timer);
    const int chosen = list->count();

    // The close box, answered yes to saving: the save alone, without the next step.
    step->close();
    settle();
    const double save = ms(timer);
    const int saved =
        database.openRecordset(QStringLiteral("SELECT count(*) FROM RelationArchitectureFunction"))
            .field(0)
            .toInt();

    step = &ui::dialog<frmFassSelectionFunctions>();
    step->initForm(runState().currentFassId, OpenMode::None);
    settle();
    const double reopen = ms(timer);

    list = step->findChild<ui::ListBox*>(QStringLiteral("lstDest"));
    QTest::mouseClick(step->findChild<QPushButton*>(QStringLiteral("btnSelectAll")), Qt::LeftButton);
    timer.restart();
    QTest::mouseClick(step->findChild<QPushButton*>(QStringLiteral("btnRemove")), Qt::LeftButton);
    settle();
    const double remove = ms(timer);

    std::printf(
        "scale %3d: %5d functions, %5d offered, %5d chosen, %5d saved | build %8.1f ms | open %7.1f ms | "
        "add all %7.1f ms | save %7.1f ms | reopen %7.1f ms | remove all %8.1f ms\n",
        scale, functions, offered, chosen, saved, build, open, add, save, reopen, remove);
    std::fflush(stdout);

    delete ui::existingDialog<frmFassSelectionFunctions>();
    delete ui::existingDialog<frmFassSelDataFlows>();
    settle();
    closeDatabase();
    runState().currentFassId.clear();
}

} // namespace

int main(int argc, char** argv) {
    benchOffscreen();
    QApplication app(argc, argv);
    FakeMainWindow main;
    // Every question is answered yes (the close box's " Szeretné a munkát elmenteni?").
    ui::setResponder([](const QString&, const QString&, ui::Buttons buttons) {
        return buttons == ui::Buttons::Ok ? ui::Answer::Ok : ui::Answer::Yes;
    });
    for (int scale : benchScales(argc, argv))
        benchScale(scale);
    return 0;
}
