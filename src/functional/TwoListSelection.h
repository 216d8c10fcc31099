#pragma once

#include <QSet>
#include <QString>
#include <functional>
#include <optional>

class QObject;
class QPushButton;

namespace db {
class Recordset;
}
namespace ui {
class ListBox;
}

// What the four two-list dialogs share: an offered list `lstOrig` on the left, a chosen list
// `lstDest` on the right, and the moves, marking and click handling between them.

// The prompts of the message a move shows when there is nothing to move.
inline const QString kAddNothingPrompt = QStringLiteral(" Kérjük, ellenőrizze a kiválasztott elemeket. ");
inline const QString kRemoveNothingPrompt = QStringLiteral(" Kérjük, ellenőrizze a kiválasztott elemeket.");

// The controls a dialog's moves work on, and the titles of its two messages (they differ from
// dialog to dialog).
struct TwoListControls {
    ui::ListBox* lstOrig = nullptr;
    ui::ListBox* lstDest = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnRemove = nullptr;
    QString addTitle;
    QString removeTitle;
};

// What a dialog does with each item a move takes across, after the item is in the target list
// and before it leaves the source list.
using MoveAction = std::function<void(const QString& itemText)>;

// Marks (or unmarks) every item of the list, then makes the first item current, which runs the
// list's click handling. An empty list stays as it is.
void setAllSelected(ui::ListBox& list, bool selected);

// Moves the marked items of `source` to `target`, from the last to the first; with none marked, the
// current item; with neither, shows the message (prompt, title, OK) and changes nothing.
// After a move the source has no current item, the target's first item becomes current (its click
// handling runs) and the target's click handling runs once more. Moved items arrive unmarked.
// Returns the number of items moved.
int moveListItems(ui::ListBox& source, ui::ListBox& target, const QString& prompt, const QString& title,
                  const MoveAction& action = {});

// The add move (lstOrig to lstDest) and the remove move (lstDest to lstOrig), each followed by the
// switching of the move buttons. Return the number of items moved.
int addSelectedItems(const TwoListControls& lists, const MoveAction& action = {});
int removeSelectedItems(const TwoListControls& lists, const MoveAction& action = {});

// btnAdd is enabled exactly when lstOrig has items, btnRemove exactly when lstDest has.
void updateMoveButtons(const TwoListControls& lists);

// The click handling of either list: when `clicked` has a current item, `other` loses its current
// item and `describe` is called with the current item's text; otherwise nothing happens.
void handleListClick(ui::ListBox& clicked, ui::ListBox& other,
                     const std::function<void(const QString&)>& describe);

// The marking buttons of a two-list dialog: every item of lstOrig marked, none marked, and the
// same for lstDest.
struct TwoListMarkButtons {
    QPushButton* btnSelOrig = nullptr;
    QPushButton* btnClrOrig = nullptr;
    QPushButton* btnSelectAll = nullptr;
    QPushButton* btnClearSel = nullptr;
};

// What a dialog adds to the common handling of its two lists; each may be left empty.
struct TwoListHandlers {
    // Shows the description of the item a list click made current.
    std::function<void(const QString& itemText)> describe = {};
    // What the add and the remove move do with each item they take across (see MoveAction).
    MoveAction addAction = {};
    MoveAction removeAction = {};
    // Runs after every press of the add or the remove button, whether anything moved or not.
    std::function<void()> afterAdd = {};
    std::function<void()> afterRemove = {};
};

// Connects a two-list dialog's events, each handler inside ui::guard, with `context` as the
// connections' context: btnAdd and btnRemove run addSelectedItems and removeSelectedItems (then
// afterAdd, afterRemove), the marking buttons run setAllSelected on their list, and a click on
// either list runs handleListClick with describe.
void connectTwoLists(QObject* context, const TwoListControls& lists, const TwoListMarkButtons& marks,
                     const TwoListHandlers& handlers);

// How many rows of a query a list shows.
enum class ListRole {
    // A list of elements on offer: the first 1000 rows. A row beyond them is only not offered
    // (nothing is lost by it); the result tells the caller the list was cut.
    Offered,
    // A list whose items a later save writes back (the saved choices): every row, since a row left
    // out would be deleted by that save.
    Chosen,
};
inline constexpr int kOfferedRowLimit = 1000;

// The display text of one row, or nothing to skip the row (a column that cannot be read as text).
// A dialog that keeps a name-to-key map records the row's key here.
using RowText = std::function<std::optional<QString>(const db::Recordset& row)>;

struct ListLoad {
    int rowsRead = 0;       // rows looked at, skipped ones included
    int itemsAdded = 0;     // items put into the list
    bool truncated = false; // an offered list stopped at its limit with rows left
};

// Fills `list` from the stored query `queryName` of the current database, with its parameter
// "Architecture Subset ID" set to `architectureSubsetID`: a step loads the sub-set it was opened
// on. Rows are read in the query's order; a row whose text cannot be read (rowText gives nothing
// or fails) is skipped and counts as read. A row whose item text is in `leaveOut` (what the step's
// chosen list holds already) is not listed and does not count towards the offered list's limit.
// The list is not emptied first. Failing to fetch or open the query throws.
ListLoad loadListFromQuery(ui::ListBox& list, const QString& queryName, const QString& architectureSubsetID,
                           ListRole role, const RowText& rowText, const QSet<QString>& leaveOut = {});

// The value of a column as text, or nothing when it is null or no text (for RowText functions).
std::optional<QString> columnText(const db::Recordset& row, const QString& column);
