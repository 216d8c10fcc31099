#pragma once

#include "physical/AllocationClipboard.h"
#include "physical/PassStep.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
namespace ui {
class Grid;
class TreeView;
} // namespace ui

// Step 4 of a physical sub-set: each function and data store placed in a module of its
// sub-system, one grid row per element, changed through the allocation dialog or with the
// allocation clipboard's keys and written at once, each change to a named module only when the
// stored query allows it. Beside it, for reference, the elements under their modules. OK leads on
// to the physical data flows; this step writes no status.
class frmOvwAllocModules : public PassStepWindow {
    Q_OBJECT
public:
    frmOvwAllocModules();

    // Opens the step on the physical sub-set `passId`.
    void initForm(qint16 passId);

    const AllocationClipboard& clipboard() const { return clipboard_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void stepClosing() override;
    // Asks only while rows of the allocation to sub-systems are left without a sub-system.
    bool confirmLeaving() override;

private:
    void loadAllocationTree();
    void loadAllocationGrid();
    void modifyClick();
    void submitClick();
    void nodeClick(const QString& key);
    void gridKeyUp(int key, Qt::KeyboardModifiers modifiers);
    // Moves the element of the current row to the named module (or "not allocated") when the
    // stored query allows it, and shows the new name in the row; a refusal is said in a box.
    void changeAllocation(const QString& elementID, const QString& moduleName);

    QLabel* lblSubTitle = nullptr;
    ui::TreeView* treeUNs = nullptr;
    ui::Grid* dbgModules = nullptr;
    QPlainTextEdit* txtDescr = nullptr;
    QPushButton* btnModify = nullptr;
    QPushButton* btnRefresh = nullptr;
    QPushButton* btnSubmit = nullptr;
    QPushButton* btnQuit = nullptr;
    AllocationClipboard clipboard_;
};

inline const QString kAllocModulesCaption = QStringLiteral("Fizikai szerkezet: Funkciók/adatbázisok modulokhoz rendelése");
inline const QString kAllocModulesSubTitle = QStringLiteral("Funkciók/adatbázisok modulokhoz rendelése");
// The exit button's question while n rows of the allocation are left without a sub-system.
QString allocModulesExitQuestion(int n);
