// mkdb: builds a database file for the program from the files of db/.
//   mkdb <file> [--scale N]
#include "DbBuilder.h"

#include "platform/db/DbError.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <cstdio>

namespace {
const char* const kUsage =
    "usage: mkdb <file> [--scale N]\n"
    "  Builds a database file for the program: the schema, the sample reference architecture and\n"
    "  the stored queries. An existing file of that name is replaced.\n"
    "  --scale N   a reference architecture N times the sample (N >= 1, default 1), for benchmarks\n"
    "  --help      prints this text\n";
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QString path;
    int scale = 1;
    bool wrong = false;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--help") || args[i] == QLatin1String("-h")) {
            std::printf("%s", kUsage);
            return 0;
        }
        if (args[i] == QLatin1String("--scale") && i + 1 < args.size()) {
            bool ok = false;
            scale = args[++i].toInt(&ok);
            wrong = wrong || !ok;
        } else if (args[i].startsWith(u'-') || !path.isEmpty()) {
            // An option it does not know, or a second file, is never taken for the file's name.
            wrong = true;
        } else {
            path = args[i];
        }
    }
    if (wrong || path.isEmpty() || scale < 1) {
        std::fprintf(stderr, "%s", kUsage);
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
