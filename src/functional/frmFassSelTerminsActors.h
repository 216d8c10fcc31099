#pragma once

#include "functional/FassStep.h"
#include "functional/TreeStepLayout.h"

class TreeFill;

namespace ui {
class ListBox;
class TreeView;
} // namespace ui

// Step 6 of a functional sub-set: choosing its terminators and actors. The elements on offer
// stand in the tree `treeUNs` (terminators as roots, their actors below them; in the connected
// view every element is a root), the chosen ones by ID in `lstDest`. OK writes the list into
// RelationArchitectureTerminator and RelationArchitectureActor, raises a status below 7 to 7 and
// opens the consistency overview.
class frmFassSelTerminsActors : public FassStep, private TreeStepControls {
    Q_OBJECT
public:
    frmFassSelTerminsActors();

    void initForm(const QString& architectureSubsetID, OpenMode mode);

    // Moves the actor children of a root into the chosen list, first to last, and removes them
    // from the tree; the root stays. count is set to the number moved.
    void trasferisciTuttiFigli(ui::TreeView& tree, const QString& rootKey, qint16& count);
    // Puts a chosen item back into the tree (a terminator as a root; an actor under the root of its
    // terminator, made when missing) and removes item `index` from the list. A node whose key is
    // already there is not added again; the item leaves the list in every case.
    void togliDallaLista(ui::TreeView& tree, ui::ListBox& list, const QString& itemText, int index);
    // The tree side of togliDallaLista, into a fill: the item's root (when missing; it opens) and,
    // for an actor, its node.
    // `lastRoot`, when given, is the root of the item put back just before into the same fill
    // (its node is there now), which then needs no second look; it is set to this item's root.
    void putBackIntoTree(TreeFill& fill, const QString& itemText, QString* lastRoot = nullptr);

protected:
    void save() override;

private:
    void loadTree();
    void loadChosenList();
    void moveNode(const QString& key);

    void addClicked();
    void removeClicked();
    void okClicked();
    void listClicked();
    void describeSelectedNode();
    void nodeChecked(const QString& key);
    void updateRemoveButton();

    // The saved choice could not be read: saving the list would delete it, so the step refuses.
    bool chosenListFailed_ = false;
};

// The question of OK when nothing is chosen (no title of its own).
inline const QString kNoTerminatorChosenText =
    QStringLiteral("Figyelem! Nincs kiválasztott érintett a funkcionális szerkezetében! .\r\nJóváhagyja?");
// Why the step does not save when its saved choice could not be read.
inline const QString kChosenNotLoadedText =
    QStringLiteral("A korábban kiválasztott érintettek nem tölthetők be, ezért a választás nem menthető.");
