#include "functional/frmFassSelTerminsActors.h"

#include "functional/TreeHelpers.h"
#include "functional/TwoListSelection.h"
#include "functional/frmFassSelTerminsActorsData.h"
#include "platform/db/Database.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/Widgets.h"
#include "shared/DatabaseSession.h"
#include "shared/Lookups.h"
#include "shared/Placement.h"
#include "shared/TextHelpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
const QString kRootPrefix = QStringLiteral("g_");
const QString kActorPrefix = QStringLiteral("s_");

bool isActorNode(const QString& key) {
    return key.startsWith(u's');
}
bool isRootNode(const QString& key) {
    return key.startsWith(u'g');
}

// How far on from the last root found an actor's root is looked for among the roots.
constexpr size_t kRootLookAhead = 16;

// A node's key: the prefix and the ID, made in one go.
QString prefixed(const QString& prefix, QStringView id) {
    QString key;
    key.reserve(prefix.size() + id.size());
    key.append(prefix).append(id);
    return key;
}
} // namespace

frmFassSelTerminsActors::frmFassSelTerminsActors()
    : FassStep(FassStepId::TerminatorsActors),
      TreeStepControls(
          buildTreeStepControls(this, {.treeLabel = QStringLiteral("Végfelhasználók/szereplők..."),
                                       .listLabel = QStringLiteral("...kiválasztott érintettek")})) {
    treeUNs->setMinimumSize(260, 300);
    lstDest->setMinimumSize(200, 300);
    txtDescr->setMaximumHeight(90);
    grid->addWidget(ui::makeLabel(this, "Label3", QStringLiteral("Leírás:")), 4, 0, 1, 3);
    grid->addWidget(txtDescr, 5, 0, 1, 3);
    grid->addLayout(closing, 6, 0, 1, 3);

    connect(btnAdd, &QPushButton::clicked, this, ui::guarded(this, &frmFassSelTerminsActors::addClicked));
    connect(btnRemove, &QPushButton::clicked, this,
            ui::guarded(this, &frmFassSelTerminsActors::removeClicked));
    connect(btnSelectAll, &QPushButton::clicked, this,
            [this] { ui::guard([&] { setAllSelected(*lstDest, true); }); });
    connect(btnClearSel, &QPushButton::clicked, this,
            [this] { ui::guard([&] { setAllSelected(*lstDest, false); }); });
    connect(btnOk, &QPushButton::clicked, this, ui::guarded(this, &frmFassSelTerminsActors::okClicked));
    connect(btnEnd, &QPushButton::clicked, this, [this] { ui::guard([&] { exitStep(); }); });
    connectHelpButton(cmdHelp);
    connect(lstDest, &ui::ListBox::clicked, this, ui::guarded(this, &frmFassSelTerminsActors::listClicked));
    connect(treeUNs, &ui::TreeView::clicked, this,
            ui::guarded(this, &frmFassSelTerminsActors::describeSelectedNode));
    connect(treeUNs, &ui::TreeView::nodeClick, this,
            ui::guarded(this, &frmFassSelTerminsActors::describeSelectedNode));
    connect(treeUNs, &ui::TreeView::keyUp, this,
            ui::guarded(this, &frmFassSelTerminsActors::describeSelectedNode));
    connect(treeUNs, &ui::TreeView::nodeCheck, this,
            [this](const QString& key) { ui::guard([&] { nodeChecked(key); }); });
}

void frmFassSelTerminsActors::initForm(const QString& architectureSubsetID, OpenMode newMode) {
    beginStep(architectureSubsetID, newMode);
    txtDescr->clear();
    lblSubTitle->setText(terminatorSubTitle(terminatorOffer(mode(), statusAtOpen())));
    showStep();
    positionForm(this, 0, 0);

    // Whatever loads is shown; a query that cannot be run is reported once the dialog is open.
    QStringList failures;
    try {
        loadTree();
    } catch (const db::DbError& e) {
        failures << e.message();
    }
    try {
        loadChosenList();
    } catch (const db::DbError& e) {
        failures << e.message();
    }

    treeUNs->setFocus();
    btnOk->setEnabled(true);
    updateRemoveButton();
    lstDest->setListIndex(-1);
    treeUNs->clearSelection();
    if (treeUNs->count() > 0)
        txtDescr->clear();
    else if (lstDest->count() > 0)
        lstDest->setListIndex(0);

    for (const QString& failure : failures)
        ui::messageBox(failure, ui::Buttons::Ok, QStringLiteral(" Hiba "), ui::Icon::Critical);
}

void frmFassSelTerminsActors::loadTree() {
    ui::TreeUpdate update(*treeUNs);
    treeUNs->clear();
    // One fill: the roots (open), then each actor under its root, which is made when missing. A
    // node whose key is there already is not added again. The roots stay when the actors cannot
    // be read. The nodes are made straight from the rows' texts.
    const TerminatorOffer offer = terminatorOffer(mode(), statusAtOpen());
    std::vector<ui::TreeNode> nodes;
    readOfferedRoots(currentDb(), fassId(), offer, [&](QStringView id) {
        nodes.push_back({QString(), prefixed(kRootPrefix, id), id.toString(), true});
    });
    // The roots go in with their actors, so that each root takes its actors before the view sees
    // it: the view then takes every root in one change instead of one per root. Should the actors
    // fail to read, the roots are put in alone.
    const size_t roots = nodes.size();
    QString rootKey;     // of the last actor's root
    size_t nextRoot = 0; // the roots come mostly in the order of the actors' terminators
    try {
        readOfferedActors(currentDb(), fassId(), offer, [&](QStringView terminatorID, QStringView actorID) {
            if (rootKey.isNull() || QStringView(rootKey).mid(2) != terminatorID) {
                // A root read above with the same ID is the node (a second node of its key would
                // be skipped by the fill): it is looked for a few places on from the last one.
                size_t probe = nextRoot;
                while (probe < roots && probe - nextRoot < kRootLookAhead && nodes[probe].text != terminatorID)
                    ++probe;
                if (probe < roots && nodes[probe].text == terminatorID) {
                    rootKey = nodes[probe].key;
                    nextRoot = probe + 1;
                } else {
                    rootKey = prefixed(kRootPrefix, terminatorID);
                    nodes.push_back({QString(), rootKey, terminatorID.toString(), true});
                }
            }
            // The text is what follows the first ".", blanks trimmed.
            nodes.push_back({rootKey, prefixed(kActorPrefix, actorID),
                             trimmedBlanks(actorID.mid(actorID.indexOf(u'.') + 1)).toString()});
        });
    } catch (...) {
        nodes.resize(roots);
        treeUNs->addNodes(nodes);
        throw;
    }
    treeUNs->addNodes(nodes);
}

void frmFassSelTerminsActors::loadChosenList() {
    lstDest->clear();
    chosenListFailed_ = false;
    try {
        lstDest->addItems(loadChosenTerminatorsAndActors(currentDb(), fassId()));
    } catch (const db::DbError&) {
        chosenListFailed_ = true;
        throw;
    }
}

void frmFassSelTerminsActors::trasferisciTuttiFigli(ui::TreeView& tree, const QString& rootKey,
                                                    qint16& count) {
    count = 0;
    QStringList moved;
    for (const QString& child : tree.childKeys(rootKey)) {
        if (!isActorNode(child))
            continue;
        lstDest->addItem(child.mid(2));
        moved << child;
        ++count;
    }
    for (const QString& child : moved)
        tree.remove(child);
}

void frmFassSelTerminsActors::togliDallaLista(ui::TreeView& tree, ui::ListBox& list, const QString& itemText,
                                              int index) {
    // A root made here is expanded; one already there is left as it is.
    TreeFill fill(tree);
    putBackIntoTree(fill, itemText);
    fill.finish();
    list.removeItem(index);
}

void frmFassSelTerminsActors::putBackIntoTree(TreeFill& fill, const QString& itemText, QString* lastRoot) {
    const qsizetype dot = itemText.indexOf(u'.');
    const QStringView head = dot < 0 ? QStringView(itemText) : QStringView(itemText).left(dot);
    // A root that was tried for the item before is in the tree or the fill by now.
    QString rootKey;
    if (lastRoot && !lastRoot->isNull() && QStringView(*lastRoot).mid(2) == head) {
        rootKey = *lastRoot;
    } else {
        rootKey = prefixed(kRootPrefix, head);
        fill.add(QString(), rootKey, head.toString(), true);
    }
    if (lastRoot)
        *lastRoot = rootKey;
    if (dot >= 0)
        fill.add(rootKey, prefixed(kActorPrefix, itemText), itemText);
}

// Moves one node into the chosen list: an actor by itself, a root after its actors.
void frmFassSelTerminsActors::moveNode(const QString& key) {
    if (isRootNode(key)) {
        qint16 count = 0;
        trasferisciTuttiFigli(*treeUNs, key, count);
    }
    lstDest->addItem(key.mid(2));
    treeUNs->remove(key);
}

void frmFassSelTerminsActors::addClicked() {
    int moved = 0;
    // From the last node to the first: an actor stands after its root, so a checked root finds
    // its actors gone already (each went for its root's mark) and goes after them. The nodes
    // leave the tree all at once at the end. The nodes' states are read in one pass.
    // Only the nodes whose parent stays are named for the removal: the others leave with it.
    const std::vector<ui::TreeNodeState> nodes = treeUNs->nodeStates();
    QStringList going, items;
    items.reserve(static_cast<qsizetype>(nodes.size()));
    auto take = [&](size_t at, bool named) {
        const QString& key = nodes[at].key;
        items << key.mid(2);
        if (named)
            going << key;
    };
    for (size_t at = nodes.size(); at-- > 0;) {
        const ui::TreeNodeState& node = nodes[at];
        if (isActorNode(node.key)) {
            const ui::TreeNodeState* parent = node.parent > 0 ? &nodes[static_cast<size_t>(node.parent - 1)] : nullptr;
            const bool parentChecked = parent && parent->checked;
            if (node.checked || parentChecked) {
                take(at, !(parentChecked && isRootNode(parent->key)));
                ++moved;
            }
        } else if (isRootNode(node.key) && node.checked) {
            // Its actors stand after it and went for its mark; only the root is left to take.
            take(at, true);
            ++moved;
        }
    }
    treeUNs->remove(going);
    lstDest->addItems(items);
    if (moved > 0) {
        clearCheckMarks(*treeUNs); // the marks of the nodes that stay
    } else if (const QString selected = treeUNs->selectedKey(); !selected.isEmpty()) {
        moveNode(selected);
    }
    if (lstDest->count() > 0)
        lstDest->setListIndex(0);
    treeUNs->clearSelection();
    updateRemoveButton();
}

void frmFassSelTerminsActors::removeClicked() {
    const QList<int> marked = lstDest->selectedIndexes();
    bool putBack = true;
    if (!marked.isEmpty()) {
        // The nodes first, in one fill, then the items all at once: the list pays for every
        // marked item on each removal.
        TreeFill fill(*treeUNs);
        fill.reserve(marked.size());
        QString lastRoot;
        for (auto it = marked.crbegin(); it != marked.crend(); ++it)
            putBackIntoTree(fill, lstDest->itemText(*it), &lastRoot);
        fill.finish();
        lstDest->removeItems(marked);
    } else if (const int current = lstDest->listIndex(); current >= 0) {
        togliDallaLista(*treeUNs, *lstDest, lstDest->itemText(current), current);
    } else {
        putBack = false;
    }
    if (putBack) {
        treeUNs->sortChildren(treeUNs->rootKeys());
        lstDest->setListIndex(-1);
        treeUNs->clearSelection();
        txtDescr->clear();
    }
    updateRemoveButton();
}

void frmFassSelTerminsActors::okClicked() {
    if (lstDest->count() == 0 && ui::messageBox(kNoTerminatorChosenText, ui::Buttons::YesNo, QString(),
                                                ui::Icon::Question) != ui::Answer::Yes)
        return;
    finishStep();
}

void frmFassSelTerminsActors::save() {
    if (chosenListFailed_)
        throw db::DbError(kChosenNotLoadedText);
    saveTerminatorsAndActors(currentDb(), fassId(), lstDest->itemTexts());
}

void frmFassSelTerminsActors::listClicked() {
    if (lstDest->listIndex() < 0)
        return;
    const QString item = lstDest->currentText();
    showDescription(elementDescriptionSql(isActorItem(item)), TextBox(txtDescr), {trimBlanks(item)});
}

void frmFassSelTerminsActors::describeSelectedNode() {
    const QString key = treeUNs->selectedKey();
    if (key.isEmpty())
        return;
    lstDest->setListIndex(-1);
    const QString id = key.mid(2);
    showDescription(elementDescriptionSql(key.contains(u'.')), TextBox(txtDescr), {trimBlanks(id)});
}

void frmFassSelTerminsActors::nodeChecked(const QString& key) {
    setSubtreeChecked(*treeUNs, key, treeUNs->isChecked(key), true);
    treeUNs->setSelectedKey(key);
    describeSelectedNode();
}

void frmFassSelTerminsActors::updateRemoveButton() {
    btnRemove->setEnabled(lstDest->count() > 0);
}
