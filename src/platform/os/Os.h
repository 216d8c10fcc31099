#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

// The few operating-system services the program uses, each replaceable by tests.
namespace os {

// The folder of the executable: the configuration file, the default database and the help pages
// live there.
QString programFolder();
void setProgramFolder(const QString& folder); // tests; an empty text restores the real one

// The clock for new keys and default file names.
QDateTime now();
void setClock(std::function<QDateTime()> clock); // tests; an empty function restores the real one

// Opens a document (a help page) with the desktop's default program. Returns false on failure.
bool openDocument(const QString& path);
void setDocumentOpener(std::function<bool(const QString&)> opener); // tests

// The separator of paths on this platform: "\" on Windows, "/" elsewhere.
QChar nativeSeparator();

} // namespace os
