// Times the function step on scaled reference architectures: opening it on a sub-set whose user
// needs call for every function, choosing them all, saving, reopening with the saved list and
// giving them all back; and OK, which saves and opens the data-flow step. The save alone is timed
// as the step makes it (the sub-set's check, then its statements in one transaction), without
// closing its window; an opening and a save are each the median of five. Each line gives the bare
// time of the same statements run straight through SQLite on the same file.
//
//   bench_functions [scale ...]      (default: 1 10 100)

#include "StepBench.h"
#include "common/TestSupport.h"
#include "functional/frmFassSelDataFlows.h"
#include "functional/frmFassSelectionFunctions.h"
#include "functional/frmFassSelectionFunctionsData.h"
#include "platform/ui/DialogRegistry.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TreeView.h"
#include "shared/DatabaseSession.h"
#include "shared/LeavingStep.h"
#include "shared/RunState.h"
#include "shared/TextHelpers.h"

#include <QApplication>

namespace {

using namespace bench;

const QString kFass = QStringLiteral("ArchBench");
const QStringList kTables{QStringLiteral("RelationArchitectureFunction")};

frmFassSelectionFunctions& openStep(OpenMode mode) {
    auto& step = ui::dialog<frmFassSelectionFunctions>();
    step.initForm(kFass, mode);
    settle();
    return step;
}

void click(QWidget* step, const char* name) {
    clickButton(*step, QLatin1String(name));
    settle();
}

// Closes the step by its close box, answering no to saving.
void closeUnsaved(QWidget* step) {
    ScriptedBoxes boxes;
    boxes.expect(kAskSaveWorkText, ui::kAppTitle, ui::Answer::No);
    step->close();
    settle();
}

// The save: the sub-set's rows deleted, the list inserted, the status raised to 3.
std::function<void()> bareSaving(BareSql& bare, const QStringList& functions) {
    const QString remove = storedSql(bare, QStringLiteral("qryDeletingF"));
    const QString list = jsonList(functions);
    return [&bare, remove, list] {
        bareSave(bare, kFass,
                 {{remove, {kFass}},
                  {QStringLiteral("insert or ignore into RelationArchitectureFunction (architectureSubsetID, "
                                  "functionID) select ?1, value from json_each(?2) order by key"),
                   {kFass, list}}},
                 3);
    };
}

void benchScale(int scale) {
    const ScaledDatabase scaled(scale, QStringLiteral("velmo_s.mdb"));
    // A sub-set at status 2 that has chosen every user need.
    db::Database& database = currentDb();
    database.executeRaw(
        QStringLiteral("INSERT INTO ArchitectureSubset VALUES ('ArchBench', 'Bench', '', 2)"));
    database.executeRaw(QStringLiteral(
        "INSERT INTO RelationArchitectureUserNeed SELECT 'ArchBench', userNeedID FROM UserNeed"));
    runState().currentFassId = kFass;
    out << QStringLiteral("scale %1: %2 functions (database built in %3 ms)\n")
               .arg(scale)
               .arg(count(QStringLiteral("SELECT count(*) FROM \"Function\"")))
               .arg(qRound(scaled.buildMs()));
    BareSql bare(scaled.path());
    const QString offer = storedSql(bare, QStringLiteral("qryIdentifiedFbyUNCorres"));
    const QString chosenSql = storedSql(bare, QStringLiteral("qryML_SelectedFuncs"));

    frmFassSelectionFunctions* step = nullptr;
    compareOpen(
        QStringLiteral("function step: open"), [&] { step = &openStep(OpenMode::Modify); },
        [&] { closeUnsaved(step); }, [&] { bare.run(offer, {{kFass}}); });

    auto* tree = step->findChild<ui::TreeView*>(QStringLiteral("treeUNs"));
    for (const QString& key : tree->keys())
        tree->setChecked(key, true);
    // The list's first item is made current and then clicked: its description and user needs are
    // read twice.
    compare(
        QStringLiteral("function step: add all"), [&] { click(step, "btnAdd"); },
        [&] {
            for (int twice = 0; twice < 2; ++twice) {
                bare.run(
                    QStringLiteral(
                        " SELECT name || ' - ' || description as descr  FROM Function  where functionID = ?"),
                    {{QStringLiteral("F1.1.1")}});
                bare.run(QStringLiteral("SELECT UserNeed.userneedID, UserNeed.description FROM "
                                        "UserNeed,RelationUserNeedFunction "
                                        "WHERE RelationUserNeedFunction.functionID = ? AND "
                                        "RelationUserNeedFunction.userNeedID=UserNeed.userNeedID  ORDER BY "
                                        "UserNeed.userneedID"),
                         {{QStringLiteral("F1.1.1")}});
            }
        });
    const QStringList chosen = step->findChild<ui::ListBox*>(QStringLiteral("lstDest"))->itemTexts();

    compareSave(
        QStringLiteral("function step: save every function"), bare, kFass, kTables,
        [&] {
            stepSave(kFass, [&](db::Database& db) {
                functionstep::deleteChosenFunctions(db, kFass);
                functionstep::insertChosenFunctions(db, kFass, chosen);
                raiseArchitectureSubsetStatus(db, kFass, step->statusAtOpen(),
                                              ArchitectureSubsetStatus::functionsSaved);
            });
        },
        bareSaving(bare, chosen), kSaveRounds);
    const qint64 saved = count(QStringLiteral("SELECT count(*) FROM RelationArchitectureFunction"));
    closeUnsaved(step);

    compareOpen(
        QStringLiteral("function step: open with every function chosen"),
        [&] { step = &openStep(OpenMode::None); }, [&] { closeUnsaved(step); },
        [&] {
            bare.run(chosenSql, {{kFass}});
            bare.run(offer, {{kFass}});
        });

    click(step, "btnSelectAll");
    // Giving back many functions reads where each one belongs and whether a chosen need calls for it
    // (one pass over Function), and the areas.
    compare(
        QStringLiteral("function step: remove all"), [&] { click(step, "btnRemove"); },
        [&] {
            bare.run(functionstep::kGiveBackSql, {{kFass}});
            bare.run(QStringLiteral(" select functionalAreaID, name from FunctionalArea "));
            bare.run(QStringLiteral(" select subAreaID, functionalAreaID from FunctionalSubArea "));
        });
    closeUnsaved(step);

    // OK saves and opens the data-flow step, which offers the data flows of the chosen functions.
    step = &openStep(OpenMode::Modify);
    tree = step->findChild<ui::TreeView*>(QStringLiteral("treeUNs"));
    for (const QString& key : tree->keys())
        tree->setChecked(key, true);
    click(step, "btnAdd");
    const QString flowOffer = storedSql(bare, QStringLiteral("qryIdentifiedDataflows"));
    ScriptedBoxes boxes;
    boxes.expect(kConfirmFunctionsText, kConfirmFunctionsTitle, ui::Answer::Yes);
    compareSave(
        QStringLiteral("function step: OK (save, data-flow step opens)"), bare, kFass, kTables,
        [&] { click(step, "btnOk"); },
        [&, save = bareSaving(bare, chosen)] {
            save();
            bare.run(flowOffer, {{kFass}});
        });

    if (saved != chosen.size() || !boxes.ok())
        out << QStringLiteral("  UNEXPECTED: %1 saved of %2\n%3\n")
                   .arg(saved)
                   .arg(chosen.size())
                   .arg(QString::fromUtf8(boxes.report()));
    delete ui::existingDialog<frmFassSelectionFunctions>();
    delete ui::existingDialog<frmFassSelDataFlows>();
    settle();
    closeDatabase();
    runState().currentFassId.clear();
}

} // namespace

int main(int argc, char** argv) {
    benchSetUp();
    QApplication app(argc, argv);
    FakeMainWindow main;
    for (int scale : benchScales(argc, argv))
        benchScale(scale);
    return 0;
}
