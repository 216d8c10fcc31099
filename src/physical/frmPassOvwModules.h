#pragma once

#include "physical/PassStep.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
namespace ui {
class Grid;
class TreeView;
} // namespace ui

// Step 3 of a physical sub-set: its modules in a grid, each with the sub-system it belongs to,
// added, changed and deleted through the module dialog and written at once; beside it, for
// reference, the elements allocated to each sub-system. OK raises the status (4 with modules, 5
// without) and leads on to the allocation to modules, or straight to the physical data flows when
// no module is listed.
class frmPassOvwModules : public PassStepWindow {
    Q_OBJECT
public:
    frmPassOvwModules();

    // Opens the step on the physical sub-set `passId`.
    void initForm(qint16 passId);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void stepClosing() override;
    // Asks only while rows of the allocation to sub-systems are left without a sub-system.
    bool confirmLeaving() override;

private:
    void loadElementTree();
    void loadModuleGrid();
    void newClick();
    void modifyClick();
    void deleteClick();
    void submitClick();
    void nodeClick(const QString& key);
    // Puts the grid's current cell back after the grid was read again.
    void restoreCell(int row, int col);

    QLabel* lblSubTitle = nullptr;
    ui::TreeView* treeUNs = nullptr;
    ui::Grid* dbgModules = nullptr;
    QPlainTextEdit* txtDescr = nullptr;
    QPushButton* btnModify = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnRefresh = nullptr;
    QPushButton* btnSubmit = nullptr;
    QPushButton* btnQuit = nullptr;
};

inline const QString kModuleSubTitle = QStringLiteral(" Modulok");
inline const QString kModuleTreeLabel = QStringLiteral("Funkciók és adattárak alrendszerhez rendelése");
inline const QString kInvalidModuleText = QStringLiteral("Hiba, a kiválasztott modul érvénytelen.");
inline const QString kDeleteModuleQuestion = QStringLiteral("Biztosan törölni szeretné a kapcsolódó elemeket?");
inline const QString kModuleStepWarningTitle = QStringLiteral(" Figyelem ");
// The exit button's question while n rows of the allocation are left without a sub-system.
QString moduleStepExitQuestion(int n);
