#include "platform/db/Database.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Twips.h"
#include "UserInput.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <stdexcept>

using ui::Grid;
using ui::GridTable;

namespace {

GridTable table(int rows, int cols = 2) {
    GridTable t;
    for (int c = 1; c <= cols; ++c)
        t.headings << QStringLiteral("h%1").arg(c);
    for (int r = 1; r <= rows; ++r) {
        QStringList row;
        for (int c = 1; c <= cols; ++c)
            row << QStringLiteral("%1/%2").arg(r).arg(c);
        t.rows << row;
    }
    return t;
}

// The grid's texts row by row, the fixed row and column included.
QStringList cellsOf(const Grid& grid) {
    QStringList out;
    for (int r = 0; r < grid.rows(); ++r) {
        QStringList row;
        for (int c = 0; c < grid.cols(); ++c)
            row << grid.textMatrix(r, c);
        out << row.join(u'|');
    }
    return out;
}

struct Signals {
    explicit Signals(Grid& g)
        : moved(&g, &Grid::selectionChanged), clicks(&g, &Grid::clicked), doubles(&g, &Grid::doubleClicked),
          presses(&g, &Grid::keyPressed), releases(&g, &Grid::keyReleased), focus(&g, &Grid::focusReceived) {}
    QSignalSpy moved, clicks, doubles, presses, releases, focus;
};

} // namespace

class TestGrid : public QObject {
    Q_OBJECT

private slots:
    void loadsQueryWithItsColumnNames();
    void valuesShowAsTheirTexts();
    void loadIsOneReset();
    void queryRowsReadInAnyOrderAndChanged();
    void modelPassesQtsTester();
    void fillsRowByRow();
    void loadedCellsChangeOnlyInTheGrid();
    void widthsInTwips_data();
    void widthsInTwips();
    void hiddenColumnsStayHiddenAcrossLoads();
    void movingTheCurrentCellScrollsRowsOnly();
    void currentCellAcrossLoads_data();
    void currentCellAcrossLoads();
    void userMovesAreSignalledCodeMovesAreNot();
    void focusKeepsTheHeadingRowCurrent();
    void gridFollowsItsWindowsActivation_data();
    void gridFollowsItsWindowsActivation();
    void clickAfterTheWheelSelectsTheRowUnderThePointer_data();
    void clickAfterTheWheelSelectsTheRowUnderThePointer();
    void keysReachTheStep();
    void releaseWithoutPressIsNotReported();
    void enterDoesNotPressTheWindowsDefaultButton();
    void cellsOutOfRangeThrow();
};

void TestGrid::loadsQueryWithItsColumnNames() {
    QTemporaryDir dir;
    auto db = db::Database::create(dir.filePath(QStringLiteral("g.db")));
    db->executeRaw(QStringLiteral("create table T (id integer, name text, place text)"));
    db->executeRaw(QStringLiteral("insert into T values (2, 'Béka', null), (1, 'O''Brien', 'Pécs')"));

    Grid grid;
    grid.load(db->openRecordset(QStringLiteral(" select id, name as nome , place from T where id > ? order by name "), {0}));
    QCOMPARE(grid.rows(), 3);
    QCOMPARE(grid.cols(), 4);
    QCOMPARE(cellsOf(grid), (QStringList{"|id|nome|place", "|2|Béka|", "|1|O'Brien|Pécs"}));
    QCOMPARE(grid.view()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("nome"));
    // The row-selector column is hidden.
    QCOMPARE(grid.colWidth(0), 0);
    QVERIFY(grid.view()->verticalHeader()->isHidden());

    // A query without rows leaves the heading row alone.
    grid.load(db->openRecordset(QStringLiteral("select name, place from T where id > 5")));
    QCOMPARE(cellsOf(grid), QStringList{"|name|place"});
    QCOMPARE(grid.row(), 0);
}

// Each value shows as its text, whatever came in the rows before it in the same column: a key
// every row repeats, a number that changes and comes back, numbers, nulls and texts mixed.
void TestGrid::valuesShowAsTheirTexts() {
    QTemporaryDir dir;
    auto db = db::Database::create(dir.filePath(QStringLiteral("v.db")));
    db->executeRaw(QStringLiteral("create table V (n integer primary key, k, v)"));
    db->executeRaw(QStringLiteral("insert into V (k, v) values (1, 5), (1, 5), (1, -7), (1, 5), (2, null), "
                                  "(2, 2.5), (2, 'x'), (2, 5), (2, 9007199254740993), (2, '5'), (2, 0)"));
    Grid grid;
    grid.load(db->openRecordset(QStringLiteral("select k, v from V order by n")));
    QStringList texts;
    for (int r = 1; r < grid.rows(); ++r)
        texts << grid.textMatrix(r, 1) + u'|' + grid.textMatrix(r, 2);
    QCOMPARE(texts, (QStringList{"1|5", "1|5", "1|-7", "1|5", "2|", "2|2.5", "2|x", "2|5", "2|9007199254740993",
                                 "2|5", "2|0"}));
}

// A query's rows become texts as they are read: read from the last row up, written into before
// they were read, and kept as the grid is narrowed, widened or cut short, under Qt's model checks.
void TestGrid::queryRowsReadInAnyOrderAndChanged() {
    QTemporaryDir dir;
    auto db = db::Database::create(dir.filePath(QStringLiteral("q.db")));
    db->executeRaw(QStringLiteral("create table Q (n integer primary key, a, b)"));
    db->executeRaw(QStringLiteral("insert into Q (a, b) values ('Árvíz', 1), ('b2', null), ('c3', 3), ('d4', 4), ('e5', 5)"));
    Grid grid;
    QAbstractItemModelTester tester(grid.view()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    grid.load(db->openRecordset(QStringLiteral("select a, b from Q order by n")));
    QCOMPARE(grid.textMatrix(5, 2), QStringLiteral("5"));
    QCOMPARE(grid.view()->model()->data(grid.view()->model()->index(3, 0)).toString(), QStringLiteral("d4"));
    QCOMPARE(grid.textMatrix(1, 1), QStringLiteral("Árvíz"));
    grid.setTextMatrix(3, 1, QStringLiteral("changed"));
    grid.setTextMatrix(2, 0, QStringLiteral("row 2"));
    QCOMPARE(cellsOf(grid), (QStringList{"|a|b", "|Árvíz|1", "row 2|b2|", "|changed|3", "|d4|4", "|e5|5"}));

    grid.load(db->openRecordset(QStringLiteral("select a, b from Q order by n desc")));
    grid.setTextMatrix(4, 2, QStringLiteral("x"));
    grid.setCols(4);
    grid.setTextMatrix(1, 3, QStringLiteral("new"));
    grid.setRows(5);
    QCOMPARE(cellsOf(grid), (QStringList{"|a|b|", "|e5|5|new", "|d4|4|", "|c3|3|", "|b2|x|"}));
    grid.setCols(2);
    grid.setRows(7);
    QCOMPARE(cellsOf(grid), (QStringList{"|a", "|e5", "|d4", "|c3", "|b2", "|", "|"}));

    // A query without rows leaves the heading row alone; a table loaded after a query shows.
    grid.load(db->openRecordset(QStringLiteral("select b as none from Q where n > 9")));
    QCOMPARE(cellsOf(grid), QStringList{"|none"});
    grid.load(table(1, 1));
    QCOMPARE(cellsOf(grid), (QStringList{"|h1", "|1/1"}));
}

void TestGrid::loadIsOneReset() {
    Grid grid;
    QSignalSpy resets(grid.view()->model(), &QAbstractItemModel::modelReset);
    QSignalSpy inserts(grid.view()->model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy changes(grid.view()->model(), &QAbstractItemModel::dataChanged);
    grid.load(table(5000, 4));
    QCOMPARE(resets.count(), 1);
    QCOMPARE(inserts.count() + changes.count(), 0);
    QCOMPARE(grid.rows(), 5001);
    QCOMPARE(grid.textMatrix(5000, 4), QStringLiteral("5000/4"));
    QCOMPARE(grid.view()->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
}

// Qt's own checks of a model, over every way the grid's cells change.
void TestGrid::modelPassesQtsTester() {
    Grid grid;
    QAbstractItemModelTester tester(grid.view()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    grid.load(table(5, 3));
    grid.setCurrentCell(4, 2);
    grid.load(table(2, 2)); // fewer rows and columns
    grid.load(table(8, 4)); // more
    grid.setTextMatrix(0, 0, QStringLiteral("corner"));
    grid.setTextMatrix(0, 2, QStringLiteral("heading"));
    grid.setTextMatrix(3, 0, QStringLiteral("row heading"));
    grid.setTextMatrix(3, 3, QStringLiteral("cell"));
    grid.load(GridTable{}); // cleared: no column, no row
    grid.setHeadings({QStringLiteral("Element"), QStringLiteral("Module")}); // headings only
    grid.setTextMatrix(0, 0, QString());
    grid.setRows(3);
    grid.setCols(2);
    grid.setRows(1);
    QCOMPARE(grid.rows(), 1);
    QCOMPARE(grid.textMatrix(0, 1), QStringLiteral("Element"));
}

// A loaded table is the grid's own: writing cells, widening and narrowing the grid change the
// grid only, never the caller's table, and the cells loaded stay where they were.
void TestGrid::loadedCellsChangeOnlyInTheGrid() {
    const GridTable loaded = table(3, 2);
    const GridTable before = loaded;
    Grid grid;
    grid.load(loaded);
    grid.setTextMatrix(2, 1, QStringLiteral("changed"));
    grid.setTextMatrix(0, 2, QStringLiteral("heading"));
    grid.setTextMatrix(3, 0, QStringLiteral("row 3"));
    grid.setCols(4);
    grid.setTextMatrix(1, 3, QStringLiteral("new"));
    QCOMPARE(cellsOf(grid), (QStringList{"|h1|heading|", "|1/1|1/2|new", "|changed|2/2|", "row 3|3/1|3/2|"}));
    grid.setCols(2);
    grid.setRows(5);
    QCOMPARE(cellsOf(grid), (QStringList{"|h1", "|1/1", "|changed", "row 3|3/1", "|"}));
    QCOMPARE(loaded.headings, before.headings);
    QCOMPARE(loaded.rows, before.rows);

    // A row shorter than the headings shows empty cells at its end.
    GridTable ragged = table(2, 3);
    ragged.rows[1].resize(1);
    grid.load(ragged);
    QCOMPARE(cellsOf(grid), (QStringList{"|h1|h2|h3", "|1/1|1/2|1/3", "|2/1||"}));
    grid.setTextMatrix(2, 3, QStringLiteral("end"));
    QCOMPARE(grid.textMatrix(2, 3), QStringLiteral("end"));
    QCOMPARE(grid.textMatrix(2, 2), QString());
}

void TestGrid::fillsRowByRow() {
    Grid grid;
    grid.setCols(3);
    grid.setHeadings({QStringLiteral("Element"), QStringLiteral("Module")});
    grid.setRows(3);
    grid.setTextMatrix(1, 1, QStringLiteral("F1"));
    grid.setTextMatrix(1, 2, QStringLiteral("not allocated"));
    grid.setTextMatrix(2, 1, QStringLiteral("D2"));
    grid.setCurrentCell(grid.rows() - 1, 2);
    QCOMPARE(cellsOf(grid), (QStringList{"|Element|Module", "|F1|not allocated", "|D2|"}));
    QCOMPARE(grid.view()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Module"));
    QCOMPARE(grid.view()->model()->data(grid.view()->model()->index(0, 1)).toString(), QStringLiteral("not allocated"));
    QCOMPARE(grid.text(), QString());

    // Shrinking keeps the remaining cells and the current cell inside the grid.
    grid.setRows(2);
    QCOMPARE(cellsOf(grid), (QStringList{"|Element|Module", "|F1|not allocated"}));
    QCOMPARE(grid.row(), 1);
    QCOMPARE(grid.text(), QStringLiteral("not allocated"));
}

void TestGrid::widthsInTwips_data() {
    QTest::addColumn<double>("twips");
    QTest::addColumn<int>("stored");

    QTest::newRow("whole") << 2000.0 << 2000;
    QTest::newRow("half goes up to the even neighbour") << (5655.0 - 100) / 2 << 2778; // 2777.5
    QTest::newRow("half goes down to the even neighbour") << (5653.0 - 100) / 2 << 2776; // 2776.5
    QTest::newRow("small half") << 2.5 << 2;
    QTest::newRow("not a half rounds to nearest") << 6015.0 / 7 << 859; // 859.28...
    QTest::newRow("zero hides") << 0.0 << 0;
}

void TestGrid::widthsInTwips() {
    QFETCH(double, twips);
    QFETCH(int, stored);
    Grid grid;
    grid.load(table(2, 3));
    grid.setColWidth(2, twips);
    QCOMPARE(grid.colWidth(2), stored);
    QCOMPARE(grid.view()->isColumnHidden(1), stored == 0);
    if (stored > 0)
        QCOMPARE(grid.view()->columnWidth(1), ui::twipsToPixelsX(stored));
}

void TestGrid::hiddenColumnsStayHiddenAcrossLoads() {
    Grid grid;
    grid.load(table(3, 4));
    grid.setColWidth(1, 0);
    grid.setColWidth(2, 0);
    grid.setColWidth(3, 3000);
    grid.load(table(5, 4));
    QVERIFY(grid.view()->isColumnHidden(0));
    QVERIFY(grid.view()->isColumnHidden(1));
    QVERIFY(!grid.view()->isColumnHidden(2));
    QCOMPARE(grid.colWidth(3), 3000);
    QCOMPARE(grid.view()->columnWidth(2), ui::twipsToPixelsX(3000));
    // The hidden key column is still read.
    QCOMPARE(grid.textMatrix(4, 1), QStringLiteral("4/1"));
}

// Columns a little wider than the room beside the scroll bar: a move to the last column, by code or
// by the keys, keeps the first column in sight, and a move down many rows still shows the row.
void TestGrid::movingTheCurrentCellScrollsRowsOnly() {
    Grid grid;
    grid.resize(300, 200);
    grid.load(table(100, 2));
    grid.setColWidth(0, 0);
    grid.setColWidth(1, ui::pixelsToTwipsX(150));
    grid.setColWidth(2, ui::pixelsToTwipsX(150));
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QTableView* view = grid.view();
    QVERIFY(view->horizontalScrollBar()->maximum() > 0);

    grid.setCurrentCell(1, 2);
    QCOMPARE(view->horizontalScrollBar()->value(), 0);
    QCOMPARE(input::focus(view), view);
    input::click(Qt::Key_Right);
    input::click(Qt::Key_End);
    QCOMPARE(view->horizontalScrollBar()->value(), 0);

    grid.setCurrentCell(90, 2);
    QCOMPARE(view->horizontalScrollBar()->value(), 0);
    QVERIFY(view->viewport()->rect().intersects(view->visualRect(view->model()->index(89, 1))));
}

void TestGrid::currentCellAcrossLoads_data() {
    QTest::addColumn<int>("rowsBefore");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("rowsAfter");
    QTest::addColumn<int>("colsAfter");
    QTest::addColumn<int>("expectedRow");
    QTest::addColumn<int>("expectedCol");

    QTest::newRow("kept when it still exists") << 5 << 3 << 2 << 6 << 3 << 3 << 2;
    QTest::newRow("last row deleted: moves to the new last row") << 5 << 5 << 3 << 4 << 3 << 4 << 3;
    QTest::newRow("far beyond the end") << 50 << 40 << 1 << 2 << 3 << 2 << 1;
    QTest::newRow("heading row stays current") << 5 << 0 << 2 << 5 << 3 << 0 << 2;
    QTest::newRow("every row gone: heading row") << 3 << 2 << 2 << 0 << 3 << 0 << 2;
    QTest::newRow("fewer columns") << 3 << 2 << 3 << 3 << 2 << 2 << 2;
}

void TestGrid::currentCellAcrossLoads() {
    QFETCH(int, rowsBefore);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(int, rowsAfter);
    QFETCH(int, colsAfter);
    QFETCH(int, expectedRow);
    QFETCH(int, expectedCol);

    Grid grid;
    grid.load(table(rowsBefore, 3));
    grid.setCurrentCell(row, col);
    Signals s(grid);
    grid.load(table(rowsAfter, colsAfter));
    QCOMPARE(grid.row(), expectedRow);
    QCOMPARE(grid.col(), expectedCol);
    QCOMPARE(s.moved.count(), 0);
    // The view shows the same current row.
    const QModelIndex current = grid.view()->currentIndex();
    QCOMPARE(current.isValid() ? current.row() + 1 : 0, expectedRow);
    if (expectedRow > 0)
        QVERIFY(grid.view()->selectionModel()->isRowSelected(expectedRow - 1, {}));
}

void TestGrid::userMovesAreSignalledCodeMovesAreNot() {
    Grid grid;
    grid.resize(400, 300);
    grid.load(table(6, 3));
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    Signals s(grid);

    grid.setCurrentCell(2, 1);
    grid.setRow(3);
    grid.setCol(3);
    QCOMPARE(s.moved.count(), 0);
    QCOMPARE(grid.text(), QStringLiteral("3/3"));

    // The handler of a click sees the clicked cell as current.
    int rowSeen = -1;
    connect(&grid, &Grid::clicked, this, [&] { rowSeen = grid.row(); });
    input::clickCell(grid, 5, 2);
    QCOMPARE(rowSeen, 5);
    QCOMPARE(grid.col(), 2);
    QCOMPARE(s.moved.count(), 1);
    QCOMPARE(s.clicks.count(), 1);

    QCOMPARE(input::focused(), grid.view()); // the click gave the grid the focus
    input::click(Qt::Key_Up);
    QCOMPARE(grid.row(), 4);
    QCOMPARE(s.moved.count(), 2);

    input::doubleClickCell(grid, 2, 3);
    QCOMPARE(s.doubles.count(), 1);
    QCOMPARE(grid.row(), 2);
    QCOMPARE(grid.col(), 3);

    // Typing letters does not search the rows.
    input::click(Qt::Key_6);
    QCOMPARE(grid.row(), 2);
}

void TestGrid::gridFollowsItsWindowsActivation_data() {
    QTest::addColumn<bool>("differ");
    QTest::addColumn<bool>("focused");
    QTest::newRow("inactive colours differ, grid focused") << true << true;
    QTest::newRow("inactive colours differ, a button focused") << true << false;
    QTest::newRow("the same colours, grid focused") << false << true;
    QTest::newRow("the same colours, a button focused") << false << false;
}

// The grid shows its window's state as the screen shows it, as the window is deactivated (another
// window taking the activation) and activated again: the room below the rows in the state's
// background colour, the current row in the selection colours of an active window only while the
// grid holds the focus in it.
void TestGrid::gridFollowsItsWindowsActivation() {
    QFETCH(bool, differ);
    QFETCH(bool, focused);
    const QColor blue(0, 0, 200), red(200, 0, 0), white(255, 255, 255), grey(160, 160, 160);
    const QColor inactiveSelection = differ ? red : blue;
    const QColor inactiveBackground = differ ? grey : white;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* button = new QPushButton(QStringLiteral("x"), &window);
    auto* grid = new Grid(&window);
    layout->addWidget(button);
    layout->addWidget(grid);
    QPalette colours = grid->palette();
    colours.setColor(QPalette::Active, QPalette::Highlight, blue);
    colours.setColor(QPalette::Inactive, QPalette::Highlight, inactiveSelection);
    colours.setColor(QPalette::Active, QPalette::Base, white);
    colours.setColor(QPalette::Inactive, QPalette::Base, inactiveBackground);
    grid->setPalette(colours);
    window.resize(300, 300);
    grid->load(table(3));
    grid->setColWidth(1, 1500);
    grid->setCurrentCell(2, 1);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWidget* holder = focused ? static_cast<QWidget*>(grid) : button;
    QVERIFY(input::focus(holder) != nullptr);
    QWidget other;
    other.resize(100, 100);
    const QRect cell = grid->cellRect(2, 1);
    const QPoint row = cell.center() - QPoint(cell.width() / 4, 0);
    const QPoint below(5, grid->viewport()->height() - 5);
    const auto shown = [&](const QPoint& inViewport) {
        QCoreApplication::processEvents();
        const QImage screen = window.screen()->grabWindow(window.winId()).toImage();
        return screen.pixelColor(grid->viewport()->mapTo(&window, inViewport));
    };
    QCOMPARE(shown(row), focused ? blue : inactiveSelection);
    QCOMPARE(shown(below), white);
    other.show();
    input::activate(&other);
    QCOMPARE(shown(row), inactiveSelection);
    QCOMPARE(shown(below), inactiveBackground);
    input::activate(holder);
    QCOMPARE(shown(row), focused ? blue : inactiveSelection);
    QCOMPARE(shown(below), white);
}

void TestGrid::focusKeepsTheHeadingRowCurrent() {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* before = new QPushButton(QStringLiteral("x"), &window);
    auto* grid = new Grid(&window);
    layout->addWidget(before);
    layout->addWidget(grid);
    grid->load(table(3));
    grid->setRow(0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Signals s(*grid);
    QCOMPARE(input::focus(before), before);
    input::click(Qt::Key_Tab);
    QCOMPARE(input::focused(), grid->view());
    QCOMPARE(s.focus.count(), 1);
    QCOMPARE(grid->row(), 0);
    QCOMPARE(s.moved.count(), 0);
}

// A window with two grids and a button: the user scrolls one grid with the wheel while the other
// grid or the button has the focus, then clicks a row of it. The press selects the row under the pointer; taking the focus does not jump
// the grid back to its old current row first.
void TestGrid::clickAfterTheWheelSelectsTheRowUnderThePointer_data() {
    QTest::addColumn<int>("currentRow"); // the clicked grid's current row before the wheel
    QTest::addColumn<int>("notches");    // wheel notches down
    QTest::addColumn<int>("rowsBelowTop"); // the clicked row, counted from the first one in sight
    QTest::addColumn<bool>("otherIsButton"); // the focus is on a button beside the grid, not a grid

    QTest::newRow("current row scrolled out above") << 1 << 10 << 3 << false;
    QTest::newRow("current row scrolled out below") << 95 << -12 << 2 << false;
    QTest::newRow("heading row current") << 0 << 8 << 4 << false;
    QTest::newRow("a button had the focus") << 1 << 10 << 3 << true;
}

void TestGrid::clickAfterTheWheelSelectsTheRowUnderThePointer() {
    QFETCH(int, currentRow);
    QFETCH(int, notches);
    QFETCH(int, rowsBelowTop);
    QFETCH(bool, otherIsButton);

    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* otherGrid = new Grid(&window);
    auto* button = new QPushButton(QStringLiteral("&OK"), &window);
    auto* grid = new Grid(&window);
    layout->addWidget(otherGrid);
    layout->addWidget(button);
    layout->addWidget(grid);
    otherGrid->load(table(5));
    grid->load(table(100));
    QWidget* other = otherIsButton ? static_cast<QWidget*>(button) : otherGrid->view();
    window.resize(600, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The scroll bar up or down first, as an earlier look at the grid left it.
    if (currentRow > 50)
        grid->setCurrentCell(100, 1);
    grid->setCurrentCell(currentRow, 1);
    QVERIFY(input::focus(other) == other);

    QScrollBar* bar = grid->view()->verticalScrollBar();
    const int before = bar->value();
    input::wheel(grid->viewport(), -notches);
    const int scrolled = bar->value();
    QVERIFY(scrolled != before);
    QCOMPARE(input::focused(), other); // the wheel leaves the focus where it was
    const int target = grid->view()->rowAt(0) + 1 + rowsBelowTop;
    QVERIFY(target != currentRow);
    Signals s(*grid);
    input::clickCell(*grid, target, 1);
    QCOMPARE(input::focused(), grid->view());
    QCOMPARE(bar->value(), scrolled);
    QCOMPARE(grid->row(), target);
    QCOMPARE(grid->text(), QStringLiteral("%1/1").arg(target));
    QCOMPARE(s.focus.count(), 1);
    QCOMPARE(s.moved.count(), 1);
    QCOMPARE(s.clicks.count(), 1);
}

void TestGrid::keysReachTheStep() {
    Grid grid;
    grid.load(table(3));
    grid.setCurrentCell(1, 1);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QCOMPARE(input::focus(&grid), grid.view());
    Signals s(grid);
    input::click(Qt::Key_Delete);
    input::click(Qt::Key_C, Qt::ControlModifier);
    input::click(Qt::Key_Enter, Qt::KeypadModifier);
    // The modifier keys come as keys of their own, as a step's key handler sees them.
    QStringList released;
    for (const QList<QVariant>& args : std::as_const(s.releases))
        released << QStringLiteral("%1/%2").arg(args.at(0).toInt()).arg(args.at(1).value<Qt::KeyboardModifiers>().toInt());
    QCOMPARE(released, (QStringList{QStringLiteral("%1/0").arg(int(Qt::Key_Delete)),
                                    QStringLiteral("%1/%2").arg(int(Qt::Key_C)).arg(int(Qt::ControlModifier)),
                                    QStringLiteral("%1/0").arg(int(Qt::Key_Control)),
                                    QStringLiteral("%1/0").arg(int(Qt::Key_Enter))}));
    QCOMPARE(s.presses.count(), 4);
    QCOMPARE(grid.row(), 1); // none of them moved the current cell
}

void TestGrid::releaseWithoutPressIsNotReported() {
    // An Enter pressed in a dialog closes it; its release then lands on the grid.
    Grid grid;
    grid.load(table(3));
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QCOMPARE(input::focus(&grid), grid.view());
    Signals s(grid);
    input::release(Qt::Key_Return);
    QCOMPARE(s.releases.count(), 0);

    // Auto-repeat gives presses only; the one real release is reported once.
    input::press(Qt::Key_Insert);
    input::autoRepeat(Qt::Key_Insert);
    input::release(Qt::Key_Insert);
    QCOMPARE(s.presses.count(), 2);
    QCOMPARE(s.releases.count(), 1);
    input::release(Qt::Key_Insert);
    QCOMPARE(s.releases.count(), 1);
}

void TestGrid::enterDoesNotPressTheWindowsDefaultButton() {
    QDialog window;
    auto* layout = new QVBoxLayout(&window);
    auto* grid = new Grid(&window);
    auto* ok = new QPushButton(QStringLiteral("&OK"), &window);
    ok->setDefault(true);
    layout->addWidget(grid);
    layout->addWidget(ok);
    grid->load(table(2));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(input::focus(grid), grid->view());
    QSignalSpy okClicks(ok, &QPushButton::clicked);
    QSignalSpy releases(grid, &Grid::keyReleased);
    input::click(Qt::Key_Return);
    QCOMPARE(okClicks.count(), 0);
    QCOMPARE(releases.count(), 1);
}

void TestGrid::cellsOutOfRangeThrow() {
    Grid grid;
    grid.load(table(2, 2));
    grid.setCurrentCell(1, 2);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, grid.textMatrix(3, 1));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, grid.setTextMatrix(1, 3, QString()));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, grid.setRow(-1));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, grid.setColWidth(3, 100));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, grid.setRows(0));
    QCOMPARE(grid.row(), 1);
    QCOMPARE(grid.col(), 2);
}

QTEST_MAIN(TestGrid)
#include "tst_grid.moc"
