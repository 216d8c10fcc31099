#include "functional/frmFassSelUN.h"

#include "functional/TreeHelpers.h"
#include "functional/TwoListSelection.h"
#include "functional/frmFassSelUNData.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/Widgets.h"
#include "shared/DatabaseSession.h"
#include "shared/Lookups.h"
#include "shared/Placement.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The level of a tree node, from the first letter of its key: 'g', 's', 't' or 'u'.
QChar levelOf(const QString& key) {
    return key.isEmpty() ? QChar() : key.front().toLower();
}

} // namespace

frmFassSelUN::frmFassSelUN()
    : FassStep(FassStepId::UserNeeds),
      TreeStepControls(buildTreeStepControls(this, {.treeLabel = QStringLiteral("Felhasználói igények:"),
                                                    .listLabel = QStringLiteral("..kiválasztott igények"),
                                                    .removeCaption = QStringLiteral("<--  &Eltávilít"),
                                                    .marksInListCell = true})) {
    txtDescr->setFixedHeight(80);
    grid->addWidget(ui::makeLabel(this, "Label3", QStringLiteral("Leírás:")), 3, 0, 1, 3);
    grid->addWidget(txtDescr, 4, 0, 1, 3);
    grid->addLayout(closing, 5, 0, 1, 3);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);
    resize(640, 480);

    connect(btnAdd, &QPushButton::clicked, this, [this] { ui::guard([this] { btnAddClick(); }); });
    connect(btnRemove, &QPushButton::clicked, this, [this] { ui::guard([this] { btnRemoveClick(); }); });
    connect(btnSelectAll, &QPushButton::clicked, this,
            [this] { ui::guard([this] { btnSelectAllClick(true); }); });
    connect(btnClearSel, &QPushButton::clicked, this,
            [this] { ui::guard([this] { btnSelectAllClick(false); }); });
    connect(btnOk, &QPushButton::clicked, this, [this] { ui::guard([this] { finishStep(); }); });
    connect(btnEnd, &QPushButton::clicked, this, [this] { ui::guard([this] { exitStep(); }); });
    connectHelpButton(cmdHelp);
    connect(lstDest, &ui::ListBox::clicked, this, [this] { ui::guard([this] { lstDestClick(); }); });
    connect(treeUNs, &ui::TreeView::clicked, this, [this] { ui::guard([this] { treeUNsClick(); }); });
    connect(treeUNs, &ui::TreeView::nodeClick, this,
            [this](const QString& key) { ui::guard([this, key] { treeUNsNodeClick(key); }); });
    connect(treeUNs, &ui::TreeView::nodeCheck, this,
            [this](const QString& key) { ui::guard([this, key] { treeUNsNodeCheck(key); }); });
}

void frmFassSelUN::initForm(const QString& architectureSubsetID, OpenMode newMode) {
    beginStep(architectureSubsetID, newMode);
    lblSubTitle->setText(kUserNeedSubTitle);
    txtDescr->clear();

    treeUNs->hide();
    lstDest->hide();
    loadUserNeedTree();
    treeUNs->show();
    lstDest->show();

    if (treeUNs->count() > 0)
        showDescription(userNeedDescr::kOpeningGroup, txtDescr, {treeUNs->text(treeUNs->keyAt(1))});

    lstDest->clear();
    loadChosenUserNeeds();

    showStep();
    treeUNs->setFocus();
    updateButtons();

    // The window system catches up with the filled tree before the dialog is placed.
    QCoreApplication::processEvents();
    positionForm(this, 0, 0);
}

void frmFassSelUN::loadUserNeedTree() {
    const std::vector<UserNeedOffer> offers = userNeedsToOffer(currentDb(), fassId());
    ui::TreeView& tree = *treeUNs;
    ui::TreeUpdate update(tree);
    tree.clear();
    // Four nodes a row, in one fill: a node whose key is there already (or earlier in the fill) is
    // not added again, so each group, service and topic gets one node however many needs name it.
    // Groups open.
    std::vector<ui::TreeNode> nodes;
    nodes.reserve(offers.size() * 4);
    const QString gPrefix = QStringLiteral("g_"), sPrefix = QStringLiteral("s_"),
                  tPrefix = QStringLiteral("t_"), uPrefix = QStringLiteral("u_");
    QString groupKey, serviceKey, topicKey;
    for (const UserNeedOffer& row : offers) {
        // Rows come grouped, so a run of needs under one topic repeats no parent nodes.
        if (!nodes.empty() && QStringView(groupKey).mid(2) == row.groupId &&
            QStringView(serviceKey).mid(2) == row.serviceId && QStringView(topicKey).mid(2) == row.topicId) {
            nodes.push_back({topicKey, uPrefix + row.userNeedId, row.userNeedId});
            continue;
        }
        groupKey = gPrefix + row.groupId;
        serviceKey = sPrefix + row.serviceId;
        topicKey = tPrefix + row.topicId;
        nodes.push_back({QString(), groupKey, row.groupId, true});
        nodes.push_back({groupKey, serviceKey, row.serviceId});
        nodes.push_back({serviceKey, topicKey, row.topicId});
        nodes.push_back({topicKey, uPrefix + row.userNeedId, row.userNeedId});
    }
    tree.addNodes(nodes);
}

void frmFassSelUN::loadChosenUserNeeds() {
    lstDest->addItems(chosenUserNeeds(currentDb(), fassId()));
}

void frmFassSelUN::updateButtons() {
    const bool any = lstDest->count() > 0;
    btnOk->setEnabled(any);
    btnRemove->setEnabled(any);
}

int frmFassSelUN::moveCheckedNeeds() {
    ui::TreeView& tree = *treeUNs;
    QStringList moved;
    {
        ui::TreeUpdate update(tree);
        // The nodes as they stand, read once: positions from 1, a parent's place 0 for a root.
        const std::vector<ui::TreeNodeState> nodes = tree.nodeStates();
        const auto at = [&nodes](int position) -> const ui::TreeNodeState& {
            return nodes[static_cast<size_t>(position - 1)];
        };
        const auto checked = [&](int position) { return position > 0 && at(position).checked; };
        // From the last node to the first: a node's descendants stand after it, so each node is
        // seen before its parent. A need goes when it or its topic is checked, any other node
        // when it is checked. The nodes go all at once at the end; only those whose parent stays
        // need naming, the others leave with it.
        const auto goes = [&](int position) {
            const ui::TreeNodeState& node = at(position);
            if (!node.checked && levelOf(node.key) == u'u')
                return checked(node.parent);
            return node.checked;
        };
        QStringList going;
        for (int position = static_cast<int>(nodes.size()); position >= 1; --position) {
            const ui::TreeNodeState& node = at(position);
            if (levelOf(node.key) == u'u') {
                const bool parentChecked = checked(node.parent);
                if (node.checked || parentChecked) {
                    moved << node.text;
                    if (!parentChecked)
                        going << node.key;
                }
            } else if (node.checked) {
                // Needs below it that were not moved leave the tree without entering the list.
                if (node.parent == 0 || !goes(node.parent))
                    going << node.key;
            }
        }
        tree.remove(going);
        if (!moved.isEmpty())
            clearCheckMarks(tree);
    }
    lstDest->addItems(moved);
    return static_cast<int>(moved.size());
}

void frmFassSelUN::btnAddClick() {
    ui::TreeView& tree = *treeUNs;
    if (moveCheckedNeeds() == 0) {
        const QString selected = tree.selectedKey();
        if (levelOf(selected) == u'u') {
            lstDest->addItem(tree.text(selected));
            tree.remove(selected);
        } else if (!selected.isEmpty()) {
            // Everything below the selected node goes; the node itself stays, even when empty.
            setSubtreeChecked(tree, selected, true, true);
            moveCheckedNeeds();
        }
    }
    if (lstDest->count() > 0)
        lstDest->setListIndex(0);
    tree.clearSelection();
    updateButtons();
}

void frmFassSelUN::btnRemoveClick() {
    ui::TreeView& tree = *treeUNs;
    ui::ListBox& list = *lstDest;
    if (!list.hasSelected() && list.listIndex() < 0) {
        updateButtons();
        return;
    }
    {
        ui::TreeUpdate update(tree);
        if (list.hasSelected()) {
            // From the last marked item to the first; the nodes go into the tree in one fill, the
            // items leave the list all at once.
            const QList<int> selected = list.selectedIndexes();
            QStringList needs;
            needs.reserve(selected.size());
            for (auto it = selected.crbegin(); it != selected.crend(); ++it)
                needs << list.itemText(*it);
            TreeFill fill(tree);
            returnUserNeedsToTree(fill, needs);
            fill.finish();
            list.removeItems(selected);
        } else {
            const int current = list.listIndex();
            returnUserNeedToTree(tree, list, list.itemText(current), current);
        }
        // The first group's children, then the children of every service and topic, by text,
        // all in one sorting.
        const std::vector<ui::TreeNodeState> nodes = tree.nodeStates();
        std::vector<int> sorted;
        if (!nodes.empty())
            sorted.push_back(1);
        for (int position = static_cast<int>(nodes.size()); position >= 1; --position) {
            const QChar level = levelOf(nodes[static_cast<size_t>(position - 1)].key);
            if (level == u's' || level == u't')
                sorted.push_back(position);
        }
        tree.sortChildrenAt(sorted);
    }
    list.setListIndex(-1);
    tree.clearSelection();
    txtDescr->clear();
    updateButtons();
}

void frmFassSelUN::btnSelectAllClick(bool select) {
    setAllSelected(*lstDest, select);
}

void frmFassSelUN::lstDestClick() {
    if (lstDest->listIndex() >= 0)
        showDescription(userNeedDescr::kChosenNeed, txtDescr, {lstDest->currentText()});
}

void frmFassSelUN::treeUNsClick() {
    const QString key = treeUNs->selectedKey();
    if (key.isEmpty())
        return;
    lstDest->setListIndex(-1);
    const QString id = treeUNs->text(key);
    switch (levelOf(key).unicode()) {
    case u'g':
        showDescription(userNeedDescr::kTreeGroup, txtDescr, {id});
        break;
    case u's':
        showDescription(userNeedDescr::kTreeService, txtDescr, {id});
        break;
    case u't':
        showDescription(userNeedDescr::kTreeTopic, txtDescr, {id});
        break;
    case u'u':
        showDescription(userNeedDescr::kTreeNeed, txtDescr, {id});
        break;
    default:
        break;
    }
}

void frmFassSelUN::treeUNsNodeClick(const QString& key) {
    const QString id = treeUNs->text(key);
    switch (levelOf(key).unicode()) {
    case u'g':
        showDescription(userNeedDescr::kNodeGroup, txtDescr, {id});
        break;
    case u's':
        showDescription(userNeedDescr::kNodeService, txtDescr, {id});
        break;
    case u't':
        showDescription(userNeedDescr::kTreeTopic, txtDescr, {id});
        break;
    case u'u':
        showDescription(userNeedDescr::kNodeNeed, txtDescr, {id});
        break;
    default:
        break;
    }
}

void frmFassSelUN::treeUNsNodeCheck(const QString& key) {
    setSubtreeChecked(*treeUNs, key, treeUNs->isChecked(key), true);
    treeUNs->setSelectedKey(key);
    treeUNsNodeClick(key);
}

void frmFassSelUN::save() {
    saveUserNeeds(currentDb(), fassId(), lstDest->itemTexts());
}
