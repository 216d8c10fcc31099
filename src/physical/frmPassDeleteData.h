#pragma once

#include "platform/db/Database.h"

#include <QStringList>

// The database side of the delete dialog; the deletion itself is PhysicalSystemDeletion.

// The names of every physical sub-set, in name order. A failing query throws DbError.
QStringList passNamesForDeletion(db::Database& database);
