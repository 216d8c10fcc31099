#pragma once

#include "functional/FassRoute.h"
#include "shared/OpenMode.h"
#include "shared/SubsetStep.h"

#include <QString>

class QPushButton;

// The caption of every step dialog of the functional chain.
inline const QString kFunctionalStepCaption = QStringLiteral("Funkcionális szerkezet");

// What the six step dialogs of a functional sub-set share, beside what every step shares
// (SubsetStep): the key is the sub-set's architectureSubsetID. OK saves the step's choices with its
// status raise in one transaction, closes the step and opens the next one of the route on the same
// sub-set; the exit button asks before it leaves without saving; any other way of closing offers
// to save.
class FassStep : public KeyedStep<QString> {
    Q_OBJECT
public:
    // The open mode handed to initForm; after OK, the mode handed to the next step.
    OpenMode mode() const { return mode_; }
    FassStepId stepId() const { return step_; }
    const QString& fassId() const { return key(); }

protected:
    // Named and captioned as the route's entry for `step` says.
    explicit FassStep(FassStepId step);

    // Start of every initForm: takes the sub-set's key and reads its status.
    void beginStep(const QString& architectureSubsetID, OpenMode newMode);

    // The step's own save: deletes and writes its relation rows. Runs inside a transaction, in which
    // the base then raises the status; a DbError rolls everything back.
    virtual void save() = 0;
    // Opens the next step of the route on this step's sub-set, after this one has closed.
    void openNextStep();
    // Opens this step's help page.
    void showStepHelp();
    // Makes `button` open the help page.
    void connectHelpButton(QPushButton* button);

    // Saves with the status raise as one transaction. When the sub-set's row is gone, or the save
    // fails, says so in a box and returns false; nothing of the save stays written then.
    bool saveStep();
    // OK after the step's own checks: save, close, next step.
    void finishStep();
    void forgetCurrentName() override;
    bool subsetGone(db::Database& database) const override;
    QString goneText() const override;
    // The close box, or the main window closing: offers to save.
    void closedOtherwise() override;

private:
    // The one status write of the functional steps: the status the route gives this step, written
    // when the status the route says to compare with is below it.
    void raiseStatus();

    FassStepId step_;
    OpenMode mode_ = OpenMode::None;
};

// The texts of a save that cannot be made.
inline const QString kFassGoneText =
    QStringLiteral(" A funkcionális szerkezet időközben törlődött, a választás nem menthető. ");
inline const QString kSaveFailedText =
    QStringLiteral(" A választás mentése nem sikerült, a korábbi választás megmaradt. ");
