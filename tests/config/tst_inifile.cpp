/*
 * Puts INI text through a model of sections and keys and compares both what was read and what is
 * written back. In most tests a slot ending in _data fills a table, and the slot of the same name
 * runs once per row and fetches the columns. Text enters through setText or Load, the model is
 * flattened by dump or looked up by position or name, and Text, Save or GetText gives the written
 * form. Expected failures arrive as IniError and are checked by number or text. Tests that need
 * files mostly share one temporary directory, so they write or remove their own files first.
 */
#include "shell/config/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace ini;

namespace {

// The model as a list of lines: "[name]" for a section, "  name=value" for a key ("  name" when
// the key has no value at all), each followed by " {remark}" when it has one and, for a section,
// " inline" when its remark stands on the header line. CR LF in remarks shows as "|".
QStringList dump(const iniFile& file) {
    // Works on a copy of the remark, since replace changes its string. "; a\r\n;b\r\n" shows as "
    // {; a|;b|}"; the bar at the end tells whether the remark closes with a CR LF.
    const auto remark = [](const QString& r) {
        return r.isEmpty() ? QString() : QStringLiteral(" {") + QString(r).replace("\r\n", "|") + u'}';
    };
    QStringList out;
    for (const SectionPtr& s : *file.Sections()) {
        // The inline mark does not depend on the remark text, so a flag left set without a remark
        // also shows up as a difference.
        out << u'[' + s->Name() + u']' + remark(s->Remark()) + (s->remarkInline() ? " inline" : "");
        for (const KeyPtr& k : *s->Keys()) {
            // Validity is tested, not emptiness, to keep two cases apart: "k=" has a valid empty
            // value and shows as "  k=", while a bare "k" has an invalid one and shows as "  k".
            const QString value = k->Value().isValid() ? u'=' + k->Value().toString() : QString();
            out << "  " + k->Name() + value + remark(k->Remark());
        }
    }
    return out;
}

// Turns a table cell into a lookup argument. Only a cell holding an int becomes a position; all
// else becomes a name, so QVariant(1) is position 1 but QVariant("1") is a name. An invalid cell
// would become an empty name, so callers with optional cells must test for that first.
Index toIndex(const QVariant& v) {
    return v.typeId() == QMetaType::Int ? Index(v.toInt()) : Index(v.toString());
}

// Gives the order of the keys in one string, such as "a b n c". This stays unambiguous only while
// the names used contain no blank.
QString keyNames(const Keys& keys) {
    QStringList names;
    for (const KeyPtr& k : keys) {
        names << k->Name();
    }
    return names.join(u' ');
}

// Opened without the text flag, so CR LF reaches the disk unchanged on every platform. A failed
// check here returns only from this helper, and the calling test goes on. The file is closed when
// f goes out of scope, so the next reader sees all of it.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Returns a marker in place of an empty array when opening fails, so that a file that cannot be
// read is not mistaken for an empty one.
QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

} // namespace

// An object whose properties a section reads and writes by name.
class Settings : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(int count MEMBER count)
    Q_PROPERTY(int version READ version CONSTANT)

public:
    // The property has no WRITE part, so it can be read into a section but an attempt to store
    // into it changes nothing.
    int version() const { return 3; }
    // The starting values differ from those that objects() stores later ("kept" and 7), so a
    // property that was not written would be noticed.
    QString title = QStringLiteral("Old");
    int count = 1;
};

// Qt Test finds the private slots by name and runs them in the order declared. A table slot must
// be named exactly like its test plus _data, or the test runs without rows.
class TestIniFile : public QObject {
    Q_OBJECT

private slots:
    void readAndWrite_data();
    void readAndWrite();
    void customCharacters_data();
    void customCharacters();
    void robustness_data();
    void robustness();

    void sectionLookup_data();
    void sectionLookup();
    void keyLookup_data();
    void keyLookup();
    void repeatedNameStaysUnnamed();
    void addPlacement_data();
    void addPlacement();
    void sectionsAddAndRemove();
    void keysRemove();
    void emptyKeyNameRejected();

    void remarkNormalisation_data();
    void remarkNormalisation();
    void sectionText_data();
    void sectionText();

    void loadAndSaveUseFileName();
    void fileIsUtf8();
    void loadFailure_data();
    void loadFailure();
    void saveFailure_data();
    void saveFailure();

    void arrays_data();
    void arrays();
    void saveToArray();
    void objects();

    void readDatabaseEntry_data();
    void readDatabaseEntry();
    void writeDefaultEntry_data();
    void writeDefaultEntry();
    void writeDefaultEntryFailure();
    void unreadableFileIsKeptBeside();

private:
    // Lives as long as the test object, so files written by one row or slot are still there for
    // the next. It is removed with its contents when the object is destroyed.
    QTemporaryDir dir_;
};

// ---- reading and writing text

void TestIniFile::readAndWrite_data() {
    // The model column uses the notation of dump. Model and written text are given separately
    // because several inputs do not come back as they were read.
    QTest::addColumn<QString>("input");
    QTest::addColumn<QStringList>("model");
    QTest::addColumn<int>("errors");
    QTest::addColumn<QString>("written"); // Text(); Save adds one more CR LF

    QTest::newRow("empty") << "" << QStringList() << 0 << "";
    QTest::newRow("blank lines only") << "   \r\n\r\n  \r\n" << QStringList() << 0 << "";
    // A section is written with an empty line after it, so one CR LF at the end of the input
    // becomes two in the output.
    QTest::newRow("single entry") << "[Database]\r\nfullPathName=C:\\x.mdb\r\n"
                                  << QStringList{"[Database]", "  fullPathName=C:\\x.mdb"} << 0
                                  << "[Database]\r\nfullPathName=C:\\x.mdb\r\n\r\n";
    // Keys with no header above them go into a section with an empty name. That section is written
    // with a "[]" line the input did not have.
    QTest::newRow("keys before the first header")
        << "a=1\r\n[S]\r\nb=2" << QStringList{"[]", "  a=1", "[S]", "  b=2"} << 0
        << "[]\r\na=1\r\n\r\n[S]\r\nb=2\r\n\r\n";
    // Written back, the nameless section's "[]" header reads again as a key: one more each round.
    QTest::newRow("empty brackets are a key")
        << "[]\r\nk=v" << QStringList{"[]", "  []", "  k=v"} << 0 << "[]\r\n[]\r\nk=v\r\n\r\n";
    QTest::newRow("blanks inside the brackets stay")
        << "  [ Database ]  \r\nk=v" << QStringList{"[ Database ]", "  k=v"} << 0
        << "[ Database ]\r\nk=v\r\n\r\n";
    QTest::newRow("blanks around name, = and value")
        << "[S]\r\n   key name   =   a  b = c   " << QStringList{"[S]", "  key name=a  b = c"} << 0
        << "[S]\r\nkey name=a  b = c\r\n\r\n";
    // The parser keeps a key with an empty name and counts one error, while Keys::Add refuses such
    // a name altogether.
    QTest::newRow("line starting with =")
        << "[S]\r\n= v\r\nk=w" << QStringList{"[S]", "  =v", "  k=w"} << 1 << "[S]\r\n=v\r\nk=w\r\n\r\n";
    // The key has an empty name and an empty value. As an empty value is written without "=", only
    // an empty line remains, and reading that again yields no key.
    QTest::newRow("lone = line vanishes when written")
        << "[S]\r\n=\r\nk" << QStringList{"[S]", "  =", "  k"} << 1 << "[S]\r\n\r\nk\r\n\r\n";
    QTest::newRow("hash starts a key")
        << "[S]\r\n#k=v" << QStringList{"[S]", "  #k=v"} << 0 << "[S]\r\n#k=v\r\n\r\n";
    // Only spaces are trimmed. From "\tk = v\t" the spaces around "=" go, but the tabs stay as
    // part of the name and of the value.
    QTest::newRow("tab is no blank") << "[S]\r\n\tk = v\t" << QStringList{"[S]", "  \tk=v\t"} << 0
                                     << "[S]\r\n\tk=v\t\r\n\r\n";
    // The remark loses its outer blanks but is stored with a closing CR LF, so it can be written
    // directly in front of the key line.
    QTest::newRow("indented remark") << "[S]\r\n   ; about k  \r\nk=v"
                                     << QStringList{"[S]", "  k=v {; about k|}"} << 0
                                     << "[S]\r\n; about k\r\nk=v\r\n\r\n";
    // An inline remark is stored without CR LF, because it shares the line with the header. The
    // five blanks before it become one when written.
    QTest::newRow("inline remark after header")
        << "[S]     ; note\r\nk=v" << QStringList{"[S] {; note} inline", "  k=v"} << 0
        << "[S] ; note\r\nk=v\r\n\r\n";
    // A remark counts as inline only when its mark is the first thing after the bracket other than
    // blanks. Here "junk" comes first, so the rest of the line is dropped, and no error is
    // counted.
    QTest::newRow("other text after header is lost")
        << "[S] junk ; x\r\nk=v" << QStringList{"[S]", "  k=v"} << 0 << "[S]\r\nk=v\r\n\r\n";
    QTest::newRow("remark lines before header drop the inline one")
        << "; a\r\n;b\r\n[S] ;c\r\nk" << QStringList{"[S] {; a|;b|}", "  k"} << 0
        << "; a\r\n;b\r\n[S]\r\nk\r\n\r\n";
    // Remarks belong to the key or header that follows them. "; end" has nothing after it to
    // attach to, so it is absent from the model and from the output.
    QTest::newRow("trailing remarks and blank lines dropped")
        << "[S]\r\n\r\nk=v\r\n\r\n; end\r\n\r\n"
        << QStringList{"[S]", "  k=v"} << 0 << "[S]\r\nk=v\r\n\r\n";
    // The model tells "k=" from "m", but both are written as a bare name, so the difference does
    // not survive a round trip.
    QTest::newRow("empty value written as name alone")
        << "[S]\r\nk=\r\nm" << QStringList{"[S]", "  k=", "  m"} << 0 << "[S]\r\nk\r\nm\r\n\r\n";
    QTest::newRow("repeated section and key kept")
        << "[Database]\r\nfullPathName=a\r\nFULLPATHNAME=b\r\n[database]\r\nfullPathName=c"
        << QStringList{"[Database]", "  fullPathName=a", "  FULLPATHNAME=b", "[database]", "  fullPathName=c"}
        << 0 << "[Database]\r\nfullPathName=a\r\nFULLPATHNAME=b\r\n\r\n[database]\r\nfullPathName=c\r\n\r\n";
    // Only CR LF ends a line. The whole input is therefore one header line, and everything after
    // its bracket is lost as other text, with an error count of 0.
    QTest::newRow("LF-only line ends read as one line")
        << "[Database]\nfullPathName=x\n"
        << QStringList{"[Database]"} << 0 << "[Database]\r\n\r\n";
    QTest::newRow("lone CR stays in the value")
        << "[S]\r\nk=a\rb" << QStringList{"[S]", "  k=a\rb"} << 0 << "[S]\r\nk=a\rb\r\n\r\n";
    // The text after the first "]" is other text behind a header, so "b]" disappears.
    QTest::newRow("first closing bracket ends the name")
        << "[a]b]\r\nk" << QStringList{"[a]", "  k"} << 0 << "[a]\r\nk\r\n\r\n";
    QTest::newRow("header without closing bracket is a key")
        << "[abc\r\nk" << QStringList{"[]", "  [abc", "  k"} << 0 << "[]\r\n[abc\r\nk\r\n\r\n";
}

// The error count is compared as well as the model, because a line can be counted as an error and
// still be kept, or be lost without being counted.
void TestIniFile::readAndWrite() {
    QFETCH(QString, input);
    QFETCH(QStringList, model);
    QFETCH(int, errors);
    QFETCH(QString, written);

    iniFile file;
    file.setText(input);
    QCOMPARE(dump(file), model);
    QCOMPARE(file.ParsingErrors(), errors);
    QCOMPARE(file.Text(), written);
}

void TestIniFile::customCharacters_data() {
    QTest::addColumn<QString>("sectionChars");
    QTest::addColumn<QString>("remarkChars");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QStringList>("model");
    QTest::addColumn<int>("errors");
    QTest::addColumn<QString>("written");

    // Reading uses the file's characters; writing and remark normalisation always use "[]" and ";".
    QTest::newRow("angle headers, hash remarks")
        << "<>"
        << "#"
        << "#r\r\n<S>\r\n#q\r\nk=v\r\n[T]" << QStringList{"[S] {;#r|}", "  k=v {;#q|}", "  [T]"} << 0
        << ";#r\r\n[S]\r\n;#q\r\nk=v\r\n[T]\r\n\r\n";
    // The character in the middle has no meaning, so "-" can stand inside the name "a-b".
    QTest::newRow("three characters: first and last count")
        << "<->"
        << ";"
        << "<a-b>\r\nk" << QStringList{"[a-b]", "  k"} << 0 << "[a-b]\r\nk\r\n\r\n";
    QTest::newRow("semicolon no longer a remark")
        << "[]"
        << "#"
        << "[S]\r\n;k=v" << QStringList{"[S]", "  ;k=v"} << 0 << "[S]\r\n;k=v\r\n\r\n";
    QTest::newRow("several remark characters")
        << "[]"
        << "#;"
        << "#a\r\n;b\r\n[S]" << QStringList{"[S] {;#a|;b|}"} << 0 << ";#a\r\n;b\r\n[S]\r\n\r\n";
    // With one character for both ends, the name S is lost, one error is counted and k=v ends up
    // in a section without a name.
    QTest::newRow("same opening and closing character")
        << "|"
        << ";"
        << "|S|\r\nk=v" << QStringList{"[]", "  k=v"} << 1 << "[]\r\nk=v\r\n\r\n";
    // With no header characters no line can be a header, so "[S]" is read as a key of the nameless
    // section.
    QTest::newRow("no section characters")
        << ""
        << ";"
        << "[S]\r\nk" << QStringList{"[]", "  [S]", "  k"} << 0 << "[]\r\n[S]\r\nk\r\n\r\n";
    // With no remark characters ";r" is a key without a value. It comes before the header, so it
    // brings a nameless section with it and the model has two sections.
    QTest::newRow("no remark characters")
        << "[]"
        << ""
        << ";r\r\n[S]" << QStringList{"[]", "  ;r", "[S]"} << 0 << "[]\r\n;r\r\n\r\n[S]\r\n\r\n";
}

void TestIniFile::customCharacters() {
    QFETCH(QString, sectionChars);
    QFETCH(QString, remarkChars);
    QFETCH(QString, input);
    QFETCH(QStringList, model);
    QFETCH(int, errors);
    QFETCH(QString, written);

    // The defaults are checked on the fresh object. The characters are then replaced before
    // setText, so that the text is read with the new ones.
    iniFile file;
    QCOMPARE(file.SectionChars(), QStringLiteral("[]"));
    QCOMPARE(file.RemarkChars(), QStringLiteral(";"));
    file.setSectionChars(sectionChars);
    file.setRemarkChars(remarkChars);
    file.setText(input);
    QCOMPARE(dump(file), model);
    QCOMPARE(file.ParsingErrors(), errors);
    QCOMPARE(file.Text(), written);
}

void TestIniFile::robustness_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("sections");
    QTest::addColumn<int>("keys");

    QTest::newRow("empty file") << QByteArray() << 0 << 0;
    QByteArray binary;
    // The length 12 has to be given because the literal starts with a zero byte and would
    // otherwise count as empty. Each round holds two lines, neither starting with "[", so 500
    // rounds make 1000 keys in one nameless section.
    for (int i = 0; i < 500; ++i) {
        binary += QByteArray("\x00\xff[\xfe]\r\n\x01=\x80\r\n", 12);
    }
    QTest::newRow("binary") << binary << 1 << 1000;
    // The bytes that are not valid UTF-8 stand between brackets and around "=", and the line must
    // still be recognised as a header and the next as a key.
    QTest::newRow("invalid UTF-8 header") << QByteArray("[\xc3\x28\xa0]\r\n\xa1=\xa2") << 1 << 1;
    QTest::newRow("100000-character key line") << "[S]\r\nk=" + QByteArray(100000, 'x') << 1 << 1;
    QTest::newRow("100000-character header") << "[" + QByteArray(100000, 'a') + "]\r\nk=v" << 1 << 1;
    QTest::newRow("100000-character remark") << ";" + QByteArray(100000, 'r') + "\r\n[S]" << 1 << 0;
    QTest::newRow("no sections") << QByteArray("a=1\r\nb=2\r\n") << 1 << 2;
    QTest::newRow("20000 repeated sections")
        << QByteArray("[S]\r\nk=v\r\n").repeated(20000) << 20000 << 20000;
    // Two spellings of one name repeated 50000 times give 100000 keys. All are kept, although a
    // lookup by name can reach only the first.
    QTest::newRow("100000 repeated keys")
        << "[S]\r\n" + QByteArray("Key=v\r\nkEY=w\r\n").repeated(50000) << 1 << 100000;
}

void TestIniFile::robustness() {
    QFETCH(QByteArray, content);
    QFETCH(int, sections);
    QFETCH(int, keys);

    // All rows use this one path; writeBytes truncates it, so nothing of a longer earlier row
    // remains.
    const QString path = dir_.filePath("robust.ini");
    writeBytes(path, content);
    // Walks the list of sections instead of looking them up by name, so keys in repeated sections
    // are counted too.
    const auto countKeys = [](const iniFile& f) {
        int n = 0;
        for (const SectionPtr& s : *f.Sections()) {
            n += s->Keys()->Count();
        }
        return n;
    };

    iniFile file;
    file.Load(path);
    QCOMPARE(file.Sections()->Count(), sections);
    QCOMPARE(countKeys(file), keys);

    // Written and read again, the file keeps its sections; a nameless first section gains the
    // key "[]" from its own header.
    const bool nameless = sections > 0 && file.Sections()->Item(1)->Name().isEmpty();
    // Overwrites the file just loaded. For "no sections" the first reading finds a=1 and b=2, and
    // the second finds "[]" as well, so 2 + 1 = 3 keys are expected.
    file.Save();
    iniFile again;
    again.Load(path);
    QCOMPARE(again.Sections()->Count(), sections);
    QCOMPARE(countKeys(again), keys + (nameless ? 1 : 0));
}

// ---- collections

static const char* const lookupFixture = "[Database]\r\nfullPathName=first\r\nFULLPATHNAME=second\r\n"
                                         "[DATABASE]\r\nfullPathName=third\r\n[Árvíz]\r\nk=v\r\n";

void TestIniFile::sectionLookup_data() {
    // The fixture holds Database at position 1, DATABASE at 2 and Árvíz at 3.
    QTest::addColumn<QVariant>("index");
    QTest::addColumn<int>("expected"); // position of the section found, 0 for none

    QTest::newRow("name as written") << QVariant("Database") << 1;
    QTest::newRow("other case, first of a repeated name") << QVariant("dAtAbAsE") << 1;
    // Ignoring case must also cover accented letters, not just A to Z.
    QTest::newRow("Hungarian capitals") << QVariant("ÁRVÍZ") << 3;
    QTest::newRow("position") << QVariant(2) << 2;
    QTest::newRow("last position") << QVariant(3) << 3;
    // Positions start at 1. With three sections, 0, -1 and 4 all lie outside and find nothing.
    QTest::newRow("position 0") << QVariant(0) << 0;
    QTest::newRow("negative position") << QVariant(-1) << 0;
    QTest::newRow("past the end") << QVariant(4) << 0;
    QTest::newRow("unknown name") << QVariant("Datab") << 0;
    QTest::newRow("number as text is a name") << QVariant("1") << 0;
}

void TestIniFile::sectionLookup() {
    QFETCH(QVariant, index);
    QFETCH(int, expected);

    iniFile file;
    // The fixture is a plain character array, so its accented letters have to be decoded as UTF-8
    // here.
    file.setText(QString::fromUtf8(lookupFixture));
    const SectionPtr found = file.Sections()->Item(toIndex(index));
    if (expected == 0) {
        // A missing section gives a null pointer, whereas a missing key throws, as keyLookup
        // shows. Callers have to test the result before using it.
        QVERIFY(!found);
    } else {
        // Compares the objects, because the names of the first two sections differ only in case.
        // The list from NewEnum counts from 0, hence the 1 taken off.
        QVERIFY(found == file.Sections()->NewEnum().at(expected - 1));
    }
}

void TestIniFile::keyLookup_data() {
    QTest::addColumn<QVariant>("index");
    // Only the first Database section is searched. It has two keys, so position 3 is past the end
    // and "third" is never reached.
    QTest::addColumn<QString>("expected"); // the value found; empty when the lookup must throw

    QTest::newRow("other case, first of a repeated name") << QVariant("FullPathName") << "first";
    QTest::newRow("position of the repeated one") << QVariant(2) << "second";
    QTest::newRow("past the end") << QVariant(3) << "";
    QTest::newRow("position 0") << QVariant(0) << "";
    // A name has to match as a whole; the beginning of an existing one is not enough.
    QTest::newRow("unknown name") << QVariant("fullPath") << "";
}

void TestIniFile::keyLookup() {
    QFETCH(QVariant, index);
    QFETCH(QString, expected);

    iniFile file;
    file.setText(QString::fromUtf8(lookupFixture));
    const KeysPtr keys = file.Sections()->Item("Database")->Keys();
    if (expected.isEmpty()) {
        try {
            keys->Item(toIndex(index));
            // Reached only when Item returned normally. Without this line a lookup that does not
            // throw would let the row pass with nothing checked.
            QFAIL("a missing key must throw");
        } catch (const IniError& e) {
            QCOMPARE(e.number(), 5);
            QCOMPARE(e.description(), QStringLiteral("Invalid procedure call or argument"));
        }
    } else {
        QCOMPARE(keys->Item(toIndex(index))->Value().toString(), expected);
    }
}

void TestIniFile::repeatedNameStaysUnnamed() {
    // A later item of a taken name is stored without a name: removing the first does not make it
    // reachable by name, and renaming an item does not change the name it is stored under.
    iniFile file;
    file.setText(QString::fromUtf8(lookupFixture));
    const SectionsPtr sections = file.Sections();
    // Removing by name takes away only the first match, so two of the three sections remain.
    sections->Remove("database");
    QCOMPARE(sections->Count(), 2);
    // DATABASE has moved up to position 1 and can be reached there, but not by name, since the
    // name was taken when it was added.
    QVERIFY(!sections->Item("Database"));
    QCOMPARE(sections->Item(1)->Name(), QStringLiteral("DATABASE"));

    const SectionPtr river = sections->Item("árvíz");
    QVERIFY(river);
    // Changes the name the section reports and writes. The collection still finds it under the
    // name it had when it was added.
    river->setName("Other");
    QVERIFY(!sections->Item("Other"));
    QVERIFY(sections->Item("ÁRVÍZ") == river);
}

void TestIniFile::addPlacement_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("before"); // invalid: not given
    QTest::addColumn<QVariant>("after");
    QTest::addColumn<QString>("order"); // the key names afterwards
    QTest::addColumn<int>("error");     // 0 when Add succeeds

    const QVariant none;
    QTest::newRow("at the end") << "n" << none << none << "a b c n" << 0;
    QTest::newRow("before position 1") << "n" << QVariant(1) << none << "n a b c" << 0;
    // The name C resolves to position 3, so n takes that place and c moves to 4.
    QTest::newRow("before a name, case ignored") << "n" << QVariant("C") << none << "a b n c" << 0;
    // After position 3 is valid, while before position 4 is refused further down, although both
    // would mean the end of the list.
    QTest::newRow("after the last position") << "n" << none << QVariant(3) << "a b c n" << 0;
    QTest::newRow("after a name") << "n" << none << QVariant("a") << "a n b c" << 0;
    // Either place would be valid alone; giving both is an error.
    QTest::newRow("before and after") << "n" << QVariant(1) << QVariant(2) << "a b c" << 5;
    QTest::newRow("before position 0") << "n" << QVariant(0) << none << "a b c" << 5;
    QTest::newRow("before past the end") << "n" << QVariant(4) << none << "a b c" << 5;
    QTest::newRow("after an unknown name") << "n" << none << QVariant("zz") << "a b c" << 5;
    QTest::newRow("taken name, other case") << "B" << none << none << "a b c" << 457;
    // An empty name fails with the same number as Key::setName does in emptyKeyNameRejected.
    QTest::newRow("empty name") << "" << none << none << "a b c" << 1001;
}

void TestIniFile::addPlacement() {
    QFETCH(QString, name);
    QFETCH(QVariant, before);
    QFETCH(QVariant, after);
    QFETCH(QString, order);
    QFETCH(int, error);

    // A default Index means "not given". An invalid cell must become that and not a name, or the
    // plain Add at the end would be refused.
    const auto place = [](const QVariant& v) { return v.isValid() ? toIndex(v) : Index(); };
    Keys keys;
    keys.Add("a", "1");
    keys.Add("b", "2");
    keys.Add("c", "3");
    // Stays 0 when Add succeeds, so one comparison below covers rows that succeed and rows that
    // throw.
    int thrown = 0;
    try {
        // The value goes in as an int and must come out as one, not as text. The remark is
        // normalised on the way, from "why" to ";why".
        const KeyPtr key = keys.Add(name, 42, "why", place(before), place(after));
        QCOMPARE(key->Value(), QVariant(42));
        QCOMPARE(key->Remark(), QStringLiteral(";why"));
        QVERIFY(keys.Item(name) == key);
    } catch (const IniError& e) {
        thrown = e.number();
    }
    QCOMPARE(thrown, error);
    // Checked for failing rows too: a refused Add must leave the three keys as they were.
    QCOMPARE(keyNames(keys), order);
}

void TestIniFile::sectionsAddAndRemove() {
    Sections sections;
    const SectionPtr first = sections.Add("First", "about it");
    QCOMPARE(first->Remark(), QStringLiteral(";about it"));
    QVERIFY(!first->remarkInline());
    // The third argument is the place before and the fourth the place after. Zeroth goes in front
    // of First and Second behind it, which gives Zeroth, First, Second.
    sections.Add("Zeroth", "", 1);
    sections.Add("Second", "", Index(), "first");
    QCOMPARE(sections.Item(1)->Name(), QStringLiteral("Zeroth"));
    QCOMPARE(sections.Item(3)->Name(), QStringLiteral("Second"));

    try {
        sections.Add("FIRST");
        QFAIL("a taken name must throw");
    } catch (const IniError& e) {
        QCOMPARE(e.number(), 457);
        QCOMPARE(e.description(),
                 QStringLiteral("This key is already associated with an element of this collection"));
    }
    // addSection never throws: the second "first" is stored without a name.
    auto twin = std::make_shared<Section>();
    twin->setName("first");
    sections.addSection(twin);
    sections.addSection(nullptr);
    // Three sections came from Add and the twin is the fourth; the null pointer is ignored and
    // adds nothing.
    QCOMPARE(sections.Count(), 4);
    QVERIFY(sections.Item("first") == first);
    QVERIFY(sections.Item(4) == twin);

    // Position 5 is one past the four sections. Unlike Item, which gives null for a missing
    // section, Remove throws.
    for (const QVariant& missing : {QVariant("nope"), QVariant(0), QVariant(5)}) {
        try {
            sections.Remove(toIndex(missing));
            QFAIL("removing a missing section must throw");
        } catch (const IniError& e) {
            QCOMPARE(e.number(), 5);
        }
    }
    // Takes away First, not the twin at the end. Zeroth is then at position 1 and goes next,
    // leaving Second and the twin.
    sections.Remove("FIRST");
    sections.Remove(1);
    QCOMPARE(sections.Count(), 2);
    QCOMPARE(sections.Item(1)->Name(), QStringLiteral("Second"));
    sections.Clear();
    QCOMPARE(sections.Count(), 0);
    // The name is free again once its item is gone.
    sections.Add("Second");
    QCOMPARE(sections.Count(), 1);
}

void TestIniFile::keysRemove() {
    Keys keys;
    keys.Add("a");
    keys.Add("b");
    keys.Add("c");
    keys.Remove("B");
    QCOMPARE(keyNames(keys), QStringLiteral("a c"));
    // Positions close up after a removal: with b gone, c is at 2, so this leaves only a.
    keys.Remove(2);
    QCOMPARE(keyNames(keys), QStringLiteral("a"));
    for (const QVariant& missing : {QVariant("b"), QVariant(2)}) {
        try {
            keys.Remove(toIndex(missing));
            QFAIL("removing a missing key must throw");
        } catch (const IniError& e) {
            QCOMPARE(e.number(), 5);
        }
    }
    keys.RemoveAll();
    QCOMPARE(keys.Count(), 0);
    // Differs from the removed "a" only in case, so it would be refused if the old name were still
    // held.
    keys.Add("A");
    QCOMPARE(keys.Count(), 1);
}

void TestIniFile::emptyKeyNameRejected() {
    Key key;
    key.setName("kept");
    try {
        // The check comes before the change, so the key keeps its former name, as tested after the
        // handler.
        key.setName("");
        QFAIL("an empty key name must throw");
    } catch (const IniError& e) {
        QCOMPARE(e.number(), 1001);
        QCOMPARE(e.source(), QStringLiteral("Key"));
        QCOMPARE(e.description(), QStringLiteral("Invalid Key name"));
        QCOMPARE(QString::fromStdString(e.what()), QStringLiteral("Invalid Key name"));
    }
    QCOMPARE(key.Name(), QStringLiteral("kept"));
    // Only a truly empty name is refused; a single blank is accepted and not trimmed.
    key.setName(" ");
    QCOMPARE(key.Name(), QStringLiteral(" "));
}

// ---- remarks and written form

void TestIniFile::remarkNormalisation_data() {
    // The rule behind the rows: the remark is split at CR LF, and a piece that is not empty and
    // does not begin with ";" gets one in front.
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("stored");

    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("one line") << "note"
                              << ";note";
    QTest::newRow("already marked") << "; note"
                                    << "; note";
    // The first and third lines get a mark, while the second has one already and is not marked
    // twice.
    QTest::newRow("several lines") << "a\r\n;b\r\nc"
                                   << ";a\r\n;b\r\n;c";
    // The piece after the last CR LF is empty and gets no mark, so no stray ";" appears at the
    // end.
    QTest::newRow("final CR LF kept") << "a\r\n"
                                      << ";a\r\n";
    QTest::newRow("empty line in between") << "a\r\n\r\nb"
                                           << ";a\r\n\r\n;b";
    QTest::newRow("LF alone is no line break") << "a\nb"
                                               << ";a\nb";
    QTest::newRow("hash is no remark character") << "#a"
                                                 << ";#a";
    // Only the very first character is looked at, and here it is a blank, so the mark goes in
    // front of it.
    QTest::newRow("leading blank is not skipped") << " a"
                                                  << "; a";
}

// Keys and sections have separate setters that must follow the same rule, so each row is run
// through both.
void TestIniFile::remarkNormalisation() {
    QFETCH(QString, given);
    QFETCH(QString, stored);

    Key key;
    key.setRemark(given);
    QCOMPARE(key.Remark(), stored);
    Section section;
    section.setRemark(given);
    QCOMPARE(section.Remark(), stored);
}

void TestIniFile::sectionText_data() {
    // The first three columns set up the section, and the two flags are passed to GetText in the
    // same order.
    QTest::addColumn<QString>("sectionRemark");
    QTest::addColumn<bool>("inlineRemark");
    QTest::addColumn<QString>("keyRemark");
    QTest::addColumn<bool>("withKeys");
    QTest::addColumn<bool>("withRemark");
    QTest::addColumn<QString>("text");

    // The section remark has no CR LF at its end, yet the header starts on a new line. In the rows
    // where it has one, no second line end is added.
    QTest::newRow("keys and remarks") << "about\r\nsection" << false << "k\r\n"
                                      << true << true << ";about\r\n;section\r\n[S]\r\n;k\r\nk=v\r\nm\r\n";
    QTest::newRow("without remarks") << "about" << false << "k\r\n" << true << false << "[S]\r\nk=v\r\nm\r\n";
    // Leaving out the keys leaves out their remarks too, even when remarks are asked for.
    QTest::newRow("without keys") << "about\r\n" << false << "k\r\n" << false << true << ";about\r\n[S]\r\n";
    QTest::newRow("header only") << "about" << false << "k\r\n" << false << false << "[S]\r\n";
    // An inline remark follows the header after one blank, not on a line above it.
    QTest::newRow("inline remark") << "note" << true << "" << true << true << "[S] ;note\r\nk=v\r\nm\r\n";
    QTest::newRow("inline remark left out") << "note" << true << "" << false << false << "[S]\r\n";
    // A key's remark is put in front of its line as it is; one set without a final CR LF ends
    // up on the key's own line.
    QTest::newRow("key remark without CR LF")
        << "" << false << "k" << true << true << "[S]\r\n;kk=v\r\nm\r\n";
}

void TestIniFile::sectionText() {
    QFETCH(QString, sectionRemark);
    QFETCH(bool, inlineRemark);
    QFETCH(QString, keyRemark);
    QFETCH(bool, withKeys);
    QFETCH(bool, withRemark);
    QFETCH(QString, text);

    Section section;
    section.setName("S");
    section.setRemark(sectionRemark);
    section.setRemarkInline(inlineRemark);
    section.Keys()->Add("k", "v", keyRemark);
    // Has an empty value, so its line is the bare name "m" in every row that includes keys.
    section.Keys()->Add("m", "");
    // The text ends with the last key line. The empty line between sections is not part of it;
    // that appears only in the text of the whole file.
    QCOMPARE(section.GetText(withKeys, withRemark), text);
}

// ---- files

void TestIniFile::loadAndSaveUseFileName() {
    const QString first = dir_.filePath("first.ini");
    const QString second = dir_.filePath("second.ini");
    // Already in the exact form that Save writes, with one empty line from the section and one
    // added by Save, so the changed value is the only difference to expect.
    writeBytes(first, "[Database]\r\nfullPathName=old\r\n\r\n\r\n");

    iniFile file;
    QCOMPARE(file.FileName(), QString());
    file.Load(first);
    QCOMPARE(file.FileName(), first);
    // Item hands out the key held by the model, so setting its value here is enough for Save to
    // write it.
    file.Sections()->Item("Database")->Keys()->Item("fullPathName")->setValue("new");
    file.Save(); // back to the file it came from
    QCOMPARE(readBytes(first), QByteArray("[Database]\r\nfullPathName=new\r\n\r\n\r\n"));

    // Saving under another path also makes that path the current one, so the later Save without an
    // argument goes to second.ini and leaves first.ini alone.
    file.Save(second);
    QCOMPARE(file.FileName(), second);
    QCOMPARE(readBytes(second), readBytes(first));

    // Save empties a longer file; an empty model is written as one CR LF.
    file.setText("");
    file.Save();
    QCOMPARE(readBytes(second), QByteArray("\r\n"));

    iniFile other;
    other.setFileName(first);
    other.Load();
    // Finds the value that the first Save wrote. Emptying the model later touched only the second
    // file.
    QCOMPARE(other.Sections()->Item(1)->Keys()->Item(1)->Value().toString(), QStringLiteral("new"));
}

void TestIniFile::fileIsUtf8() {
    const QString path = dir_.filePath("utf8.ini");
    // Ends with the empty line that belongs to the section; the extra CR LF added below is the one
    // from Save.
    const QString text = QStringLiteral("[Adatbázis]\r\nútvonal=/home/ő/Képek/árvíz.mdb\r\n\r\n");
    writeBytes(path, (text + "\r\n").toUtf8());

    iniFile file;
    file.Load(path);
    QCOMPARE(file.Sections()->Item("ADATBÁZIS")->Keys()->Item("ÚTVONAL")->Value().toString(),
             QStringLiteral("/home/ő/Képek/árvíz.mdb"));
    file.Save();
    // Compares bytes, so a byte order mark or another encoding would show up as a difference.
    QCOMPARE(readBytes(path), (text + "\r\n").toUtf8());
}

void TestIniFile::loadFailure_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("number");

    QTest::newRow("missing file") << dir_.filePath("missing.ini") << 53;
    // No test creates the folder "nowhere". A missing folder is reported with a different number
    // from a missing file in an existing one.
    QTest::newRow("missing folder") << dir_.filePath("nowhere/x.ini") << 76;
    QTest::newRow("folder") << dir_.path() << 75;
}

void TestIniFile::loadFailure() {
    QFETCH(QString, path);
    QFETCH(int, number);

    // Loads a valid file first, so that there is a name and a model which the failed Load could
    // damage.
    const QString good = dir_.filePath("good.ini");
    writeBytes(good, "[S]\r\nk=v\r\n");
    iniFile file;
    file.Load(good);
    try {
        file.Load(path);
        QFAIL("loading must fail");
    } catch (const IniError& e) {
        QCOMPARE(e.number(), number);
        QCOMPARE(e.source(), QStringLiteral("iniFile"));
        const QString prefix = "Unable to load file " + path + ": ";
        QVERIFY2(e.description().startsWith(prefix), qPrintable(e.description()));
        // Some reason must follow the prefix. Its wording is not fixed here.
        QVERIFY(e.description().size() > prefix.size());
    }
    // A failed Load must change nothing: the name and the content are still those of good.ini.
    QCOMPARE(file.FileName(), good);
    QCOMPARE(dump(file), (QStringList{"[S]", "  k=v"}));
}

void TestIniFile::saveFailure_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("number");

    QTest::newRow("missing folder") << dir_.filePath("nowhere/x.ini") << 76;
    QTest::newRow("folder") << dir_.path() << 75;
    // This device exists only on some systems, and there it can be opened but fails when data is
    // written. The row covers an error that comes after a successful open.
    if (QFile::exists("/dev/full")) {
        QTest::newRow("full device") << "/dev/full" << 57;
    }
}

void TestIniFile::saveFailure() {
    QFETCH(QString, path);
    QFETCH(int, number);

    iniFile file;
    file.setFileName(dir_.filePath("kept.ini"));
    file.setText("[S]\r\nk=v");
    try {
        file.Save(path);
        QFAIL("saving must fail");
    } catch (const IniError& e) {
        QCOMPARE(e.number(), number);
        QCOMPARE(e.source(), QStringLiteral("iniFile"));
        const QString prefix = "Unable to save file " + path + "(";
        QVERIFY2(e.description().startsWith(prefix), qPrintable(e.description()));
        QVERIFY(e.description().endsWith(u')'));
        // The closing bracket accounts for the 1, so the reason between the brackets must not be
        // empty.
        QVERIFY(e.description().size() > prefix.size() + 1);
    }
    // A path is taken over only when saving succeeds. After a failure, Save without an argument
    // would still go to kept.ini.
    QCOMPARE(file.FileName(), dir_.filePath("kept.ini"));
}

// ---- arrays and objects

void TestIniFile::arrays_data() {
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<bool>("skipEmpty");
    QTest::addColumn<QStringList>("model");

    // A key name is the prefix plus the element's index, counted from 0. The empty string gives
    // "Item1=" and the invalid value a bare "Item3".
    QTest::newRow("all elements") << "Item" << false
                                  << QStringList{"[A]", "  Item0=a", "  Item1=", "  Item2=3", "  Item3"};
    // Skipping does not renumber: the third element stays Item2, so SaveToArray can put it back in
    // its old place.
    QTest::newRow("empty ones skipped") << "Item" << true << QStringList{"[A]", "  Item0=a", "  Item2=3"};
    QTest::newRow("own prefix") << "x" << true << QStringList{"[A]", "  x0=a", "  x2=3"};
    QTest::newRow("no prefix") << "" << true << QStringList{"[A]", "  0=a", "  2=3"};
}

void TestIniFile::arrays() {
    QFETCH(QString, prefix);
    QFETCH(bool, skipEmpty);
    QFETCH(QStringList, model);

    iniFile file;
    // The key "old" is missing from all expected models, because LoadFromArray clears the section
    // before it fills it.
    file.setText("[A]\r\nold=1");
    const SectionPtr section = file.Sections()->Item("A");
    section->LoadFromArray({"a", "", 3, QVariant()}, prefix, skipEmpty);
    QCOMPARE(dump(file), model);

    // Every element starts with a value that must not survive, so one that SaveToArray left
    // untouched would be noticed.
    QVariantList back(4, "stale");
    section->SaveToArray(back, prefix);
    // The second element depends on the row. Written as "Item1=" it comes back as an empty string,
    // but when skipped it has no key and comes back invalid.
    const QVariantList expected{"a", skipEmpty ? QVariant() : QVariant(""), 3, QVariant()};
    QCOMPARE(back, expected);
}

void TestIniFile::saveToArray() {
    Section section;
    // Elements are found by name and not by the order of the keys: ITEM0 fills index 0 despite its
    // case and later place, and "other" fits no index.
    section.Keys()->Add("Item2", "c");
    section.Keys()->Add("ITEM0", "a");
    section.Keys()->Add("other", "z");
    QVariantList values{"old", "old", "old"};
    // Without a prefix argument "Item" is used. The caller's array sets the range, and index 1 has
    // no key, so its old text is replaced by an invalid value.
    section.SaveToArray(values);
    QCOMPARE(values, (QVariantList{"a", QVariant(), "c"}));
}

void TestIniFile::objects() {
    Settings settings;
    Section section;
    section.Keys()->Add("title", "kept");
    // A taken name, a missing property and an empty name are skipped.
    section.LoadFromObject(&settings, {"COUNT", "title", "missing", "", "version"});
    // Keys already present stay, unlike with LoadFromArray. A property is found whatever the case,
    // but the key takes the spelling asked for, so count is stored as COUNT.
    QCOMPARE(keyNames(*section.Keys()), QStringLiteral("title COUNT version"));
    QCOMPARE(section.Keys()->Item("title")->Value().toString(), QStringLiteral("kept"));
    QCOMPARE(section.Keys()->Item("count")->Value(), QVariant(1));
    QCOMPARE(section.Keys()->Item("version")->Value(), QVariant(3));

    // Set as text on purpose: the int property must receive 7 after conversion.
    section.Keys()->Item("count")->setValue("7");
    section.Keys()->Add("invented", "x");
    section.SaveToObject(&settings);
    QCOMPARE(settings.title, QStringLiteral("kept"));
    QCOMPARE(settings.count, 7);
    QCOMPARE(settings.version(), 3);
    QVERIFY(settings.dynamicPropertyNames().isEmpty()); // no property made up for "invented"

    // A null object is accepted in both directions and changes nothing, so the four keys title,
    // COUNT, version and invented remain.
    section.LoadFromObject(nullptr, {"title"});
    section.SaveToObject(nullptr);
    QCOMPARE(section.Keys()->Count(), 4);
}

// ---- the configuration entry

void TestIniFile::readDatabaseEntry_data() {
    // Rows without a usable entry expect an empty string and not an exception, even when the file
    // does not exist.
    QTest::addColumn<QByteArray>("content"); // null: no file
    QTest::addColumn<QString>("entry");

    QTest::newRow("written by the program")
        << QByteArray("[Database]\r\nfullPathName=/data/velmo_s.mdb\r\n\r\n\r\n") << "/data/velmo_s.mdb";
    QTest::newRow("other letter cases")
        << QByteArray("[DATABASE]\r\nFULLPATHNAME = /a b/x.mdb  ") << "/a b/x.mdb";
    QTest::newRow("among other sections and keys")
        << QByteArray("[Other]\r\nfullPathName=no\r\n[Database]\r\n; where\r\nx=1\r\nfullPathName=/y.mdb\r\n")
        << "/y.mdb";
    QTest::newRow("first of repeated ones")
        << QByteArray("[Database]\r\nfullPathName=/1\r\nfullPathName=/2\r\n[Database]\r\nfullPathName=/3")
        << "/1";
    QTest::newRow("Hungarian letters")
        << QByteArray("[Database]\r\nfullPathName=/tár/árvíz.mdb") << "/tár/árvíz.mdb";
    QTest::newRow("empty value") << QByteArray("[Database]\r\nfullPathName=") << "";
    QTest::newRow("no key") << QByteArray("[Database]\r\npath=/x.mdb") << "";
    // The key stands before any header and so belongs to the nameless section, where it is not
    // looked for.
    QTest::newRow("no section") << QByteArray("fullPathName=/x.mdb") << "";
    QTest::newRow("blanks inside brackets") << QByteArray("[ Database ]\r\nfullPathName=/x.mdb") << "";
    QTest::newRow("LF-only line ends") << QByteArray("[Database]\nfullPathName=/x.mdb\n") << "";
    QTest::newRow("empty file") << QByteArray("") << "";
    // A default QByteArray is null, while the one built from "" in the row above is only empty.
    // The test uses that difference to decide whether to create the file.
    QTest::newRow("no file") << QByteArray() << "";
}

void TestIniFile::readDatabaseEntry() {
    QFETCH(QByteArray, content);
    QFETCH(QString, entry);

    const QString path = dir_.filePath("entry.ini");
    // The rows share this path, so without the removal the "no file" row would find the file of
    // the row before it.
    QFile::remove(path);
    if (!content.isNull()) {
        writeBytes(path, content);
    }
    // The namespace has to be written out, because inside this class the plain name means the test
    // slot itself.
    QCOMPARE(ini::readDatabaseEntry(path), entry);
}

void TestIniFile::writeDefaultEntry_data() {
    QTest::addColumn<QString>("databasePath");

    QTest::newRow("plain") << "/opt/velmo/velmo_s.mdb";
    // Only the first "=" on a line separates name from value, so the one inside the path must come
    // back intact.
    QTest::newRow("blanks and =") << "/home/a b/x=y.mdb";
    QTest::newRow("Hungarian letters") << "/home/ő/Képek/árvíz.mdb";
}

void TestIniFile::writeDefaultEntry() {
    QFETCH(QString, databasePath);

    const QString path = dir_.filePath("velmo_s.ini");
    // The old file is longer than the new one and holds other sections and keys. It must be
    // replaced as a whole, not merged or partly overwritten.
    writeBytes(path, "; old\r\n[Other]\r\nx=1\r\n[Database]\r\nfullPathName=/old.mdb\r\nmore=2\r\n"
                     "; a long tail that the new file must not keep\r\n");
    ini::writeDefaultEntry(path, databasePath);
    QCOMPARE(readBytes(path), "[Database]\r\nfullPathName=" + databasePath.toUtf8() + "\r\n\r\n\r\n");
    QCOMPARE(ini::readDatabaseEntry(path), databasePath);
}

void TestIniFile::writeDefaultEntryFailure() {
    const QString path = dir_.filePath("nowhere/velmo_s.ini");
    try {
        ini::writeDefaultEntry(path, "/x.mdb");
        QFAIL("writing into a missing folder must fail");
    } catch (const IniError& e) {
        QVERIFY(e.description().startsWith("Unable to save file " + path + "("));
    }
    // The failed call must not have created the missing folder and the file in it.
    QVERIFY(!QFile::exists(path));
}

// A file that holds something is copied byte for byte beside itself, never over an earlier copy;
// a file of blanks holds nothing worth a copy.
void TestIniFile::unreadableFileIsKeptBeside() {
    // A directory of its own, so no earlier copies exist and the first copy must get the plain
    // ".bak" ending.
    QTemporaryDir here;
    const QString path = here.filePath("velmo_s.ini");
    // A missing file counts as holding nothing and does not throw, unlike keepCopyBeside further
    // down.
    QVERIFY(!ini::holdsSomething(path));
    // Tabs and lone LF count as blanks here, although the parser trims only spaces and ends lines
    // only at CR LF.
    writeBytes(path, " \r\n\t\n\r\n");
    QVERIFY(!ini::holdsSomething(path));

    // The length 2 keeps the zero byte, at which a plain literal would end. With LF line ends the
    // entry cannot be read, yet the file has content, and its last bytes would not survive a copy
    // made by way of text.
    const QByteArray lf = QByteArray("[Database]\nfullPathName=/home/ő/x.mdb\n") + QByteArray("\xff\x00", 2);
    writeBytes(path, lf);
    QVERIFY(ini::holdsSomething(path));
    QCOMPARE(ini::keepCopyBeside(path), path + ".bak");
    QCOMPARE(readBytes(path + ".bak"), lf);
    writeBytes(path, "second");
    // The first copy is still there, so the second gets a numbered name, and the checks below
    // confirm that ".bak" keeps the older bytes.
    QCOMPARE(ini::keepCopyBeside(path), path + ".bak2");
    QCOMPARE(readBytes(path + ".bak"), lf);
    QCOMPARE(readBytes(path + ".bak2"), QByteArray("second"));
    // The original stays in place with its content: it is copied, not moved.
    QCOMPARE(readBytes(path), QByteArray("second"));

    try {
        ini::keepCopyBeside(here.filePath("missing.ini"));
        QFAIL("a copy of a missing file was reported as made");
    } catch (const IniError& e) {
        QVERIFY(e.description().contains("missing.ini"));
    }
}

// Runs the slots with a core application object and no GUI. Both Q_OBJECT classes are defined in
// this source, so the moc output has to be included after them or the program would not link.
QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
