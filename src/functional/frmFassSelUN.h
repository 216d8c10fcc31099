#pragma once

#include "functional/FassStep.h"
#include "functional/TreeStepLayout.h"

// Step 1 of a functional sub-set: the user needs not chosen yet in a tree (group, service, topic,
// need) with check boxes, the chosen ones in a list. OK saves the chosen needs, raises the status
// to 2 and opens the function step in OpenMode::Modify.
class frmFassSelUN : public FassStep, private TreeStepControls {
    Q_OBJECT
public:
    frmFassSelUN();

    // Opens the step for the current functional sub-set, rebuilding the tree and the list from the
    // database; the mode is kept but changes nothing here.
    void initForm(const QString& architectureSubsetID, OpenMode mode);

protected:
    void save() override;

private:
    void loadUserNeedTree();
    void loadChosenUserNeeds();
    // One pass of Add over the tree; returns how many needs went into the chosen list.
    int moveCheckedNeeds();
    void updateButtons();

    void btnAddClick();
    void btnRemoveClick();
    void btnSelectAllClick(bool select);
    void lstDestClick();
    void treeUNsClick();
    void treeUNsNodeClick(const QString& key);
    void treeUNsNodeCheck(const QString& key);
};

inline const QString kUserNeedSubTitle = QStringLiteral(" Válogatás a felhasználói igényekből");
