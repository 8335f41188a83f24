// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "video/hdrtonemap.h"

#include <QTest>

#include <cmath>

namespace {
// The 16-bit PQ code of a light in cd/m² (ST 2084's inverse).
quint16 pqCode(double candelas)
{
    const double m1 = 2610.0 / 16384, m2 = 2523.0 / 4096 * 128;
    const double c1 = 3424.0 / 4096, c2 = 2413.0 / 4096 * 32, c3 = 2392.0 / 4096 * 32;
    const double y = std::pow(candelas / 10000, m1);
    return quint16(std::lround(std::pow((c1 + c2 * y) / (1 + c3 * y), m2) * 65535));
}

// The 16-bit HLG code of a scene light, 0 to 1 (BT.2100's OETF).
quint16 hlgCode(double light)
{
    const double a = 0.17883277, b = 1 - 4 * a, c = 0.5 - a * std::log(4 * a);
    const double value =
        light <= 1.0 / 12 ? std::sqrt(3 * light) : a * std::log(12 * light - b) + c;
    return quint16(std::lround(value * 65535));
}

// A grey of the display light (1 white) as a BT.709 display shows it.
int displayGrey(double light)
{
    return int(std::lround(std::pow(light, 1 / 2.4) * 255));
}
} // namespace

// HDR pixels mapped to SDR as the encoders' filters map them.
class TestHdrToneMap : public QObject
{
    Q_OBJECT
private slots:
    void transfers_data();
    void transfers();
    void greys_data();
    void greys();
    void widerColours();
};

void TestHdrToneMap::transfers_data()
{
    QTest::addColumn<QString>("transfer");
    QTest::addColumn<bool>("hdr");

    QTest::newRow("HDR10") << "smpte2084" << true;
    QTest::newRow("HLG") << "arib-std-b67" << true;
    QTest::newRow("SDR") << "bt709" << false;
    QTest::newRow("untold") << "" << false;
}

void TestHdrToneMap::transfers()
{
    QFETCH(QString, transfer);
    QFETCH(bool, hdr);
    QCOMPARE(isHdrTransfer(transfer), hdr);
}

void TestHdrToneMap::greys_data()
{
    QTest::addColumn<QString>("transfer");
    QTest::addColumn<quint16>("code");
    QTest::addColumn<int>("grey");

    // Up to 80 % of white the light is kept as it is.
    QTest::newRow("PQ black") << "smpte2084" << pqCode(0) << 0;
    QTest::newRow("PQ 18 % grey") << "smpte2084" << pqCode(18) << displayGrey(0.18);
    QTest::newRow("PQ 70 % grey") << "smpte2084" << pqCode(70) << displayGrey(0.7);
    // Above, highlights are rolled off, up to ten times white.
    QTest::newRow("PQ white") << "smpte2084" << pqCode(100) << 244;
    QTest::newRow("PQ 1000 cd/m²") << "smpte2084" << pqCode(1000) << 255;
    QTest::newRow("PQ 10000 cd/m²") << "smpte2084" << pqCode(10000) << 255;
    // HLG's display gamma of 1.2 at ten times white.
    QTest::newRow("HLG black") << "arib-std-b67" << hlgCode(0) << 0;
    QTest::newRow("HLG grey") << "arib-std-b67" << hlgCode(0.1)
                              << displayGrey(10 * std::pow(0.1, 1.2));
    QTest::newRow("HLG peak") << "arib-std-b67" << hlgCode(1) << 255;
}

void TestHdrToneMap::greys()
{
    QFETCH(QString, transfer);
    QFETCH(quint16, code);
    QFETCH(int, grey);
    const HdrToneMap map(transfer);
    const std::array<quint8, 3> rgb = map.map(code, code, code);
    // One step either way: the tables are sampled.
    for (const quint8 component : rgb)
        QVERIFY2(qAbs(component - grey) <= 1,
                 qPrintable(QStringLiteral("%1 against %2").arg(component).arg(grey)));
}

void TestHdrToneMap::widerColours()
{
    // BT.2020's green lies outside BT.709: it comes out as the most
    // saturated green BT.709 has, not tinted.
    const HdrToneMap map(QStringLiteral("smpte2084"));
    const std::array<quint8, 3> green = map.map(0, pqCode(100), 0);
    QCOMPARE(green[0], quint8(0));
    QVERIFY2(green[1] > 240, qPrintable(QString::number(green[1])));
    QCOMPARE(green[2], quint8(0));
}

QTEST_GUILESS_MAIN(TestHdrToneMap)
#include "tst_hdrtonemap.moc"
