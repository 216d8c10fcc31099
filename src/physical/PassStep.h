#pragma once

#include "physical/PassRoute.h"
#include "physical/PassStatus.h"
#include "shared/SubsetStep.h"

#include <QString>
#include <functional>

// The caption of the physical step windows (the sub-system step has its own).
inline const QString kPhysicalStepCaption = QStringLiteral("Fizikai szerkezet");

// Said when a step is opened on, or writes into, a physical sub-set whose row is gone.
inline const QString kPassGoneText =
    QStringLiteral(" A fizikai szerkezet időközben törlődött, a lépés nem folytatható. ");
// Said when a write of a step fails; nothing of it stays.
inline const QString kPassWriteFailedText = QStringLiteral(" A változtatás mentése nem sikerült. ");

// What the step windows of a physical sub-set share, beside what every step shares (SubsetStep):
// the key is the physical sub-set's physicalSystemID, kept with the functional sub-set it realises
// (from its own PhysicalSystem row, not the current functional sub-set). Every edit is written when
// it is made (the allocation to sub-systems saves on OK). OK finishes the step through the route:
// the status it raises is written with the step's save, then the next step opens on the same
// sub-set. The exit button asks confirmExit (a step may ask its own question instead) and forgets
// the current physical sub-set's name; the close box closes without a question.
class PassStepWindow : public KeyedStep<qint16> {
    Q_OBJECT
public:
    PassStep stepId() const { return step_; }
    qint16 passId() const { return key(); }
    const QString& fassId() const { return fassId_; }

protected:
    // Named as the route's entry for `step` says.
    PassStepWindow(PassStep step, const QString& caption);

    // Start of every initForm: takes the key and reads the sub-set's row. When there is no row,
    // says so in a " Hiba " box, closes the window when it is open (a new one is dropped, never
    // shown) and returns false; initForm then stops.
    bool beginStep(qint16 passId);

    // OK after the step's own checks: `save` (none for a step whose edits are written already)
    // with the status the route gives the step, `listedModules` choosing the module step's branch,
    // as one transaction; then the step closes and the route's next step opens on the same
    // sub-set. A failed write has said so in a box, and the step stays open.
    void finishStep(const std::function<void()>& save = {}, int listedModules = 0);
    // The opening's write of the step that raises its status when it opens: `write` with the
    // status raise, one transaction; a failure is said with `failedText` and the error's text.
    bool writeOpening(const std::function<void()>& write, const QString& failedText);
    // An edit's write, one transaction (SubsetStep::writeStep).
    bool writeStep(const std::function<void()>& write, const QString& failedText = kPassWriteFailedText) {
        return SubsetStep::writeStep(write, failedText);
    }
    // Writes the status the route gives this step, inside writeStep, and keeps what the ladder
    // leaves as the step's status.
    void raiseStatus(int listedModules = 0);

    void forgetCurrentName() override;
    bool subsetGone(db::Database& database) const override;
    QString goneText() const override;

private:
    PassStep step_;
    QString fassId_;
};
