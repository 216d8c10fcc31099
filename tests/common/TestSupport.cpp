/*
 * Test helpers that stand in for the user and the main window and supply a database. The two
 * scripted classes install a responder in the ui layer; it takes the expected entries from the
 * front of a queue and notes mismatches as text, so a test fails only if it checks ok() or
 * report() itself. The fake window registers itself for its lifetime, and the test database
 * replaces the global run state, so two of them cannot be used side by side.
 */
#include "TestSupport.h"

#include "DbBuilder.h"
#include "platform/os/Os.h"
#include "shared/DatabaseSession.h"
#include "shared/RunState.h"

#include "UserInput.h"

#include <QAbstractButton>
#include <QTest>
#include <QWidget>

ScriptedBoxes::ScriptedBoxes() {
    ui::setRequestResponder([this](const ui::BoxRequest& request) {
        const QString& text = request.text;
        const QString& title = request.title;
        const ui::Buttons buttons = request.buttons;
        shown_ << title + u'|' + text;
        defaults_.push_back(request.defaultButton);
        // The fallback is the most cautious answer the box offers: Ok for a box with just that
        // button, No for Yes/No, Cancel for the rest.
        const ui::Answer fallback = buttons == ui::Buttons::Ok ? ui::Answer::Ok
                                    : buttons == ui::Buttons::YesNo ? ui::Answer::No
                                                                    : ui::Answer::Cancel;
        if (expected_.empty()) {
            failures_ << QStringLiteral("unexpected box [%1] \"%2\"").arg(title, text);
            return fallback;
        }
        const Box box = expected_.front();
        // The entry is used up even when the box differs, so one wrong box gives one failure and
        // the next box is compared with the next entry.
        expected_.pop_front();
        if (box.text != text || box.title != title) {
            failures_ << QStringLiteral("expected box [%1] \"%2\" but got [%3] \"%4\"").arg(box.title, box.text, title, text);
            return fallback;
        }
        return box.answer;
    });
}

ScriptedBoxes::~ScriptedBoxes() { ui::setResponder({}); }

ScriptedBoxes& ScriptedBoxes::expect(const QString& text, const QString& title, ui::Answer answer) {
    expected_.push_back({text, title, answer});
    return *this;
}

// Recorded failures come first, then the entries still queued; the result is empty exactly when
// ok() is true.
QByteArray ScriptedBoxes::report() const {
    QStringList lines = failures_;
    for (const Box& box : expected_)
        lines << QStringLiteral("box never shown [%1] \"%2\"").arg(box.title, box.text);
    return lines.join(u'\n').toUtf8();
}

ScriptedDialogs::ScriptedDialogs() {
    ui::setModalResponder([this](ui::ModalDialog& dialog) {
        const QString name = dialog.objectName();
        shown_ << name;
        if (expected_.empty()) {
            failures_ << QStringLiteral("unexpected dialog %1").arg(name);
            return false;
        }
        // The step is copied and removed before its action runs, because the action may open a
        // further modal dialog, which enters this responder again and must find the next step in
        // front.
        const Step step = expected_.front();
        expected_.pop_front();
        if (step.name != name) {
            failures_ << QStringLiteral("expected dialog %1 but got %2").arg(step.name, name);
            return false;
        }
        step.action(dialog);
        if (dialog.isVisible()) {
            failures_ << QStringLiteral("dialog %1 left open").arg(name);
            return false;
        }
        return dialog.result() == QDialog::Accepted;
    });
}

ScriptedDialogs::~ScriptedDialogs() { ui::setModalResponder({}); }

ScriptedDialogs& ScriptedDialogs::expect(const QString& objectName, Action action) {
    expected_.push_back({objectName, std::move(action)});
    return *this;
}

QByteArray ScriptedDialogs::report() const {
    QStringList lines = failures_;
    for (const Step& step : expected_)
        lines << QStringLiteral("dialog never shown %1").arg(step.name);
    return lines.join(u'\n').toUtf8();
}

void clickButton(QWidget& parent, const QString& name) {
    auto* button = parent.findChild<QAbstractButton*>(name);
    // On failure the macro returns from this helper, not from the calling test, which carries on.
    QVERIFY2(button, qPrintable(QStringLiteral("no button %1").arg(name)));
    input::clickOn(button);
}

FakeMainWindow::FakeMainWindow() { setMainWindow(this); }
FakeMainWindow::~FakeMainWindow() {
    // Unregisters only itself, so a window registered later stays in place.
    if (mainWindow() == this)
        setMainWindow(nullptr);
}
void FakeMainWindow::showChild(QWidget* dialog) { dialog->show(); }
void FakeMainWindow::moveChild(QWidget* dialog, int left, int top) { dialog->move(left, top); }
void FakeMainWindow::closeChild(QWidget* dialog) { dialog->close(); }

void resetRunState() {
    RunState& s = runState();
    s.currentDb.reset();
    s.configFilePath.clear();
    s.databasePath.clear();
    s.currentFassId.clear();
    s.currentFassName.clear();
    s.currentPassId = 0;
    s.currentPassName.clear();
}

TestDatabase::TestDatabase(int scale) {
    // Drops any database left open by an earlier test before the new file is built and opened.
    resetRunState();
    path_ = dir_.filePath(QStringLiteral("velmo_s.mdb"));
    dbbuild::buildDatabase(path_, scale);
    os::setProgramFolder(dir_.path());
    openDatabase(path_);
}

TestDatabase::~TestDatabase() {
    // Closes the database first, since the temporary folder is removed only after this body, when
    // dir_ is destroyed.
    resetRunState();
    os::setProgramFolder(QString());
}

void TestDatabase::exec(const QString& sql, const QVariantList& params) { currentDb().executeRaw(sql, params); }

QString TestDatabase::scalar(const QString& sql, const QVariantList& params) {
    db::Recordset rs = currentDb().openRecordset(sql, params);
    // A null field also comes back as an empty string, so it looks the same as no row.
    return rs.eof() ? QString() : rs.field(0).toString();
}

// Reads the number in the first field, not the number of rows: a query yielding "12" gives 12, and
// no row or non-numeric text gives 0.
int TestDatabase::count(const QString& sql, const QVariantList& params) { return scalar(sql, params).toInt(); }
