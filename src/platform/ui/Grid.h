#pragma once

#include "platform/db/Value.h"
#include "platform/ui/GridTable.h"

#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QTableView;

namespace db {
class Recordset;
}

namespace ui {

class GridModel;
class GridView;

// The grid of the physical steps: a table of texts with one fixed heading row and one fixed
// row-selector column.
//
// - Cells are addressed as the steps address them: row 0 is the heading row, column 0 the fixed
//   row-selector column; the data start at row 1, column 1. rows() and cols() count the fixed
//   row and column, so an empty grid with three data columns has rows() 1 and cols() 4.
// - load() shows a GridTable, or the rows of a query as a record set, in one go: the headings
//   become row 0, the cells rows 1 and on. The view holds no data of its own and draws the rows
//   with uniform heights, and a query's rows become texts only as they are drawn or read, so
//   thousands of rows fill at once.
// - Row by row: setRows() / setCols() size the grid (new cells are empty) and setTextMatrix()
//   writes any cell, the headings included.
// - Column widths are in twips, rounded to whole twips with a half going to the even neighbour.
//   A width of 0 hides the column; the widths stay across loads. Column 0 is hidden (width 0)
//   unless a width is given to it.
// - The current cell (row(), col()) may lie in the heading row. Loading keeps it where it was,
//   moved back to the last row or column when the grid has become smaller. A fresh grid has only
//   its heading row, so its current cell is row 0, column 0 until a step moves it.
// - Cells cannot be typed into. The arrow keys, Page Up / Down, Home and End move the current
//   cell; Tab leaves the grid.
// - Taking the focus never scrolls the grid: a click selects the row under the pointer at the
//   press, wherever the user has scrolled the grid to (with the wheel, say) before.
//
// Signals, for the steps' handlers:
// - selectionChanged(): the user moved the current cell (mouse or keys). Code moving it fires
//   nothing.
// - clicked() / doubleClicked(): a user's click or double click on a data cell, after the current
//   cell has moved to it.
// - keyPressed() / keyReleased(): every key the grid receives with the modifiers held (the keypad
//   flag removed), so "Ctrl alone" is modifiers == Qt::ControlModifier. A release is reported only
//   for a key whose press the grid received too: an Enter whose press closed a dialog does not
//   reach the grid when it is released over it. Auto-repeated presses come as presses only.
// - focusReceived(): the grid got the keyboard focus.
//
// A row or column out of range throws std::runtime_error.
class Grid : public QWidget {
    Q_OBJECT
public:
    explicit Grid(QWidget* parent = nullptr);
    ~Grid() override;

    // Shows the table: row 0 takes its headings, rows 1 and on its rows.
    void load(const GridTable& table);
    // Shows a query's rows as a record set holds them (none deleted through it): row 0 takes its
    // column names, rows 1 and on its rows, a null as an empty text and a number as its decimal
    // text. A row's texts are made the first time one of its cells is drawn or read.
    void load(db::Recordset records);

    int rows() const;
    int cols() const;
    void setRows(int rows); // at least 1 (the heading row)
    void setCols(int cols); // at least 1 (the row-selector column)

    QString textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    // The data columns' headings (row 0 from column 1); the grid gets as many columns as given.
    void setHeadings(const QStringList& headings);

    int row() const { return row_; }
    int col() const { return col_; }
    void setRow(int row);
    void setCol(int col);
    void setCurrentCell(int row, int col);
    // The current cell's text.
    QString text() const { return textMatrix(row_, col_); }

    int colWidth(int col) const; // twips
    void setColWidth(int col, double twips);
    // The grid's own width in twips, for widths computed from it.
    int widthTwips() const;

    // A data cell's rectangle in viewport() coordinates, for driving the grid in tests.
    QRect cellRect(int row, int col) const;
    QWidget* viewport() const;
    // The table view inside (its model holds the cells from row 1, column 1 on).
    QTableView* view() const;

signals:
    void selectionChanged();
    void clicked();
    void doubleClicked();
    void keyPressed(int key, Qt::KeyboardModifiers modifiers);
    void keyReleased(int key, Qt::KeyboardModifiers modifiers);
    void focusReceived();

private:
    friend class GridView;
    // Puts new cells in (fill) as one change of the view, the current cell kept within them.
    void reload(const std::function<void()>& fill);
    void checkCell(int row, int col, const char* what) const;
    void clampCurrent();
    // Shows the current cell in the view; scroll brings it into sight (code moving it does).
    void showCurrent(bool scroll = true);
    void applyWidths();
    void userMoved(int row, int col);
    void keyDown(QKeyEvent* event);
    void keyUp(QKeyEvent* event);
    void focusLost();

    GridModel* model_ = nullptr;
    GridView* view_ = nullptr;
    int row_ = 0;
    int col_ = 0;
    std::vector<int> widths_; // twips, -1 for "as the view likes"
    QSet<int> pressedKeys_;
    bool syncing_ = false;
};

} // namespace ui
