#pragma once

#include <QCollator>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <vector>

class QListView;

namespace ui {

class ListBoxView;
class ListBoxModel;
struct ListBoxEntry;

// One item for a bulk add: its text and an optional hidden value.
struct ListBoxItem {
    QString text;
    QVariant data = {};
};

// The list box of the selection dialogs.
//
// - Items stay sorted by text, ascending, without regard to case (Hungarian collation: "cs" after
//   "c", "ö" after "o"). An added item takes its sorted place; an item that compares equal to items
//   already there goes after them.
// - Several items can be marked ("selected") at once; a user's click toggles the clicked item's mark.
// - Independently of the marks there is at most one current item (listIndex, -1 for none). A user's
//   click makes the clicked item current.
// - clicked() is the list's click event: it fires for a user's click on an item, for keyboard moves
//   of the current item, and every time code calls setListIndex (also with -1, and also when the
//   index does not change), so that making an item current from code runs the same handling as a
//   click. Marking from code, adding, removing and clearing fire nothing.
//
// Indexes count from 0. An index out of range throws std::runtime_error.
class ListBox : public QWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);
    ~ListBox() override;

    // Adds one item at its sorted place and returns that index.
    int addItem(const QString& text, const QVariant& data = {});
    // Adds many items at once (sorted once, drawn once): the way to fill a large list.
    void addItems(const QStringList& texts);
    void addItems(const QList<ListBoxItem>& items);
    // Removes one item. When it was the current item, the list has no current item afterwards.
    void removeItem(int index);
    // Removes the items at these indexes (any order, each once) and leaves no item marked: one
    // change of the list however the items lie.
    void removeItems(const QList<int>& indexes);
    // Moves the items at these indexes (any order, each once) of `source` into this list, as
    // adding their texts (without data) here in the order given and then source.removeItems(indexes)
    // would; the items keep any collation keys the source made for them.
    void takeItems(ListBox& source, const QList<int>& indexes);
    void clear();

    int count() const;
    QString itemText(int index) const;
    QStringList itemTexts() const;
    QVariant itemData(int index) const;
    void setItemData(int index, const QVariant& data);

    // The first item whose text equals `text` (ignoring letter case unless told otherwise), or -1.
    int findText(const QString& text, Qt::CaseSensitivity cs = Qt::CaseInsensitive) const;
    bool contains(const QString& text, Qt::CaseSensitivity cs = Qt::CaseInsensitive) const {
        return findText(text, cs) >= 0;
    }

    // Marks.
    bool isSelected(int index) const;
    void setSelected(int index, bool selected);
    void setAllItemsSelected(bool selected);
    int selectedCount() const;
    bool hasSelected() const;           // whether any item is marked (without counting them)
    QList<int> selectedIndexes() const; // ascending

    // The current item.
    int listIndex() const;
    // Makes item `index` current (-1: none) and then fires clicked().
    void setListIndex(int index);
    QString currentText() const; // "" when there is no current item

    // Fires clicked() as a click on the list does, without changing anything.
    void click();

    // For placing, focusing and driving the list in tests: the item's rectangle in viewport() coordinates.
    QWidget* viewport() const;
    QRect itemRect(int index) const;
    QListView* view() const;

    // The order the list keeps: negative when a sorts before b.
    int compare(const QString& a, const QString& b) const;

signals:
    void clicked();

private:
    friend class ListBoxView;
    friend class ListBoxModel;
    void checkIndex(int index, const char* what) const;
    void checkIndexes(const QList<int>& indexes, const char* what) const;
    // The list's order of two entries: negative when a sorts before b.
    int compareEntries(const ListBoxEntry& a, const ListBoxEntry& b) const;
    size_t placeAfterEqual(const ListBoxEntry& entry, size_t low) const;
    // The places of `entries` in the order they take in the list (collation keys made for them
    // when they come in too many stretches).
    std::vector<size_t> sortedOrder(std::vector<ListBoxEntry>& entries) const;
    // Ordered stretches are merged while the merges cost at most this many comparisons per item;
    // past that the items are sorted by their collation keys.
    static constexpr size_t kMergeComparisonsPerItem = 4;
    // Puts new entries, in the order they came, into their sorted places in one change.
    void insertEntries(std::vector<ListBoxEntry>&& entries);
    void setMark(int index, bool marked);
    void userToggled(int index);
    void userClicked();

    std::vector<ListBoxEntry> items_; // in list order
    int marked_ = 0;                 // how many of them are marked
    ListBoxModel* model_ = nullptr;
    ListBoxView* view_ = nullptr;
    QCollator collator_;
};

} // namespace ui
