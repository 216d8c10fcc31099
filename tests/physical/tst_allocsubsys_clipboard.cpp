// The allocation clipboard and the keys of the allocation grids, apart from any window.
#include "TestSupport.h"
#include "physical/AllocationClipboard.h"

#include <QtTest>

// Qt Test runs the slots in declaration order: the key table goes row by row through
// allocationKey(), then the clipboard is driven twice, first with a FakeMainWindow whose panels
// take the copied text and then with no main window at all.
class TestAllocationClipboard : public QObject {
    Q_OBJECT
private slots:
    void keys_data();
    void keys();
    void copyShowsInPanelCutDoesNot();
    void withoutMainWindow();
};

// The columns are plain ints, so the Qt and AllocationKey enums need no metatype registration.
void TestAllocationClipboard::keys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("action");
    const int ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier, alt = Qt::AltModifier;
    QTest::newRow("Ctrl+C") << int(Qt::Key_C) << ctrl << int(AllocationKey::Copy);
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << ctrl << int(AllocationKey::Paste);
    QTest::newRow("Ctrl+X") << int(Qt::Key_X) << ctrl << int(AllocationKey::Cut);
    // The keypad flag is ignored, whereas an added Shift or Alt turns the same letter into None in
    // the rows below.
    QTest::newRow("Ctrl+C on the keypad flag")
        << int(Qt::Key_C) << (ctrl | int(Qt::KeypadModifier)) << int(AllocationKey::Copy);
    QTest::newRow("Ctrl+Shift+C") << int(Qt::Key_C) << (ctrl | shift) << int(AllocationKey::None);
    QTest::newRow("Ctrl+Shift+V") << int(Qt::Key_V) << (ctrl | shift) << int(AllocationKey::None);
    QTest::newRow("Ctrl+Alt+X") << int(Qt::Key_X) << (ctrl | alt) << int(AllocationKey::None);
    QTest::newRow("C alone") << int(Qt::Key_C) << 0 << int(AllocationKey::None);
    QTest::newRow("Delete") << int(Qt::Key_Delete) << 0 << int(AllocationKey::Clear);
    // Delete and the Enter keys are recognised with a modifier held too, unlike the letters, which
    // need Ctrl.
    QTest::newRow("Shift+Delete") << int(Qt::Key_Delete) << shift << int(AllocationKey::Clear);
    QTest::newRow("Enter") << int(Qt::Key_Return) << 0 << int(AllocationKey::Edit);
    QTest::newRow("keypad Enter with Ctrl")
        << int(Qt::Key_Enter) << (ctrl | int(Qt::KeypadModifier)) << int(AllocationKey::Edit);
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0 << int(AllocationKey::None);
    QTest::newRow("Ctrl+Insert") << int(Qt::Key_Insert) << ctrl << int(AllocationKey::None);
}

void TestAllocationClipboard::keys() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, action);
    QCOMPARE(int(allocationKey(key, Qt::KeyboardModifiers(modifiers))), action);
}

void TestAllocationClipboard::copyShowsInPanelCutDoesNot() {
    FakeMainWindow main;
    // Panel 3 starts with foreign text, so the later comparisons prove that it was overwritten.
    main.panels[3] = "earlier";
    AllocationClipboard clipboard;
    QVERIFY(clipboard.isEmpty());

    clipboard.copy("O'Neill \"HQ\"");
    QCOMPARE(clipboard.text(), QString("O'Neill \"HQ\""));
    QCOMPARE(main.panels[3], QString("O'Neill \"HQ\""));

    // After a cut the two differ: the clipboard holds the new text while panel 3 keeps what the
    // last copy put there.
    clipboard.cut("Elosztó hálózat");
    QCOMPARE(clipboard.text(), QString("Elosztó hálózat"));
    QCOMPARE(main.panels[3], QString("O'Neill \"HQ\""));

    clipboard.copy("not allocated");
    QCOMPARE(main.panels[3], QString("not allocated"));

    clipboard.clear();
    QVERIFY(clipboard.isEmpty());
    QCOMPARE(main.panels[3], QString());
    QVERIFY(main.panels[2].isEmpty() && main.panels[1].isEmpty());
}

void TestAllocationClipboard::withoutMainWindow() {
    // The clipboard must hold its text by itself here; this check fails if the window of the slot
    // before were still registered.
    QVERIFY(mainWindow() == nullptr);
    AllocationClipboard clipboard;
    clipboard.copy("Pump station");
    QCOMPARE(clipboard.text(), QString("Pump station"));
    clipboard.clear();
    QVERIFY(clipboard.isEmpty());
}

QTEST_MAIN(TestAllocationClipboard)
#include "tst_allocsubsys_clipboard.moc"
