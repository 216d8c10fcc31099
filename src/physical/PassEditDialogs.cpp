/*
 * Runs four small modal editors on one shared base. An edit function calls runEdit(), which builds
 * the dialog with the caller's values, shows it and returns the fields if OK ended it. The base
 * class owns the widgets, the checks and the Enter handling; each derived class supplies its
 * captions, its list and the way the two texts map to its own fields. The two stored texts serve
 * both ways: they fill the widgets at opening and are overwritten only by an accepted OK.
 */
#include "physical/PassEditDialogs.h"

#include "physical/PassEditDialogsData.h"
#include "physical/PassStatus.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Widgets.h"
#include "shared/MainWindowLink.h"
#include "shared/DatabaseSession.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Casts without a check, so the caller must already know that the event is a key event. Both the
// main Return key and the keypad's Enter count.
bool isEnter(const QEvent* event) {
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Without a main window the dialog simply has no parent.
QWidget* dialogParent() {
    MainWindowLink* main = mainWindow();
    return main ? main->widget() : nullptr;
}

// Dialog must take (passId, fields, parent) and have a fields() that gives back Fields. The dialog
// lives on the stack, so its values are copied out by fields() before it is destroyed on return.
template <class Dialog, class Fields> std::optional<Fields> runEdit(qint16 passId, const Fields& fields) {
    Dialog dialog(passId, fields, dialogParent());
    if (!ui::runModal(dialog) || !dialog.okPressed())
        return std::nullopt;
    return dialog.fields();
}

} // namespace

// The list is not read here: listEntries() is virtual and needs members of the derived class,
// which do not exist yet while the base is being constructed. opening() reads it later.
PassEditDialog::PassEditDialog(const Design& design, QWidget* parent) : ui::ModalDialog(parent) {
    setObjectName(design.objectName);
    setWindowTitle(design.caption);
    enterInText_ = design.enterInText;
    markerNameRefusal_ = design.markerNameRefusal;

    textLabel_ = ui::makeLabel(this, design.textLabelName, design.textLabel);
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtName->setReadOnly(!design.textEditable);
    textLabel_->setBuddy(txtName);
    auto* comboLabel = ui::makeLabel(this, QStringLiteral("Label2"), design.comboLabel);
    combo_ = new QComboBox(this);
    combo_->setObjectName(design.comboName);
    // Has to come before the completer and the event filter below: a combo box has a line edit
    // only while it is editable, and lineEdit() would be null otherwise.
    combo_->setEditable(true);
    combo_->setInsertPolicy(QComboBox::NoInsert); // a typed text is handed back, never added to the list
    // No completion either: a typed beginning of an entry stays what was typed.
    combo_->setCompleter(nullptr);
    combo_->setMinimumWidth(220);
    comboLabel->setBuddy(combo_);
    cmdOK = ui::makeButton(this, QStringLiteral("cmdOK"), QStringLiteral("&OK"));
    cmdCancel = ui::makeButton(this, QStringLiteral("cmdCancel"), design.cancelCaption);
    // Enter acts as OK only where each dialog says, never through a default button.
    for (QPushButton* button : {cmdOK, cmdCancel}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    auto* grid = new QGridLayout(this);
    grid->addWidget(textLabel_, 0, 0);
    grid->addWidget(txtName, 0, 1);
    grid->addWidget(comboLabel, 1, 0);
    grid->addWidget(combo_, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 2, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    txtName->installEventFilter(this);
    // The window system hands a key to the combo box, which holds the focus for its line edit and
    // passes the key on to it directly; a key sent to the line edit itself is watched there.
    combo_->installEventFilter(this);
    combo_->lineEdit()->installEventFilter(this);
    connect(cmdOK, &QPushButton::clicked, this, ui::guarded(this, &PassEditDialog::okClicked));
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Only stores the texts; the widgets get them in opening(). A call made while the dialog is
// already showing would therefore not be seen.
void PassEditDialog::setValues(const QString& text, const QString& comboText) {
    text_ = text;
    comboText_ = comboText;
}

// Starts each showing afresh, so that neither an OK nor a half-finished Enter from an earlier
// showing counts in this one.
void PassEditDialog::opening() {
    okPressed_ = false;
    comboPressed_.clear();
    combo_->clear();
    // Adding entries to an empty combo box makes Qt select the first one, so the list is filled
    // before the text is set. With the list "not allocated", "B" and the text "A" handed in, the
    // box ends up showing "A".
    combo_->addItems(listEntries());
    txtName->setText(text_);
    // The handed-in text stands even when the list does not hold it; an empty one leaves it empty.
    combo_->setCurrentIndex(-1);
    combo_->setEditText(comboText_);
    txtName->setFocus();
}

// Reached from the button and from Enter in either box, so the checks are the same whichever way
// the user confirms.
void PassEditDialog::okClicked() {
    const QString text = txtName->text();
    const QString comboText = combo_->currentText();
    // Only a truly empty text stops here; a single blank passes and is handed back as it is.
    if (text.isEmpty() || comboText.isEmpty())
        return;
    // Looks at the text box alone: the marker stays a valid choice in the combo box, where it
    // stands for no allocation. Dialogs with a read-only text box set no refusal text and skip the
    // check.
    if (!markerNameRefusal_.isEmpty() && isAllocationMarkerName(text)) {
        ui::messageBox(markerNameRefusal_, ui::Buttons::Ok, kMarkerNameTitle, ui::Icon::Warning);
        return;
    }
    // The texts and the flag are set before accept(), since runEdit() reads them as soon as the
    // modal run ends.
    text_ = text;
    comboText_ = comboText;
    okPressed_ = true;
    accept();
}

// The type is tested before isEnter(), which relies on it for its cast. Returning true swallows
// the event, so the widget never sees that Enter; whatever is not handled goes on to the base
// class.
bool PassEditDialog::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && isEnter(event)) {
        // The text box acts on the press itself. Where enterInText_ is false, the press falls
        // through and does not confirm.
        if (watched == txtName && type == QEvent::KeyPress && enterInText_) {
            ui::guard([this] { okClicked(); });
            return true;
        }
        if (watched == combo_ || watched == combo_->lineEdit()) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (type == QEvent::KeyPress) {
                // The combo box acts on the release instead, so the press is only noted here. The
                // key code is kept, not a plain flag: Return pressed and keypad Enter released do
                // not make a pair.
                comboPressed_.insert(key);
                return true;
            }
            // A held key sends repeated releases, which are skipped without touching the set; the
            // real release then confirms once. A release whose press went to another widget finds
            // no entry, remove() gives false and nothing is confirmed.
            if (!static_cast<QKeyEvent*>(event)->isAutoRepeat() && comboPressed_.remove(key)) {
                ui::guard([this] { okClicked(); });
                return true;
            }
        }
    }
    return ui::ModalDialog::eventFilter(watched, event);
}

// Design members left out keep their defaults, here an editable text box, Enter accepted in it and
// the usual cancel caption.
frmModifySubSystem::frmModifySubSystem(qint16 passId, const SubSystemFields& fields, QWidget* parent)
    : PassEditDialog({.objectName = QStringLiteral("frmModifySubSystem"),
                      .caption = QStringLiteral("Fizikai adatszerkezet módosítása"),
                      .textLabelName = QStringLiteral("Label1"),
                      .textLabel = QStringLiteral("Név"),
                      .comboName = QStringLiteral("cmbLocation"),
                      .comboLabel = QStringLiteral("Hely"),
                      .markerNameRefusal = kSubSystemMarkerNameText},
                     parent),
      passId_(passId) {
    setValues(fields.subSystemName, fields.subSystemLocation);
}

QStringList frmModifySubSystem::listEntries() { return locationsOffered(currentDb(), passId_); }

frmModifyAllocationFunctionDataStores::frmModifyAllocationFunctionDataStores(qint16 passId,
                                                                             const ElementAllocationFields& fields,
                                                                             QWidget* parent)
    : PassEditDialog({.objectName = QStringLiteral("frmModifyAllocationFunctionDataStores"),
                      .caption = QStringLiteral("Funkciók és adattárak hozzárendelése"),
                      .textLabelName = QStringLiteral("lblName"),
                      .textLabel = QStringLiteral("Név"),
                      .textEditable = false,
                      .comboName = QStringLiteral("cmbAllocation"),
                      .comboLabel = QStringLiteral("Alrendszer"),
                      .enterInText = false},
                     parent),
      passId_(passId), kind_(fields.elementKind) {
    // The ID goes into the read-only text box, so fields() hands it back unchanged and only the
    // sub-system can differ.
    setValues(fields.elementID, fields.subSystemName);
}

QStringList frmModifyAllocationFunctionDataStores::listEntries() {
    return subSystemNamesOffered(currentDb(), passId_);
}

// The base fills the widgets first; then the label takes the element's kind in place of the
// caption from the design, for instance "Function".
void frmModifyAllocationFunctionDataStores::opening() {
    PassEditDialog::opening();
    textLabel()->setText(kind_);
}

frmModifyModules::frmModifyModules(qint16 passId, const ModuleFields& fields, QWidget* parent)
    : PassEditDialog({.objectName = QStringLiteral("frmModifyModules"),
                      .caption = QStringLiteral("Modulok meghatározása"),
                      .textLabelName = QStringLiteral("Label1"),
                      .textLabel = QStringLiteral("Modul"),
                      .comboName = QStringLiteral("cmbSubSystem"),
                      .comboLabel = QStringLiteral("Alrendszer"),
                      .markerNameRefusal = kModuleMarkerNameText},
                     parent),
      passId_(passId) {
    setValues(fields.moduleName, fields.subSystemName);
}

// The same list as in the allocation to sub-systems, so both dialogs offer the same names for one
// passId_.
QStringList frmModifyModules::listEntries() { return subSystemNamesOffered(currentDb(), passId_); }

// The element's ID is kept apart from the displayed text because the list depends on it: two
// elements of one sub-set may be offered different modules.
frmAllocationFunctionDataStoresToModules::frmAllocationFunctionDataStoresToModules(
    qint16 passId, const ModuleAllocationFields& fields, QWidget* parent)
    : PassEditDialog({.objectName = QStringLiteral("frmAllocationFunctionDataStoresToModules"),
                      .caption = QStringLiteral("Funkciók/adattárak modulokhoz rendelése"),
                      .textLabelName = QStringLiteral("Label1"),
                      .textLabel = QStringLiteral("Funkciók/adattárak"),
                      .textEditable = false,
                      .comboName = QStringLiteral("cmbModules"),
                      .comboLabel = QStringLiteral("Modul"),
                      .cancelCaption = QStringLiteral("&Mégsem"),
                      .enterInText = false},
                     parent),
      passId_(passId), elementID_(fields.elementID) {
    setValues(fields.elementID, fields.moduleName);
}

QStringList frmAllocationFunctionDataStoresToModules::listEntries() {
    return modulesOfferedFor(currentDb(), passId_, elementID_);
}

// Here and in the three functions below only the dialog type is named; Fields follows from the
// argument, so a dialog paired with the wrong structure does not compile.
std::optional<SubSystemFields> editSubSystem(qint16 passId, const SubSystemFields& fields) {
    return runEdit<frmModifySubSystem>(passId, fields);
}

std::optional<ElementAllocationFields> editElementAllocation(qint16 passId, const ElementAllocationFields& fields) {
    return runEdit<frmModifyAllocationFunctionDataStores>(passId, fields);
}

std::optional<ModuleFields> editModule(qint16 passId, const ModuleFields& fields) {
    return runEdit<frmModifyModules>(passId, fields);
}

std::optional<ModuleAllocationFields> editModuleAllocation(qint16 passId, const ModuleAllocationFields& fields) {
    return runEdit<frmAllocationFunctionDataStoresToModules>(passId, fields);
}
