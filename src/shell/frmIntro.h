#pragma once

#include <QSet>
#include <QWidget>

class QFrame;
class QLabel;
class QTimer;

// The splash window shown at start-up and the about box: one window, a separate top-level one
// that stays above all others at the screen's top-left corner. As the splash it closes itself
// after five seconds; both close on a click on the window or most of its items, or on a key.
//
// Show it with frmIntro::showIntro(true) for the splash and frmIntro::showIntro(false) for the
// about box.
class frmIntro : public QWidget {
    Q_OBJECT
public:
    frmIntro();

    // Set by the caller before the window is first shown: true for the splash, false for the
    // about box. Read once, when the window loads; showing the open window again changes nothing.
    bool splashMode = false;

    // The one window, made when none is open, with the mode set and shown without waiting. An open
    // window keeps the mode and timer it was loaded with and is only brought to the front.
    static frmIntro& showIntro(bool splash);
    // Closes the window if it is open (the main window's closing does this).
    static void closeIntro();

    static constexpr int kSplashMilliseconds = 5000;

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void Timer1_Timer();
    void Item_Click();

    QTimer* Timer1;
    QLabel* Label1;
    QLabel* Picture2;
    QLabel* Image1;
    QLabel* Label6;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label5;
    QLabel* Label8;
    QLabel* Label9;
    QLabel* Label10;
    QLabel* lblVersion;
    QLabel* Label4;
    QFrame* Shape1;

    QSet<QObject*> closeOnClick_; // items whose click closes the window
    QSet<QObject*> deaf_;         // items that take a click and do nothing with it
    bool loaded_ = false;
};
