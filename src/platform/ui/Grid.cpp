#include "platform/ui/Grid.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Twips.h"

#include <QAbstractTableModel>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace ui {

// The grid's cells, the fixed row and column included. The view shows rows 1 and on as its rows,
// columns 1 and on as its columns, row 0 as the column headings and column 0 as the row headings.
// A loaded table is kept as it came, shared with the caller's copy (no cell is copied on load):
// headings_ is row 0 from column 1, body_ rows 1 and on from column 1, and the fixed column's
// texts stand apart (rowHeads_, empty until one is written). A body row may be shorter than the
// grid is wide; its missing cells read as empty texts and are made when one is written.
// Loaded from a record set, the model keeps the record set (source_) and makes a row's texts the
// first time a cell of the row is drawn or read (made_), so that a load of thousands of rows
// converts only the rows in sight.
class GridModel : public QAbstractTableModel {
public:
    explicit GridModel(QObject* parent) : QAbstractTableModel(parent) {}

    int rows() const { return static_cast<int>(body_.size()) + 1; }
    int cols() const { return cols_; }

    void resize(int rows, int cols) {
        beginResetModel();
        // A grid sized by code holds its own texts: the rows it keeps are made now.
        if (source_) {
            for (int r = 0; r < std::min(rows - 1, static_cast<int>(body_.size())); ++r)
                bodyRow(r);
            dropSource();
        }
        cols_ = cols;
        body_.resize(rows - 1);
        headings_.resize(cols - 1);
        if (!rowHeads_.isEmpty())
            rowHeads_.resize(rows - 1);
        // Cells beyond the new width go; a row never holds more than the grid is wide.
        for (QStringList& row : body_)
            if (row.size() > cols - 1)
                row.resize(cols - 1);
        endResetModel();
    }

    void setTable(const GridTable& table) {
        beginResetModel();
        dropSource();
        cols_ = static_cast<int>(table.headings.size()) + 1;
        headings_ = table.headings;
        body_ = table.rows;
        rowHeads_.clear();
        corner_.clear();
        endResetModel();
    }

    void setRecords(db::Recordset&& records) {
        beginResetModel();
        dropSource();
        const int fields = records.fieldCount();
        cols_ = fields + 1;
        headings_.clear();
        for (int c = 0; c < fields; ++c)
            headings_ << records.fieldName(c);
        body_ = QList<QStringList>(records.recordCount());
        made_.assign(body_.size(), false);
        source_ = std::make_unique<db::Recordset>(std::move(records));
        rowHeads_.clear();
        corner_.clear();
        endResetModel();
    }

    const QString& cell(int row, int col) const {
        static const QString empty;
        if (row == 0)
            return col == 0 ? corner_ : headings_[col - 1];
        if (col == 0)
            return rowHeads_.isEmpty() ? empty : rowHeads_[row - 1];
        const QStringList& cells = bodyRow(row - 1);
        return col - 1 < cells.size() ? cells[col - 1] : empty;
    }
    void setCell(int row, int col, const QString& text) {
        // The corner cell (0, 0) heads neither a column nor a row of the view: nothing to redraw.
        if (row == 0 && col == 0) {
            corner_ = text;
            return;
        }
        if (row == 0) {
            headings_[col - 1] = text;
            emit headerDataChanged(Qt::Horizontal, col - 1, col - 1);
        } else if (col == 0) {
            if (rowHeads_.isEmpty())
                rowHeads_.resize(body_.size());
            rowHeads_[row - 1] = text;
            emit headerDataChanged(Qt::Vertical, row - 1, row - 1);
        } else {
            bodyRow(row - 1);
            QStringList& cells = body_[row - 1];
            if (cells.size() < col)
                cells.resize(cols_ - 1);
            cells[col - 1] = text;
            emit dataChanged(index(row - 1, col - 1), index(row - 1, col - 1), {Qt::DisplayRole});
        }
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows() - 1; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : cols_ - 1; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        return cell(index.row() + 1, index.column() + 1);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole || section < 0)
            return {};
        if (orientation == Qt::Horizontal)
            return section + 1 < cols_ ? cell(0, section + 1) : QString();
        return section + 1 < rows() ? cell(section + 1, 0) : QString();
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

private:
    // Body row r (from 0), its texts made from the record set when it has not been yet: a null
    // shows as an empty text, a number as its decimal text.
    const QStringList& bodyRow(int r) const {
        if (source_ && !made_[static_cast<size_t>(r)]) {
            source_->moveTo(r);
            const int fields = source_->fieldCount();
            QStringList& cells = body_[r];
            cells.reserve(fields);
            for (int c = 0; c < fields; ++c) {
                const QStringView text = source_->text(c, scratch_);
                cells << (text.isNull() ? QString() : text.toString());
            }
            made_[static_cast<size_t>(r)] = true;
        }
        return body_[r];
    }
    void dropSource() {
        source_.reset();
        made_.clear();
    }

    QString corner_;
    QStringList headings_;
    QStringList rowHeads_;
    mutable QList<QStringList> body_;
    int cols_ = 1;
    mutable std::unique_ptr<db::Recordset> source_;
    mutable std::vector<bool> made_;
    mutable QString scratch_;
};

// The table view inside a Grid: it draws and moves the current cell and hands every key to the grid.
class GridView : public QTableView {
public:
    explicit GridView(Grid* owner) : QTableView(owner), owner_(owner) {
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setTabKeyNavigation(false);
        setWordWrap(false);
        setDragEnabled(false);
        setSortingEnabled(false);
        horizontalHeader()->setSectionsClickable(false);
        horizontalHeader()->setHighlightSections(false);
        verticalHeader()->setSectionsClickable(false);
        verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        verticalHeader()->hide();
    }

    // The current row is shown across the whole grid, so moving it scrolls up and down only: the
    // columns stay where the user left them, and a current cell in a column that is wider than
    // the room beside the scroll bar never pushes the first columns half out of sight.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override {
        const int left = horizontalScrollBar()->value();
        QTableView::scrollTo(index, hint);
        horizontalScrollBar()->setValue(left);
    }

    void layOutNow() { executeDelayedItemsLayout(); }

protected:
    // An item view redraws its rows whenever its window is activated or deactivated, for the
    // colours of an inactive window; when those are the active window's own, nothing changes.
    bool viewportEvent(QEvent* event) override {
        const bool activation = event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate;
        if (activation && palette().isEqual(QPalette::Active, QPalette::Inactive))
            return QAbstractScrollArea::viewportEvent(event);
        return QTableView::viewportEvent(event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        owner_->keyDown(event);
        switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            // Moves the current cell only: no extended selection with Shift or Ctrl.
            if (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) {
                event->accept();
                return;
            }
            QTableView::keyPressEvent(event);
            return;
        case Qt::Key_Escape:
        case Qt::Key_F1:
            event->ignore(); // the window's own handling (closing, help)
            return;
        default:
            // Enter and the rest are the steps' keys: no search by typing, no copying to the
            // system clipboard, and no default button of the window pressed behind the grid.
            event->accept();
        }
    }
    // A double click on a cell makes it current, then reports the double click.
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        const QModelIndex index = indexAt(event->position().toPoint());
        event->accept();
        if (event->button() != Qt::LeftButton || !index.isValid())
            return;
        if (index != currentIndex())
            selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        emit owner_->doubleClicked();
    }
    void keyReleaseEvent(QKeyEvent* event) override {
        event->accept();
        owner_->keyUp(event);
    }
    void focusInEvent(QFocusEvent* event) override {
        // Qt would pick a current cell when the grid has none (the heading row is current). The
        // grid's own current cell is put back without scrolling to it: a click that gives the
        // grid the focus must land on the row under the pointer, where the user scrolled to.
        owner_->syncing_ = true;
        QTableView::focusInEvent(event);
        owner_->syncing_ = false;
        owner_->showCurrent(false);
        emit owner_->focusReceived();
    }
    void focusOutEvent(QFocusEvent* event) override {
        QTableView::focusOutEvent(event);
        owner_->focusLost();
    }

private:
    Grid* owner_;
};

Grid::Grid(QWidget* parent) : QWidget(parent) {
    model_ = new GridModel(this);
    view_ = new GridView(this);
    view_->setModel(model_);
    setFocusProxy(view_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    widths_.assign(1, 0);

    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (!syncing_ && current.isValid())
                    userMoved(current.row() + 1, current.column() + 1);
            });
    connect(view_, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            emit clicked();
    });
    clampCurrent();
}

Grid::~Grid() {
    // The view reports focus and cell changes to the grid while it goes: let it go while the
    // grid is still whole.
    delete view_;
    view_ = nullptr;
}

void Grid::load(const GridTable& table) {
    reload([&] { model_->setTable(table); });
}

void Grid::load(db::Recordset records) {
    reload([&] { model_->setRecords(std::move(records)); });
}

void Grid::reload(const std::function<void()>& fill) {
    syncing_ = true;
    fill();
    syncing_ = false;
    widths_.resize(model_->cols(), -1);
    applyWidths();
    // The view lays its rows out now rather than when it next gets round to it, so that the new
    // rows are drawn once, with their scroll bars, and not once more after that layout.
    view_->layOutNow();
    clampCurrent();
    showCurrent();
}

int Grid::rows() const { return model_->rows(); }
int Grid::cols() const { return model_->cols(); }

void Grid::setRows(int rows) {
    if (rows < 1)
        throw std::runtime_error(QStringLiteral("A rács sorainak száma legalább 1: %1").arg(rows).toStdString());
    syncing_ = true;
    model_->resize(rows, model_->cols());
    syncing_ = false;
    applyWidths();
    clampCurrent();
    showCurrent();
}

void Grid::setCols(int cols) {
    if (cols < 1)
        throw std::runtime_error(QStringLiteral("A rács oszlopainak száma legalább 1: %1").arg(cols).toStdString());
    syncing_ = true;
    model_->resize(model_->rows(), cols);
    syncing_ = false;
    widths_.resize(cols, -1);
    applyWidths();
    clampCurrent();
    showCurrent();
}

void Grid::checkCell(int row, int col, const char* what) const {
    if (row < 0 || row >= rows() || col < 0 || col >= cols())
        throw std::runtime_error(QStringLiteral("%1: érvénytelen rácscella: %2. sor, %3. oszlop (a rács %4 x %5).")
                                     .arg(QLatin1String(what))
                                     .arg(row)
                                     .arg(col)
                                     .arg(rows())
                                     .arg(cols())
                                     .toStdString());
}

QString Grid::textMatrix(int row, int col) const {
    checkCell(row, col, "textMatrix");
    return model_->cell(row, col);
}

void Grid::setTextMatrix(int row, int col, const QString& text) {
    checkCell(row, col, "setTextMatrix");
    model_->setCell(row, col, text);
}

void Grid::setHeadings(const QStringList& headings) {
    if (cols() != headings.size() + 1)
        setCols(static_cast<int>(headings.size()) + 1);
    for (int c = 0; c < headings.size(); ++c)
        model_->setCell(0, c + 1, headings[c]);
}

void Grid::setRow(int row) { setCurrentCell(row, col_); }
void Grid::setCol(int col) { setCurrentCell(row_, col); }

void Grid::setCurrentCell(int row, int col) {
    checkCell(row, col, "setCurrentCell");
    row_ = row;
    col_ = col;
    showCurrent();
}

void Grid::clampCurrent() {
    row_ = std::clamp(row_, 0, rows() - 1);
    col_ = std::clamp(col_, 0, cols() - 1);
}

void Grid::showCurrent(bool scroll) {
    syncing_ = true;
    QItemSelectionModel* sel = view_->selectionModel();
    if (row_ >= 1 && col_ >= 1) {
        const QModelIndex index = model_->index(row_ - 1, col_ - 1);
        // The view scrolls to a new current index by itself unless told not to.
        const bool autoScroll = view_->hasAutoScroll();
        view_->setAutoScroll(scroll);
        sel->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        view_->setAutoScroll(autoScroll);
        if (scroll)
            view_->scrollTo(index);
    } else {
        sel->clear();
    }
    syncing_ = false;
}

void Grid::userMoved(int row, int col) {
    if (row == row_ && col == col_)
        return;
    row_ = row;
    col_ = col;
    emit selectionChanged();
}

int Grid::colWidth(int col) const {
    checkCell(0, col, "colWidth");
    const int w = widths_[col];
    return w >= 0 ? w : pixelsToTwipsX(view_->columnWidth(col - 1));
}

void Grid::setColWidth(int col, double twips) {
    checkCell(0, col, "setColWidth");
    widths_[col] = std::max(0, roundTwips(twips));
    applyWidths();
}

int Grid::widthTwips() const { return pixelsToTwipsX(width()); }

void Grid::applyWidths() {
    QHeaderView* rowHeads = view_->verticalHeader();
    if (widths_[0] > 0) {
        rowHeads->setFixedWidth(twipsToPixelsX(widths_[0]));
        rowHeads->show();
    } else {
        rowHeads->hide();
    }
    for (int c = 1; c < static_cast<int>(widths_.size()); ++c) {
        const int w = widths_[c];
        view_->setColumnHidden(c - 1, w == 0);
        if (w > 0)
            view_->setColumnWidth(c - 1, twipsToPixelsX(w));
    }
}

QRect Grid::cellRect(int row, int col) const {
    checkCell(row, col, "cellRect");
    if (row == 0 || col == 0)
        return {};
    return view_->visualRect(model_->index(row - 1, col - 1));
}

QWidget* Grid::viewport() const { return view_->viewport(); }
QTableView* Grid::view() const { return view_; }

void Grid::keyDown(QKeyEvent* event) {
    if (!event->isAutoRepeat())
        pressedKeys_.insert(event->key());
    emit keyPressed(event->key(), event->modifiers() & ~Qt::KeypadModifier);
}

void Grid::keyUp(QKeyEvent* event) {
    if (event->isAutoRepeat())
        return;
    if (!pressedKeys_.remove(event->key()))
        return; // its press went elsewhere (it closed a dialog, say)
    emit keyReleased(event->key(), event->modifiers() & ~Qt::KeypadModifier);
}

void Grid::focusLost() { pressedKeys_.clear(); }

} // namespace ui
