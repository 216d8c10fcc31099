#include "physical/ElementTree.h"

#include "platform/ui/TreeView.h"
#include "shared/Lookups.h"

#include <QPlainTextEdit>

#include <algorithm>

namespace {

const QString kGroupPrefix = QStringLiteral("g_");
const QString kElementPrefix = QStringLiteral("s_");

// A node's key: its prefix and the row's text, made in one allocation of the right size.
QString prefixed(const QString& prefix, const QString& text) {
    QString key(prefix.size() + text.size(), Qt::Uninitialized);
    QChar* out = std::copy(prefix.cbegin(), prefix.cend(), key.data());
    std::copy(text.cbegin(), text.cend(), out);
    return key;
}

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
            groupKey = prefixed(kGroupPrefix, row.group);
            nodes.push_back({QString(), groupKey, row.group, true});
        }
        nodes.push_back({groupKey, prefixed(kElementPrefix, row.elementID), row.elementID, false});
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
