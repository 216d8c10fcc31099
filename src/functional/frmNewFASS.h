#pragma once

#include <QWidget>

// Placeholder until the dialog is built: opening it does nothing yet.
class frmNewFASS : public QWidget {
    Q_OBJECT
public:
    frmNewFASS() { setObjectName(QStringLiteral("frmNewFASS")); }
    void initForm() { deleteLater(); }
};
