#pragma once

#include <QString>

namespace db {
class Database;
}

// Making a sub-set current or forgetting it, held in the run state and mirrored in status-bar
// panel 2 and the menu. The one place that writes the current sub-sets of the run state; the
// values that stand for "none" are in shared/RunState.h.

// The functional sub-set's key alone (kDeletedFassId after its deletion); name and panel stay.
void setCurrentFassId(const QString& architectureSubsetID);
// When the sub-set is not the current one already: its key, and its name read from the database
// through setCurrentFassName.
void makeFassCurrent(db::Database& database, const QString& architectureSubsetID);
void setCurrentFassName(const QString& name);
// The physical sub-set's key alone; name and panel stay.
void setCurrentPassId(qint16 physicalSystemID);
// Key and name of the physical sub-set, leaving status-bar panel 2 with the text it has.
void setCurrentPassKeepingPanel(qint16 physicalSystemID, const QString& name);
void setCurrentPassName(const QString& name);
// Key kNoFassId or kNoPassId and no name; the panels are refreshed.
void resetCurrentFass();
void resetCurrentPass();
void refreshStatusBar();
