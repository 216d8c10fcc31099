#pragma once

#include "platform/ui/TreeView.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace ui {
class ListBox;
} // namespace ui

// Nodes gathered for one fill of a tree (TreeView::addNodes), for code that decides node by node
// whether a node can go in, as tryAdd() would tell it: add() takes the node when its key is in
// neither the tree nor the fill and its parent is in one of them, and says whether it did.
// Nothing reaches the tree before finish(), which adds the gathered nodes in the order taken.
class TreeFill {
public:
    explicit TreeFill(ui::TreeView& tree) : tree_(tree) {}
    bool contains(const QString& key) const;
    bool add(const QString& parentKey, const QString& key, const QString& text, bool expanded = false);
    // Takes a node that nothing will be added under and that contains() is not asked about,
    // without add()'s look-ups: finish() adds it just where add() would have taken it (the tree's
    // fill skips a node as add() does), so the tree ends the same. For the many leaves of a fill.
    void addLeaf(const QString& parentKey, const QString& key, const QString& text);
    // Room for about this many more nodes.
    void reserve(qsizetype nodes);
    void finish();

private:
    bool inFill(const QString& key, size_t hash) const;

    ui::TreeView& tree_;
    std::vector<ui::TreeNode> nodes_; // each with its key's hash, which the tree then uses too
    ui::HashRows keys_;             // nodes_ by their keys' hashes
    QString lastParent_;              // the parent of the last node taken
};

// Routines the selection steps share for their trees with check boxes. They keep no state.
//
// The user-need tree has four levels; each node's key is a prefix and an ID, its text the ID:
// "g_" group (root), "s_" service, "t_" topic, "u_" user need. A user-need ID a.b.c.d hangs under
// t_a.b.c, which hangs under s_a.b, under g_a.

// Gives the children of `nodeKey` the check mark `checked`, visiting them in sibling order, and,
// when `recursive` is set, everything below them as well. The node itself keeps its own mark.
// Changes from here never fire the tree's nodeCheck.
void setSubtreeChecked(ui::TreeView& tree, const QString& nodeKey, bool checked, bool recursive);
// Takes the check mark off every node of the tree that has one (the nodes read in one pass).
void clearCheckMarks(ui::TreeView& tree);

// Makes sure the group, service and topic nodes of a user-need ID (given as its four
// "."-separated parts) are in the tree, adding a missing group as the last root node and a missing
// service or topic as the last child of its parent. Nodes already there are left as they are.
// Any other number of parts does nothing.
void ensureUserNeedGroupNodes(const QStringList& parts, ui::TreeView& tree);
void ensureUserNeedGroupNodes(const QStringList& parts, TreeFill& fill);

// Puts a chosen user need back into the tree, under its topic (recreating the group, service and
// topic nodes that are gone), and removes item `listIndex` from the list. A need node that cannot
// be added (its key is there already, or its topic node is missing) is left out; the list item is
// removed in every case.
void returnUserNeedToTree(ui::TreeView& tree, ui::ListBox& list, const QString& userNeedID, int listIndex);
// The tree side of returnUserNeedToTree, gathered into a fill of many needs.
void returnUserNeedToTree(TreeFill& fill, const QString& userNeedID);
// returnUserNeedToTree's tree side for many needs, in the order given, into one fill.
void returnUserNeedsToTree(TreeFill& fill, const QStringList& userNeedIDs);
