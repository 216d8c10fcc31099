/*
 * Builds one frameless window that serves as a timed splash or as the about box, and decides which
 * input closes it. showIntro stores the mode before show(), because the first showEvent runs
 * Form_Load, which places the window and starts the timer only for the splash. The timer, a key, a
 * click on the window itself and a click on an item in closeOnClick_ end in close(), which also
 * deletes the window. Clicks on items reach eventFilter before the items see them; those on items
 * in deaf_ stop there.
 */
#include "shell/frmIntro.h"

#include "platform/ui/DialogRegistry.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Widgets.h"

#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A picture of the program's resources in a label of a fixed size; while the picture is not
// there, the label shows a text in its place.
void setPicture(QLabel* label, const QString& resource, const QSize& size, const QString& standIn) {
    label->setFixedSize(size);
    label->setAlignment(Qt::AlignCenter);
    const QPixmap picture(resource);
    if (!picture.isNull()) {
        // Fits the picture inside the size without distortion: one of 400 by 250 becomes 160 by
        // 100 in a label of 160 by 125, centred by the alignment.
        label->setPixmap(picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } else {
        label->setText(standIn);
        label->setFrameShape(QFrame::Box);
        label->setWordWrap(true);
    }
}

} // namespace

frmIntro::frmIntro() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmIntro"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("TARVO kiválasztó eszköz"));
    if (QFile::exists(QStringLiteral(":/app.png")))
        setWindowIcon(QIcon(QStringLiteral(":/app.png")));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, QColor(0x1f, 0x2d, 0x3d));
    setPalette(pal);

    // Created idle; Form_Load starts it for the splash. As a child of the window it is destroyed
    // with it, so it cannot fire on a deleted one.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kSplashMilliseconds);
    Timer1->setSingleShot(true);
    // A coarse timer may fire up to 5 % early; the splash stays its full five seconds.
    Timer1->setTimerType(Qt::PreciseTimer);

    Label1 = ui::makeLabel(this, "Label1", QStringLiteral("TARVO kiválasztó szoftver"));
    QFont title = Label1->font();
    title.setPointSizeF(title.pointSizeF() * 1.6);
    title.setBold(true);
    Label1->setFont(title);

    Picture2 = ui::makeLabel(this, "Picture2", QString());
    setPicture(Picture2, QStringLiteral(":/splash1.png"), QSize(160, 125), QStringLiteral("TARVO"));
    Image1 = ui::makeLabel(this, "Image1", QString());
    setPicture(Image1, QStringLiteral(":/splash2.png"), QSize(264, 365),
               QStringLiteral("TARVO kiválasztó eszköz"));

    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFixedHeight(6);
    // A plain child frame does not paint its palette's Window colour by itself; without this the
    // band would not show.
    Shape1->setAutoFillBackground(true);
    QPalette band = Shape1->palette();
    band.setColor(QPalette::Window, QColor(0x2e, 0x6d, 0xa4));
    Shape1->setPalette(band);

    Label6 = ui::makeLabel(this, "Label6", QStringLiteral("Készítette:"));
    QFont heading = Label6->font();
    heading.setBold(true);
    Label6->setFont(heading);
    Label2 = ui::makeLabel(this, "Label2", QStringLiteral("a TARVO kiválasztó eszköz csapata"));
    Label3 = ui::makeLabel(this, "Label3", QStringLiteral("tervezés és fejlesztés"));
    Label5 = ui::makeLabel(this, "Label5", QStringLiteral("adatbázis és minta-architektúra"));
    Label8 = ui::makeLabel(this, "Label8", QStringLiteral("felhasználói felület"));
    Label9 = ui::makeLabel(this, "Label9", QStringLiteral("súgó és dokumentáció"));
    Label10 = ui::makeLabel(this, "Label10", QStringLiteral("tesztelés"));
    lblVersion = ui::makeLabel(this, "lblVersion", QStringLiteral("Változat: 1.0"));
    Label4 = ui::makeLabel(this, "Label4",
                           QStringLiteral("A program úgy, ahogy van, mindenféle kifejezett vagy "
                                          "vélelmezett jótállás nélkül használható. A TARVO kiválasztó "
                                          "eszköz csapata nem felel a használatából eredő károkért."));
    Label4->setWordWrap(true);
    QFont small = Label4->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    Label4->setFont(small);

    auto* text = new QVBoxLayout;
    text->addWidget(Label1);
    text->addWidget(Picture2, 0, Qt::AlignLeft);
    text->addWidget(Shape1);
    text->addWidget(Label6);
    for (QLabel* l : {Label2, Label3, Label5, Label8, Label9, Label10})
        text->addWidget(l);
    text->addStretch(1);
    text->addWidget(lblVersion);
    text->addWidget(Label4);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->setSpacing(16);
    layout->addWidget(Image1, 0, Qt::AlignTop);
    layout->addLayout(text, 1);
    // The text column gets what the picture leaves: 700 less margins of 14 + 14, the 264 of Image1
    // and the spacing of 16 is 392 pixels. The height stays with the layout.
    setFixedWidth(700);

    // Each label and the band belong to exactly one of the two sets. The sets hold QWidget objects
    // only, which the cast in eventFilter relies on.
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, Label2, Label3, Label4, Label5, Label6,
                                                      lblVersion, Picture2})
        closeOnClick_.insert(w);
    for (QWidget* w : std::initializer_list<QWidget*>{Label8, Label9, Label10, Image1, Shape1})
        deaf_.insert(w);
    for (QObject* o : closeOnClick_)
        o->installEventFilter(this);
    for (QObject* o : deaf_)
        o->installEventFilter(this);

    connect(Timer1, &QTimer::timeout, this, &frmIntro::Timer1_Timer);
}

frmIntro& frmIntro::showIntro(bool splash) {
    frmIntro& intro = ui::dialog<frmIntro>();
    intro.splashMode = splash; // read only when the window loads
    // On the first showing this runs Form_Load before it returns. On a window already visible it
    // does nothing, hence raise and activateWindow.
    intro.show();
    intro.raise();
    intro.activateWindow();
    return intro;
}

void frmIntro::closeIntro() {
    // Looks the window up without making one, so closing with no intro open does nothing.
    if (frmIntro* intro = ui::existingDialog<frmIntro>())
        intro->close();
}

void frmIntro::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A window can get more than one show event, for instance after being hidden; the flag keeps a
    // later one from moving it or restarting the timer.
    if (!loaded_) {
        loaded_ = true;
        Form_Load();
    }
}

void frmIntro::Form_Load() {
    ui::guard([this] {
        // Above every other window (the flag is set at construction), at the top-left corner.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->geometry().topLeft());
        else
            move(0, 0);
        if (splashMode)
            Timer1->start(); // the five seconds run from here
        else
            Timer1->stop();
    });
}

void frmIntro::Timer1_Timer() {
    ui::guard([this] { close(); });
}

// With WA_DeleteOnClose, close() leaves the deletion to the event loop, so the handlers that call
// this can still finish with their event.
void frmIntro::Item_Click() {
    ui::guard([this] { close(); });
}

void frmIntro::mousePressEvent(QMouseEvent* event) {
    // Taken here so that the release, which counts as the click, comes back to the window.
    event->accept();
}

void frmIntro::mouseReleaseEvent(QMouseEvent* event) {
    // The press grabs the mouse, so a release outside arrives here too and must be ruled out: x =
    // 710 in the 700-wide window closes nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Item_Click();
    event->accept();
}

// With Ctrl+C, the Ctrl press returns without effect and the C press closes the window.
void frmIntro::keyPressEvent(QKeyEvent* event) {
    event->accept();
    switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
        return; // a modifier alone is not a key press of its own
    default:
        Item_Click();
    }
}

bool frmIntro::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick)
        return QWidget::eventFilter(watched, event);
    if (deaf_.contains(watched))
        return true; // swallowed, so the click does not reach the window behind the item
    if (closeOnClick_.contains(watched)) {
        // Press and double-click are consumed without effect, so just the release closes. The
        // position is in the item's own coordinates and is therefore tested against the item's
        // rect, not the window's.
        if (type == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const auto* item = static_cast<QWidget*>(watched);
            if (mouse->button() == Qt::LeftButton && item->rect().contains(mouse->position().toPoint()))
                Item_Click();
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
