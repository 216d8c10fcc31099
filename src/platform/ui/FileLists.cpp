/*
 * Reads drives, folders and files from the file system and fills three list controls with them.
 * The free functions do the reading and bring paths to one form, so that the controls can compare
 * them as plain texts. The drive list reads once, on first need; the folder and file lists read at
 * once when visible and otherwise mark themselves stale until shown. Refilling a list blocks its
 * signals, so the folder list announces a new folder by its own signal.
 */
#include "platform/ui/FileLists.h"

#include "platform/ui/HandlerGuard.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QStyle>
#include <algorithm>

namespace ui {

namespace {

std::function<QList<Drive>()>& driveSource() {
    static std::function<QList<Drive>()> source;
    return source;
}

#ifdef Q_OS_WIN
constexpr Qt::CaseSensitivity kPathCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity kPathCase = Qt::CaseSensitive;
#endif

QList<Drive> systemDrives() {
    QList<Drive> found;
    auto add = [&found](const QString& rootPath, const QString& label) {
        const QString root = QDir::toNativeSeparators(rootPath);
        for (const Drive& d : found)
            if (d.root.compare(root, kPathCase) == 0)
                return;
        found.push_back({root, label});
    };
#ifndef Q_OS_WIN
    // Added first and without a label: when the mounted volumes include "/" as well, add() finds
    // it already there and drops the second one.
    add(QStringLiteral("/"), QString());
#endif
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady())
            continue;
        // Containers bind single files as mount points; only folders can be browsed.
        if (!QFileInfo(volume.rootPath()).isDir())
            continue;
        add(volume.rootPath(), volume.name());
    }
    // The bare separator sorts before everything else, the rest by name: "/media/usb", "/",
    // "/data" become "/", "/data", "/media/usb". On Windows no root is a bare separator, so the
    // letters alone decide.
    std::sort(found.begin(), found.end(), [](const Drive& a, const Drive& b) {
        const QString sep(QDir::separator());
        if ((a.root == sep) != (b.root == sep))
            return a.root == sep;
        return a.root.compare(b.root, Qt::CaseInsensitive) < 0;
    });
    return found;
}

} // namespace

QList<Drive> drives() {
    return driveSource() ? driveSource()() : systemDrives();
}

void setDriveSource(std::function<QList<Drive>()> source) {
    driveSource() = std::move(source);
}

QString driveEntry(const Drive& drive) {
#ifdef Q_OS_WIN
    QString entry = drive.root.left(2).toLower();
#else
    QString entry = drive.root;
#endif
    if (!drive.label.isEmpty())
        entry += QStringLiteral(" [%1]").arg(drive.label);
    return entry;
}

QString driveName(const QString& root) {
#ifdef Q_OS_WIN
    return root.left(2);
#else
    return root;
#endif
}

QString driveFolder(const QString& name) {
#ifdef Q_OS_WIN
    // "C:" alone names the drive's current folder.
    return folderPath(QFileInfo(name).absoluteFilePath());
#else
    return folderPath(name);
#endif
}

QString driveRootFolder(const QString& name) {
#ifdef Q_OS_WIN
    // Takes "C:" and "C:\" alike. Without the backslash the path would mean the drive's current
    // folder, as in driveFolder().
    return folderPath(name.left(2) + QStringLiteral("\\"));
#else
    return folderPath(name);
#endif
}

QString driveOfFolder(const QList<Drive>& drives, const QString& folder) {
    const QString path = folderPath(folder);
    const QString sep(QDir::separator());
    QString best;
    for (const Drive& d : drives) {
        QString root = d.root;
        // The separator after the root keeps "/media/usb" from claiming "/media/usb2/x". A root
        // that already ends in one, such as "/", gets no second.
        const bool inside = path.compare(root, kPathCase) == 0 ||
                            path.startsWith(root.endsWith(sep) ? root : root + sep, kPathCase);
        // For "/media/usb/x" both "/" and "/media/usb" fit; the longer wins, whatever the order of
        // the drives.
        if (inside && root.size() > best.size())
            best = root;
    }
    return best;
}

// The native separators come last, because cleanPath() works with "/". Links are not resolved, and
// the folder need not exist.
QString folderPath(const QString& folder) {
    return QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
}

// Climbs until cdUp() fails, putting each parent in front: "/usr/share" gives "/", "/usr",
// "/usr/share". The result holds at least the folder itself.
QStringList folderChain(const QString& folder) {
    QStringList chain;
    QDir dir(folderPath(folder));
    chain.prepend(folderPath(dir.absolutePath()));
    while (dir.cdUp())
        chain.prepend(folderPath(dir.absolutePath()));
    return chain;
}

QStringList subfolders(const QString& folder) {
    return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

QStringList filesMatching(const QString& folder, const QString& pattern) {
    // Without QDir::CaseSensitive the pattern ignores letter case, as the file system of the
    // program's home platform does.
    return QDir(folder).entryList({pattern}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

namespace {
// When current is no longer listed, the first drive takes its place, and no signal tells of it: a
// caller that depends on the drive must ask currentRoot() after a refill.
void listDrives(QComboBox& box, const QList<Drive>& found, const QString& current) {
    const QSignalBlocker block(&box);
    box.clear();
    const QIcon icon = box.style()->standardIcon(QStyle::SP_DriveHDIcon);
    for (const Drive& drive : found)
        box.addItem(icon, driveEntry(drive), drive.root);
    const int index = box.findData(current);
    box.setCurrentIndex(index >= 0 ? index : 0);
}
} // namespace

DriveListBox::DriveListBox(QWidget* parent) : QComboBox(parent) {}

// Const because the size hints and currentRoot() need the entries too. The flag is set before the
// reading, so a call that comes back here during the filling returns at once.
void DriveListBox::fillOnce() const {
    if (filled_)
        return;
    auto* self = const_cast<DriveListBox*>(this);
    self->filled_ = true;
    const QList<Drive> found = drives();
    // driveOfFolder() returns the root as it is spelled in found, so the exact search in
    // listDrives() finds it.
    listDrives(*self, found, driveOfFolder(found, folderPath(QDir::currentPath())));
}

void DriveListBox::fill() {
    // Before the first reading there is no drive to keep, and currentRoot() would only start that
    // reading itself.
    if (!filled_) {
        fillOnce();
        return;
    }
    listDrives(*this, drives(), currentRoot());
}

QString DriveListBox::currentRoot() const {
    fillOnce();
    return currentData().toString();
}

QSize DriveListBox::sizeHint() const {
    fillOnce(); // the entries' widths count
    return QComboBox::sizeHint();
}

QSize DriveListBox::minimumSizeHint() const {
    fillOnce();
    return QComboBox::minimumSizeHint();
}

void DriveListBox::showEvent(QShowEvent* event) {
    fillOnce();
    QComboBox::showEvent(event);
}

void DriveListBox::setDrive(const QString& root) {
    fillOnce();
    // The search is exact, so root must be spelled as the list holds it, as driveOfFolder() gives
    // it.
    const int index = findData(root);
    if (index < 0 || index == currentIndex())
        return;
    setCurrentIndex(index); // emits currentIndexChanged
}

DirListBox::DirListBox(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setRootIsDecorated(false);
    // The chain of folders is always open: no expand marks.
    setItemsExpandable(false);
    setColumnCount(1);
    connect(this, &QTreeWidget::itemActivated, this, &DirListBox::activated);
    // Only the path is noted here; stale_ starts out true, so the first show reads the folders.
    folder_ = folderPath(QDir::currentPath());
}

void DirListBox::showEvent(QShowEvent* event) {
    if (styleSheet().isEmpty()) {
        // No branch marks either; a style sheet costs as much as the rest of the list, so it is
        // set when the list is first shown.
        setStyleSheet(QStringLiteral("QTreeView::branch { image: none; border-image: none; }"));
    }
    if (stale_)
        reload();
    QTreeWidget::showEvent(event);
}

bool DirListBox::setFolder(const QString& path) {
    if (path.isEmpty())
        return false;
    const QString target = folderPath(path);
    if (!QFileInfo(target).isDir())
        return false;
    // Both paths are in folderPath() form, so a trailing separator makes no difference. Moving to
    // the same folder neither emits nor reads again; reload() is there for that.
    if (target == folder_)
        return true;
    folder_ = target;
    if (isVisible())
        reload();
    else
        stale_ = true;
    // Sent last, when folder_ is already the new one and the list is rebuilt or marked stale.
    emit folderChanged();
    return true;
}

void DirListBox::reload() {
    stale_ = false;
    const QSignalBlocker block(this);
    clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    QTreeWidgetItem* parent = nullptr;
    for (const QString& path : folderChain(folder_)) {
        const QString name = QFileInfo(path).fileName();
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
        // A root has no file name, so its whole path is shown.
        item->setText(0, name.isEmpty() ? path : name);
        item->setData(0, Qt::UserRole, path);
        item->setIcon(0, open);
        item->setExpanded(true);
        parent = item;
    }
    if (!parent)
        return;
    // A folder that cannot be read simply shows no sub-folders.
    for (const QString& name : subfolders(folder_)) {
        auto* item = new QTreeWidgetItem(parent);
        item->setText(0, name);
        // The path may mix separators on Windows; setFolder() brings it to the native form.
        item->setData(0, Qt::UserRole, QDir(folder_).filePath(name));
        item->setIcon(0, closed);
    }
    parent->setExpanded(true);
    setCurrentItem(parent);
}

void DirListBox::activated(QTreeWidgetItem* item) {
    guard([this, item] {
        if (!item)
            return;
        // The path is taken out of the item first: a successful move rebuilds a visible list and
        // deletes the item, which must not be used afterwards.
        if (!setFolder(item->data(0, Qt::UserRole).toString()))
            reload(); // the folder has gone meanwhile: show what is there now
    });
}

FileListBox::FileListBox(const QString& pattern, QWidget* parent)
    : QListWidget(parent), pattern_(pattern), folder_(folderPath(QDir::currentPath())) {}

// Unlike the folder list, this does not stop at an unchanged folder, since refresh() relies on the
// repeated reading. The path is kept as given.
void FileListBox::setFolder(const QString& folder) {
    folder_ = folder;
    if (isVisible())
        list();
    else
        stale_ = true;
}

void FileListBox::list() {
    stale_ = false;
    const QSignalBlocker block(this);
    clear();
    addItems(filesMatching(folder_, pattern_));
}

void FileListBox::showEvent(QShowEvent* event) {
    // Read before the base class handles the event, so that the list appears with its files
    // already in it.
    if (stale_)
        list();
    QListWidget::showEvent(event);
}

} // namespace ui
