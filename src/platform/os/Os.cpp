#include "platform/os/Os.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace os {

namespace {
QString& folderOverride() {
    static QString folder;
    return folder;
}
std::function<QDateTime()>& clockOverride() {
    static std::function<QDateTime()> clock;
    return clock;
}
std::function<bool(const QString&)>& openerOverride() {
    static std::function<bool(const QString&)> opener;
    return opener;
}
} // namespace

QString programFolder() {
    if (!folderOverride().isEmpty())
        return folderOverride();
    return QCoreApplication::applicationDirPath();
}

void setProgramFolder(const QString& folder) { folderOverride() = folder; }

QDateTime now() { return clockOverride() ? clockOverride()() : QDateTime::currentDateTime(); }

void setClock(std::function<QDateTime()> clock) { clockOverride() = std::move(clock); }

void keepFreedMemory() {
#if defined(__GLIBC__)
    // Blocks up to 32 MB come from the heap instead of a mapping of their own, and the heap keeps
    // up to 64 MB free at its top before it gives any back.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}

bool openDocument(const QString& path) {
    if (openerOverride())
        return openerOverride()(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void setDocumentOpener(std::function<bool(const QString&)> opener) { openerOverride() = std::move(opener); }

QChar nativeSeparator() {
#ifdef Q_OS_WIN
    return u'\\';
#else
    return u'/';
#endif
}

} // namespace os
