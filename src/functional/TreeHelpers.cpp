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

void ensureUserNeedGroupNodes(const QStringList& parts, ui::TreeView& tree) {
    if (parts.size() != 4)
        return;
    const QString groupID = parts[0];
    const QString serviceID = groupID + u'.' + parts[1];
    const QString topicID = serviceID + u'.' + parts[2];
    const QString groupKey = QStringLiteral("g_") + groupID;
    const QString serviceKey = QStringLiteral("s_") + serviceID;
    const QString topicKey = QStringLiteral("t_") + topicID;

    // A node that cannot be added is simply not there; the next one is still tried.
    if (!tree.contains(groupKey))
        tree.tryAdd(QString(), groupKey, groupID);
    if (!tree.contains(serviceKey))
        tree.tryAdd(groupKey, serviceKey, serviceID);
    if (!tree.contains(topicKey))
        tree.tryAdd(serviceKey, topicKey, topicID);
}

void returnUserNeedToTree(ui::TreeView& tree, ui::ListBox& list, const QString& userNeedID, int listIndex) {
    const QStringList parts = userNeedID.split(u'.');
    ensureUserNeedGroupNodes(parts, tree);
    // An ID of fewer than three parts names no topic: such a need leaves the list without a node.
    if (parts.size() >= 3) {
        const QString topicKey = QStringLiteral("t_") + parts[0] + u'.' + parts[1] + u'.' + parts[2];
        tree.tryAdd(topicKey, QStringLiteral("u_") + userNeedID, userNeedID);
    }
    list.removeItem(listIndex);
}
