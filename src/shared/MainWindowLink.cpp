/*
 * Holds the program's link to the main window and sends dialogs through it, or straight to the
 * widget while there is none.
 */
#include "shared/MainWindowLink.h"

#include <QWidget>

namespace {
MainWindowLink* theMainWindow = nullptr;
}

MainWindowLink* mainWindow() { return theMainWindow; }
// The link is not owned or deleted here; pass nullptr before the object goes away, as the helpers
// call through whatever is stored.
void setMainWindow(MainWindowLink* link) { theMainWindow = link; }

void showAsChild(QWidget* dialog) {
    if (MainWindowLink* main = mainWindow())
        main->showChild(dialog);
    else
        dialog->show();
}

void closeAsChild(QWidget* dialog) {
    if (MainWindowLink* main = mainWindow())
        main->closeChild(dialog);
    else
        dialog->close();
}
