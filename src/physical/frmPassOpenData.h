#pragma once

#include "platform/db/Database.h"
#include "shared/OpenMode.h"

#include <QString>
#include <QStringList>

// The database side of opening a physical sub-set, and what the open and delete dialogs share.

// The names of the physical sub-sets offered for opening, in name order: for Complete those whose
// status is 5 or less (their physical data flows not named yet), for any other mode all of them.
// A failing query throws DbError.
QStringList passNamesForOpening(db::Database& database, OpenMode mode);

// The description of the physical sub-set with that name (trimmed, compared by equality without
// regard to letter case; longer texts shortened as readFieldAndClose does). A missing row or a
// null description gives an empty text. A failing query throws DbError.
QString passDescription(db::Database& database, const QString& name);

// Which physical sub-set OK opens for a name chosen in the list.
enum class PassOpening {
    Found,       // key holds its key
    Gone,        // no physical sub-set bears the name any more
    KeyUnusable, // its key lies outside 1..32767, which the program cannot hold
};
struct PassToOpen {
    PassOpening outcome = PassOpening::Gone;
    qint16 key = -1;
    QString storedKey; // the key as stored, for the message about an unusable one
};
PassToOpen passToOpen(db::Database& database, const QString& name);
