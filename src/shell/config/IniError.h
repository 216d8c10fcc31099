#pragma once

#include <QString>
#include <stdexcept>

namespace ini {

// A failure of the configuration-file model, numbered as the runtime errors of the environment
// the file format comes from, so that callers can tell them apart:
//   5     Invalid procedure call or argument: a collection item that does not exist (Keys.Item,
//         Remove) or an Add whose before / after names no item, or names both.
//   457   This key is already associated with an element of this collection: Add with a name
//         that is taken (case ignored).
//   1001  Invalid Key name: a key's name set to an empty text.
// Load and Save wrap the file system's failure in a number of their own (source "iniFile"):
//   53    the file to load does not exist
//   75    the file exists but cannot be opened (a folder, no permission)
//   76    the folder of the file does not exist
//   57    reading or writing failed after the file was opened (a full disk, a device error)
// and the system's own text for it (QFile::errorString) as the underlying description.
class IniError : public std::runtime_error {
public:
    enum Number {
        InvalidArgument = 5,
        DuplicateKey = 457,
        InvalidKeyName = 1001,
        FileNotFound = 53,
        FileAccess = 75,
        PathNotFound = 76,
        DeviceIo = 57,
    };

    IniError(int number, const QString& source, const QString& description)
        : std::runtime_error(description.toStdString()), number_(number), source_(source),
          description_(description) {}

    int number() const { return number_; }
    const QString& source() const { return source_; }
    const QString& description() const { return description_; }

    static IniError invalidArgument(const QString& source) {
        return IniError(InvalidArgument, source, QStringLiteral("Invalid procedure call or argument"));
    }
    static IniError duplicateKey(const QString& source) {
        return IniError(DuplicateKey, source,
                        QStringLiteral("This key is already associated with an element of this collection"));
    }

private:
    int number_;
    QString source_;
    QString description_;
};

} // namespace ini
