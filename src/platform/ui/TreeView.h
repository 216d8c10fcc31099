#pragma once

#include "platform/ui/HashPlaces.h"

#include <QCollator>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <vector>

class QTreeView;

namespace ui {

class TreeViewWidget;
class TreeViewModel;
struct TreeViewItem;

// A tree's nodes by key, letter case ignored. It keeps no copy of a key (the node holds its own),
// and a look-up compares texts only where the hashes agree.
class TreeKeyIndex {
public:
    static size_t hashOf(const QString& key) noexcept { return noCaseHash(key); }
    TreeViewItem* find(const QString& key) const { return find(key, hashOf(key)); }
    TreeViewItem* find(const QString& key, size_t hash) const;
    // Adds a node whose key (of that hash) is not in the index yet.
    void insert(TreeViewItem* item, size_t hash) { places_.insert(hash, item); }
    void remove(const TreeViewItem* item);
    void clear() { places_.clear(); }
    // Room for this many nodes in all without growing.
    void reserve(size_t nodes) { places_.reserve(nodes); }
    size_t size() const { return places_.size(); }

private:
    HashPlaces<TreeViewItem*, nullptr> places_;
};

// One node of a fill of many nodes at once (TreeView::addNodes).
struct TreeNode {
    QString parentKey; // empty for a root node
    QString key;
    QString text;
    bool expanded = false;
    // The key's hash (TreeKeyIndex::hashOf) where the caller has worked it out already; 0: not
    // given, worked out by the fill.
    size_t keyHash = 0;
};

// A node as a walk over the whole tree reads it (TreeView::nodeStates). The key and the text are
// the node's own, so that reading thousands of nodes copies no text: they stay valid until a node
// is removed or given another text.
struct TreeNodeState {
    const QString& key;
    const QString& text;
    int parent;     // the parent's position (from 1); 0 for a root node
    int childCount;
    bool checked;
};

// The tree view of the selection steps: keyed nodes with a check box each.
//
// - Every node has a key, unique within the tree (compared without regard to letter case, as the
//   database compares IDs), a text, a check mark and an expanded flag.
// - The nodes form a collection in the order they were added, counted from 1 (position). Removing a
//   node removes everything below it and moves the later nodes up. A node is always added after
//   its parent, so it stands after its parent in that order.
// - Sibling order is the order of addition until sortChildren() sorts one node's children by text
//   (ascending, without regard to case; equal texts keep their order).
// - At most one node is selected; removing the selected node leaves none selected.
// - Code changes to check marks, expansion and selection fire no signal. nodeCheck fires only when
//   the user toggles a node's box (mouse or space key); nodeClick and clicked only for the user's
//   mouse clicks.
//
// A key or position that is not in the tree, a key that is already there and an empty key throw
// std::runtime_error with a message saying so.
class TreeView : public QWidget {
    Q_OBJECT
public:
    explicit TreeView(QWidget* parent = nullptr);
    ~TreeView() override;

    // Whether the nodes added from now on carry a check box (they do unless told otherwise). A
    // tree shown only for reference has none: its nodes cannot be ticked.
    void setCheckBoxes(bool on) { checkBoxes_ = on; }
    bool checkBoxes() const { return checkBoxes_; }

    // Adds a node: as the last root node when parentKey is empty, otherwise as the last child of
    // parentKey.
    void add(const QString& parentKey, const QString& key, const QString& text);
    void addRoot(const QString& key, const QString& text) { add(QString(), key, text); }
    // Like add(), but tells failure by its result instead of throwing (callers that skip a node
    // that cannot be added).
    bool tryAdd(const QString& parentKey, const QString& key, const QString& text);
    // Adds many nodes as tryAdd() would, one after the other in the order given, and expands those
    // marked so: a node whose key is empty, already in the tree or earlier in the list, or whose
    // parent is neither in the tree nor earlier in the list, is skipped. Returns how many were
    // added. The view takes the new nodes in one change per node that gets children and one for
    // the roots, where add() costs a change of the view per node.
    int addNodes(const std::vector<TreeNode>& nodes);
    // Removes the node and everything below it.
    void remove(const QString& key);
    // Removes these nodes and everything below them at once; a key below another one of the list
    // may stand in it too. Costs one pass over the tree however many nodes go, where removing them
    // one by one costs a pass each. Every key must be in the tree (checked before anything changes).
    void remove(const QStringList& keys);
    void clear();

    // The collection.
    int count() const { return static_cast<int>(order_.size()); }
    bool contains(const QString& key) const;
    // The same, with the key's hash (TreeKeyIndex::hashOf) already worked out.
    bool contains(const QString& key, size_t keyHash) const;
    QString keyAt(int position) const; // position from 1 to count()
    int position(const QString& key) const;
    QStringList keys() const; // in the order of addition
    // Every node in the order of addition (entry i stands at position i + 1), read in one pass:
    // for walks over the whole tree that would otherwise look each node up by its key, often
    // several times.
    std::vector<TreeNodeState> nodeStates() const;

    // One node.
    QString text(const QString& key) const;
    void setText(const QString& key, const QString& text);
    bool isChecked(const QString& key) const;
    void setChecked(const QString& key, bool checked);
    bool isExpanded(const QString& key) const;
    void setExpanded(const QString& key, bool expanded);

    // Links; an empty key where there is no such node.
    QString parentKey(const QString& key) const;
    QString firstChildKey(const QString& key) const;
    QString lastChildKey(const QString& key) const;
    QString nextSiblingKey(const QString& key) const;
    QString lastSiblingKey(const QString& key) const;
    int childCount(const QString& key) const;
    QStringList childKeys(const QString& key) const;
    QStringList rootKeys() const;

    // Sorts the children of one node by their text; the nodes below them move with them.
    void sortChildren(const QString& key);
    // The same for several nodes at once: one change of the view for all of them.
    void sortChildren(const QStringList& keys);
    // The same for the nodes at these positions (from 1 to count()), for a step that picks them
    // in a walk over the collection: no look-up by key.
    void sortChildrenAt(const std::vector<int>& positions);

    // The selected node: "" when none.
    QString selectedKey() const;
    void setSelectedKey(const QString& key);
    void clearSelection();

    // Filling many nodes: drawing stays off between beginUpdate() and the matching endUpdate().
    void beginUpdate();
    void endUpdate();

    // For placing and driving the tree in tests: rectangles in viewport() coordinates.
    QWidget* viewport() const;
    QRect nodeRect(const QString& key) const;
    QRect checkBoxRect(const QString& key) const;
    // Scrolls the view so that the node is in sight (its ancestors must be open), changing nothing
    // else.
    void scrollTo(const QString& key);
    QTreeView* view() const;

signals:
    void nodeCheck(const QString& key); // the user toggled this node's box; isChecked() has the new mark
    void nodeClick(const QString& key); // the user clicked this node (it is now the selected node)
    void clicked();                     // the user clicked the tree (after nodeClick when on a node)
    void keyUp(int key);                // a key was released while the tree had the focus

private:
    friend class TreeViewWidget;
    friend class TreeViewModel;
    TreeViewItem* find(const QString& key) const;
    TreeViewItem* node(const QString& key) const; // throws when missing
    static QString keyOf(const TreeViewItem* item);
    TreeViewItem* selectedNode() const;
    void sortChildrenOf(const std::vector<TreeViewItem*>& holders);
    // After nodes left: no selection when the selected node went with them, otherwise that one.
    void keepSelection(TreeViewItem* selectedBefore, bool selectionGoes);
    void userToggled(TreeViewItem* item);
    void userClickedNode(TreeViewItem* item);
    void userClicked();
    void userKeyUp(int key);

    std::unique_ptr<TreeViewItem> root_;   // holds the root nodes
    TreeViewModel* model_ = nullptr;
    TreeViewWidget* view_ = nullptr;
    TreeKeyIndex byKey_;                   // key, in any letter case -> node
    std::vector<TreeViewItem*> order_;    // order of addition
    QCollator collator_;
    int updateDepth_ = 0;
    bool checkBoxes_ = true;
    bool updatesWere_ = true;
};

// Keeps a tree's drawing off for the life of the object (beginUpdate and endUpdate), also when
// the work in between throws.
class TreeUpdate {
public:
    explicit TreeUpdate(TreeView& tree) : tree_(tree) { tree_.beginUpdate(); }
    ~TreeUpdate() { tree_.endUpdate(); }
    TreeUpdate(const TreeUpdate&) = delete;
    TreeUpdate& operator=(const TreeUpdate&) = delete;

private:
    TreeView& tree_;
};

} // namespace ui
