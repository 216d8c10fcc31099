/*
 * Checks whether a file can be read and brings paths into one uniform spelling.
 */
#include "shared/Paths.h"

#include "platform/os/Os.h"

#include <QFile>
#include <QFileInfo>

bool canOpenFile(const QString& path, const QString& mode) {
    if (mode.compare(QLatin1String("input"), Qt::CaseInsensitive) != 0)
        return false;
    // Folders are turned away before any attempt to open them.
    if (QFileInfo(path).isDir())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    file.close();
    return true;
}

QString normalizePath(const QString& path, QChar separator) {
    // Blanks only, as the path may legitimately hold other white space.
    qsizetype begin = 0, end = path.size();
    while (begin < end && path[begin] == u' ')
        ++begin;
    while (end > begin && path[end - 1] == u' ')
        --end;
    QString s = path.mid(begin, end - begin);

    bool network = false;
    if (separator == u'\\' && s.startsWith(QLatin1String("\\\\")) && s.size() > 2) {
        network = true;
        // The prefix comes off here because the collapsing below would reduce its two separators
        // to one; it is put back at the end. With "\" as separator, \\srv\\a\.\b becomes
        // \\srv\a\b.
        s.remove(0, 2);
    }
    s.replace(u'\\', u'/');
    // Each pass halves a run of slashes: eight become four, two, one, and the next pass finds no
    // change and stops. Ten passes are enough for runs of up to 1024.
    for (int pass = 0; pass < 10; ++pass) {
        const qsizetype before = s.size();
        s.replace(QLatin1String("//"), QLatin1String("/"));
        if (s.size() == before)
            break;
    }
    s.replace(QLatin1String("/./"), QLatin1String("/"));
    s.replace(u'/', separator);
    if (network)
        s.prepend(QStringLiteral("\\\\"));
    return s;
}

QString normalizePath(const QString& path) { return normalizePath(path, os::nativeSeparator()); }
