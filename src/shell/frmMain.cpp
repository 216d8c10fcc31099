#include "shell/frmMain.h"

#include "functional/frmFassDelete.h"
#include "functional/frmFassOpen.h"
#include "functional/frmNewFASS.h"
#include "physical/frmPassDelete.h"
#include "physical/frmPassNew.h"
#include "physical/frmPassOpen.h"
#include "platform/os/Os.h"
#include "platform/ui/DialogRegistry.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "reports/frmExport.h"
#include "reports/frmRep.h"
#include "shared/CurrentSubset.h"
#include "shared/DatabaseSession.h"
#include "shared/Help.h"
#include "shared/Paths.h"
#include "shared/RunState.h"
#include "shared/ScratchTables.h"
#include "shell/config/IniFile.h"
#include "shell/frmDbSelection.h"
#include "shell/frmIntro.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QStatusBar>
#include <optional>

namespace {

// Width and minimum width of the three status-bar panels, in twips.
constexpr int kPanelWidths[3][2] = {{5292, 1440}, {7056, 1440}, {2540, 1200}};

// The client area, with the background picture stretched over it.
class ClientArea : public QMdiArea {
public:
    explicit ClientArea(QWidget* parent) : QMdiArea(parent), picture_(QStringLiteral(":/background.png")) {
        // A child window that reaches past the area's edge (a wide step on a small screen) can be
        // scrolled into reach, as in any window with child windows.
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QMdiArea::resizeEvent(event);
        if (!picture_.isNull() && !viewport()->size().isEmpty())
            setBackground(QBrush(picture_.scaled(viewport()->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    }

private:
    QPixmap picture_;
};

// A status-bar panel: as wide as its width while the bar has room, narrower down to its minimum
// width when it has not, whatever its text.
class StatusPanel : public QLabel {
public:
    StatusPanel(int widthPixels, int minimumWidthPixels, QWidget* parent) : QLabel(parent), width_(widthPixels) {
        setMinimumWidth(minimumWidthPixels);
    }
    QSize sizeHint() const override { return {width_, QLabel::sizeHint().height()}; }

private:
    int width_;
};

} // namespace

MainGeometry mainWindowGeometry(int screenWidthTwips, int screenHeightTwips) {
    // 32-bit sums: large screens do not overflow.
    return {ui::roundTwips(0.06 * screenWidthTwips), ui::roundTwips(0.06 * screenHeightTwips),
            ui::roundTwips(0.85 * screenWidthTwips), ui::roundTwips(0.85 * screenHeightTwips)};
}

std::optional<ResizeTracker::Ratios> ResizeTracker::next(double widthTwips, double heightTwips) {
    if (!resizeInitialised_) {
        resizeInitialised_ = true;
        return std::nullopt;
    }
    std::optional<Ratios> ratios;
    if (lastFormWidth_ > 0 && lastFormHeight_ > 0)
        ratios = Ratios{static_cast<float>(widthTwips / lastFormWidth_), static_cast<float>(heightTwips / lastFormHeight_)};
    lastFormHeight_ = ui::roundTwips(heightTwips);
    lastFormWidth_ = ui::roundTwips(widthTwips);
    return ratios;
}

// The pictures are compiled into the shell library; a static library registers them itself.
static void registerPictures() { Q_INIT_RESOURCE(resources); }

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
    registerPictures();
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("TARVO kiválasztó eszköz"));
    setWindowIcon(QPixmap(QStringLiteral(":/app.png")));
    mdi_ = new ClientArea(this);
    mdi_->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(mdi_);
    buildStatusBar();
    buildMenu();
    setMainWindow(this);
}

frmMain::~frmMain() {
    if (mainWindow() == this)
        setMainWindow(nullptr);
}

void frmMain::buildStatusBar() {
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    for (int i = 0; i < 3; ++i) {
        // Only the minimum widths bound the window's own minimum: on a small screen the window
        // keeps the size it was given and the panels narrow.
        auto* panel = new StatusPanel(ui::twipsToPixelsX(kPanelWidths[i][0]), ui::twipsToPixelsX(kPanelWidths[i][1]),
                                      StatusBar1);
        panel->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(i + 1));
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        panels_[i] = panel;
        StatusBar1->addWidget(panel);
    }
    // Panel 3 carries the clipboard icon beside the value the allocation grids copy.
    panels_[2]->setToolTip(QStringLiteral("sbClipBoard"));
    auto* clipboard = new QLabel(panels_[2]);
    clipboard->setObjectName(QStringLiteral("sbClipBoard"));
    clipboard->setPixmap(QPixmap(QStringLiteral(":/clipboard16.png")));
    clipboard->setGeometry(3, 1, 16, 16);
    panels_[2]->setIndent(22);
    setStatusBar(StatusBar1);
}

QMenu* frmMain::addMenu(QMenu* parent, const QString& name, const QString& caption) {
    QMenu* menu = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    items_.insert(name, menu->menuAction());
    return menu;
}

QAction* frmMain::addItem(QMenu* parent, const QString& name, const QString& caption, void (frmMain::*handler)()) {
    QAction* item = parent->addAction(caption);
    item->setObjectName(name);
    items_.insert(name, item);
    if (handler)
        connect(item, &QAction::triggered, this, [this, handler] { ui::guard([&] { (this->*handler)(); }); });
    return item;
}

void frmMain::buildMenu() {
    QMenu* file = addMenu(nullptr, QStringLiteral("menuFile"), QStringLiteral("&Szerkezetek"));
    QMenu* func = addMenu(file, QStringLiteral("menuFunc"), QStringLiteral("&Funkcionális szerkezet"));
    addItem(func, QStringLiteral("menuNewFA"), QStringLiteral("&Új"), &frmMain::menuNewFAClick);
    addItem(func, QStringLiteral("menuOpenFA"), QStringLiteral("&Előző munka folytatása"), &frmMain::menuOpenFAClick);
    addItem(func, QStringLiteral("menuModifyFA"), QStringLiteral("E&lőző munka szerkesztése"), &frmMain::menuModifyFAClick);
    addItem(func, QStringLiteral("menuDelFA"), QStringLiteral("&Törlés"), &frmMain::menuDelFAClick);
    QMenu* phys = addMenu(file, QStringLiteral("menuPhys"), QStringLiteral("Fizi&kai szerkezet"));
    addItem(phys, QStringLiteral("menuNewPA"), QStringLiteral("&Új"), &frmMain::menuNewPAClick);
    addItem(phys, QStringLiteral("menuOpenPA_complete"), QStringLiteral("&Előző munka folytatása"),
            &frmMain::menuOpenPACompleteClick);
    addItem(phys, QStringLiteral("menuOpenPA_modify"), QStringLiteral("E&lőző munka szerkesztése"),
            &frmMain::menuOpenPAModifyClick);
    addItem(phys, QStringLiteral("menuDelPA"), QStringLiteral("&Törlés"), &frmMain::menuDelPAClick);
    file->addSeparator()->setObjectName(QStringLiteral("ap"));
    QAction* quit = addItem(file, QStringLiteral("menuQuit"), QStringLiteral("&Kilépés"), &frmMain::menuQuitClick);
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit->setShortcutContext(Qt::ApplicationShortcut);

    QMenu* view = addMenu(nullptr, QStringLiteral("menuVisualizza"), QStringLiteral("&Megjelenítés"));
    QAction* vis = addItem(view, QStringLiteral("menuVis"), QStringLiteral("&Státusz sor"), &frmMain::menuVisClick);
    vis->setCheckable(true);
    vis->setChecked(true);

    QMenu* tools = addMenu(nullptr, QStringLiteral("menuTool"), QStringLiteral("&Eszközök"));
    QMenu* fassReports =
        addMenu(tools, QStringLiteral("menuToolsFunctSR"), QStringLiteral("&Riport a funkcionális szerkezetről"));
    const struct {
        const char* name;
        const char* caption;
        const char* kind;
    } fassItems[] = {
        {"menuToolsRepFassUN", "Kiválasztott Felhasználói &igények", "FassSelectedUN"},
        {"menuToolsRepFassFunct", "Kiválasztott &Funkciók", "FassSelectedFunctions"},
        {"menuToolsRepFassDS", "Kiválasztott &Adattárak", "FassSelectedDatastores"},
        {"menuToolsRepFassDF", "Kiválasztott AdatF&olyamok", "FassSelectedDataflows"},
        {"menuToolsRepFassTA", "Kiválasztott É&rintettek/Szereplők", "FassSelectedTerminatorsAndActors"},
        {"menuToolsRepAll", "Ö&sszes kiválasztott elem", "FassAll"},
        {"menuToolsRepFassUnselDFF", "&Maradék (NEM kiválasztott) adatfolyamok a funkciókhoz",
         "FassUnselectedDataflowsOfSelectedFunctions"},
        {"menuToolsRepFassUnselDFDS", "Mara&dék (NEM kiválasztott) adatfolyamok az adattárakhoz",
         "FassUnselectedDataflowsOfSelectedDatastores"},
    };
    const struct {
        const char* name;
        const char* caption;
        const char* kind;
    } passItems[] = {
        {"menuToolsRepPassFunct", "&Funkciók hozzárendelése a rendszerhez", "PassFunctions"},
        {"menuToolsRepPassDS", "&Adattárak hozzárendelése a rendszerhez", "PassDatastores"},
        {"menuToolsRepPassDF", "Fizikai adatfolyamok", "PassDataflows"},
    };
    for (const auto& item : fassItems) {
        QAction* a = addItem(fassReports, QString::fromUtf8(item.name), QString::fromUtf8(item.caption));
        const QString kind = QString::fromUtf8(item.kind);
        connect(a, &QAction::triggered, this, [this, kind] { ui::guard([&] { openReport(kind); }); });
    }
    QMenu* passReports = addMenu(tools, QStringLiteral("menuToolsPhysSRep"), QStringLiteral("R&iport a fizikai szerkezetről"));
    for (const auto& item : passItems) {
        QAction* a = addItem(passReports, QString::fromUtf8(item.name), QString::fromUtf8(item.caption));
        const QString kind = QString::fromUtf8(item.kind);
        connect(a, &QAction::triggered, this, [this, kind] { ui::guard([&] { openReport(kind); }); });
    }
    passReports->addSeparator()->setObjectName(QStringLiteral("lkj"));
    addItem(passReports, QStringLiteral("menuToolsRepPassAll"), QStringLiteral("&Összes fizikai nézőpont"))->setEnabled(false);
    addItem(tools, QStringLiteral("menuToolsExport"), QStringLiteral("&Exportálás (.mdb)"), &frmMain::menuToolsExportClick)
        ->setEnabled(false);

    QMenu* options = addMenu(nullptr, QStringLiteral("menuOptions"), QStringLiteral("&Beállítások"));
    addItem(options, QStringLiteral("menuDbLocat"), QStringLiteral("A&datbázis helyének megadása"), &frmMain::menuDbLocatClick);

    QMenu* help = addMenu(nullptr, QStringLiteral("menuHelp"), QStringLiteral("&Tarvo"));
    addItem(help, QStringLiteral("menuAbout"), QStringLiteral("&A programról"), &frmMain::menuAboutClick);
    addItem(help, QStringLiteral("mnuHelp"), QStringLiteral("&Súgó"), &frmMain::mnuHelpClick);
}

void frmMain::start() {
    initForm();
    show();
    if (!hasDatabase())
        showDatabaseSelection();
    showIntro(true);
}

void frmMain::initForm() {
    runState().currentFassName.clear();
    runState().currentPassName.clear();
    loadConfiguration();
    sizeMainWindow();
}

void frmMain::loadConfiguration() {
    RunState& s = runState();
    const QString folder = os::programFolder();
    s.configFilePath = normalizePath(folder + os::nativeSeparator() + QStringLiteral("velmo_s.ini"));
    s.databasePath = normalizePath(folder + os::nativeSeparator() + QStringLiteral("velmo_s.mdb"));

    bool used = false;
    if (canOpenFile(s.configFilePath, QStringLiteral("input"))) {
        const QString entry = ini::readDatabaseEntry(s.configFilePath);
        if (!entry.isEmpty()) {
            used = true;
            try {
                openDatabase(normalizePath(entry));
            } catch (const db::DbError&) {
                // Not reported here: the database-selection dialog opens instead.
            }
        }
    }
    if (!used) {
        // A file that holds something but no entry we can read (LF line ends, another encoding)
        // may be the user's own: its bytes are kept beside it before the default replaces it.
        if (ini::holdsSomething(s.configFilePath)) {
            QString copy;
            try {
                copy = ini::keepCopyBeside(s.configFilePath);
            } catch (const ini::IniError&) {
                ui::messageBox(QStringLiteral("A konfigurációs állományban (%1) nincs olvasható adatbázis-bejegyzés, "
                                              "és másolat sem készíthető róla.\r\n\r\nA program ezért nem írta felül.")
                                   .arg(s.configFilePath),
                               ui::Buttons::Ok, QStringLiteral(" Figyelem "), ui::Icon::Warning);
                return;
            }
            ui::messageBox(keptConfigurationText(s.configFilePath, copy), ui::Buttons::Ok, QStringLiteral(" Figyelem "),
                           ui::Icon::Warning);
        }
        try {
            ini::writeDefaultEntry(s.configFilePath, s.databasePath);
        } catch (const std::exception&) {
            // A folder that cannot be written is not reported; start-up goes on without the file.
        }
    }
}

QString frmMain::keptConfigurationText(const QString& configPath, const QString& copyPath) {
    return QStringLiteral("A konfigurációs állományban (%1) nincs olvasható adatbázis-bejegyzés.\r\n\r\n"
                          "Az állomány eredeti tartalmát a program megőrizte ebben az állományban:\r\n%2\r\n\r\n"
                          "A konfigurációs állomány az alapértelmezett adatbázis helyét kapta.")
        .arg(configPath, copyPath);
}

void frmMain::sizeMainWindow() {
    const QSize screen = ui::screenSizeTwips();
    const MainGeometry g = mainWindowGeometry(screen.width(), screen.height());
    setGeometry(ui::twipsToPixelsX(g.left), ui::twipsToPixelsY(g.top), ui::twipsToPixelsX(g.width),
                ui::twipsToPixelsY(g.height));
}

void frmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);

    ui::guard([&] {
        if (const auto ratios = resize_.next(ui::pixelsToTwipsX(width()), ui::pixelsToTwipsY(height())))
            resizeControls(ratios->x, ratios->y);
        refreshStatusBar();
    });
}

void frmMain::resizeControls(float ratioX, float ratioY) {
    // The window's own controls are placed by its layout (the client area and the status bar are
    // docked); what scales with the window is their lettering.
    const float fontFactor = (ratioX + ratioY) / 2;
    for (QLabel* panel : panels_) {
        QFont f = panel->font();
        if (f.pointSizeF() > 0)
            f.setPointSizeF(f.pointSizeF() * fontFactor);
        panel->setFont(f);
    }
}

void frmMain::menuQuitClick() {
    if (ui::messageBox(QStringLiteral("Valóban kilép?"), ui::Buttons::YesNo, QStringLiteral("Megerősítés"),
                       ui::Icon::Question) != ui::Answer::Yes)
        return;
    // The open dialogs close first, each with its own question, while their database is still open.
    closeChildWindows();
    ScratchTables::ofOpenDatabase().drop();
    if (hasDatabase()) {
        try {
            closeDatabase();
        } catch (const db::DbError&) {
        }
    }
    close();
}

void frmMain::menuVisClick() {
    // The item's check mark was toggled by the click itself.
    StatusBar1->setVisible(items_.value(QStringLiteral("menuVis"))->isChecked());
}

void frmMain::closeChildWindows() { mdi_->closeAllSubWindows(); }

void frmMain::closeEvent(QCloseEvent* event) {
    // The close box asks nothing: the dialogs close with their own handling, then the splash or
    // about window.
    closeChildWindows();
    closeIntro();
    event->accept();
}

void frmMain::setStatusPanelText(int panel, const QString& text) {
    if (panel >= 1 && panel <= 3)
        panels_[panel - 1]->setText(text);
}

QString frmMain::statusPanelText(int panel) const {
    return (panel >= 1 && panel <= 3) ? panels_[panel - 1]->text() : QString();
}

bool frmMain::isStatusBarVisible() const { return StatusBar1->isVisibleTo(const_cast<frmMain*>(this)); }

void frmMain::setStatusBarVisible(bool visible) { StatusBar1->setVisible(visible); }

void frmMain::setMenuItemEnabled(const QString& name, bool enabled) {
    if (QAction* a = items_.value(name))
        a->setEnabled(enabled);
}

bool frmMain::isMenuItemEnabled(const QString& name) const {
    const QAction* a = items_.value(name);
    return a && a->isEnabled();
}

bool frmMain::isMenuItemChecked(const QString& name) const {
    const QAction* a = items_.value(name);
    return a && a->isChecked();
}

QMdiSubWindow* frmMain::subWindowOf(QWidget* dialog) const {
    for (QMdiSubWindow* sub : mdi_->subWindowList())
        if (sub->widget() == dialog)
            return sub;
    return nullptr;
}

void frmMain::showChild(QWidget* dialog) {
    QMdiSubWindow* sub = subWindowOf(dialog);
    // A dialog placed before it had its frame (positionForm ahead of the first showing) keeps
    // that place instead of the one the area would choose.
    std::optional<QPoint> place;
    if (!sub) {
        if (dialog->testAttribute(Qt::WA_Moved))
            place = dialog->pos();
        // A dialog that set its own size keeps it; the others take the size their layout asks for.
        const QSize wanted = dialog->testAttribute(Qt::WA_Resized) ? dialog->size() : QSize();
        sub = mdi_->addSubWindow(dialog);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowIcon(windowIcon());
        sub->adjustSize();
        // The frame adds its margins and title bar to the dialog's own size (a dialog without a
        // layout has no size hint to reckon with).
        if (wanted.isValid())
            sub->resize(wanted.expandedTo(dialog->minimumSizeHint()).grownBy(sub->contentsMargins()));
    }
    // A child window is at least wide enough to show its whole caption.
    const int captionWidth = sub->fontMetrics().horizontalAdvance(dialog->windowTitle()) + 120;
    if (sub->width() < captionWidth)
        sub->resize(captionWidth, sub->height());
    sub->show();
    if (place)
        sub->move(*place);
    dialog->show();
    mdi_->setActiveSubWindow(sub);
}

void frmMain::moveChild(QWidget* dialog, int left, int top) {
    if (QMdiSubWindow* sub = subWindowOf(dialog))
        sub->move(left, top);
    else
        dialog->move(left, top);
}

void frmMain::closeChild(QWidget* dialog) {
    if (QMdiSubWindow* sub = subWindowOf(dialog))
        sub->close();
    else
        dialog->close();
}

// Menu commands: each opens its dialog through initForm (the one open dialog of that kind, or a new one).
void frmMain::menuNewFAClick() { ui::dialog<frmNewFASS>().initForm(); }
void frmMain::menuOpenFAClick() { ui::dialog<frmFassOpen>().initForm(OpenMode::Complete); }
void frmMain::menuModifyFAClick() { ui::dialog<frmFassOpen>().initForm(OpenMode::Modify); }
void frmMain::menuDelFAClick() { ui::dialog<frmFassDelete>().initForm(); }
void frmMain::menuNewPAClick() { ui::dialog<frmPassNew>().initForm(); }
void frmMain::menuOpenPACompleteClick() { ui::dialog<frmPassOpen>().initForm(OpenMode::Complete); }
void frmMain::menuOpenPAModifyClick() { ui::dialog<frmPassOpen>().initForm(OpenMode::Modify); }
void frmMain::menuDelPAClick() { ui::dialog<frmPassDelete>().initForm(); }
void frmMain::menuDbLocatClick() { showDatabaseSelection(); }
void frmMain::menuToolsExportClick() { ui::dialog<frmExport>().initForm(); }
void frmMain::mnuHelpClick() { showHelp(QStringLiteral("index")); }
void frmMain::menuAboutClick() { showIntro(false); }
void frmMain::openReport(const QString& reportKind) { ui::dialog<frmRep>().initForm(reportKind); }
void frmMain::showDatabaseSelection() { ui::dialog<frmDbSelection>().initForm(); }
void frmMain::showIntro(bool splash) { frmIntro::showIntro(splash); }
void frmMain::closeIntro() { frmIntro::closeIntro(); }
