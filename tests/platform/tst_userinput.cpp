// The tests' input tools refuse a click that a person could not make: on a hidden or disabled
// button, on one that another widget covers or that lies outside its parent, or at a place
// outside the widget. Such a click is a test failure and reaches nothing.

#include "UserInput.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWidget>

class TestUserInput : public QObject {
    Q_OBJECT

private slots:
    void aClickReachesOnlyWhatAPersonCanClick_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("reaches");
        QTest::newRow("in sight") << "in sight" << true;
        QTest::newRow("under a label that ignores the mouse") << "transparent cover" << true;
        QTest::newRow("hidden") << "hidden" << false;
        QTest::newRow("disabled") << "disabled" << false;
        QTest::newRow("covered by a label") << "covered" << false;
        QTest::newRow("outside its parent") << "clipped" << false;
        QTest::newRow("at a place outside it") << "outside" << false;
    }

    void aClickReachesOnlyWhatAPersonCanClick() {
        QFETCH(QString, state);
        QFETCH(bool, reaches);
        QWidget window;
        window.resize(300, 200);
        auto* panel = new QWidget(&window);
        panel->setGeometry(10, 10, 200, 100);
        auto* button = new QPushButton(QStringLiteral("OK"), panel);
        button->setObjectName(QStringLiteral("btnOk"));
        button->setGeometry(20, 20, 80, 25);
        if (state == "clipped")
            button->move(180, 20); // its middle lies past the panel's right edge
        if (state == "covered" || state == "transparent cover") {
            auto* cover = new QLabel(QStringLiteral("über"), panel);
            cover->setGeometry(10, 10, 120, 50);
            cover->setAttribute(Qt::WA_TransparentForMouseEvents, state == "transparent cover");
        }
        button->setEnabled(state != "disabled");
        button->setHidden(state == "hidden");
        int clicks = 0;
        connect(button, &QPushButton::clicked, this, [&] { ++clicks; });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        if (!reaches)
            QEXPECT_FAIL("", "a person cannot click there", Continue);
        if (state == "outside")
            input::clickAt(button, QPoint(button->width() + 5, 5));
        else
            input::clickOn(button);
        // The tool's refusal is the expected failure; had it let the click through, the expected
        // failure would still be waiting and this check would pass unexpectedly, a failure.
        if (!reaches)
            QVERIFY(true);
        QCOMPARE(clicks, reaches ? 1 : 0);
    }
};

QTEST_MAIN(TestUserInput)
#include "tst_userinput.moc"
