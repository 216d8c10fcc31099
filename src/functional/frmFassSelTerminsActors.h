#pragma once

#include "functional/FassStep.h"

// Placeholder until the step is built: opening it does nothing yet.
class frmFassSelTerminsActors : public FassStep {
    Q_OBJECT
public:
    frmFassSelTerminsActors() : FassStep(QStringLiteral("frmFassSelTerminsActors"), QString()) {}
    void initForm(const QString& mode) { Q_UNUSED(mode); deleteLater(); }

protected:
    void save() override {}
    void openNextStep() override {}
};
