// Times the user-need step on scaled reference architectures: opening it, choosing every need,
// saving, opening it again with everything chosen, putting everything back and saving the empty
// choice; and OK, which saves and opens the function step. The saves alone are timed as the step
// makes them (the sub-set's check, then its data function in one transaction), without closing its
// window; an opening and a save are each the median of five. Each line gives the bare time of the
// same statements run straight through SQLite on the same file.
//
//   bench_userneeds [scale ...]      (default: 1 10 100)
#include "StepBench.h"
#include "common/TestSupport.h"
#include "functional/TreeHelpers.h"
#include "functional/frmFassSelUN.h"
#include "functional/frmFassSelUNData.h"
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
#include <QPushButton>
#include <cstdio>

namespace {

using namespace bench;

const QString kFass = QStringLiteral("ArchBench");
const QStringList kTables{QStringLiteral("RelationArchitectureUserNeed")};

frmFassSelUN& openStep() {
    ui::dialog<frmFassSelUN>().initForm(kFass, OpenMode::None);
    return *ui::existingDialog<frmFassSelUN>();
}

void press(QWidget& step, const char* name) {
    clickButton(step, QString::fromLatin1(name));
}

// What opening reads: the needs on offer, the first group's description and the chosen needs.
std::function<void()> bareOpening(BareSql& bare) {
    const QString offer = storedSql(bare, QStringLiteral("qryUserNeedCorres"));
    const QString chosen = storedSql(bare, QStringLiteral("qryML_SelectedUN"));
    return [&bare, offer, chosen] {
        bare.run(offer, {{kFass}});
        bare.run(
            QStringLiteral(" select ifnull(CAST(name AS TEXT),'') || ' - ' || ifnull(CAST(description AS "
                           "TEXT),'') as descr from UserNeedGroup  where groupID = ?"),
            {{QStringLiteral("1")}});
        bare.run(chosen, {{kFass}});
    };
}

// Moving needs between the tree and the list shows the description of one need.
std::function<void()> bareDescription(BareSql& bare) {
    return [&bare] {
        bare.run(
            QStringLiteral(" select CAST(description AS TEXT) as descr  from UserNeed  where userNeedID = ?"),
            {{QStringLiteral("1.1.1.1")}});
    };
}

// The save of `needs`: the sub-set's rows deleted, the list inserted, the status raised to 2.
std::function<void()> bareSaving(BareSql& bare, const QStringList& needs) {
    const QString list = jsonList(needs);
    return [&bare, list] {
        bareSave(bare, kFass,
                 {{QStringLiteral("delete from RelationArchitectureUserNeed where architectureSubsetID = ?"),
                   {kFass}},
                  {QStringLiteral("insert or ignore into RelationArchitectureUserNeed (architectureSubsetID, "
                                  "userNeedID) select ?1, value from json_each(?2) order by key"),
                   {kFass, list}}},
                 2);
    };
}

void saveNeeds(const QStringList& needs) {
    stepSave(kFass, [&](db::Database& database) {
        saveUserNeeds(database, kFass, needs);
        // The step raises over the status the database holds at the save.
        raiseArchitectureSubsetStatus(database, kFass, architectureSubsetStatus(database, kFass),
                                      ArchitectureSubsetStatus::userNeedsSaved);
    });
}

// Closes the step by its close box, answering no to saving.
void closeUnsaved(QWidget* step) {
    ScriptedBoxes boxes;
    boxes.expect(kAskSaveWorkText, ui::kAppTitle, ui::Answer::No);
    mainWindow()->closeChild(step);
    settle();
}

int savedNeeds() {
    return static_cast<int>(count(QStringLiteral("select count(*) from RelationArchitectureUserNeed")));
}

int benchScale(int scale) {
    const ScaledDatabase database(scale, QStringLiteral("velmo_s.mdb"));
    os::setProgramFolder(database.folder());
    currentDb().execute(QStringLiteral("INSERT INTO ArchitectureSubset VALUES (?, 'Bench', NULL, 1)"),
                        {kFass});
    runState().currentFassId = kFass;
    setCurrentFassName(QStringLiteral("Bench"));
    out << QStringLiteral("scale %1: %2 user needs (database built in %3 ms)\n")
               .arg(scale)
               .arg(count(QStringLiteral("select count(*) from UserNeed")))
               .arg(qRound(database.buildMs()));
    BareSql bare(database.path());
    ScriptedBoxes boxes;

    frmFassSelUN* step = nullptr;
    compareOpen(
        QStringLiteral("user-need step: open"), [&] { step = &openStep(); }, [&] { closeUnsaved(step); },
        bareOpening(bare));
    auto* tree = step->findChild<ui::TreeView*>(QStringLiteral("treeUNs"));
    for (const QString& group : tree->rootKeys()) {
        tree->setChecked(group, true);
        setSubtreeChecked(*tree, group, true, true);
    }
    compare(
        QStringLiteral("user-need step: add all"), [&] { press(*step, "btnAdd"); }, bareDescription(bare));
    const QStringList all = step->findChild<ui::ListBox*>(QStringLiteral("lstDest"))->itemTexts();

    compareSave(
        QStringLiteral("user-need step: save every need"), bare, kFass, kTables, [&] { saveNeeds(all); },
        bareSaving(bare, all), kSaveRounds);
    closeUnsaved(step);
    const int saved = savedNeeds();

    compareOpen(
        QStringLiteral("user-need step: open with every need chosen"), [&] { step = &openStep(); },
        [&] { closeUnsaved(step); }, bareOpening(bare));
    compare(
        QStringLiteral("user-need step: remove all"),
        [&] {
            press(*step, "btnSelectAll");
            press(*step, "btnRemove");
        },
        bareDescription(bare));
    compareSave(
        QStringLiteral("user-need step: save an empty choice"), bare, kFass, kTables,
        [&] { saveNeeds(step->findChild<ui::ListBox*>(QStringLiteral("lstDest"))->itemTexts()); },
        bareSaving(bare, {}), kSaveRounds);
    closeUnsaved(step);
    const int left = savedNeeds();

    // OK saves and opens the function step, which offers the functions the chosen needs call for.
    step = &openStep();
    tree = step->findChild<ui::TreeView*>(QStringLiteral("treeUNs"));
    for (const QString& group : tree->rootKeys()) {
        tree->setChecked(group, true);
        setSubtreeChecked(*tree, group, true, true);
    }
    press(*step, "btnAdd");
    const QString functionOffer = storedSql(bare, QStringLiteral("qryIdentifiedFbyUNCorres"));
    compareSave(
        QStringLiteral("user-need step: OK (save, function step opens)"), bare, kFass, kTables,
        [&] { press(*step, "btnOk"); },
        [&, save = bareSaving(bare, all)] {
            save();
            bare.run(functionOffer, {{kFass}});
        });
    delete ui::existingDialog<frmFassSelectionFunctions>();
    settle();

    const bool ok = boxes.ok() && saved == all.size() && left == 0;
    if (!ok)
        out << QStringLiteral("  UNEXPECTED: %1 saved of %2, %3 left after the empty save\n%4\n")
                   .arg(saved)
                   .arg(all.size())
                   .arg(left)
                   .arg(QString::fromUtf8(boxes.report()));
    resetRunState();
    os::setProgramFolder(QString());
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
