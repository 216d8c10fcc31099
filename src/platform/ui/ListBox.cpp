#include "platform/ui/ListBox.h"

#include <QAbstractListModel>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <vector>

namespace ui {

// One item of the list: its text, its hidden value, its mark, and the collation key of its text
// once a sort of many stretches has made it (it is made once and travels with the item; two items
// that both have one compare their keys byte by byte instead of collating their texts again).
struct ListBoxEntry {
    QString text;
    QVariant data = {};
    std::optional<QCollatorSortKey> key = std::nullopt;
    bool marked = false;
};

namespace {
// The model role under which a row's mark is read for drawing.
constexpr int kMarkRole = Qt::UserRole + 1;
} // namespace

// The list's items as the view sees them: one column of texts, each row marked or not. The view
// only reads here; every change comes from the list box, which tells the view in one change per
// operation.
class ListBoxModel : public QAbstractListModel {
public:
    explicit ListBoxModel(ListBox* owner) : QAbstractListModel(owner), owner_(owner) {}

    using QAbstractListModel::beginInsertRows;
    using QAbstractListModel::beginRemoveRows;
    using QAbstractListModel::beginResetModel;
    using QAbstractListModel::changePersistentIndexList;
    using QAbstractListModel::endInsertRows;
    using QAbstractListModel::endRemoveRows;
    using QAbstractListModel::endResetModel;
    using QAbstractListModel::persistentIndexList;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(owner_->items_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount())
            return QVariant();
        const ListBoxEntry& entry = owner_->items_[static_cast<size_t>(index.row())];
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return entry.text;
        case Qt::UserRole:
            return entry.data;
        case kMarkRole:
            return entry.marked;
        default:
            return QVariant();
        }
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren
                               : Qt::NoItemFlags;
    }

    void changed(int first, int last, int role) { emit dataChanged(index(first), index(last), {role}); }

    // Tells the view of a change of many rows at once: `moved` gives each row's new place from its
    // old one (-1: gone). The view keeps what it notes (the current item) under the new rows.
    template <class Change, class Moved>
    void relayout(Change change, Moved moved) {
        emit layoutAboutToBeChanged();
        change();
        const QModelIndexList before = persistentIndexList();
        QModelIndexList after;
        after.reserve(before.size());
        for (const QModelIndex& at : before) {
            const int row = moved(at.row());
            after.append(row >= 0 ? index(row) : QModelIndex());
        }
        changePersistentIndexList(before, after);
        emit layoutChanged();
    }

private:
    ListBox* owner_;
};

namespace {

// Draws a marked row as Qt draws a selected one: the marks are the list's own, not a selection of
// the view's.
class MarkDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.data(kMarkRole).toBool())
            option->state |= QStyle::State_Selected;
        else
            option->state &= ~QStyle::State_Selected;
    }
};

} // namespace

// The widget inside a ListBox: the simple multi-select list the dialogs expect. A click toggles one
// item's mark and makes it current, the space key toggles the current item's mark, dragging marks
// nothing, and the list never picks a current item on its own (Qt would on focus-in).
class ListBoxView : public QListView {
public:
    explicit ListBoxView(ListBox* owner) : QListView(owner), owner_(owner) {
        setSelectionMode(QAbstractItemView::NoSelection); // the marks are kept by the list box
        setUniformItemSizes(true);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setDragEnabled(false);
        setItemDelegate(new MarkDelegate(this));
    }

    void setCurrentRowSilently(int row) {
        const QModelIndex index = row >= 0 ? model()->index(row, 0) : QModelIndex();
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        if (index.isValid())
            scrollTo(index);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        event->accept();
        if (event->button() != Qt::LeftButton)
            return;
        const QModelIndex index = indexAt(event->position().toPoint());
        if (!index.isValid())
            return;
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        owner_->userToggled(index.row());
        owner_->userClicked();
    }
    // The second press of a double click is a click like the first.
    void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (event->buttons() == Qt::NoButton)
            QListView::mouseMoveEvent(event); // hover only; a drag marks nothing
        else
            event->accept();
    }

    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::SelectAll)) {
            event->accept();
            return;
        }
        const QPersistentModelIndex before = currentIndex();
        const bool wasMarked = before.isValid() && owner_->isSelected(before.row());
        // The space key toggles the current item's mark, as a multi-selection list does; what
        // else the key does (a search for a text starting with a blank) is Qt's.
        if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Select) && before.isValid())
            owner_->userToggled(before.row());
        QListView::keyPressEvent(event);
        const QModelIndex after = currentIndex();
        if (after != QModelIndex(before) || (after.isValid() && owner_->isSelected(after.row()) != wasMarked))
            owner_->userClicked();
    }

    void focusInEvent(QFocusEvent* event) override {
        const bool hadCurrent = currentIndex().isValid();
        QListView::focusInEvent(event);
        if (!hadCurrent && currentIndex().isValid())
            setCurrentRowSilently(-1);
    }

private:
    ListBox* owner_;
};

ListBox::ListBox(QWidget* parent)
    : QWidget(parent), model_(new ListBoxModel(this)), view_(new ListBoxView(this)),
      collator_(QLocale(QLocale::Hungarian, QLocale::Hungary)) {
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
    view_->setModel(model_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    setFocusProxy(view_); // focusing the control focuses the list inside; only that one is a tab stop
}

ListBox::~ListBox() {
    // The view and its model go before the items they show.
    delete view_;
    delete model_;
}

void ListBox::checkIndex(int index, const char* what) const {
    if (index < 0 || index >= count())
        throw std::runtime_error(QStringLiteral("%1: érvénytelen listaelem-index: %2 (a lista %3 elemű).")
                                     .arg(QLatin1String(what))
                                     .arg(index)
                                     .arg(count())
                                     .toStdString());
}

void ListBox::checkIndexes(const QList<int>& indexes, const char* what) const {
    for (int index : indexes)
        checkIndex(index, what);
}

int ListBox::compare(const QString& a, const QString& b) const {
    return collator_.compare(a, b);
}

int ListBox::compareEntries(const ListBoxEntry& a, const ListBoxEntry& b) const {
    return a.key && b.key ? a.key->compare(*b.key) : collator_.compare(a.text, b.text);
}

int ListBox::addItem(const QString& text, const QVariant& data) {
    ListBoxEntry entry = ListBoxEntry{text, data};
    const auto before = [this](const ListBoxEntry& a, const ListBoxEntry& b) { return compareEntries(a, b) < 0; };
    const size_t place =
        static_cast<size_t>(std::upper_bound(items_.begin(), items_.end(), entry, before) - items_.begin());
    const int row = static_cast<int>(place);
    model_->beginInsertRows(QModelIndex(), row, row);
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(place), std::move(entry));
    model_->endInsertRows();
    return row;
}

void ListBox::addItems(const QStringList& texts) {
    std::vector<ListBoxEntry> entries;
    entries.reserve(static_cast<size_t>(texts.size()));
    for (const QString& text : texts)
        entries.push_back(ListBoxEntry{text, QVariant()});
    insertEntries(std::move(entries));
}

void ListBox::addItems(const QList<ListBoxItem>& items) {
    std::vector<ListBoxEntry> entries;
    entries.reserve(static_cast<size_t>(items.size()));
    for (const ListBoxItem& item : items)
        entries.push_back(ListBoxEntry{item.text, item.data});
    insertEntries(std::move(entries));
}

namespace {

// The first place in [from, to) at which `reached` holds, given that it holds from some place on
// (or nowhere: then `to`). Looked at one by one for a few places, then in doubling steps and
// halved: a place near `from` costs few looks, a far one few more.
template <class Reached>
size_t firstReached(size_t from, size_t to, Reached reached) {
    constexpr size_t kLooksOneByOne = 4;
    for (size_t looks = 0; looks < kLooksOneByOne; ++looks, ++from)
        if (from >= to || reached(from))
            return from;
    size_t low = from, high = from;
    for (size_t step = 1; high < to && !reached(high); step *= 2) {
        low = high + 1;
        high = low + step;
    }
    high = std::min(high, to);
    while (low < high) {
        const size_t middle = low + (high - low) / 2;
        if (reached(middle))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

// Merges the sorted stretches [begin, middle) and [middle, end) of `order`, the first stretch's
// items before equal ones of the second. The stretches of a list sorted by another rule
// interleave in long blocks: each block is taken whole, its end found by firstReached.
template <class Before>
void mergeStretches(std::vector<size_t>& order, size_t begin, size_t middle, size_t end, Before before,
                    std::vector<size_t>& buffer) {
    if (begin == middle || middle == end || !before(order[middle], order[middle - 1]))
        return; // in order already
    buffer.clear();
    size_t i = begin, j = middle;
    const auto take = [&](size_t from, size_t to) {
        buffer.insert(buffer.end(), order.begin() + static_cast<std::ptrdiff_t>(from),
                      order.begin() + static_cast<std::ptrdiff_t>(to));
    };
    while (i < middle && j < end) {
        // The first stretch's items up to the first one that sorts after order[j] ...
        const size_t firstAfter = firstReached(i, middle, [&](size_t at) { return before(order[j], order[at]); });
        take(i, firstAfter);
        i = firstAfter;
        if (i == middle)
            break;
        // ... then the second stretch's items that sort before order[i].
        const size_t firstNotBefore =
            firstReached(j, end, [&](size_t at) { return !before(order[at], order[i]); });
        take(j, firstNotBefore);
        j = firstNotBefore;
    }
    take(i, middle);
    take(j, end);
    std::copy(buffer.begin(), buffer.end(), order.begin() + static_cast<std::ptrdiff_t>(begin));
}

} // namespace

// After every entry from `low` on that sorts before or equal to `entry`.
size_t ListBox::placeAfterEqual(const ListBoxEntry& entry, size_t low) const {
    return firstReached(low, items_.size(), [&](size_t at) { return compareEntries(entry, items_[at]) < 0; });
}

std::vector<size_t> ListBox::sortedOrder(std::vector<ListBoxEntry>& entries) const {
    const size_t n = entries.size();
    std::vector<size_t> order;
    order.reserve(n);
    // Lists mostly come in order already, or in ordered stretches (from a query sorted by another
    // rule, from a tree read backwards): one pass of comparisons finds the stretches that rise, or
    // strictly fall (which, holding no equal texts, turned round are their own stable sort).
    std::vector<size_t> runEnds;
    for (size_t begin = 0; begin < n;) {
        size_t end = begin + 1;
        if (end < n && compareEntries(entries[begin], entries[end]) > 0) {
            while (end + 1 < n && compareEntries(entries[end], entries[end + 1]) > 0)
                ++end;
            for (size_t i = end + 1; i-- > begin;)
                order.push_back(i);
        } else {
            while (end < n && compareEntries(entries[end - 1], entries[end]) <= 0)
                ++end;
            --end;
            for (size_t i = begin; i <= end; ++i)
                order.push_back(i);
        }
        runEnds.push_back(order.size());
        begin = end + 1;
    }
    // Neighbouring stretches merge pairwise until one is left; a merge keeps equal texts of the
    // earlier stretch first, so the whole stays stable. Stretches that follow each other in order,
    // or interleave in long blocks, merge for a few comparisons each. Stretches that interleave
    // item by item cost comparisons by the item: past a few per item, making each text's
    // collation key (about ten comparisons of short texts) and sorting by the keys is cheaper.
    size_t comparisons = 0;
    const size_t budget = kMergeComparisonsPerItem * n;
    const auto before = [&](size_t a, size_t b) {
        ++comparisons;
        return compareEntries(entries[a], entries[b]) < 0;
    };
    std::vector<size_t> buffer;
    while (runEnds.size() > 1 && comparisons <= budget) {
        std::vector<size_t> merged;
        size_t begin = 0;
        for (size_t r = 0; r < runEnds.size(); r += 2) {
            if (r + 1 < runEnds.size()) {
                mergeStretches(order, begin, runEnds[r], runEnds[r + 1], before, buffer);
                merged.push_back(runEnds[r + 1]);
            } else {
                merged.push_back(runEnds[r]);
            }
            begin = merged.back();
        }
        runEnds.swap(merged);
    }
    if (runEnds.size() <= 1)
        return order;
    // Otherwise one sort by the collation keys, which the entries keep for later placing; a
    // stable sort keeps equal texts in their order.
    for (ListBoxEntry& entry : entries)
        if (!entry.key)
            entry.key = collator_.sortKey(entry.text);
    order.resize(n);
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return entries[a].key->compare(*entries[b].key) < 0; });
    return order;
}

void ListBox::insertEntries(std::vector<ListBoxEntry>&& entries) {
    if (entries.empty())
        return;
    // The new entries in the order they take: sorted by text, equal texts in the order they came,
    // which is where adding them one by one would have put them.
    const std::vector<size_t> order = sortedOrder(entries);
    bool inOrder = true;
    for (size_t i = 0; i < order.size() && inOrder; ++i)
        inOrder = order[i] == i;
    if (!inOrder) {
        std::vector<ListBoxEntry> sorted;
        sorted.reserve(entries.size());
        for (size_t i : order)
            sorted.push_back(std::move(entries[i]));
        entries.swap(sorted);
    }

    // Each new entry goes after the entries already there that sort before or equal to it.
    std::vector<size_t> places;
    places.reserve(entries.size());
    for (size_t low = 0; const ListBoxEntry& entry : entries) {
        low = placeAfterEqual(entry, low);
        places.push_back(low);
    }
    if (places.front() == places.back()) {
        // All in one gap: one insertion of rows.
        const int first = static_cast<int>(places.front());
        model_->beginInsertRows(QModelIndex(), first, first + static_cast<int>(entries.size()) - 1);
        items_.insert(items_.begin() + first, std::make_move_iterator(entries.begin()),
                      std::make_move_iterator(entries.end()));
        model_->endInsertRows();
        return;
    }
    // Spread over several gaps: the two sorted runs merge in one pass, in one change of the view.
    model_->relayout(
        [&] {
            std::vector<ListBoxEntry> merged;
            merged.reserve(items_.size() + entries.size());
            size_t old = 0;
            for (size_t k = 0; k < entries.size(); ++k) {
                for (; old < places[k]; ++old)
                    merged.push_back(std::move(items_[old]));
                merged.push_back(std::move(entries[k]));
            }
            for (; old < items_.size(); ++old)
                merged.push_back(std::move(items_[old]));
            items_.swap(merged);
        },
        [&](int row) {
            // An old row moves down by the new entries placed before or at it.
            return row + static_cast<int>(std::upper_bound(places.begin(), places.end(), size_t(row)) -
                                          places.begin());
        });
}

void ListBox::removeItem(int index) {
    checkIndex(index, "removeItem");
    const bool wasCurrent = index == listIndex();
    model_->beginRemoveRows(QModelIndex(), index, index);
    if (items_[static_cast<size_t>(index)].marked)
        --marked_;
    items_.erase(items_.begin() + index);
    model_->endRemoveRows();
    if (wasCurrent)
        view_->setCurrentRowSilently(-1);
}

void ListBox::removeItems(const QList<int>& indexes) {
    checkIndexes(indexes, "removeItems");
    QList<int> sorted = indexes;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    setAllItemsSelected(false);
    if (sorted.isEmpty())
        return;
    const bool currentGoes = std::binary_search(sorted.cbegin(), sorted.cend(), listIndex());
    if (sorted.back() - sorted.front() + 1 == sorted.size()) {
        // One run of neighbouring items: one removal of rows.
        model_->beginRemoveRows(QModelIndex(), sorted.front(), sorted.back());
        items_.erase(items_.begin() + sorted.front(), items_.begin() + sorted.back() + 1);
        model_->endRemoveRows();
    } else {
        model_->relayout(
            [&] {
                size_t kept = 0;
                qsizetype next = 0; // the next index of `sorted` to leave out
                for (size_t row = 0; row < items_.size(); ++row) {
                    if (next < sorted.size() && sorted[next] == static_cast<int>(row)) {
                        ++next;
                        continue;
                    }
                    if (kept != row)
                        items_[kept] = std::move(items_[row]);
                    ++kept;
                }
                items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(kept), items_.end());
            },
            [&](int row) {
                const auto at = std::lower_bound(sorted.cbegin(), sorted.cend(), row);
                return at != sorted.cend() && *at == row ? -1 : row - static_cast<int>(at - sorted.cbegin());
            });
    }
    if (currentGoes)
        view_->setCurrentRowSilently(-1);
}

void ListBox::takeItems(ListBox& source, const QList<int>& indexes) {
    if (&source == this)
        throw std::runtime_error("takeItems: a list cannot take items from itself.");
    source.checkIndexes(indexes, "takeItems");
    std::vector<ListBoxEntry> entries;
    entries.reserve(static_cast<size_t>(indexes.size()));
    for (int index : indexes) {
        const ListBoxEntry& from = source.items_[static_cast<size_t>(index)];
        entries.push_back(ListBoxEntry{from.text, QVariant(), from.key});
    }
    source.removeItems(indexes);
    insertEntries(std::move(entries));
}

void ListBox::clear() {
    model_->beginResetModel();
    items_.clear();
    marked_ = 0;
    model_->endResetModel();
    view_->setCurrentRowSilently(-1);
}

int ListBox::count() const {
    return static_cast<int>(items_.size());
}

QString ListBox::itemText(int index) const {
    checkIndex(index, "itemText");
    return items_[static_cast<size_t>(index)].text;
}

QStringList ListBox::itemTexts() const {
    QStringList texts;
    texts.reserve(count());
    for (const ListBoxEntry& entry : items_)
        texts.append(entry.text);
    return texts;
}

QVariant ListBox::itemData(int index) const {
    checkIndex(index, "itemData");
    return items_[static_cast<size_t>(index)].data;
}

void ListBox::setItemData(int index, const QVariant& data) {
    checkIndex(index, "setItemData");
    items_[static_cast<size_t>(index)].data = data;
    model_->changed(index, index, Qt::UserRole);
}

int ListBox::findText(const QString& text, Qt::CaseSensitivity cs) const {
    for (size_t i = 0; i < items_.size(); ++i) {
        if (QString::compare(items_[i].text, text, cs) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

bool ListBox::isSelected(int index) const {
    checkIndex(index, "isSelected");
    return items_[static_cast<size_t>(index)].marked;
}

void ListBox::setMark(int index, bool marked) {
    ListBoxEntry& entry = items_[static_cast<size_t>(index)];
    if (entry.marked == marked)
        return;
    entry.marked = marked;
    marked_ += marked ? 1 : -1;
    model_->changed(index, index, kMarkRole);
}

void ListBox::setSelected(int index, bool selected) {
    checkIndex(index, "setSelected");
    setMark(index, selected);
}

void ListBox::setAllItemsSelected(bool selected) {
    if (marked_ == (selected ? count() : 0))
        return;
    for (ListBoxEntry& entry : items_)
        entry.marked = selected;
    marked_ = selected ? count() : 0;
    model_->changed(0, count() - 1, kMarkRole);
}

bool ListBox::hasSelected() const {
    return marked_ > 0;
}

int ListBox::selectedCount() const {
    return marked_;
}

QList<int> ListBox::selectedIndexes() const {
    QList<int> rows;
    rows.reserve(marked_);
    for (size_t row = 0; row < items_.size() && rows.size() < marked_; ++row)
        if (items_[row].marked)
            rows.append(static_cast<int>(row));
    return rows;
}

int ListBox::listIndex() const {
    const QModelIndex current = view_->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void ListBox::setListIndex(int index) {
    if (index != -1)
        checkIndex(index, "setListIndex");
    view_->setCurrentRowSilently(index);
    emit clicked();
}

QString ListBox::currentText() const {
    const int index = listIndex();
    return index >= 0 ? items_[static_cast<size_t>(index)].text : QString();
}

void ListBox::click() {
    emit clicked();
}

void ListBox::userToggled(int index) {
    setMark(index, !items_[static_cast<size_t>(index)].marked);
}

void ListBox::userClicked() {
    emit clicked();
}

QWidget* ListBox::viewport() const {
    return view_->viewport();
}

QRect ListBox::itemRect(int index) const {
    checkIndex(index, "itemRect");
    return view_->visualRect(model_->index(index));
}

QListView* ListBox::view() const {
    return view_;
}

} // namespace ui
