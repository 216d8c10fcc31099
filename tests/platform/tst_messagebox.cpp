// The real message box, answered by a key press as a person would answer it: Enter presses the
// default button the caller named.
#include "UserInput.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

class MessageBoxTest : public QObject {
    Q_OBJECT
private slots:
    void enterPressesTheDefaultButton_data() {
        QTest::addColumn<ui::Buttons>("buttons");
        QTest::addColumn<ui::Answer>("defaultButton");
        QTest::newRow("yes of yes/no") << ui::Buttons::YesNo << ui::Answer::Yes;
        QTest::newRow("no of yes/no") << ui::Buttons::YesNo << ui::Answer::No;
        QTest::newRow("cancel of ok/cancel") << ui::Buttons::OkCancel << ui::Answer::Cancel;
    }

    void enterPressesTheDefaultButton() {
        QFETCH(ui::Buttons, buttons);
        QFETCH(ui::Answer, defaultButton);
        QString shownTitle;
        // Pressed once the box is up; tried again until it is.
        QTimer timer;
        connect(&timer, &QTimer::timeout, this, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    timer.stop();
                    shownTitle = box->windowTitle();
                    input::activate(box);
                    input::click(Qt::Key_Return);
                }
        });
        timer.start(20);
        const ui::Answer answer =
            ui::messageBox(QStringLiteral("Biztos?"), buttons, QStringLiteral(" Kérdés "), ui::Icon::None, defaultButton);
        QCOMPARE(answer, defaultButton);
        QCOMPARE(shownTitle, QStringLiteral(" Kérdés "));
    }
};

QTEST_MAIN(MessageBoxTest)
#include "tst_messagebox.moc"
