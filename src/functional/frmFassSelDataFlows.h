#pragma once

#include "functional/DataStepLayout.h"
#include "functional/FassStep.h"

#include <QList>

class QLineEdit;

// Step 3 of the functional chain: the data flows of the sub-set. The offered list holds the data
// flows that touch the chosen functions, the chosen list the saved ones (once the step has been
// saved before). OK refuses an empty choice; otherwise it rewrites the sub-set's data-flow rows,
// raises the status to 4 and opens the data-store step with the same mode.
class frmFassSelDataFlows : public FassStep {
    Q_OBJECT
public:
    frmFassSelDataFlows();
    void initForm(const QString& architectureSubsetID, OpenMode mode);

protected:
    void save() override;

private:
    void btnOk_Click();
    void describe(const QString& name);
    TwoListControls lists() const;

    DataStepControls c_;
    QLineEdit* txtDirection = nullptr;
    // Saved data flows the chosen list cannot show (their reference row or its name is gone). The
    // save deletes every row of the sub-set, so it writes these back: nothing the user could not
    // see is dropped.
    QList<qlonglong> unlistedKeys_;
};

inline const QString kNoDataflowChosenText = QStringLiteral(" Nincs kiválasztott adatfolyam. ");
inline const QString kNoDataflowChosenTitle = QStringLiteral(" Nincs kiválasztott elem ");
