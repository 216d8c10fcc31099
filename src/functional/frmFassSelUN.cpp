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
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The level of a tree node, from the first letter of its key: 'g', 's', 't' or 'u'.
QChar levelOf(const QString& key) {
    return key.isEmpty() ? QChar() : key.front().toLower();
}

} // namespace

frmFassSelUN::frmFassSelUN() : FassStep(FassStepId::UserNeeds) {
    lblSubTitle_ = ui::makeSubTitle(this, "lblSubTitle");

    auto* label2 = ui::makeLabel(this, "Label2", QStringLiteral("Felhasználói igények:"));
    treeUNs_ = new ui::TreeView(this);
    treeUNs_->setObjectName(QStringLiteral("treeUNs"));
    auto* label1 = ui::makeLabel(this, "Label1", QStringLiteral("..kiválasztott igények"));
    lstDest_ = new ui::ListBox(this);
    lstDest_->setObjectName(QStringLiteral("lstDest"));
    auto* label3 = ui::makeLabel(this, "Label3", QStringLiteral("Leírás:"));
    txtDescr_ = ui::makeTextBox(this, "txtDescr", {.readOnly = true});
    txtDescr_->setFixedHeight(80);

    btnAdd_ = ui::makeButton(this, "btnAdd", QStringLiteral("&Hozzáad   -->"));
    btnRemove_ = ui::makeButton(this, "btnRemove", QStringLiteral("<--  &Eltávilít"));
    btnSelectAll_ = ui::makeButton(this, "btnSelectAll", QStringLiteral("Mindet kijelöl"));
    btnClearSel_ = ui::makeButton(this, "btnClearSel", QStringLiteral("Kijelölést megszüntet"));
    btnOk_ = ui::makeButton(this, "btnOk", QStringLiteral("&OK"));
    btnEnd_ = ui::makeButton(this, "btnEnd", QStringLiteral("&Kilép"));
    cmdHelp_ = ui::makeButton(this, "cmdHelp", QStringLiteral("?"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(lblSubTitle_, 0, 0, 1, 3);
    grid->addWidget(label2, 1, 0);
    grid->addWidget(label1, 1, 2);
    grid->addWidget(treeUNs_, 2, 0);
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(btnAdd_);
    moves->addWidget(btnRemove_);
    moves->addStretch();
    grid->addLayout(moves, 2, 1);
    auto* chosen = new QVBoxLayout;
    chosen->addWidget(lstDest_);
    auto* marks = new QHBoxLayout;
    marks->addWidget(btnSelectAll_);
    marks->addWidget(btnClearSel_);
    chosen->addLayout(marks);
    grid->addLayout(chosen, 2, 2);
    grid->addWidget(label3, 3, 0, 1, 3);
    grid->addWidget(txtDescr_, 4, 0, 1, 3);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cmdHelp_);
    bottom->addStretch();
    bottom->addWidget(btnOk_);
    bottom->addWidget(btnEnd_);
    grid->addLayout(bottom, 5, 0, 1, 3);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);
    resize(640, 480);

    connect(btnAdd_, &QPushButton::clicked, this, [this] { ui::guard([this] { btnAddClick(); }); });
    connect(btnRemove_, &QPushButton::clicked, this, [this] { ui::guard([this] { btnRemoveClick(); }); });
    connect(btnSelectAll_, &QPushButton::clicked, this,
            [this] { ui::guard([this] { btnSelectAllClick(true); }); });
    connect(btnClearSel_, &QPushButton::clicked, this,
            [this] { ui::guard([this] { btnSelectAllClick(false); }); });
    connect(btnOk_, &QPushButton::clicked, this, [this] { ui::guard([this] { finishStep(); }); });
    connect(btnEnd_, &QPushButton::clicked, this, [this] { ui::guard([this] { exitStep(); }); });
    connectHelpButton(cmdHelp_);
    connect(lstDest_, &ui::ListBox::clicked, this, [this] { ui::guard([this] { lstDestClick(); }); });
    connect(treeUNs_, &ui::TreeView::clicked, this, [this] { ui::guard([this] { treeUNsClick(); }); });
    connect(treeUNs_, &ui::TreeView::nodeClick, this,
            [this](const QString& key) { ui::guard([this, key] { treeUNsNodeClick(key); }); });
    connect(treeUNs_, &ui::TreeView::nodeCheck, this,
            [this](const QString& key) { ui::guard([this, key] { treeUNsNodeCheck(key); }); });
}

void frmFassSelUN::initForm(const QString& architectureSubsetID, OpenMode newMode) {
    beginStep(architectureSubsetID, newMode);
    lblSubTitle_->setText(kUserNeedSubTitle);
    txtDescr_->clear();

    treeUNs_->hide();
    lstDest_->hide();
    loadUserNeedTree();
    treeUNs_->show();
    lstDest_->show();

    if (treeUNs_->count() > 0)
        showDescription(userNeedDescr::kOpeningGroup, txtDescr_, {treeUNs_->text(treeUNs_->keyAt(1))});

    lstDest_->clear();
    loadChosenUserNeeds();

    showStep();
    treeUNs_->setFocus();
    updateButtons();

    // The window system catches up with the filled tree before the dialog is placed.
    QCoreApplication::processEvents();
    positionForm(this, 0, 0);
}

void frmFassSelUN::loadUserNeedTree() {
    const std::vector<UserNeedOffer> offers = userNeedsToOffer(currentDb(), fassId());
    ui::TreeView& tree = *treeUNs_;
    ui::TreeUpdate update(tree);
    tree.clear();
    QStringList groups;
    // A node whose key is already there is not added again, so each group, service and topic
    // gets one node however many needs name it.
    for (const UserNeedOffer& row : offers) {
        const QString groupKey = QStringLiteral("g_") + row.groupId;
        const QString serviceKey = QStringLiteral("s_") + row.serviceId;
        const QString topicKey = QStringLiteral("t_") + row.topicId;
        if (tree.tryAdd(QString(), groupKey, row.groupId))
            groups << groupKey;
        tree.tryAdd(groupKey, serviceKey, row.serviceId);
        tree.tryAdd(serviceKey, topicKey, row.topicId);
        tree.tryAdd(topicKey, QStringLiteral("u_") + row.userNeedId, row.userNeedId);
    }
    for (const QString& key : groups)
        tree.setExpanded(key, true);
}

void frmFassSelUN::loadChosenUserNeeds() {
    lstDest_->addItems(chosenUserNeeds(currentDb(), fassId()));
}

void frmFassSelUN::updateButtons() {
    const bool any = lstDest_->count() > 0;
    btnOk_->setEnabled(any);
    btnRemove_->setEnabled(any);
}

int frmFassSelUN::moveCheckedNeeds() {
    ui::TreeView& tree = *treeUNs_;
    QStringList moved;
    {
        ui::TreeUpdate update(tree);
        // From the last node to the first: a node's descendants stand after it, so each node is
        // seen before its parent. The nodes go all at once at the end.
        QStringList going;
        for (int position = tree.count(); position >= 1; --position) {
            const QString key = tree.keyAt(position);
            if (levelOf(key) == u'u') {
                const QString topic = tree.parentKey(key);
                if (tree.isChecked(key) || (!topic.isEmpty() && tree.isChecked(topic))) {
                    moved << tree.text(key);
                    going << key;
                }
            } else if (tree.isChecked(key)) {
                // Needs below it that were not moved leave the tree without entering the list.
                going << key;
            }
        }
        tree.remove(going);
        if (!moved.isEmpty()) {
            for (const QString& key : tree.keys()) {
                if (tree.isChecked(key))
                    tree.setChecked(key, false);
            }
        }
    }
    lstDest_->addItems(moved);
    return static_cast<int>(moved.size());
}

void frmFassSelUN::btnAddClick() {
    ui::TreeView& tree = *treeUNs_;
    if (moveCheckedNeeds() == 0) {
        const QString selected = tree.selectedKey();
        if (levelOf(selected) == u'u') {
            lstDest_->addItem(tree.text(selected));
            tree.remove(selected);
        } else if (!selected.isEmpty()) {
            // Everything below the selected node goes; the node itself stays, even when empty.
            setSubtreeChecked(tree, selected, true, true);
            moveCheckedNeeds();
        }
    }
    if (lstDest_->count() > 0)
        lstDest_->setListIndex(0);
    tree.clearSelection();
    updateButtons();
}

void frmFassSelUN::btnRemoveClick() {
    ui::TreeView& tree = *treeUNs_;
    ui::ListBox& list = *lstDest_;
    if (list.selectedCount() == 0 && list.listIndex() < 0) {
        updateButtons();
        return;
    }
    {
        ui::TreeUpdate update(tree);
        if (list.selectedCount() > 0) {
            const QList<int> selected = list.selectedIndexes();
            for (auto it = selected.crbegin(); it != selected.crend(); ++it)
                returnUserNeedToTree(tree, list, list.itemText(*it), *it);
        } else {
            const int current = list.listIndex();
            returnUserNeedToTree(tree, list, list.itemText(current), current);
        }
        // The first group's children, then the children of every service and topic, by text.
        if (tree.count() > 0)
            tree.sortChildren(tree.keyAt(1));
        for (int position = tree.count(); position >= 1; --position) {
            const QString key = tree.keyAt(position);
            const QChar level = levelOf(key);
            if (level == u's' || level == u't')
                tree.sortChildren(key);
        }
    }
    list.setListIndex(-1);
    tree.clearSelection();
    txtDescr_->clear();
    updateButtons();
}

void frmFassSelUN::btnSelectAllClick(bool select) {
    setAllSelected(*lstDest_, select);
}

void frmFassSelUN::lstDestClick() {
    if (lstDest_->listIndex() >= 0)
        showDescription(userNeedDescr::kChosenNeed, txtDescr_, {lstDest_->currentText()});
}

void frmFassSelUN::treeUNsClick() {
    const QString key = treeUNs_->selectedKey();
    if (key.isEmpty())
        return;
    lstDest_->setListIndex(-1);
    const QString id = treeUNs_->text(key);
    switch (levelOf(key).unicode()) {
    case u'g':
        showDescription(userNeedDescr::kTreeGroup, txtDescr_, {id});
        break;
    case u's':
        showDescription(userNeedDescr::kTreeService, txtDescr_, {id});
        break;
    case u't':
        showDescription(userNeedDescr::kTreeTopic, txtDescr_, {id});
        break;
    case u'u':
        showDescription(userNeedDescr::kTreeNeed, txtDescr_, {id});
        break;
    default:
        break;
    }
}

void frmFassSelUN::treeUNsNodeClick(const QString& key) {
    const QString id = treeUNs_->text(key);
    switch (levelOf(key).unicode()) {
    case u'g':
        showDescription(userNeedDescr::kNodeGroup, txtDescr_, {id});
        break;
    case u's':
        showDescription(userNeedDescr::kNodeService, txtDescr_, {id});
        break;
    case u't':
        showDescription(userNeedDescr::kTreeTopic, txtDescr_, {id});
        break;
    case u'u':
        showDescription(userNeedDescr::kNodeNeed, txtDescr_, {id});
        break;
    default:
        break;
    }
}

void frmFassSelUN::treeUNsNodeCheck(const QString& key) {
    setSubtreeChecked(*treeUNs_, key, treeUNs_->isChecked(key), true);
    treeUNs_->setSelectedKey(key);
    treeUNsNodeClick(key);
}

void frmFassSelUN::save() {
    saveUserNeeds(currentDb(), fassId(), lstDest_->itemTexts());
}
