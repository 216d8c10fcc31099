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

// Lets the allocator keep freed memory for the next allocations (glibc; elsewhere nothing): the
// record sets of the steps and reports take and free tens of megabytes at a time, which glibc
// would hand back to the system at once and take again as fresh pages, every page a fault.
// Called first thing in main().
void keepFreedMemory();

// The separator of paths on this platform: "\" on Windows, "/" elsewhere.
QChar nativeSeparator();

} // namespace os
