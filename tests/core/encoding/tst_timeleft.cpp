/*
 * Checks timeLeftText, which turns a count of seconds into hh:mm:ss text: text_data gives each
 * count with its expected text and text compares the two, with empty text expected for a day or
 * more and for a negative count.
 */
#include "encoding/timeleft.h"

#include <QTest>

class TestTimeLeft : public QObject
{
    Q_OBJECT
private slots:
    void text_data();
    void text();
};

void TestTimeLeft::text_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");

    QTest::newRow("seconds") << qint64(20) << QStringLiteral("00:00:20");
    QTest::newRow("none left") << qint64(0) << QStringLiteral("00:00:00");
    // 3661 = 3600 + 60 + 1, so hours, minutes and seconds are each 1.
    QTest::newRow("every unit") << qint64(3661) << QStringLiteral("01:01:01");
    QTest::newRow("last second of a day") << qint64(86399) << QStringLiteral("23:59:59");
    // A day or more is no time of day: nothing rather than a wrapped time.
    QTest::newRow("a day") << qint64(86400) << QString();
    // 9900000000 is larger than any 32-bit int, so the count must stay qint64 all the way through.
    QTest::newRow("years in 64 bits") << qint64(9900000000) << QString();
    QTest::newRow("cannot be told") << qint64(-1) << QString();
}

void TestTimeLeft::text()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    QCOMPARE(timeLeftText(seconds), text);
}

QTEST_APPLESS_MAIN(TestTimeLeft)
#include "tst_timeleft.moc"
