/*
 * Shows a small edit dialog through ui::runModal and checks what comes back when a script, or in
 * the last test a timer, answers it. A ScriptedDialogs object is set up before runModal with the
 * object names it should meet and an action for each; its ok() and report() are read afterwards.
 * runModal calls the dialog's opening() before showing it and returns true only for an accepted
 * dialog in these tests. The cases also cover scripts that do not fit the dialog and an opening
 * that throws.
 */
#include "UserInput.h"
#include "TestSupport.h"
#include "platform/ui/ModalRunner.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// An edit dialog of the usual shape: a name and a combo filled at opening, OK only with a name.
class NameDialog : public ui::ModalDialog {
public:
    // The object names matter: scripts match the dialog by frmName and find its buttons by cmdOK
    // and cmdCancel. The widgets have the dialog as parent, which deletes them.
    NameDialog() {
        setObjectName(QStringLiteral("frmName"));
        auto* layout = new QVBoxLayout(this);
        txtName = new QLineEdit(this);
        txtName->setObjectName(QStringLiteral("txtName"));
        cmbPlace = new QComboBox(this);
        cmbPlace->setObjectName(QStringLiteral("cmbPlace"));
        auto* ok = new QPushButton(QStringLiteral("&OK"), this);
        ok->setObjectName(QStringLiteral("cmdOK"));
        auto* cancel = new QPushButton(QStringLiteral("&Kilép"), this);
        cancel->setObjectName(QStringLiteral("cmdCancel"));
        // The casts give the braced list a single element type, which the loop needs.
        for (QWidget* w : {static_cast<QWidget*>(txtName), static_cast<QWidget*>(cmbPlace), static_cast<QWidget*>(ok),
                           static_cast<QWidget*>(cancel)})
            layout->addWidget(w);
        // With an empty name OK returns without closing, so the dialog stays open.
        connect(ok, &QPushButton::clicked, this, [this] {
            if (txtName->text().isEmpty())
                return;
            // The only place where the dialog writes name, and it comes before accept(), so a
            // cancelled dialog leaves the caller's value as it was.
            name = txtName->text();
            accept();
        });
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    }
    void opening() override {
        // Counted before the possible throw, so a failed opening counts too.
        ++openings;
        if (failOpening)
            throw std::runtime_error("no list");
        // The same dialog can be opened again; without clearing, the two places would be four the
        // second time.
        cmbPlace->clear();
        cmbPlace->addItems(places);
        // Shows the name handed in and discards text left over from an earlier showing.
        txtName->setText(name);
    }

    QLineEdit* txtName;
    QComboBox* cmbPlace;
    QString name;
    QStringList places{QStringLiteral("undefined"), QStringLiteral("Pécs")};
    int openings = 0;
    bool failOpening = false;
};

} // namespace

class TestModalRunner : public QObject {
    Q_OBJECT

private slots:
    void scriptAnswersAnOpenedDialog_data();
    void scriptAnswersAnOpenedDialog();
    void scriptFaultsAreReported();
    void failedOpeningShowsNothing();
    void eachShowingStartsUnanswered();
    void withoutScriptTheDialogRunsModally();
};

// An empty button name means closing the window itself. The two cancelling rows type a new name
// too, and still expect the old one back.
void TestModalRunner::scriptAnswersAnOpenedDialog_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("name");

    QTest::newRow("OK with a name") << QStringLiteral("Tároló") << QStringLiteral("cmdOK") << true << QStringLiteral("Tároló");
    QTest::newRow("cancel keeps the name handed in") << QStringLiteral("Tároló") << QStringLiteral("cmdCancel") << false
                                                     << QStringLiteral("régi");
    QTest::newRow("close box counts as cancel") << QStringLiteral("Tároló") << QString() << false << QStringLiteral("régi");
}

void TestModalRunner::scriptAnswersAnOpenedDialog() {
    QFETCH(QString, typed);
    QFETCH(QString, button);
    QFETCH(bool, accepted);
    QFETCH(QString, name);

    NameDialog dialog;
    dialog.name = QStringLiteral("régi");
    ScriptedDialogs dialogs;
    // Registered before runModal, which calls it while the dialog is up and returns only after the
    // answer.
    dialogs.expect(QStringLiteral("frmName"), [&](ui::ModalDialog& d) {
        // The dialog is opened and shown before the script sees it.
        QCOMPARE(&d, &dialog);
        QVERIFY(d.isVisible());
        QCOMPARE(dialog.cmbPlace->count(), 2);
        QCOMPARE(dialog.txtName->text(), QStringLiteral("régi"));
        dialog.txtName->setText(typed);
        if (button.isEmpty())
            d.close();
        else
            clickButton(d, button);
    });
    QCOMPARE(ui::runModal(dialog), accepted);
    // Checked besides the result, because a cancelled dialog and a script fault both make runModal
    // return false.
    QVERIFY2(dialogs.ok(), dialogs.report());
    QCOMPARE(dialog.name, name);
    QVERIFY(!dialog.isVisible());
}

void TestModalRunner::scriptFaultsAreReported() {
    // Reused by the blocks below with its name still empty; each block has its own script object,
    // so faults do not carry over.
    NameDialog dialog;
    {
        // OK without a name does nothing, so the dialog stays open: the script is at fault.
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("frmName"), [](ui::ModalDialog& d) { clickButton(d, QStringLiteral("cmdOK")); });
        QVERIFY(!ui::runModal(dialog));
        QVERIFY(!dialogs.ok());
        QVERIFY(dialogs.report().contains("left open"));
        QVERIFY(!dialog.isVisible());
    }
    {
        ScriptedDialogs dialogs;
        // Nothing is expected here, so the dialog is reported by name and runModal returns false
        // instead of waiting for an answer.
        QVERIFY(!ui::runModal(dialog));
        QVERIFY(dialogs.report().contains("unexpected dialog frmName"));
    }
    {
        ScriptedDialogs dialogs;
        // The action of another dialog must not run on this one, hence the failure inside it.
        dialogs.expect(QStringLiteral("frmOther"), [](ui::ModalDialog&) { QFAIL("wrong dialog answered"); });
        QVERIFY(!ui::runModal(dialog));
        QVERIFY(dialogs.report().contains("expected dialog frmOther but got frmName"));
    }
    {
        ScriptedDialogs dialogs;
        // runModal is not called here, so the expectation stays unused, and that alone makes ok()
        // false.
        dialogs.expect(QStringLiteral("frmName"), [](ui::ModalDialog&) {});
        QVERIFY(!dialogs.ok());
        QVERIFY(dialogs.report().contains("never shown frmName"));
    }
}

void TestModalRunner::failedOpeningShowsNothing() {
    NameDialog dialog;
    dialog.failOpening = true;
    ScriptedDialogs dialogs;
    // The exception from opening() passes through runModal to the caller, before the dialog is
    // shown.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, ui::runModal(dialog));
    QVERIFY(!dialog.isVisible());
    QVERIFY2(dialogs.ok(), dialogs.report()); // the script never saw it
}

void TestModalRunner::eachShowingStartsUnanswered() {
    NameDialog dialog;
    ScriptedDialogs dialogs;
    // The two expectations have the same name and are used up in order, one for each showing.
    dialogs
        .expect(QStringLiteral("frmName"),
                [&](ui::ModalDialog& d) {
                    dialog.txtName->setText(QStringLiteral("A"));
                    clickButton(d, QStringLiteral("cmdOK"));
                })
        .expect(QStringLiteral("frmName"), [](ui::ModalDialog& d) { d.close(); });
    QVERIFY(ui::runModal(dialog));
    // The first showing was accepted. That result must not linger, or closing the second one would
    // return true.
    QVERIFY(!ui::runModal(dialog));
    QCOMPARE(dialog.openings, 2);
    QVERIFY2(dialogs.ok(), dialogs.report());
}

void TestModalRunner::withoutScriptTheDialogRunsModally() {
    NameDialog dialog;
    bool wasModal = false;
    // Queued before runModal because that call blocks: the timer fires inside the dialog's own
    // event loop. No script object exists in this test.
    QTimer::singleShot(0, &dialog, [&] {
        // Noted while the dialog is up, since none of this can be seen once runModal has returned.
        wasModal = dialog.isVisible() && dialog.isModal() && QApplication::activeModalWidget() == &dialog;
        dialog.txtName->setText(QStringLiteral("B"));
        input::clickOn(dialog.findChild<QPushButton*>(QStringLiteral("cmdOK")));
    });
    QVERIFY(ui::runModal(dialog));
    QVERIFY(wasModal);
    QCOMPARE(dialog.name, QStringLiteral("B"));
}

QTEST_MAIN(TestModalRunner)
#include "tst_modalrunner.moc"
