#include "platform/ui/TextView.h"
#include "UserInput.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTest>

using ui::TextView;

namespace {

// A view shown with a fixed-pitch font, focused, large enough for a few short lines.
struct ShownView {
    ShownView() {
        QFont mono(QStringLiteral("Courier"));
        mono.setStyleHint(QFont::TypeWriter);
        mono.setFixedPitch(true);
        view.setFont(mono);
        view.resize(400, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(input::focus(&view));
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QVERIFY(input::focused());
        input::click(key, modifiers);
    }
    // Drags from one character to another (line and column, tabs expanded).
    void drag(int fromLine, int fromColumn, int toLine, int toColumn) {
        const QPoint half(0, view.fontMetrics().height() / 2);
        input::drag(view.viewport(), view.pointOf(fromLine, fromColumn) + half, view.pointOf(toLine, toColumn) + half);
    }
    TextView view;
};

} // namespace

class TestTextView : public QObject {
    Q_OBJECT

private slots:
    void linesAndLineEnds_data();
    void linesAndLineEnds();
    void tabsGoToTheNextStop();
    void mouseSelectionIsCopiedWithLfEnds();
    void keysSelectAndCopy();
    void typingChangesNothing();
    void longLinesScrollInsteadOfWrapping();
    void widthIsTheLongestLineWithTabsExpanded_data();
    void widthIsTheLongestLineWithTabsExpanded();
};

void TestTextView::linesAndLineEnds_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("CR LF") << "one\r\ntwo\r\n" << QStringList{"one", "two", ""};
    QTest::newRow("LF") << "one\ntwo" << QStringList{"one", "two"};
    QTest::newRow("mixed, empty lines") << "\r\n\na\rb\r\n" << QStringList{"", "", "a\rb", ""};
    QTest::newRow("empty") << "" << QStringList{""};
}

void TestTextView::linesAndLineEnds() {
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    TextView view;
    view.setPlainText(text);
    QStringList shown;
    for (int i = 0; i < view.lineCount(); ++i)
        shown << view.line(i);
    QCOMPARE(shown, lines);
    QCOMPARE(view.toPlainText(), QString(text).replace("\r\n", "\n"));
}

void TestTextView::tabsGoToTheNextStop() {
    ShownView shown;
    TextView& view = shown.view;
    view.setPlainText("a\tb\r\n\tc\r\nabcdefgh\tX");
    // "b" stands in column 8, as does the "c" after a lone tab; after 8 letters a tab runs to 16.
    QCOMPARE(view.positionAt(view.pointOf(0, 8) + QPoint(1, 1)), qsizetype(2));
    QCOMPARE(view.positionAt(view.pointOf(1, 8) + QPoint(1, 1)), qsizetype(6));
    QCOMPARE(view.positionAt(view.pointOf(2, 16) + QPoint(1, 1)), qsizetype(9 + 9));
    view.setTabColumns(4);
    QCOMPARE(view.positionAt(view.pointOf(0, 4) + QPoint(1, 1)), qsizetype(2));
}

void TestTextView::mouseSelectionIsCopiedWithLfEnds() {
    ShownView shown;
    TextView& view = shown.view;
    view.setPlainText("first line\r\nsecond\tline\r\nthird");
    shown.drag(0, 6, 1, 6);
    QCOMPARE(view.selectedText(), QString("line\nsecond"));
    shown.press(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("line\nsecond"));
    // Shift and a click extend the selection from where it began.
    const QPoint half(0, view.fontMetrics().height() / 2);
    input::clickAt(view.viewport(), view.pointOf(2, 3) + half, Qt::ShiftModifier);
    QCOMPARE(view.selectedText(), QString("line\nsecond\tline\nthi"));
    // A plain click drops the selection.
    input::clickAt(view.viewport(), view.pointOf(2, 3) + half);
    QCOMPARE(view.selectedText(), QString());
}

void TestTextView::keysSelectAndCopy() {
    ShownView shown;
    TextView& view = shown.view;
    view.setPlainText("ab\r\ncd\r\n");
    shown.press(Qt::Key_Right);
    shown.press(Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(view.selectedText(), QString("b\nc"));
    shown.press(Qt::Key_End, Qt::ShiftModifier);
    QCOMPARE(view.selectedText(), QString("b\ncd"));
    shown.press(Qt::Key_Right, Qt::ShiftModifier); // over the line end, CR LF as one
    QCOMPARE(view.selectedText(), QString("b\ncd\n"));
    shown.press(Qt::Key_Home);
    QCOMPARE(view.selectedText(), QString());
    shown.press(Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(view.selectedText(), QString("ab\ncd\n"));
    shown.press(Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("ab\ncd\n"));
}

void TestTextView::typingChangesNothing() {
    ShownView shown;
    TextView& view = shown.view;
    view.setPlainText("kept");
    shown.press(Qt::Key_X);
    shown.press(Qt::Key_Delete);
    shown.press(Qt::Key_Backspace);
    input::type("typed");
    QCOMPARE(view.toPlainText(), QString("kept"));
}

void TestTextView::longLinesScrollInsteadOfWrapping() {
    ShownView shown;
    TextView& view = shown.view;
    view.setPlainText(QString(500, u'x') + "\r\nshort");
    QCOMPARE(view.lineCount(), 2);
    QVERIFY(view.horizontalScrollBar()->maximum() > 0);
    // The end of the long line is reached by scrolling, and a new text starts at the left again.
    shown.press(Qt::Key_End);
    QVERIFY(view.horizontalScrollBar()->value() > 0);
    view.setPlainText("short");
    QCOMPARE(view.horizontalScrollBar()->value(), 0);
    QCOMPARE(view.horizontalScrollBar()->maximum(), 0);
}

void TestTextView::widthIsTheLongestLineWithTabsExpanded_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("columns");
    // Line ends and tabs at every place of a group of four characters, control characters that
    // are neither, a CR that ends no line, and letters outside Latin-1.
    QTest::newRow("tab at each place") << "\tx\r\na\tx\r\nab\tx\r\nabc\tx\r\nabcdefgh\tx" << 17;
    QTest::newRow("ends at each place") << "a\nab\nabc\nabcd\nabcde\nabcdef\r\nabcdefg\r\nab" << 7;
    QTest::newRow("longest last, no end") << "ab\r\nabcdefghijk" << 11;
    QTest::newRow("lone CR counts") << "abc\rd\r\nab\r" << 5;
    QTest::newRow("other controls") << QString("a\x01\x02\x08\x0b\x0c\tb\r\n") << 9;
    QTest::newRow("tabs in a row") << "\t\t\tx\r\n" << 25;
    QTest::newRow("beyond Latin-1") << QString::fromUtf8("한글\t한\r\nÁrvíz\t\t") << 16;
}

void TestTextView::widthIsTheLongestLineWithTabsExpanded() {
    QFETCH(QString, text);
    QFETCH(int, columns);
    // The view, narrower than any of the lines, scrolls as far as over a line of that many letters.
    ShownView shown;
    shown.view.resize(40, 200);
    shown.view.setPlainText(text);
    const int reach = shown.view.horizontalScrollBar()->maximum();
    shown.view.setPlainText(QString(columns, u'x') + "\r\n");
    QVERIFY(shown.view.horizontalScrollBar()->maximum() > 0);
    QCOMPARE(reach, shown.view.horizontalScrollBar()->maximum());
}

QTEST_MAIN(TestTextView)
#include "tst_textview.moc"
