#pragma once

#include "functional/FassStep.h"

// Placeholder until the step is built: opening it does nothing yet.
class frmFassSelDataFlows : public FassStep {
    Q_OBJECT
public:
    frmFassSelDataFlows() : FassStep(QStringLiteral("frmFassSelDataFlows"), QString()) {}
    void initForm(const QString& mode) { Q_UNUSED(mode); deleteLater(); }

protected:
    void save() override {}
    void openNextStep() override {}
};
