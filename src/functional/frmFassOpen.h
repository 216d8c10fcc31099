#pragma once

#include <QWidget>

// Placeholder until the dialog is built: opening it does nothing yet.
class frmFassOpen : public QWidget {
    Q_OBJECT
public:
    frmFassOpen() { setObjectName(QStringLiteral("frmFassOpen")); }
    void initForm(const QString& mode) { Q_UNUSED(mode); deleteLater(); }
};
