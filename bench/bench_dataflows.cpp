// Times the data-flow, data-store and further data-flow steps on the sample architecture repeated
// 1, 10 and 100 times: each step opens, every offered item is moved across, OK saves and opens the
// next step; then the data-flow and data-store steps are opened again with everything saved
// preloaded and saved once more. The functions of every copy of area F1 are chosen, by SQL.
//
//   bench_dataflows [scale ...]      (default: 1 10 100)
#include "BenchSupport.h"
#include "TestSupport.h"
#include "functional/frmFassAdditionDF.h"
#include "functional/frmFassSelDataFlows.h"
#include "functional/frmFassSelDataStores.h"
#include "functional/frmFassSelTerminsActors.h"
#include "platform/ui/DialogRegistry.h"
#include "platform/ui/ListBox.h"
#include "shared/DatabaseSession.h"
#include "shared/RunState.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <cstdio>

namespace {

using namespace bench;

const QString kFass = QStringLiteral("Arch-bench");

int count(const QString& sql) {
    db::Recordset rs = currentDb().openRecordset(sql, {kFass});
    return rs.eof() ? 0 : rs.field(0).toInt();
}

void press(QWidget* dialog, const char* name) {
    dialog->findChild<QPushButton*>(QLatin1String(name))->click();
}
ui::ListBox* listOf(QWidget* dialog, const char* name) {
    return dialog->findChild<ui::ListBox*>(QLatin1String(name));
}

void printTime(const QString& what, double ms) {
    out << QStringLiteral("  %1 %2 ms\n").arg(what, -62).arg(ms, 8, 'f', 1) << Qt::flush;
}

class Timer {
public:
    explicit Timer(const QString& what) : what_(what) { t_.start(); }
    ~Timer() { printTime(what_, t_.nsecsElapsed() / 1e6); }

private:
    QString what_;
    QElapsedTimer t_;
};

QString sizes(QWidget* dialog) {
    return QStringLiteral("(offered %1, chosen %2)")
        .arg(listOf(dialog, "lstOrig")->count())
        .arg(listOf(dialog, "lstDest")->count());
}

// Marks every offered item and moves them across.
void chooseAll(QWidget* dialog, const QString& step) {
    Timer t(step + QStringLiteral(": mark all, add ") + sizes(dialog));
    press(dialog, "btnSelOrig");
    press(dialog, "btnAdd");
}

template <class T> T* opened() {
    return ui::existingDialog<T>();
}

void runScale(int scale) {
    out << QStringLiteral("scale %1\n").arg(scale);
    const ScaledDatabase database(scale, QStringLiteral("velmo_s.mdb"));
    printTime(QStringLiteral("build the database"), database.buildMs());
    currentDb().execute(QStringLiteral("insert into ArchitectureSubset values (?, 'Bench', '', 3)"), {kFass});
    currentDb().execute(
        QStringLiteral("insert into RelationArchitectureFunction select ?, functionID from \"Function\" "
                       "where functionID like 'F1%'"),
        {kFass});
    runState().currentFassId = kFass;
    out << QStringLiteral("  functions %1, data flows %2, data stores %3\n")
                 .arg(count(QStringLiteral(
                     "select count(*) from RelationArchitectureFunction where architectureSubsetID = ?")))
                 .arg(count(QStringLiteral("select count(*) from Dataflow where ? is not null")))
                 .arg(count(QStringLiteral("select count(*) from Datastore where ? is not null")));

    frmFassSelDataFlows* flows = &ui::dialog<frmFassSelDataFlows>();
    {
        Timer t(QStringLiteral("data-flow step: open"));
        flows->initForm(runState().currentFassId, OpenMode::Modify);
    }
    chooseAll(flows, QStringLiteral("data-flow step"));
    {
        Timer t(QStringLiteral("data-flow step: OK (save, data-store step opens)"));
        press(flows, "btnOk");
    }
    frmFassSelDataStores* stores = opened<frmFassSelDataStores>();
    chooseAll(stores, QStringLiteral("data-store step"));
    {
        Timer t(QStringLiteral("data-store step: OK (save, further step opens)"));
        press(stores, "btnOk");
    }
    frmFassAdditionDF* more = opened<frmFassAdditionDF>();
    chooseAll(more, QStringLiteral("further data-flow step"));
    {
        Timer t(QStringLiteral("further data-flow step: OK (save)"));
        press(more, "btnOk");
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    flows = &ui::dialog<frmFassSelDataFlows>();
    {
        Timer t(QStringLiteral("data-flow step again: open with the saved flows"));
        flows->initForm(runState().currentFassId, OpenMode::None);
    }
    out << QStringLiteral("  %1\n").arg(sizes(flows));
    {
        Timer t(QStringLiteral("data-flow step again: OK (save, data-store step opens)"));
        press(flows, "btnOk");
    }
    stores = opened<frmFassSelDataStores>();
    out << QStringLiteral("  %1\n").arg(sizes(stores));
    {
        Timer t(QStringLiteral("data-store step again: OK (save, further step opens)"));
        press(stores, "btnOk");
    }
    out << QStringLiteral("  saved: %1 data flows, %2 data stores, status %3\n")
                 .arg(count(QStringLiteral(
                     "select count(*) from RelationArchitectureDataflow where architectureSubsetID = ?")))
                 .arg(count(QStringLiteral(
                     "select count(*) from RelationArchitectureDatastore where architectureSubsetID = ?")))
                 .arg(count(
                     QStringLiteral("select status from ArchitectureSubset where architectureSubsetID = ?")));

    delete opened<frmFassSelDataFlows>();
    delete opened<frmFassSelDataStores>();
    delete opened<frmFassAdditionDF>();
    delete opened<frmFassSelTerminsActors>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    resetRunState();
}

} // namespace

int main(int argc, char** argv) {
    benchOffscreen();
    QApplication app(argc, argv);
    const QList<int> scales = benchScales(argc, argv);

    FakeMainWindow main;
    ScriptedBoxes boxes; // no box is expected; any that comes is reported below
    for (int scale : scales)
        runScale(scale);
    if (!boxes.ok()) {
        std::fprintf(stderr, "unexpected message boxes:\n%s\n", boxes.report().constData());
        return 1;
    }
    return 0;
}
