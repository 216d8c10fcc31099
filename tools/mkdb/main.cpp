// mkdb: builds a database file for the program from the files of db/.
//   mkdb <file> [--scale N]
#include "DbBuilder.h"

#include "platform/db/DbError.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QString path;
    int scale = 1;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--scale") && i + 1 < args.size())
            scale = args[++i].toInt();
        else
            path = args[i];
    }
    if (path.isEmpty() || scale < 1) {
        std::fprintf(stderr, "usage: mkdb <file> [--scale N]\n");
        return 2;
    }
    try {
        QFile::remove(path);
        dbbuild::buildDatabase(path, scale);
    } catch (const db::DbError& e) {
        QFile::remove(path);
        std::fprintf(stderr, "mkdb: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
