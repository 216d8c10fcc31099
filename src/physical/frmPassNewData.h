#pragma once

#include "platform/db/Database.h"

#include <QList>
#include <QString>
#include <QVariant>

// The database work of creating a physical sub-set.

// A complete functional sub-set that a physical sub-set can be built on.
struct FassChoice {
    QString id;
    QString name;
};

// The functional sub-sets at status 9 or more, ordered by name (a name may come twice, each with
// its own key). A failing query throws DbError.
QList<FassChoice> completeFassChoices(db::Database& database);

// The description of the functional sub-set with that key (longer texts shortened as
// readFieldAndClose does); empty when there is none. A failing query throws DbError.
QString fassChoiceDescription(db::Database& database, const QString& architectureSubsetID);

// The name as typed, without leading and trailing blanks. Nothing else is cut or changed.
QString passNameFromInput(const QString& typed);
// The description as typed: null for an empty box, otherwise without leading and trailing blanks
// (a description of blanks only is an empty text).
QVariant passDescriptionFromInput(const QString& typed);

// Whether some physical sub-set already bears that name, compared by equality without regard to
// letter case (never as a pattern). A failing query throws DbError.
bool physicalSystemNameTaken(db::Database& database, const QString& name);

// What creating a physical sub-set came to.
enum class PassCreation {
    Created,      // the row is written; key holds its key
    FassGone,     // the functional sub-set is gone or no longer complete; nothing written
    KeyUnusable,  // the database gave a key outside 1..32767; nothing written
};
struct PassCreated {
    PassCreation outcome = PassCreation::KeyUnusable;
    qint16 key = -1;
};

// Creates the physical sub-set in one transaction: checks that the functional sub-set still
// exists at status 9 or more, inserts the PhysicalSystem row with status 1, and reads its key back
// by name. A key that the program cannot hold (outside 1..32767) takes the insert back, so no row
// stays that could never be worked on. A failing statement throws DbError and writes nothing.
PassCreated createPhysicalSystem(db::Database& database, const QString& name, const QVariant& description,
                                 const QString& architectureSubsetID);
