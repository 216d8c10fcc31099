#include "platform/os/Os.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>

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
