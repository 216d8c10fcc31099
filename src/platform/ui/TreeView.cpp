#include "platform/ui/TreeView.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPersistentModelIndex>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace ui {

namespace {

[[noreturn]] void fail(const QString& message) {
    throw std::runtime_error(message.toStdString());
}

// Counts a stretch of code changes to the items, so that their change signals are not taken for
// the user's.
class CodeChange {
public:
    explicit CodeChange(int& depth) : depth_(depth) { ++depth_; }
    ~CodeChange() { --depth_; }
    CodeChange(const CodeChange&) = delete;
    CodeChange& operator=(const CodeChange&) = delete;

private:
    int& depth_;
};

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

size_t qHash(const NoCaseKey& key, size_t seed) noexcept {
    return noCaseHash(key.text, seed);
}

// One node: the tree item with its key, and the check mark last seen, which tells a user's toggle
// from other changes of the item.
//
// The node's text is kept here as a plain string rather than among the item's role values: the
// view reads it through data() all the same, and a fill of many nodes makes no value list and no
// QVariant per node.
class TreeViewItem : public QTreeWidgetItem {
public:
    TreeViewItem(const TreeView* owner, const QString& key, const QString& text)
        : owner_(owner), key(key), text_(text) {
        if (!owner->checkBoxes()) {
            setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            return;
        }
        setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        boxed_ = true;
    }

    const QString& nodeText() const { return text_; }

    // The text and the box's mark are kept by the node itself (no value stored a node in Qt's
    // own list of values): a fill of many nodes makes no more than the nodes.
    QVariant data(int column, int role) const override {
        if (column == 0 && (role == Qt::DisplayRole || role == Qt::EditRole))
            return text_;
        if (column == 0 && role == Qt::CheckStateRole && boxed_)
            return static_cast<int>(shownMark_);
        return QTreeWidgetItem::data(column, role);
    }
    void setData(int column, int role, const QVariant& value) override {
        if (column == 0 && role == Qt::CheckStateRole && boxed_) {
            const auto mark = static_cast<Qt::CheckState>(value.toInt());
            if (mark == shownMark_)
                return;
            shownMark_ = mark;
            emitDataChanged();
            return;
        }
        if (column != 0 || (role != Qt::DisplayRole && role != Qt::EditRole)) {
            QTreeWidgetItem::setData(column, role, value);
            return;
        }
        const QString text = value.toString();
        if (text == text_ && text.isNull() == text_.isNull())
            return;
        text_ = text;
        emitDataChanged();
    }

    // Sibling order when a node's children are sorted.
    bool operator<(const QTreeWidgetItem& other) const override {
        return owner_->collator_.compare(text_, other.text(0)) < 0;
    }

    const TreeView* owner_;
    const QString key;
    bool boxed_ = false;                   // the tree shows check boxes
    Qt::CheckState shownMark_ = Qt::Unchecked;
    bool checked = false;
    bool removed = false;

private:
    QString text_;
};

TreeViewItem* TreeKeyIndex::find(const QString& key, size_t hash) const {
    return places_.find(hash, [&](const TreeViewItem* item) {
        return item->key.compare(key, Qt::CaseInsensitive) == 0;
    });
}

void TreeKeyIndex::remove(const TreeViewItem* item) {
    places_.remove(hashOf(item->key), const_cast<TreeViewItem*>(item));
}

// The widget inside a TreeView: reports the user's clicks and key releases, toggles a box on a
// click on it, and never picks a current node on its own when it gets the focus.
class TreeViewWidget : public QTreeWidget {
public:
    explicit TreeViewWidget(TreeView* owner)
        : QTreeWidget(owner), owner_(owner), delegate_(new CheckBoxDelegate(this)) {
        setItemDelegate(delegate_);
        setColumnCount(1);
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
    QModelIndex indexOfItem(QTreeWidgetItem* item) const { return indexFromItem(item); }

    QRect checkRectOf(const QModelIndex& index) const {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.rect = visualRect(index);
        return delegate_->checkRect(option, index);
    }
    TreeViewItem* nodeOf(const QModelIndex& index) const {
        return static_cast<TreeViewItem*>(itemFromIndex(index));
    }
    QModelIndex indexOfNode(const TreeViewItem* item) const { return indexFromItem(item); }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (pressOnCheckBox(event))
            return;
        rememberPress(event);
        QTreeWidget::mousePressEvent(event);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (pressOnCheckBox(event))
            return;
        rememberPress(event);
        QTreeWidget::mouseDoubleClickEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (checkPress_) {
            checkPress_ = false;
            event->accept();
            return;
        }
        QTreeWidget::mouseReleaseEvent(event);
        if (event->button() != Qt::LeftButton)
            return;
        const QPoint pos = event->position().toPoint();
        const QModelIndex index = indexAt(pos);
        const bool onNode =
            pressed_.isValid() && index == QModelIndex(pressed_) && visualRect(index).contains(pos);
        pressed_ = QPersistentModelIndex();
        if (onNode)
            owner_->userClickedNode(nodeOf(index));
        owner_->userClicked();
    }

    void keyReleaseEvent(QKeyEvent* event) override {
        QTreeWidget::keyReleaseEvent(event);
        if (!event->isAutoRepeat())
            owner_->userKeyUp(event->key());
    }

    void focusInEvent(QFocusEvent* event) override {
        const bool hadCurrent = currentIndex().isValid();
        QTreeWidget::focusInEvent(event);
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
        if (!index.isValid() || !(nodeOf(index)->flags() & Qt::ItemIsUserCheckable) ||
            !checkRectOf(index).contains(pos))
            return false;
        checkPress_ = true;
        event->accept();
        owner_->userToggled(nodeOf(index));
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
    : QWidget(parent), view_(new TreeViewWidget(this)),
      collator_(QLocale(QLocale::Hungarian, QLocale::Hungary)) {
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    setFocusProxy(view_); // focusing the control focuses the tree inside; only that one is a tab stop

    // A check mark that changes while no code is changing the items is the user's toggle.
    connect(view_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* changed, int) {
        if (codeChange_ > 0)
            return;
        auto* item = static_cast<TreeViewItem*>(changed);
        const bool now = item->checkState(0) == Qt::Checked;
        if (now == item->checked)
            return;
        item->checked = now;
        emit nodeCheck(item->key);
    });
}

TreeView::~TreeView() = default;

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
    TreeViewItem* parent = parentKey.isEmpty() ? nullptr : node(parentKey);
    auto* item = new TreeViewItem(this, key, text);
    {
        CodeChange change(codeChange_);
        if (parent)
            parent->addChild(item);
        else
            view_->addTopLevelItem(item);
    }
    byKey_.insert(item, TreeKeyIndex::hashOf(key));
    order_.push_back(item);
}

bool TreeView::tryAdd(const QString& parentKey, const QString& key, const QString& text) {
    if (key.isEmpty() || find(key) || (!parentKey.isEmpty() && !find(parentKey)))
        return false;
    add(parentKey, key, text);
    return true;
}

int TreeView::addNodes(const std::vector<TreeNode>& nodes) {
    // Every holder (a new node, a node already in the tree, or the invisible root for new root
    // nodes) takes its new children at the end, a list at once. A new node takes them while no
    // view watches it, which costs nothing; the holders in the view come last, so the view sees
    // one change per holder.
    QTreeWidgetItem* root = view_->invisibleRootItem();
    std::vector<std::pair<QTreeWidgetItem*, QList<QTreeWidgetItem*>>> holders;
    QHash<QTreeWidgetItem*, size_t> holderIndex;
    std::vector<TreeViewItem*> expanded;
    // Rows of a fill mostly come grouped under one parent: its look-up is kept for the next node.
    QString lastParentKey;
    TreeViewItem* lastParent = nullptr;
    QTreeWidgetItem* lastHolder = nullptr;
    QList<QTreeWidgetItem*>* lastChildren = nullptr;
    int added = 0;
    byKey_.reserve(byKey_.size() + nodes.size());
    order_.reserve(order_.size() + nodes.size());
    for (const TreeNode& n : nodes) {
        if (n.key.isEmpty())
            continue;
        TreeViewItem* parent = nullptr;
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
        auto* item = new TreeViewItem(this, n.key, n.text);
        byKey_.insert(item, hash);
        QTreeWidgetItem* holder = parent ? static_cast<QTreeWidgetItem*>(parent) : root;
        if (holder != lastHolder) {
            auto at = holderIndex.constFind(holder);
            if (at == holderIndex.cend()) {
                at = holderIndex.insert(holder, holders.size());
                holders.emplace_back(holder, QList<QTreeWidgetItem*>());
            }
            lastHolder = holder;
            lastChildren = &holders[at.value()].second;
        }
        lastChildren->append(item);
        order_.push_back(item);
        if (n.expanded)
            expanded.push_back(item);
        ++added;
    }
    CodeChange change(codeChange_);
    // Where each holder's new children begin among its children.
    std::vector<int> firstRow;
    firstRow.reserve(holders.size());
    for (const auto& held : holders)
        firstRow.push_back(held.first->childCount());
    // New holders take their children first, while no view watches them; then the holders in
    // the view take theirs, each new node with everything below it at once.
    for (auto& [holder, children] : holders)
        if (!holder->treeWidget() && holder != root)
            holder->addChildren(children);
    for (auto& [holder, children] : holders)
        if (holder->treeWidget() || holder == root)
            holder->addChildren(children);
    if (expanded.empty())
        return added;
    // A new node's place in the model is known from the fill (Qt would search its siblings for
    // it); with the rows to be laid out anyway, the view only notes each node opened.
    QHash<const QTreeWidgetItem*, std::pair<size_t, int>> place;
    place.reserve(added);
    for (size_t h = 0; h < holders.size(); ++h)
        for (int i = 0; i < holders[h].second.size(); ++i)
            place.insert(holders[h].second[i], {h, i});
    QAbstractItemModel* model = view_->model();
    std::function<QModelIndex(QTreeWidgetItem*)> indexOf = [&](QTreeWidgetItem* item) {
        if (item == root)
            return QModelIndex();
        const auto at = place.constFind(item);
        if (at == place.cend())
            return view_->indexOfItem(item);
        const auto [h, i] = *at;
        return model->index(firstRow[h] + i, 0, indexOf(holders[h].first));
    };
    view_->deferLayout();
    for (TreeViewItem* item : expanded)
        view_->setExpanded(indexOf(item), true);
    return added;
}

void TreeView::remove(const QString& key) {
    TreeViewItem* item = node(key);

    // Qt moves the selection to a neighbour when the selected node goes; we want none then, and
    // an untouched selection when it stays.
    const auto selected = view_->selectedItems();
    auto* selectedBefore = selected.isEmpty() ? nullptr : static_cast<TreeViewItem*>(selected.first());
    bool selectionGoes = false;
    for (QTreeWidgetItem* up = selectedBefore; up; up = up->parent()) {
        if (up == item)
            selectionGoes = true;
    }

    std::vector<QTreeWidgetItem*> pending{item};
    while (!pending.empty()) {
        auto* next = static_cast<TreeViewItem*>(pending.back());
        pending.pop_back();
        next->removed = true;
        byKey_.remove(next);
        for (int i = 0; i < next->childCount(); ++i)
            pending.push_back(next->child(i));
    }
    // Everything below a node was added after it, so only the collection from the node on changes.
    // Searching from the back keeps the steps' walks from the last node to the first cheap.
    const auto from = std::find(order_.rbegin(), order_.rend(), item).base() - 1;
    order_.erase(std::remove_if(from, order_.end(), [](const TreeViewItem* n) { return n->removed; }),
                 order_.end());

    CodeChange change(codeChange_);
    delete item;
    if (!selectedBefore || selectionGoes)
        view_->selectionModel()->clear();
    else if (view_->currentItem() != selectedBefore || view_->selectedItems().size() != 1)
        view_->setCurrentItem(selectedBefore);
}

void TreeView::remove(const QStringList& keys) {
    if (keys.isEmpty())
        return;
    std::vector<TreeViewItem*> items;
    items.reserve(static_cast<size_t>(keys.size()));
    for (const QString& key : keys)
        items.push_back(node(key));

    const auto selected = view_->selectedItems();
    auto* selectedBefore = selected.isEmpty() ? nullptr : static_cast<TreeViewItem*>(selected.first());

    // Mark every node that goes; the holders of the topmost ones lose some of their children.
    for (TreeViewItem* item : items) {
        if (item->removed)
            continue;
        std::vector<QTreeWidgetItem*> pending{item};
        while (!pending.empty()) {
            auto* next = static_cast<TreeViewItem*>(pending.back());
            pending.pop_back();
            next->removed = true;
            byKey_.remove(next);
            for (int i = 0; i < next->childCount(); ++i)
                pending.push_back(next->child(i));
        }
    }
    QSet<QTreeWidgetItem*> holders;
    for (TreeViewItem* item : items) {
        QTreeWidgetItem* holder = item->parent();
        if (holder && !static_cast<TreeViewItem*>(holder)->removed)
            holders.insert(holder);
    }
    const bool selectionGoes = selectedBefore && selectedBefore->removed;
    order_.erase(
        std::remove_if(order_.begin(), order_.end(), [](const TreeViewItem* n) { return n->removed; }),
        order_.end());

    // The whole tree leaves the view at once, loses its marked nodes while no view watches it (where
    // each change costs nothing), and comes back at once: two changes of the model in all, instead
    // of one per node, each of which the view pays for with every node it tracks as expanded.
    // Leaving the view forgets which nodes were expanded, so that is noted first and set again after.
    std::vector<TreeViewItem*> expanded;
    for (TreeViewItem* n : order_)
        if (n->isExpanded())
            expanded.push_back(n);
    CodeChange change(codeChange_);
    auto dropMarked = [](const QList<QTreeWidgetItem*>& children) {
        QList<QTreeWidgetItem*> kept;
        kept.reserve(children.size());
        for (QTreeWidgetItem* child : children) {
            if (static_cast<TreeViewItem*>(child)->removed)
                delete child;
            else
                kept.append(child);
        }
        return kept;
    };
    QTreeWidgetItem* root = view_->invisibleRootItem();
    const QList<QTreeWidgetItem*> roots = dropMarked(root->takeChildren());
    for (QTreeWidgetItem* holder : holders)
        holder->addChildren(dropMarked(holder->takeChildren()));
    root->addChildren(roots);
    for (TreeViewItem* n : expanded)
        n->setExpanded(true);
    if (!selectedBefore || selectionGoes)
        view_->selectionModel()->clear();
    else if (view_->currentItem() != selectedBefore || view_->selectedItems().size() != 1)
        view_->setCurrentItem(selectedBefore);
}

void TreeView::clear() {
    CodeChange change(codeChange_);
    view_->clear();
    byKey_.clear();
    order_.clear();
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

QString TreeView::text(const QString& key) const {
    return node(key)->nodeText();
}

void TreeView::setText(const QString& key, const QString& text) {
    TreeViewItem* item = node(key);
    CodeChange change(codeChange_);
    item->setText(0, text);
}

bool TreeView::isChecked(const QString& key) const {
    return node(key)->checked;
}

void TreeView::setChecked(const QString& key, bool checked) {
    TreeViewItem* item = node(key);
    CodeChange change(codeChange_);
    item->checked = checked;
    // Many marks changed while the drawing is off, or a mark out of sight (under a closed node),
    // cost one layout instead of a search through the rows each.
    bool inSight = true;
    for (QTreeWidgetItem* up = item->parent(); up && inSight; up = up->parent())
        inSight = up->isExpanded();
    if (updateDepth_ > 0 || !inSight)
        view_->deferLayout();
    item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

bool TreeView::isExpanded(const QString& key) const {
    return node(key)->isExpanded();
}

void TreeView::setExpanded(const QString& key, bool expanded) {
    TreeViewItem* item = node(key);
    CodeChange change(codeChange_);
    item->setExpanded(expanded);
}

QString TreeView::parentKey(const QString& key) const {
    return keyOf(static_cast<const TreeViewItem*>(node(key)->parent()));
}

namespace {
// The item that holds a node among its children: its parent, or the tree's invisible root.
QTreeWidgetItem* holder(QTreeWidget* tree, QTreeWidgetItem* item) {
    return item->parent() ? item->parent() : tree->invisibleRootItem();
}
const TreeViewItem* childOf(const QTreeWidgetItem* parent, int index) {
    return index >= 0 && index < parent->childCount() ? static_cast<const TreeViewItem*>(parent->child(index))
                                                      : nullptr;
}
} // namespace

QString TreeView::firstChildKey(const QString& key) const {
    return keyOf(childOf(node(key), 0));
}

QString TreeView::lastChildKey(const QString& key) const {
    const TreeViewItem* item = node(key);
    return keyOf(childOf(item, item->childCount() - 1));
}

QString TreeView::nextSiblingKey(const QString& key) const {
    TreeViewItem* item = node(key);
    const QTreeWidgetItem* parent = holder(view_, item);
    return keyOf(childOf(parent, parent->indexOfChild(item) + 1));
}

QString TreeView::lastSiblingKey(const QString& key) const {
    const QTreeWidgetItem* parent = holder(view_, node(key));
    return keyOf(childOf(parent, parent->childCount() - 1));
}

int TreeView::childCount(const QString& key) const {
    return node(key)->childCount();
}

namespace {
QStringList keysOfChildren(const QTreeWidgetItem* parent) {
    QStringList result;
    result.reserve(parent->childCount());
    for (int i = 0; i < parent->childCount(); ++i)
        result.append(static_cast<const TreeViewItem*>(parent->child(i))->key);
    return result;
}
} // namespace

QStringList TreeView::childKeys(const QString& key) const {
    return keysOfChildren(node(key));
}

QStringList TreeView::rootKeys() const {
    return keysOfChildren(view_->invisibleRootItem());
}

void TreeView::sortChildren(const QString& key) {
    TreeViewItem* item = node(key);
    CodeChange change(codeChange_);
    item->sortChildren(0, Qt::AscendingOrder);
}

QString TreeView::selectedKey() const {
    const auto selected = view_->selectedItems();
    return selected.isEmpty() ? QString() : keyOf(static_cast<const TreeViewItem*>(selected.first()));
}

void TreeView::setSelectedKey(const QString& key) {
    TreeViewItem* item = node(key);
    CodeChange change(codeChange_);
    view_->setCurrentItem(item);
    view_->scrollToItem(item);
}

void TreeView::clearSelection() {
    CodeChange change(codeChange_);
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
    return view_->visualItemRect(node(key));
}

QRect TreeView::checkBoxRect(const QString& key) const {
    return view_->checkRectOf(view_->indexOfNode(node(key)));
}

QTreeWidget* TreeView::view() const {
    return view_;
}

void TreeView::userToggled(TreeViewItem* item) {
    // Not a code change: the item's change signal reports it as the user's toggle.
    item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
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
