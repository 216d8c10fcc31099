#pragma once

#include <QWidget>

// Placeholder until the dialog is built: opening it does nothing yet.
class frmFassExploringSubArea : public QWidget {
    Q_OBJECT
public:
    frmFassExploringSubArea() { setObjectName(QStringLiteral("frmFassExploringSubArea")); }
    void initForm(const QString& subAreaID) { Q_UNUSED(subAreaID); deleteLater(); }
};
