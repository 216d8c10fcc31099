-- Stored queries of the functional sub-set selection.

-- query: qryInserttoArch
-- param: Architecture Subset ID TEXT
-- param: Architecture Subset Name TEXT
-- param: Architecture Subset Description TEXT
INSERT INTO ArchitectureSubset (architectureSubsetID, name, description, status)
VALUES ({Architecture Subset ID}, {Architecture Subset Name}, {Architecture Subset Description}, 1);
