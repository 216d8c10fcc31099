#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace db {
class Database;
}

// The database work of the user-need step.

// One user need to offer, with the group, service and topic it hangs under.
struct UserNeedOffer {
    QString groupId;
    QString serviceId;
    QString topicId;
    QString userNeedId;
};

// The user needs the sub-set has not chosen yet, in the order of stored query "qryUserNeedCorres".
// A row with a value that cannot be read as text (NULL) is left out.
std::vector<UserNeedOffer> userNeedsToOffer(db::Database& database, const QString& architectureSubsetID);

// The user needs saved for the sub-set (stored query "qryML_SelectedUN"), each trimmed.
QStringList chosenUserNeeds(db::Database& database, const QString& architectureSubsetID);

// Rewrites the sub-set's user needs: its rows of RelationArchitectureUserNeed are deleted and one
// row is written per item of `chosen`, in that order. Runs inside the caller's transaction, in
// which the step base raises the status.
void saveUserNeeds(db::Database& database, const QString& architectureSubsetID, const QStringList& chosen);

// The statements whose column "descr" the step shows as a description; each takes the ID as its
// one parameter.
namespace userNeedDescr {
// On opening, for the group of the first node of the tree.
extern const QString kOpeningGroup;
// A click on the chosen list's current item.
extern const QString kChosenNeed;
// A click on the tree, for its selected node.
extern const QString kTreeGroup;
extern const QString kTreeService;
extern const QString kTreeTopic;
extern const QString kTreeNeed;
// A click on a node, for that node (a topic uses kTreeTopic).
extern const QString kNodeGroup;
extern const QString kNodeService;
extern const QString kNodeNeed;
} // namespace userNeedDescr
