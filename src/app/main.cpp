/*
 * Runs the Qt application around the main window until the event loop ends, and its result becomes
 * the exit code.
 */
#include "platform/os/Os.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char** argv) {
    os::keepFreedMemory();
    QApplication app(argc, argv);
    // Qt's own Hungarian texts ("Igen", "Nem") before any widget exists.
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::Hungarian), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtTranslator);
    // Declared after the application and the translator, so it is destroyed before both.
    frmMain window;
    window.start();
    return app.exec();
}
