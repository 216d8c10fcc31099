#include "functional/TreeHelpers.h"

#include "platform/ui/ListBox.h"
#include "platform/ui/TreeView.h"

void clearCheckMarks(ui::TreeView& tree) {
    for (const ui::TreeNodeState& node : tree.nodeStates())
        if (node.checked)
            tree.setChecked(node.key, false);
}

void setSubtreeChecked(ui::TreeView& tree, const QString& nodeKey, bool checked, bool recursive) {
    // The children in sibling order: first child, then each next sibling up to the last.
    for (const QString& child : tree.childKeys(nodeKey)) {
        tree.setChecked(child, checked);
        if (recursive && tree.childCount(child) > 0)
            setSubtreeChecked(tree, child, checked, true);
    }
}

bool TreeFill::inFill(const QString& key, size_t hash) const {
    return keys_.find(hash, [&](qsizetype node) {
        return ui::equalNoCase(nodes_[static_cast<size_t>(node)].key, key);
    }) >= 0;
}

bool TreeFill::contains(const QString& key) const {
    const size_t hash = ui::TreeKeyIndex::hashOf(key);
    return inFill(key, hash) || tree_.contains(key, hash);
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
    // One hash of the key serves the look-ups here and the tree's own at finish().
    const size_t hash = ui::TreeKeyIndex::hashOf(key);
    if (tree_.contains(key, hash) || inFill(key, hash))
        return false; // in the tree, or taken earlier in this fill
    keys_.insert(hash, static_cast<qsizetype>(nodes_.size()));
    nodes_.push_back({parentKey, key, text, expanded, hash});
    return true;
}

void TreeFill::addLeaf(const QString& parentKey, const QString& key, const QString& text) {
    nodes_.push_back({parentKey, key, text});
}

void TreeFill::reserve(qsizetype nodes) {
    keys_.reserve(keys_.size() + static_cast<size_t>(nodes));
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
    // Needs of one topic, service or group mostly come one after the other. Once a four-part need
    // has been given back, its group, service and topic nodes are in the tree or the fill, so the
    // next need only tries the levels where it differs from the last one.
    QString group, service, topic; // of the last four-part need; null: none
    QString groupKey, serviceKey, topicKey;
    for (const QString& id : userNeedIDs) {
        const qsizetype d1 = id.indexOf(u'.');
        const qsizetype d2 = d1 < 0 ? -1 : id.indexOf(u'.', d1 + 1);
        const qsizetype d3 = d2 < 0 ? -1 : id.indexOf(u'.', d2 + 1);
        if (d3 < 0 || id.indexOf(u'.', d3 + 1) >= 0) {
            returnUserNeedToTree(fill, id);
            group = service = topic = QString();
            continue;
        }
        const QStringView view(id);
        if (topic.isNull() || view.left(d3) != topic) {
            if (service.isNull() || view.left(d2) != service) {
                if (group.isNull() || view.left(d1) != group) {
                    group = id.left(d1);
                    groupKey = QStringLiteral("g_") + group;
                    fill.add(QString(), groupKey, group);
                }
                service = id.left(d2);
                serviceKey = QStringLiteral("s_") + service;
                fill.add(groupKey, serviceKey, service);
            }
            topic = id.left(d3);
            topicKey = QStringLiteral("t_") + topic;
            fill.add(serviceKey, topicKey, topic);
        }
        fill.addLeaf(topicKey, QStringLiteral("u_") + id, id);
    }
}
