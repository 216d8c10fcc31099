/*
 * Fetches a report as text, shows it, and on request has the report kind write itself to the file
 * named in the path box. initForm drives a showing: the preview first, the default path second.
 * Which view is up is recorded in the toggle button's caption, and visibility is derived from
 * that. A change of drive or folder passes through signals to setDefaultPath, which renews both
 * the path and the file list. The controls' places live in rectangles in twips, recomputed from
 * the outer window's size at each layout.
 */
#include "reports/frmRep.h"

#include "platform/db/DbError.h"
#include "platform/os/Os.h"
#include "platform/ui/FileLists.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "reports/Reports.h"
#include "reports/frmRepLogic.h"
#include "shared/MainWindowLink.h"
#include "shared/Paths.h"
#include "shared/RunState.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>

namespace {

// The two captions must stay different, and no other text may be put on the button, or
// isPreviewShown answers wrongly. Each names the view the next click leads to.
const QString kPreviewCaption = QStringLiteral("Mentés...");
const QString kFileChoiceCaption = QStringLiteral("Előzetes...");
const QString kKindErrorTitle = QStringLiteral("Error (R534T2)");

// The toggle button's place, which the layout never changes; the other controls' design places.
constexpr QRect kToggle(120, 120, 1332, 372);
constexpr int kMargin = 120;
constexpr int kDriveHeight = 315;
constexpr int kPathHeight = 288;
constexpr int kSaveHeight = 288;

// Kinds beginning with either letter get no "unknown kind" message, neither in the preview nor in
// the save. An empty kind does not match, so it does get one.
bool beginsWithFOrP(const QString& kind) {
    return kind.startsWith(u'f', Qt::CaseInsensitive) || kind.startsWith(u'p', Qt::CaseInsensitive);
}

// Read afresh at each call: a save uses the keys current at that moment, which may differ from
// those the preview was fetched with.
reports::ReportKeys currentKeys() {
    const RunState& s = runState();
    return {s.currentFassId, s.currentFassName, s.currentPassId, s.currentPassName};
}

// Converts width and height instead of the right and bottom edges, because QRect::right() is left
// + width - 1 and would carry that missing unit into the result.
QRect pixels(const QRect& twips) {
    return QRect(ui::twipsToPixelsX(twips.left()), ui::twipsToPixelsY(twips.top()),
                 ui::twipsToPixelsX(twips.width()), ui::twipsToPixelsY(twips.height()));
}

} // namespace

// Signals are connected last, so none of these handlers runs while the controls are still being
// made and placed.
frmRep::frmRep() {
    setObjectName(QStringLiteral("frmRep"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Lekérdezés..."));

    btnSalvaSuFile = ui::makeButton(this, "btnSalvaSuFile", kPreviewCaption);
    // A report runs to hundreds of thousands of lines: a light read-only view shows it, drawing
    // only the lines in sight, never wrapped, with a tab stop every 8 columns.
    txtReport = new ui::TextView(this);
    txtReport->setObjectName(QStringLiteral("txtReport"));
    QFont courier(QStringLiteral("Courier"));
    courier.setStyleHint(QFont::TypeWriter);
    courier.setFixedPitch(true);
    courier.setPointSizeF(9.75);
    txtReport->setFont(courier);
    txtReport->setTabColumns(8);
    driveSelection = new ui::DriveListBox(this);
    driveSelection->setObjectName(QStringLiteral("driveSelection"));
    dirSelection = new ui::DirListBox(this);
    dirSelection->setObjectName(QStringLiteral("dirSelection"));
    fileSelector = new ui::FileListBox(QStringLiteral("*.csv"), this);
    fileSelector->setObjectName(QStringLiteral("fileSelector"));
    // An item view receives its mouse events on the viewport, so the filter has to sit there.
    fileSelector->viewport()->installEventFilter(this);
    txtFullPathName = new QLineEdit(this);
    txtFullPathName->setObjectName(QStringLiteral("txtFullPathName"));
    btnSave = ui::makeButton(this, "btnSave", QStringLiteral("Mentés"));
    // The path box and its button lie over the lower edge of the views.
    txtFullPathName->raise();
    btnSave->raise();

    textRect_ = QRect(120, 600, 6630, 2000);
    driveRect_ = QRect(120, 612, 6630, kDriveHeight);
    dirRect_ = QRect(120, 975, 6630, 1000);
    fileRect_ = QRect(120, 2000, 6630, 800);
    pathRect_ = QRect(120, 2900, 5300, kPathHeight);
    saveRect_ = QRect(5540, 2900, 1210, kSaveHeight);
    btnSalvaSuFile->setGeometry(pixels(kToggle));
    for (auto [control, rect] : {std::pair<QWidget*, QRect>{txtReport, textRect_},
                                 {driveSelection, driveRect_},
                                 {dirSelection, dirRect_},
                                 {fileSelector, fileRect_},
                                 {txtFullPathName, pathRect_},
                                 {btnSave, saveRect_}})
        control->setGeometry(pixels(rect));
    resize(ui::twipsToPixelsX(6870), ui::twipsToPixelsY(3465));
    applyVisibility();

    connect(btnSalvaSuFile, &QPushButton::clicked, this, &frmRep::btnSalvaSuFile_Click);
    connect(btnSave, &QPushButton::clicked, this, &frmRep::btnSave_Click);
    connect(driveSelection, &QComboBox::currentIndexChanged, this, &frmRep::driveSelection_Change);
    connect(dirSelection, &ui::DirListBox::folderChanged, this, &frmRep::dirSelection_Change);
    connect(fileSelector, &QListWidget::currentItemChanged, this, &frmRep::fileSelector_CurrentChanged);
}

// The path comes last because setDefaultPath focuses the path box only when it is visible, which
// the layout decides. A database error in the preview leaves by exception, and the path box then
// keeps its earlier content.
void frmRep::initForm(const QString& reportKind) {
    if (!isVisible())
        showAsChild(this); // the first showing lays the controls out
    initForm_PREVIEW(reportKind);
    setDefaultPath();
}

// Works on an open window too: resetting the caption brings the preview back, and the layout at
// the end applies it. kind_ is stored before the fetch, so after a failed one it already names the
// new kind.
void frmRep::initForm_PREVIEW(const QString& reportKind) {
    kind_ = reportKind.toLower();
    btnSalvaSuFile->setText(kPreviewCaption);
    if (MainWindowLink* main = mainWindow())
        if (QWidget* window = main->widget()) {
            QWidget* frame = outer();
            frame->resize(static_cast<int>(0.7 * window->frameGeometry().width()), frame->height());
        }
    if (const reports::ReportKind* kind = reports::findReportKind(reportKind)) {
        setWindowTitle(kind->caption);
        // The view takes the CR LF line ends as they are: no pass over the text to change them.
        try {
            txtReport->setPlainText(kind->preview(runState().currentDb.get(), currentKeys()));
        } catch (const db::DbError&) {
            txtReport->clear(); // no text of an earlier report under this report's caption
            throw;
        }
    } else if (!beginsWithFOrP(reportKind)) {
        ui::messageBox(QStringLiteral("Nem érvényes riporttípus "), ui::Buttons::Ok, kKindErrorTitle);
    }
    // Called outright, since the resize above brings a resize event only if the size really
    // changed, while the reset caption needs its visibility applied in either case.
    layoutControls();
}

bool frmRep::isPreviewShown() const {
    return btnSalvaSuFile->text() == kPreviewCaption;
}

void frmRep::applyVisibility() {
    const bool preview = isPreviewShown();
    txtReport->setVisible(preview);
    driveSelection->setVisible(!preview);
    dirSelection->setVisible(!preview);
    fileSelector->setVisible(!preview);
}

void frmRep::btnSalvaSuFile_Click() {
    ui::guard([this] {
        if (isPreviewShown()) {
            btnSalvaSuFile->setText(kFileChoiceCaption);
            // The file choice starts in the program's folder each time; a folder that cannot be
            // shown leaves the lists where they were.
            const QString programFolder = ui::folderPath(os::programFolder());
            // A new drive can fire driveSelection_Change, which moves the folder list to that
            // drive's root. The folder is therefore set afterwards; the other way round it would
            // be lost.
            driveSelection->setDrive(ui::driveOfFolder(ui::drives(), programFolder));
            dirSelection->setFolder(programFolder);
        } else {
            btnSalvaSuFile->setText(kPreviewCaption);
        }
        applyVisibility();
    });
}

void frmRep::driveSelection_Change() {
    ui::guard([this] {
        // A drive that is not ready leaves the folder list where it was.
        dirSelection->setFolder(ui::driveRootFolder(ui::driveName(driveSelection->currentRoot())));
    });
}

void frmRep::dirSelection_Change() {
    ui::guard([this] { setDefaultPath(); });
}

// Replaces whatever was typed. The name is selected without its extension, so typing over it keeps
// the folder and ".csv".
void frmRep::setDefaultPath() {
    const replogic::DefaultPath d =
        replogic::defaultPath(dirSelection->folder(), os::now(), QLocale::system());
    txtFullPathName->setText(d.path);
    txtFullPathName->setSelection(d.nameStart, d.nameLength);
    if (txtFullPathName->isVisible())
        txtFullPathName->setFocus();
    fileSelector->setFolder(dirSelection->folder());
}

// An empty list puts the folder with "*.csv" into the path box, a selected file puts its full path
// there, and a list with files but no selection leaves the box unchanged.
void frmRep::fileSelector_Click() {
    ui::guard([this] {
        const QString folder = normalizePath(dirSelection->folder());
        const QString separator(os::nativeSeparator());
        if (fileSelector->count() == 0) {
            txtFullPathName->setText(folder + separator + QStringLiteral("*.csv"));
            return;
        }
        const QListWidgetItem* item = fileSelector->currentItem();
        if (item && item->isSelected())
            txtFullPathName->setText(normalizePath(folder + separator + item->text()));
    });
}

void frmRep::fileSelector_CurrentChanged() {
    // Moving through the list with the keyboard counts as a click; filling it does not.
    if (fileSelector->hasFocus() && fileSelector->currentItem())
        fileSelector_Click();
}

// Acts on the release because the list has handled the press by then, so fileSelector_Click finds
// the new choice. The event is passed on, and the list still gets it.
bool frmRep::eventFilter(QObject* watched, QEvent* event) {
    // A click anywhere in the file list, also in a list without files.
    if (watched == fileSelector->viewport() && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        fileSelector_Click();
    return QWidget::eventFilter(watched, event);
}

// The disabled button keeps a second click from starting another save while one is running. The
// refresh at the end lets the list take in a newly written file.
void frmRep::btnSave_Click() {
    btnSave->setEnabled(false);
    ui::guard([this] { save(); });
    // The button comes back however the save ended.
    btnSave->setEnabled(true);
    fileSelector->refresh();
}

void frmRep::save() {
    const QString path = normalizePath(txtFullPathName->text());
    const RunState& state = runState();
    // Emptying the open database, its journal or the configuration file would destroy them.
    const QString refused = replogic::refusedPathText(path, state.databasePath, state.configFilePath);
    if (!refused.isEmpty()) {
        ui::messageBox(refused, ui::Buttons::Ok, QStringLiteral(" Hiba "), ui::Icon::Critical);
        return;
    }
    // The emptying and the writer's lines reach the file together, once the report is whole.
    const reports::ReportKind* kind = reports::findReportKind(kind_);
    // The writer is handed the passing file's path, not the typed one. Capturing by reference
    // holds because writeReport calls the lambda before it returns and does not keep it.
    const reports::SaveResult result = replogic::writeReport(path, [&](const QString& file) {
        return kind ? kind->save(state.currentDb.get(), currentKeys(), file) : reports::SaveResult{};
    });
    if (!kind) {
        if (!beginsWithFOrP(kind_))
            ui::messageBox(QStringLiteral("Nem érvényes riportolási forma"), ui::Buttons::Ok,
                           kKindErrorTitle);
        return;
    }
    switch (result.status) {
    case reports::SaveResult::OpenFailed:
        ui::messageBox(QStringLiteral("A(z) ") + result.path +
                           QStringLiteral("megnyitása közben hiba történt."),
                       ui::Buttons::Ok, QStringLiteral(" Hiba "), ui::Icon::Critical);
        break;
    // One message serves two different states on disk: after Incomplete the new file is in place
    // with the lines that were written, after WriteFailed the old file still stands.
    case reports::SaveResult::Incomplete:
    case reports::SaveResult::WriteFailed:
        ui::messageBox(QStringLiteral("A riport nem készült el teljesen:\r\n") + result.error,
                       ui::Buttons::Ok, QStringLiteral(" Hiba "), ui::Icon::Critical);
        break;
    case reports::SaveResult::Written:
        ui::messageBox(QStringLiteral("A riport elmentésre került ide: ") +
                           normalizePath(txtFullPathName->text()) + QStringLiteral("  "),
                       ui::Buttons::Ok, QStringLiteral(" OK"));
        break;
    }
}

// Inside an MDI area the form's parent is the QMdiSubWindow that carries the title bar and
// borders, so sizes are read from and set on that. Standing alone, the form is its own frame.
QWidget* frmRep::outer() {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        return sub;
    return this;
}

// A subwindow draws its frame within its own area, so width() already counts it; for a top-level
// window only frameGeometry() does.
int frmRep::outerWidthTwips() {
    QWidget* frame = outer();
    return ui::pixelsToTwipsX(frame == this ? frameGeometry().width() : frame->width());
}

int frmRep::outerHeightTwips() {
    QWidget* frame = outer();
    return ui::pixelsToTwipsY(frame == this ? frameGeometry().height() : frame->height());
}

void frmRep::place(QWidget* control, const QRect& twips) {
    if (twips.width() < 0 || twips.height() < 0)
        return;
    control->setGeometry(pixels(twips));
}

void frmRep::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ui::guard([this] { layoutControls(); });
}

// The order of the steps counts, as each uses earlier results: the path row hangs from the bottom
// edge, the save button and the file list from the path row, and the folder list fills the gap
// that remains.
void frmRep::layoutControls() {
    const int W = outerWidthTwips();
    const int H = outerHeightTwips();
    const int m = kMargin;
    const int toggleBottom = kToggle.top() + kToggle.height();

    // The text's size from where it stands before this layout moves it.
    const int textWidth = W - 3 * textRect_.left();
    const int textHeight = H - (4 * textRect_.left() + textRect_.top());
    if (textWidth > 0) {
        textRect_.setWidth(textWidth);
        driveRect_.setWidth(textWidth);
        dirRect_.setWidth(textWidth);
        fileRect_.setWidth(textWidth);
    }
    if (textHeight > 0)
        textRect_.setHeight(textHeight);

    // From here on a negative size is skipped and the layout goes on.
    auto setHeight = [](QRect& r, int h) {
        if (h >= 0)
            r.setHeight(h);
    };
    auto setWidth = [](QRect& r, int w) {
        if (w >= 0)
            r.setWidth(w);
    };
    setHeight(fileRect_, H / 4);
    driveRect_.moveLeft(m);
    dirRect_.moveLeft(m);
    fileRect_.moveLeft(m);
    driveRect_.moveTop(toggleBottom + 120);
    dirRect_.moveTop(driveRect_.top() + driveRect_.height() + qRound(0.4 * m));
    textRect_.moveTop(toggleBottom + 120);
    textRect_.moveLeft(m);
    pathRect_.moveLeft(m);
    pathRect_.moveTop(H - 2 * pathRect_.height() - kToggle.top() - 100);
    // W = 6870 gives 6870 - 1332 - 360 = 5178. The save button then begins at 5418 and ends with
    // the lists at 6630, so it is 1212 wide.
    setWidth(pathRect_, W - kToggle.width() - 3 * m);
    saveRect_.moveTop(pathRect_.top());
    saveRect_.moveLeft(pathRect_.left() + pathRect_.width() + m);
    fileRect_.moveTop(saveRect_.top() - fileRect_.height() - qRound(0.75 * m));
    // H = 3465 puts the file list at 1713 and the drive list's end at 927, leaving 1713 - 927 - 60
    // = 726. In a low window this turns negative and the old height stays.
    setHeight(dirRect_, fileRect_.top() - (driveRect_.top() + driveRect_.height()) - m / 2);
    setWidth(saveRect_, driveRect_.left() + driveRect_.width() - saveRect_.left());

    const bool toggleShown = 3.5 * kToggle.height() < H;
    const bool pathShown = 2 * kToggle.height() < H;
    // The text ends above the path box instead of running on under it.
    QRect text = textRect_;
    // The cut is made on a copy, so textRect_ keeps its full height. With H = 3465 the path box
    // stands at 2669, the text may reach 2609, and from 612 that leaves 1997.
    if (pathShown && text.top() + text.height() > pathRect_.top() - m / 2)
        text.setHeight(qMax(0, pathRect_.top() - m / 2 - text.top()));

    place(txtReport, text);
    place(driveSelection, driveRect_);
    place(dirSelection, dirRect_);
    place(fileSelector, fileRect_);
    place(txtFullPathName, pathRect_);
    place(btnSave, saveRect_);
    btnSalvaSuFile->setVisible(toggleShown);
    txtFullPathName->setVisible(pathShown);
    applyVisibility();
}

// Qt deletes a closed window later, from the event loop; until then reportKind() gives an empty
// text.
void frmRep::closeEvent(QCloseEvent* event) {
    kind_.clear();
    QWidget::closeEvent(event);
}
