#pragma once

#include <QAbstractScrollArea>
#include <QString>

#include <vector>

namespace ui {

// A read-only view of a long plain text, for a report of hundreds of thousands of lines: it keeps
// the text as it was handed over and where each line starts, and draws only the lines in sight,
// so showing a text costs one pass over it and little more memory than the text itself.
//
// - Lines end at LF or CR LF (the CR is not shown); a text ending in a line end has an empty last
//   line. Lines are never wrapped: the horizontal scroll bar reaches the longest one.
// - A tab moves to the next tab stop, every `tabColumns` columns. The font should be of fixed
//   pitch: columns are placed at equal steps of the width of a blank.
// - The user selects text with the mouse (a drag, or a click with Shift held to extend) and the
//   keys (Shift with the arrows, Home, End, Page Up and Page Down; Ctrl+A for all), and copies it
//   with Ctrl+C, Ctrl+Insert or the context menu. Copied text has LF line ends.
class TextView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TextView(QWidget* parent = nullptr);

    // Shows the text from its first line, with nothing selected.
    void setPlainText(QString text);
    void clear() { setPlainText(QString()); }
    // The text shown, with LF line ends.
    QString toPlainText() const;

    int lineCount() const { return static_cast<int>(starts_.size()); }
    // The text of a line (from 0) without its line end.
    QString line(int index) const;

    void setTabColumns(int columns);
    int tabColumns() const { return tabColumns_; }

    // The selection, with LF line ends; empty when nothing is selected.
    QString selectedText() const;
    void selectAll();
    // Puts the selection on the system clipboard (nothing happens when nothing is selected).
    void copy() const;

    // Where a character of the text stands in the viewport (its top left corner), and the place
    // in the text nearest a point of the viewport; places are counted over the whole text, line
    // ends included, as in the text given.
    QPoint pointOf(int line, int column) const;
    qsizetype positionAt(const QPoint& point) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    qsizetype lineEnd(int index) const; // the end of a line's text, its line end excluded
    int lineOf(qsizetype position) const;
    int columnOf(int line, qsizetype position) const; // in columns, tabs expanded
    qsizetype positionIn(int line, int column) const;
    QString expanded(int line) const; // the line with its tabs turned into blanks
    void moveCursor(qsizetype position, bool extend);
    void ensureVisible(qsizetype position);
    void updateScrollBars();
    int lineHeight() const;
    qreal columnWidth() const;
    int visibleLines() const;

    QString text_;
    std::vector<qsizetype> starts_; // where each line starts in text_
    int longestColumns_ = 0;
    int tabColumns_ = 8;
    qsizetype anchor_ = 0, cursor_ = 0; // the selection runs between them
};

} // namespace ui
