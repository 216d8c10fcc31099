-- Stored queries of the user-need step.

-- The user needs a functional sub-set has not chosen yet, each with the group, service and topic
-- it hangs under. A user-need ID has four "."-separated parts (group.service.topic.need); the
-- group is its first part, the service its first two, the topic its first three. A part that an
-- ID lacks comes back as NULL, and the step skips such a row.
-- query: qryUserNeedCorres
-- param: Architecture Subset ID TEXT
SELECT CASE WHEN p1 > 0 THEN substr(id, 1, p1 - 1) END AS groupId,
       CASE WHEN p2 > 0 THEN substr(id, 1, p2 - 1) END AS serviceID,
       CASE WHEN p3 > 0 THEN substr(id, 1, p3 - 1) END AS topicId,
       id AS userNeedID
FROM (SELECT id, p1, p2,
             CASE WHEN p2 > 0 AND instr(substr(id, p2 + 1), '.') > 0
                  THEN p2 + instr(substr(id, p2 + 1), '.') ELSE 0 END AS p3
      FROM (SELECT id, p1,
                   CASE WHEN p1 > 0 AND instr(substr(id, p1 + 1), '.') > 0
                        THEN p1 + instr(substr(id, p1 + 1), '.') ELSE 0 END AS p2
            FROM (SELECT userNeedID AS id, instr(userNeedID, '.') AS p1
                  FROM UserNeed
                  WHERE userNeedID NOT IN (SELECT userNeedID FROM RelationArchitectureUserNeed
                                           WHERE architectureSubsetID = {Architecture Subset ID}))))
ORDER BY id;

-- The user needs saved for a functional sub-set.
-- query: qryML_SelectedUN
-- param: oidArchSubSet TEXT
SELECT userNeedID
FROM RelationArchitectureUserNeed
WHERE architectureSubsetID = {oidArchSubSet}
ORDER BY userNeedID;
