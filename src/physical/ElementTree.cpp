#include "physical/ElementTree.h"

#include "platform/ui/TreeView.h"
#include "shared/Lookups.h"

#include <QPlainTextEdit>

namespace {

const QString kGroupPrefix = QStringLiteral("g_");
const QString kElementPrefix = QStringLiteral("s_");

} // namespace

void fillElementTree(ui::TreeView& tree, const std::vector<ElementUnderGroup>& rows) {
    std::vector<ui::TreeNode> nodes;
    nodes.reserve(rows.size() + 64);
    // The rows come grouped: a group's key is made once for its stretch of rows, and its root
    // node is listed once (a group that comes back later is skipped by the tree, as a key that
    // is there already).
    const QString* group = nullptr;
    QString groupKey;
    for (const ElementUnderGroup& row : rows) {
        if (!group || row.group != *group) {
            group = &row.group;
            groupKey = kGroupPrefix + row.group;
            nodes.push_back({QString(), groupKey, row.group, true});
        }
        nodes.push_back({groupKey, kElementPrefix + row.elementID, row.elementID, false});
    }
    ui::TreeUpdate update(tree);
    tree.clear();
    tree.addNodes(nodes);
}

void showElementNodeDescription(const QString& key, QPlainTextEdit* box) {
    if (!key.startsWith(kElementPrefix)) {
        box->clear();
        return;
    }
    const QString elementID = key.mid(kElementPrefix.size());
    showDescription(elementDescriptionSql(elementID), TextBox(box), {elementID}, FailedDescription::Empty);
}
