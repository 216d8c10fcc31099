/*
 * Drives the intro window through its two modes, the timed splash from showIntro(true) and the
 * about box from showIntro(false), and checks how it is shown and what closes it. An open window
 * is handed out again by showIntro, so cleanup closes it and waits until the dialog registry no
 * longer lists it before the next test begins. Closing is mostly observed through a QPointer,
 * which turns null only on destruction, so a window that was merely hidden would not pass. The
 * splash timer is reached by object name, which lets later tests shorten the wait instead of
 * sitting through five seconds again.
 */
#include "UserInput.h"
#include "common/TestSupport.h"
#include "platform/ui/DialogRegistry.h"
#include "platform/ui/MessageBox.h"
#include "shell/frmIntro.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <functional>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QtTest>

class IntroTest : public QObject {
    Q_OBJECT

private:
    static QTimer* timerOf(frmIntro& intro) { return intro.findChild<QTimer*>(QStringLiteral("Timer1")); }

private slots:
    // Qt Test runs this after each test function and each data row, also after a failed check. The
    // waiting macro spins the event loop, which gives a deferred deletion the chance to take
    // place.
    void cleanup() {
        frmIntro::closeIntro();
        QTRY_VERIFY(!ui::existingDialog<frmIntro>());
    }

    void splashIsTopmostSeparateWindowAtTopLeft() {
        ScriptedBoxes boxes;
        FakeMainWindow main;
        frmIntro& intro = frmIntro::showIntro(true);
        QVERIFY(intro.isVisible());
        QVERIFY(intro.isWindow());
        QCOMPARE(intro.parentWidget(), nullptr);
        QVERIFY(intro.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // This is the corner of the full screen geometry, not of the area left free by task bars.
        QCOMPARE(intro.pos(), QGuiApplication::primaryScreen()->geometry().topLeft());
        QCOMPARE(intro.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
                 QStringLiteral("TARVO kiválasztó szoftver"));
        QVERIFY(boxes.ok());
    }

    void splashClosesItselfAfterFiveSeconds() {
        QElapsedTimer clock;
        // Started before the window is shown, so the clock cannot read less than the timer's own
        // running time.
        clock.start();
        QPointer<frmIntro> intro = &frmIntro::showIntro(true);
        QTimer* timer = timerOf(*intro);
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 5000);
        QTest::qWait(4000);
        // Still open well before the five seconds (on a busy machine the wait itself may run long).
        if (clock.elapsed() < 4800)
            QVERIFY(intro && intro->isVisible());
        // About one second should remain after the four-second wait, so three seconds leave room
        // for a slow machine.
        QTRY_VERIFY_WITH_TIMEOUT(!intro, 3000);
        QVERIFY(clock.elapsed() >= 4900);
    }

    void aboutBoxHasNoTimer() {
        frmIntro& intro = frmIntro::showIntro(false);
        QVERIFY(!timerOf(intro)->isActive());
    }

    void aboutWhileSplashIsOpenKeepsTheTimer() {
        QPointer<frmIntro> splash = &frmIntro::showIntro(true);
        QTimer* timer = timerOf(*splash);
        QTest::qWait(50);
        // Taken after 50 ms, so roughly 4950 is left; a restarted timer would jump back towards
        // 5000 and fail the comparison below.
        const int left = timer->remainingTime();
        frmIntro& again = frmIntro::showIntro(false);
        QCOMPARE(&again, splash.data());
        QVERIFY(timer->isActive());
        QVERIFY(timer->remainingTime() <= left); // not started afresh
        // Speed the remaining wait up: the timer's expiry still closes the window.
        timer->start(20);
        QTRY_VERIFY(!splash);
    }

    void clickCloses_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("closes");
        QTest::newRow("window background") << QString() << true;
        for (const char* name :
             {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "lblVersion", "Picture2"})
            QTest::newRow(name) << QString::fromLatin1(name) << true;
        // Clicks on these items must leave the window open, unlike those on the labels and picture
        // above.
        for (const char* name : {"Label8", "Label9", "Label10", "Image1", "Shape1"})
            QTest::newRow(name) << QString::fromLatin1(name) << false;
    }

    void clickCloses() {
        QFETCH(QString, item);
        QFETCH(bool, closes);
        QPointer<frmIntro> intro = &frmIntro::showIntro(false);
        if (item.isEmpty()) {
            const QPoint corner(3, 3); // inside the margin: no item there
            QCOMPARE(intro->childAt(corner), nullptr);
            input::clickAt(intro.data(), corner);
        } else {
            QWidget* target = intro->findChild<QWidget*>(item);
            QVERIFY(target);
            input::clickOn(target);
        }
        if (closes) {
            QTRY_VERIFY(!intro);
        } else {
            // Closing may need a turn of the event loop, so events run for a moment before the
            // window is declared still open.
            QTest::qWait(50);
            QVERIFY(intro && intro->isVisible());
        }
    }

    void keyCloses_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("closes");
        QTest::newRow("letter") << int(Qt::Key_A) << true;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << true;
        QTest::newRow("Enter") << int(Qt::Key_Return) << true;
        QTest::newRow("Shift alone") << int(Qt::Key_Shift) << false;
    }

    void keyCloses() {
        QFETCH(int, key);
        QFETCH(bool, closes);
        for (bool splash : {false, true}) {
            QPointer<frmIntro> intro = &frmIntro::showIntro(splash);
            input::focus(intro.data());
            input::click(key);
            if (closes) {
                QTRY_VERIFY(!intro);
            } else {
                QTest::qWait(20);
                QVERIFY(intro && intro->isVisible());
                // The key left the window open, so it is closed here; otherwise the second pass
                // could meet the window of the first instead of a new splash.
                frmIntro::closeIntro();
                QTRY_VERIFY(!intro);
            }
        }
    }

    // A box asked while the splash is the active window (Ctrl+Q in the first five seconds) outlives
    // the splash closing itself under it.
    void boxOutlivesTheSplashClosingItself() {
        QPointer<frmIntro> intro = &frmIntro::showIntro(true);
        QVERIFY(QTest::qWaitForWindowActive(intro));
        QCOMPARE(QApplication::activeWindow(), intro.data());
        // Starts as a non-null value, so the final comparison with null can only succeed if the
        // answering step really read the box's parent.
        QWidget* boxParent = intro.data();
        bool answered = false;
        // Nothing handles events until the box runs its own loop, so the splash timer is shortened
        // only while the box is being asked.
        QTimer::singleShot(0, intro, [&] { timerOf(*intro)->start(20); });
        // Polls every 20 ms by re-arming itself, and clicks Yes only when the box is up and the
        // splash is destroyed. It is a std::function because the lambda has to refer to itself by
        // name.
        std::function<void()> answer = [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || intro) { // not up yet, or the splash not yet gone
                QTimer::singleShot(20, answer);
                return;
            }
            boxParent = box->parentWidget();
            answered = true;
            input::clickOn(box->button(QMessageBox::Yes));
        };
        QTimer::singleShot(20, answer);
        QCOMPARE(ui::messageBox(QStringLiteral("Biztosan kilép?"), ui::Buttons::YesNo), ui::Answer::Yes);
        QVERIFY(answered);
        QVERIFY(!intro);
        // A box with the splash as parent would have been destroyed along with it.
        QCOMPARE(boxParent, nullptr);
    }

    void acknowledgementNamesThisProject() {
        frmIntro& intro = frmIntro::showIntro(false);
        // The texts are joined, so the phrase may stand in any of these labels, while each label
        // must exist and hold text.
        QStringList texts;
        for (const char* name : {"Label6", "Label2", "Label3", "Label5", "Label8", "Label9", "Label10",
                                 "lblVersion", "Label4"}) {
            const QLabel* label = intro.findChild<QLabel*>(QString::fromLatin1(name));
            QVERIFY2(label && !label->text().isEmpty(), name);
            texts << label->text();
        }
        QVERIFY(texts.join(u' ').contains(QStringLiteral("TARVO kiválasztó eszköz")));
    }
};

QTEST_MAIN(IntroTest)
#include "tst_intro.moc"
