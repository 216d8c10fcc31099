#pragma once

#include "platform/ui/ModalRunner.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The four edit dialogs of the physical steps: a sub-system's name and location, the sub-system
// of one function or data store, a module's name and sub-system, the module of one function or
// data store. Each is a window of its own shown modally (ui::runModal) with one text box, one
// editable combo box whose list it fills when it opens, OK and cancel. The caller hands the values
// in, and reads them back only when OK closed the dialog. The dialogs write nothing.
//
// OK (its button, or Enter where the dialog takes it) hands back the text box and the combo's
// text exactly as they stand, blanks included, once both hold some text; while either is empty it
// does nothing and the dialog stays open. Cancel and the close box hand back nothing. The
// sub-system and the module dialog refuse a name that reads as the allocation marker "not
// allocated" with a box that says why, and stay open: a sub-system or module of that name could
// never be told from no allocation.

// What the four dialogs share.
class PassEditDialog : public ui::ModalDialog {
    Q_OBJECT
public:
    // True when this showing ended by OK.
    bool okPressed() const { return okPressed_; }

protected:
    struct Design {
        QString objectName;
        QString caption;
        QString textLabelName; // the label before the text box
        QString textLabel;
        bool textEditable = true;
        QString comboName;
        QString comboLabel;
        QString cancelCaption = QStringLiteral("&Kilép");
        bool enterInText = true; // Enter pressed in the text box acts as OK
        // When set, OK refuses a name in the text box that reads as "not allocated" with this
        // box text and the dialog stays open.
        QString markerNameRefusal = QString();
    };
    PassEditDialog(const Design& design, QWidget* parent);

    // What goes into the text box and the combo's text when the dialog opens; what OK hands back.
    void setValues(const QString& text, const QString& comboText);
    const QString& text() const { return text_; }
    const QString& comboText() const { return comboText_; }
    QLabel* textLabel() const { return textLabel_; }

    // The combo's list, marker first; read from the database when the dialog opens.
    virtual QStringList listEntries() = 0;
    void opening() override;

private:
    void okClicked();
    bool eventFilter(QObject* watched, QEvent* event) override;

    QLabel* textLabel_ = nullptr;
    QLineEdit* txtName = nullptr;
    QComboBox* combo_ = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    bool enterInText_ = true;
    QString markerNameRefusal_;
    QSet<int> comboPressed_; // Enter counts in the combo only when it was pressed there
    QString text_;
    QString comboText_;
    bool okPressed_ = false;
};

// A sub-system's name and location, for the sub-system step.
struct SubSystemFields {
    QString subSystemName;
    QString subSystemLocation;
};
class frmModifySubSystem : public PassEditDialog {
    Q_OBJECT
public:
    frmModifySubSystem(qint16 passId, const SubSystemFields& fields, QWidget* parent = nullptr);
    SubSystemFields fields() const { return {text(), comboText()}; }

protected:
    QStringList listEntries() override;

private:
    qint16 passId_;
};

// The sub-system of one element, for the allocation to sub-systems. elementKind ("Function" or
// "DataStore") is shown as the label of the element's ID, which cannot be changed.
struct ElementAllocationFields {
    QString elementKind;
    QString elementID;
    QString subSystemName;
};
class frmModifyAllocationFunctionDataStores : public PassEditDialog {
    Q_OBJECT
public:
    frmModifyAllocationFunctionDataStores(qint16 passId, const ElementAllocationFields& fields,
                                          QWidget* parent = nullptr);
    ElementAllocationFields fields() const { return {kind_, text(), comboText()}; }

protected:
    QStringList listEntries() override;
    void opening() override;

private:
    qint16 passId_;
    QString kind_;
};

// A module's name and sub-system, for the module step.
struct ModuleFields {
    QString moduleName;
    QString subSystemName;
};
class frmModifyModules : public PassEditDialog {
    Q_OBJECT
public:
    frmModifyModules(qint16 passId, const ModuleFields& fields, QWidget* parent = nullptr);
    ModuleFields fields() const { return {text(), comboText()}; }

protected:
    QStringList listEntries() override;

private:
    qint16 passId_;
};

// The module of one element, for the allocation to modules; the list offers the modules of the
// sub-system the element is allocated to.
struct ModuleAllocationFields {
    QString elementID;
    QString moduleName;
};
class frmAllocationFunctionDataStoresToModules : public PassEditDialog {
    Q_OBJECT
public:
    frmAllocationFunctionDataStoresToModules(qint16 passId, const ModuleAllocationFields& fields,
                                             QWidget* parent = nullptr);
    ModuleAllocationFields fields() const { return {text(), comboText()}; }

protected:
    QStringList listEntries() override;

private:
    qint16 passId_;
    QString elementID_;
};

// Each shows its dialog modally over the main window on the physical sub-set passId and returns
// the values OK handed back, or nothing when the dialog was cancelled or closed. Reading the list
// may throw DbError; nothing is shown then.
std::optional<SubSystemFields> editSubSystem(qint16 passId, const SubSystemFields& fields);
std::optional<ElementAllocationFields> editElementAllocation(qint16 passId, const ElementAllocationFields& fields);
std::optional<ModuleFields> editModule(qint16 passId, const ModuleFields& fields);
std::optional<ModuleAllocationFields> editModuleAllocation(qint16 passId, const ModuleAllocationFields& fields);

// The refusals of a sub-system or module name that reads as "not allocated".
inline const QString kSubSystemMarkerNameText =
    QStringLiteral("Az alrendszer neve nem lehet \"not allocated\": ez a jelölés a hozzárendelés hiányát jelenti.");
inline const QString kModuleMarkerNameText =
    QStringLiteral("A modul neve nem lehet \"not allocated\": ez a jelölés a hozzárendelés hiányát jelenti.");
inline const QString kMarkerNameTitle = QStringLiteral(" Figyelem ");
