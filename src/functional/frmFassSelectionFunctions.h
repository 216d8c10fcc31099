#pragma once

#include "functional/FassStep.h"
#include "functional/FunctionIdList.h"
#include "functional/TreeStepLayout.h"
#include "shared/Collection.h"

#include <QSet>
#include <QStringList>

class QLabel;
class TreeFill;
class QPlainTextEdit;
class QPushButton;
namespace ui {
class ListBox;
class TreeView;
} // namespace ui

// Step 2 of a functional sub-set: the functions. The functions on offer stand in the tree treeUNs
// (functional areas, sub-areas, functions, each node with a check box), the chosen ones in the
// list lstDest. Which functions are offered follows the status read at opening: those the chosen
// user needs call for while the sub-set is being built, every function not yet chosen from
// status 7 on. OK saves the list into RelationArchitectureFunction, raises the status to 3 and
// opens the data-flow step with the same mode.
//
// The exploration of a sub-area is handed a copy of selectedFunctions when it opens and reports
// back only through its signals, which exploreSubArea connects: a function given back leaves the
// choice at once (RemoveFromSelectedFunctionList), its OK adds its chosen functions
// (AddToSelectedFunctionList) and its closing shows the step again. The selection state and the
// operations that move one function between offer and choice are public so that tests can check
// them.
namespace functionstep {
class SubAreaPlaces;
}

class frmFassSelectionFunctions : public FassStep, private TreeStepControls {
    Q_OBJECT
public:
    frmFassSelectionFunctions();

    // Opens the step on the sub-set it is handed, which it keeps, in the mode the opener gives.
    void initForm(const QString& architectureSubsetID, OpenMode mode);

    // The status of the sub-set read when the step opened (-1 when its row is missing).
    qint16 fassStatus() const { return statusAtOpen(); }

    // The function IDs in lstDest, each as often as it stands there, in the order added.
    FunctionIdList selectedFunctions;
    // The function IDs offered in the tree: every function node's ID, possibly more than once,
    // and possibly a copy whose node is gone.
    FunctionIdList availableFunctions;
    // The functions the exploration's OK chose, each once, keyed by the function ID, on their way
    // into the choice; empty between two explorations.
    Collection exploredFunctions;

    // Moves a function from offer to choice: into selectedFunctions and lstDest, one copy out of
    // availableFunctions, its node out of the tree. Nothing when the ID is not on offer.
    void SelectFunction(const QString& key, const QString& functionID);
    // The bookkeeping of SelectFunction alone: one copy out of availableFunctions, into
    // selectedFunctions; false (and nothing done) when the ID is not on offer.
    bool takeFromOffer(const QString& functionID);
    // Takes the function out of selectedFunctions; back on offer when it is associated. Nothing
    // when the ID is not chosen. (A give-back of many changes both lists at once, as these calls
    // one by one would.)
    void DeselectFunction(const QString& functionID);
    // Whether the function is associated with the sub-set's chosen user needs (always from
    // status 7 on).
    bool IsAssociated(const QString& functionID) const;
    // Takes the function out of lstDest and selectedFunctions, and puts it nowhere else.
    void RemoveFromSelectedFunctionList(const QString& functionID);
    // Puts the function into lstDest and selectedFunctions, each unless it is already there.
    void AddToSelectedFunctionList(const QString& functionID);

    // The save: deletes the sub-set's function rows, then inserts one row per item of lstDest.
    void cancellaVecchiaSelezione();
    void inserisciUserNeedSelezionati();

    // Opens the exploration of a sub-area, as the Explore button does: hides the step and takes
    // the exploration's results through its signals.
    void exploreSubArea(const QString& subAreaID);

    // Shows the step again after the exploration closed, and, after the exploration's OK added
    // functions, also empties the description and switches the remove button.
    void showAgain();
    void afterHandOver();

protected:
    void save() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void hideStep();

    // Fills the tree from the query the status names, leaving out the functions in `leaveOut`.
    void loadFunctionTree(const QSet<QString>& leaveOut);
    void updateExploreButton(const QString& key, const QString& text);
    void showDescriptionLine(const QString& text);
    // A give-back's fill, the look-up of the areas, the sub-area met last with its key, and the
    // area tried last.
    struct SubAreaNodes {
        functionstep::SubAreaPlaces& places;
        TreeFill& fill;
        QString subAreaID;
        QString subAreaKey;
        QString areaID;
    };
    // Adds the function's node to the fill, and its sub-area and area when they are missing (an
    // area added opens).
    void ensureFunctionNodes(const QString& functionID, const QString& subAreaID, SubAreaNodes& nodes);
    void dropListCurrent();
    void switchOkAndRemove();

    void btnAddClick();
    void btnRemoveClick();
    void btnSelectAllClick();
    void btnClearSelClick();
    void btnExploreClick();
    // The exploration's OK: its chosen functions join the choice.
    void takeExplored(const QStringList& functionIDs);
    void btnOkClick();
    void btnEndClick();
    void lstDestClick();
    void treeNodeClick(const QString& key);
    void treeClick();
    void treeNodeCheck(const QString& key);

    // Beside the shared controls: the description's label, the chosen user needs of a function
    // with their label, and Explore.
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QPlainTextEdit* txtUserNeed = nullptr;
    QPushButton* btnExplore = nullptr;

    bool closed_ = false;
};

// The question of OK.
inline const QString kConfirmFunctionsText = QStringLiteral(" Megerősíti a választását?");
inline const QString kConfirmFunctionsTitle = QStringLiteral("Megerősítés");
