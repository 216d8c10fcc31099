#pragma once

#include "functional/FassStep.h"

// Placeholder until the step is built: opening it does nothing yet.
class frmFassSelectionFunctions : public FassStep {
    Q_OBJECT
public:
    frmFassSelectionFunctions() : FassStep(QStringLiteral("frmFassSelectionFunctions"), QString()) {}
    void initForm(const QString& mode) { Q_UNUSED(mode); deleteLater(); }

protected:
    void save() override {}
    void openNextStep() override {}
};
