#pragma once

#include <QList>
#include <QString>

// The database side of opening a functional sub-set: which sub-sets are offered and at which
// step the work on one resumes.

// One functional sub-set of the opening list.
struct FassListItem {
    QString id;
    QString name;
};

// The sub-sets offered, ordered by name: those below status 9 when the mode is exactly
// "complete", every one for any other mode. A failing query throws DbError.
QList<FassListItem> fassListForOpening(const QString& mode);

// The dialog that continuing a sub-set opens, and the mode it gets.
enum class FassResumeStep {
    None,
    UserNeeds,
    Functions,
    Dataflows,
    Datastores,
    AdditionalDataflows,
    TerminatorsActors,
    Overview,
};
struct FassResume {
    FassResumeStep step = FassResumeStep::None;
    QString mode;
};

// Where the work on a sub-set with this status continues: the step after the last one finished,
// the consistency overview from 7 on (8 included), nothing below 1 (a missing row reads -1).
FassResume fassResumeForStatus(qint16 status);
