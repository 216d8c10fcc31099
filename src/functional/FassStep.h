#pragma once

#include <QString>
#include <QWidget>

// The caption of every step dialog of the functional chain.
inline const QString kFunctionalStepCaption = QStringLiteral("Funkcionális szerkezet");

// What the six step dialogs of a functional sub-set share. Each step works on the sub-set that was
// current when its initForm ran, keeping that key and the status read then. OK saves the step's
// choices with its status raise in one transaction, closes the step and opens the next one; the
// exit button asks before it leaves without saving; any other way of closing offers to save.
class FassStep : public QWidget {
    Q_OBJECT
public:
    // The open mode handed to initForm: "complete", "modify" or empty.
    QString mode;

    const QString& fassId() const { return fassId_; }
    qint16 statusAtOpen() const { return statusAtOpen_; }

protected:
    FassStep(const QString& objectName, const QString& caption);

    // Start of every initForm: takes the current sub-set and its status, clears the closing flag.
    void beginStep(const QString& newMode);
    // Shows the step as a child window of the main window.
    void showStep();

    // The step's own save: deletes and writes its relation rows and raises the status. Runs inside
    // a transaction; a DbError rolls everything back.
    virtual void save() = 0;
    // Opens the next step after this one has closed.
    virtual void openNextStep() = 0;

    // Saves as one transaction. When the sub-set's row is gone, or the save fails, says so in a
    // box and returns false; nothing of the save stays written then.
    bool saveStep();
    // OK after the step's own checks: save, close, next step.
    void finishStep();
    // The exit button "&Kilép".
    void exitStep();
    // Writes `status` into this step's sub-set when `known` is below it: a status is only raised.
    void raiseStatus(qint16 status, qint16 known);

    void closeEvent(QCloseEvent* event) override;

private:
    QString fassId_;
    qint16 statusAtOpen_ = -1;
    bool closing_ = false;
};

// The texts of a save that cannot be made.
inline const QString kFassGoneText =
    QStringLiteral(" A funkcionális szerkezet időközben törlődött, a választás nem menthető. ");
inline const QString kSaveFailedText = QStringLiteral(" A választás mentése nem sikerült, a korábbi választás megmaradt. ");
