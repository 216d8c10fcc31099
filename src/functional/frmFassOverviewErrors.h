#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// The last dialog of a functional sub-set's chain: the consistency report, the way back to the
// function, data-store or terminator and actor step, and "&Mentés és bezárás", which completes
// the sub-set. It works on the sub-set it was opened on. Closing it by its close box only closes it.
class frmFassOverviewErrors : public QWidget {
    Q_OBJECT
public:
    frmFassOverviewErrors();

    // Enables the export menu item, prepares the dialog and shows the report of sub-set
    // `architectureSubsetID`. When the report cannot be made the dialog stays open without it and
    // a box says why.
    void initForm(const QString& architectureSubsetID);
    // Takes the sub-set and its status, places the dialog and selects the first option.
    void prepareWin(const QString& architectureSubsetID);

    // The option buttons "Option1", indexes 0 to 2: "Funkciók", "Adatbázisok", "Érintettek".
    QRadioButton* option(int index) const { return option_[index]; }

    const QString& fassId() const { return fassId_; }
    qint16 statusAtOpen() const { return fassStatus_; }

private:
    void optionClicked(int index);
    void backClicked();
    void saveAndExitClicked();
    void closeSelf();

    QLabel* lblSubTitle = nullptr;
    QPlainTextEdit* txtErrors = nullptr;
    QRadioButton* option_[3] = {};
    QPushButton* btnBack = nullptr;
    QPushButton* btnSaveAndExit = nullptr;

    QString fassId_;
    qint16 fassStatus_ = -1;
};
