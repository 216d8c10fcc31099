/*
 * Turns a short topic into a page name, then into a file path, and hands that file to the desktop.
 * An empty text means an unknown topic and is passed up the chain until showHelp stops on it.
 */
#include "shared/Help.h"

#include "platform/os/Os.h"

#include <QHash>

QString helpPage(const QString& topic) {
    // Built once, on the first call. A new topic needs an entry here and a page file named after
    // its value: "f_un" leads to help/funct_userneeds.html.
    static const QHash<QString, QString> pages{
        {QStringLiteral("index"), QStringLiteral("index")},
        {QStringLiteral("f_un"), QStringLiteral("funct_userneeds")},
        {QStringLiteral("f_f"), QStringLiteral("funct_functions")},
        {QStringLiteral("f_df"), QStringLiteral("funct_dataflows")},
        {QStringLiteral("f_ds"), QStringLiteral("funct_datastores")},
        {QStringLiteral("f_df4ds"), QStringLiteral("funct_dataflows_for_datastores")},
        {QStringLiteral("f_ta"), QStringLiteral("funct_terminators")},
    };
    return pages.value(topic);
}

QString helpPagePath(const QString& topic) {
    const QString page = helpPage(topic);
    if (page.isEmpty())
        return QString();
    return os::programFolder() + QStringLiteral("/help/") + page + QStringLiteral(".html");
}

void showHelp(const QString& topic) {
    const QString path = helpPagePath(topic);
    if (path.isEmpty())
        return;
    os::openDocument(path);
}
