#include "functional/frmFassSelectionFunctions.h"

#include "functional/TreeHelpers.h"
#include "functional/TwoListSelection.h"
#include "functional/frmFassExploringSubArea.h"
#include "functional/frmFassSelectionFunctionsData.h"
#include "platform/ui/DialogRegistry.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/Widgets.h"
#include "shared/DatabaseSession.h"
#include "shared/Lookups.h"
#include "shared/Placement.h"

#include <QCloseEvent>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <optional>

using namespace functionstep;

namespace {

bool isFunctionKey(const QString& key) {
    return key.startsWith(u'u', Qt::CaseInsensitive);
}
bool isSubAreaKey(const QString& key) {
    return key.startsWith(u's', Qt::CaseInsensitive);
}
bool isAreaKey(const QString& key) {
    return key.startsWith(QLatin1String("g_"), Qt::CaseInsensitive);
}

} // namespace

frmFassSelectionFunctions::frmFassSelectionFunctions()
    : FassStep(FassStepId::Functions),
      TreeStepControls(
          buildTreeStepControls(this, {.treeLabel = QStringLiteral("Alacsony szintű funkciók"),
                                       .listLabel = QStringLiteral("...list of selected Functions"),
                                       .selectAll = QStringLiteral("&Mindet kijelöl"),
                                       .clearSel = QStringLiteral("&Kijelölést megszüntet"),
                                       .descrScrollBar = true,
                                       .helpFirst = false})) {
    buildControls();
}

void frmFassSelectionFunctions::buildControls() {
    Label4 = ui::makeLabel(this, "Label4", QStringLiteral("Leírás:"));
    Label3 = ui::makeLabel(this, "Label3", QStringLiteral("Kapcsolódó felhasználói igények:"));
    txtUserNeed = ui::makeTextBox(this, "txtUserNeed", {.readOnly = true, .scrollBarAlwaysOn = true});
    btnExplore = ui::makeButton(this, "btnExplore", QStringLiteral("Böngészés"));
    // Tab goes from one description box to the other, and from the marking buttons to Explore.
    setTabOrder(txtDescr, txtUserNeed);
    setTabOrder(btnClearSel, btnExplore);

    // The Explore button's caption names a sub-area and a count: it gets the width under the tree.
    grid->addWidget(btnExplore, 3, 0);
    grid->addWidget(Label4, 4, 0);
    grid->addWidget(Label3, 4, 2);
    grid->addWidget(txtDescr, 5, 0);
    grid->addWidget(txtUserNeed, 5, 2);
    grid->addLayout(closing, 6, 0, 1, 3);
    grid->setRowStretch(2, 3);
    grid->setRowStretch(5, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    resize(860, 560);

    connect(btnAdd, &QPushButton::clicked, this, ui::guarded(this, &frmFassSelectionFunctions::btnAddClick));
    connect(btnRemove, &QPushButton::clicked, this,
            ui::guarded(this, &frmFassSelectionFunctions::btnRemoveClick));
    connect(btnSelectAll, &QPushButton::clicked, this,
            ui::guarded(this, &frmFassSelectionFunctions::btnSelectAllClick));
    connect(btnClearSel, &QPushButton::clicked, this,
            ui::guarded(this, &frmFassSelectionFunctions::btnClearSelClick));
    connect(btnExplore, &QPushButton::clicked, this,
            ui::guarded(this, &frmFassSelectionFunctions::btnExploreClick));
    connect(btnOk, &QPushButton::clicked, this, ui::guarded(this, &frmFassSelectionFunctions::btnOkClick));
    connect(btnEnd, &QPushButton::clicked, this, ui::guarded(this, &frmFassSelectionFunctions::btnEndClick));
    connectHelpButton(cmdHelp);
    connect(lstDest, &ui::ListBox::clicked, this,
            ui::guarded(this, &frmFassSelectionFunctions::lstDestClick));
    connect(treeUNs, &ui::TreeView::clicked, this, ui::guarded(this, &frmFassSelectionFunctions::treeClick));
    connect(treeUNs, &ui::TreeView::nodeClick, this,
            [this](const QString& key) { ui::guard([&] { treeNodeClick(key); }); });
    connect(treeUNs, &ui::TreeView::nodeCheck, this,
            [this](const QString& key) { ui::guard([&] { treeNodeCheck(key); }); });
}

// --- Opening -------------------------------------------------------------------------------

void frmFassSelectionFunctions::initForm(const QString& architectureSubsetID, OpenMode newMode) {
    hideStep();
    beginStep(architectureSubsetID, newMode);
    closed_ = false;
    clearCollection(exploredFunctions);
    selectedFunctions.clear();
    availableFunctions.clear();

    // Every opening starts from a fresh tree, list and texts.
    treeUNs->clear();
    lstDest->clear();
    txtDescr->clear();
    txtUserNeed->clear();

    lblSubTitle->setText(subtitleFor(mode(), fassStatus()));
    btnExplore->setEnabled(false);
    btnExplore->setText(QStringLiteral("Böngészés"));

    // The saved functions first: the tree does not offer what the chosen list holds already.
    const QStringList chosen =
        loadsChosenFunctions(fassStatus()) ? chosenFunctions(currentDb(), fassId()) : QStringList();
    loadFunctionTree(QSet<QString>(chosen.cbegin(), chosen.cend()));
    lstDest->addItems(chosen);
    selectedFunctions.append(chosen);

    switchOkAndRemove();
    btnExplore->setEnabled(false);

    showStep();
    positionForm(this, 0, 0);
    if (btnOk->isEnabled())
        btnOk->setFocus();
    else
        treeUNs->setFocus();
}

void frmFassSelectionFunctions::loadFunctionTree(const QSet<QString>& leaveOut) {
    const QString queryName = treeQueryFor(fassStatus());
    if (queryName.isEmpty())
        return;
    const std::vector<FunctionRow> rows = offeredFunctions(currentDb(), queryName, fassId());

    // Three nodes a row, in one fill; a node whose key is there already (or earlier in the fill) is
    // not added again, and the other rows still load. Areas open.
    std::vector<ui::TreeNode> nodes;
    nodes.reserve(rows.size() * 3);
    availableFunctions.reserve(static_cast<qsizetype>(rows.size()));
    QString aKey, sKey;
    const FunctionRow* previous = nullptr;
    for (const FunctionRow& row : rows) {
        if (leaveOut.contains(row.functionID))
            continue;
        // Rows come by sub-area, so a run of functions under one sub-area repeats no parent nodes.
        if (!previous || previous->areaID != row.areaID || previous->areaName != row.areaName ||
            previous->subAreaID != row.subAreaID) {
            aKey = areaKey(row.areaID);
            sKey = subAreaKey(row.subAreaID);
            nodes.push_back({QString(), aKey, areaText(row.areaID, row.areaName), true});
            nodes.push_back({aKey, sKey, row.subAreaID});
        }
        previous = &row;
        nodes.push_back({sKey, functionKey(row.functionID), row.functionID});
        availableFunctions.append(row.functionID);
    }
    ui::TreeUpdate update(*treeUNs);
    treeUNs->clear();
    treeUNs->addNodes(nodes);
}

void frmFassSelectionFunctions::switchOkAndRemove() {
    const bool any = lstDest->count() > 0;
    btnOk->setEnabled(any);
    btnRemove->setEnabled(any);
}

// --- Showing and hiding around the exploration ---------------------------------------------

void frmFassSelectionFunctions::hideStep() {
    // Inside the main window the step sits in a sub-window frame, which goes with it.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->hide();
    hide();
}

void frmFassSelectionFunctions::showAgain() {
    if (!closed_)
        showStep();
}

void frmFassSelectionFunctions::afterHandOver() {
    txtDescr->clear();
    showAgain();
    btnRemove->setEnabled(lstDest->count() > 0);
}

void frmFassSelectionFunctions::closeEvent(QCloseEvent* event) {
    FassStep::closeEvent(event);
    closed_ = true;
}

// --- The selection model -------------------------------------------------------------------

void frmFassSelectionFunctions::SelectFunction(const QString& key, const QString& functionID) {
    if (!takeFromOffer(functionID))
        return;
    lstDest->addItem(functionID);
    if (treeUNs->contains(key))
        treeUNs->remove(key);
}

bool frmFassSelectionFunctions::takeFromOffer(const QString& functionID) {
    if (!availableFunctions.removeOne(functionID))
        return false;
    selectedFunctions.append(functionID);
    return true;
}

void frmFassSelectionFunctions::DeselectFunction(const QString& functionID) {
    if (!selectedFunctions.contains(functionID))
        return;
    if (IsAssociated(functionID))
        availableFunctions.append(functionID);
    selectedFunctions.removeOne(functionID);
}

bool frmFassSelectionFunctions::IsAssociated(const QString& functionID) const {
    return isAssociated(currentDb(), fassId(), fassStatus(), functionID);
}

void frmFassSelectionFunctions::RemoveFromSelectedFunctionList(const QString& functionID) {
    const int index = lstDest->findText(functionID, Qt::CaseSensitive);
    if (index >= 0)
        lstDest->removeItem(index);
    selectedFunctions.removeOne(functionID);
}

void frmFassSelectionFunctions::AddToSelectedFunctionList(const QString& functionID) {
    if (!lstDest->contains(functionID, Qt::CaseSensitive))
        lstDest->addItem(functionID);
    if (!selectedFunctions.contains(functionID))
        selectedFunctions.append(functionID);
}

void frmFassSelectionFunctions::ensureFunctionNodes(const QString& functionID, const QString& subAreaID,
                                                    SubAreaNodes& nodes) {
    // The keys and texts the tree is loaded with, so the function lands under its own sub-area
    // and area. A node that cannot be added is left out; an area added here opens. After one
    // function of a sub-area, the sub-area's node is there (its area is made first when missing),
    // so the next function of the same sub-area needs no look at it.
    if (nodes.subAreaID.isNull() || subAreaID != nodes.subAreaID) {
        nodes.subAreaID = QString();
        nodes.subAreaKey = subAreaKey(subAreaID);
        if (!nodes.fill.contains(nodes.subAreaKey)) {
            const SubAreaPlace place = nodes.places.of(subAreaID);
            const QString aKey = areaKey(place.areaID);
            // An area tried once is in the tree or the fill: trying it again would add nothing.
            if (nodes.areaID.isNull() || place.areaID != nodes.areaID) {
                nodes.fill.add(QString(), aKey, areaText(place.areaID, place.areaName), true);
                nodes.areaID = place.areaID;
            }
            nodes.fill.add(aKey, nodes.subAreaKey, subAreaID);
        }
        nodes.subAreaID = subAreaID; // only once its node is there
    }
    // Nothing hangs under a function, and the fill is asked about sub-areas only.
    nodes.fill.addLeaf(nodes.subAreaKey, functionKey(functionID), functionID);
}

// --- Saving --------------------------------------------------------------------------------

void frmFassSelectionFunctions::cancellaVecchiaSelezione() {
    deleteChosenFunctions(currentDb(), fassId());
}

void frmFassSelectionFunctions::inserisciUserNeedSelezionati() {
    insertChosenFunctions(currentDb(), fassId(), lstDest->itemTexts());
}

void frmFassSelectionFunctions::save() {
    cancellaVecchiaSelezione();
    inserisciUserNeedSelezionati();
}

// --- Handlers ------------------------------------------------------------------------------

void frmFassSelectionFunctions::dropListCurrent() {
    // Only a current item that is there can be taken away (which runs the list's click handling).
    if (lstDest->listIndex() >= 0)
        lstDest->setListIndex(-1);
}

void frmFassSelectionFunctions::btnAddClick() {
    bool moved = false;
    {
        ui::TreeUpdate update(*treeUNs);
        // The nodes as they stand, read once: positions from 1, a parent's place 0 for a root.
        const std::vector<ui::TreeNodeState> nodes = treeUNs->nodeStates();
        const int count = static_cast<int>(nodes.size());
        const auto at = [&nodes](int position) -> const ui::TreeNodeState& {
            return nodes[static_cast<size_t>(position - 1)];
        };
        // First the functions, from the last to the first: each checked one, or one under a
        // checked sub-area, moves to the list (when it is on offer).
        QStringList candidates;
        std::vector<int> candidatePositions;
        std::vector<bool> function(static_cast<size_t>(count) + 1, false); // by position
        for (int position = count; position >= 1; --position) {
            const ui::TreeNodeState& node = at(position);
            if (!isFunctionKey(node.key))
                continue;
            function[static_cast<size_t>(position)] = true;
            if (node.checked || (node.parent > 0 && at(node.parent).checked)) {
                candidates << node.text;
                candidatePositions.push_back(position);
                moved = true;
            }
        }
        // Taken from the offer and into the choice one after the other, as takeFromOffer does.
        const std::vector<bool> taken = availableFunctions.removeEach(candidates);
        QStringList chosen;
        chosen.reserve(candidates.size());
        std::vector<int> going;
        // How many children of a node leave it, by the node's position.
        std::vector<int> leaving(static_cast<size_t>(count) + 1, 0);
        selectedFunctions.reserve(selectedFunctions.size() + candidates.size());
        for (size_t k = 0; k < taken.size(); ++k) {
            if (!taken[k])
                continue;
            const QString& functionID = candidates[static_cast<qsizetype>(k)];
            selectedFunctions.append(functionID);
            chosen << functionID;
            going.push_back(candidatePositions[k]);
            ++leaving[static_cast<size_t>(at(candidatePositions[k]).parent)];
        }
        lstDest->addItems(chosen);
        // Then the areas and sub-areas, from the last to the first: a node's parent always stands
        // before it, so every node below a node has been dealt with when the node itself is reached.
        // A checked area or sub-area goes once nothing is left below it (the functions taken
        // above leave it); one that still holds functions that were not chosen stays, so that they
        // can still be chosen.
        std::vector<bool> emptied(static_cast<size_t>(count) + 1, false);
        std::vector<int> emptiedPositions;
        for (int position = count; position >= 1; --position) {
            const ui::TreeNodeState& node = at(position);
            if (function[static_cast<size_t>(position)] || !node.checked)
                continue;
            if (leaving[static_cast<size_t>(position)] == node.childCount) {
                emptied[static_cast<size_t>(position)] = true;
                emptiedPositions.push_back(position);
                if (node.parent > 0)
                    ++leaving[static_cast<size_t>(node.parent)];
            }
        }
        // Every node goes in one removal, which names only the nodes whose parent stays: the
        // others leave with it.
        QStringList goingKeys;
        for (const std::vector<int>* positions : {&emptiedPositions, &going})
            for (const int position : *positions)
                if (!emptied[static_cast<size_t>(at(position).parent)])
                    goingKeys << at(position).key;
        treeUNs->remove(goingKeys);
    }
    if (!moved)
        return;

    clearCheckMarks(*treeUNs);
    if (lstDest->count() > 0) {
        lstDest->setListIndex(0);
        lstDest->click();
    }
    treeUNs->clearSelection();
    switchOkAndRemove();
}

void frmFassSelectionFunctions::btnRemoveClick() {
    if (lstDest->hasSelected() || lstDest->listIndex() >= 0) {
        {
            ui::TreeUpdate update(*treeUNs);
            QList<int> giveBack = lstDest->selectedIndexes();
            if (giveBack.isEmpty())
                giveBack.append(lstDest->listIndex());
            // From the last to the first, as the list has them. A function that cannot be given back
            // stays in the list; the others still go, all at once at the end.
            QStringList ids;
            ids.reserve(giveBack.size());
            for (int index : giveBack)
                ids << lstDest->itemText(index);
            GiveBackCheck check(currentDb(), fassId(), fassStatus(), ids);
            availableFunctions.reserve(availableFunctions.size() + ids.size());
            QList<int> leaving;
            // The functions that leave, in the order they are dealt with, and whether each is
            // associated: they leave the choice (and those associated join the offer) together
            // at the end, as DeselectFunction would one by one.
            QStringList leavingIDs;
            std::vector<bool> associated;
            // The nodes go into the tree in one fill at the end.
            TreeFill fill(*treeUNs);
            fill.reserve(ids.size());
            SubAreaPlaces places(currentDb(), ids.size());
            SubAreaNodes nodes{places, fill, QString(), QString(), QString()};
            for (qsizetype i = giveBack.size() - 1; i >= 0; --i) {
                try {
                    const std::optional<QString> subArea = check.subAreaOf(ids[i]);
                    if (!subArea)
                        continue; // not in Function: it stays in the list
                    const bool isAssociated = check.associated(ids[i]);
                    if (isAssociated)
                        ensureFunctionNodes(ids[i], *subArea, nodes);
                    leaving << giveBack[i];
                    leavingIDs << ids[i];
                    associated.push_back(isAssociated);
                } catch (const std::exception&) {
                }
            }
            const std::vector<bool> taken = selectedFunctions.removeEach(leavingIDs);
            for (size_t k = 0; k < taken.size(); ++k)
                if (taken[k] && associated[k])
                    availableFunctions.append(leavingIDs[static_cast<qsizetype>(k)]);
            fill.finish();
            lstDest->removeItems(leaving);
            const std::vector<ui::TreeNodeState> states = treeUNs->nodeStates();
            std::vector<int> subAreas;
            for (size_t i = 0; i < states.size(); ++i)
                if (isSubAreaKey(states[i].key))
                    subAreas.push_back(static_cast<int>(i) + 1);
            treeUNs->sortChildrenAt(subAreas);
        }
        dropListCurrent();
        treeUNs->clearSelection();
        txtDescr->clear();
    }
    switchOkAndRemove();
}

void frmFassSelectionFunctions::btnSelectAllClick() {
    setAllSelected(*lstDest, true);
}

void frmFassSelectionFunctions::btnClearSelClick() {
    setAllSelected(*lstDest, false);
}

void frmFassSelectionFunctions::btnExploreClick() {
    btnExplore->setEnabled(false);
    QString text;
    const QString selected = treeUNs->selectedKey();
    if (!selected.isEmpty()) {
        text = treeUNs->text(selected);
        dropListCurrent();
    } else if (lstDest->listIndex() >= 0) {
        text = lstDest->currentText();
        treeUNs->clearSelection();
    } else {
        return;
    }
    exploreSubArea(subAreaToExplore(text));
}

void frmFassSelectionFunctions::exploreSubArea(const QString& subAreaID) {
    hideStep();
    clearCollection(exploredFunctions);
    frmFassExploringSubArea& exploration = ui::dialog<frmFassExploringSubArea>();
    // An exploration open already may still report to an earlier opening of this step.
    disconnect(&exploration, nullptr, this, nullptr);
    connect(&exploration, &frmFassExploringSubArea::functionGivenBack, this,
            [this](const QString& functionID) {
                ui::guard([&] { RemoveFromSelectedFunctionList(functionID); });
            });
    connect(&exploration, &frmFassExploringSubArea::functionsChosen, this,
            [this](const QStringList& functionIDs) { ui::guard([&] { takeExplored(functionIDs); }); });
    connect(&exploration, &frmFassExploringSubArea::explorationClosed, this,
            [this] { ui::guard([&] { showAgain(); }); });
    exploration.initForm(subAreaID, fassId(), selectedFunctions);
}

void frmFassSelectionFunctions::takeExplored(const QStringList& functionIDs) {
    // Through exploredFunctions, each function once, into the choice.
    for (const QString& functionID : functionIDs)
        if (!exploredFunctions.containsKey(functionID))
            exploredFunctions.add(functionID, functionID);
    for (const QString& functionID : exploredFunctions)
        AddToSelectedFunctionList(functionID);
    clearCollection(exploredFunctions);
    afterHandOver();
}

void frmFassSelectionFunctions::btnOkClick() {
    if (ui::messageBox(kConfirmFunctionsText, ui::Buttons::YesNo, kConfirmFunctionsTitle,
                       ui::Icon::Question) != ui::Answer::Yes)
        return;
    finishStep();
}

void frmFassSelectionFunctions::btnEndClick() {
    exitStep();
}

void frmFassSelectionFunctions::showDescriptionLine(const QString& text) {
    QString line = text;
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    txtDescr->setPlainText(line);
}

void frmFassSelectionFunctions::lstDestClick() {
    btnExplore->setEnabled(false);
    if (lstDest->listIndex() < 0)
        return;
    const QString item = lstDest->currentText();
    showDescriptionLine(describeFunction(currentDb(), item));
    showUserNeedsOfFunction(item, txtUserNeed);
    treeUNs->clearSelection();
}

void frmFassSelectionFunctions::updateExploreButton(const QString& key, const QString& text) {
    if (fassStatus() < 2 || isAreaKey(key))
        return;
    const QString subAreaID = subAreaOfNodeText(text);
    const QStringList chosen = lstDest->itemTexts();
    int count = 0;
    for (const QString& functionID : unassociatedFunctions(currentDb(), fassId(), subAreaID))
        if (!listContainsText(chosen, functionID))
            ++count;
    btnExplore->setEnabled(count > 0);
    btnExplore->setText(exploreCaption(subAreaID, count));
}

void frmFassSelectionFunctions::treeNodeClick(const QString& key) {
    dropListCurrent();
    const QString text = treeUNs->text(key);
    updateExploreButton(key, text);
    switch (key.isEmpty() ? u'\0' : key.at(0).toLower().unicode()) {
    case u'g':
        showDescriptionLine(describe(currentDb(), DescriptionOf::Area, key.mid(2), true));
        break;
    case u's':
        showDescriptionLine(describe(currentDb(), DescriptionOf::SubArea, text, true));
        break;
    case u'u':
        showDescriptionLine(describe(currentDb(), DescriptionOf::Function, text, true));
        break;
    default:
        txtDescr->clear();
        break;
    }
}

void frmFassSelectionFunctions::treeClick() {
    const QString key = treeUNs->selectedKey();
    if (key.isEmpty())
        return;
    dropListCurrent();
    txtUserNeed->clear();
    const QString text = treeUNs->text(key);
    switch (key.at(0).toLower().unicode()) {
    case u'g':
        showDescriptionLine(describe(currentDb(), DescriptionOf::Area, key.mid(2), false));
        break;
    case u's':
        showDescriptionLine(describe(currentDb(), DescriptionOf::SubArea, text, false));
        break;
    case u'u':
        showDescriptionLine(describe(currentDb(), DescriptionOf::Function, text, false));
        showUserNeedsOfFunction(text, txtUserNeed);
        break;
    default:
        break;
    }
}

void frmFassSelectionFunctions::treeNodeCheck(const QString& key) {
    setSubtreeChecked(*treeUNs, key, treeUNs->isChecked(key), true);
    treeUNs->setSelectedKey(key);
    treeNodeClick(key);
}
