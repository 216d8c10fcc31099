-- Stored queries that derive the physical data flows of a physical sub-set.
--
-- The rule. Every end of a chosen functional data flow (RelationArchitectureDataflow of the
-- functional sub-set that the physical sub-set realises) stands in one place:
--   * a function or data store allocated to a sub-system of the physical sub-set stands in its
--     module when it is allocated to a module of that same sub-system, else in the sub-system;
--     a module allocation into another sub-system (left over from an earlier allocation to
--     sub-systems) is not used;
--   * a terminator or an actor stands in itself (its ID and its name);
--   * an element allocated to no sub-system of the physical sub-set stands nowhere, and a data
--     flow with such an end is carried by no physical data flow.
-- One physical data flow runs from the place of a functional data flow's parent end to the place
-- of its target end, one row per distinct ordered pair of places; a data flow whose two ends
-- stand in the same place stays inside that place and is carried by none. Each physical data flow
-- carries every chosen functional data flow whose ends stand in its two places (one
-- RelationDataflowPhysicalDataflow row each). The ends keep the key of their place
-- (parentLocationID, targetLocationID: a module, sub-system, terminator or actor key) and its name
-- (parentLocationName, targetLocationName). qryAppendPDF leaves pdName empty: the physical
-- data-flow step names the new rows.
--
-- The step runs qryDeletePDFRelation and qryDeletePDF (physical.sql) before these two, so a second
-- derivation replaces the first, links included. qryAppendPDFRelation finds the physical data flow
-- of each functional one by its pair of place keys, so it must run after qryAppendPDF with the
-- same allocations.

-- query: qryAppendPDF
-- param: Physical System ID INTEGER
INSERT INTO PhysicalDataflow (parentLocationID, parentLocationName, targetLocationID, targetLocationName,
                              physicalSystemID, pdName)
WITH elementSub AS (
       SELECT rse.elementID AS elementID, MIN(rse.subsystemID) AS subsystemID
       FROM RelationSubsystemElement AS rse
       INNER JOIN SubSystem AS s ON s.subsystemID = rse.subsystemID
       WHERE s.physicalSystemID = {Physical System ID}
       GROUP BY rse.elementID),
     elementModule AS (
       SELECT es.elementID AS elementID, MIN(m.moduleID) AS moduleID
       FROM elementSub AS es
       INNER JOIN RelationModuleElement AS rme ON rme.elementID = es.elementID
       INNER JOIN Module AS m ON m.moduleID = rme.moduleID AND m.subsystemID = es.subsystemID
       GROUP BY es.elementID),
     place AS MATERIALIZED (
       SELECT es.elementID AS endID,
              CASE WHEN m.moduleID IS NULL THEN s.subsystemID ELSE m.moduleID END AS placeID,
              CASE WHEN m.moduleID IS NULL THEN s.name ELSE m.name END AS placeName
       FROM elementSub AS es
       INNER JOIN SubSystem AS s ON s.subsystemID = es.subsystemID
       LEFT JOIN elementModule AS em ON em.elementID = es.elementID
       LEFT JOIN Module AS m ON m.moduleID = em.moduleID
       UNION ALL
       SELECT t.terminatorID, t.terminatorID, t.name FROM Terminator AS t
       UNION ALL
       SELECT a.actorID, a.actorID, a.name FROM Actor AS a)
SELECT DISTINCT p.placeID, p.placeName, t.placeID, t.placeName, ps.physicalSystemID, NULL
FROM PhysicalSystem AS ps
INNER JOIN RelationArchitectureDataflow AS rad ON rad.architectureSubsetID = ps.architectureSubsetID
INNER JOIN Dataflow AS d ON d.dataflowID = rad.dataflowID
INNER JOIN place AS p ON p.endID = d.parentID
INNER JOIN place AS t ON t.endID = d.targetID
WHERE ps.physicalSystemID = {Physical System ID}
  AND p.placeID <> t.placeID
ORDER BY p.placeName, t.placeName, p.placeID, t.placeID;

-- query: qryAppendPDFRelation
-- param: Physical System ID INTEGER
INSERT INTO RelationDataflowPhysicalDataflow (physicalDataflowID, dataflowID)
WITH elementSub AS (
       SELECT rse.elementID AS elementID, MIN(rse.subsystemID) AS subsystemID
       FROM RelationSubsystemElement AS rse
       INNER JOIN SubSystem AS s ON s.subsystemID = rse.subsystemID
       WHERE s.physicalSystemID = {Physical System ID}
       GROUP BY rse.elementID),
     elementModule AS (
       SELECT es.elementID AS elementID, MIN(m.moduleID) AS moduleID
       FROM elementSub AS es
       INNER JOIN RelationModuleElement AS rme ON rme.elementID = es.elementID
       INNER JOIN Module AS m ON m.moduleID = rme.moduleID AND m.subsystemID = es.subsystemID
       GROUP BY es.elementID),
     place AS MATERIALIZED (
       SELECT es.elementID AS endID,
              CASE WHEN em.moduleID IS NULL THEN es.subsystemID ELSE em.moduleID END AS placeID
       FROM elementSub AS es
       LEFT JOIN elementModule AS em ON em.elementID = es.elementID
       UNION ALL
       SELECT t.terminatorID, t.terminatorID FROM Terminator AS t
       UNION ALL
       SELECT a.actorID, a.actorID FROM Actor AS a),
     -- The unary plus keeps the planner from reading these rows through the index on
     -- physicalSystemID, whose guess of a handful of rows would have it scan them for every
     -- functional data flow instead of indexing them by their two ends.
     pdf AS MATERIALIZED (
       SELECT physicalDataflowID, parentLocationID, targetLocationID
       FROM PhysicalDataflow
       WHERE +physicalSystemID = {Physical System ID})
SELECT pdf.physicalDataflowID, d.dataflowID
FROM PhysicalSystem AS ps
INNER JOIN RelationArchitectureDataflow AS rad ON rad.architectureSubsetID = ps.architectureSubsetID
INNER JOIN Dataflow AS d ON d.dataflowID = rad.dataflowID
INNER JOIN place AS p ON p.endID = d.parentID
INNER JOIN place AS t ON t.endID = d.targetID
INNER JOIN pdf ON pdf.parentLocationID = p.placeID AND pdf.targetLocationID = t.placeID
WHERE ps.physicalSystemID = {Physical System ID}
  AND p.placeID <> t.placeID;
