#pragma once

#include "physical/PassStatus.h"

#include <QString>
#include <QWidget>
#include <functional>

// The caption of the physical step windows (the sub-system step has its own).
inline const QString kPhysicalStepCaption = QStringLiteral("Fizikai szerkezet");

// Said when a step is opened on, or writes into, a physical sub-set whose row is gone.
inline const QString kPassGoneText =
    QStringLiteral(" A fizikai szerkezet időközben törlődött, a lépés nem folytatható. ");
// Said when a write of a step fails; nothing of it stays.
inline const QString kPassWriteFailedText = QStringLiteral(" A változtatás mentése nem sikerült. ");

// What the step windows of a physical sub-set share. Each step works on the physical sub-set it
// was opened on: its key is handed to initForm by the opener and kept, with the functional sub-set
// it realises (from its own PhysicalSystem row, not the current functional sub-set) and the status
// read then, so a step left open never writes into a sub-set that became current later.
// The exit button asks confirmExit (a step may ask its own question instead), forgets the current
// physical sub-set's name and keeps its key; the close box closes without a question.
class PassStepWindow : public QWidget {
    Q_OBJECT
public:
    qint16 passId() const { return passId_; }
    const QString& fassId() const { return fassId_; }
    qint16 statusAtOpen() const { return status_; }

protected:
    PassStepWindow(const QString& objectName, const QString& caption);

    // Start of every initForm: takes the key and reads the sub-set's row. When there is no row,
    // says so in a " Hiba " box, closes the window when it is open (a new one is dropped, never
    // shown) and returns false; initForm then stops.
    bool beginStep(qint16 passId);
    // Shows the step as a child window of the main window.
    void showStep();
    // Closes the step on its way to the next one: no question.
    void closeStep();
    // The exit button.
    void exitStep();
    // The exit button's question; true leaves the step. confirmExit unless a step has its own.
    virtual bool confirmLeaving();
    // Runs however the step closes (OK, exit, close box, the main window closing).
    virtual void stepClosing() {}

    // Raises the status through raisePassStatus and keeps what it returns as the step's status.
    void raiseStatus(PhysicalSystemStatus target);
    // Runs a write as one transaction. When the sub-set's row is gone, or a statement fails,
    // says so in a box and returns false; nothing of the write stays then.
    bool writeStep(const std::function<void()>& write);

    void closeEvent(QCloseEvent* event) override;

private:
    qint16 passId_ = 0;
    QString fassId_;
    qint16 status_ = -1;
};
