// A new user's first physical sub-set, through the real main window and the real dialogs: named
// from the menu on a complete functional sub-set, three sub-systems added with their locations,
// one changed and one deleted, the program quit and started again on the same file, and the work
// continued from the menu with the two sub-systems that remain, as the file itself shows.
#include "TestSupport.h"
#include "physical/PassRoute.h"
#include "physical/frmPassNew.h"
#include "physical/frmPassOpen.h"
#include "physical/frmPassOverviewSubSys.h"
#include "physical/frmPassOverviewSubSysData.h"
#include "platform/ui/DialogRegistry.h"
#include "platform/ui/Grid.h"
#include "shared/DatabaseSession.h"
#include "shared/LeavingStep.h"
#include "shared/RunState.h"
#include "shell/frmMain.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

namespace {

// Objects given to deleteLater() go away when their event is handled. The test does not return to
// an event loop between its steps, so it has to deliver these events itself.
void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Pending deletions are carried out first, so a dialog that has just closed is not found again. A
// hidden dialog counts as absent, and null is returned for both cases.
template <class T> T* shown() {
    flushDeletes();
    T* dialog = ui::existingDialog<T>();
    return dialog && dialog->isVisible() ? dialog : nullptr;
}

// Returns the action for later use. It captures by value because it runs when the dialog opens,
// after the temporary strings passed in are gone. The location is typed, so it need not be in the
// list yet.
ScriptedDialogs::Action typeAndOk(const QString& name, const QString& location) {
    return [=](ui::ModalDialog& dialog) {
        dialog.findChild<QLineEdit*>("txtName")->setText(name);
        dialog.findChild<QComboBox*>("cmbLocation")->setEditText(location);
        clickButton(dialog, "cmdOK");
    };
}

ui::Grid* gridOf(QWidget* step) {
    return step->findChild<ui::Grid*>("dbgSubSys");
}

// Row 0 is left out, here and in chooseRow. A grid without data rows gives an empty list.
QStringList gridRows(ui::Grid* grid) {
    QStringList rows;
    for (int r = 1; r < grid->rows(); ++r)
        rows << grid->textMatrix(r, kSubSystemNameCol) + u'|' + grid->textMatrix(r, kSubSystemLocationCol);
    return rows;
}

// Makes the row of the sub-system with that name the grid's current row.
bool chooseRow(ui::Grid* grid, const QString& name) {
    for (int r = 1; r < grid->rows(); ++r)
        if (grid->textMatrix(r, kSubSystemNameCol) == name) {
            grid->setRow(r);
            return true;
        }
    return false;
}

// Apostrophes and accented letters are in the name on purpose: it passes through the insert, the
// message, the status bar and the file, and has to come out unchanged.
const QString kName = QStringLiteral("Elosztó 'fő' hálózat");

} // namespace

// A single long test, because each stage needs what the one before it has written.
class PassEndToEndTest : public QObject {
    Q_OBJECT
private slots:
    void aNewSubsetSurvivesARestart() {
        TestDatabase db;
        db.exec("INSERT INTO ArchitectureSubset VALUES ('ArchW', 'Vízhálózat', 'A teljes vízhálózat', 9)");
        ScriptedBoxes boxes;
        ScriptedDialogs dialogs;
        // What must be left after the change and the deletion, compared once before quitting and
        // once after the restart.
        const QStringList remaining{"Mérőakna|Völgy", "Szivattyúház 2|Domb"};
        qint16 key = 0;
        {
            // The block ends the life of the first window before the restart, so nothing can be
            // carried over through it.
            frmMain window;
            window.resize(1024, 768);
            window.show();
            window.menuItem("menuNewPA")->trigger();
            auto* naming = shown<frmPassNew>();
            QVERIFY(naming);
            QCOMPARE(naming->findChild<QComboBox*>("cmbSource")->currentText(), QStringLiteral("Vízhálózat"));
            naming->findChild<QLineEdit*>("txtPassName")->setText(kName);
            naming->findChild<QPlainTextEdit*>("txtPassDescr")->setPlainText("Első próba");
            // The message box blocks until answered, so the answer must be in place before the
            // click.
            boxes.expect("Új fizikai szerkezet beállítva: " + kName, "OK");
            clickButton(*naming, "btnOk");
            QVERIFY2(boxes.ok(), boxes.report());

            auto* step = shown<frmPassOverviewSubSys>();
            QVERIFY(step);
            QVERIFY(!shown<frmPassNew>());
            // Kept to show after the restart that the same sub-set is opened again, and not just
            // one of the same name.
            key = step->passId();
            QCOMPARE(runState().currentPassId, key);
            QCOMPARE(window.statusPanelText(2), "Current Phys. Spec. Sys.: \"" + kName + "\" ");

            // The three answers are queued in advance; each click on cmdNew below opens one dialog
            // and uses up one of them.
            dialogs.expect("frmModifySubSystem", typeAndOk("Szivattyúház", "Domb"));
            dialogs.expect("frmModifySubSystem", typeAndOk("Víztorony", "Domb"));
            dialogs.expect("frmModifySubSystem", typeAndOk("Mérőakna", "Völgy"));
            for (int i = 0; i < 3; ++i)
                clickButton(*step, "cmdNew");
            // The rows are in order of name, not of entry: "Víztorony" was added second and stands
            // last.
            QCOMPARE(gridRows(gridOf(step)), (QStringList{"Mérőakna|Völgy", "Szivattyúház|Domb", "Víztorony|Domb"}));

            QVERIFY(chooseRow(gridOf(step), "Szivattyúház"));
            dialogs.expect("frmModifySubSystem", typeAndOk("Szivattyúház 2", "Domb"));
            clickButton(*step, "btnModify");
            // The row is looked up by name again, since changing a name can move rows in the
            // sorted grid.
            QVERIFY(chooseRow(gridOf(step), "Víztorony"));
            boxes.expect(kDeleteSubSystemQuestion, kDeleteSubSystemTitle, ui::Answer::Yes);
            clickButton(*step, "btnDelete");
            QCOMPARE(gridRows(gridOf(step)), remaining);
            QVERIFY2(dialogs.ok(), dialogs.report());

            boxes.expect("Valóban kilép?", "Megerősítés", ui::Answer::Yes);
            window.menuItem("menuQuit")->trigger();
            QVERIFY2(boxes.ok(), boxes.report());
            // Quitting has to close both the database and the open step; the restart below depends
            // on the file being released.
            QVERIFY(!hasDatabase());
            QVERIFY(!shown<frmPassOverviewSubSys>());
        }

        // Started again on the same file.
        resetRunState();
        // With the run state reset before this, the key and the name can come from nowhere but the
        // file.
        openDatabase(db.path());
        {
            frmMain window;
            window.resize(1024, 768);
            window.show();
            window.menuItem("menuOpenPA_complete")->trigger();
            auto* opening = shown<frmPassOpen>();
            QVERIFY(opening);
            QCOMPARE(opening->findChild<QComboBox*>("cmbSource")->currentText(), kName);
            QCOMPARE(opening->findChild<QPlainTextEdit*>("txtDescr")->toPlainText(), QStringLiteral("Első próba"));
            clickButton(*opening, "btnOk");
            auto* step = shown<frmPassOverviewSubSys>();
            QVERIFY(step);
            QCOMPARE(step->passId(), key);
            QCOMPARE(gridRows(gridOf(step)), remaining);
            // The menu item is blocked while the step is open and comes back once it has been
            // left. The key of the current sub-set survives leaving.
            QVERIFY(!window.isMenuItemEnabled("menuDbLocat"));

            boxes.expect(kConfirmExitText, kConfirmExitTitle, ui::Answer::Yes);
            clickButton(*step, "btnQuit");
            QVERIFY2(boxes.ok(), boxes.report());
            QVERIFY(window.isMenuItemEnabled("menuDbLocat"));
            QCOMPARE(runState().currentPassId, key);
        }
        // The database is closed before another process opens the same file.
        closeDatabase();

        // The file says the same to the SQLite shell, where there is one.
        const QString shell = QStandardPaths::findExecutable("sqlite3");
        // Without the shell the test ends here as passed, with its earlier checks done.
        if (shell.isEmpty())
            return;
        // An independent program reads the file, which shows that the work was really committed.
        // The join repeats the sub-set's name and status for each sub-system, so two lines are
        // expected.
        QProcess sqlite;
        sqlite.start(shell, {db.path(), QStringLiteral("select p.name || ';' || p.status || ';' || s.name || ';' || "
                                                       "s.location from PhysicalSystem p join SubSystem s using "
                                                       "(physicalSystemID) order by s.name;")});
        QVERIFY(sqlite.waitForFinished(30000));
        QCOMPARE(QString::fromUtf8(sqlite.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts),
                 (QStringList{kName + ";1;Mérőakna;Völgy", kName + ";1;Szivattyúház 2;Domb"}));
    }
};

QTEST_MAIN(PassEndToEndTest)
#include "tst_passendtoend.moc"
