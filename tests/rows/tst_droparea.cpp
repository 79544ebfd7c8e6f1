// The drop area: where a dragged row lands, which payloads count as a row move, the drop
// indicator, and which dropped URLs become paths.
#include "engine/jobs/jobrecords.h"
#include "rows/droparea.h"
#include "rows/filerow.h"
#include "settings/core/translations.h"
#include "support/testenv.h"
#include "support/testmain.h"

#include <QMimeData>
#include <QSignalSpy>
#include <QUrl>
#include <QVBoxLayout>
#include <QtTest>

using namespace velmora;

namespace {

// Five rows, so the end of the list is index 5: the drop target below the last row and the first
// position that reorder_source refuses.
constexpr int ROW_COUNT = 5;

// A drop area carrying five rows laid out as the window lays them out.
struct ListFixture
{
    // Declared first, so it is constructed before the rows that take it as their parent through
    // the layout.
    DropArea area;
    // The rows in layout order, which the area gets back through its rows lookup; the area's
    // layout and parentage own them, not this list.
    QList<FileRow *> rows;
    // Each move the area asks for, as (row, target index). The callback only records it, so the
    // layout never changes and later geometry stays as built.
    QList<QPair<FileRow *, int>> moves;

    // Builds five rows in a top-aligned vertical layout with 8 pixel margins and 4 pixel spacing,
    // then shows the area at 900 by 700. The rows stack at the top, which leaves empty space below
    // the last row for the tests that point below every row.
    ListFixture()
    {
        auto *layout = new QVBoxLayout(&area);
        layout->setContentsMargins(8, 8, 8, 8);
        layout->setSpacing(4);
        layout->setAlignment(Qt::AlignTop);
        // English text for every row, so the rows look the same on every machine.
        const Translator t = [](const QString &key, const TextValues &values) {
            return translate(QStringLiteral("en"), key, values);
        };
        for (int i = 0; i < ROW_COUNT; ++i) {
            auto item = std::make_unique<FileItem>();
            // The files do not exist; the drop logic tested here never opens them.
            item->path = QStringLiteral("/nowhere/clip%1.mp4").arg(i);
            item->fmt.set(QStringLiteral("AVI"));
            auto *row = new FileRow(std::move(item), t, Mode::Convert, &area);
            layout->addWidget(row);
            rows.append(row);
        }
        // The area asks for its rows through this callback, so it sees the fixture's list as it
        // stands at that moment.
        area.set_rows_lookup([this]() { return rows; });
        area.set_move_row([this](FileRow *row, int target) { moves.append({row, target}); });
        // Showing makes the layout give the rows their geometry, which in_row and target_index
        // both read.
        area.resize(900, 700);
        area.show();
    }

    // A point in the upper (or lower) half of a row.
    QPoint in_row(int index, bool upper) const
    {
        // Five pixels inside the top or bottom edge of the row, so the point lies in that half for
        // any row taller than ten pixels.
        const QRect g = rows.at(index)->geometry();
        return {g.center().x(), upper ? g.top() + 5 : g.bottom() - 5};
    }
};

// Returned in a unique_ptr so the payload outlives every event of a drag that points to it.
std::unique_ptr<QMimeData> text_mime(const QString &text)
{
    auto mime = std::make_unique<QMimeData>();
    mime->setText(text);
    return mime;
}

// Each URL set here can become a dropped path or be skipped, depending on its scheme.
std::unique_ptr<QMimeData> url_mime(const QList<QUrl> &urls)
{
    auto mime = std::make_unique<QMimeData>();
    mime->setUrls(urls);
    return mime;
}

// Qt routes move, drop and leave events to the widget that accepted the drag's enter event,
// so every drag here starts with one and ends with a drop or a leave.
bool send_enter(QWidget *target, const QMimeData *mime)
{
    // Accepted is cleared first, so the result shows only what the area itself decided.
    QDragEnterEvent event(QPoint(10, 10), Qt::MoveAction | Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    event.setAccepted(false);
    QApplication::sendEvent(target, &event);
    return event.isAccepted();
}

void send_move(QWidget *target, const QPoint &pos, const QMimeData *mime)
{
    // The move event carries the position the area turns into a drop index and an indicator.
    QDragMoveEvent event(pos, Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void send_leave(QWidget *target)
{
    // Ends a drag without a drop; the area should clear its drop index.
    QDragLeaveEvent event;
    QApplication::sendEvent(target, &event);
}

void send_drop(QWidget *target, const QPoint &pos, const QMimeData *mime)
{
    // Offers both move and copy, as a drag from a file manager or from a row might.
    QDropEvent event(pos, Qt::MoveAction | Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

}  // namespace

class TestDropArea final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void targetIndex_data();
    void targetIndex();
    void reorderSource_data();
    void reorderSource();
    void dragEnterAcceptance_data();
    void dragEnterAcceptance();
    void rowDrop_data();
    void rowDrop();
    void indicator();
    void filesDropped_data();
    void filesDropped();
    void emptyListFrame();
};

void TestDropArea::initTestCase()
{
    // Keeps the settings these tests may touch away from the user's own.
    testing::isolateSettings();
}

void TestDropArea::targetIndex_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("upper");
    QTest::addColumn<int>("expected");

    // The upper half of a row gives that row's index and the lower half the index after it, so the
    // lower half of the last row gives 5, the end of the list.
    QTest::newRow("upper half of the first row") << 0 << true << 0;
    QTest::newRow("lower half of the first row") << 0 << false << 1;
    QTest::newRow("upper half of row 3") << 3 << true << 3;
    QTest::newRow("lower half of the last row") << ROW_COUNT - 1 << false << ROW_COUNT;
}

void TestDropArea::targetIndex()
{
    QFETCH(int, row);
    QFETCH(bool, upper);
    ListFixture list;
    // QTEST reads the expected column of the current data row.
    QTEST(list.area.target_index(list.in_row(row, upper)), "expected");
    // y 690 lies in the empty space below the five rows, so it gives ROW_COUNT; y 0 is in the top
    // margin above the first row, so it gives 0.
    QCOMPARE(list.area.target_index(QPoint(10, 690)), ROW_COUNT);
    QCOMPARE(list.area.target_index(QPoint(10, 0)), 0);

    // Without a rows lookup the area has no rows, and any point gives 0.
    DropArea empty;
    QCOMPARE(empty.target_index(QPoint(10, 10)), 0);
}

void TestDropArea::reorderSource_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");

    // A position counts only if the text starts with "reorder:" and the field before the next
    // colon reads as a number from 0 to ROW_COUNT - 1: "reorder:3:junk" gives 3, while "reorder:5"
    // equals the count and gives -1.
    QTest::newRow("first row") << "reorder:0" << 0;
    QTest::newRow("fourth row") << "reorder:3" << 3;
    QTest::newRow("last row") << "reorder:4" << 4;
    QTest::newRow("up to the next colon") << "reorder:3:junk" << 3;
    QTest::newRow("past the end") << "reorder:5" << -1;
    QTest::newRow("far past the end") << "reorder:99" << -1;
    QTest::newRow("negative") << "reorder:-1" << -1;
    QTest::newRow("not a number") << "reorder:x" << -1;
    QTest::newRow("empty position") << "reorder:" << -1;
    QTest::newRow("no payload tag") << "3" << -1;
    QTest::newRow("other text") << "hello:2" << -1;
    QTest::newRow("colon before the tag") << "a:b reorder:2" << -1;
}

void TestDropArea::reorderSource()
{
    QFETCH(QString, text);
    // Static, so no widget is needed to parse a payload.
    QTEST(DropArea::reorder_source(text, ROW_COUNT), "expected");
}

void TestDropArea::dragEnterAcceptance_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<QUrl>>("urls");
    QTest::addColumn<bool>("accepted");

    // URLs are accepted at enter whatever their scheme, and so is any text tagged "reorder:", even
    // one with no valid position; plain text is refused.
    QTest::newRow("local files") << QString() << QList<QUrl>{QUrl::fromLocalFile("/tmp/a.png")} << true;
    QTest::newRow("web link") << QString() << QList<QUrl>{QUrl("https://example.com/a.png")} << true;
    QTest::newRow("row move") << "reorder:2" << QList<QUrl>{} << true;
    QTest::newRow("row move text from another program") << "reorder:x" << QList<QUrl>{} << true;
    QTest::newRow("plain text") << "some words" << QList<QUrl>{} << false;
}

void TestDropArea::dragEnterAcceptance()
{
    QFETCH(QString, text);
    QFETCH(QList<QUrl>, urls);
    DropArea area;
    QMimeData mime;
    // Only the non-empty payload is set, so each data row offers a single kind of content.
    if (!urls.isEmpty()) {
        mime.setUrls(urls);
    }
    if (!text.isEmpty()) {
        mime.setText(text);
    }
    QTEST(send_enter(&area, &mime), "accepted");
    // The leave ends the accepted drag before the area goes out of scope.
    send_leave(&area);
}

void TestDropArea::rowDrop_data()
{
    QTest::addColumn<QString>("payload");
    QTest::addColumn<int>("over_row");  // -1: below every row
    QTest::addColumn<bool>("upper");
    QTest::addColumn<int>("moved_row");  // -1: nothing moves
    QTest::addColumn<int>("target");

    // The target is an insertion index in the list as it stands before the move. Dropping row 2 at
    // index 2 or 3 leaves the order unchanged, so no move is asked for; its upper half gives 2,
    // and its lower half or the upper half of row 3 gives 3. The upper half of row 4 gives target
    // 4.
    QTest::newRow("onto itself") << "reorder:2" << 2 << true << -1 << 0;
    QTest::newRow("lower half of itself") << "reorder:2" << 2 << false << -1 << 0;
    QTest::newRow("upper half of the next row") << "reorder:2" << 3 << true << -1 << 0;
    QTest::newRow("above row 4") << "reorder:2" << 4 << true << 2 << 4;
    QTest::newRow("to the end") << "reorder:2" << -1 << true << 2 << ROW_COUNT;
    QTest::newRow("to the top") << "reorder:2" << 0 << true << 2 << 0;
    QTest::newRow("first row to the end") << "reorder:0" << -1 << true << 0 << ROW_COUNT;
    // A payload whose position cannot be read, or that names no row, is accepted at enter but
    // moves nothing when dropped.
    QTest::newRow("not a position") << "reorder:x" << 0 << true << -1 << 0;
    QTest::newRow("no such row") << "reorder:99" << 0 << true << -1 << 0;
}

void TestDropArea::rowDrop()
{
    QFETCH(QString, payload);
    QFETCH(int, over_row);
    QFETCH(bool, upper);
    QFETCH(int, moved_row);
    ListFixture list;
    // Twenty pixels below the bottom of the last row lies in the empty space, which gives the end
    // index.
    const QPoint pos = over_row < 0 ? QPoint(10, list.rows.last()->geometry().bottom() + 20)
                                    : list.in_row(over_row, upper);
    const auto mime = text_mime(payload);
    QSignalSpy files(&list.area, &DropArea::files_dropped);

    // Move and drop events reach the area only after it has accepted the enter.
    QVERIFY(send_enter(&list.area, mime.get()));
    send_move(&list.area, pos, mime.get());
    send_drop(&list.area, pos, mime.get());

    // A drop clears the indicator whether or not a move followed.
    QCOMPARE(list.area.drop_index(), -1);
    // A row payload never becomes a file drop.
    QCOMPARE(files.count(), 0);
    if (moved_row < 0) {
        QVERIFY(list.moves.isEmpty());
        return;
    }
    QCOMPARE(list.moves.size(), 1);
    QCOMPARE(list.moves.first().first, list.rows.at(moved_row));
    QTEST(list.moves.first().second, "target");
}

void TestDropArea::indicator()
{
    ListFixture list;
    QVERIFY(QTest::qWaitForWindowExposed(&list.area));
    // The colour the indicator line is expected to be drawn in.
    const QColor blue(0x00, 0x78, 0xd4);
    const auto mime = text_mime(QStringLiteral("reorder:0"));

    // Over the upper half of row 3: the line at the top of row 3.
    QVERIFY(send_enter(&list.area, mime.get()));
    send_move(&list.area, list.in_row(3, true), mime.get());
    // The upper half of row 3 gives index 3, and the line is drawn along the top of that row.
    QCOMPARE(list.area.drop_index(), 3);
    QImage shown = list.area.grab().toImage();
    // x 2 lies in the 8 pixel left margin, where no row covers the line.
    QCOMPARE(shown.pixelColor(2, list.rows.at(3)->geometry().top()), blue);

    // Past the last row's centre: the line at the bottom of the last row.
    send_move(&list.area, list.in_row(ROW_COUNT - 1, false), mime.get());
    // The lower half of the last row gives 5, past every row, so the line moves to the bottom edge
    // of the last row.
    QCOMPARE(list.area.drop_index(), ROW_COUNT);
    shown = list.area.grab().toImage();
    QCOMPARE(shown.pixelColor(2, list.rows.last()->geometry().bottom()), blue);
    // Only one line is drawn: the one at row 3 is gone once the index changes.
    QVERIFY(shown.pixelColor(2, list.rows.at(3)->geometry().top()) != blue);

    // Leaving clears it; a file drag never shows one.
    send_leave(&list.area);
    QCOMPARE(list.area.drop_index(), -1);
    // A file drag is accepted, but a move over a row sets no drop index and so shows no line.
    const auto files = url_mime({QUrl::fromLocalFile(QStringLiteral("/tmp/a.png"))});
    QVERIFY(send_enter(&list.area, files.get()));
    send_move(&list.area, list.in_row(3, true), files.get());
    QCOMPARE(list.area.drop_index(), -1);
    send_leave(&list.area);
}

void TestDropArea::filesDropped_data()
{
    QTest::addColumn<QList<QUrl>>("urls");
    QTest::addColumn<QStringList>("expected");  // empty: no signal

    // Only local-file URLs become paths, kept in the order they were dropped, with the space in "a
    // b.png" given back as a plain space.
    const QUrl web("https://example.com/photo.png");
    QTest::newRow("local files in order")
        << QList<QUrl>{QUrl::fromLocalFile("/tmp/b.mp4"), QUrl::fromLocalFile("/tmp/a b.png")}
        << QStringList{"/tmp/b.mp4", "/tmp/a b.png"};
    // No path is checked for existence; "/tmp/folder" counts because it is a local-file URL.
    QTest::newRow("web links skipped") << QList<QUrl>{web, QUrl::fromLocalFile("/tmp/folder")}
                                       << QStringList{"/tmp/folder"};
    // When no URL is a local file, the signal is not emitted at all rather than emitted with an
    // empty list.
    QTest::newRow("only web links") << QList<QUrl>{web, QUrl("ftp://example.com/x.mp3")} << QStringList{};
}

void TestDropArea::filesDropped()
{
    QFETCH(QList<QUrl>, urls);
    QFETCH(QStringList, expected);
    ListFixture list;
    QSignalSpy files(&list.area, &DropArea::files_dropped);
    const auto mime = url_mime(urls);
    QVERIFY(send_enter(&list.area, mime.get()));
    // The drop falls on a row, yet URLs never count as a row move.
    send_drop(&list.area, list.in_row(1, true), mime.get());

    QVERIFY(list.moves.isEmpty());
    if (expected.isEmpty()) {
        QCOMPARE(files.count(), 0);
        return;
    }
    QCOMPARE(files.count(), 1);
    // The single argument of the signal is the list of paths.
    QCOMPARE(files.first().first().toStringList(), expected);
}

void TestDropArea::emptyListFrame()
{
    // The dashed frame runs 30 pixels inside the edges, and only while the list is empty.
    const auto frame_pixels = [](DropArea &area) {
        // Grabs the area at 400 by 300 and counts the pixels in column x 30, from y 40 to 259,
        // that differ from the background colour read at (5, 5), outside the frame.
        area.resize(400, 300);
        const QImage shown = area.grab().toImage();
        const QColor ground = shown.pixelColor(5, 5);
        int differing = 0;
        for (int y = 40; y < 260; ++y) {
            differing += shown.pixelColor(30, y) != ground ? 1 : 0;
        }
        return differing;
    };
    DropArea empty;
    // Over those 220 samples a dashed line has gaps, so the bound asks only for more than 50
    // differing pixels.
    QVERIFY(frame_pixels(empty) > 50);

    // The fixture keeps the five rows alive for the lookup; with_rows only reads the list and does
    // not lay the rows out.
    ListFixture list;
    DropArea with_rows;
    with_rows.set_rows_lookup([&list]() { return list.rows; });
    // With rows present the frame is not drawn, so the whole column matches the background.
    QCOMPARE(frame_pixels(with_rows), 0);
}

VELMORA_TEST_MAIN(TestDropArea)
#include "tst_droparea.moc"
