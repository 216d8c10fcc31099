#pragma once

// A small reference architecture for the function step and the sub-area exploration, in place
// of the sample one, so that every count below is visible here.
//
//   F1 "Customer 'care'"         F1.1 Metering   F1.1.1 (need 1.1.1.1), F1.1.2 (1.1.1.1), F1.1.3 (none)
//                                F1.2 Billing    F1.2.1 (1.1.1.2), F1.2.2, F1.2.3, F1.2.4 (none)
//   F2 "Hálózat" (no description) F2.1 Pumps     F2.1.1 (2.1.1.1), F2.1.2 (1.1.1.2)
//                                F2.2 Leaks      F2.2.1 (1.1.1.1)
//
// Sub-set "Arch1" (name "Alpha") has chosen the user needs 1.1.1.1 and 1.1.1.2, so it calls for
// F1.1.1, F1.1.2, F1.2.1, F2.1.2 and F2.2.1. Unassociated: F1.1.3 in F1.1, F1.2.2-F1.2.4 in F1.2,
// F2.1.1 in F2.1 (its need is not chosen), none in F2.2.

#include "common/TestSupport.h"
#include "functional/frmFassExploringSubArea.h"
#include "functional/frmFassSelDataFlows.h"
#include "functional/frmFassSelectionFunctions.h"
#include "platform/ui/DialogRegistry.h"
#include "shared/CurrentSubset.h"
#include "shared/DatabaseSession.h"
#include "shared/RunState.h"

#include <QCoreApplication>
#include <QEvent>
#include <QStringList>
#include <memory>

inline const QString kFass = QStringLiteral("Arch1");

inline const QStringList kIdentified{"F1.1.1", "F1.1.2", "F1.2.1", "F2.1.2", "F2.2.1"};
inline const QStringList kAllFunctions{"F1.1.1", "F1.1.2", "F1.1.3", "F1.2.1", "F1.2.2",
                                       "F1.2.3", "F1.2.4", "F2.1.1", "F2.1.2", "F2.2.1"};

inline void loadFunctionFixture(TestDatabase& db, int status, const QStringList& saved = {}) {
    for (const char* table :
         {"FunctionalArea", "FunctionalSubArea", "Function", "RelationUserNeedFunction", "UserNeed",
          "ArchitectureSubset", "RelationArchitectureUserNeed", "RelationArchitectureFunction"})
        db.exec(QStringLiteral("DELETE FROM \"%1\"").arg(QLatin1String(table)));
    db.exec("INSERT INTO FunctionalArea VALUES ('F1', 'Customer ''care''', 'Everything about customers')");
    db.exec("INSERT INTO FunctionalArea VALUES ('F2', 'Hálózat', NULL)");
    db.exec("INSERT INTO FunctionalSubArea VALUES ('F1.1', 'F1', 'Metering', 'Meters and readings')");
    db.exec("INSERT INTO FunctionalSubArea VALUES ('F1.2', 'F1', 'Billing', 'Bills')");
    db.exec("INSERT INTO FunctionalSubArea VALUES ('F2.1', 'F2', 'Pumps', 'Pumping')");
    db.exec("INSERT INTO FunctionalSubArea VALUES ('F2.2', 'F2', 'Leaks', NULL)");
    const char* functions[][3] = {
        {"F1.1.1", "Read meters", "Reads every meter\r\nonce a month"},
        {"F1.1.2", "Check readings", "Checks them"},
        {"F1.1.3", "Archive readings", "Keeps old ones"},
        {"F1.2.1", "Bill customers", "Sends the bills"},
        {"F1.2.2", "Remind payers", "Sends reminders"},
        {"F1.2.3", "Count revenue", "Sums the money"},
        {"F1.2.4", "Close accounts", "Closes them"},
        {"F2.1.1", "Run pumps", "Starts and stops pumps"},
        {"F2.1.2", "Plan pumping", nullptr},
        {"F2.2.1", "Find leaks", "Night flows"},
    };
    for (const auto& f : functions)
        db.exec("INSERT INTO \"Function\" VALUES (?, ?, ?, ?)",
                {f[0], f[1], f[2] ? QVariant(QString::fromUtf8(f[2])) : QVariant(), QString(f[0]).left(4)});
    for (const auto& [need, text] :
         {std::pair{"1.1.1.1", "Meters are read"}, std::pair{"1.1.1.2", "Bills are sent"},
          std::pair{"2.1.1.1", "Pumps run"}})
        db.exec("INSERT INTO UserNeed VALUES (?, ?)", {need, text});
    for (const auto& [function, need] :
         {std::pair{"F1.1.1", "1.1.1.1"}, std::pair{"F1.1.2", "1.1.1.1"}, std::pair{"F2.2.1", "1.1.1.1"},
          std::pair{"F1.2.1", "1.1.1.2"}, std::pair{"F2.1.2", "1.1.1.2"}, std::pair{"F2.1.1", "2.1.1.1"}})
        db.exec("INSERT INTO RelationUserNeedFunction VALUES (?, ?)", {function, need});

    if (status >= 0)
        db.exec("INSERT INTO ArchitectureSubset VALUES (?, 'Alpha', 'The first', ?)", {kFass, status});
    for (const char* need : {"1.1.1.1", "1.1.1.2"})
        db.exec("INSERT INTO RelationArchitectureUserNeed VALUES (?, ?)", {kFass, need});
    for (const QString& function : saved)
        db.exec("INSERT INTO RelationArchitectureFunction VALUES (?, ?)", {kFass, function});
    runState().currentFassId = kFass;
    setCurrentFassName(QStringLiteral("Alpha"));
}

inline QStringList savedFunctions(TestDatabase& db, const QString& fass = kFass) {
    QStringList ids;
    db::Recordset rs = currentDb().openRecordset("SELECT functionID FROM RelationArchitectureFunction WHERE "
                                                 "architectureSubsetID = ? ORDER BY functionID",
                                                 {fass});
    for (; !rs.eof(); rs.moveNext())
        ids << rs.field(0).toString();
    Q_UNUSED(db);
    return ids;
}

// Deletes the dialogs a test left open without running their close handling, and any that are
// waiting to be deleted.
inline void dropDialogs() {
    delete ui::existingDialog<frmFassExploringSubArea>();
    delete ui::existingDialog<frmFassSelectionFunctions>();
    delete ui::existingDialog<frmFassSelDataFlows>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
