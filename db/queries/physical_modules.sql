-- Stored queries of the module step and of the allocation to modules.
--
-- An element (a function or data store) belongs to a physical sub-set through its row of
-- RelationSubsystemElement under one of the sub-set's sub-systems. Its module is taken only
-- inside that sub-system: a RelationModuleElement row that points at a module of another
-- sub-system (left over after the element moved to another sub-system) is not its module here,
-- as the derivation of the physical data flows (physical_dataflows.sql) does not use it either.

-- The elements allocated to the physical sub-set's sub-systems, under the sub-system's name:
-- the tree of the module step, by sub-system name and element.
-- query: qryEleUnderSub
-- param: Physical System ID INTEGER
SELECT s.name AS Name, rse.elementID AS elementID
FROM RelationSubsystemElement AS rse
INNER JOIN SubSystem AS s ON s.subsystemID = rse.subsystemID
WHERE s.physicalSystemID = {Physical System ID}
ORDER BY s.name, rse.elementID;

-- The same elements grouped where they now stand: under the name of their module when they are
-- allocated to a module of their own sub-system, else under their sub-system's name. Modules
-- first, then the sub-systems, each by name and element.
-- query: qryEleUnderSubWithModule
-- param: Physical System ID INTEGER
SELECT CASE WHEN m.moduleID IS NULL THEN s.name ELSE m.name END AS Name, rse.elementID AS elementID
FROM RelationSubsystemElement AS rse
INNER JOIN SubSystem AS s ON s.subsystemID = rse.subsystemID
LEFT JOIN Module AS m
       ON m.moduleID = (SELECT MIN(m2.moduleID)
                        FROM RelationModuleElement AS rme
                        INNER JOIN Module AS m2 ON m2.moduleID = rme.moduleID
                        WHERE rme.elementID = rse.elementID AND m2.subsystemID = rse.subsystemID)
WHERE s.physicalSystemID = {Physical System ID}
ORDER BY m.moduleID IS NULL, Name, rse.elementID;

-- One row per element allocated to a sub-system of the physical sub-set, by element ID, with the
-- name of its module in that sub-system, or null when it has none: the allocation grid.
-- query: qry_ElementsAllocatedToModules
-- param: Physical System ID INTEGER
SELECT rse.elementID AS element_ID,
       (SELECT m.name
        FROM RelationModuleElement AS rme
        INNER JOIN Module AS m ON m.moduleID = rme.moduleID
        WHERE rme.elementID = rse.elementID AND m.subsystemID = rse.subsystemID
        ORDER BY m.moduleID
        LIMIT 1) AS Module_name
FROM RelationSubsystemElement AS rse
INNER JOIN SubSystem AS s ON s.subsystemID = rse.subsystemID
WHERE s.physicalSystemID = {Physical System ID}
ORDER BY rse.elementID;

-- A row exactly when the element may be allocated to the module: the module belongs to the
-- sub-system of the physical sub-set to which the element is allocated.
-- query: qry_AvailableModulesCanBeRelatedToElements
-- param: Physical System ID INTEGER
-- param: Element ID TEXT
-- param: Module ID TEXT
SELECT m.moduleID AS moduleID
FROM Module AS m
INNER JOIN SubSystem AS s ON s.subsystemID = m.subsystemID
INNER JOIN RelationSubsystemElement AS rse ON rse.subsystemID = s.subsystemID
WHERE s.physicalSystemID = {Physical System ID}
  AND rse.elementID = {Element ID}
  AND m.moduleID = {Module ID};
