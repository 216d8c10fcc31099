#pragma once

#include "functional/DataStepLayout.h"
#include "functional/FassStep.h"
#include "shared/Collection.h"

// Step 5 of the functional chain: further data flows that touch the chosen data stores and that the
// sub-set does not have yet. It only adds: the chosen list starts empty, and OK inserts its data
// flows beside the sub-set's others, raises the status to 6 and opens the terminator and actor step
// with the same mode.
class frmFassAdditionDF : public FassStep {
    Q_OBJECT
public:
    frmFassAdditionDF();
    void initForm(const QString& architectureSubsetID, OpenMode mode);

protected:
    void save() override;

private:
    void describe(const QString& name);
    TwoListControls lists() const;
    // The key recorded for an item's text by the last load.
    qlonglong keyOf(const QString& name) const;

    DataStepControls c_;
    // Offered data-flow names -> keys (decimal text), letter case ignored; made anew by every load.
    Collection dataflowKeys_;
};

inline const QString kAdditionDFSubTitle = QStringLiteral(" Adatfolyamok az adatbázisokhoz");
