// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/project.h"
#include "project/projectsettings.h"
#include "project/recentprojectmanager.h"
#include "recentprojectmodel.h"
#include "recentprojects.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>

namespace {
// The text of the add-video cell, row 0, column 1.
const QString AddVideo =
    QStringLiteral("<i><img src=':/add_80_48.png'/><br/><b>&nbsp;Add video</b></i>");
const QString SelectVideo = QStringLiteral("<i><b>Select new video...</b></i>");
// A description is Paragraph filled with the escaped video path, followed by Small filled with the
// details. When there are no details, the description is the bare path.
const QString Paragraph = QStringLiteral("<p style=\"margin-top:0px;margin-bottom:0px\">%1</p>");
const QString Small = QStringLiteral("<small style=\"color:#606060\">%1</small>");

// Pictures compare by their pixels.
QVariant comparable(const QVariant& value)
{
    // QPixmap and QImage values are both turned into ARGB32 images, so QCOMPARE compares pixels in
    // one format, whichever of the two the model returns.
    if (value.userType() == QMetaType::QPixmap)
        return value.value<QPixmap>().toImage().convertToFormat(QImage::Format_ARGB32);
    if (value.userType() == QMetaType::QImage)
        return value.value<QImage>().convertToFormat(QImage::Format_ARGB32);
    return value;
}

// An image loaded from the Qt resources. A missing resource gives a null image, which data()
// checks for.
QVariant resourceImage(const QString& name)
{
    return QImage(name).convertToFormat(QImage::Format_ARGB32);
}
} // namespace

class TestRecentProjectModel : public QObject
{
    Q_OBJECT
private slots:
    void emptyStore();
    void data_data();
    void data();
    void flags_data();
    void flags();
    void ticking_data();
    void ticking();
    void tickingKeepsToTheProject();
    void removingAnnouncesTheRow_data();
    void removingAnnouncesTheRow();
    void description_data();
    void description();
    void updateTellsTheViews();
    void previewShownAsTheProjectHasIt();
};

// With no projects, only the new-video row remains, and it still has all four columns. Column 2
// shows the select text and the open icon, and there is no row 1.
void TestRecentProjectModel::emptyStore()
{
    RecentProjects fixture {QList<QVariantMap>()};
    QCOMPARE(fixture.model->rowCount(), 1);
    QCOMPARE(fixture.model->columnCount(), 4);
    const QModelIndex special = fixture.model->index(0, 2);
    QCOMPARE(special.data().toString(), SelectVideo);
    const QImage open = comparable(special.data(Qt::DecorationRole)).value<QImage>();
    QVERIFY(!open.isNull());
    QCOMPARE(QVariant(open), resourceImage(QStringLiteral(":/open.png")));
    QVERIFY(!fixture.model->index(1, 0).isValid());
}

// The fixture has one project with codec vp8, so row 0 is the new-video row and row 1 is the
// project. Column 0 holds the tick, column 1 the preview, column 2 the description and column 3
// the remove mark.
void TestRecentProjectModel::data_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("expected");

    const QString description =
        Paragraph.arg(QStringLiteral("/v/0.mp4")) + Small.arg(QStringLiteral("Codec: vp8"));
    // An invalid QVariant, expected for every role a cell does not answer.
    const QVariant none;
    QTest::newRow("add video text") << 0 << 1 << int(Qt::DisplayRole) << QVariant(AddVideo);
    QTest::newRow("add video edit") << 0 << 1 << int(Qt::EditRole) << QVariant(AddVideo);
    // 132 is Qt::AlignHCenter (4) plus Qt::AlignVCenter (128), that is Qt::AlignCenter.
    QTest::newRow("add video centred") << 0 << 1 << int(Qt::TextAlignmentRole) << QVariant(132);
    QTest::newRow("add video no picture") << 0 << 1 << int(Qt::DecorationRole) << none;
    QTest::newRow("new video text") << 0 << 2 << int(Qt::DisplayRole) << QVariant(SelectVideo);
    QTest::newRow("new video edit") << 0 << 2 << int(Qt::EditRole) << QVariant(SelectVideo);
    QTest::newRow("new video icon")
        << 0 << 2 << int(Qt::DecorationRole) << resourceImage(QStringLiteral(":/open.png"));
    QTest::newRow("new video no tool tip") << 0 << 2 << int(Qt::ToolTipRole) << none;
    QTest::newRow("new video no tick") << 0 << 0 << int(Qt::CheckStateRole) << none;
    QTest::newRow("new video no remove mark") << 0 << 3 << int(Qt::DecorationRole) << none;

    QTest::newRow("tick") << 1 << 0 << int(Qt::CheckStateRole) << QVariant(int(Qt::Unchecked));
    QTest::newRow("tick column no text") << 1 << 0 << int(Qt::DisplayRole) << none;
    QTest::newRow("preview") << 1 << 1 << int(Qt::DecorationRole)
                             << QVariant(RecentProjects::previewImage());
    QTest::newRow("preview tool tip") << 1 << 1 << int(Qt::ToolTipRole) << QVariant(description);
    QTest::newRow("preview no text") << 1 << 1 << int(Qt::DisplayRole) << none;
    // Only the codec is set, so the details read "Codec: vp8".
    QTest::newRow("description") << 1 << 2 << int(Qt::DisplayRole) << QVariant(description);
    QTest::newRow("description edit") << 1 << 2 << int(Qt::EditRole) << QVariant(description);
    QTest::newRow("description picture")
        << 1 << 2 << int(Qt::DecorationRole) << QVariant(RecentProjects::previewImage());
    QTest::newRow("description no tool tip") << 1 << 2 << int(Qt::ToolTipRole) << none;
    QTest::newRow("remove mark") << 1 << 3 << int(Qt::DecorationRole)
                                 << resourceImage(QStringLiteral(":/error.png"));
    QTest::newRow("remove mark no text") << 1 << 3 << int(Qt::DisplayRole) << none;
    // Indexes outside the four columns, or past the last row, give no data.
    QTest::newRow("no fifth column") << 1 << 4 << int(Qt::DisplayRole) << none;
    QTest::newRow("past the last row") << 2 << 2 << int(Qt::DisplayRole) << none;
}

void TestRecentProjectModel::data()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, role);
    QFETCH(QVariant, expected);
    RecentProjects fixture(QList<QVariantMap> {{{VIDEO_CODEC, QStringLiteral("vp8")}}});

    const QVariant value = fixture.model->index(row, column).data(role);
    // Without this check, a resource that failed to load would be null on both sides and the
    // comparison would still pass.
    if (expected.userType() == QMetaType::QImage)
        QVERIFY(!expected.value<QImage>().isNull());
    QCOMPARE(comparable(value), comparable(expected));
}

void TestRecentProjectModel::flags_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("checkable");

    // Two rows times four columns gives eight cases, and only column 0 is checkable.
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 4; ++column)
            QTest::addRow("row %d column %d", row, column) << row << column << (column == 0);
    }
}

void TestRecentProjectModel::flags()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(bool, checkable);
    RecentProjects fixture(QList<QVariantMap> {QVariantMap()});
    // Every cell is selectable, enabled and childless. Column 0 adds UserCheckable and Editable.
    const Qt::ItemFlags base = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    QCOMPARE(fixture.model->flags(fixture.model->index(row, column)),
             checkable ? base | Qt::ItemIsUserCheckable | Qt::ItemIsEditable : base);
}

void TestRecentProjectModel::ticking_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("ticked");

    QTest::newRow("checked") << QVariant(int(Qt::Checked)) << true;
    QTest::newRow("true") << QVariant(true) << true;
    QTest::newRow("unchecked") << QVariant(int(Qt::Unchecked)) << false;
    QTest::newRow("false") << QVariant(false) << false;
    QTest::newRow("partially checked") << QVariant(int(Qt::PartiallyChecked)) << false;
}

void TestRecentProjectModel::ticking()
{
    QFETCH(QVariant, value);
    QFETCH(bool, ticked);
    // Two projects, so rows 1 and 2 hold projects.
    RecentProjects fixture(QList<QVariantMap> {QVariantMap(), QVariantMap()});
    RecentProjectModel& model = *fixture.model;
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    const auto state = [&model](int row) {
        return model.index(row, 0).data(Qt::CheckStateRole).toInt();
    };
    // Only Qt::Checked or true ticks a row. PartiallyChecked, like Unchecked or false, leaves it
    // unticked.
    const int expected = ticked ? Qt::Checked : Qt::Unchecked;

    // Asked twice: the second call must leave the state as it is.
    for (int round = 0; round < 2; ++round) {
        // setData returns true on both rounds, even when the state does not change.
        QVERIFY(model.setData(model.index(2, 0), value, Qt::CheckStateRole));
        QCOMPARE(state(2), expected);
        QCOMPARE(state(1), int(Qt::Unchecked));
    }
    // dataChanged comes only on a real change: once, when the first round ticks the row. Setting
    // an unticked row to unticked, or ticking it again, emits nothing. The announced range is the
    // single cell (2, 0).
    QCOMPARE(changes.count(), ticked ? 1 : 0);
    if (ticked) {
        QCOMPARE(changes.first().at(0).toModelIndex(), model.index(2, 0));
        QCOMPARE(changes.first().at(1).toModelIndex(), model.index(2, 0));
    }
}

void TestRecentProjectModel::tickingKeepsToTheProject()
{
    RecentProjects fixture(QList<QVariantMap> {QVariantMap(), QVariantMap(), QVariantMap()});
    RecentProjectModel& model = *fixture.model;
    const auto state = [&model](int row) {
        return model.index(row, 0).data(Qt::CheckStateRole).toInt();
    };

    // Any cell of the row ticks it; the change is announced on the tick.
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    // A tick set through column 3 of row 3 ticks that row, and the change is announced on its tick
    // cell, (3, 0).
    QVERIFY(model.setData(model.index(3, 3), int(Qt::Checked), Qt::CheckStateRole));
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.first().at(0).toModelIndex(), model.index(3, 0));
    QVERIFY(model.setData(model.index(1, 0), true, Qt::CheckStateRole));
    // Row 1 is store project 0 and row 3 is store project 2. They come back in that order.
    QCOMPARE(model.checkedProjects(),
             (QList<QSharedPointer<Project>> {fixture.store->getProject(0),
                                              fixture.store->getProject(2)}));

    // Only CheckStateRole changes a tick. EditRole is refused and the tick stays.
    QVERIFY(!model.setData(model.index(1, 0), int(Qt::Unchecked), Qt::EditRole));
    QCOMPARE(state(1), int(Qt::Checked));
    // The new-video row has no project to tick.
    QVERIFY(!model.setData(model.index(0, 0), int(Qt::Checked), Qt::CheckStateRole));
    QCOMPARE(model.index(0, 0).data(Qt::CheckStateRole), QVariant());

    // The tick belongs to the project object, wherever its row moves; the
    // ticked projects come in row order.
    const auto ticked = fixture.store->getProject(0);
    // The later assertions expect the store to hold p1, p2, p0 after this call. Row 2 (p2) and row
    // 3 (p0) are then ticked, and row 1 (p1) is not.
    fixture.store->addProject(ticked, fixture.folder.filePath(QStringLiteral("0.xml")), 2);
    model.update();
    QCOMPARE(state(1), int(Qt::Unchecked));
    QCOMPARE(state(3), int(Qt::Checked));
    QCOMPARE(model.checkedProjects(),
             (QList<QSharedPointer<Project>> {fixture.store->getProject(1), ticked}));

    // A project gone from the store is no longer among the ticked ones, even
    // when the store was changed behind the model's back.
    fixture.store->removeProject(2, true);
    model.update();
    QCOMPARE(model.checkedProjects(),
             (QList<QSharedPointer<Project>> {fixture.store->getProject(1)}));
}

// row is a model row, and removed is the number of rows expected to go. Row 0 and row 4 name no
// project.
void TestRecentProjectModel::removingAnnouncesTheRow_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("keepFiles");
    QTest::addColumn<int>("removed");

    QTest::newRow("first, keeping its files") << 1 << true << 1;
    QTest::newRow("last, deleting its files") << 3 << false << 1;
    QTest::newRow("new-video row") << 0 << false << 0;
    QTest::newRow("past the end") << 4 << false << 0;
}

void TestRecentProjectModel::removingAnnouncesTheRow()
{
    QFETCH(int, row);
    QFETCH(bool, keepFiles);
    QFETCH(int, removed);
    RecentProjects fixture(QList<QVariantMap> {QVariantMap(), QVariantMap(), QVariantMap()});
    RecentProjectModel& model = *fixture.model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Project files are named by store index, which is the model row minus one. For example, row 3
    // uses "2.xml".
    const QString projectFile = fixture.folder.filePath(QStringLiteral("%1.xml").arg(row - 1));
    // The tick is accepted exactly on the rows that can be removed, so after removal the ticked
    // list must be empty in every case.
    QVERIFY(model.setData(model.index(row, 0), true, Qt::CheckStateRole) == (removed == 1));
    QSignalSpy removals(&model, &QAbstractItemModel::rowsRemoved);

    model.removeProject(row, keepFiles);

    QCOMPARE(removals.count(), removed);
    // Three projects plus the new-video row make four rows.
    QCOMPARE(model.rowCount(), 4 - removed);
    QVERIFY(model.checkedProjects().isEmpty());
    if (removed == 1) {
        // The rowsRemoved arguments are the parent, the first row and the last row. Both must be
        // the removed row.
        QCOMPARE(removals.first().at(1).toInt(), row);
        QCOMPARE(removals.first().at(2).toInt(), row);
        // With keepFiles the project file stays on disk. Otherwise it is deleted.
        QCOMPARE(QFile::exists(projectFile), keepFiles);
    }
}

void TestRecentProjectModel::description_data()
{
    QTest::addColumn<QVariantMap>("settings");
    QTest::addColumn<QString>("video");
    QTest::addColumn<QString>("expected");

    const QString path = QStringLiteral("/v/0.mp4");
    // A zero size, a null time and zero rates are left out. With nothing left, the description is
    // the bare path, without Paragraph.
    QTest::newRow("nothing to tell") << QVariantMap {{VIDEO_SIZE, QSize(0, 0)},
                                                     {VIDEO_DURATION, QTime()},
                                                     {VIDEO_BITRATE, 0.0},
                                                     {VIDEO_FRAMERATE, 0.0}}
                                     << path << path;
    QTest::newRow("no settings") << QVariantMap() << path << path;
    QTest::newRow("bit rate and frame rate")
        << QVariantMap {{VIDEO_BITRATE, 1500000.0}, {VIDEO_FRAMERATE, 25.0}} << path
        << Paragraph.arg(path) +
            Small.arg(QStringLiteral("Bit rate: 1500 kb/sec; frame rate: 25 fps"));
    // 2999 bit/s gives 2 kb/sec, because the division by 1000 drops the fraction. The duration
    // shows tenths (.5), and the frame rate keeps its decimals.
    QTest::newRow("everything") << QVariantMap {{VIDEO_SIZE, QSize(1920, 1080)},
                                                {VIDEO_DURATION, QTime(1, 2, 3, 500)},
                                                {VIDEO_BITRATE, 2999.0},
                                                {VIDEO_FRAMERATE, 29.97},
                                                {VIDEO_CODEC, QStringLiteral("h264")}}
                                << path
                                << Paragraph.arg(path) +
            Small.arg(QStringLiteral("Size: 1920x1080; duration: 01:02:03.5; bit rate: 2 kb/sec; "
                                     "frame rate: 29.97 fps; codec: h264"));
    // A size with either side 0 is left out.
    QTest::newRow("size with a side of 0")
        << QVariantMap {{VIDEO_SIZE, QSize(640, 0)}, {VIDEO_CODEC, QStringLiteral("theora")}}
        << path << Paragraph.arg(path) + Small.arg(QStringLiteral("Codec: theora"));
    // 999 bit/s shows as 0 kb/sec. Only a rate of exactly 0 is left out.
    QTest::newRow("bit rate below 1 kb/sec")
        << QVariantMap {{VIDEO_BITRATE, 999.0}} << path
        << Paragraph.arg(path) + Small.arg(QStringLiteral("Bit rate: 0 kb/sec"));
    // The path is shown as text, not read as markup.
    QTest::newRow("path with markup")
        << QVariantMap {{VIDEO_CODEC, QStringLiteral("vp8")}}
        << QStringLiteral("/v/Tom & Jerry <1999>.mp4")
        << Paragraph.arg(QStringLiteral("/v/Tom &amp; Jerry &lt;1999&gt;.mp4")) +
            Small.arg(QStringLiteral("Codec: vp8"));
}

void TestRecentProjectModel::description()
{
    QFETCH(QVariantMap, settings);
    QFETCH(QString, video);
    QFETCH(QString, expected);
    // The fixture's only project uses the row's settings and video path.
    RecentProjects fixture(QList<QVariantMap> {settings}, video);
    QCOMPARE(fixture.model->index(1, 2).data().toString(), expected);
    // The preview cell's tool tip is the same text as the description.
    QCOMPARE(fixture.model->index(1, 1).data(Qt::ToolTipRole).toString(), expected);
}

void TestRecentProjectModel::updateTellsTheViews()
{
    // Two projects give three rows. Removing one leaves two, and adding one brings it back to
    // three.
    RecentProjects fixture(QList<QVariantMap> {QVariantMap(), QVariantMap()});
    RecentProjectModel& model = *fixture.model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

    // Rows come and go in the store; the views learn it through a reset.
    fixture.store->removeProject(0, true);
    // The store does not tell the model of its changes. update() has to be called, and each call
    // resets the model once.
    model.update();
    QCOMPARE(resets.count(), 1);
    QCOMPARE(model.rowCount(), 2);
    fixture.store->addProject(createXmlProject(QStringLiteral("/v/new.mp4")),
                              fixture.folder.filePath(QStringLiteral("new.xml")), 0);
    model.update();
    QCOMPARE(resets.count(), 2);
    QCOMPARE(model.rowCount(), 3);
    // Row 2 exists again after the reset and has a description.
    QVERIFY(model.index(2, 2).data().isValid());
}

// The window replaces a project's preview whenever the poster changes, and a
// video's preview has the video's size: the lists draw the current one, made
// small enough for a list.
void TestRecentProjectModel::previewShownAsTheProjectHasIt()
{
    // Before any change, the description cell shows the fixture's preview image.
    RecentProjects fixture(QList<QVariantMap> {{{VIDEO_CODEC, QStringLiteral("vp8")}}});
    const QModelIndex cell = fixture.model->index(1, 2);
    QCOMPARE(comparable(cell.data(Qt::DecorationRole)), comparable(RecentProjects::previewImage()));

    // A 1920x1080 frame scaled down by 7.5 gives 256x144. The centre of the scaled picture is
    // (128, 72), and it must be red.
    QImage frame(1920, 1080, QImage::Format_RGB32);
    frame.fill(Qt::red);
    fixture.store->getProject(0)->setVideoPreview(frame);
    const QPixmap shown = cell.data(Qt::DecorationRole).value<QPixmap>();
    QCOMPARE(shown.size(), QSize(256, 144));
    QCOMPARE(shown.toImage().pixelColor(128, 72), QColor(Qt::red));
}

// The moc include below is needed because the test class is declared in this .cpp file.
QTEST_MAIN(TestRecentProjectModel)
#include "tst_recentprojectmodel.moc"
