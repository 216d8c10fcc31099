/*
 * Checks how free text is prepared for SQL: an optional cut to a maximum length, then trimming of
 * blanks, then, for sqlText only, doubling of apostrophes. Each row holds one input with three
 * results, because both functions also change the caller's variable. That variable ends up cut but
 * neither trimmed nor doubled. The slot runs sqlText and sqlValue on separate copies and expects
 * the same change in both.
 */
#include "shared/TextHelpers.h"

#include <QTest>

class TestTextHelpers : public QObject {
    Q_OBJECT
private slots:
    void sqlText_data();
    void sqlText();
};

void TestTextHelpers::sqlText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxLen");
    QTest::addColumn<QString>("literal");  // sqlText's result
    QTest::addColumn<QString>("value");    // sqlValue's result
    QTest::addColumn<QString>("variable"); // the caller's variable afterwards

    QTest::newRow("trimmed, apostrophe doubled, no cut") << "  it's  " << -1 << "it''s"
                                                         << "it's"
                                                         << "  it's  ";
    // The first four characters are two blanks and "it"; trimming then leaves two. Trimming first
    // would have kept all of "it's".
    QTest::newRow("cut counts the blanks trimmed later") << "  it's  " << 4 << "it"
                                                         << "it"
                                                         << "  it";
    QTest::newRow("cut inside the trailing blanks") << "  it's  " << 7 << "it''s"
                                                    << "it's"
                                                    << "  it's ";
    QTest::newRow("0 does not cut") << "abc" << 0 << "abc"
                                    << "abc"
                                    << "abc";
    QTest::newRow("length equal to maxLen is not cut") << "abc" << 3 << "abc"
                                                       << "abc"
                                                       << "abc";
    QTest::newRow("every apostrophe doubled") << "O'Brien''s" << -1 << "O''Brien''''s"
                                              << "O'Brien''s"
                                              << "O'Brien''s";
    QTest::newRow("only blanks are trimmed") << "\tx \r\n " << -1 << "\tx \r\n"
                                             << "\tx \r\n"
                                             << "\tx \r\n ";
    QTest::newRow("blanks only") << "   " << -1 << ""
                                 << ""
                                 << "   ";
    // Six characters reach up to the apostrophe. Doubling comes after the cut, so the literal has
    // seven and may exceed maxLen.
    QTest::newRow("cut keeps a Hungarian letter whole") << "Árvíz'kár" << 6 << "Árvíz''"
                                                        << "Árvíz'"
                                                        << "Árvíz'";
    const QString emoji = QStringLiteral("\U0001F600");
    const QString a48 = QString(48, u'a');
    // The emoji takes positions 50 and 51, so a cut at 50 would leave half of it. The cut moves
    // back to 49.
    QTest::newRow("cut never splits a two-unit character") << a48 + u'b' + emoji + u'c' << 50 << a48 + u'b'
                                                           << a48 + u'b' << a48 + u'b';
    // Here the emoji fills positions 49 and 50 and stays whole.
    QTest::newRow("a two-unit character that fits stays") << a48 + emoji + u'c' << 50 << a48 + emoji << a48 + emoji
                                                          << a48 + emoji;
    // The cut backs off to 49, which ends in a blank; the variable keeps that blank, the results
    // do not.
    QTest::newRow("blanks before a split character are trimmed")
        << a48 + u' ' + emoji << 50 << a48 << a48 << a48 + u' ';
}

void TestTextHelpers::sqlText() {
    QFETCH(QString, text);
    QFETCH(int, maxLen);
    QFETCH(QString, literal);
    QFETCH(QString, value);
    QFETCH(QString, variable);

    QString forLiteral = text;
    QCOMPARE(::sqlText(forLiteral, static_cast<qint16>(maxLen)), literal);
    QCOMPARE(forLiteral, variable);

    QString forValue = text;
    QCOMPARE(::sqlValue(forValue, static_cast<qint16>(maxLen)), value);
    QCOMPARE(forValue, variable);

    // The calls for constants take no length, so only rows without a cut can be compared with
    // them.
    if (maxLen <= 0) {
        const QString constant = text;
        QCOMPARE(::sqlText(constant), literal);
        QCOMPARE(::sqlValue(constant), value);
    }
}

// Only strings are handled, so no window system is needed.
QTEST_GUILESS_MAIN(TestTextHelpers)
#include "tst_texthelpers.moc"
