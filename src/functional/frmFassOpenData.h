#pragma once

#include "shared/OpenMode.h"

#include <QList>
#include <QString>

// The database side of opening a functional sub-set: which sub-sets are offered and at which
// step the work on one resumes (the route, FassRoute.h, tells that).

namespace db {
class Database;
}

// One functional sub-set of the opening list.
struct FassListItem {
    QString id;
    QString name;
};

// The sub-sets offered, ordered by name: those below status 9 for Complete, every one for any
// other mode. A failing query throws DbError.
QList<FassListItem> fassListForOpening(db::Database& database, OpenMode mode);
