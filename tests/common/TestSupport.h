#pragma once

#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRunner.h"
#include "shared/MainWindowLink.h"

#include <QHash>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <optional>

// Answers message boxes in place of a person. Each expected box names its text, its title as
// shown and the answer; a box that was not expected, or one that differs, is recorded as a
// failure and answered with No / Cancel / Ok. Check ok() at the end of the test.
class ScriptedBoxes {
public:
    ScriptedBoxes();
    ~ScriptedBoxes();
    ScriptedBoxes& expect(const QString& text, const QString& title, ui::Answer answer = ui::Answer::Ok);
    // Every expected box came, in order, and no other.
    bool ok() const { return failures_.isEmpty() && expected_.empty(); }
    QByteArray report() const;
    const QStringList& shown() const { return shown_; } // "title|text" of every box, in order
    // The default button each box was given, in the same order.
    const QList<std::optional<ui::Answer>>& defaultButtons() const { return defaults_; }

private:
    struct Box {
        QString text, title;
        ui::Answer answer;
    };
    std::deque<Box> expected_;
    QStringList failures_;
    QStringList shown_;
    QList<std::optional<ui::Answer>> defaults_;
};

// Answers the modal dialogs (ui::runModal) in place of a person. Each expected dialog names its
// objectName and an action that plays the user: it finds the controls, fills them and presses OK
// or cancel (clickButton). runModal then returns whether the dialog was accepted. A dialog that
// was not expected, one with another name, or one that the action leaves open is recorded as a
// failure and cancelled. Check ok() at the end of the test.
class ScriptedDialogs {
public:
    using Action = std::function<void(ui::ModalDialog& dialog)>;
    ScriptedDialogs();
    ~ScriptedDialogs();
    ScriptedDialogs& expect(const QString& objectName, Action action);
    bool ok() const { return failures_.isEmpty() && expected_.empty(); }
    QByteArray report() const;
    const QStringList& shown() const { return shown_; } // objectName of every dialog, in order

private:
    struct Step {
        QString name;
        Action action;
    };
    std::deque<Step> expected_;
    QStringList failures_;
    QStringList shown_;
};

// Clicks the button of that objectName inside parent with the mouse at its middle, through its
// window (input::clickOn); a test failure when there is none, or it is hidden, disabled or covered.
void clickButton(QWidget& parent, const QString& name);

// Stands in for the main window: remembers panel texts and menu states, shows child dialogs as
// plain windows.
class FakeMainWindow : public MainWindowLink {
public:
    FakeMainWindow();
    ~FakeMainWindow() override;

    void setStatusPanelText(int panel, const QString& text) override { panels[panel] = text; }
    QString statusPanelText(int panel) const override { return panels.value(panel); }
    bool isStatusBarVisible() const override { return statusBarVisible; }
    void setStatusBarVisible(bool visible) override {
        statusBarVisible = visible;
        ++statusBarToggles;
    }
    void setMenuItemEnabled(const QString& name, bool enabled) override { enabled_[name] = enabled; }
    bool isMenuItemEnabled(const QString& name) const override { return enabled_.value(name, true); }
    bool isMenuItemChecked(const QString& name) const override { return checked.value(name, name == QLatin1String("menuVis")); }
    void showChild(QWidget* dialog) override;
    void moveChild(QWidget* dialog, int left, int top) override;
    void closeChild(QWidget* dialog) override;
    QWidget* widget() override { return nullptr; }

    QHash<int, QString> panels;
    QHash<QString, bool> checked;
    bool statusBarVisible = true;
    int statusBarToggles = 0;

private:
    QHash<QString, bool> enabled_;
};

// A fresh database file made by the database builder in a temporary folder, opened as the
// current database with a clean run state. The program folder points at the same folder.
class TestDatabase {
public:
    explicit TestDatabase(int scale = 1);
    ~TestDatabase();
    QString path() const { return path_; }
    QString folder() const { return dir_.path(); }
    // Runs a statement on the current database (fixture set-up).
    void exec(const QString& sql, const QVariantList& params = {});
    // The first column of the first row of a query, as text ("" when there is no row).
    QString scalar(const QString& sql, const QVariantList& params = {});
    int count(const QString& sql, const QVariantList& params = {});

private:
    QTemporaryDir dir_;
    QString path_;
};

// Resets the run state to its start values and closes the current database.
void resetRunState();
