#pragma once

#include "physical/AllocationClipboard.h"
#include "physical/PassStep.h"
#include "physical/frmPassOvwAllocSubSysData.h"

#include <array>

class QLabel;
class QPlainTextEdit;
class QPushButton;
namespace ui {
class Grid;
}

// Step 2 of a physical sub-set: every function and data store of its functional sub-set is
// allocated to one of its sub-systems. The allocation being edited lives in the scratch tables
// "__aux1" and "__aux2", shown in the grids dbgFunc and dbgDatastore; an edit (the allocation
// dialog, or the keys with the step's own allocation clipboard) writes the scratch table at once.
// OK refuses while an element is not allocated and the sub-set has sub-systems; otherwise it saves
// the allocation with the status in one transaction and leads on to the module step.
class frmPassOvwAllocSubSys : public PassStepWindow {
    Q_OBJECT
public:
    frmPassOvwAllocSubSys();

    // Opens the step on the physical sub-set `passId`, its scratch tables made anew from the
    // stored allocation. On an open window it starts again: unsaved edits are lost, the
    // allocation clipboard stays.
    void initForm(qint16 passId);

    // The allocation clipboard, as the keys left it.
    const AllocationClipboard& clipboard() const { return clipboard_; }

protected:
    void stepClosing() override;

private:
    ui::Grid* gridOf(AllocationGrid grid) const;
    void loadGrid(AllocationGrid grid);
    void modifyClick();
    void submitClick();
    void gridKeyUp(AllocationGrid grid, int key, Qt::KeyboardModifiers modifiers);
    void showDescr(AllocationGrid grid);
    // Writes the current row of the current grid with the sub-system name and shows it anew.
    void updateAllocationRow(const QString& subsystem);
    // The refusal of a sub-system name that the physical sub-set does not have.
    static void unknownSubsystem(const QString& name);

    QLabel* lblSubTitle = nullptr;
    ui::Grid* dbgFunc = nullptr;
    ui::Grid* dbgDatastore = nullptr;
    QLabel* Label4 = nullptr;
    QPlainTextEdit* txtDescr = nullptr;
    QPushButton* btnModify = nullptr;
    QPushButton* btnSubmit = nullptr;
    QPushButton* btnQuit = nullptr;

    bool loaded_ = false;
    bool hasSubSystems_ = false;
    AllocationGrid current_ = AllocationGrid::Functions;
    std::array<AllocationRows, 2> rows_; // what each grid shows, in its order
    AllocationClipboard clipboard_;
};

inline const QString kAllocSubSysSubTitle = QStringLiteral(" Funkciók/adattárak alrendszerhez rendelése");
inline const QString kAllocationIncompleteText =
    QStringLiteral("Néhány funkció/adatbázis nem került hozzárendelésre.\r\n"
                   "Kérjük, tegye teljessé az allokációt, mielőtt továbblépne.");
inline const QString kAllocationIncompleteTitle = QStringLiteral(" Figyelem! ");
// "A(z) <name> alrendszer nem létezik"
QString unknownSubsystemText(const QString& name);
