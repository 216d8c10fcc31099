/*
 * Shows a read-only plain text in a scrolling viewport, with a cursor, a selection and copying to
 * the clipboard. setPlainText() keeps the text as one string and records in starts_ where each
 * line begins; lines are cut out of the string when needed. Three measures are in play: positions
 * in text_, display columns with tabs expanded, and viewport pixels, and small helpers convert
 * between them. The selection is the span between anchor_ and cursor_, which may lie either way
 * round. Arrow keys and mouse drags go through moveCursor(), which clamps, scrolls and repaints.
 */
#include "platform/ui/TextView.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QtMath>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace ui {

namespace {

constexpr int kMargin = 4; // pixels left of the text and above its first line

// text_ keeps its CR LF pairs, and positions count both characters; they become LF only in texts
// handed out, which can therefore be shorter than the span they came from.
QString withLfEnds(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

TextView::TextView(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    // Even an empty view needs this call: it puts the first entry, 0, into starts_, and the line
    // lookups rely on there being at least one line.
    setPlainText(QString());
}

// Replaces the text and rebuilds what is derived from it: line starts, longest line and scroll
// ranges. Selection and scroll position return to the beginning, since old positions mean nothing
// in a new text.
void TextView::setPlainText(QString text) {
    text_ = std::move(text);
    // A text built by appending may hold up to twice its size; the view keeps only the text.
    text_.squeeze();
    starts_.clear();
    starts_.push_back(0);
    // Where the lines start, and how many columns the longest one takes, in one pass that looks
    // at four characters at a time: only a group holding a tab, a line end or another control
    // character below them is walked a character at a time.
    const char16_t* chars = reinterpret_cast<const char16_t*>(text_.constData());
    const qsizetype size = text_.size();
    qsizetype longest = 0;
    qsizetype lineStart = 0;
    qsizetype tabExtra = 0; // the columns the line's tabs add beyond one each
    auto endLine = [&](qsizetype end) {
        // A CR before the LF belongs to the line end and takes no column.
        if (end < size && end > lineStart && chars[end - 1] == u'\r')
            --end;
        longest = std::max(longest, end - lineStart + tabExtra);
    };
    // Subtracting 11 from a lane below 11 wraps round and sets its top bit; ~group drops lanes
    // whose top bit was set beforehand, as in characters from 0x8000 up. A borrow can also flag
    // the next lane, but only when the lower one is flagged itself, so a false hit costs no more
    // than a slow walk.
    constexpr quint64 kLanes = 0x0001000100010001ULL, kHighBits = 0x8000800080008000ULL;
    qsizetype i = 0;
    while (i < size) {
        if (i + 4 <= size) {
            quint64 group;
            std::memcpy(&group, chars + i, sizeof group);
            // No lane below 11 (TAB is 9, LF 10): nothing in these four characters to look at.
            if (((group - 11 * kLanes) & ~group & kHighBits) == 0) {
                i += 4;
                continue;
            }
        }
        for (const qsizetype stop = std::min(i + 4, size); i < stop; ++i) {
            if (chars[i] == u'\t') {
                const qsizetype column = i - lineStart + tabExtra;
                // The tab itself is already counted as one column by i - lineStart, hence the -1.
                // With tab stops every 8 columns, a tab at column 2 reaches column 8, takes 6
                // columns and adds 5 here.
                tabExtra += tabColumns_ - column % tabColumns_ - 1;
            } else if (chars[i] == u'\n') {
                endLine(i);
                lineStart = i + 1;
                tabExtra = 0;
                starts_.push_back(lineStart);
            }
        }
    }
    // The last line has no LF to close it. A CR at the very end of the text counts as a character
    // of that line, as it does in lineEnd().
    endLine(size);
    starts_.shrink_to_fit();
    longestColumns_ = static_cast<int>(std::min<qsizetype>(longest, INT_MAX));
    anchor_ = cursor_ = 0;
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    updateScrollBars();
    viewport()->update();
}

QString TextView::toPlainText() const {
    return withLfEnds(text_);
}

qsizetype TextView::lineEnd(int index) const {
    const auto next = static_cast<size_t>(index) + 1;
    if (next >= starts_.size())
        return text_.size();
    qsizetype end = starts_[next] - 1; // the LF
    if (end > starts_[static_cast<size_t>(index)] && text_[end - 1] == u'\r')
        --end;
    return end;
}

QString TextView::line(int index) const {
    if (index < 0 || index >= lineCount())
        return QString();
    const qsizetype start = starts_[static_cast<size_t>(index)];
    return text_.mid(start, lineEnd(index) - start);
}

void TextView::setTabColumns(int columns) {
    // The tab arithmetic takes remainders by this value, so anything below 1 is refused.
    if (columns < 1 || columns == tabColumns_)
        return;
    tabColumns_ = columns;
    // The longest line's width depends on the tab stops, so the text is scanned again; this also
    // drops the selection and scrolls back to the top.
    setPlainText(std::move(text_));
}

QString TextView::selectedText() const {
    const qsizetype from = std::min(anchor_, cursor_), to = std::max(anchor_, cursor_);
    return withLfEnds(text_.mid(from, to - from));
}

// Sets both ends directly, because moveCursor() would scroll the view to the end of the text.
void TextView::selectAll() {
    anchor_ = 0;
    cursor_ = text_.size();
    viewport()->update();
}

void TextView::copy() const {
    const QString selected = selectedText();
    if (!selected.isEmpty())
        QGuiApplication::clipboard()->setText(selected);
}

int TextView::lineOf(qsizetype position) const {
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), position);
    return static_cast<int>(after - starts_.begin()) - 1;
}

int TextView::columnOf(int line, qsizetype position) const {
    int column = 0;
    // A position between CR and LF is measured as the line's end.
    const qsizetype end = std::min(position, lineEnd(line));
    for (qsizetype i = starts_[static_cast<size_t>(line)]; i < end; ++i)
        column += text_[i] == u'\t' ? tabColumns_ - column % tabColumns_ : 1;
    return column;
}

qsizetype TextView::positionIn(int line, int column) const {
    // The character boundary nearest the column; a click inside a tab's span goes to the nearer
    // side of it.
    int at = 0;
    const qsizetype end = lineEnd(line);
    for (qsizetype i = starts_[static_cast<size_t>(line)]; i < end; ++i) {
        const int width = text_[i] == u'\t' ? tabColumns_ - at % tabColumns_ : 1;
        // With tab stops every 8, a tab at column 2 is 6 wide: columns 2 to 4 give the position
        // before it, 5 and up go past it. For an ordinary character the test holds only up to its
        // own column.
        if (column < at + (width + 1) / 2)
            return i;
        at += width;
    }
    return end;
}

// Uses the same tab rule as columnOf(), so that the drawn characters and the selection band line
// up; change them together.
QString TextView::expanded(int line) const {
    QString shown;
    const qsizetype end = lineEnd(line);
    for (qsizetype i = starts_[static_cast<size_t>(line)]; i < end; ++i) {
        if (text_[i] == u'\t')
            shown.append(QString(tabColumns_ - shown.size() % tabColumns_, u' '));
        else
            shown.append(text_[i]);
    }
    return shown;
}

int TextView::lineHeight() const {
    // At least 1, because visibleLines() and positionAt() divide by it.
    return std::max(1, fontMetrics().lineSpacing());
}

// A column is taken to be as wide as a blank, so clicks, selection bands and the horizontal range
// match the drawn text only in a fixed-pitch font.
qreal TextView::columnWidth() const {
    return std::max<qreal>(1.0, QFontMetricsF(font()).horizontalAdvance(u' '));
}

int TextView::visibleLines() const {
    return std::max(1, (viewport()->height() - kMargin) / lineHeight());
}

// The vertical scroll bar counts lines and the horizontal one pixels, which is why only the former
// is multiplied.
QPoint TextView::pointOf(int line, int column) const {
    const int x = kMargin + qRound(column * columnWidth()) - horizontalScrollBar()->value();
    const int y = kMargin + (line - verticalScrollBar()->value()) * lineHeight();
    return {x, y};
}

qsizetype TextView::positionAt(const QPoint& point) const {
    // A drag may leave the viewport, so the line is clamped to the text; a point above it still
    // gives an earlier line, which lets a drag scroll.
    const int line = std::clamp(verticalScrollBar()->value() + (point.y() - kMargin) / lineHeight(), 0,
                                lineCount() - 1);
    const qreal x = point.x() - kMargin + horizontalScrollBar()->value();
    // Rounds to the nearest column boundary: with columns 8 pixels wide, x = 11 gives column 1 and
    // x = 13 gives column 2.
    const int column = std::max(0, static_cast<int>(std::floor(x / columnWidth() + 0.5)));
    return positionIn(line, column);
}

void TextView::updateScrollBars() {
    QScrollBar* vertical = verticalScrollBar();
    // The value is the top line, and its maximum leaves the last page full: 100 lines with 30
    // visible scroll from 0 to 70.
    vertical->setRange(0, std::max(0, lineCount() - visibleLines()));
    vertical->setPageStep(visibleLines());
    vertical->setSingleStep(1);
    QScrollBar* horizontal = horizontalScrollBar();
    const int width = qCeil(longestColumns_ * columnWidth()) + 2 * kMargin;
    horizontal->setRange(0, std::max(0, width - viewport()->width()));
    horizontal->setPageStep(viewport()->width());
    horizontal->setSingleStep(qCeil(columnWidth()));
}

void TextView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.setFont(font());
    const QPalette& colours = palette();
    const int height = lineHeight();
    const int ascent = fontMetrics().ascent();
    const qsizetype from = std::min(anchor_, cursor_), to = std::max(anchor_, cursor_);
    const int first = verticalScrollBar()->value();
    // One line more than fits whole, so that a line cut off by the lower edge is drawn too.
    const int last = std::min(lineCount() - 1, first + visibleLines());
    for (int line = first; line <= last; ++line) {
        const QPoint origin = pointOf(line, 0);
        const QString shown = expanded(line);
        painter.setPen(colours.color(QPalette::Text));
        painter.drawText(origin.x(), origin.y() + ascent, shown);
        const qsizetype start = starts_[static_cast<size_t>(line)], end = lineEnd(line);
        // A selection that ends exactly at a line's start leaves that line unmarked.
        if (to <= start || from > end || from == to)
            continue;
        // The selected part of the line, with a blank's width more when it runs on past the line end.
        const int left = columnOf(line, std::max(from, start));
        const int right = columnOf(line, std::min(to, end)) + (to > end ? 1 : 0);
        const QRect band(pointOf(line, left), pointOf(line, right) + QPoint(0, height - 1));
        painter.fillRect(band, colours.brush(QPalette::Highlight));
        painter.save();
        painter.setClipRect(band);
        painter.setPen(colours.color(QPalette::HighlightedText));
        // The whole line is drawn again inside the clip, not just the selected part, so the
        // characters stay exactly where the first pass put them.
        painter.drawText(origin.x(), origin.y() + ascent, shown);
        painter.restore();
    }
}

void TextView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void TextView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    // Line height and column width follow the font, so the ranges change; longestColumns_ is
    // counted in columns and stays valid.
    if (event->type() == QEvent::FontChange)
        updateScrollBars();
}

// Clamping here lets callers pass a position one step outside the text. Without extend the anchor
// follows the cursor and the selection collapses.
void TextView::moveCursor(qsizetype position, bool extend) {
    cursor_ = std::clamp<qsizetype>(position, 0, text_.size());
    if (!extend)
        anchor_ = cursor_;
    ensureVisible(cursor_);
    viewport()->update();
}

void TextView::ensureVisible(qsizetype position) {
    const int line = lineOf(position);
    QScrollBar* vertical = verticalScrollBar();
    if (line < vertical->value())
        vertical->setValue(line);
    else if (line >= vertical->value() + visibleLines())
        vertical->setValue(line - visibleLines() + 1);
    QScrollBar* horizontal = horizontalScrollBar();
    const int x = qRound(columnOf(line, position) * columnWidth());
    const int width = viewport()->width() - 2 * kMargin;
    if (x < horizontal->value())
        horizontal->setValue(x);
    else if (x > horizontal->value() + width)
        horizontal->setValue(x - width);
}

void TextView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    moveCursor(positionAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
}

void TextView::mouseMoveEvent(QMouseEvent* event) {
    // The anchor stays where the press put it, so a drag grows or shrinks the selection from
    // there.
    if (event->buttons() & Qt::LeftButton)
        moveCursor(positionAt(event->position().toPoint()), true);
}

void TextView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // The word under the pointer: the run of letters and digits around it.
    const qsizetype at = positionAt(event->position().toPoint());
    const int line = lineOf(at);
    const qsizetype start = starts_[static_cast<size_t>(line)], end = lineEnd(line);
    qsizetype from = at, to = at;
    // Searching both ways from the nearest boundary finds the word even when the click falls on
    // the far half of its last letter. With no letter or digit on either side the selection ends
    // up empty.
    while (from > start && text_[from - 1].isLetterOrNumber())
        --from;
    while (to < end && text_[to].isLetterOrNumber())
        ++to;
    anchor_ = from;
    cursor_ = to;
    viewport()->update();
}

void TextView::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Copy || (event->key() == Qt::Key_Insert && event->modifiers() == Qt::ControlModifier)) {
        copy();
        return;
    }
    if (event == QKeySequence::SelectAll) {
        selectAll();
        return;
    }
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    const bool control = event->modifiers() & Qt::ControlModifier;
    const int line = lineOf(cursor_);
    // Measured in display columns, not characters, so that moving up or down stays in line
    // visually across tabs; a shorter line gives its end.
    const int column = columnOf(line, cursor_);
    auto toLine = [&](int target) {
        target = std::clamp(target, 0, lineCount() - 1);
        return positionIn(target, column);
    };
    switch (event->key()) {
    case Qt::Key_Left:
        // Steps over a CR LF pair as one, so the cursor does not stop between the two; at position
        // 0 the -1 is clamped by moveCursor().
        moveCursor(cursor_ > 0 && text_[cursor_ - 1] == u'\n' && cursor_ > 1 && text_[cursor_ - 2] == u'\r'
                       ? cursor_ - 2
                       : cursor_ - 1,
                   extend);
        break;
    case Qt::Key_Right:
        // At a line's end the next position is the following line's start, whether one or two
        // characters lie between.
        moveCursor(cursor_ == lineEnd(line) && line + 1 < lineCount() ? starts_[static_cast<size_t>(line) + 1]
                                                                       : cursor_ + 1,
                   extend);
        break;
    case Qt::Key_Up:
        moveCursor(toLine(line - 1), extend);
        break;
    case Qt::Key_Down:
        moveCursor(toLine(line + 1), extend);
        break;
    case Qt::Key_PageUp:
        moveCursor(toLine(line - visibleLines()), extend);
        break;
    case Qt::Key_PageDown:
        moveCursor(toLine(line + visibleLines()), extend);
        break;
    case Qt::Key_Home:
        moveCursor(control ? 0 : starts_[static_cast<size_t>(line)], extend);
        break;
    case Qt::Key_End:
        moveCursor(control ? text_.size() : lineEnd(line), extend);
        break;
    default:
        // Typing changes nothing: the text is read-only.
        QAbstractScrollArea::keyPressEvent(event);
        break;
    }
}

// The menu and its actions exist only while it is open; at other times keyPressEvent() answers the
// same shortcuts.
void TextView::contextMenuEvent(QContextMenuEvent* event) {
    // The entries a read-only text box offers, in Qt's own words (and translations).
    QMenu menu(this);
    QAction* copying = menu.addAction(QCoreApplication::translate("QWidgetTextControl", "&Copy"), this, &TextView::copy);
    copying->setShortcut(QKeySequence::Copy);
    copying->setEnabled(anchor_ != cursor_);
    menu.addSeparator();
    QAction* all = menu.addAction(QCoreApplication::translate("QWidgetTextControl", "Select All"), this,
                                  &TextView::selectAll);
    all->setShortcut(QKeySequence::SelectAll);
    all->setEnabled(!text_.isEmpty());
    menu.exec(event->globalPos());
}

} // namespace ui
