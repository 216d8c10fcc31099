// Deleting physical sub-sets from their dialog: the question asked before each deletion, the list
// loaded again after each answer, the dialog that stays open, the step windows of the sub-set
// closed first, and the refusals and failures that leave every row.
#include "UserInput.h"
#include "TestSupport.h"
#include "physical/PassStep.h"
#include "physical/WorkFixture.h"
#include "physical/frmPassDelete.h"
#include "platform/ui/DialogRegistry.h"
#include "shared/DatabaseSession.h"
#include "shared/RunState.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace {

template <class T> T* child(QWidget* w, const char* name) {
    T* found = w->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

const QString kFigyelem = QStringLiteral(" Figyelem ");
// Unlike the functional deletion's question, this title has no blanks around it.
const QString kTitle = QStringLiteral("Törlés megerősítése");
const QString kNothing = QStringLiteral(" Nincs törölhető fizikai szerkezet. ");
const QString kApostrophe = QStringLiteral("O'Neill hálózata");

QString question(const QString& name) {
    return QStringLiteral("Biztosan törölni szeretné a(z) '") + name + QStringLiteral("' fizikai szerkezetet ?");
}

// A step window of a physical sub-set, standing in for the real steps: it counts how it closes.
class ProbeStep : public PassStepWindow {
public:
    ProbeStep() : PassStepWindow(PassStep::SubSystems, QStringLiteral("Fizikai szerkezet")) {}
    bool open(qint16 passId) {
        if (!beginStep(passId))
            return false;
        showStep();
        return true;
    }
    int closings = 0;

protected:
    void stepClosing() override { ++closings; }
};

} // namespace

class PassDeleteTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<WorkFixture> fx_;
    std::unique_ptr<FakeMainWindow> main_;
    QSet<QString> rows7_; // the rows of "Elosztóhálózat"

    frmPassDelete* openDialog() {
        ui::dialog<frmPassDelete>().initForm();
        flushDeletes();
        return ui::existingDialog<frmPassDelete>();
    }
    static bool isOpen(frmPassDelete* d) {
        flushDeletes();
        return d && ui::existingDialog<frmPassDelete>() == d && d->isVisible();
    }
    static QComboBox* list(QWidget* d) { return child<QComboBox>(d, "cmbSource"); }
    static QStringList listed(QWidget* d) {
        QStringList names;
        for (int i = 0; i < list(d)->count(); ++i)
            names << list(d)->itemText(i);
        return names;
    }
    static QString description(QWidget* d) { return child<QPlainTextEdit>(d, "txtDescr")->toPlainText(); }
    static void clickDelete(QWidget* d) { input::clickOn(child<QPushButton>(d, "btnOk")); }

private slots:
    void init() {
        db_ = std::make_unique<TestDatabase>();
        fx_ = std::make_unique<WorkFixture>(*db_);
        main_ = std::make_unique<FakeMainWindow>();
        fx_->addFass("ArchA", "Water network", 9);
        rows7_ = fx_->addPhysicalSystem(7, "Elosztóhálózat", "ArchA");
        fx_->addPhysicalSystem(8, "Mérőhálózat", "ArchA");
        fx_->addPhysicalSystem(9, kApostrophe, "ArchA", 1);
        runState().currentPassId = 7;
        runState().currentPassName = QStringLiteral("Elosztóhálózat");
    }

    void cleanup() {
        delete ui::existingDialog<frmPassDelete>();
        main_.reset();
        fx_.reset();
        db_.reset();
    }

    void listsEverySubset() {
        ScriptedBoxes boxes;
        frmPassDelete* d = openDialog();
        QVERIFY2(boxes.ok(), boxes.report());
        QVERIFY(isOpen(d));
        QCOMPARE(d->windowTitle(), QStringLiteral("Fizikai szerkezet: Törlés"));
        QCOMPARE(child<QPushButton>(d, "btnOk")->text(), QStringLiteral("&Törlés"));
        QCOMPARE(child<QPushButton>(d, "btnExit")->text(), QStringLiteral("&Kilépés"));
        QCOMPARE(listed(d), (QStringList{"Elosztóhálózat", "Mérőhálózat", kApostrophe}));
        QCOMPARE(description(d), QStringLiteral("Description of Elosztóhálózat"));
        list(d)->setCurrentIndex(2);
        QCOMPARE(description(d), "Description of " + kApostrophe);
    }

    void nothingToDeleteClosesTheDialog() {
        db_->exec("DELETE FROM PhysicalSystem");
        ScriptedBoxes boxes;
        boxes.expect(kNothing, kFigyelem);
        frmPassDelete* d = openDialog();
        QVERIFY2(boxes.ok(), boxes.report());
        QVERIFY(!isOpen(d));
    }

    // Each answer reloads the list with its first entry current and its own description; Yes
    // deletes exactly the chosen sub-set's rows, also when it is the current one, whose key and
    // name stay in the run state. The question has Yes as its default button.
    void askedBeforeEachDeletion_data() {
        QTest::addColumn<int>("chosen");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("yes, the current one") << 0 << true << QStringList{"Mérőhálózat", kApostrophe};
        QTest::newRow("no") << 1 << false << QStringList{"Elosztóhálózat", "Mérőhálózat", kApostrophe};
        QTest::newRow("yes, a name with an apostrophe")
            << 2 << true << QStringList{"Elosztóhálózat", "Mérőhálózat"};
    }

    void askedBeforeEachDeletion() {
        QFETCH(int, chosen);
        QFETCH(bool, yes);
        QFETCH(QStringList, left);
        const QSet<QString> before = workRows();
        ScriptedBoxes boxes;
        frmPassDelete* d = openDialog();
        list(d)->setCurrentIndex(chosen);
        const QString name = list(d)->currentText();
        const QString id = db_->scalar("select physicalSystemID from PhysicalSystem where name = ?", {name});
        boxes.expect(question(name), kTitle, yes ? ui::Answer::Yes : ui::Answer::No);
        clickDelete(d);
        QVERIFY2(boxes.ok(), boxes.report());
        QCOMPARE(boxes.defaultButtons(), (QList<std::optional<ui::Answer>>{ui::Answer::Yes}));

        QCOMPARE(db_->count("select count(*) from PhysicalSystem where physicalSystemID = ?", {id}), yes ? 0 : 1);
        if (!yes)
            QCOMPARE(workRows(), before);
        else if (id == "7")
            QCOMPARE(workRows(), before - rows7_);
        QVERIFY(isOpen(d));
        QCOMPARE(listed(d), left);
        QCOMPARE(list(d)->currentIndex(), 0);
        QCOMPARE(description(d), "Description of " + left.first());
        QCOMPARE(runState().currentPassId, qint16(7));
        QCOMPARE(runState().currentPassName, QStringLiteral("Elosztóhálózat"));
    }

    // After the last deletion the dialog stays, says there is nothing left and cannot delete.
    void lastDeletionKeepsTheDialogOpen() {
        db_->exec("DELETE FROM PhysicalSystem WHERE physicalSystemID <> 8");
        ScriptedBoxes boxes;
        frmPassDelete* d = openDialog();
        boxes.expect(question("Mérőhálózat"), kTitle, ui::Answer::Yes);
        boxes.expect(kNothing, kFigyelem);
        clickDelete(d);
        QVERIFY2(boxes.ok(), boxes.report());
        QVERIFY(isOpen(d));
        QCOMPARE(listed(d), QStringList{});
        QCOMPARE(description(d), QString());
        QVERIFY(!child<QPushButton>(d, "btnOk")->isEnabled());
        QCOMPARE(db_->count("select count(*) from SubSystem where physicalSystemID = 8"), 0);
    }

    // The chosen name no longer names a sub-set (deleted with its functional sub-set meanwhile):
    // nothing is asked or deleted, and the list shows what is there.
    void nameGoneMeanwhileAsksNothing() {
        ScriptedBoxes boxes;
        frmPassDelete* d = openDialog();
        db_->exec("UPDATE PhysicalSystem SET name = 'Elosztó, átnevezve' WHERE physicalSystemID = 7");
        const QSet<QString> before = workRows();
        clickDelete(d);
        QVERIFY2(boxes.ok(), boxes.report());
        QCOMPARE(workRows(), before);
        QCOMPARE(listed(d), (QStringList{"Elosztó, átnevezve", "Mérőhálózat", kApostrophe}));
    }

    void failureDeletesNothing() {
        db_->exec("CREATE TRIGGER locked BEFORE DELETE ON SubSystem BEGIN SELECT RAISE(ABORT, 'locked'); END");
        const QSet<QString> before = workRows();
        ScriptedBoxes boxes;
        frmPassDelete* d = openDialog();
        boxes.expect(question("Elosztóhálózat"), kTitle, ui::Answer::Yes);
        clickDelete(d);
        QCOMPARE(boxes.shown().size(), 2);
        QVERIFY(boxes.shown()[1].startsWith(
            QStringLiteral(" Hiba | A törlés nem sikerült, az adatbázisból semmi sem törlődött. \r\n")));
        QCOMPARE(workRows(), before);
        QVERIFY(isOpen(d));
    }

    // A step window open on the sub-set is closed, without a question, before its rows go; a
    // step of another sub-set stays, and so does every step when the answer is No.
    void stepWindowsOfTheSubsetCloseFirst_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }

    void stepWindowsOfTheSubsetCloseFirst() {
        QFETCH(bool, yes);
        ScriptedBoxes boxes;
        QPointer<ProbeStep> mine = new ProbeStep;
        QPointer<ProbeStep> other = new ProbeStep;
        QVERIFY(mine->open(7));
        QVERIFY(other->open(8));
        frmPassDelete* d = openDialog();
        boxes.expect(question("Elosztóhálózat"), kTitle, yes ? ui::Answer::Yes : ui::Answer::No);
        clickDelete(d);
        QVERIFY2(boxes.ok(), boxes.report());
        flushDeletes();
        QCOMPARE(mine.isNull(), yes);
        QVERIFY(other && other->isVisible() && other->closings == 0);
        if (!yes)
            QVERIFY(mine->isVisible() && mine->closings == 0);
        QCOMPARE(db_->count("select count(*) from PhysicalSystem where physicalSystemID = 7"), yes ? 0 : 1);
        delete mine;
        delete other;
    }

    void exitForgetsTheNameAndKeepsTheKey() {
        main_->setMenuItemEnabled(QStringLiteral("menuDbLocat"), false);
        main_->setStatusPanelText(2, QStringLiteral("earlier text"));
        ScriptedBoxes boxes;
        frmPassDelete* d = openDialog();
        input::clickOn(child<QPushButton>(d, "btnExit"));
        QVERIFY2(boxes.ok(), boxes.report());
        QVERIFY(!isOpen(d));
        QCOMPARE(runState().currentPassId, qint16(7));
        QCOMPARE(runState().currentPassName, QString());
        QCOMPARE(main_->statusPanelText(2), QString());
        QVERIFY(main_->isMenuItemEnabled(QStringLiteral("menuDbLocat")));
    }
};

QTEST_MAIN(PassDeleteTest)
#include "tst_passdelete.moc"
