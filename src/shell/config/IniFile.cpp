/*
 * Turns configuration text into an ordered tree of sections and keys and back again, and keeps one
 * database path in such a file. Loading decodes the bytes and hands them to parseText, which
 * builds a fresh tree; saving goes the other way, through buildText and the GetText of sections
 * and keys. The collections leave ordering and name lookup to NamedList and turn its refusals into
 * IniError. The free functions at the end read the path, tell whether a file has content, copy it
 * and write a new default; since the last one starts from an empty model, a copy has to be made
 * before it.
 */
#include "shell/config/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaProperty>

namespace ini {

namespace {

// The only line end that parsing recognises: a lone LF does not split a line and stays inside the
// name, value or remark around it.
const QString crlf = QStringLiteral("\r\n");

// Sections and keys write and normalise with these, whatever the file reads with.
const QChar headerOpen = u'[';
const QChar headerClose = u']';
const QChar remarkChar = u';';

// Only the space character counts as a blank; a tab stays part of the text.
QString trimLeft(const QString& s) {
    qsizetype i = 0;
    while (i < s.size() && s.at(i) == u' ') {
        ++i;
    }
    return s.mid(i);
}

QString trimRight(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == u' ') {
        --n;
    }
    return s.left(n);
}

QString trimBlanks(const QString& s) {
    return trimLeft(trimRight(s));
}

// Puts the remark character in front of every non-empty line that lacks it. Lines are split at
// CR LF only, so a trailing CR LF stays as it was.
QString normaliseRemark(const QString& remark) {
    // "a", CR LF, ";b", CR LF splits into "a", ";b" and an empty part, and joins to ";a", CR LF,
    // ";b", CR LF. Running it again changes nothing, so remarks already normalised can be passed
    // in.
    QStringList parts = remark.split(crlf);
    for (QString& part : parts) {
        if (!part.isEmpty() && part.front() != remarkChar) {
            part.prepend(remarkChar);
        }
    }
    return parts.join(crlf);
}

// The number the file layer's failure is reported with (see IniError.h).
int openFailureNumber(const QFile& file, bool forWriting) {
    // The folder is tested first, so a missing folder gives 76 for reading and writing alike. With
    // the folder present, a missing file gives 53 when loading but 75 when saving, because saving
    // would have created it.
    const QFileInfo info(file.fileName());
    if (!info.absoluteDir().exists()) {
        return IniError::PathNotFound;
    }
    return info.exists() || forWriting ? IniError::FileAccess : IniError::FileNotFound;
}

IniError loadError(const QString& fileName, int number, const QString& reason) {
    return IniError(number, QStringLiteral("iniFile"),
                    QStringLiteral("Unable to load file ") + fileName + QStringLiteral(": ") + reason);
}

IniError saveError(const QString& fileName, int number, const QString& reason) {
    return IniError(number, QStringLiteral("iniFile"),
                    QStringLiteral("Unable to save file ") + fileName + u'(' + reason + u')');
}

// Properties are found by name without regard to case: declared ones first, then dynamic ones.
int declaredProperty(const QObject* object, const QString& name) {
    // The meta-object's list includes inherited properties, base classes first, so of two names
    // that differ only in case the one declared nearer the base is found.
    const QMetaObject* meta = object->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        if (QString::compare(QLatin1String(meta->property(i).name()), name, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

// Returns the name in the object's own spelling, because property() and setProperty() match case
// exactly; empty when there is no match.
QByteArray dynamicProperty(const QObject* object, const QString& name) {
    const QList<QByteArray> names = object->dynamicPropertyNames();
    for (const QByteArray& candidate : names) {
        if (QString::compare(QString::fromUtf8(candidate), name, Qt::CaseInsensitive) == 0) {
            return candidate;
        }
    }
    return {};
}

} // namespace

// ---- Key

void Key::setName(const QString& name) {
    if (name.isEmpty()) {
        throw IniError(IniError::InvalidKeyName, QStringLiteral("Key"), QStringLiteral("Invalid Key name"));
    }
    // Only the key's own text changes. A Keys list that already holds the key still finds it under
    // the name it was added with, while GetText writes the new one.
    name_ = name;
}

void Key::setRemark(const QString& remark) {
    remark_ = normaliseRemark(remark);
}

QString Key::GetText(bool withRemark) const {
    QString text;
    if (withRemark) {
        text = remark_; // remarks read from a file end in CR LF already
    }
    text += name_;
    const QString value = value_.toString();
    // An empty value drops the equals sign too: "a=" is read as key "a" with an empty text and
    // written back as "a".
    if (!value.isEmpty()) {
        text += u'=' + value;
    }
    return text + crlf;
}

// ---- Keys

KeyPtr Keys::Add(const QString& name, const QVariant& value, const QString& remark, const Index& before,
                 const Index& after) {
    // The key is complete before the list is touched, so a throw leaves the collection unchanged.
    // An empty name is reported first, then a bad place, then a taken name.
    auto key = std::make_shared<Key>();
    key->setName(name);
    if (value.isValid()) {
        key->setValue(value);
    }
    key->setRemark(remark);
    // With three keys, before = 1 gives 0, after = 1 gives 1, and neither gives 3, the end.
    const qsizetype pos = list_.insertionPoint(before, after, QStringLiteral("Keys"));
    if (!list_.insertNamed(pos, key, name)) {
        throw IniError::duplicateKey(QStringLiteral("Keys"));
    }
    return key;
}

void Keys::Remove(const Index& index) {
    const qsizetype i = list_.find(index);
    if (i < 0) {
        throw IniError::invalidArgument(QStringLiteral("Keys"));
    }
    // The name becomes free again, but a later key of the same name that was stored without one is
    // not promoted: it stays reachable by position only.
    list_.removeAt(i);
}

KeyPtr Keys::Item(const Index& index) const {
    KeyPtr key = list_.lookup(index);
    if (!key) {
        // Differs from Sections::Item, which returns null. SaveToArray and readDatabaseEntry count
        // on this throw to notice a missing key.
        throw IniError::invalidArgument(QStringLiteral("Keys"));
    }
    return key;
}

void Keys::addKey(const KeyPtr& key) {
    if (!key) {
        return;
    }
    // Inserting at the count means appending. A repeated key keeps its place and its own name
    // text, so it is still written out although lookup by name gives the first one.
    if (!list_.insertNamed(list_.count(), key, key->Name())) {
        list_.appendUnnamed(key);
    }
}

// ---- Section

Section::Section() : keys_(std::make_shared<ini::Keys>()) {}

void Section::setRemark(const QString& remark) {
    remark_ = normaliseRemark(remark);
}

QString Section::GetText(bool withKeys, bool withRemark) const {
    const QString header = headerOpen + name_ + headerClose;
    QString text;
    if (withRemark && remarkInline_) {
        text = header + u' ' + remark_;
    } else if (withRemark && !remark_.isEmpty()) {
        text = remark_;
        // Remarks gathered by parseText end in CR LF, but one set by a caller may not; without the
        // line end the header would run on behind the remark and be read back as part of it.
        if (!text.endsWith(crlf)) {
            text += crlf;
        }
        text += header;
    } else {
        text = header;
    }
    text += crlf;
    if (withKeys) {
        for (const KeyPtr& key : *keys_) {
            text += key->GetText(withRemark);
        }
    }
    return text;
}

void Section::LoadFromArray(const QVariantList& values, const QString& itemPrefix, bool skipEmpty) {
    keys_->RemoveAll();
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QVariant& value = values.at(i);
        // Skipped elements still use up their number: "a", "", "c" become Item0 and Item2, so
        // SaveToArray puts the values back at the same places.
        if (skipEmpty && value.toString().isEmpty()) {
            continue;
        }
        auto key = std::make_shared<Key>();
        key->setName(itemPrefix + QString::number(i)); // never empty: the index has a digit
        key->setValue(value);
        keys_->addKey(key);
    }
}

void Section::SaveToArray(QVariantList& values, const QString& itemPrefix) const {
    // The caller's list sets the range: with three elements only the keys numbered 0 to 2 are
    // looked up, and the list never grows.
    for (qsizetype i = 0; i < values.size(); ++i) {
        // Cleared before the lookup, since a throw from Item skips the assignment and would
        // otherwise leave the old value standing.
        values[i] = QVariant();
        try {
            values[i] = keys_->Item(itemPrefix + QString::number(i))->Value();
        } catch (const IniError&) {
            // no key for this element: it stays empty
        }
    }
}

void Section::LoadFromObject(const QObject* object, const QStringList& propertyNames) {
    if (!object) {
        return;
    }
    for (const QString& name : propertyNames) {
        QVariant value;
        // A declared property wins over a dynamic one of the same name. Existing keys are kept, so
        // loading twice does not refresh values: the second Add finds the name taken.
        const int index = declaredProperty(object, name);
        if (index >= 0) {
            value = object->metaObject()->property(index).read(object);
        } else {
            const QByteArray dynamic = dynamicProperty(object, name);
            if (!dynamic.isEmpty()) {
                value = object->property(dynamic.constData());
            }
        }
        if (!value.isValid()) {
            continue;
        }
        try {
            keys_->Add(name, value);
        } catch (const IniError&) {
            // an empty or taken name: skipped like an unreadable property
        }
    }
}

void Section::SaveToObject(QObject* object) const {
    if (!object) {
        return;
    }
    // This visits repeated keys as well, so the last value the property accepts stays in it,
    // whereas lookup by name gives the first key.
    for (const KeyPtr& key : *keys_) {
        const int index = declaredProperty(object, key->Name());
        if (index >= 0) {
            object->metaObject()->property(index).write(object, key->Value());
            continue;
        }
        // Only a dynamic property the object already has counts; setProperty would otherwise
        // invent a new one for every key.
        const QByteArray dynamic = dynamicProperty(object, key->Name());
        if (!dynamic.isEmpty()) {
            object->setProperty(dynamic.constData(), key->Value());
        }
    }
}

// ---- Sections

SectionPtr Sections::Add(const QString& name, const QString& remark, const Index& before,
                         const Index& after) {
    auto section = std::make_shared<Section>();
    section->setName(name);
    section->setRemark(remark);
    const qsizetype pos = list_.insertionPoint(before, after, QStringLiteral("Sections"));
    // An empty name is allowed here, unlike for keys, but it counts as a name: adding a second
    // empty one is refused as a duplicate.
    if (!list_.insertNamed(pos, section, name)) {
        throw IniError::duplicateKey(QStringLiteral("Sections"));
    }
    return section;
}

void Sections::Remove(const Index& index) {
    const qsizetype i = list_.find(index);
    if (i < 0) {
        throw IniError::invalidArgument(QStringLiteral("Sections"));
    }
    list_.removeAt(i);
}

void Sections::addSection(const SectionPtr& section) {
    if (!section) {
        return;
    }
    if (!list_.insertNamed(list_.count(), section, section->Name())) {
        list_.appendUnnamed(section);
    }
}

// ---- iniFile

iniFile::iniFile() : sections_(std::make_shared<ini::Sections>()) {}

QString iniFile::Text() const {
    return buildText();
}

void iniFile::Load(const QString& fileName) {
    const QString name = fileName.isEmpty() ? fileName_ : fileName;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        throw loadError(name, openFailureNumber(file, false), file.errorString());
    }
    const QByteArray data = file.readAll();
    // readAll hands back whatever it got before a failure, so only the error state tells a short
    // read from a complete one.
    if (file.error() != QFileDevice::NoError) {
        // The text is taken before close(), which resets the device's error string.
        const QString reason = file.errorString();
        file.close();
        throw loadError(name, IniError::DeviceIo, reason);
    }
    file.close();
    // Text files are in the locale's 8-bit encoding (UTF-8 on Linux); bytes that do not decode
    // become replacement characters rather than failures.
    const QString text = QString::fromLocal8Bit(data);
    // Reached only once the whole file has been read, which is why a failed load leaves both path
    // and model alone.
    fileName_ = name;
    parseText(text);
}

void iniFile::Save(const QString& fileName) {
    const QString name = fileName.isEmpty() ? fileName_ : fileName;
    // The text is built before the file is opened, because opening empties it. A section "a" with
    // x=1 gives "[a]", "x=1" and two empty lines; parsing skips empty lines, so they do not pile
    // up over repeated saves.
    const QByteArray data = (Text() + crlf).toLocal8Bit();
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        throw saveError(name, openFailureNumber(file, true), file.errorString());
    }
    // QFile buffers its writes, so a full disk may only show when the buffer is flushed.
    if (file.write(data) != data.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.close();
        throw saveError(name, IniError::DeviceIo, reason);
    }
    file.close();
    // A failure that shows only on closing counts as a failed save too, so the path changes only
    // after that check.
    if (file.error() != QFileDevice::NoError) {
        throw saveError(name, IniError::DeviceIo, file.errorString());
    }
    fileName_ = name;
}

void iniFile::parseText(const QString& text) {
    parsingErrors_ = 0;
    // A new collection replaces the old one instead of clearing it: a caller still holding the
    // earlier pointer keeps the old sections and does not see the new ones.
    sections_ = std::make_shared<ini::Sections>();
    QString pendingRemark;
    SectionPtr current;

    // With no characters set, header recognition is off and front() and back() must not be called;
    // a single character serves as both opener and closer.
    const bool headersPossible = !sectionChars_.isEmpty();
    const QChar open = headersPossible ? sectionChars_.front() : QChar();
    const QChar close = headersPossible ? sectionChars_.back() : QChar();

    const QStringList lines = text.split(crlf);
    for (const QString& raw : lines) {
        const QString line = trimBlanks(raw);
        // An empty line does not end a pending remark, which still goes to the next header or key.
        if (line.isEmpty()) {
            continue;
        }

        // For "[Main] ;x" the closing character is at 5, the name is the 4 characters from 1, and
        // ";x" is left over. "[]" is too short and "[a" has no closer, so both are read as keys.
        if (headersPossible && line.size() > 2 && line.front() == open && line.contains(close)) {
            const qsizetype p = line.indexOf(close); // from 0: the opening character is at 0
            auto section = std::make_shared<Section>();
            if (p == 0) {
                // Opening and closing character are the same: there is no name between them.
                ++parsingErrors_;
            } else {
                section->setName(line.mid(1, p - 1));
            }
            section->setRemark(pendingRemark);
            // Text behind the header is kept only if it starts with a remark character and no
            // remark lines came before; otherwise it is dropped, as a section holds one remark,
            // either above or inline.
            if (p < line.size() - 1 && pendingRemark.isEmpty()) {
                const QString rest = trimLeft(line.mid(p + 1));
                if (!rest.isEmpty() && remarkChars_.contains(rest.front())) {
                    section->setRemark(rest);
                    section->setRemarkInline(true);
                }
            }
            sections_->addSection(section);
            // The keys that follow go to this very object, even when its name was taken and it was
            // stored without one; sections of equal name are not merged.
            current = section;
            pendingRemark.clear();
            continue;
        }

        // Only the first character counts, so a remark character further along, as in "a=1 ;x",
        // stays in the value.
        if (remarkChars_.contains(line.front())) {
            pendingRemark += line + crlf;
            continue;
        }

        // Keys ahead of the first header share one section with an empty name, made when the first
        // of them turns up.
        if (!current) {
            current = std::make_shared<Section>();
            sections_->addSection(current);
        }
        auto key = std::make_shared<Key>();
        // The first "=" divides the line: "a = b=c" gives name "a" and value "b=c". Without one
        // the whole line is the name and the value stays invalid.
        const qsizetype eq = line.indexOf(u'=');
        try {
            key->setName(eq >= 0 ? trimRight(line.left(eq)) : line);
        } catch (const IniError&) {
            // A line that starts with "=": the key keeps its empty name and is read on.
            ++parsingErrors_;
        }
        if (eq >= 0) {
            key->setValue(trimLeft(line.mid(eq + 1)));
        }
        key->setRemark(pendingRemark);
        pendingRemark.clear();
        current->Keys()->addKey(key);
    }
    // Remark lines after the last item belong to nothing and are dropped.
}

QString iniFile::buildText() const {
    QString text;
    for (const SectionPtr& section : *sections_) {
        text += section->GetText(true, true) + crlf;
    }
    return text;
}

// ---- the configuration entry

QString readDatabaseEntry(const QString& configFilePath) {
    try {
        iniFile file;
        file.Load(configFilePath);
        // A missing section comes back as null and a missing key as a throw; both end as an empty
        // text, which a caller cannot tell from an entry stored empty.
        const SectionPtr section = file.Sections()->Item(QStringLiteral("Database"));
        if (!section) {
            return QString();
        }
        return section->Keys()->Item(QStringLiteral("fullPathName"))->Value().toString();
    } catch (const IniError&) {
        return QString();
    }
}

bool holdsSomething(const QString& configFilePath) {
    QFile file(configFilePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    // Looks at raw bytes instead of parsing, so a file with nothing but remarks counts as holding
    // something. Tabs are blanks here, though the parser keeps them as text.
    for (const char c : bytes)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            return true;
    return false;
}

QString keepCopyBeside(const QString& configFilePath) {
    QString copy = configFilePath + QStringLiteral(".bak");
    // If ".bak" and ".bak2" exist, the loop ends at ".bak3".
    for (int n = 2; QFileInfo::exists(copy); ++n)
        copy = configFilePath + QStringLiteral(".bak%1").arg(n);
    // QFile::copy does not overwrite, so a name taken since the check above leads to the throw and
    // not to a lost copy.
    if (!QFile::copy(configFilePath, copy))
        throw IniError(IniError::FileAccess, QStringLiteral("iniFile"),
                       QStringLiteral("Unable to copy file %1 to %2").arg(configFilePath, copy));
    return copy;
}

void writeDefaultEntry(const QString& configFilePath, const QString& databasePath) {
    iniFile file;
    file.Sections()->Clear();
    auto section = std::make_shared<Section>();
    section->setName(QStringLiteral("Database"));
    auto key = std::make_shared<Key>();
    key->setName(QStringLiteral("fullPathName"));
    // An empty path is written as a bare "fullPathName" line, which readDatabaseEntry gives back
    // as an empty text.
    key->setValue(databasePath);
    section->Keys()->addKey(key);
    file.Sections()->addSection(section);
    file.Save(configFilePath);
}

} // namespace ini
