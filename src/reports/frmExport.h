#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// Exports the current functional sub-set with its physical sub-sets into a new database file
// whose path the user types. The window closes once the export has finished; after a refusal or
// a failure it stays open for another try.
class frmExport : public QWidget {
    Q_OBJECT
public:
    frmExport();
    // Empties the path box, shows the window and places it at its default place.
    void initForm();

private:
    void okClicked();
    void cancelClicked();

    QLabel* Label1;
    QLineEdit* txtNomeFile;
    QPushButton* OKButton;
    QPushButton* CancelButton;
};

inline const QString kExportCaption = QStringLiteral("Exportálás (új \".mdb\" file-ba)");
inline const QString kExportTerminatedText = QStringLiteral("Export Terminated");
inline const QString kExportCopyNotOpenedText = QStringLiteral("Az adatbázis elérhető");
// Status-bar panel 1 while the export works on a table.
inline QString exportPopulatingText(const QString& table, const QString& destination) {
    return QStringLiteral("Populating Table ") + table + QStringLiteral(" into DataBase ") + destination;
}

// Refusals and failures, each in its own box.
inline const QString kExportNoFassText =
    QStringLiteral(" Nincs megnyitott funkcionális szerkezet. \r\n Nyissa meg azt, amelyet exportálni szeretne. ");
inline const QString kExportWorkingDatabaseText =
    QStringLiteral(" Az export nem írhatja felül a munka-adatbázist. \r\n Adjon meg egy másik állományt. ");
inline const QString kExportConfigurationFileText =
    QStringLiteral(" Az export nem írhatja felül a program beállítási állományát. \r\n Adjon meg egy másik állományt. ");
inline const QString kExportFolderText =
    QStringLiteral(" A megadott útvonal egy mappa. \r\n Adja meg az új állomány nevét is. ");
inline const QString kExportReadOnlyText =
    QStringLiteral(" A megadott állomány csak olvasható, nem írható felül. ");
inline const QString kExportCopyFailedText =
    QStringLiteral(" Az adatbázis másolata nem készült el, semmi sem íródott. ");
inline const QString kExportPruneFailedText =
    QStringLiteral(" A másolat szűkítése nem sikerült, a célállomány nem változott. ");
inline const QString kExportWorkingInUseText =
    QStringLiteral(" A munka-adatbázist egy másik program használja, ezért most nem másolható. \r\n"
                   " Kérem, próbálja újra később! ");
