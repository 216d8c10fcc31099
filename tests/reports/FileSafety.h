#pragma once

// What the tests of files written beside the database share: a small file system that fills up,
// the names of the program's passing files, and a look at a folder.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>

// A file system of `bytes` of its own (tmpfs) mounted on `folder` while this object lives, so that
// a test can fill a disk. Mounting needs the administrator's right; mounted() says whether it did.
class SmallDisk {
public:
    SmallDisk(const QString& folder, qint64 bytes) : folder_(folder) {
        QDir().mkpath(folder);
        const QByteArray options = "size=" + QByteArray::number(bytes);
        mounted_ = ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~SmallDisk() {
        if (mounted_)
            ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool mounted() const { return mounted_; }

private:
    QString folder_;
    bool mounted_ = false;
};

// While it lives, no file of this process may grow beyond `bytes`: a disk that is full.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = SIG_DFL;
};

// Everything in a folder, hidden files too.
inline QStringList folderEntries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A passing file of the export or the report save, or a journal the database engine keeps of one.
inline bool isPassingFile(const QString& name) {
    static const QRegularExpression own(
        QStringLiteral("^velmo_(export|report|copy)_[A-Za-z0-9]{6}\\.tmp(-journal|-wal|-shm)?$"));
    return own.match(name).hasMatch();
}

// Fills the file system that holds `path` with a file of that name until no byte is free.
inline void fillUp(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    const QByteArray block(4096, 'x');
    while (f.write(block) == block.size()) {
    }
    f.write("x");
}
