#include "platform/ui/TreeView.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPersistentModelIndex>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace ui {

namespace {

[[noreturn]] void fail(const QString& message) {
    throw std::runtime_error(message.toStdString());
}

// Draws the check boxes; the tree handles mouse clicks on them itself, so that a click on a box
// toggles it without selecting the node. The space key still toggles the current node's box here.
class CheckBoxDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QRect checkRect(QStyleOptionViewItem option, const QModelIndex& index) const {
        initStyleOption(&option, index);
        const QWidget* widget = option.widget;
        const QStyle* style = widget ? widget->style() : QApplication::style();
        return style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, widget);
    }

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            return false;
        default:
            return QStyledItemDelegate::editorEvent(event, model, option, index);
        }
    }
};

} // namespace


// One node: its key and text, its box's mark, and its place among its holder's children. The
// tree's nodes are the view's model (TreeViewModel) as they stand: a fill of many nodes makes the
// nodes and nothing else per node.
struct TreeViewItem {
    TreeViewItem(TreeViewItem* parent, const QString& key, size_t hash, const QString& text, bool boxed)
        : key(key), hash(hash), text(text), parent(parent), boxed(boxed) {}

    const QString key;
    const size_t hash; // of the key (TreeKeyIndex::hashOf)
    QString text;
    TreeViewItem* parent; // the tree's holder of the roots for a root node; none for that holder
    std::vector<TreeViewItem*> children;
    int row = 0;          // place among the parent's children
    bool boxed = false;   // shows a check box
    bool checked = false;
    bool removed = false; // marked for removal
    bool fresh = false;   // made by the fill in progress, not yet in the view
    int position = 0;     // in the collection, while nodeStates() reads it

    // Each child's place, from `from` on.
    void renumber(size_t from = 0) {
        for (size_t i = from; i < children.size(); ++i)
            children[i]->row = static_cast<int>(i);
    }
};

namespace {

// Visits a node and everything below it; a node's children are taken before it is visited, so
// that the visit may delete it.
template <class Visit>
void visitSubtree(TreeViewItem* item, Visit visit) {
    std::vector<TreeViewItem*> pending{item};
    while (!pending.empty()) {
        TreeViewItem* next = pending.back();
        pending.pop_back();
        pending.insert(pending.end(), next->children.begin(), next->children.end());
        visit(next);
    }
}

// Deletes a node and everything below it.
void destroyNode(TreeViewItem* item) {
    visitSubtree(item, [](TreeViewItem* n) { delete n; });
}

} // namespace

// The tree's nodes as the view sees them: one column, the node's text, and its box where the
// tree has boxes. Only the view sets data here (the space key's toggle of a box): that is the
// user's toggle.
class TreeViewModel : public QAbstractItemModel {
public:
    explicit TreeViewModel(TreeView* owner) : QAbstractItemModel(owner), owner_(owner) {}

    using QAbstractItemModel::beginInsertRows;
    using QAbstractItemModel::beginRemoveRows;
    using QAbstractItemModel::beginResetModel;
    using QAbstractItemModel::changePersistentIndexList;
    using QAbstractItemModel::endInsertRows;
    using QAbstractItemModel::endRemoveRows;
    using QAbstractItemModel::endResetModel;
    using QAbstractItemModel::persistentIndexList;

    // After a change of the layout: every index the view keeps (open nodes, the selection) points
    // at its node's new place, or nowhere for a node that left.
    void repointPersistentIndexes() {
        const QModelIndexList before = persistentIndexList();
        QModelIndexList after;
        after.reserve(before.size());
        for (const QModelIndex& index : before) {
            const TreeViewItem* item = nodeOf(index);
            after.append(item->removed ? QModelIndex() : indexOf(item, index.column()));
        }
        changePersistentIndexList(before, after);
    }

    static TreeViewItem* nodeOf(const QModelIndex& index) {
        return static_cast<TreeViewItem*>(index.internalPointer());
    }
    // The node's index; none for the holder of the roots.
    QModelIndex indexOf(const TreeViewItem* item, int column = 0) const {
        if (!item || !item->parent)
            return QModelIndex();
        return createIndex(item->row, column, const_cast<TreeViewItem*>(item));
    }
    const TreeViewItem* holderOf(const QModelIndex& parent) const {
        return parent.isValid() ? nodeOf(parent) : owner_->root_.get();
    }

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override {
        if (column != 0 || row < 0 || parent.column() > 0)
            return QModelIndex();
        const TreeViewItem* holder = holderOf(parent);
        if (static_cast<size_t>(row) >= holder->children.size())
            return QModelIndex();
        return createIndex(row, 0, holder->children[static_cast<size_t>(row)]);
    }
    QModelIndex parent(const QModelIndex& child) const override {
        return child.isValid() ? indexOf(nodeOf(child)->parent) : QModelIndex();
    }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.column() > 0 ? 0 : static_cast<int>(holderOf(parent)->children.size());
    }
    int columnCount(const QModelIndex& = QModelIndex()) const override { return 1; }
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override { return rowCount(parent) > 0; }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid())
            return QVariant();
        const TreeViewItem* item = nodeOf(index);
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return item->text;
        case Qt::CheckStateRole:
            return item->boxed ? QVariant(static_cast<int>(item->checked ? Qt::Checked : Qt::Unchecked))
                               : QVariant();
        default:
            return QVariant();
        }
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid())
            return Qt::NoItemFlags;
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (nodeOf(index)->boxed)
            flags |= Qt::ItemIsUserCheckable;
        return flags;
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (!index.isValid() || role != Qt::CheckStateRole || !nodeOf(index)->boxed)
            return false;
        TreeViewItem* item = nodeOf(index);
        if ((value.toInt() == Qt::Checked) != item->checked)
            owner_->userToggled(item);
        return true;
    }

    // A node's text or mark changed.
    void changed(const TreeViewItem* item, int role) {
        const QModelIndex at = indexOf(item);
        emit dataChanged(at, at, {role});
    }

private:
    TreeView* owner_;
};

TreeViewItem* TreeKeyIndex::find(const QString& key, size_t hash) const {
    return places_.find(hash, [&](const TreeViewItem* item) {
        return equalNoCase(item->key, key);
    });
}

void TreeKeyIndex::remove(const TreeViewItem* item) {
    places_.remove(item->hash, const_cast<TreeViewItem*>(item));
}

// The widget inside a TreeView: reports the user's clicks and key releases, toggles a box on a
// click on it, and never picks a current node on its own when it gets the focus.
class TreeViewWidget : public QTreeView {
public:
    explicit TreeViewWidget(TreeView* owner)
        : QTreeView(owner), owner_(owner), delegate_(new CheckBoxDelegate(this)) {
        setItemDelegate(delegate_);
        setHeaderHidden(true);
        setUniformRowHeights(true);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setDragEnabled(false);
        setSortingEnabled(false);
        header()->setStretchLastSection(true);
    }

    // The rows are laid out again once, when next asked for, instead of the view looking each
    // changed node up among its rows (a search through every row for a node out of sight).
    void deferLayout() { scheduleDelayedItemsLayout(); }

    QRect checkRectOf(const QModelIndex& index) const {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.rect = visualRect(index);
        return delegate_->checkRect(option, index);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (pressOnCheckBox(event))
            return;
        rememberPress(event);
        QTreeView::mousePressEvent(event);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (pressOnCheckBox(event))
            return;
        rememberPress(event);
        QTreeView::mouseDoubleClickEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (checkPress_) {
            checkPress_ = false;
            event->accept();
            return;
        }
        QTreeView::mouseReleaseEvent(event);
        if (event->button() != Qt::LeftButton)
            return;
        const QPoint pos = event->position().toPoint();
        const QModelIndex index = indexAt(pos);
        const bool onNode =
            pressed_.isValid() && index == QModelIndex(pressed_) && visualRect(index).contains(pos);
        pressed_ = QPersistentModelIndex();
        if (onNode)
            owner_->userClickedNode(TreeViewModel::nodeOf(index));
        owner_->userClicked();
    }

    void keyReleaseEvent(QKeyEvent* event) override {
        QTreeView::keyReleaseEvent(event);
        if (!event->isAutoRepeat())
            owner_->userKeyUp(event->key());
    }

    void focusInEvent(QFocusEvent* event) override {
        const bool hadCurrent = currentIndex().isValid();
        QTreeView::focusInEvent(event);
        if (!hadCurrent && currentIndex().isValid())
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }

private:
    bool pressOnCheckBox(QMouseEvent* event) {
        checkPress_ = false;
        if (event->button() != Qt::LeftButton)
            return false;
        const QPoint pos = event->position().toPoint();
        const QModelIndex index = indexAt(pos);
        if (!index.isValid() || !(index.flags() & Qt::ItemIsUserCheckable) || !checkRectOf(index).contains(pos))
            return false;
        checkPress_ = true;
        event->accept();
        owner_->userToggled(TreeViewModel::nodeOf(index));
        return true;
    }
    void rememberPress(QMouseEvent* event) {
        const QPoint pos = event->position().toPoint();
        const QModelIndex index = indexAt(pos);
        pressed_ = index.isValid() && visualRect(index).contains(pos) ? QPersistentModelIndex(index)
                                                                      : QPersistentModelIndex();
    }

    TreeView* owner_;
    CheckBoxDelegate* delegate_;
    QPersistentModelIndex pressed_;
    bool checkPress_ = false;
};

TreeView::TreeView(QWidget* parent)
    : QWidget(parent), root_(std::make_unique<TreeViewItem>(nullptr, QString(), 0, QString(), false)),
      model_(new TreeViewModel(this)), view_(new TreeViewWidget(this)),
      collator_(QLocale(QLocale::Hungarian, QLocale::Hungary)) {
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
    view_->setModel(model_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    setFocusProxy(view_); // focusing the control focuses the tree inside; only that one is a tab stop
}

TreeView::~TreeView() {
    // The view and its model go before the nodes they show.
    delete view_;
    delete model_;
    for (TreeViewItem* item : root_->children)
        destroyNode(item);
}

TreeViewItem* TreeView::find(const QString& key) const {
    return byKey_.find(key);
}

TreeViewItem* TreeView::node(const QString& key) const {
    TreeViewItem* item = find(key);
    if (!item)
        fail(QStringLiteral("Nincs ilyen kulcsú csomópont a fában: \"%1\".").arg(key));
    return item;
}

QString TreeView::keyOf(const TreeViewItem* item) {
    return item ? item->key : QString();
}

void TreeView::add(const QString& parentKey, const QString& key, const QString& text) {
    if (key.isEmpty())
        fail(QStringLiteral("Üres kulcsú csomópont nem vehető fel a fába."));
    if (find(key))
        fail(QStringLiteral("A kulcs már szerepel a fában: \"%1\".").arg(key));
    TreeViewItem* parent = parentKey.isEmpty() ? root_.get() : node(parentKey);
    auto* item = new TreeViewItem(parent, key, TreeKeyIndex::hashOf(key), text, checkBoxes_);
    item->row = static_cast<int>(parent->children.size());
    model_->beginInsertRows(model_->indexOf(parent), item->row, item->row);
    parent->children.push_back(item);
    model_->endInsertRows();
    byKey_.insert(item, item->hash);
    order_.push_back(item);
}

bool TreeView::tryAdd(const QString& parentKey, const QString& key, const QString& text) {
    if (key.isEmpty() || find(key) || (!parentKey.isEmpty() && !find(parentKey)))
        return false;
    add(parentKey, key, text);
    return true;
}

int TreeView::addNodes(const std::vector<TreeNode>& nodes) {
    // A new node takes its children at once, before the view knows it, which costs nothing. The
    // holders in the view (nodes already in the tree, or the holder of the roots) take their new
    // children at the end, a list at once, each new node with everything below it: the view sees
    // one change per such holder.
    std::vector<std::pair<TreeViewItem*, std::vector<TreeViewItem*>>> shown;
    QHash<const TreeViewItem*, size_t> shownIndex;
    std::vector<TreeViewItem*> made;
    std::vector<TreeViewItem*> expanded;
    // Rows of a fill mostly come grouped under one parent: its look-up is kept for the next node.
    QString lastParentKey;
    TreeViewItem* lastParent = nullptr;
    TreeViewItem* lastShown = nullptr;
    std::vector<TreeViewItem*>* lastShownChildren = nullptr;
    byKey_.reserve(byKey_.size() + nodes.size());
    order_.reserve(order_.size() + nodes.size());
    made.reserve(nodes.size());
    for (const TreeNode& n : nodes) {
        if (n.key.isEmpty())
            continue;
        TreeViewItem* parent = root_.get();
        if (!n.parentKey.isEmpty()) {
            if (!lastParent || n.parentKey != lastParentKey) {
                lastParent = find(n.parentKey);
                lastParentKey = n.parentKey;
            }
            parent = lastParent;
            if (!parent)
                continue;
        }
        // The key's hash serves both the look-up and the insertion.
        const size_t hash = n.keyHash ? n.keyHash : TreeKeyIndex::hashOf(n.key);
        if (byKey_.find(n.key, hash))
            continue;
        auto* item = new TreeViewItem(parent, n.key, hash, n.text, checkBoxes_);
        item->fresh = true;
        byKey_.insert(item, hash);
        made.push_back(item);
        order_.push_back(item);
        if (n.expanded)
            expanded.push_back(item);
        if (parent->fresh) {
            item->row = static_cast<int>(parent->children.size());
            parent->children.push_back(item);
            continue;
        }
        if (parent != lastShown) {
            auto at = shownIndex.constFind(parent);
            if (at == shownIndex.cend()) {
                at = shownIndex.insert(parent, shown.size());
                shown.emplace_back(parent, std::vector<TreeViewItem*>());
            }
            lastShownChildren = &shown[at.value()].second;
            lastShown = parent;
        }
        item->row = static_cast<int>(parent->children.size() + lastShownChildren->size());
        lastShownChildren->push_back(item);
    }
    for (auto& [holder, children] : shown) {
        const int first = static_cast<int>(holder->children.size());
        model_->beginInsertRows(model_->indexOf(holder), first, first + static_cast<int>(children.size()) - 1);
        holder->children.insert(holder->children.end(), children.begin(), children.end());
        model_->endInsertRows();
    }
    for (TreeViewItem* item : made)
        item->fresh = false;
    if (expanded.empty())
        return static_cast<int>(made.size());
    // With the rows to be laid out anyway, the view only notes each node opened.
    view_->deferLayout();
    for (TreeViewItem* item : expanded)
        view_->setExpanded(model_->indexOf(item), true);
    return static_cast<int>(made.size());
}

TreeViewItem* TreeView::selectedNode() const {
    const QModelIndexList selected = view_->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? nullptr : TreeViewModel::nodeOf(selected.first());
}

void TreeView::keepSelection(TreeViewItem* selectedBefore, bool selectionGoes) {
    // Qt moves the selection to a neighbour when the selected node goes; we want none then, and
    // an untouched selection when it stays.
    if (!selectedBefore || selectionGoes) {
        view_->selectionModel()->clear();
        return;
    }
    const QModelIndex at = model_->indexOf(selectedBefore);
    if (view_->currentIndex() != at || view_->selectionModel()->selectedIndexes().size() != 1)
        view_->setCurrentIndex(at);
}

void TreeView::remove(const QString& key) {
    TreeViewItem* item = node(key);
    TreeViewItem* selectedBefore = selectedNode();
    visitSubtree(item, [this](TreeViewItem* n) {
        n->removed = true;
        byKey_.remove(n);
    });
    const bool selectionGoes = selectedBefore && selectedBefore->removed;
    // Everything below a node was added after it, so only the collection from the node on changes.
    // Searching from the back keeps the steps' walks from the last node to the first cheap.
    const auto from = std::find(order_.rbegin(), order_.rend(), item).base() - 1;
    order_.erase(std::remove_if(from, order_.end(), [](const TreeViewItem* n) { return n->removed; }),
                 order_.end());

    TreeViewItem* holder = item->parent;
    model_->beginRemoveRows(model_->indexOf(holder), item->row, item->row);
    holder->children.erase(holder->children.begin() + item->row);
    holder->renumber(static_cast<size_t>(item->row));
    model_->endRemoveRows();
    destroyNode(item);
    keepSelection(selectedBefore, selectionGoes);
}

void TreeView::remove(const QStringList& keys) {
    if (keys.isEmpty())
        return;
    std::vector<TreeViewItem*> items;
    items.reserve(static_cast<size_t>(keys.size()));
    for (const QString& key : keys)
        items.push_back(node(key));
    TreeViewItem* selectedBefore = selectedNode();

    // Mark every node that goes; the holders of the topmost ones lose some of their children.
    std::vector<TreeViewItem*> topmost;
    for (TreeViewItem* item : items) {
        if (item->removed)
            continue;
        visitSubtree(item, [](TreeViewItem* n) { n->removed = true; });
        topmost.push_back(item);
    }
    const bool selectionGoes = selectedBefore && selectedBefore->removed;
    // The marked nodes leave the collection in one pass, which also gathers them, so that they
    // are taken out of the key index and deleted without walking their subtrees again.
    std::vector<TreeViewItem*> marked;
    std::erase_if(order_, [&marked](TreeViewItem* n) {
        if (n->removed)
            marked.push_back(n);
        return n->removed;
    });
    // The key index loses the marked nodes one by one, or, when most of the tree goes, is made
    // again of what stays.
    if (marked.size() > order_.size()) {
        byKey_.clear();
        byKey_.reserve(order_.size());
        for (TreeViewItem* n : order_)
            byKey_.insert(n, n->hash);
    } else {
        for (const TreeViewItem* n : marked)
            byKey_.remove(n);
    }
    // A node marked as the topmost may stand below another one marked later.
    std::vector<TreeViewItem*> holders;
    for (TreeViewItem* item : topmost) {
        if (!item->parent->removed)
            holders.push_back(item->parent);
    }
    std::sort(holders.begin(), holders.end());
    holders.erase(std::unique(holders.begin(), holders.end()), holders.end()); // each holder once

    // The view is told of the whole change at once: the nodes that stay keep their places in the
    // view's notes (expanded nodes, selection) under their new rows, those that go leave them; one
    // layout instead of one removal per node, each of which the view pays for with every node it
    // notes.
    emit model_->layoutAboutToBeChanged();
    for (TreeViewItem* holder : holders) {
        auto& children = holder->children;
        children.erase(std::remove_if(children.begin(), children.end(),
                                      [](const TreeViewItem* n) { return n->removed; }),
                       children.end());
        holder->renumber();
    }
    model_->repointPersistentIndexes();
    emit model_->layoutChanged();
    for (TreeViewItem* n : marked)
        delete n;
    keepSelection(selectedBefore, selectionGoes);
}

void TreeView::clear() {
    model_->beginResetModel();
    for (TreeViewItem* item : root_->children)
        destroyNode(item);
    root_->children.clear();
    byKey_.clear();
    order_.clear();
    model_->endResetModel();
}

bool TreeView::contains(const QString& key) const {
    return find(key) != nullptr;
}

bool TreeView::contains(const QString& key, size_t keyHash) const {
    return byKey_.find(key, keyHash) != nullptr;
}

QString TreeView::keyAt(int position) const {
    if (position < 1 || position > count())
        fail(QStringLiteral("Nincs %1. csomópont a fában (%2 csomópontja van).").arg(position).arg(count()));
    return order_[static_cast<size_t>(position - 1)]->key;
}

int TreeView::position(const QString& key) const {
    const TreeViewItem* item = node(key);
    return static_cast<int>(std::find(order_.begin(), order_.end(), item) - order_.begin()) + 1;
}

QStringList TreeView::keys() const {
    QStringList result;
    result.reserve(count());
    for (const TreeViewItem* item : order_)
        result.append(item->key);
    return result;
}

std::vector<TreeNodeState> TreeView::nodeStates() const {
    std::vector<TreeNodeState> states;
    states.reserve(order_.size());
    // A parent stands before its children, so its position is known when they are read.
    root_->position = 0;
    for (size_t i = 0; i < order_.size(); ++i) {
        TreeViewItem* item = order_[i];
        item->position = static_cast<int>(i) + 1;
        states.push_back({item->key, item->text, item->parent->position,
                          static_cast<int>(item->children.size()), item->checked});
    }
    return states;
}

QString TreeView::text(const QString& key) const {
    return node(key)->text;
}

void TreeView::setText(const QString& key, const QString& text) {
    TreeViewItem* item = node(key);
    if (text == item->text && text.isNull() == item->text.isNull())
        return;
    item->text = text;
    model_->changed(item, Qt::DisplayRole);
}

bool TreeView::isChecked(const QString& key) const {
    return node(key)->checked;
}

void TreeView::setChecked(const QString& key, bool checked) {
    TreeViewItem* item = node(key);
    if (item->checked == checked)
        return;
    item->checked = checked;
    if (!item->boxed)
        return;
    // Many marks changed while the drawing is off, or a mark out of sight (under a closed node),
    // cost one layout instead of a search through the rows each.
    bool inSight = true;
    for (const TreeViewItem* up = item->parent; up->parent && inSight; up = up->parent)
        inSight = view_->isExpanded(model_->indexOf(up));
    if (updateDepth_ > 0 || !inSight)
        view_->deferLayout();
    model_->changed(item, Qt::CheckStateRole);
}

bool TreeView::isExpanded(const QString& key) const {
    return view_->isExpanded(model_->indexOf(node(key)));
}

void TreeView::setExpanded(const QString& key, bool expanded) {
    view_->setExpanded(model_->indexOf(node(key)), expanded);
}

QString TreeView::parentKey(const QString& key) const {
    const TreeViewItem* parent = node(key)->parent;
    return parent == root_.get() ? QString() : parent->key;
}

namespace {
const TreeViewItem* childOf(const TreeViewItem* parent, qsizetype index) {
    return index >= 0 && static_cast<size_t>(index) < parent->children.size()
               ? parent->children[static_cast<size_t>(index)]
               : nullptr;
}
} // namespace

QString TreeView::firstChildKey(const QString& key) const {
    return keyOf(childOf(node(key), 0));
}

QString TreeView::lastChildKey(const QString& key) const {
    const TreeViewItem* item = node(key);
    return keyOf(childOf(item, static_cast<qsizetype>(item->children.size()) - 1));
}

QString TreeView::nextSiblingKey(const QString& key) const {
    const TreeViewItem* item = node(key);
    return keyOf(childOf(item->parent, item->row + 1));
}

QString TreeView::lastSiblingKey(const QString& key) const {
    const TreeViewItem* parent = node(key)->parent;
    return keyOf(childOf(parent, static_cast<qsizetype>(parent->children.size()) - 1));
}

int TreeView::childCount(const QString& key) const {
    return static_cast<int>(node(key)->children.size());
}

namespace {
QStringList keysOfChildren(const TreeViewItem* parent) {
    QStringList result;
    result.reserve(static_cast<qsizetype>(parent->children.size()));
    for (const TreeViewItem* child : parent->children)
        result.append(child->key);
    return result;
}
} // namespace

QStringList TreeView::childKeys(const QString& key) const {
    return keysOfChildren(node(key));
}

QStringList TreeView::rootKeys() const {
    return keysOfChildren(root_.get());
}

void TreeView::sortChildren(const QString& key) {
    sortChildren(QStringList{key});
}

void TreeView::sortChildren(const QStringList& keys) {
    std::vector<TreeViewItem*> holders;
    holders.reserve(static_cast<size_t>(keys.size()));
    for (const QString& key : keys)
        holders.push_back(node(key));
    sortChildrenOf(holders);
}

void TreeView::sortChildrenAt(const std::vector<int>& positions) {
    std::vector<TreeViewItem*> holders;
    holders.reserve(positions.size());
    for (const int position : positions) {
        if (position < 1 || position > count())
            keyAt(position); // says which position is not there
        holders.push_back(order_[static_cast<size_t>(position - 1)]);
    }
    sortChildrenOf(holders);
}

void TreeView::sortChildrenOf(const std::vector<TreeViewItem*>& holders) {
    // Ascending by text, letter case ignored, equal texts in the order they stand. Only the
    // holders whose children are out of that order change, in one change of the view.
    const auto before = [this](const TreeViewItem* a, const TreeViewItem* b) {
        return collator_.compare(a->text, b->text) < 0;
    };
    // Children that stand in strictly falling order (as given back from the end of a sorted list)
    // are turned round, which is what the stable sort makes of them, at one comparison a child.
    enum class Order { Rising, Falling, Mixed };
    const auto orderOf = [&before](const std::vector<TreeViewItem*>& children) {
        if (children.size() < 2 || !before(children[1], children[0]))
            return std::is_sorted(children.begin(), children.end(), before) ? Order::Rising : Order::Mixed;
        for (size_t i = 2; i < children.size(); ++i)
            if (!before(children[i], children[i - 1]))
                return Order::Mixed;
        return Order::Falling;
    };
    std::vector<std::pair<TreeViewItem*, Order>> unsorted;
    for (TreeViewItem* holder : holders)
        if (const Order order = orderOf(holder->children); order != Order::Rising)
            unsorted.emplace_back(holder, order);
    if (unsorted.empty())
        return;
    // The view is not told which holders: a persistent index made for each would cost more than
    // the sorting.
    emit model_->layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    for (auto [holder, order] : unsorted) {
        auto& children = holder->children;
        if (order == Order::Falling) {
            // A holder named twice is turned round once.
            if (before(children[1], children[0]))
                std::reverse(children.begin(), children.end());
        } else {
            std::stable_sort(children.begin(), children.end(), before);
        }
        holder->renumber();
    }
    model_->repointPersistentIndexes();
    emit model_->layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QString TreeView::selectedKey() const {
    return keyOf(selectedNode());
}

void TreeView::setSelectedKey(const QString& key) {
    const QModelIndex at = model_->indexOf(node(key));
    view_->setCurrentIndex(at);
    view_->scrollTo(at);
}

void TreeView::clearSelection() {
    view_->selectionModel()->clear();
}

void TreeView::beginUpdate() {
    if (updateDepth_++ == 0) {
        updatesWere_ = view_->updatesEnabled();
        view_->setUpdatesEnabled(false);
    }
}

void TreeView::endUpdate() {
    if (updateDepth_ > 0 && --updateDepth_ == 0)
        view_->setUpdatesEnabled(updatesWere_);
}

QWidget* TreeView::viewport() const {
    return view_->viewport();
}

QRect TreeView::nodeRect(const QString& key) const {
    return view_->visualRect(model_->indexOf(node(key)));
}

QRect TreeView::checkBoxRect(const QString& key) const {
    return view_->checkRectOf(model_->indexOf(node(key)));
}

void TreeView::scrollTo(const QString& key) {
    view_->scrollTo(model_->indexOf(node(key)));
}

QTreeView* TreeView::view() const {
    return view_;
}

void TreeView::userToggled(TreeViewItem* item) {
    item->checked = !item->checked;
    model_->changed(item, Qt::CheckStateRole);
    emit nodeCheck(item->key);
}

void TreeView::userClickedNode(TreeViewItem* item) {
    emit nodeClick(item->key);
}

void TreeView::userClicked() {
    emit clicked();
}

void TreeView::userKeyUp(int key) {
    emit keyUp(key);
}

} // namespace ui
