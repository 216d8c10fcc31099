#pragma once

#include <QWidget>

// Placeholder until the dialog is built: opening it does nothing yet.
class frmFassClonation : public QWidget {
    Q_OBJECT
public:
    frmFassClonation() { setObjectName(QStringLiteral("frmFassClonation")); }
    void initForm(const QString& architectureSubsetID) { Q_UNUSED(architectureSubsetID); deleteLater(); }
};
