#pragma once

// The INI file model: a file held in memory as an ordered list of sections, each an ordered list
// of keys, read from and written to disk as text with CR LF line ends.
//
// Objects are shared (std::shared_ptr); a collection holds its items. Collections count
// positions from 1 and look names up without regard to case; a name that is already taken in a
// collection is kept by the first item, and addSection / addKey store a later item of that name
// without a name, reachable by position and enumeration only.

#include "shell/config/IniError.h"
#include "shell/config/NamedList.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <memory>

namespace ini {

class Key;
class Keys;
class Section;
class Sections;

using KeyPtr = std::shared_ptr<Key>;
using KeysPtr = std::shared_ptr<Keys>;
using SectionPtr = std::shared_ptr<Section>;
using SectionsPtr = std::shared_ptr<Sections>;

// One "name=value" line with the remark lines that stood before it.
class Key {
public:
    QString Name() const { return name_; }
    // Throws IniError 1001 (source "Key") for an empty name; the name then stays as it was.
    void setName(const QString& name);
    QVariant Value() const { return value_; }
    void setValue(const QVariant& value) { value_ = value; }
    QString Remark() const { return remark_; }
    // Normalised: every non-empty line gets the remark character in front unless it has one.
    void setRemark(const QString& remark);
    // The key's line, CR LF included; with withRemark its remark stands in front, unchanged.
    QString GetText(bool withRemark = true) const;

private:
    QString name_;
    QVariant value_;
    QString remark_;
};

// The keys of one section, in order.
class Keys {
public:
    using const_iterator = QList<KeyPtr>::const_iterator;

    // Makes a key and stores it under its name, at the end or before / after the item named by
    // position or name. Throws 1001 for an empty name, 457 for a taken one, 5 for a bad place.
    // An invalid value leaves the key's value empty, as it is when no value is given.
    KeyPtr Add(const QString& name, const QVariant& value = {}, const QString& remark = {},
               const Index& before = {}, const Index& after = {});
    // Throws 5 when no key has that name or position.
    void Remove(const Index& index);
    // The key of that name (the first of it) or at that position; throws 5 when there is none.
    KeyPtr Item(const Index& index) const;
    int Count() const { return list_.count(); }
    void RemoveAll() { list_.clear(); }
    QList<KeyPtr> NewEnum() const { return list_.items(); }
    const_iterator begin() const { return list_.items().cbegin(); }
    const_iterator end() const { return list_.items().cend(); }

    // Stores the key under its name, or without a name when that is taken. Never throws; a null
    // key is ignored.
    void addKey(const KeyPtr& key);

private:
    detail::NamedList<Key> list_;
};

// A "[name]" header with its keys and its remark: remark lines before the header, or one remark
// on the header line itself (remarkInline).
class Section {
public:
    Section();

    QString Name() const { return name_; }
    void setName(const QString& name) { name_ = name; } // any text, the empty one included
    std::shared_ptr<ini::Keys> Keys() const { return keys_; }
    QString Remark() const { return remark_; }
    void setRemark(const QString& remark);
    bool remarkInline() const { return remarkInline_; }
    void setRemarkInline(bool inlineRemark) { remarkInline_ = inlineRemark; }

    // The section as written: remark, header line and, with withKeys, the keys' lines.
    QString GetText(bool withKeys = true, bool withRemark = true) const;

    // Replaces the keys with one per element, named itemPrefix and the element's index (from 0).
    void LoadFromArray(const QVariantList& values, const QString& itemPrefix = QStringLiteral("Item"),
                       bool skipEmpty = false);
    // Sets every element to the value of the key named itemPrefix and its index; an element
    // without such a key becomes empty.
    void SaveToArray(QVariantList& values, const QString& itemPrefix = QStringLiteral("Item")) const;
    // Adds one key per property name, valued with that property of the object. Properties the
    // object lacks, and names that are taken or empty, are skipped.
    void LoadFromObject(const QObject* object, const QStringList& propertyNames);
    // Writes each key's value into the object's property of that name. Keys naming no property
    // of the object, or values the property does not take, are skipped.
    void SaveToObject(QObject* object) const;

private:
    QString name_;
    std::shared_ptr<ini::Keys> keys_;
    QString remark_;
    bool remarkInline_ = false;
};

// The sections of a file, in order.
class Sections {
public:
    using const_iterator = QList<SectionPtr>::const_iterator;

    // Makes a section and stores it under its name, at the end or before / after the item named
    // by position or name. Throws 457 for a taken name, 5 for a bad place.
    SectionPtr Add(const QString& name, const QString& remark = {}, const Index& before = {},
                   const Index& after = {});
    // Throws 5 when no section has that name or position.
    void Remove(const Index& index);
    // The section of that name (the first of it) or at that position; null when there is none.
    SectionPtr Item(const Index& index) const { return list_.lookup(index); }
    int Count() const { return list_.count(); }
    void Clear() { list_.clear(); }
    QList<SectionPtr> NewEnum() const { return list_.items(); }
    const_iterator begin() const { return list_.items().cbegin(); }
    const_iterator end() const { return list_.items().cend(); }

    // Stores the section under its name, or without a name when that is taken. Never throws; a
    // null section is ignored.
    void addSection(const SectionPtr& section);

private:
    detail::NamedList<Section> list_;
};

// The file: its sections, the path it is loaded from and saved to, and the characters that mark
// headers and remarks when it is read.
class iniFile {
public:
    iniFile();

    std::shared_ptr<ini::Sections> Sections() const { return sections_; }
    QString FileName() const { return fileName_; }
    void setFileName(const QString& fileName) { fileName_ = fileName; }

    // The file's text as built from the model (without the final CR LF that Save adds).
    QString Text() const;
    // Replaces the model with the one read from the text.
    void setText(const QString& text) { parseText(text); }

    // Reads the whole file (FileName when fileName is empty) and parses it; on success FileName
    // becomes the name used. On failure throws IniError (source "iniFile", description
    // "Unable to load file <name>: <reason>") and leaves model and FileName as they were.
    void Load(const QString& fileName = QString());
    // Creates or empties the file (FileName when fileName is empty) and writes Text and CR LF;
    // then FileName becomes the name used. On failure throws IniError (source "iniFile",
    // description "Unable to save file <name>(<reason>)").
    void Save(const QString& fileName = QString());

    // First character opens, last character closes a header when reading; "[]" at first.
    QString SectionChars() const { return sectionChars_; }
    void setSectionChars(const QString& chars) { sectionChars_ = chars; }
    // A line starting with one of these is a remark when reading; ";" at first.
    QString RemarkChars() const { return remarkChars_; }
    void setRemarkChars(const QString& chars) { remarkChars_ = chars; }
    // The number of reading steps of the last parse that failed and were skipped (with the
    // default characters: key lines that start with "=", whose key keeps an empty name).
    int ParsingErrors() const { return parsingErrors_; }

private:
    void parseText(const QString& text);
    QString buildText() const;

    QString fileName_;
    std::shared_ptr<ini::Sections> sections_;
    QString sectionChars_ = QStringLiteral("[]");
    QString remarkChars_ = QStringLiteral(";");
    int parsingErrors_ = 0;
};

// The value of key "fullPathName" in section "Database" of the configuration file (names
// compared without regard to case; the first of a repeated name counts). An empty text when the
// file cannot be loaded or the section or key is missing.
QString readDatabaseEntry(const QString& configFilePath);

// Whether the file holds anything but blanks and line ends: a file that would be lost if the
// default entry were written over it. False for a missing or unreadable file.
bool holdsSomething(const QString& configFilePath);

// Copies the file's bytes, unchanged, to a new file beside it ("<name>.bak", or "<name>.bak2",
// "<name>.bak3"... when that is taken) and returns the copy's path. Throws IniError (source
// "iniFile") when no copy could be made; the file itself is never touched.
QString keepCopyBeside(const QString& configFilePath);

// Replaces the configuration file with one holding only section "Database" with key
// "fullPathName" = databasePath. Throws IniError when the file cannot be written.
void writeDefaultEntry(const QString& configFilePath, const QString& databasePath);

} // namespace ini
