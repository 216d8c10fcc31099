#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QWidget>
#include <functional>

// What the step windows of the functional and the physical sub-sets share. A step works on the
// sub-set whose key its opener handed to initForm, keeping that key and the status read then, so a
// step left open never writes into a sub-set that became current later. Its writes run as one
// transaction that first makes sure the sub-set's row is still there. It shows as a child window
// of the main window and closes through it; its exit button asks before it leaves and forgets the
// current sub-set's name (the key stays).
//
// Each wing says how it reads its sub-set, what it says when the row is gone, what its exit and its
// close box do besides, and when it saves: the functional steps on OK, the physical ones at each
// edit (the allocation to sub-systems on OK). KeyedStep adds the wing's key type.
class SubsetStep : public QWidget {
    Q_OBJECT
public:
    // The status of the sub-set read when the step opened (-1 when it could not be read).
    qint16 statusAtOpen() const { return status_; }

protected:
    SubsetStep(const QString& objectName, const QString& caption);

    // Start of every opening: keeps the status read, and the step is no longer closing.
    void beginOpening(qint16 status);
    // The status the step keeps from now on, after a write raised it.
    void keepStatus(qint16 status) { status_ = status; }

    // Shows the step as a child window of the main window.
    void showStep();
    // Closes the step on its way to the next one or out: no question, nothing more saved.
    void closeStep();
    // The exit button: asks confirmLeaving; on yes forgets the current sub-set's name and closes,
    // on no stays.
    void exitStep();
    // The exit button's question; true leaves the step. confirmExit unless a step has its own.
    virtual bool confirmLeaving();
    // Forgets the name of the current sub-set of the step's wing (status bar panel 2).
    virtual void forgetCurrentName() = 0;

    // Runs `write` as one transaction. When the sub-set's row is gone (checked inside the
    // transaction), says so in a " Hiba " box; when a statement fails, says `failedText` with the
    // error's text; either way returns false and nothing of the write stays.
    bool writeStep(const std::function<void()>& write, const QString& failedText);
    // Whether the step's sub-set has lost its row.
    virtual bool subsetGone(db::Database& database) const = 0;
    // What a write (or an opening) says when it is.
    virtual QString goneText() const = 0;
    // Says goneText in a " Hiba " box.
    void showGone();

    // Runs when the step is closed other than by closeStep or a confirmed exit: the close box,
    // or the main window closing its children. Nothing unless the wing says otherwise.
    virtual void closedOtherwise() {}
    // Runs however the step closes, after closedOtherwise.
    virtual void stepClosing() {}

    void closeEvent(QCloseEvent* event) override;

private:
    qint16 status_ = -1;
    bool closing_ = false;
};

// A step with its sub-set's key, of the wing's own type.
template <class Key> class KeyedStep : public SubsetStep {
protected:
    using SubsetStep::SubsetStep;

    // The key handed over by the opener, kept for every write of the step.
    const Key& key() const { return key_; }
    // Start of every opening: takes the key and the status read for it.
    void beginOpening(const Key& key, qint16 status) {
        key_ = key;
        SubsetStep::beginOpening(status);
    }

private:
    Key key_{};
};
