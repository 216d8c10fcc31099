#pragma once

#include "physical/frmPassOvwModulesData.h"

#include <QString>
#include <vector>

class QPlainTextEdit;
namespace ui {
class TreeView;
}

// The reference tree of the module step and of the allocation to modules: the physical sub-set's
// functions and data stores under the name of their group.

// Fills the tree anew from the rows, in their order, in one pass with drawing off: a root node
// "g_" + group, expanded, at a group's first row, and under it a node "s_" + element ID at an
// element's first row; a row whose element stands in the tree already adds nothing, so an element
// that comes twice stays under the group of its first row.
void fillElementTree(ui::TreeView& tree, const std::vector<ElementUnderGroup>& rows);

// A click on a node of the tree: the element's name and description in the box for an element's
// node, an empty box for a group's and when the look-up fails.
void showElementNodeDescription(const QString& key, QPlainTextEdit* box);
