#pragma once

// What the tests of the data-flow, data-store and further data-flow steps share: a sub-set in a
// fresh sample database with its choices made by SQL, and driving the steps' real widgets.

#include "UserInput.h"
#include "DialogProbe.h"
#include "TestSupport.h"
#include "functional/frmFassAdditionDF.h"
#include "functional/frmFassSelDataFlows.h"
#include "functional/frmFassSelDataStores.h"
#include "functional/frmFassSelTerminsActors.h"
#include "platform/os/Os.h"
#include "platform/ui/DialogRegistry.h"
#include "platform/ui/ListBox.h"
#include "shared/CurrentSubset.h"
#include "shared/DatabaseSession.h"
#include "shared/LeavingStep.h"
#include "shared/RunState.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace fixture {

inline const QString kFass = QStringLiteral("Arch-test-1");
inline const QString kFassName = QStringLiteral("Próba szerkezet");

// The functions of the sample's metering sub-area and "Publish open data": their data flows are
// 1 to 9 and 32, among them names with an apostrophe, Hungarian letters and quotes.
inline const QStringList kMeteringFunctions{"F1.1.1", "F1.1.2", "F1.1.3", "F1.1.4", "F1.1.5", "F1.3.5"};
inline const QStringList kMeteringFlows{"Business customer's self-reading",
                                        "Meter reading series",
                                        "Mérőóra-állás őszi leolvasás",
                                        "Open data set \"Water in figures\"",
                                        "Raw meter readings",
                                        "Readings for archiving",
                                        "Remote meter reading",
                                        "Self-reported reading",
                                        "Suspect meter list",
                                        "Validated readings"};

// One sub-set in a fresh sample database, current and named in the status bar.
class Subset {
public:
    explicit Subset(qint16 status, int scale = 1) : db(scale) {
        db.exec("insert into ArchitectureSubset (architectureSubsetID, name, description, status) values (?, "
                "?, '', ?)",
                {kFass, kFassName, status});
        setCurrentFassName(kFassName);
        runState().currentFassId = kFass;
    }
    void chooseFunctions(const QStringList& ids) {
        for (const QString& id : ids)
            db.exec("insert into RelationArchitectureFunction values (?, ?)", {kFass, id});
    }
    void chooseDataflows(const QList<int>& ids) {
        for (int id : ids)
            db.exec("insert into RelationArchitectureDataflow values (?, ?)", {kFass, id});
    }
    void chooseDatastores(const QStringList& ids) {
        for (const QString& id : ids)
            db.exec("insert into RelationArchitectureDatastore values (?, ?)", {kFass, id});
    }
    int status() {
        return db.count("select status from ArchitectureSubset where architectureSubsetID = ?", {kFass});
    }
    // The sub-set's rows of a relation table, as sorted text.
    QStringList rows(const QString& table, const QString& column) {
        db::Recordset rs = currentDb().openRecordset(
            QStringLiteral("select %1 from %2 where architectureSubsetID = ? order by %1").arg(column, table),
            {kFass});
        return rs.column(column);
    }
    QStringList dataflowRows() { return rows("RelationArchitectureDataflow", "dataflowID"); }
    QStringList datastoreRows() { return rows("RelationArchitectureDatastore", "datastoreID"); }

    FakeMainWindow main;
    TestDatabase db;
};

inline QStringList sorted(QStringList l) {
    l.sort();
    return l;
}

template <class W> W* child(QWidget* dialog, const char* name) {
    W* w = dialog->findChild<W*>(QLatin1String(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}
inline ui::ListBox* list(QWidget* d, const char* name) {
    return child<ui::ListBox>(d, name);
}
inline QPushButton* button(QWidget* d, const char* name) {
    return child<QPushButton>(d, name);
}
inline QString descr(QWidget* d) {
    return child<QPlainTextEdit>(d, "txtDescr")->toPlainText();
}
inline QString subTitle(QWidget* d) {
    return child<QLabel>(d, "lblSubTitle")->text();
}

inline void click(QWidget* d, const char* name) {
    input::clickOn(button(d, name));
}

// A user's click on the item with that text (it toggles the mark and makes the item current).
inline void clickItem(QWidget* d, const char* listName, const QString& text) {
    ui::ListBox* l = list(d, listName);
    const int index = l->findText(text, Qt::CaseSensitive);
    if (index < 0)
        qFatal("no item %s", qPrintable(text));
    l->view()->scrollTo(l->view()->model()->index(index, 0));
    input::clickAt(l->viewport(), l->itemRect(index).center());
}

// Marks the items with these texts (a user's clicks) and presses the add button.
inline void add(QWidget* d, const QStringList& texts) {
    for (const QString& t : texts)
        clickItem(d, "lstOrig", t);
    click(d, "btnAdd");
}

// Deletes whatever step dialogs are left without running their close handling.
inline void dropSteps() {
    delete ui::existingDialog<frmFassSelDataFlows>();
    delete ui::existingDialog<frmFassSelDataStores>();
    delete ui::existingDialog<frmFassAdditionDF>();
    delete ui::existingDialog<frmFassSelTerminsActors>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Records the help pages opened.
class HelpSpy {
public:
    HelpSpy() {
        os::setDocumentOpener([this](const QString& path) {
            opened << path;
            return true;
        });
    }
    ~HelpSpy() { os::setDocumentOpener({}); }
    QStringList opened;
};

} // namespace fixture
