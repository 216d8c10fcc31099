// Opening a physical sub-set: the list each mode offers, what OK makes current and switches in
// the menu, the refusals of a sub-set deleted meanwhile or with a key the program cannot hold,
// and the menu items of the real main window that start the physical sub-set dialogs.
#include "UserInput.h"
#include "TestSupport.h"
#include "physical/frmPassDelete.h"
#include "physical/frmPassNew.h"
#include "physical/frmPassOpen.h"
#include "physical/PassRoute.h"
#include "physical/frmPassOverviewSubSys.h"
#include "platform/ui/DialogRegistry.h"
#include "shared/DatabaseSession.h"
#include "shared/RunState.h"
#include "shell/frmMain.h"

#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace {

// Finds a control by object name and type at any depth below w. A missing control ends the whole
// test program through qFatal, so callers use the result without a null check. Renaming a control
// in a form therefore stops the run instead of failing one test.
template <class T> T* child(QWidget* w, const char* name) {
    T* found = w->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// Reads the entries in display order, so a comparison with a list checks the sorting as well as
// the content. It works on the open, new and delete dialogs alike, because each has its list in
// cmbSource.
QStringList listed(QWidget* d) {
    auto* list = child<QComboBox>(d, "cmbSource");
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->itemText(i);
    return names;
}

// deleteLater only posts an event, and a test function does not return to the event loop in
// between. Sending the pending DeferredDelete events here makes closed dialogs really go before
// the next check.
void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

const QString kFigyelem = QStringLiteral(" Figyelem ");
const QString kNothing = QStringLiteral(" Nincs megnyitható fizikai szerkezet. ");
// The name has apostrophes in it, so a statement built by pasting it between quotes would break.
// Tests that select this sub-set cover that case.
const QString kApostrophe = QStringLiteral("Elosztó 'fő'");

} // namespace

class PassOpenTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<FakeMainWindow> main_;

    // A dialog that finds nothing to list closes itself during initForm. The flush lets that
    // deletion happen first, so the pointer is looked up afterwards and may be null; pass it to
    // isOpen before using it.
    frmPassOpen* openDialog(OpenMode mode) {
        ui::dialog<frmPassOpen>().initForm(mode);
        flushDeletes();
        return ui::existingDialog<frmPassOpen>();
    }
    // The pointer may be stale after a click on OK or Exit. It is compared with the registered
    // dialog first, and only a match is dereferenced, so a deleted dialog gives false.
    static bool isOpen(frmPassOpen* d) {
        flushDeletes();
        return d && ui::existingDialog<frmPassOpen>() == d && d->isVisible();
    }
    // The click may close the dialog, so afterwards d should only go through isOpen until that has
    // returned true.
    static void clickOk(QWidget* d) { input::clickOn(child<QPushButton>(d, "btnOk")); }

    // Nothing of the run state, the status bar or the menu has changed.
    void checkUntouched() {
        // These values are the ones init sets, so the two must be changed together. A failing
        // QCOMPARE returns from this helper only: the calling test is marked as failed but goes on
        // with its next line.
        QCOMPARE(runState().currentPassId, qint16(9));
        QCOMPARE(runState().currentPassName, QStringLiteral("Előző"));
        QCOMPARE(main_->statusPanelText(2), QStringLiteral("earlier text"));
        QVERIFY(main_->isMenuItemEnabled(QStringLiteral("menuDbLocat")));
    }

private slots:
    void init() {
        db_ = std::make_unique<TestDatabase>();
        main_ = std::make_unique<FakeMainWindow>();
        // The physical rows below refer to ArchA, so it goes in first. Its name is also the one
        // entry expected in the dialog for a new physical sub-set.
        db_->exec("INSERT INTO ArchitectureSubset VALUES ('ArchA', 'Vízhálózat', NULL, 9)");
        // The fourth value is the status: 3, 5, 6, 1 and 4 in the order of these rows, so just one
        // sub-set, Kész, has its data flows named. The keys are not in name order: sorting by key
        // would put Mérés (1) first.
        db_->exec("INSERT INTO PhysicalSystem VALUES (2, 'csatorna', NULL, 3, 'ArchA')");
        // The name is bound as a parameter, since its apostrophes would end a literal in the
        // statement.
        db_->exec("INSERT INTO PhysicalSystem VALUES (5, ?, 'Az elosztó leírása', 5, 'ArchA')", {kApostrophe});
        db_->exec("INSERT INTO PhysicalSystem VALUES (6, 'Kész', 'Elnevezett adatfolyamokkal', 6, 'ArchA')");
        db_->exec("INSERT INTO PhysicalSystem VALUES (1, 'Mérés', 'Mérőórák', 1, 'ArchA')");
        db_->exec("INSERT INTO PhysicalSystem VALUES (7, 'Tározó', 'Tárolók', 4, 'ArchA')");
        // Neither ArchX nor key 9 is among the rows above. A test can thus tell a value that was
        // left alone from one that was taken from the chosen row.
        runState().currentFassId = QStringLiteral("ArchX");
        runState().currentPassId = 9;
        runState().currentPassName = QStringLiteral("Előző");
        main_->setStatusPanelText(2, QStringLiteral("earlier text"));
    }

    // Runs after every data row, also after a failed one. The step windows and the dialog go
    // first, while the main window and the database still exist; the database goes last. Deleting
    // a null pointer does nothing, so a dialog that has already closed is no special case.
    void cleanup() {
        closePassSteps();
        delete ui::existingDialog<frmPassOpen>();
        main_.reset();
        db_.reset();
    }

    void listsPerMode_data() {
        QTest::addColumn<OpenMode>("mode");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("description"); // of the first one
        // The order is alphabetical without regard to case. A comparison by character code would
        // put the lower-case csatorna last.
        const QStringList unnamed{"csatorna", kApostrophe, "Mérés", "Tározó"};
        // The expected description is empty in each row because csatorna comes first in every mode
        // and its description is NULL.
        QTest::newRow("continuing leaves out named data flows") << OpenMode::Complete << unnamed << QString();
        QTest::newRow("editing lists all") << OpenMode::Modify
                                           << QStringList{"csatorna", kApostrophe, "Kész", "Mérés", "Tározó"}
                                           << QString();
        QTest::newRow("no mode lists all") << OpenMode::None
                                           << QStringList{"csatorna", kApostrophe, "Kész", "Mérés", "Tározó"}
                                           << QString();
    }

    void listsPerMode() {
        QFETCH(OpenMode, mode);
        QFETCH(QStringList, names);
        QFETCH(QString, description);
        ScriptedBoxes boxes;
        frmPassOpen* d = openDialog(mode);
        QVERIFY2(boxes.ok(), boxes.report());
        QVERIFY(isOpen(d));
        QCOMPARE(d->windowTitle(), QStringLiteral("Fizikai szerkezet: Megnyitás"));
        QCOMPARE(child<QPushButton>(d, "btnOk")->text(), QStringLiteral("&OK"));
        QCOMPARE(child<QPushButton>(d, "btnExit")->text(), QStringLiteral("&Kilép"));
        QCOMPARE(listed(d), names);
        auto* list = child<QComboBox>(d, "cmbSource");
        auto* descr = child<QPlainTextEdit>(d, "txtDescr");
        QCOMPARE(list->currentIndex(), 0);
        QCOMPARE(descr->toPlainText(), description);
        // Index 1 is the same sub-set in the short and the full list, as Kész is left out only
        // further down. One expected description therefore serves all modes.
        list->setCurrentIndex(1); // the name with apostrophes
        QCOMPARE(descr->toPlainText(), QStringLiteral("Az elosztó leírása"));
    }

    void nothingToOpenClosesTheDialog_data() {
        QTest::addColumn<OpenMode>("mode");
        QTest::addColumn<QString>("left"); // the rows that stay
        // The condition names the rows to keep. With "status = 6" only Kész stays, which this mode
        // does not list; with "0" the negated condition holds for every row and the table is
        // emptied.
        QTest::newRow("continuing, only named ones") << OpenMode::Complete << "status = 6";
        QTest::newRow("editing, none at all") << OpenMode::Modify << "0";
    }

    void nothingToOpenClosesTheDialog() {
        QFETCH(OpenMode, mode);
        QFETCH(QString, left);
        db_->exec("DELETE FROM PhysicalSystem WHERE NOT (" + left + ")");
        ScriptedBoxes boxes;
        // The box comes up while the dialog is being initialised, so it has to be scripted before
        // openDialog.
        boxes.expect(kNothing, kFigyelem);
        frmPassOpen* d = openDialog(mode);
        QVERIFY2(boxes.ok(), boxes.report());
        QVERIFY(!isOpen(d));
        checkUntouched();
    }

    // OK disables the database-location item and makes the chosen sub-set current without
    // writing the status bar; the functional sub-set stays as it was. Whatever its status, the
    // sub-set opens at its sub-system step and its status is left alone.
    void okMakesTheChosenSubsetCurrent_data() {
        QTest::addColumn<OpenMode>("mode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint16>("key");
        QTest::addColumn<QString>("status");
        // The expected status equals the one inserted by init, 5 here and 6 below, which shows
        // that opening writes no status back.
        QTest::newRow("continuing") << OpenMode::Complete << kApostrophe << qint16(5) << "5";
        QTest::newRow("editing one whose data flows are named") << OpenMode::Modify << "Kész" << qint16(6) << "6";
    }

    void okMakesTheChosenSubsetCurrent() {
        QFETCH(OpenMode, mode);
        QFETCH(QString, name);
        QFETCH(qint16, key);
        QFETCH(QString, status);
        ScriptedBoxes boxes;
        frmPassOpen* d = openDialog(mode);
        // On a combo box that cannot be edited, setCurrentText selects the entry with this text
        // and changes nothing when there is none. The name must therefore be in the list of the
        // mode under test.
        child<QComboBox>(d, "cmbSource")->setCurrentText(name);
        clickOk(d);
        QVERIFY2(boxes.ok(), boxes.report());
        QVERIFY(!isOpen(d));
        QCOMPARE(runState().currentPassId, key);
        QCOMPARE(runState().currentPassName, name);
        QCOMPARE(main_->statusPanelText(2), QStringLiteral("earlier text"));
        QVERIFY(!main_->isMenuItemEnabled(QStringLiteral("menuDbLocat")));
        QCOMPARE(runState().currentFassId, QStringLiteral("ArchX"));
        QCOMPARE(db_->scalar("select status from PhysicalSystem where physicalSystemID = ?", {key}), status);
        // The step window has to be open on the chosen key, not merely exist, so its own passId is
        // compared too.
        frmPassOverviewSubSys* step = ui::existingDialog<frmPassOverviewSubSys>();
        QVERIFY(step && step->isVisible());
        QCOMPARE(step->passId(), key);
    }

    // The chosen sub-set was deleted while the dialog was open: nothing changes, and the list
    // shows what is left; with nothing left the dialog closes.
    void subsetDeletedMeanwhile_data() {
        QTest::addColumn<QString>("deleted");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("others left") << "physicalSystemID = 6" << QStringList{"csatorna", kApostrophe, "Mérés", "Tározó"};
        // The text is used as a WHERE condition, so "1" deletes every row.
        QTest::newRow("none left") << "1" << QStringList{};
    }

    void subsetDeletedMeanwhile() {
        QFETCH(QString, deleted);
        QFETCH(QStringList, left);
        ScriptedBoxes boxes;
        frmPassOpen* d = openDialog(OpenMode::Modify);
        // Index 2 is Kész only in the full list of Modify; in Complete it would be Mérés.
        child<QComboBox>(d, "cmbSource")->setCurrentIndex(2); // Kész
        db_->exec("DELETE FROM PhysicalSystem WHERE " + deleted);
        boxes.expect(QStringLiteral(" A(z) 'Kész' fizikai szerkezet időközben törlődött, nem nyitható meg. "), kFigyelem);
        // With no row left a second box follows the first, and the dialog closes. With others left
        // the dialog stays open on the refreshed list.
        if (left.isEmpty())
            boxes.expect(kNothing, kFigyelem);
        clickOk(d);
        QVERIFY2(boxes.ok(), boxes.report());
        checkUntouched();
        QCOMPARE(isOpen(d), !left.isEmpty());
        if (!left.isEmpty())
            QCOMPARE(listed(d), left);
    }

    void keyBeyondSixteenBitsIsRefused() {
        // The table accepts 40000, but the current key is a qint16, where it would turn into 40000
        // - 65536 = -25536. Status 1 keeps the row in the list for continuing, so the refusal
        // comes from OK and not from the list.
        db_->exec("INSERT INTO PhysicalSystem VALUES (40000, 'Nagy kulcs', NULL, 1, 'ArchA')");
        ScriptedBoxes boxes;
        frmPassOpen* d = openDialog(OpenMode::Complete);
        child<QComboBox>(d, "cmbSource")->setCurrentText(QStringLiteral("Nagy kulcs"));
        boxes.expect(QStringLiteral(" A(z) 'Nagy kulcs' fizikai szerkezet nem nyitható meg: a kulcsa (40000) nem "
                                    "esik 1 és 32767 közé. "),
                     QStringLiteral(" Hiba "));
        clickOk(d);
        QVERIFY2(boxes.ok(), boxes.report());
        checkUntouched();
        QVERIFY(isOpen(d));
    }

    void exitForgetsTheNameAndKeepsTheKey() {
        // The item is enabled in the fake window to begin with, as checkUntouched relies on.
        // Disabling it first makes the last check prove that Exit enables it.
        main_->setMenuItemEnabled(QStringLiteral("menuDbLocat"), false);
        ScriptedBoxes boxes;
        frmPassOpen* d = openDialog(OpenMode::Modify);
        input::clickOn(child<QPushButton>(d, "btnExit"));
        QVERIFY2(boxes.ok(), boxes.report());
        QVERIFY(!isOpen(d));
        QCOMPARE(runState().currentPassId, qint16(9));
        QCOMPARE(runState().currentPassName, QString());
        QCOMPARE(main_->statusPanelText(2), QString());
        QVERIFY(main_->isMenuItemEnabled(QStringLiteral("menuDbLocat")));
    }

    // The physical sub-set items of the real main window open their dialogs, the two opening
    // items each with its own list; choosing one again leaves the one dialog, initialised anew.
    void menuItemsOpenTheirDialogs_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QStringList>("names");
        const QStringList all{"csatorna", kApostrophe, "Kész", "Mérés", "Tározó"};
        QTest::newRow("new") << "menuNewPA" << "frmPassNew" << QStringList{"Vízhálózat"};
        QTest::newRow("continue") << "menuOpenPA_complete" << "frmPassOpen"
                                  << QStringList{"csatorna", kApostrophe, "Mérés", "Tározó"};
        QTest::newRow("edit") << "menuOpenPA_modify" << "frmPassOpen" << all;
        QTest::newRow("delete") << "menuDelPA" << "frmPassDelete" << all;
    }

    void menuItemsOpenTheirDialogs() {
        QFETCH(QString, item);
        QFETCH(QString, dialog);
        QFETCH(QStringList, names);
        // The fake main window goes before the real one is created, so that only frmMain is there
        // when the items are triggered. The later reset in cleanup then has nothing to do.
        main_.reset();
        ScriptedBoxes boxes;
        frmMain window;
        window.show();
        // The second round chooses the item again with the dialog still open. Had the list been
        // filled without being emptied, it would show 10 names instead of 5.
        for (int round = 0; round < 2; ++round) {
            window.menuItem(item)->trigger();
            flushDeletes();
            QList<QWidget*> shown;
            // All widgets of the application are searched, so a second visible dialog of the same
            // name would be counted wherever its parent is.
            for (QWidget* w : QApplication::allWidgets())
                if (w->objectName() == dialog && w->isVisible())
                    shown << w;
            QCOMPARE(shown.size(), 1);
            QCOMPARE(listed(shown[0]), names);
        }
        QVERIFY2(boxes.ok(), boxes.report());
        // cleanup deletes only the opening dialog, so these two are deleted here. For a row that
        // did not open one, the pointer is null and the delete does nothing.
        delete ui::existingDialog<frmPassNew>();
        delete ui::existingDialog<frmPassDelete>();
    }
};

// Supplies main with an application object for the widgets. The moc output is included below
// because the Q_OBJECT class is defined in this source file and has no header.
QTEST_MAIN(PassOpenTest)
#include "tst_passopen.moc"
