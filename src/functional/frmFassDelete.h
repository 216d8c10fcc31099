#pragma once

#include <QWidget>

// Placeholder until the dialog is built: opening it does nothing yet.
class frmFassDelete : public QWidget {
    Q_OBJECT
public:
    frmFassDelete() { setObjectName(QStringLiteral("frmFassDelete")); }
    void initForm() { deleteLater(); }
};
