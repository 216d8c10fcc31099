#include "shell/frmMain.h"

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) { setWindowTitle(QStringLiteral("TARVO kiválasztó eszköz")); }

void frmMain::start() { show(); }
