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
// row is written per item of `chosen`, in that order; then the status read now is raised to 2 when
// it is below 2. Runs inside the caller's transaction.
void saveUserNeeds(db::Database& database, const QString& architectureSubsetID, const QStringList& chosen);

// The statements whose column "descr" the step shows as a description; each takes the ID as its
// one parameter.
namespace userNeedDescr {
// On opening, for the group of the first node of the tree.
inline const QString kOpeningGroup = QStringLiteral(
    " select ifnull(CAST(name AS TEXT),'') || ' - ' || ifnull(CAST(description AS TEXT),'') as descr "
    "from UserNeedGroup  where groupID = ?");
// A click on the chosen list's current item.
inline const QString kChosenNeed =
    QStringLiteral(" select CAST(description AS TEXT) as descr  from UserNeed  where userNeedID = ?");
// A click on the tree, for its selected node.
inline const QString kTreeGroup = QStringLiteral(
    " SELECT ifnull(CAST(name AS TEXT),'') || ' - ' || ifnull(CAST(description AS TEXT),'') as descr  "
    "FROM UserNeedGroup  where groupID = ?");
inline const QString kTreeService =
    QStringLiteral(" SELECT name as descr  FROM UserNeedService  where serviceID = ?");
inline const QString kTreeTopic =
    QStringLiteral(" SELECT name as descr  FROM UserNeedTopic  where topicID = ?");
inline const QString kTreeNeed =
    QStringLiteral(" SELECT CAST(description AS TEXT) as descr  FROM  UserNeed  where userNeedID = ?");
// A click on a node, for that node (a topic uses kTreeTopic).
inline const QString kNodeGroup = QStringLiteral(
    " select ifnull(name,'') || ' - ' || ifnull(CAST(description AS TEXT),'') as descr  from UserNeedGroup  "
    "where groupID = ?");
inline const QString kNodeService =
    QStringLiteral(" select name as descr from UserNeedService  where serviceID = ?");
inline const QString kNodeNeed =
    QStringLiteral(" select CAST(description AS TEXT) as descr  from UserNeed  where userNeedID = ?");
} // namespace userNeedDescr
