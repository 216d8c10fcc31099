#include "functional/TreeHelpers.h"

#include "platform/ui/ListBox.h"
#include "platform/ui/TreeView.h"

void setSubtreeChecked(ui::TreeView& tree, const QString& nodeKey, bool checked, bool recursive) {
    // The children in sibling order: first child, then each next sibling up to the last.
    for (const QString& child : tree.childKeys(nodeKey)) {
        tree.setChecked(child, checked);
        if (recursive && tree.childCount(child) > 0)
            setSubtreeChecked(tree, child, checked, true);
    }
}

bool TreeFill::contains(const QString& key) const {
    return keys_.contains(ui::NoCaseKey{key}) || tree_.contains(key);
}

bool TreeFill::add(const QString& parentKey, const QString& key, const QString& text, bool expanded) {
    if (key.isEmpty())
        return false;
    // A parent found once stays: nodes are only ever added.
    if (!parentKey.isEmpty() && parentKey != lastParent_) {
        if (!contains(parentKey))
            return false;
        lastParent_ = parentKey;
    }
    if (tree_.contains(key))
        return false;
    const qsizetype before = keys_.size();
    keys_.insert(ui::NoCaseKey{key});
    if (keys_.size() == before)
        return false; // taken earlier in this fill
    nodes_.push_back({parentKey, key, text, expanded});
    return true;
}

void TreeFill::reserve(qsizetype nodes) {
    keys_.reserve(keys_.size() + nodes);
    nodes_.reserve(nodes_.size() + static_cast<size_t>(nodes));
}

void TreeFill::finish() {
    tree_.addNodes(nodes_);
    nodes_.clear();
    keys_.clear();
    lastParent_.clear();
}

void ensureUserNeedGroupNodes(const QStringList& parts, ui::TreeView& tree) {
    TreeFill fill(tree);
    ensureUserNeedGroupNodes(parts, fill);
    fill.finish();
}

void ensureUserNeedGroupNodes(const QStringList& parts, TreeFill& fill) {
    if (parts.size() != 4)
        return;
    const QString groupID = parts[0];
    const QString serviceID = groupID + u'.' + parts[1];
    const QString topicID = serviceID + u'.' + parts[2];
    const QString groupKey = QStringLiteral("g_") + groupID;
    const QString serviceKey = QStringLiteral("s_") + serviceID;
    const QString topicKey = QStringLiteral("t_") + topicID;

    // A node that cannot be added is simply not there; the next one is still tried.
    fill.add(QString(), groupKey, groupID);
    fill.add(groupKey, serviceKey, serviceID);
    fill.add(serviceKey, topicKey, topicID);
}

void returnUserNeedToTree(ui::TreeView& tree, ui::ListBox& list, const QString& userNeedID, int listIndex) {
    TreeFill fill(tree);
    returnUserNeedToTree(fill, userNeedID);
    fill.finish();
    list.removeItem(listIndex);
}

void returnUserNeedToTree(TreeFill& fill, const QString& userNeedID) {
    const QStringList parts = userNeedID.split(u'.');
    ensureUserNeedGroupNodes(parts, fill);
    // An ID of fewer than three parts names no topic: such a need leaves the list without a node.
    if (parts.size() >= 3) {
        const QString topicKey = QStringLiteral("t_") + parts[0] + u'.' + parts[1] + u'.' + parts[2];
        fill.add(topicKey, QStringLiteral("u_") + userNeedID, userNeedID);
    }
}

void returnUserNeedsToTree(TreeFill& fill, const QStringList& userNeedIDs) {
    fill.reserve(userNeedIDs.size());
    // Needs of one topic mostly come one after the other. Once a four-part need has been given
    // back, the group, service and topic nodes of its topic are in the tree or the fill, so the
    // next need of the same topic only needs its own node.
    QString topicID, topicKey;
    for (const QString& userNeedID : userNeedIDs) {
        const bool fourParts = userNeedID.count(u'.') == 3;
        if (fourParts && !topicID.isNull() &&
            QStringView(userNeedID).left(userNeedID.lastIndexOf(u'.')) == topicID) {
            fill.add(topicKey, QStringLiteral("u_") + userNeedID, userNeedID);
            continue;
        }
        returnUserNeedToTree(fill, userNeedID);
        if (fourParts) {
            topicID = userNeedID.left(userNeedID.lastIndexOf(u'.'));
            topicKey = QStringLiteral("t_") + topicID;
        } else {
            topicID = QString();
        }
    }
}
