#include "platform/ui/ListBox.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace ui {

// The widget inside a ListBox. It turns Qt's multi-selection list into the simple multi-select list
// the dialogs expect: a click toggles one item's mark and makes it current, dragging marks nothing,
// and the list never picks a current item on its own (Qt would on focus-in and on removal).
class ListBoxView : public QListWidget {
public:
    explicit ListBoxView(ListBox* owner) : QListWidget(owner), owner_(owner) {
        setSelectionMode(QAbstractItemView::MultiSelection);
        setUniformItemSizes(true);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setDragEnabled(false);
        setSortingEnabled(false);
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
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::Toggle);
        owner_->userClicked();
    }
    // The second press of a double click is a click like the first.
    void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (event->buttons() == Qt::NoButton)
            QListWidget::mouseMoveEvent(event); // hover only; a drag marks nothing
        else
            event->accept();
    }

    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::SelectAll)) {
            event->accept();
            return;
        }
        const QPersistentModelIndex before = currentIndex();
        const bool wasMarked = before.isValid() && selectionModel()->isSelected(before);
        QListWidget::keyPressEvent(event);
        const QModelIndex after = currentIndex();
        if (after != QModelIndex(before) ||
            (after.isValid() && selectionModel()->isSelected(after) != wasMarked))
            owner_->userClicked();
    }

    void focusInEvent(QFocusEvent* event) override {
        const bool hadCurrent = currentIndex().isValid();
        QListWidget::focusInEvent(event);
        if (!hadCurrent && currentIndex().isValid())
            setCurrentRowSilently(-1);
    }

private:
    ListBox* owner_;
};

namespace {

// Turns off drawing while a list changes in bulk and restores it afterwards.
class UpdatesOff {
public:
    explicit UpdatesOff(QWidget* widget) : widget_(widget), was_(widget->updatesEnabled()) {
        widget_->setUpdatesEnabled(false);
    }
    ~UpdatesOff() { widget_->setUpdatesEnabled(was_); }
    UpdatesOff(const UpdatesOff&) = delete;
    UpdatesOff& operator=(const UpdatesOff&) = delete;

private:
    QWidget* widget_;
    bool was_;
};

} // namespace

ListBox::ListBox(QWidget* parent)
    : QWidget(parent), view_(new ListBoxView(this)),
      collator_(QLocale(QLocale::Hungarian, QLocale::Hungary)) {
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    setFocusProxy(view_); // focusing the control focuses the list inside; only that one is a tab stop
}

ListBox::~ListBox() = default;

void ListBox::checkIndex(int index, const char* what) const {
    if (index < 0 || index >= count())
        throw std::runtime_error(QStringLiteral("%1: érvénytelen listaelem-index: %2 (a lista %3 elemű).")
                                     .arg(QLatin1String(what))
                                     .arg(index)
                                     .arg(count())
                                     .toStdString());
}

int ListBox::compare(const QString& a, const QString& b) const {
    return collator_.compare(a, b);
}

// After every item that sorts before or equal to `text`, searched from `low` on.
int ListBox::insertPosition(const QString& text, int low) const {
    int high = count();
    while (low < high) {
        const int mid = (low + high) / 2;
        if (collator_.compare(text, view_->item(mid)->text()) < 0)
            high = mid;
        else
            low = mid + 1;
    }
    return low;
}

int ListBox::addItem(const QString& text, const QVariant& data) {
    const int position = insertPosition(text);
    auto* item = new QListWidgetItem(text);
    if (data.isValid())
        item->setData(Qt::UserRole, data);
    view_->insertItem(position, item);
    return position;
}

void ListBox::addItems(const QStringList& texts) {
    QList<ListBoxItem> items;
    items.reserve(texts.size());
    for (const QString& text : texts)
        items.append({text});
    addItems(items);
}

void ListBox::addItems(const QList<ListBoxItem>& items) {
    if (items.isEmpty())
        return;
    // The new items in the order they take: sorted by text, equal texts in the order they came in,
    // which is where adding them one by one would have put them.
    const std::vector<qsizetype> order = sortedOrder(items);

    UpdatesOff off(view_);
    if (count() == 0) {
        QStringList texts;
        texts.reserve(items.size());
        for (qsizetype i : order)
            texts.append(items[i].text);
        view_->insertItems(0, texts);
        for (int row = 0; row < static_cast<int>(order.size()); ++row) {
            const QVariant& data = items[order[static_cast<size_t>(row)]].data;
            if (data.isValid())
                view_->item(row)->setData(Qt::UserRole, data);
        }
    } else {
        // Each new item goes after the items already there that sort before or equal to it; the
        // new items that land between the same two old ones go in together, from the last such
        // place to the first, so that the places still to fill do not move.
        std::vector<int> places;
        places.reserve(order.size());
        int low = 0;
        for (qsizetype i : order) {
            low = insertPosition(items[i].text, low);
            places.push_back(low);
        }
        for (size_t end = order.size(); end > 0;) {
            size_t begin = end - 1;
            while (begin > 0 && places[begin - 1] == places[end - 1])
                --begin;
            const int row = places[begin];
            QStringList texts;
            texts.reserve(static_cast<qsizetype>(end - begin));
            for (size_t k = begin; k < end; ++k)
                texts.append(items[order[k]].text);
            view_->insertItems(row, texts);
            for (size_t k = begin; k < end; ++k) {
                const QVariant& data = items[order[k]].data;
                if (data.isValid())
                    view_->item(row + static_cast<int>(k - begin))->setData(Qt::UserRole, data);
            }
            end = begin;
        }
    }
}

std::vector<qsizetype> ListBox::sortedOrder(const QList<ListBoxItem>& items) const {
    const qsizetype n = items.size();
    std::vector<qsizetype> order;
    order.reserve(static_cast<size_t>(n));
    // Lists mostly come in order already, or in a few ordered stretches (from a query sorted by
    // another rule, from a tree read backwards): one pass of comparisons finds the stretches that
    // rise, or strictly fall (which, holding no equal texts, turned round are their own stable
    // sort), and merging a few of them costs fewer comparisons than making a collation key for
    // every text.
    std::vector<size_t> runEnds;
    for (qsizetype begin = 0; begin < n;) {
        qsizetype end = begin + 1;
        if (end < n && collator_.compare(items[begin].text, items[end].text) > 0) {
            while (end + 1 < n && collator_.compare(items[end].text, items[end + 1].text) > 0)
                ++end;
            for (qsizetype i = end; i >= begin; --i)
                order.push_back(i);
        } else {
            while (end < n && collator_.compare(items[end - 1].text, items[end].text) <= 0)
                ++end;
            --end;
            for (qsizetype i = begin; i <= end; ++i)
                order.push_back(i);
        }
        runEnds.push_back(order.size());
        begin = end + 1;
        if (runEnds.size() > kMergedRunsAtMost)
            break;
    }
    if (runEnds.size() <= kMergedRunsAtMost) {
        // Neighbouring stretches merge pairwise until one is left; a merge keeps equal texts of
        // the earlier stretch first, so the whole stays stable.
        const auto before = [&](qsizetype a, qsizetype b) {
            return collator_.compare(items[a].text, items[b].text) < 0;
        };
        while (runEnds.size() > 1) {
            std::vector<size_t> merged;
            size_t begin = 0;
            for (size_t r = 0; r < runEnds.size(); r += 2) {
                if (r + 1 < runEnds.size()) {
                    std::inplace_merge(order.begin() + static_cast<std::ptrdiff_t>(begin),
                                       order.begin() + static_cast<std::ptrdiff_t>(runEnds[r]),
                                       order.begin() + static_cast<std::ptrdiff_t>(runEnds[r + 1]), before);
                    merged.push_back(runEnds[r + 1]);
                } else {
                    merged.push_back(runEnds[r]);
                }
                begin = merged.back();
            }
            runEnds.swap(merged);
        }
        return order;
    }
    // Otherwise one sort by the collation keys; a stable sort keeps equal texts in their order.
    std::vector<std::pair<QCollatorSortKey, qsizetype>> keys;
    keys.reserve(static_cast<size_t>(n));
    for (qsizetype i = 0; i < n; ++i)
        keys.emplace_back(collator_.sortKey(items[i].text), i);
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
    order.clear();
    for (const auto& key : keys)
        order.push_back(key.second);
    return order;
}

void ListBox::removeItem(int index) {
    checkIndex(index, "removeItem");
    const bool wasCurrent = index == listIndex();
    delete view_->takeItem(index);
    if (wasCurrent)
        view_->setCurrentRowSilently(-1);
}

void ListBox::removeItems(const QList<int>& indexes) {
    for (int index : indexes)
        checkIndex(index, "removeItems");
    QList<int> sorted = indexes;
    std::sort(sorted.begin(), sorted.end());
    const bool currentGoes = std::binary_search(sorted.cbegin(), sorted.cend(), listIndex());
    setAllItemsSelected(false);
    // From the last run of neighbouring items to the first, each run in one change of the model.
    UpdatesOff off(view_);
    for (qsizetype end = sorted.size(); end > 0;) {
        qsizetype begin = end - 1;
        while (begin > 0 && sorted[begin - 1] == sorted[begin] - 1)
            --begin;
        view_->model()->removeRows(sorted[begin], static_cast<int>(end - begin));
        end = begin;
    }
    if (currentGoes)
        view_->setCurrentRowSilently(-1);
}

void ListBox::clear() {
    view_->clear();
    view_->setCurrentRowSilently(-1);
}

int ListBox::count() const {
    return view_->count();
}

QString ListBox::itemText(int index) const {
    checkIndex(index, "itemText");
    return view_->item(index)->text();
}

QStringList ListBox::itemTexts() const {
    QStringList texts;
    texts.reserve(count());
    for (int i = 0; i < count(); ++i)
        texts.append(view_->item(i)->text());
    return texts;
}

QVariant ListBox::itemData(int index) const {
    checkIndex(index, "itemData");
    return view_->item(index)->data(Qt::UserRole);
}

void ListBox::setItemData(int index, const QVariant& data) {
    checkIndex(index, "setItemData");
    view_->item(index)->setData(Qt::UserRole, data);
}

int ListBox::findText(const QString& text, Qt::CaseSensitivity cs) const {
    for (int i = 0; i < count(); ++i) {
        if (QString::compare(view_->item(i)->text(), text, cs) == 0)
            return i;
    }
    return -1;
}

bool ListBox::isSelected(int index) const {
    checkIndex(index, "isSelected");
    return view_->item(index)->isSelected();
}

void ListBox::setSelected(int index, bool selected) {
    checkIndex(index, "setSelected");
    view_->item(index)->setSelected(selected);
}

void ListBox::setAllItemsSelected(bool selected) {
    if (count() == 0)
        return;
    const QItemSelection all(view_->model()->index(0, 0), view_->model()->index(count() - 1, 0));
    view_->selectionModel()->select(all,
                                    selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

bool ListBox::hasSelected() const {
    return view_->selectionModel()->hasSelection();
}

int ListBox::selectedCount() const {
    return static_cast<int>(selectedIndexes().size());
}

QList<int> ListBox::selectedIndexes() const {
    // Read off the selection's ranges (they may overlap), each row once: the selection model's own
    // list of selected rows checks every row against every range.
    std::vector<char> marked(static_cast<size_t>(count()), 0);
    for (const QItemSelectionRange& range : view_->selectionModel()->selection())
        for (int row = std::max(range.top(), 0); row <= range.bottom() && row < count(); ++row)
            marked[static_cast<size_t>(row)] = 1;
    QList<int> rows;
    for (int row = 0; row < count(); ++row)
        if (marked[static_cast<size_t>(row)])
            rows.append(row);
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
    return index >= 0 ? view_->item(index)->text() : QString();
}

void ListBox::click() {
    emit clicked();
}

void ListBox::userClicked() {
    emit clicked();
}

QWidget* ListBox::viewport() const {
    return view_->viewport();
}

QRect ListBox::itemRect(int index) const {
    checkIndex(index, "itemRect");
    return view_->visualItemRect(view_->item(index));
}

QListWidget* ListBox::view() const {
    return view_;
}

} // namespace ui
