-- Stored queries of the terminator and actor step and of the consistency check of a functional
-- sub-set.
--
-- A data flow has two end points, parentID and targetID. What kind of element an end point is
-- follows from the form of its key, so that an end point missing from the reference tables still
-- counts as what its key says:
--   function    the key begins with "F";
--   data store  "D" followed by digits only;
--   terminator  any other key without a ".";
--   actor       any other key with a "." (the terminator's key, ".", a suffix).
-- A data flow of the sub-set is one of its rows in RelationArchitectureDataflow that exists in
-- Dataflow (only those have end points). An element is associated with a data flow when it is one
-- of the flow's end points. A flow whose two end points are the same counts that end once.
-- The queries go from an element to its flows through the end-point indexes of Dataflow and only
-- then look the flow up among the sub-set's, so that they stay quick on a large architecture.
-- Names come from the reference tables and are empty (null) for a key that is not there.

-- query: qryTreeViewAllTerminators
-- param: Architecture Subset ID TEXT
-- The terminators and actors at an end of the sub-set's data flows, chosen or not, each once.
SELECT DISTINCT e.endID AS terminator
FROM (SELECT (CASE s.side WHEN 1 THEN df.parentID ELSE df.targetID END) COLLATE NOCASE AS endID
      FROM RelationArchitectureDataflow AS rd
      JOIN Dataflow AS df ON df.dataflowID = rd.dataflowID
      CROSS JOIN (SELECT 1 AS side UNION ALL SELECT 2) AS s
      WHERE rd.architectureSubsetID = {Architecture Subset ID}) AS e
WHERE e.endID NOT LIKE 'F%'
  AND NOT (e.endID GLOB '[Dd][0-9]*' AND substr(e.endID, 2) NOT GLOB '*[^0-9]*')
ORDER BY e.endID;

-- query: qryTVUnselTerminators
-- param: Architecture Subset ID TEXT
-- The terminators not chosen for the sub-set.
SELECT t.terminatorID AS terminatorID
FROM Terminator AS t
WHERE NOT EXISTS (SELECT 1 FROM RelationArchitectureTerminator AS rt
                  WHERE rt.architectureSubsetID = {Architecture Subset ID} AND rt.terminatorID = t.terminatorID)
ORDER BY t.terminatorID;

-- query: qryTVUnselActors
-- param: Architecture Subset ID TEXT
-- The actors not chosen for the sub-set, with the terminator each belongs to (its key before the
-- first "."), grouped by terminator.
SELECT CASE WHEN instr(a.actorID, '.') > 1 THEN substr(a.actorID, 1, instr(a.actorID, '.') - 1)
            ELSE a.actorID END AS terminatorID,
       a.actorID AS actorID
FROM Actor AS a
WHERE NOT EXISTS (SELECT 1 FROM RelationArchitectureActor AS ra
                  WHERE ra.architectureSubsetID = {Architecture Subset ID} AND ra.actorID = a.actorID)
ORDER BY a.actorID;

-- query: qrySelectedTandA
-- param: Architecture Subset ID TEXT
-- The terminators and actors chosen for the sub-set, both kinds in column actorID.
SELECT rt.terminatorID AS actorID
FROM RelationArchitectureTerminator AS rt
WHERE rt.architectureSubsetID = {Architecture Subset ID}
UNION ALL
SELECT ra.actorID
FROM RelationArchitectureActor AS ra
WHERE ra.architectureSubsetID = {Architecture Subset ID}
ORDER BY 1;

-- query: qryFwithoutDF
-- param: Architecture Subset ID TEXT
-- The sub-set's functions that none of its data flows is associated with.
SELECT rf.functionID AS functionID, f.name AS Name
FROM RelationArchitectureFunction AS rf
LEFT JOIN "Function" AS f ON f.functionID = rf.functionID
WHERE rf.architectureSubsetID = {Architecture Subset ID}
  AND NOT EXISTS (SELECT 1 FROM Dataflow AS df
                  WHERE (df.parentID = rf.functionID OR df.targetID = rf.functionID)
                    AND EXISTS (SELECT 1 FROM RelationArchitectureDataflow AS rd
                                WHERE rd.architectureSubsetID = {Architecture Subset ID} AND rd.dataflowID = df.dataflowID))
ORDER BY rf.functionID;

-- query: qryDSwithoutDF
-- param: Architecture Subset ID TEXT
-- The sub-set's data stores that none of its data flows is associated with.
SELECT rs.datastoreID AS datastoreID, d.name AS Name
FROM RelationArchitectureDatastore AS rs
LEFT JOIN Datastore AS d ON d.datastoreID = rs.datastoreID
WHERE rs.architectureSubsetID = {Architecture Subset ID}
  AND NOT EXISTS (SELECT 1 FROM Dataflow AS df
                  WHERE (df.parentID = rs.datastoreID OR df.targetID = rs.datastoreID)
                    AND EXISTS (SELECT 1 FROM RelationArchitectureDataflow AS rd
                                WHERE rd.architectureSubsetID = {Architecture Subset ID} AND rd.dataflowID = df.dataflowID))
ORDER BY rs.datastoreID;

-- query: qryTwithoutDF
-- param: Architecture Subset ID TEXT
-- The sub-set's terminators that none of its data flows is associated with.
SELECT rt.terminatorID AS terminatorID, t.name AS Name
FROM RelationArchitectureTerminator AS rt
LEFT JOIN Terminator AS t ON t.terminatorID = rt.terminatorID
WHERE rt.architectureSubsetID = {Architecture Subset ID}
  AND NOT EXISTS (SELECT 1 FROM Dataflow AS df
                  WHERE (df.parentID = rt.terminatorID OR df.targetID = rt.terminatorID)
                    AND EXISTS (SELECT 1 FROM RelationArchitectureDataflow AS rd
                                WHERE rd.architectureSubsetID = {Architecture Subset ID} AND rd.dataflowID = df.dataflowID))
ORDER BY rt.terminatorID;

-- query: qryAwithouDF
-- param: Architecture Subset ID TEXT
-- The sub-set's actors that none of its data flows is associated with.
SELECT ra.actorID AS actorID, a.name AS Name
FROM RelationArchitectureActor AS ra
LEFT JOIN Actor AS a ON a.actorID = ra.actorID
WHERE ra.architectureSubsetID = {Architecture Subset ID}
  AND NOT EXISTS (SELECT 1 FROM Dataflow AS df
                  WHERE (df.parentID = ra.actorID OR df.targetID = ra.actorID)
                    AND EXISTS (SELECT 1 FROM RelationArchitectureDataflow AS rd
                                WHERE rd.architectureSubsetID = {Architecture Subset ID} AND rd.dataflowID = df.dataflowID))
ORDER BY ra.actorID;

-- query: qryMissingFunctUnderDF
-- param: archSubsetId TEXT
-- The sub-set's data flows with a function at an end that the sub-set has not chosen, one row
-- per such end.
SELECT e.dfName AS dfName, e.endID AS functionID, f.name AS fName
FROM (SELECT df.dataflowID AS dataflowID, df.name AS dfName, s.side AS side,
             (CASE s.side WHEN 1 THEN df.parentID ELSE df.targetID END) COLLATE NOCASE AS endID
      FROM RelationArchitectureDataflow AS rd
      JOIN Dataflow AS df ON df.dataflowID = rd.dataflowID
      CROSS JOIN (SELECT 1 AS side UNION ALL SELECT 2) AS s
      WHERE rd.architectureSubsetID = {archSubsetId}
        AND (s.side = 1 OR df.targetID IS NOT df.parentID)) AS e
LEFT JOIN "Function" AS f ON f.functionID = e.endID
WHERE e.endID LIKE 'F%'
  AND NOT EXISTS (SELECT 1 FROM RelationArchitectureFunction AS rf
                  WHERE rf.architectureSubsetID = {archSubsetId} AND rf.functionID = e.endID)
ORDER BY e.dataflowID, e.side;

-- query: qryMissingDStoresUnderDF
-- param: archSubsetId TEXT
-- The sub-set's data flows with a data store at an end that the sub-set has not chosen, one row
-- per such end.
SELECT e.dfName AS dfName, e.endID AS datastoreID, d.name AS dsName
FROM (SELECT df.dataflowID AS dataflowID, df.name AS dfName, s.side AS side,
             (CASE s.side WHEN 1 THEN df.parentID ELSE df.targetID END) COLLATE NOCASE AS endID
      FROM RelationArchitectureDataflow AS rd
      JOIN Dataflow AS df ON df.dataflowID = rd.dataflowID
      CROSS JOIN (SELECT 1 AS side UNION ALL SELECT 2) AS s
      WHERE rd.architectureSubsetID = {archSubsetId}
        AND (s.side = 1 OR df.targetID IS NOT df.parentID)) AS e
LEFT JOIN Datastore AS d ON d.datastoreID = e.endID
WHERE e.endID GLOB '[Dd][0-9]*' AND substr(e.endID, 2) NOT GLOB '*[^0-9]*'
  AND NOT EXISTS (SELECT 1 FROM RelationArchitectureDatastore AS rs
                  WHERE rs.architectureSubsetID = {archSubsetId} AND rs.datastoreID = e.endID)
ORDER BY e.dataflowID, e.side;

-- query: qryMissTerminatorsUnderDF
-- param: Architecture Subset ID TEXT
-- The sub-set's data flows with a terminator at an end that the sub-set has not chosen, one row
-- per such end.
SELECT e.endID AS entityID, e.dfName AS dfName
FROM (SELECT df.dataflowID AS dataflowID, df.name AS dfName, s.side AS side,
             (CASE s.side WHEN 1 THEN df.parentID ELSE df.targetID END) COLLATE NOCASE AS endID
      FROM RelationArchitectureDataflow AS rd
      JOIN Dataflow AS df ON df.dataflowID = rd.dataflowID
      CROSS JOIN (SELECT 1 AS side UNION ALL SELECT 2) AS s
      WHERE rd.architectureSubsetID = {Architecture Subset ID}
        AND (s.side = 1 OR df.targetID IS NOT df.parentID)) AS e
WHERE e.endID NOT LIKE 'F%'
  AND NOT (e.endID GLOB '[Dd][0-9]*' AND substr(e.endID, 2) NOT GLOB '*[^0-9]*')
  AND instr(e.endID, '.') = 0
  AND NOT EXISTS (SELECT 1 FROM RelationArchitectureTerminator AS rt
                  WHERE rt.architectureSubsetID = {Architecture Subset ID} AND rt.terminatorID = e.endID)
ORDER BY e.dataflowID, e.side;

-- query: qryMissActorsUnderDF
-- param: Architecture Subset ID TEXT
-- The sub-set's data flows with an actor at an end that the sub-set has not chosen, one row per
-- such end.
SELECT e.dfName AS dfName, e.endID AS entityID
FROM (SELECT df.dataflowID AS dataflowID, df.name AS dfName, s.side AS side,
             (CASE s.side WHEN 1 THEN df.parentID ELSE df.targetID END) COLLATE NOCASE AS endID
      FROM RelationArchitectureDataflow AS rd
      JOIN Dataflow AS df ON df.dataflowID = rd.dataflowID
      CROSS JOIN (SELECT 1 AS side UNION ALL SELECT 2) AS s
      WHERE rd.architectureSubsetID = {Architecture Subset ID}
        AND (s.side = 1 OR df.targetID IS NOT df.parentID)) AS e
WHERE e.endID NOT LIKE 'F%'
  AND instr(e.endID, '.') > 0
  AND NOT EXISTS (SELECT 1 FROM RelationArchitectureActor AS ra
                  WHERE ra.architectureSubsetID = {Architecture Subset ID} AND ra.actorID = e.endID)
ORDER BY e.dataflowID, e.side;

-- query: qryFCountDFOne
-- param: Architecture Subset ID TEXT
-- The sub-set's functions with exactly one of its data flows associated.
SELECT rf.functionID AS functionID, f.name AS Name
FROM RelationArchitectureFunction AS rf
LEFT JOIN "Function" AS f ON f.functionID = rf.functionID
WHERE rf.architectureSubsetID = {Architecture Subset ID}
  AND (SELECT count(*) FROM Dataflow AS df
       WHERE (df.parentID = rf.functionID OR df.targetID = rf.functionID)
         AND EXISTS (SELECT 1 FROM RelationArchitectureDataflow AS rd
                     WHERE rd.architectureSubsetID = {Architecture Subset ID} AND rd.dataflowID = df.dataflowID)) = 1
ORDER BY rf.functionID;

-- query: qryDCountDFOne
-- param: Architecture Subset ID TEXT
-- The sub-set's data stores with exactly one of its data flows associated.
SELECT rs.datastoreID AS datastoreID, d.name AS Name
FROM RelationArchitectureDatastore AS rs
LEFT JOIN Datastore AS d ON d.datastoreID = rs.datastoreID
WHERE rs.architectureSubsetID = {Architecture Subset ID}
  AND (SELECT count(*) FROM Dataflow AS df
       WHERE (df.parentID = rs.datastoreID OR df.targetID = rs.datastoreID)
         AND EXISTS (SELECT 1 FROM RelationArchitectureDataflow AS rd
                     WHERE rd.architectureSubsetID = {Architecture Subset ID} AND rd.dataflowID = df.dataflowID)) = 1
ORDER BY rs.datastoreID;
