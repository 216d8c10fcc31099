-- Stored queries of the function step and of the sub-area exploration.
--
-- A function is "called for" by a sub-set when one of the sub-set's chosen user needs
-- (RelationArchitectureUserNeed) names it in RelationUserNeedFunction; it is "chosen" when the
-- sub-set has a row for it in RelationArchitectureFunction.

-- The functions on offer while a sub-set is being built: those its chosen user needs call for,
-- one row each, with their sub-area and area for the tree. Functions the sub-set holds already are
-- offered too: a copied sub-set holds functions that its function step must offer again, since
-- the step's save takes the place of what the sub-set held.
-- query: qryIdentifiedFbyUNCorres
-- param: Architecture Subset ID TEXT
SELECT FunctionalArea.name AS area_name, FunctionalArea.functionalAreaID AS functionalAreaID,
       FunctionalSubArea.subAreaID AS subAreaId, "Function".functionID AS functionID
FROM "Function"
     INNER JOIN FunctionalSubArea ON FunctionalSubArea.subAreaID = "Function".subAreaID
     INNER JOIN FunctionalArea ON FunctionalArea.functionalAreaID = FunctionalSubArea.functionalAreaID
WHERE EXISTS (SELECT 1
              FROM RelationUserNeedFunction
                   INNER JOIN RelationArchitectureUserNeed
                           ON RelationArchitectureUserNeed.userNeedID = RelationUserNeedFunction.userNeedID
              WHERE RelationUserNeedFunction.functionID = "Function".functionID
                AND RelationArchitectureUserNeed.architectureSubsetID = {Architecture Subset ID})
ORDER BY FunctionalArea.functionalAreaID, FunctionalSubArea.subAreaID, "Function".functionID;

-- The functions on offer once the sub-set has its terminators and actors: every function that
-- is not chosen yet, user needs or not.
-- query: qryMissingFCorres
-- param: Architecture Subset ID TEXT
SELECT FunctionalArea.name AS area_name, FunctionalArea.functionalAreaID AS functionalAreaID,
       FunctionalSubArea.subAreaID AS subAreaId, "Function".functionID AS functionID
FROM "Function"
     INNER JOIN FunctionalSubArea ON FunctionalSubArea.subAreaID = "Function".subAreaID
     INNER JOIN FunctionalArea ON FunctionalArea.functionalAreaID = FunctionalSubArea.functionalAreaID
WHERE NOT EXISTS (SELECT 1
                  FROM RelationArchitectureFunction
                  WHERE RelationArchitectureFunction.functionID = "Function".functionID
                    AND RelationArchitectureFunction.architectureSubsetID = {Architecture Subset ID})
ORDER BY FunctionalArea.functionalAreaID, FunctionalSubArea.subAreaID, "Function".functionID;

-- The functions chosen for a sub-set, every row of it: the step saves its list back, so a row
-- left out here would be deleted by that save (also one whose function is gone from Function).
-- query: qryML_SelectedFuncs
-- param: oidArchSubSet TEXT
SELECT functionID
FROM RelationArchitectureFunction
WHERE architectureSubsetID = {oidArchSubSet}
ORDER BY functionID;

-- query: qryDeletingF
-- param: Architecture Subset ID TEXT
DELETE FROM RelationArchitectureFunction
WHERE architectureSubsetID = {Architecture Subset ID};

-- The function itself when no chosen user need of the sub-set calls for it; no row otherwise
-- (and no row for a function that does not exist).
-- query: qryIsFunctionUnAssociated
-- param: Architecture Subset ID TEXT
-- param: Function ID TEXT
SELECT "Function".functionID AS functionID
FROM "Function"
WHERE "Function".functionID = {Function ID}
  AND NOT EXISTS (SELECT 1
                  FROM RelationUserNeedFunction
                       INNER JOIN RelationArchitectureUserNeed
                               ON RelationArchitectureUserNeed.userNeedID = RelationUserNeedFunction.userNeedID
                  WHERE RelationUserNeedFunction.functionID = "Function".functionID
                    AND RelationArchitectureUserNeed.architectureSubsetID = {Architecture Subset ID});

-- The functions of one sub-area that no chosen user need of the sub-set calls for, chosen ones
-- included: the exploration of a sub-area splits them into chosen and offered.
-- query: qryUnAssociatedFunctions
-- param: Architecture Subset ID TEXT
-- param: Sub Area ID TEXT
SELECT "Function".functionID AS functionID
FROM "Function"
WHERE "Function".subAreaID = {Sub Area ID}
  AND NOT EXISTS (SELECT 1
                  FROM RelationUserNeedFunction
                       INNER JOIN RelationArchitectureUserNeed
                               ON RelationArchitectureUserNeed.userNeedID = RelationUserNeedFunction.userNeedID
                  WHERE RelationUserNeedFunction.functionID = "Function".functionID
                    AND RelationArchitectureUserNeed.architectureSubsetID = {Architecture Subset ID})
ORDER BY "Function".functionID;
