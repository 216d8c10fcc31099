-- Stored queries of the data-flow, data-store and further data-flow steps.
--
-- End points of a data flow (parentID, targetID) are function, data-store, terminator or actor
-- keys; they compare without regard to case, as every text column does. The offering queries offer
-- what the sub-set holds already as well: a copied sub-set holds rows that its steps must offer
-- again, since a step's save takes the place of what the sub-set held. A step that preloads its
-- chosen list leaves those items out of its offered list, so that no element stands in both. The queries
-- of the saved choices join their reference table from the relation row, so that a saved row whose
-- reference row is gone still comes back (with a null name): the step that deletes and rewrites
-- its rows must know of every row it would otherwise drop.

-- query: qryIdentifiedDataflows
-- param: Architecture Subset ID TEXT
SELECT d.dataflowID AS dataflowid, d.name AS Name
FROM Dataflow AS d
WHERE (d.parentID IN (SELECT f.functionID FROM RelationArchitectureFunction AS f
                      WHERE f.architectureSubsetID = {Architecture Subset ID})
       OR d.targetID IN (SELECT f.functionID FROM RelationArchitectureFunction AS f
                         WHERE f.architectureSubsetID = {Architecture Subset ID}))
ORDER BY d.name;

-- query: qrySelectedDataflows
-- param: Architecture Subset ID TEXT
SELECT r.dataflowID AS dataflowid, d.name AS Name
FROM RelationArchitectureDataflow AS r
LEFT JOIN Dataflow AS d ON d.dataflowID = r.dataflowID
WHERE r.architectureSubsetID = {Architecture Subset ID}
ORDER BY d.name;

-- query: qryDeleteDataflow
-- param: Architecture Subset ID TEXT
DELETE FROM RelationArchitectureDataflow WHERE architectureSubsetID = {Architecture Subset ID};

-- query: qryIdentifiedDatastores
-- param: Architecture Subset ID TEXT
SELECT s.datastoreID AS datastoreID, s.name AS Name
FROM Datastore AS s
WHERE s.datastoreID IN (SELECT d.parentID
                        FROM RelationArchitectureDataflow AS r
                        INNER JOIN Dataflow AS d ON d.dataflowID = r.dataflowID
                        WHERE r.architectureSubsetID = {Architecture Subset ID}
                        UNION
                        SELECT d.targetID
                        FROM RelationArchitectureDataflow AS r
                        INNER JOIN Dataflow AS d ON d.dataflowID = r.dataflowID
                        WHERE r.architectureSubsetID = {Architecture Subset ID})
ORDER BY s.datastoreID;

-- query: qryAllDatastores
-- param: Architecture Subset ID TEXT
SELECT s.datastoreID AS datastoreID, s.name AS Name
FROM Datastore AS s
WHERE s.datastoreID NOT IN (SELECT c.datastoreID FROM RelationArchitectureDatastore AS c
                            WHERE c.architectureSubsetID = {Architecture Subset ID})
ORDER BY s.datastoreID;

-- query: qrySelectedDatastores
-- param: Architecture Subset ID TEXT
SELECT c.datastoreID AS datastoreID, s.name AS Name
FROM RelationArchitectureDatastore AS c
LEFT JOIN Datastore AS s ON s.datastoreID = c.datastoreID
WHERE c.architectureSubsetID = {Architecture Subset ID}
ORDER BY c.datastoreID;

-- query: qryDeleteDatastorefromArch
-- param: Architecture Subset ID TEXT
DELETE FROM RelationArchitectureDatastore WHERE architectureSubsetID = {Architecture Subset ID};

-- query: qryIdentifyNewDFfromDS
-- param: Architecture Subset ID TEXT
SELECT d.dataflowID AS dataflowid, d.name AS Name
FROM Dataflow AS d
WHERE (d.parentID IN (SELECT c.datastoreID FROM RelationArchitectureDatastore AS c
                      WHERE c.architectureSubsetID = {Architecture Subset ID})
       OR d.targetID IN (SELECT c.datastoreID FROM RelationArchitectureDatastore AS c
                         WHERE c.architectureSubsetID = {Architecture Subset ID}))
  AND d.dataflowID NOT IN (SELECT r.dataflowID FROM RelationArchitectureDataflow AS r
                           WHERE r.architectureSubsetID = {Architecture Subset ID})
ORDER BY d.name;
