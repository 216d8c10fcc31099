// Times the user-need step on databases of 1, 10 and 100 times the sample reference architecture:
// opening it, choosing every need, saving, opening it again with everything chosen, putting
// everything back and saving the empty choice.
#include "BenchSupport.h"
#include "common/TestSupport.h"
#include "functional/TreeHelpers.h"
#include "functional/frmFassSelUN.h"
#include "functional/frmFassSelectionFunctions.h"
#include "platform/db/Database.h"
#include "platform/os/Os.h"
#include "platform/ui/DialogRegistry.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TreeView.h"
#include "shared/CurrentSubset.h"
#include "shared/DatabaseSession.h"
#include "shared/LeavingStep.h"
#include "shared/RunState.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <cstdio>

namespace {

using namespace bench;

void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

frmFassSelUN& openStep() {
    ui::dialog<frmFassSelUN>().initForm(runState().currentFassId, OpenMode::None);
    return *ui::existingDialog<frmFassSelUN>();
}

void press(frmFassSelUN& step, const char* name) {
    step.findChild<QPushButton*>(QString::fromLatin1(name))->click();
}

int benchScale(int scale) {
    const ScaledDatabase database(scale, QStringLiteral("velmo_s.mdb"));
    const auto building = static_cast<qint64>(database.buildMs());
    os::setProgramFolder(database.folder());
    currentDb().execute(
        QStringLiteral("INSERT INTO ArchitectureSubset VALUES ('ArchBench', 'Bench', NULL, 1)"));
    runState().currentFassId = QStringLiteral("ArchBench");
    setCurrentFassName(QStringLiteral("Bench"));
    const int needs =
        currentDb().openRecordset(QStringLiteral("select count(*) from UserNeed")).field(0).toInt();

    QElapsedTimer timer;
    timer.start();
    frmFassSelUN* step = &openStep();
    const qint64 opening = timer.restart();

    auto* tree = step->findChild<ui::TreeView*>(QStringLiteral("treeUNs"));
    for (const QString& group : tree->rootKeys()) {
        tree->setChecked(group, true);
        setSubtreeChecked(*tree, group, true, true);
    }
    timer.restart();
    press(*step, "btnAdd");
    const qint64 adding = timer.restart();
    press(*step, "btnOk");
    const qint64 saving = timer.restart();
    delete ui::existingDialog<frmFassSelectionFunctions>();
    flushDeletes();

    timer.restart();
    step = &openStep();
    const qint64 reopening = timer.restart();
    press(*step, "btnSelectAll");
    press(*step, "btnRemove");
    const qint64 removing = timer.restart();
    tree = step->findChild<ui::TreeView*>(QStringLiteral("treeUNs"));
    const int back = tree->count();
    ScriptedBoxes boxes;
    boxes.expect(kAskSaveWorkText, ui::kAppTitle, ui::Answer::Yes);
    timer.restart();
    mainWindow()->closeChild(step);
    const qint64 savingEmpty = timer.elapsed();
    flushDeletes();
    const int left = currentDb()
                         .openRecordset(QStringLiteral("select count(*) from RelationArchitectureUserNeed"))
                         .field(0)
                         .toInt();

    std::printf(
        "scale %3d: %5d needs (database built in %lld ms)\n"
        "  open %lld ms, add all %lld ms, save %lld ms,\n"
        "  reopen with all chosen %lld ms, remove all %lld ms (%d nodes back), save empty %lld ms%s\n",
        scale, needs, static_cast<long long>(building), static_cast<long long>(opening),
        static_cast<long long>(adding), static_cast<long long>(saving), static_cast<long long>(reopening),
        static_cast<long long>(removing), back, static_cast<long long>(savingEmpty),
        boxes.ok() && left == 0 ? "" : "  [UNEXPECTED STATE]");
    std::fflush(stdout);
    resetRunState();
    os::setProgramFolder(QString());
    return boxes.ok() && left == 0 ? 0 : 1;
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
