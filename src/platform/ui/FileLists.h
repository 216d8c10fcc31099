#pragma once

#include <QComboBox>
#include <QList>
#include <QListWidget>
#include <QString>
#include <QStringList>
#include <QTreeWidget>
#include <functional>

// The drive, folder and file lists of the dialogs that pick a file: what they show, and the three
// list controls built on it. Each dialog wires them with its own rules (which files, where a drive
// change leads, what a click puts into its path box).
namespace ui {

// A drive of the drive list: a drive letter's root on Windows; on Linux the root "/" and the
// root of every mounted volume.
struct Drive {
    QString root;  // native form: "C:\", "/", "/media/usb"
    QString label; // the volume's name, may be empty
};

// The drives of the machine, "/" (or the first letter) first.
QList<Drive> drives();
// Tests give the drive list a fixed set of drives; an empty function restores the real one.
void setDriveSource(std::function<QList<Drive>()> source);

// The entry the drive list shows for a drive ("c: [DATA]" on Windows, "/media/usb [USB]" on Linux).
QString driveEntry(const Drive& drive);
// The drive as a dialog names it: its letter and colon on Windows, its root on Linux.
QString driveName(const QString& root);
// The drive's current folder on Windows ("C:" alone names it), the volume's root on Linux.
QString driveFolder(const QString& name);
// The root folder of a drive: its letter, a colon and "\" on Windows, the volume's root on Linux.
QString driveRootFolder(const QString& name);
// The root of the drive that holds folder, from the given drives (the longest root that is a
// leading part of it); an empty text when none does.
QString driveOfFolder(const QList<Drive>& drives, const QString& folder);

// A folder's path as the folder list shows it: absolute, native separators, no trailing
// separator except at a root.
QString folderPath(const QString& folder);
// The folders from the root down to folder, folder included.
QStringList folderChain(const QString& folder);
// The visible sub-folders of folder, sorted by name without regard to case.
QStringList subfolders(const QString& folder);
// The files of folder whose names match pattern ("*.mdb"; letter case ignored), sorted by name.
QStringList filesMatching(const QString& folder, const QString& pattern);

// The three lists read the file system when they are shown (a dialog may keep them hidden until the
// user turns to them), not when they are made: the drive list the first time it is shown or asked
// for a drive or its size; the folder and file lists each time they are shown after their folder
// changed. While hidden, the folder and file lists hold what they read when last shown.

// The drive list: one entry per drive, its root as the entry's data. It starts on the drive of
// the process's current folder. A change of its drive, by the user or by setDrive, emits
// currentIndexChanged; filling it emits nothing.
class DriveListBox : public QComboBox {
    Q_OBJECT
public:
    explicit DriveListBox(QWidget* parent = nullptr);
    // Reads the drives again, keeping the current one when it is still there.
    void fill();
    QString currentRoot() const;
    // Makes root the current drive; nothing happens for a drive that is not listed or already current.
    void setDrive(const QString& root);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The first reading of the drives, on the drive of the process's current folder.
    void fillOnce() const;
    bool filled_ = false;
};

// The folder list: the chain of folders from the root down to the current folder, all open, with
// the current folder's sub-folders under it. It starts in the process's current folder. Activating
// a folder (double click, Enter) moves to it. folderChanged fires whenever the current folder
// changes, whether by the user or by setFolder.
class DirListBox : public QTreeWidget {
    Q_OBJECT
public:
    explicit DirListBox(QWidget* parent = nullptr);
    QString folder() const { return folder_; }
    // Moves to path. Returns false, and stays where it was, when path is not a folder that exists.
    bool setFolder(const QString& path);
    // Shows the current folder's sub-folders as they are now.
    void reload();

signals:
    void folderChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void activated(QTreeWidgetItem* item);
    QString folder_;
    bool stale_ = true; // the folder changed while the list was hidden
};

// The file list: the files of one folder that match its pattern.
class FileListBox : public QListWidget {
    Q_OBJECT
public:
    explicit FileListBox(const QString& pattern, QWidget* parent = nullptr);
    QString folder() const { return folder_; }
    QString pattern() const { return pattern_; }
    // Lists the files of folder; a folder that cannot be read lists none. Emits nothing.
    void setFolder(const QString& folder);
    // Lists the files of the same folder again, so that a new file shows.
    void refresh() { setFolder(folder_); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void list();
    QString pattern_;
    QString folder_;
    bool stale_ = true; // the folder was set while the list was hidden
};

} // namespace ui
