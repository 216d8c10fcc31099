-- Every table of the program's database file. Text columns compare without regard to case.

-- Reference architecture (read only for the program).
CREATE TABLE UserNeedGroup (
  groupID     TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
  name        TEXT COLLATE NOCASE,
  description TEXT COLLATE NOCASE
);
CREATE TABLE UserNeedService (
  serviceID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
  name      TEXT COLLATE NOCASE
);
CREATE TABLE UserNeedTopic (
  topicID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
  name    TEXT COLLATE NOCASE
);
CREATE TABLE UserNeed (
  userNeedID  TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
  description TEXT COLLATE NOCASE
);
CREATE TABLE FunctionalArea (
  functionalAreaID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
  name             TEXT COLLATE NOCASE,
  description      TEXT COLLATE NOCASE
);
CREATE TABLE FunctionalSubArea (
  subAreaID        TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
  functionalAreaID TEXT COLLATE NOCASE,
  name             TEXT COLLATE NOCASE,
  description      TEXT COLLATE NOCASE
);
CREATE TABLE "Function" (
  functionID  TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
  name        TEXT COLLATE NOCASE,
  description TEXT COLLATE NOCASE,
  subAreaID   TEXT COLLATE NOCASE
);
CREATE INDEX Function_subArea ON "Function"(subAreaID);
CREATE TABLE RelationUserNeedFunction (
  functionID TEXT COLLATE NOCASE NOT NULL,
  userNeedID TEXT COLLATE NOCASE NOT NULL,
  PRIMARY KEY (functionID, userNeedID)
);
CREATE INDEX RelationUserNeedFunction_userNeed ON RelationUserNeedFunction(userNeedID);
CREATE TABLE Datastore (
  datastoreID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
  name        TEXT COLLATE NOCASE UNIQUE,
  description TEXT COLLATE NOCASE
);
CREATE TABLE Terminator (
  terminatorID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
  name         TEXT COLLATE NOCASE,
  description  TEXT COLLATE NOCASE
);
CREATE TABLE Actor (
  actorID     TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
  name        TEXT COLLATE NOCASE,
  description TEXT COLLATE NOCASE
);
-- A data flow runs between two end points: function, data store, terminator or actor IDs.
CREATE TABLE Dataflow (
  dataflowID  INTEGER NOT NULL PRIMARY KEY,
  name        TEXT COLLATE NOCASE UNIQUE,
  description TEXT COLLATE NOCASE,
  parentID    TEXT COLLATE NOCASE,
  targetID    TEXT COLLATE NOCASE
);
CREATE INDEX Dataflow_parent ON Dataflow(parentID);
CREATE INDEX Dataflow_target ON Dataflow(targetID);

-- Functional sub-sets.
CREATE TABLE ArchitectureSubset (
  architectureSubsetID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
  name                 TEXT COLLATE NOCASE,
  description          TEXT COLLATE NOCASE,
  status               INTEGER
);
CREATE TABLE RelationArchitectureUserNeed (
  architectureSubsetID TEXT COLLATE NOCASE NOT NULL,
  userNeedID           TEXT COLLATE NOCASE NOT NULL,
  PRIMARY KEY (architectureSubsetID, userNeedID)
);
CREATE TABLE RelationArchitectureFunction (
  architectureSubsetID TEXT COLLATE NOCASE NOT NULL,
  functionID           TEXT COLLATE NOCASE NOT NULL,
  PRIMARY KEY (architectureSubsetID, functionID)
);
CREATE TABLE RelationArchitectureDataflow (
  architectureSubsetID TEXT COLLATE NOCASE NOT NULL,
  dataflowID           INTEGER NOT NULL,
  PRIMARY KEY (architectureSubsetID, dataflowID)
);
CREATE TABLE RelationArchitectureDatastore (
  architectureSubsetID TEXT COLLATE NOCASE NOT NULL,
  datastoreID          TEXT COLLATE NOCASE NOT NULL,
  PRIMARY KEY (architectureSubsetID, datastoreID)
);
CREATE TABLE RelationArchitectureTerminator (
  architectureSubsetID TEXT COLLATE NOCASE NOT NULL,
  terminatorID         TEXT COLLATE NOCASE NOT NULL,
  PRIMARY KEY (architectureSubsetID, terminatorID)
);
CREATE TABLE RelationArchitectureActor (
  architectureSubsetID TEXT COLLATE NOCASE NOT NULL,
  actorID              TEXT COLLATE NOCASE NOT NULL,
  PRIMARY KEY (architectureSubsetID, actorID)
);

-- Physical sub-sets.
CREATE TABLE PhysicalSystem (
  physicalSystemID     INTEGER PRIMARY KEY AUTOINCREMENT,
  name                 TEXT COLLATE NOCASE,
  description          TEXT COLLATE NOCASE,
  status               INTEGER,
  architectureSubsetID TEXT COLLATE NOCASE
);
CREATE INDEX PhysicalSystem_arch ON PhysicalSystem(architectureSubsetID);
CREATE TABLE SubSystem (
  subsystemID      TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
  physicalSystemID INTEGER,
  name             TEXT COLLATE NOCASE,
  location         TEXT COLLATE NOCASE
);
CREATE INDEX SubSystem_physical ON SubSystem(physicalSystemID);
CREATE TABLE Module (
  moduleID    TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
  name        TEXT COLLATE NOCASE,
  subsystemID TEXT COLLATE NOCASE
);
CREATE INDEX Module_subsystem ON Module(subsystemID);
CREATE TABLE RelationSubsystemElement (
  elementID   TEXT COLLATE NOCASE NOT NULL,
  subsystemID TEXT COLLATE NOCASE NOT NULL,
  PRIMARY KEY (elementID, subsystemID)
);
CREATE INDEX RelationSubsystemElement_subsystem ON RelationSubsystemElement(subsystemID);
CREATE TABLE RelationModuleElement (
  elementID TEXT COLLATE NOCASE NOT NULL,
  moduleID  TEXT COLLATE NOCASE NOT NULL,
  PRIMARY KEY (elementID, moduleID)
);
CREATE INDEX RelationModuleElement_module ON RelationModuleElement(moduleID);
CREATE TABLE PhysicalDataflow (
  physicalDataflowID INTEGER PRIMARY KEY AUTOINCREMENT,
  parentLocationID   TEXT COLLATE NOCASE,
  parentLocationName TEXT COLLATE NOCASE,
  targetLocationID   TEXT COLLATE NOCASE,
  targetLocationName TEXT COLLATE NOCASE,
  physicalSystemID   INTEGER,
  pdName             TEXT COLLATE NOCASE
);
CREATE INDEX PhysicalDataflow_physical ON PhysicalDataflow(physicalSystemID);
CREATE TABLE RelationDataflowPhysicalDataflow (
  physicalDataflowID INTEGER NOT NULL,
  dataflowID         INTEGER NOT NULL,
  PRIMARY KEY (physicalDataflowID, dataflowID)
);

-- Stored queries: run by name with named parameters. `parameters` declares them in order as
-- "Name TYPE; Name TYPE"; the statement refers to each as {Name}.
CREATE TABLE StoredQuery (
  name       TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
  parameters TEXT,
  sqlText    TEXT NOT NULL
);
