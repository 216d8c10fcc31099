-- Stored queries of the reports. The functional reports take the key of a functional sub-set as
-- "Architecture Subset ID", the physical reports the key of a physical sub-set as
-- "Physical System ID". Each returns the rows of its report in the order the report lists them;
-- the reports sort nothing themselves. Names and descriptions come from the reference tables: an
-- element chosen for a sub-set whose key the reference tables do not know is still listed, with a
-- null name and description.

-- query: qryRepSelectedUN
-- param: Architecture Subset ID TEXT
-- The user needs chosen for the sub-set, by key, each with its description.
SELECT ru.userNeedID AS userNeedID, u.description AS Description
FROM RelationArchitectureUserNeed AS ru
LEFT JOIN UserNeed AS u ON u.userNeedID = ru.userNeedID
WHERE ru.architectureSubsetID = {Architecture Subset ID}
ORDER BY ru.userNeedID;

-- query: qryRepSelectedFunctions
-- param: Architecture Subset ID TEXT
-- The functions chosen for the sub-set, by key, one row for each of the sub-set's chosen user
-- needs that calls for the function (by user-need key), and one row with a null userNeedID for a
-- function that none of them calls for. The rows of one function stand together.
SELECT rf.functionID AS functionID, f.name AS Name, f.description AS Description, ru.userNeedID AS userNeedID
FROM RelationArchitectureFunction AS rf
LEFT JOIN "Function" AS f ON f.functionID = rf.functionID
LEFT JOIN (RelationUserNeedFunction AS uf
           JOIN RelationArchitectureUserNeed AS ru
             ON ru.userNeedID = uf.userNeedID AND ru.architectureSubsetID = {Architecture Subset ID})
  ON uf.functionID = rf.functionID
WHERE rf.architectureSubsetID = {Architecture Subset ID}
ORDER BY rf.functionID, ru.userNeedID;

-- query: qryRepSelectedF_UN
-- param: Architecture Subset ID TEXT
-- The chosen functions that a chosen user need of the sub-set calls for: one row per such pair,
-- by function key and then user-need key. CROSS JOIN keeps the order of the joins: from each
-- chosen function to the user needs that call for it, and only then to the sub-set's choice.
SELECT rf.functionID AS functionID, f.name AS Name, f.description AS Description, ru.userNeedID AS userNeedID
FROM RelationArchitectureFunction AS rf
CROSS JOIN RelationUserNeedFunction AS uf ON uf.functionID = rf.functionID
CROSS JOIN RelationArchitectureUserNeed AS ru
  ON ru.architectureSubsetID = {Architecture Subset ID} AND ru.userNeedID = uf.userNeedID
LEFT JOIN "Function" AS f ON f.functionID = rf.functionID
WHERE rf.architectureSubsetID = {Architecture Subset ID}
ORDER BY rf.functionID, ru.userNeedID;

-- query: qryRepSelectedF_noUN
-- param: Architecture Subset ID TEXT
-- The chosen functions that no chosen user need of the sub-set calls for, by key.
SELECT rf.functionID AS functionID, f.name AS Name, f.description AS Description
FROM RelationArchitectureFunction AS rf
LEFT JOIN "Function" AS f ON f.functionID = rf.functionID
WHERE rf.architectureSubsetID = {Architecture Subset ID}
  AND NOT EXISTS (SELECT 1 FROM RelationUserNeedFunction AS uf
                  JOIN RelationArchitectureUserNeed AS ru
                    ON ru.userNeedID = uf.userNeedID AND ru.architectureSubsetID = {Architecture Subset ID}
                  WHERE uf.functionID = rf.functionID)
ORDER BY rf.functionID;

-- query: qryRepSelectedDS
-- param: Architecture Subset ID TEXT
-- The data stores chosen for the sub-set, by key, with name and description.
SELECT rs.datastoreID AS datastoreID, d.name AS Name, d.description AS Description
FROM RelationArchitectureDatastore AS rs
LEFT JOIN Datastore AS d ON d.datastoreID = rs.datastoreID
WHERE rs.architectureSubsetID = {Architecture Subset ID}
ORDER BY rs.datastoreID;

-- query: qryRepSelectedDF
-- param: Architecture Subset ID TEXT
-- The data flows chosen for the sub-set that the reference tables hold, by name, with their
-- description and their two end points.
SELECT df.name AS Name, df.description AS Description, df.parentID AS parentId, df.targetID AS targetId
FROM RelationArchitectureDataflow AS rd
JOIN Dataflow AS df ON df.dataflowID = rd.dataflowID
WHERE rd.architectureSubsetID = {Architecture Subset ID}
ORDER BY df.name, df.dataflowID;

-- query: qryUnselectedDataflowsOfSelectedFunctions
-- param: Architecture Subset ID TEXT
-- The data flows not chosen for the sub-set that have a chosen function of the sub-set at one of
-- their ends, each once, by name.
SELECT df.name AS Name, df.description AS Description, df.parentID AS parentId, df.targetID AS targetId
FROM Dataflow AS df
WHERE df.dataflowID IN (SELECT d.dataflowID FROM RelationArchitectureFunction AS rf
                        JOIN Dataflow AS d ON d.parentID = rf.functionID
                        WHERE rf.architectureSubsetID = {Architecture Subset ID}
                        UNION
                        SELECT d.dataflowID FROM RelationArchitectureFunction AS rf
                        JOIN Dataflow AS d ON d.targetID = rf.functionID
                        WHERE rf.architectureSubsetID = {Architecture Subset ID})
  AND NOT EXISTS (SELECT 1 FROM RelationArchitectureDataflow AS rd
                  WHERE rd.architectureSubsetID = {Architecture Subset ID} AND rd.dataflowID = df.dataflowID)
ORDER BY df.name, df.dataflowID;

-- query: qryUnselectedDataflowsOfSelectedDatastores
-- param: Architecture Subset ID TEXT
-- The data flows not chosen for the sub-set that have a chosen data store of the sub-set at one
-- of their ends, each once, by name.
SELECT df.name AS Name, df.description AS Description, df.parentID AS parentId, df.targetID AS targetId
FROM Dataflow AS df
WHERE df.dataflowID IN (SELECT d.dataflowID FROM RelationArchitectureDatastore AS rs
                        JOIN Dataflow AS d ON d.parentID = rs.datastoreID
                        WHERE rs.architectureSubsetID = {Architecture Subset ID}
                        UNION
                        SELECT d.dataflowID FROM RelationArchitectureDatastore AS rs
                        JOIN Dataflow AS d ON d.targetID = rs.datastoreID
                        WHERE rs.architectureSubsetID = {Architecture Subset ID})
  AND NOT EXISTS (SELECT 1 FROM RelationArchitectureDataflow AS rd
                  WHERE rd.architectureSubsetID = {Architecture Subset ID} AND rd.dataflowID = df.dataflowID)
ORDER BY df.name, df.dataflowID;

-- query: qrySelectedActors
-- param: Architecture Subset ID TEXT
-- The actors chosen for the sub-set, by key, with their names.
SELECT ra.actorID AS actorID, a.name AS Name
FROM RelationArchitectureActor AS ra
LEFT JOIN Actor AS a ON a.actorID = ra.actorID
WHERE ra.architectureSubsetID = {Architecture Subset ID}
ORDER BY ra.actorID;

-- query: qrySelectedTerminators
-- param: Architecture Subset ID TEXT
-- The terminators chosen for the sub-set, by key, with their names.
SELECT rt.terminatorID AS terminatorID, t.name AS Name
FROM RelationArchitectureTerminator AS rt
LEFT JOIN Terminator AS t ON t.terminatorID = rt.terminatorID
WHERE rt.architectureSubsetID = {Architecture Subset ID}
ORDER BY rt.terminatorID;

-- query: qry_ReportFunctionsAllocatedToSubsystemAndModules
-- param: Physical System ID INTEGER
-- The functions (elements whose key begins with "F") allocated to a sub-system of the physical
-- sub-set, by sub-system name and function key, with the sub-system's name and location and the
-- name of the module of that sub-system the function is allocated to (null when none). Elements
-- allocated to no sub-system are not listed.
SELECT s.name AS SubSystem_name, s.location AS SubSystem_location, se.elementID AS Function_ID,
       f.name AS Function_name, m.name AS Module_name
FROM SubSystem AS s
JOIN RelationSubsystemElement AS se ON se.subsystemID = s.subsystemID
LEFT JOIN "Function" AS f ON f.functionID = se.elementID
LEFT JOIN (RelationModuleElement AS me JOIN Module AS m ON m.moduleID = me.moduleID)
  ON me.elementID = se.elementID AND m.subsystemID = s.subsystemID
WHERE s.physicalSystemID = {Physical System ID} AND se.elementID LIKE 'F%'
ORDER BY s.name, s.subsystemID, se.elementID, m.name;

-- query: qry_ReportDatastoresAllocatedToSubsystemAndModules
-- param: Physical System ID INTEGER
-- The same for the data stores (elements whose key begins with "D").
SELECT s.name AS SubSystem_name, s.location AS SubSystem_location, se.elementID AS Datastore_ID,
       d.name AS Datastore_name, m.name AS Module_name
FROM SubSystem AS s
JOIN RelationSubsystemElement AS se ON se.subsystemID = s.subsystemID
LEFT JOIN Datastore AS d ON d.datastoreID = se.elementID
LEFT JOIN (RelationModuleElement AS me JOIN Module AS m ON m.moduleID = me.moduleID)
  ON me.elementID = se.elementID AND m.subsystemID = s.subsystemID
WHERE s.physicalSystemID = {Physical System ID} AND se.elementID LIKE 'D%'
ORDER BY s.name, s.subsystemID, se.elementID, m.name;

-- query: qryRepPDF
-- param: Physical System ID INTEGER
-- The physical data flows of the physical sub-set, by name, one row for each functional data flow
-- a physical data flow carries (by the functional data flow's name): the physical data flow's name
-- and end-location names, the functional data flow's name, end points and description.
SELECT p.pdName AS pdname, p.parentLocationName AS parentlocationname, p.targetLocationName AS targetlocationname,
       df.name AS Name, df.parentID AS parentId, df.targetID AS targetId, df.description AS Description
FROM PhysicalDataflow AS p
JOIN RelationDataflowPhysicalDataflow AS r ON r.physicalDataflowID = p.physicalDataflowID
LEFT JOIN Dataflow AS df ON df.dataflowID = r.dataflowID
WHERE p.physicalSystemID = {Physical System ID}
ORDER BY p.pdName, p.physicalDataflowID, df.name, r.dataflowID;
