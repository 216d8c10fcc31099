/*
 * Checks the text and the bytes that report builders and file writers make from known database
 * rows. Expected results stand in full as constants, and two lists tie them to the kind names that
 * findReportKind takes. QtTest runs init() and cleanup() around each data row, so the tests work
 * on a TestDatabase made for that row. The writers append, so a test that saves twice to one path
 * has to remove the file in between. Later tests swap or delete stored queries, or pass a null
 * database, to show what is left of a report when a part fails.
 */
#include "FileSafety.h"
#include "ReportFixture.h"
#include "TestSupport.h"
#include "platform/db/Database.h"
#include "platform/os/Files.h"
#include "reports/Reports.h"
#include "shared/DatabaseSession.h"
#include "shared/Paths.h"

#include <QFile>
#include <QTest>

#include <cerrno>

using namespace reports;

namespace {

// Gives a marker instead of empty bytes when the file cannot be opened, so that a file not made
// and a file made empty fail a comparison differently.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<missing>";
    return f.readAll();
}

// Each kind on the fixture: the preview text, then the file a save into an empty file leaves.
struct KindCase {
    // The kind is both the name of the data row and the key for findReportKind. The two texts are
    // compared exactly, down to blanks and CR LF.
    const char* kind;
    QString preview;
    QString file;
};

// Ids are filled to the longest, U10, and one blank follows, so U1 ends in two blanks and U10 in
// one. U2 has no description: its preview entry keeps an empty line and counts in the total of 3,
// while the file below has no line for it.
const QString kUserNeedsPreview = QStringLiteral("Functional Viewpoint: Próba - Selected User Needs\r\n\r\n"
                                                 "Name\r\nDescription\r\n\r\n"
                                                 "U1  \r\nElső; \"igény\"\r\nmásodik sor\r\n\r\n"
                                                 "U10 \r\nÁrvízvédelem\r\n\r\n"
                                                 "U2  \r\n\r\n\r\n"
                                                 "\r\n(tot. 3 User needs)\r\n\r\n");
// The file turns the CR LF inside a description into one blank and doubles its quotes, so a row
// stays on one line. The semicolon in the text can stay because the cell is quoted.
const QString kUserNeedsFile = QStringLiteral("Number;Description\r\n"
                                              "\"U1\";\"Első; \"\"igény\"\" második sor\"\r\n"
                                              "\"U10\";\"Árvízvédelem\"\r\n");

// Column widths come from the longest value. "Számlázás; díj" has 14 characters, so the Name
// heading gets 10 blanks after its 4 letters. The description of FX1 counts 10 + 2 + 3 = 15 with
// its CR LF, so the Description heading gets 4 blanks although the text shows on two lines.
const QString kFunctionsPreview = QStringLiteral("Functional Viewpoint: Próba - Selected Functions\r\n\r\n"
                                                 "Id \tName          \tUser Needs\r\nDescription    \r\n\r\n"
                                                 "FX1\tMérés         \tU1, U10\r\nLeírás \"a\"\r\nsor\r\n\r\n"
                                                 "FX2\tSzámlázás; díj\tU10\r\n\r\n\r\n"
                                                 "FX3\tRiasztás      \t\r\nEgy, kettő\r\n\r\n"
                                                 "\r\n(tot. 3 Functions)\r\n\r\n");
// An empty description gives an empty quoted cell, as for FX2, but a function without user needs
// gets " - " in its last cell, as FX3 does. The preview leaves that place blank.
const QString kFunctionsFile = QStringLiteral("Number;Name;Description;User Needs\r\n"
                                              "\"FX1\";\"Mérés\";\"Leírás \"\"a\"\" sor\";\"U1, U10\"\r\n"
                                              "\"FX2\";\"Számlázás; díj\";\"\";\"U10\"\r\n"
                                              "\"FX3\";\"Riasztás\";\"Egy, kettő\";\" - \"\r\n");

// The Description heading is not filled here, unlike that of the functions, though the text of DX1
// is 16 characters long with its CR LF. DX2 has no description: it counts in the total but has no
// line in the file.
const QString kDatastoresPreview = QStringLiteral("Functional Viewpoint: Próba - Selected Data Stores\r\n\r\n"
                                                  "Id \tName  \r\nDescription\r\n\r\n"
                                                  "DX1\tÜgyfél\r\nÜgyfelek\r\nadatai\r\n\r\n"
                                                  "DX2\tNapló \r\n\r\n\r\n"
                                                  "\r\n(tot. 2 Data Stores)\r\n\r\n");
const QString kDatastoresFile = QStringLiteral("Number;Name;Description\r\n"
                                               "\"DX1\";\"Ügyfél\";\"Ügyfelek adatai\"\r\n");

// Description is filled to 20, the length of the longest text with its CR LF (4 + 2 + 14), and a
// tab follows. The flow without a name shows 5 blanks, the width of "Kérés"; it counts in the
// total of 2 but has no line in the file.
const QString kDataflowsPreview = QStringLiteral("Functional Viewpoint: Próba - Selected Data Flows\r\n\r\n"
                                                 "Name \tParent\tTarget\r\nDescription         \t\r\n\r\n"
                                                 "     \tFX2   \tTX1\r\nnév nélkül\r\n\r\n"
                                                 "Kérés\tFX1   \tDX1\r\nElső\r\nsor; \"x\", vége\r\n\r\n"
                                                 "\r\n(tot. 2 Data Flows)\r\n\r\n");
const QString kDataflowsFile = QStringLiteral("Acronym;Description;Parent;Target\r\n"
                                              "\"Kérés\";\"Első sor; \"\"x\"\", vége\";\"FX1\";\"DX1\"\r\n");

// A flow belongs here if either end is a selected function: Riport starts at FX1 and Válasz ends
// at FX3. Riport has no description and still gets its line in the file, with an empty cell.
const QString kUnselectedOfFunctionsPreview =
    QStringLiteral("Functional Viewpoint: Próba - Unselected Data Flows of the selected Functions\r\n\r\n"
                   "Name  \tParent\tTarget\r\nDescription   \r\n\r\n"
                   "Riport\tFX1   \tTX1.1\r\n\r\n\r\n"
                   "Válasz\tDX1   \tFX3\r\nVálasz leírása\r\n\r\n"
                   "\r\n(tot. 2 Data Flows)\r\n\r\n");
const QString kUnselectedOfFunctionsFile =
    QStringLiteral("Acronym;Description;Parent;Target\r\n"
                   "\"Riport\";\"\";\"FX1\";\"TX1.1\"\r\n"
                   "\"Válasz\";\"Válasz leírása\";\"DX1\";\"FX3\"\r\n");

// Of the two flows above, Válasz is the one with a datastore at an end, DX1, so the total is 1.
const QString kUnselectedOfDatastoresPreview =
    QStringLiteral("Functional Viewpoint: Próba - Unselected Data Flows of the selected Datastores\r\n\r\n"
                   "Name  \tParent\tTarget\r\nDescription   \r\n\r\n"
                   "Válasz\tDX1   \tFX3\r\nVálasz leírása\r\n\r\n"
                   "\r\n(tot. 1 Data Flows)\r\n\r\n");
const QString kUnselectedOfDatastoresFile =
    QStringLiteral("Acronym;Description;Parent;Target\r\n"
                   "\"Válasz\";\"Válasz leírása\";\"DX1\";\"FX3\"\r\n");

// Two reports in one, actors before terminators, each with its own title, heading and total. The
// id columns are as wide as their headings, 8 and 13 characters, since TX1.1 and TX1 are shorter.
const QString kTerminatorsPreview =
    QStringLiteral("Functional Viewpoint: Próba - Selected Actors\r\n\r\n"
                   "Actor Id\tName\r\n\r\n"
                   "TX1.1   \tÜgyintéző\r\n"
                   "\r\n(tot. 1 Actors)\r\n\r\n"
                   "\r\n\r\n"
                   "Functional Viewpoint: Próba - Selected Terminators\r\n\r\n"
                   "\r\n\r\n"
                   "Terminator Id\tName\r\n\r\n"
                   "TX1          \t Hatóság \"H\" \r\n"
                   "\r\n(tot. 1 Terminators)\r\n\r\n");
// Two empty lines part the actors from the terminators, and each table has its own header line.
const QString kTerminatorsFile = QStringLiteral("Actor ID;Name\r\n"
                                                "\"TX1.1\";\"Ügyintéző\"\r\n"
                                                "\r\n\r\n"
                                                "Terminator ID;Name\r\n"
                                                "\"TX1\";\" Hatóság \"H\" \"\r\n");

// The two kinds for unselected flows are not part of it. Each section, the last too, is followed
// by three CR LF. The constants joined here must stand above, since objects like these are made in
// their order of definition within one source file.
const QString kAllPreview = kUserNeedsPreview + "\r\n\r\n\r\n" + kFunctionsPreview + "\r\n\r\n\r\n" +
                            kDatastoresPreview + "\r\n\r\n\r\n" + kDataflowsPreview + "\r\n\r\n\r\n" +
                            kTerminatorsPreview + "\r\n\r\n\r\n";
// Each section opens with its title and a comma. A line of two commas parts it from the next one,
// and none follows the last.
const QString kAllFile = "Selected User Needs,\r\n" + kUserNeedsFile + ",,\r\nSelected Functions,\r\n" +
                         kFunctionsFile + ",,\r\nSelected Data Stores,\r\n" + kDatastoresFile +
                         ",,\r\nSelected Data Flows,\r\n" + kDataflowsFile +
                         ",,\r\nSelected Terminators And Actors,\r\n" + kTerminatorsFile;

// The upper headings span two columns each. Sub-system is filled to 16, from 7 for "Központ" and 9
// for "undefined", and Function to 16, from 8 for the Id column and 8 for "Riasztás". A row
// without a module still ends in its tab.
const QString kPassFunctionsPreview =
    QStringLiteral("Physical Viewpoint: Fizikai - Allocation of Functions to Sub-system\r\n\r\n"
                   "Sub-system      \tFunction        \t\tModule    \r\n"
                   "Name   \tLocation \tId      \tName    \r\n\r\n"
                   "Központ\tBudapest \tFX1     \tMérés   \tMérő modul\r\n"
                   "Telep  \tundefined\tFX3     \tRiasztás\t\r\n"
                   "\r\n(tot. 2 Functions)\r\n\r\n");
const QString kPassFunctionsFile =
    QStringLiteral("Sub-system Name;Sub-system Location;Function Id;Function Name\r\n"
                   "\"Központ\";\"Budapest \";\"FX1\";\"Mérés\"\r\n"
                   "\"Telep\";\"undefined\";\"FX3\";\"Riasztás\"\r\n");

// Without "undefined" in the column, Location is 8 wide, and "Budapest" shows without the closing
// blank that the file keeps. The upper heading shrinks with it, to 7 + 8 = 15 characters.
const QString kPassDatastoresPreview =
    QStringLiteral("Physical Viewpoint: Fizikai - Allocation of Data Stores to Sub-system\r\n\r\n"
                   "Sub-system     \tData Store      \t\tModule\r\n"
                   "Name   \tLocation\tId        \tName\r\n\r\n"
                   "Központ\tBudapest\tDX1       \tÜgyfél\t\r\n"
                   "\r\n(tot. 1 Data stores)\r\n\r\n");
const QString kPassDatastoresFile =
    QStringLiteral("Sub-system Name;Sub-system Location;Data Store Id;Data Store Name\r\n"
                   "\"Központ\";\"Budapest \";\"DX1\";\"Ügyfél\"\r\n");

// The heading "Physical Data Flow" gets the width of the two columns under it, 7 for "Központ" and
// 7 for "Hatóság", and is cut to those 14 characters. Unlike in the preview of the functional
// flows, a line break in a description shows as a blank.
const QString kPassDataflowsPreview =
    QStringLiteral("Physical Viewpoint: Fizikai - Physical Data Flow\r\n\r\n"
                   "Physical Data \t\tFunctional Data Flow\r\n"
                   "Parent \tTarget \tName \tSource\tDestination\r\n"
                   "Description\r\n\r\n\r\n"
                   "Központ\tHatóság\t     \tFX2   \tTX1        \r\nnév nélkül\r\n\r\n"
                   "Központ\tHatóság\tKérés\tFX1   \tDX1        \r\nElső sor; \"x\", vége\r\n\r\n"
                   "\r\n(tot. 2 Dataflows)\r\n\r\n");
// The comma in the description becomes a blank, which with the one after it makes two before
// "vége". The unnamed flow has its line here, with an empty name cell, and both lines carry the
// same physical flow because it takes two functional ones.
const QString kPassDataflowsFile = QStringLiteral(
    "Physical Data Flow;Parent;Target;Functional Data Flow;Source;Destination;Description\r\n"
    "\"P07701\";\"Központ\";\"Hatóság\";\"\";\"FX2\";\"TX1\";\"név nélkül\"\r\n"
    "\"P07701\";\"Központ\";\"Hatóság\";\"Kérés\";\"FX1\";\"DX1\";\"Első sor; \"x\"  vége\"\r\n");

// The list copies the constants above while the program starts, so it has to come after them.
// FassAll and the unselected flows of selected datastores stand here but not in the empty cases.
const QList<KindCase> kKindCases = {
    {"FassSelectedUN", kUserNeedsPreview, kUserNeedsFile},
    {"FassSelectedFunctions", kFunctionsPreview, kFunctionsFile},
    {"FassSelectedDatastores", kDatastoresPreview, kDatastoresFile},
    {"FassSelectedDataflows", kDataflowsPreview, kDataflowsFile},
    {"FassUnselectedDataflowsOfSelectedFunctions", kUnselectedOfFunctionsPreview, kUnselectedOfFunctionsFile},
    {"FassUnselectedDataflowsOfSelectedDatastores", kUnselectedOfDatastoresPreview,
     kUnselectedOfDatastoresFile},
    {"FassAll", kAllPreview, kAllFile},
    {"FassSelectedTerminatorsAndActors", kTerminatorsPreview, kTerminatorsFile},
    {"PassFunctions", kPassFunctionsPreview, kPassFunctionsFile},
    {"PassDatastores", kPassDatastoresPreview, kPassDatastoresFile},
    {"PassDataflows", kPassDataflowsPreview, kPassDataflowsFile},
};

// The same kinds with nothing chosen: headings and a total of 0, and the file's header lines.
const QList<KindCase> kEmptyCases = {
    {"FassSelectedUN",
     "Functional Viewpoint: Üres - Selected User Needs\r\n\r\nName\r\nDescription\r\n\r\n\r\n(tot. 0 User "
     "needs)\r\n\r\n",
     "Number;Description\r\n"},
    {"FassSelectedFunctions",
     "Functional Viewpoint: Üres - Selected Functions\r\n\r\nId\tName\tUser "
     "Needs\r\nDescription\r\n\r\n\r\n(tot. "
     "0 Functions)\r\n\r\n",
     "Number;Name;Description;User Needs\r\n"},
    {"FassSelectedDatastores",
     "Functional Viewpoint: Üres - Selected Data Stores\r\n\r\nId\tName\r\nDescription\r\n\r\n\r\n(tot. 0 "
     "Data "
     "Stores)\r\n\r\n",
     "Number;Name;Description\r\n"},
    {"FassSelectedDataflows",
     "Functional Viewpoint: Üres - Selected Data "
     "Flows\r\n\r\nName\tParent\tTarget\r\nDescription\t\r\n\r\n\r\n(tot. "
     "0 Data Flows)\r\n\r\n",
     "Acronym;Description;Parent;Target\r\n"},
    {"FassUnselectedDataflowsOfSelectedFunctions",
     "Functional Viewpoint: Üres - Unselected Data Flows of the selected "
     "Functions\r\n\r\nName\tParent\tTarget\r\nDescription\r\n\r\n\r\n(tot. 0 Data Flows)\r\n\r\n",
     "Acronym;Description;Parent;Target\r\n"},
    {"FassSelectedTerminatorsAndActors",
     "Functional Viewpoint: Üres - Selected Actors\r\n\r\nActor Id\tName\r\n\r\n\r\n(tot. 0 "
     "Actors)\r\n\r\n\r\n\r\nFunctional Viewpoint: Üres - Selected Terminators\r\n\r\n\r\n\r\nTerminator "
     "Id\tName\r\n\r\n\r\n(tot. 0 Terminators)\r\n\r\n",
     "Actor ID;Name\r\n\r\n\r\nTerminator ID;Name\r\n"},
    {"PassFunctions",
     "Physical Viewpoint: Semmi - Allocation of Functions to Sub-system\r\n\r\nSub-system  \tFunction    "
     "\t\tModule\r\nName\tLocation\tId      \tName\r\n\r\n\r\n(tot. 0 Functions)\r\n\r\n",
     "Sub-system Name;Sub-system Location;Function Id;Function Name\r\n"},
    {"PassDatastores",
     "Physical Viewpoint: Semmi - Allocation of Data Stores to Sub-system\r\n\r\nSub-system  \tData Store    "
     "\t\tModule\r\nName\tLocation\tId        \tName\r\n\r\n\r\n(tot. 0 Data stores)\r\n\r\n",
     "Sub-system Name;Sub-system Location;Data Store Id;Data Store Name\r\n"},
    {"PassDataflows",
     "Physical Viewpoint: Semmi - Physical Data Flow\r\n\r\nPhysical Dat\t\tFunctional Data "
     "Flow\r\nParent\tTarget\tName\tSource\tDestination\r\nDescription\r\n\r\n\r\n\r\n(tot. 0 "
     "Dataflows)\r\n\r\n",
     "Physical Data Flow;Parent;Target;Functional Data Flow;Source;Destination;Description\r\n"},
};

// The column names are the ones the tests fetch with QFETCH, and the values are streamed in the
// order of the columns. A changed name or type has to change in both places, as QtTest checks them
// at run time and not when building.
void addRows(const QList<KindCase>& cases) {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("preview");
    QTest::addColumn<QString>("file");
    for (const KindCase& c : cases)
        QTest::newRow(c.kind) << QString::fromUtf8(c.kind) << c.preview << c.file;
}

} // namespace

// QtTest calls the private slots by name. A slot ending in _data fills the table for the slot
// without that ending, and init() and cleanup() go around each of its rows.
class ReportBuildersTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void padRightCases_data();
    void padRightCases();
    void fileCellForms_data();
    void fileCellForms();
    void longFileIsWrittenWholeOrFails();
    void titlesWithAndWithoutName();

    void eachKindPreviewsAndSaves_data();
    void eachKindPreviewsAndSaves();
    void emptySubsetGivesHeadingsAndZero_data();
    void emptySubsetGivesHeadingsAndZero();
    void functionsFoldOnlyNeighbouringRows();
    void longTextsBetweenShortOnesStayWhole();
    void passDataflowHeadingWholeWhenLocationsAreWide();
    void writersAppendAfterWhatIsThere();
    void folderThatCannotBeWrittenIsReported();
    void missingDatabaseOrQueryStillGivesText();
    void allStopsAtFileThatCannotBeOpened();

private:
    // Set from init() to cleanup(). path() reads its folder, so it can be called only in between.
    std::unique_ptr<TestDatabase> db_;
    QString path() const { return db_->folder() + "/out.csv"; }
};

// The fixture's rows need a database to go into, so they come second. The tests reach the same
// rows through currentDb() as well as through db_.
void ReportBuildersTest::init() {
    db_ = std::make_unique<TestDatabase>();
    addReportFixture(*db_);
}

// Without this, the next init() would make its new database before the old one is destroyed,
// because the new object exists before it is assigned to the unique_ptr.
void ReportBuildersTest::cleanup() {
    db_.reset();
}

// padRight takes the blanks off both ends first, then cuts or fills to the width: "  abc  "
// becomes "abc" and, at width 2, "ab".
void ReportBuildersTest::padRightCases_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("expected");
    QTest::newRow("filled") << "ab" << 5 << "ab   ";
    QTest::newRow("trimmed and cut") << "  abc  " << 2 << "ab";
    // A width of 0 does not give an empty text: it stands for the length after trimming, here 1.
    QTest::newRow("width 0 is the trimmed length") << " x " << 0 << "x";
    // A tab at the start is kept and counts as one character, so one blank is enough to reach 3.
    QTest::newRow("tabs are not blanks") << "\tx" << 3 << "\tx ";
    // "Ügy" is 4 bytes in UTF-8 but 3 characters, so a blank is still added to reach 4.
    QTest::newRow("letters count once") << "Ügy" << 4 << "Ügy ";
}

void ReportBuildersTest::padRightCases() {
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, expected);
    QCOMPARE(padRight(text, width), expected);
}

// The form is a set of bit flags held in an unsigned. The rows stream it with a cast, since QtTest
// wants the exact type of the column.
void ReportBuildersTest::fileCellForms_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<unsigned>("form");
    QTest::addColumn<QString>("cell");
    QTest::newRow("as stored") << "a \"b\", c\r\nd" << unsigned(AsStored) << "a \"b\", c\r\nd";
    // Quotes are doubled one by one, also those that already stand in a pair, so the 4 quotes
    // become 8.
    QTest::newRow("quotes doubled") << "\"a\"\"b\"" << unsigned(DoubledQuotes) << "\"\"a\"\"\"\"b\"\"";
    // Pairs left to right; a lone CR or LF stays, also at either end.
    QTest::newRow("line breaks") << "\r\na\rb\n\r\r\nc\r" << unsigned(CrLfToBlank) << " a\rb\n\r c\r";
    // Neighbouring commas are not joined: the two between a and b give two blanks.
    QTest::newRow("commas") << ",a,,b," << unsigned(CommaToBlank) << " a  b ";
    // The comma gives one blank and the CR LF pair another, hence two blanks before the y.
    QTest::newRow("all three") << "\"x\",\r\ny" << unsigned(DoubledQuotes | CrLfToBlank | CommaToBlank)
                               << "\"\"x\"\"  y";
    QTest::newRow("empty") << "" << unsigned(DoubledQuotes | CrLfToBlank) << "";
}

void ReportBuildersTest::fileCellForms() {
    QFETCH(QString, text);
    QFETCH(unsigned, form);
    QFETCH(QString, cell);
    {
        // The block ends the writer's life before the file is read back, and close() has told its
        // result by then.
        ReportFile file(path());
        file.cell(text, form);
        // A second cell shows what stands between cells and that the form given for the first does
        // not carry over.
        file.cell(u"z");
        file.endRow();
        QCOMPARE(file.close().status, SaveResult::Written);
    }
    QCOMPARE(fileBytes(path()), ("\"" + cell + "\";\"z\"\r\n").toUtf8());
}

// Writes 60000 rows twice, first whole and then against a size limit. A row takes 58 bytes plus
// the digits of its number, so the file comes to about 3.77 million bytes.
void ReportBuildersTest::longFileIsWrittenWholeOrFails() {
    // Several megabytes: the file is written in pieces as it grows.
    auto write = [this] {
        ReportFile file(path());
        for (int i = 0; i < 60000; ++i) {
            file.cell(QString::number(i));
            // With both flags the word gets two quotes on each side and the comma leaves two
            // blanks before "ami", as in the bytes expected below.
            file.cell(u"Árvíz \"védelem\" és sok más, ami a sorba kell", DoubledQuotes | CommaToBlank);
            file.endRow();
        }
        // writeLine puts the text down without quotes and ends it with CR LF.
        file.writeLine("vége");
        // The outcome of the whole run is taken from close(); the calls before it are not asked
        // one by one.
        return file.close();
    };
    QCOMPARE(write().status, SaveResult::Written);
    QByteArray expected;
    for (int i = 0; i < 60000; ++i)
        expected += "\"" + QByteArray::number(i) + "\";\"Árvíz \"\"védelem\"\" és sok más  ami a sorba kell\"\r\n";
    expected += "vége\r\n";
    QCOMPARE(fileBytes(path()), expected);

    // A disk that fills up after the first pieces: the failure is told with the system's reason.
    QFile::remove(path());
    // Declared outside the block so that it can be checked after the limit is gone. The earlier
    // file had to be removed first, because a writer adds to what it finds.
    SaveResult result;
    {
        // Half the size, about 1.88 million bytes, lets the first pieces through and stops a later
        // one. A write past the file size limit of a process fails with EFBIG.
        FileSizeLimit limit(expected.size() / 2);
        result = write();
    }
    QCOMPARE(result.status, SaveResult::WriteFailed);
    QCOMPARE(result.error, os::systemReason(EFBIG));
}

// An empty name drops the viewpoint prefix together with the " - " after it, so the title begins
// with the report's own text.
void ReportBuildersTest::titlesWithAndWithoutName() {
    QCOMPARE(makeFassTitle("Selected User Needs", "Próba"),
             QStringLiteral("Functional Viewpoint: Próba - Selected User Needs\r\n\r\n"));
    QCOMPARE(makeFassTitle("Selected User Needs", ""), QStringLiteral("Selected User Needs\r\n\r\n"));
    QCOMPARE(makePassTitle("Physical Data Flow", "Fizikai"),
             QStringLiteral("Physical Viewpoint: Fizikai - Physical Data Flow\r\n\r\n"));
    // Without the names the rows still follow the keys.
    ReportKeys bare = kFixtureKeys;
    bare.fassName.clear();
    bare.passName.clear();
    QVERIFY(previewFassSelectedUN(&currentDb(), bare).startsWith("Selected User Needs\r\n\r\nName\r\n"));
    QVERIFY(previewFassSelectedUN(&currentDb(), bare).contains("(tot. 3 User needs)"));
    QVERIFY(
        previewPassDataflows(&currentDb(), bare).startsWith("Physical Data Flow\r\n\r\nPhysical Data \t"));
}

void ReportBuildersTest::eachKindPreviewsAndSaves_data() {
    addRows(kKindCases);
}

// Takes the kind from the table by name and calls its preview and save with the same keys, so a
// wrong entry in that table shows as well as a wrong text.
void ReportBuildersTest::eachKindPreviewsAndSaves() {
    QFETCH(QString, kind);
    QFETCH(QString, preview);
    QFETCH(QString, file);
    const ReportKind* k = findReportKind(kind);
    // An unknown name ends the test here, before k is used.
    QVERIFY(k);
    QCOMPARE(k->preview(&currentDb(), kFixtureKeys), preview);
    const SaveResult result = k->save(&currentDb(), kFixtureKeys, path());
    QCOMPARE(result.status, SaveResult::Written);
    // UTF-8 with CR LF line ends: the bytes as written.
    QCOMPARE(fileBytes(path()), file.toUtf8());
}

void ReportBuildersTest::emptySubsetGivesHeadingsAndZero_data() {
    addRows(kEmptyCases);
}

// The keys choose a subset without elements in the same filled database. A save with nothing to
// list counts as Written, not as Incomplete, and leaves the header lines.
void ReportBuildersTest::emptySubsetGivesHeadingsAndZero() {
    QFETCH(QString, kind);
    QFETCH(QString, preview);
    QFETCH(QString, file);
    const ReportKind* k = findReportKind(kind);
    QCOMPARE(k->preview(&currentDb(), kEmptyKeys), preview);
    QCOMPARE(k->save(&currentDb(), kEmptyKeys, path()).status, SaveResult::Written);
    QCOMPARE(fileBytes(path()), file.toUtf8());
}

// The builder folds rows as they come, so FX1, FX2, FX1, fx2 give four entries. A stored query
// therefore has to keep the rows of one function together for its user needs to stand on one line.
// The WHERE belongs to the last SELECT, so the fx2 row appears only if the subset id was filled
// in.
void ReportBuildersTest::functionsFoldOnlyNeighbouringRows() {
    // A query whose rows of FX1 are split by a row of FX2 makes two FX1 entries.
    db_->exec(
        "update StoredQuery set sqlText = ? where name = 'qryRepSelectedFunctions'",
        {"SELECT * FROM (SELECT 'FX1' AS functionID, 'A' AS Name, 'd' AS Description, 'N1' AS userNeedID "
         "UNION ALL SELECT 'FX2', 'B', 'e', 'N3' UNION ALL SELECT 'FX1', 'A', 'd', 'N2' UNION ALL "
         "SELECT 'fx2', 'b', 'f', 'N4' WHERE {Architecture Subset ID} = 'AX')"});
    const QString text = previewFassSelectedFunctions(&currentDb(), kFixtureKeys);
    QVERIFY2(text.contains("FX1\tA   \tN1\r\nd\r\n\r\nFX2\tB   \tN3\r\ne\r\n\r\nFX1\tA   \tN2\r\n"),
             qPrintable(text));
    // Keys differing only in letter case start their own entry too.
    QVERIFY(text.contains("fx2\tb   \tN4\r\nf\r\n"));
    // The total counts entries, so FX1 is in it twice.
    QVERIFY(text.endsWith("(tot. 4 Functions)\r\n\r\n"));
}

// hex() writes a zero byte as two digits, so 35000 bytes give 70000 characters and 50000 give
// 100000, which replace() turns into letters. FX3 comes in two neighbouring rows and folds into
// one entry, with "N3, N4" and its text once.
void ReportBuildersTest::longTextsBetweenShortOnesStayWhole() {
    // Descriptions of 70 000 and 100 000 characters around short texts, each kept whole in its
    // place in the entry (and the heading padded to the longest).
    db_->exec(
        "update StoredQuery set sqlText = ? where name = 'qryRepSelectedFunctions'",
        {"SELECT * FROM (SELECT 'FX1' AS functionID, 'A' AS Name, replace(hex(zeroblob(35000)), '0', 'a') AS "
         "Description, 'N1' AS userNeedID UNION ALL SELECT 'FX2', 'B', 'short', 'N2' UNION ALL SELECT 'FX3', "
         "'C', replace(hex(zeroblob(50000)), '0', 'c'), 'N3' UNION ALL SELECT 'FX3', 'C', "
         "replace(hex(zeroblob(50000)), '0', 'c'), 'N4' WHERE {Architecture Subset ID} = 'AX')"});
    const QString text = previewFassSelectedFunctions(&currentDb(), kFixtureKeys);
    const QString entries = "FX1\tA   \tN1\r\n" + QString(70000, u'a') +
                            "\r\n\r\nFX2\tB   \tN2\r\nshort\r\n\r\n" + "FX3\tC   \tN3, N4\r\n" +
                            QString(100000, u'c') + "\r\n\r\n\r\n(tot. 3 Functions)\r\n\r\n";
    QVERIFY(text.endsWith(entries));
    // The heading has 11 letters of its own, so 99989 blanks fill it to the longest description.
    QVERIFY(text.contains("\r\nDescription" + QString(100000 - 11, u' ') + "\r\n\r\nFX1\t"));
}

// The same heading is cut in the fixture's preview, where the two columns under it give it 14
// characters. A longer parent name widens the first column and so removes the cut.
void ReportBuildersTest::passDataflowHeadingWholeWhenLocationsAreWide() {
    db_->exec("update PhysicalDataflow set parentLocationName = 'Központi telephely' where "
              "physicalDataflowID = 7701");
    const QString text = previewPassDataflows(&currentDb(), kFixtureKeys);
    // 18 + 7 characters under the heading: whole, then filled.
    QVERIFY2(text.contains("\r\nPhysical Data Flow       \t\tFunctional Data Flow\r\n"), qPrintable(text));
}

// A writer adds to the end of the file, so a caller that wants a single copy has to empty it
// first.
void ReportBuildersTest::writersAppendAfterWhatIsThere() {
    QFile f(path());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("earlier\r\n");
    f.close();
    QCOMPARE(saveFassSelectedDatastores(&currentDb(), kFixtureKeys, path()).status, SaveResult::Written);
    QCOMPARE(fileBytes(path()), ("earlier\r\n" + kDatastoresFile).toUtf8());
}

// Goes through the table of kinds, so a kind added there is held to the same rule: OpenFailed, and
// the path given back in normalised form.
void ReportBuildersTest::folderThatCannotBeWrittenIsReported() {
    // A folder that does not exist, and a path with its separators to be normalised.
    const QString missing = db_->folder() + "//no such folder/r.csv";
    for (const ReportKind& k : reportKinds()) {
        const SaveResult result = k.save(&currentDb(), kFixtureKeys, missing);
        QCOMPARE(result.status, SaveResult::OpenFailed);
        QCOMPARE(result.path, normalizePath(missing));
    }
    QVERIFY(!QFile::exists(normalizePath(missing)));
    // An empty path counts as one that cannot be opened.
    QCOMPARE(saveFassSelectedUN(&currentDb(), kFixtureKeys, QString()).status, SaveResult::OpenFailed);
}

void ReportBuildersTest::missingDatabaseOrQueryStillGivesText() {
    // No database: each builder still gives its title and headings, each writer its header and an
    // incomplete result that says why.
    for (const ReportKind& k : reportKinds()) {
        // Stays null for FassAll and for the unselected flows of selected datastores, which have
        // no entry in the empty cases. Those two are passed over below.
        const KindCase* empty = nullptr;
        for (const KindCase& c : kEmptyCases)
            if (k.kind == QLatin1String(c.kind))
                empty = &c;
        if (!empty)
            continue;
        ReportKeys keys = kEmptyKeys;
        QCOMPARE(k.preview(nullptr, keys), empty->preview);
        // The kinds share one path here and the writers append, so the file of the kind before has
        // to go.
        QFile::remove(path());
        const SaveResult result = k.save(nullptr, keys, path());
        // Incomplete still leaves a file with its header lines, unlike OpenFailed in the test
        // above, after which there is none.
        QCOMPARE(result.status, SaveResult::Incomplete);
        QCOMPARE(result.error, QStringLiteral("Nincs megnyitott adatbázis."));
        QCOMPARE(fileBytes(path()), empty->file.toUtf8());
    }

    // With one stored query gone, the preview shows its headings and a total of 0, and the joined
    // save goes on past that section. Its error names the query, so the user can tell which part
    // is lacking.
    db_->exec("delete from StoredQuery where name = 'qryRepSelectedDS'");
    QVERIFY(
        previewFassSelectedDatastores(&currentDb(), kFixtureKeys).endsWith("(tot. 0 Data Stores)\r\n\r\n"));
    const SaveResult result = saveFassAll(&currentDb(), kFixtureKeys, path());
    QCOMPARE(result.status, SaveResult::Incomplete);
    QVERIFY2(result.error.contains("qryRepSelectedDS"), qPrintable(result.error));
    // The other sections are whole.
    QVERIFY(fileBytes(path()).endsWith(kTerminatorsFile.toUtf8()));
}

// A path that cannot be opened ends the joined save with OpenFailed, while a failing query in one
// section, as above, gives Incomplete.
void ReportBuildersTest::allStopsAtFileThatCannotBeOpened() {
    const QString missing = db_->folder() + "/none/r.csv";
    const SaveResult result = saveFassAll(&currentDb(), kFixtureKeys, missing);
    QCOMPARE(result.status, SaveResult::OpenFailed);
    QCOMPARE(result.path, normalizePath(missing));
}

// Q_OBJECT is used in a .cpp file here, so the .moc made for it is included at the end, after the
// class it refers to.
QTEST_MAIN(ReportBuildersTest)
#include "tst_reportbuilders.moc"
