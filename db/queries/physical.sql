-- Stored queries of the physical sub-set definition.

-- The links of a physical sub-set's physical data flows to the functional data flows they carry.
-- query: qryDeletePDFRelation
-- param: Physical System ID INTEGER
DELETE FROM RelationDataflowPhysicalDataflow
WHERE physicalDataflowID IN (SELECT physicalDataflowID FROM PhysicalDataflow
                             WHERE physicalSystemID = {Physical System ID});

-- The physical data flows of a physical sub-set.
-- query: qryDeletePDF
-- param: Physical System ID INTEGER
DELETE FROM PhysicalDataflow WHERE physicalSystemID = {Physical System ID};
