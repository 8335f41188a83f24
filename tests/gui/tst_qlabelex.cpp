// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "qlabelex.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

// The clickable label: which mouse events give which signal, and that the
// label's own link handling never sees a release.
class TestQLabelEx : public QObject
{
    Q_OBJECT
private slots:
    // Each row of the table gives one mouse event and the number of clicked and dblclicked signals
    // it must produce.
    void mouseEvents_data();
    void mouseEvents();
    void releaseDoesNotReachTheLabel();
};

namespace {
// Builds a mouse event at the local point (5, 5), with its global position mapped from the widget,
// and passes the same button as both the changed button and the held buttons. sendEvent delivers
// it straight to the widget and returns afterwards, so the widget need not be shown and no event
// loop has to run.
void send(QWidget& widget, QEvent::Type type, Qt::MouseButton button)
{
    const QPointF at(5, 5);
    QMouseEvent event(type, at, widget.mapToGlobal(at.toPoint()), button, button, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}
} // namespace

// The event type and button are stored as ints and cast back in mouseEvents. Any button's release
// counts as a click, a press alone gives nothing, and a double click gives only dblclicked.
void TestQLabelEx::mouseEvents_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("doubleClicks");
    QTest::newRow("left release") << int(QEvent::MouseButtonRelease) << int(Qt::LeftButton) << 1
                                  << 0;
    QTest::newRow("right release")
        << int(QEvent::MouseButtonRelease) << int(Qt::RightButton) << 1 << 0;
    QTest::newRow("press") << int(QEvent::MouseButtonPress) << int(Qt::LeftButton) << 0 << 0;
    QTest::newRow("double click") << int(QEvent::MouseButtonDblClick) << int(Qt::LeftButton) << 0
                                  << 1;
}

void TestQLabelEx::mouseEvents()
{
    QFETCH(int, type);
    QFETCH(int, button);
    QFETCH(int, clicks);
    QFETCH(int, doubleClicks);
    QLabelEx label(nullptr);
    label.setText(QStringLiteral("TovaLabs"));
    QSignalSpy clicked(&label, &QLabelEx::clicked);
    QSignalSpy doubleClicked(&label, &QLabelEx::dblclicked);
    // Each spy starts at zero just before this single event, so the counts below come from it
    // alone.
    send(label, QEvent::Type(type), Qt::MouseButton(button));
    QCOMPARE(clicked.count(), clicks);
    QCOMPARE(doubleClicked.count(), doubleClicks);
}

// A plain QLabel activates a link on the release that follows a press on
// it; QLabelEx keeps the release to itself.
void TestQLabelEx::releaseDoesNotReachTheLabel()
{
    // The whole text is one link, and the label is sized to its hint, so the point (5, 5) used by
    // send lands on the link.
    QLabelEx label(nullptr);
    label.setTextFormat(Qt::RichText);
    label.setText(QStringLiteral("<a href=\"home\">TovaLabs TovaLabs TovaLabs</a>"));
    label.setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    label.resize(label.sizeHint());
    QSignalSpy clicked(&label, &QLabelEx::clicked);
    QSignalSpy linkActivated(&label, &QLabel::linkActivated);
    // A plain QLabel with the same text and flags serves as the control. If it activates its link,
    // the zero count on QLabelEx cannot come from the events missing the link.
    QLabel plain(nullptr);
    plain.setTextFormat(Qt::RichText);
    plain.setText(label.text());
    plain.setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    plain.resize(plain.sizeHint());
    QSignalSpy plainActivated(&plain, &QLabel::linkActivated);

    // The cast gives the initializer list one element type, QLabel*.
    for (QLabel* target : {static_cast<QLabel*>(&label), &plain}) {
        send(*target, QEvent::MouseButtonPress, Qt::LeftButton);
        send(*target, QEvent::MouseButtonRelease, Qt::LeftButton);
    }
    QCOMPARE(plainActivated.count(), 1);
    QCOMPARE(linkActivated.count(), 0);
    // The release that the link never saw still counts as one click.
    QCOMPARE(clicked.count(), 1);
}

QTEST_MAIN(TestQLabelEx)
#include "tst_qlabelex.moc"
