#include "shared/MainWindowLink.h"

namespace {
MainWindowLink* theMainWindow = nullptr;
}

MainWindowLink* mainWindow() { return theMainWindow; }
void setMainWindow(MainWindowLink* link) { theMainWindow = link; }
