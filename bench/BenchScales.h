#pragma once

// What every bench program shares: it runs offscreen unless told otherwise, keeps freed memory as
// the program does, and takes the scales to run from its arguments ("--scale N", or plain numbers,
// each may repeat); without any it runs at 1, 10 and 100.

#include "platform/os/Os.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdio>
#include <cstdlib>

// Sets the bench's process up as the program's: offscreen unless told otherwise, its freed memory
// kept as the program keeps it.
inline void benchSetUp() {
    os::keepFreedMemory();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

inline QList<int> benchScales(int argc, char** argv) {
    QList<int> scales;
    for (int i = 1; i < argc; ++i) {
        QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("--scale")) {
            if (++i >= argc)
                break;
            arg = QString::fromLocal8Bit(argv[i]);
        }
        bool ok = false;
        const int scale = arg.toInt(&ok);
        if (!ok || scale < 1) {
            std::fprintf(stderr, "usage: %s [--scale N]...\n", argv[0]);
            std::exit(2);
        }
        scales << scale;
    }
    if (scales.isEmpty())
        scales = {1, 10, 100};
    return scales;
}

// The whole of a plain bench's main: offscreen, one application, `runScale` at every scale asked
// for.
template <typename App>
int runBench(int argc, char** argv, void (*runScale)(int)) {
    benchSetUp();
    App app(argc, argv);
    for (int scale : benchScales(argc, argv))
        runScale(scale);
    return 0;
}
