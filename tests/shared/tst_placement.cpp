#include "common/TestSupport.h"
#include "platform/os/Os.h"
#include "platform/os/Random.h"
#include "platform/ui/Twips.h"
#include "shared/Help.h"
#include "shared/Placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

namespace {
// Records where positionForm asked the main window to put a child.
class RecordingMainWindow : public FakeMainWindow {
public:
    // Passes the call on after noting it, because the test also looks at the position of the
    // dialog itself.
    void moveChild(QWidget* dialog, int left, int top) override {
        moves << QPoint(left, top);
        FakeMainWindow::moveChild(dialog, left, top);
    }
    QList<QPoint> moves;
};

// Draws in turn from a fixed list and counts reseeds.
struct ScriptedRandom {
    // The installed functions capture this, so the object must stay where it is and outlive the
    // calls under test. Once the list is used up, further draws give 0.0 and are not counted, so
    // draws stops at the length of the list.
    explicit ScriptedRandom(QList<double> values) : values_(std::move(values)) {
        os::setRandomSource([this] { return draws < values_.size() ? values_[draws++] : 0.0; },
                            [this] { ++reseeds; });
    }
    // Takes the functions out again before the members they refer to are destroyed.
    ~ScriptedRandom() { os::setRandomSource({}); }
    int draws = 0;
    int reseeds = 0;

private:
    QList<double> values_;
};

// At 96 dpi 900 twips are 900 x 96 / 1440 = 60 pixels. The vertical version is separate because a
// screen may have a different resolution in each direction.
int pixelsX(int twips) {
    return qRound(twips * QGuiApplication::primaryScreen()->logicalDotsPerInchX() / 1440.0);
}
int pixelsY(int twips) {
    return qRound(twips * QGuiApplication::primaryScreen()->logicalDotsPerInchY() / 1440.0);
}
} // namespace

class TestPlacement : public QObject {
    Q_OBJECT
private slots:
    void formPlace_data();
    void formPlace();
    void positionFormInsideMainWindow_data();
    void positionFormInsideMainWindow();
    void showHelp_data();
    void showHelp();
    void showHelpWithoutPages();
};

void TestPlacement::formPlace_data() {
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<double>("r1");
    QTest::addColumn<double>("r2");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<int>("draws");

    const QSize screen(15360, 11520); // 1024 x 768 pixels at 96 dpi
    // The default place starts at 3 percent of each side: 0.03 x 15360 = 460.8 gives 461, and 0.03
    // x 11520 = 345.6 gives 346.
    QTest::newRow("default place, lowest draws") << 0 << 0 << screen << 0.0 << 0.0 << QPoint(461, 346) << 2;
    // Left up to 461 + 0.12 x 15360; top up to 346 + 0.1 x 15360: the top offset, too, follows the width.
    QTest::newRow("default place, highest draws")
        << 0 << 0 << screen << 0.99999 << 0.99999 << QPoint(2304, 1881) << 2;
    // The first draw shifts left and the second shifts top: 461 + 0.5 x 1843.2 = 1382.6, where the
    // fraction is dropped, and 346 + 0.25 x 1536 = 730.
    QTest::newRow("default place, middle draws") << 0 << 0 << screen << 0.5 << 0.25 << QPoint(1382, 730) << 2;
    QTest::newRow("both below 1") << -5 << -1 << screen << 0.0 << 0.0 << QPoint(461, 346) << 2;
    // One value of at least 1 is enough to make the place a fixed one. The other is then used as
    // it stands, even when it is 0, and no random number is drawn.
    QTest::newRow("only left below 1") << 0 << 500 << screen << 0.5 << 0.5 << QPoint(0, 500) << 0;
    QTest::newRow("only top below 1") << 1 << 0 << screen << 0.5 << 0.5 << QPoint(1, 0) << 0;
    QTest::newRow("a negative value is kept") << -5 << 3 << screen << 0.5 << 0.5 << QPoint(-5, 3) << 0;
    QTest::newRow("a fixed place") << 900 << 1300 << screen << 0.5 << 0.5 << QPoint(900, 1300) << 0;
    // 7680 x 4320 pixels: the sums pass 16 bits.
    QTest::newRow("a large screen") << 0 << 0 << QSize(115200, 64800) << 0.9 << 0.9
                                    << QPoint(3456 + 12441, 1944 + 10368) << 2;
}

void TestPlacement::formPlace() {
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(QSize, screen);
    QFETCH(double, r1);
    QFETCH(double, r2);
    QFETCH(QPoint, place);
    QFETCH(int, draws);

    ScriptedRandom random({r1, r2});
    // The routine takes 16-bit values, while the table holds int; rows must stay within -32768 to
    // 32767 or the cast would change them.
    QCOMPARE(formPlaceTwips(static_cast<qint16>(left), static_cast<qint16>(top), screen), place);
    QCOMPARE(random.draws, draws);
    QCOMPARE(random.reseeds, 0); // placing draws from the generator without reseeding it
}

void TestPlacement::positionFormInsideMainWindow_data() {
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<bool>("defaultPlace");
    QTest::newRow("fixed place") << 900 << 1300 << false;
    QTest::newRow("sub-system step") << 250 << 550 << false;
    QTest::newRow("default place") << 0 << 0 << true;
}

void TestPlacement::positionFormInsideMainWindow() {
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(bool, defaultPlace);

    // Not passed to positionForm(), but it must exist before that call, as the move is expected to
    // arrive here.
    RecordingMainWindow main;
    // Draws of zero remove the random shift, so the default place is exactly the 3 percent margin
    // computed below.
    ScriptedRandom random({0.0, 0.0});
    QWidget dialog;
    dialog.resize(321, 123);

    positionForm(&dialog, static_cast<qint16>(left), static_cast<qint16>(top));

    QPoint twips(left, top);
    // The default place depends on the screen the test runs on, so it cannot be written into the
    // table.
    if (defaultPlace) {
        const QSize screen = ui::screenSizeTwips();
        twips = QPoint(qRound(screen.width() * 0.03), qRound(screen.height() * 0.03));
    }
    const QPoint expected(pixelsX(twips.x()), pixelsY(twips.y()));
    // Comparing the whole list also checks that the dialog was moved exactly once.
    QCOMPARE(main.moves, QList<QPoint>{expected});
    QCOMPARE(dialog.pos(), expected);
    QCOMPARE(dialog.size(), QSize(321, 123));
    QCOMPARE(random.draws, defaultPlace ? 2 : 0);
}

// An empty page means that nothing may be opened: an unknown topic is passed over without falling
// back to the index.
void TestPlacement::showHelp_data() {
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("page");
    QTest::newRow("index") << "index"
                           << "index";
    QTest::newRow("user needs") << "f_un"
                                << "funct_userneeds";
    QTest::newRow("functions") << "f_f"
                               << "funct_functions";
    QTest::newRow("data flows") << "f_df"
                                << "funct_dataflows";
    QTest::newRow("data stores") << "f_ds"
                                 << "funct_datastores";
    QTest::newRow("further data flows") << "f_df4ds"
                                        << "funct_dataflows_for_datastores";
    QTest::newRow("terminators") << "f_ta"
                                 << "funct_terminators";
    QTest::newRow("letter case counts") << "F_UN"
                                        << "";
    QTest::newRow("unknown topic") << "f_x"
                                   << "";
}

void TestPlacement::showHelp() {
    QFETCH(QString, topic);
    QFETCH(QString, page);
    QTemporaryDir folder;
    os::setProgramFolder(folder.path());
    QStringList opened;
    os::setDocumentOpener([&opened](const QString& path) {
        opened << path;
        return true;
    });

    ::showHelp(topic);
    if (page.isEmpty())
        QCOMPARE(opened, QStringList());
    else
        QCOMPARE(opened, QStringList{folder.path() + "/help/" + page + ".html"});

    os::setDocumentOpener({});
    os::setProgramFolder(QString());
}

void TestPlacement::showHelpWithoutPages() {
    // No help folder beside the program: the opener fails and the program says nothing of its own.
    QTemporaryDir folder;
    os::setProgramFolder(folder.path());
    int calls = 0;
    // The comma expression counts the call and then reports failure.
    os::setDocumentOpener([&calls](const QString&) { return ++calls, false; });
    ScriptedBoxes boxes;

    ::showHelp("f_df4ds");
    // One failed attempt is the end of it; no second page is tried.
    QCOMPARE(calls, 1);
    QVERIFY2(boxes.ok(), boxes.report());

    os::setDocumentOpener({});
    os::setProgramFolder(QString());
}

QTEST_MAIN(TestPlacement)
#include "tst_placement.moc"
