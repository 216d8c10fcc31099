#pragma once

#include "platform/db/Database.h"
#include "shared/ScratchTables.h"

#include <QString>
#include <optional>

// The progress of a physical sub-set, kept in PhysicalSystem.status. It only ever goes up: each
// step writes its value only over a lower status than the one it read when it opened. 2 is never
// written; a sub-set with modules goes from 4 straight to 6.
enum class PhysicalSystemStatus : qint16 {
    physicalSystemCreated = 1,
    subsystemAllocationSaved = 3,
    modulesDefined = 4,
    moduleAllocationDone = 5,
    physicalDataflowsNamed = 6,
};

constexpr qint16 statusValue(PhysicalSystemStatus status) { return static_cast<qint16>(status); }

// The highest status the "continue" list of the opening dialog still offers.
inline constexpr qint16 kLastContinuableStatus = statusValue(PhysicalSystemStatus::moduleAllocationDone);

// Whether a step that read `statusAtOpening` writes `target`. Every value is written only over a
// lower status, except moduleAllocationDone: the module step writes it (no module) like
// modulesDefined, only while the status is below 4, so that a sub-set whose modules were once
// defined never skips its allocation to modules by a later empty module step.
bool statusRaises(qint16 statusAtOpening, PhysicalSystemStatus target);

// Writes `target` into the physical sub-set `passId` when statusRaises says so, and returns the
// status the step keeps from now on: `target` when it was written, `statusAtOpening` otherwise.
// The update itself also leaves a status alone that another window has raised meanwhile to the
// same height, so the stored value never goes down. Throws DbError when the statement fails.
qint16 raisePassStatus(db::Database& db, qint16 passId, qint16 statusAtOpening, PhysicalSystemStatus target);

// Marker texts, exactly as shown and stored (kNotAllocated stands with the scratch tables).
// Whether a sub-system's or a module's name reads as the marker (blanks around it trimmed, letter
// case ignored, as the database compares names): the allocations could never tell an element
// allocated to it from one that is not allocated, so no sub-system or module may bear it.
bool isAllocationMarkerName(const QString& name);
// A sub-system without a real location; stored in SubSystem.location when chosen.
inline const QString kUndefined = QStringLiteral("undefined");

// Functions and data stores are told apart by the first letter of their ID alone.
enum class ElementKind { Function, DataStore, Other };
ElementKind elementKindOf(const QString& elementID);
// The kind's text handed to the allocation dialog: "Function" or "DataStore" (empty for Other).
QString elementKindText(ElementKind kind);

// A physical sub-set's key as the program holds it (16 bits: 1 to 32767), from the decimal text
// the database gives; nothing for a text that is no whole number or lies outside that range.
std::optional<qint16> usablePassKey(const QString& key);

// What the steps read of a physical sub-set's own row when they open.
struct PassHeader {
    QString name;
    QString architectureSubsetID; // the functional sub-set it realises
    qint16 status = -1;           // -1 when the stored value is unusable
};
// The row of physical sub-set `passId`; found false when there is none.
struct PassHeaderRead {
    bool found = false;
    PassHeader header;
};
PassHeaderRead readPassHeader(db::Database& db, qint16 passId);
