#pragma once

#include <QWidget>

// Placeholder until the dialog is built: opening it does nothing yet.
class frmFassOverviewErrors : public QWidget {
    Q_OBJECT
public:
    frmFassOverviewErrors() { setObjectName(QStringLiteral("frmFassOverviewErrors")); }
    void initForm() { deleteLater(); }
};
