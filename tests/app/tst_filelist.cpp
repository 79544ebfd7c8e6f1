/*
 * Tests a FileList built over a drop area, its layout, a hint label and a status label. The areas
 * covered are adding files, slicing large additions into turns, reordering, sorting, filtering,
 * clearing, accessibility order and showing only the rows near a scroll view. In ListFixture the
 * list reads its mode through a lambda over the fixture's own mode field, so a test sets f.mode to
 * choose the mode that rows not yet made are built with. Its layout_names checks where rows sit on
 * screen, not only their order. ScrolledListFixture puts the list in a sized, shown scroll area so
 * that visibility can follow the viewport. The free functions list_folder_files and local_paths_of
 * are tested on their own.
 */
#include "app/filelist.h"
#include "engine/jobs/jobrecords.h"
#include "engine/jobs/mediakinds.h"
#include "rows/droparea.h"
#include "rows/filerow.h"
#include "support/rowenv.h"
#include "translations/translations.h"
#include "support/testenv.h"
#include "support/testmain.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <unistd.h>

#include <algorithm>
#include <memory>

using namespace velmora;

namespace {

// A list on its own, as the main page lays it out.
struct ListFixture
{
    // Declared first, so it is built before and destroyed after every other member, including the
    // list and the page that use services().
    testing::RecordedRowServices services;  // outlives the rows
    // Parent of the drop area and the status label; declared before list, so list is destroyed
    // first while the widgets it points at still exist.
    QWidget page;
    DropArea *area = new DropArea(&page);
    QVBoxLayout *layout = new QVBoxLayout(area);
    // A child of area, so it shows up among the list's accessible children after the rows.
    QLabel *empty = new QLabel(QStringLiteral("hint"), area);
    // Parented to the page rather than the area, so it is not one of the area's children that
    // layout_names and the accessibility test walk.
    QLabel *status = new QLabel(&page);
    // Read anew through the lambda below whenever the list asks, so changing it affects rows made
    // afterwards, not rows already built.
    Mode mode = Mode::Convert;
    // The translator always uses English, which is what makes the status text compare equal to "%1
    // file(s) ready".
    FileList list {
        area,
        layout,
        empty,
        status,
        services.services(),
        [](const QString &key, const TextValues &values) { return translate(QStringLiteral("en"), key, values); },
        [this] { return mode; },
        nullptr};

    // The hint goes into the layout after the list exists; moveRowTo checks that it is still the
    // layout's last item once rows are moved.
    ListFixture() { layout->addWidget(empty); }

    // List order as the list keeps it, hidden rows included, whatever their place on screen.
    QStringList names() const
    {
        QStringList out;
        for (const FileRow *row : list.rows()) {
            out << QFileInfo(row->item().path).fileName();
        }
        return out;
    }
    // What the screen shows, top to bottom, once the list has placed its rows; checks on the
    // way that the shown rows are stacked without gaps or overlaps.
    QStringList layout_names() const
    {
        // Lets pending layout work run, so geometries and the minimum height are current before
        // they are read.
        QCoreApplication::processEvents();
        QList<FileRow *> shown;
        // Direct children only, which are the rows and the hint; the qobject type filter drops the
        // hint.
        for (FileRow *row : area->findChildren<FileRow *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!row->isHidden()) {
                shown << row;
            }
        }
        // Sorting by y gives screen order, which need not match creation order or list.rows().
        std::sort(shown.begin(), shown.end(), [](const FileRow *a, const FileRow *b) { return a->y() < b->y(); });
        const QMargins margins = layout->contentsMargins();
        int y = margins.top();
        QStringList out;
        for (const FileRow *row : std::as_const(shown)) {
            const int width = area->width() - margins.left() - margins.right();
            // Each shown row must start at the left margin, span the area's inner width and begin
            // where the previous one ended plus spacing. For example, with top margin 8, spacing 4
            // and rows 40 high, the expected tops are 8, 52 and 96.
            if (row->geometry() != QRect(margins.left(), y, width, row->height())) {
                qWarning() << "misplaced" << row->accessibleName() << row->geometry() << "expected top" << y;
                // An empty result makes the caller's comparison with the expected names fail, and
                // the warning says why.
                return {};
            }
            y += row->height() + layout->spacing();
            out << QFileInfo(row->item().path).fileName();
        }
        // The list is as tall as its shown rows, so a scroll area reaches the last one.
        const int height = shown.isEmpty() ? 0 : y - layout->spacing() + margins.bottom();
        if (area->minimumHeight() != height) {
            qWarning() << "list height" << area->minimumHeight() << "expected" << height;
            return {};
        }
        return out;
    }
    // Matches on file name alone and returns the first hit in list order, or nullptr when no row
    // has that name.
    FileRow *row(const QString &name) const
    {
        for (FileRow *candidate : list.rows()) {
            if (QFileInfo(candidate->item().path).fileName() == name) {
                return candidate;
            }
        }
        return nullptr;
    }
};

// Fixed margins and spacing make the slot arithmetic in longListShowsOnlyRowsNearTheView
// independent of the style's defaults.
QVBoxLayout *spaced(QVBoxLayout *layout)
{
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(4);
    return layout;
}

// A list inside a scroll area, as on the main page, with room for about three rows.
struct ScrolledListFixture
{
    testing::RecordedRowServices services;  // outlives the rows
    QScrollArea scroll;
    // Made without a parent; setWidget below gives it to the scroll area, which then owns it.
    DropArea *area = new DropArea;
    QVBoxLayout *layout = spaced(new QVBoxLayout(area));
    QLabel *empty = new QLabel(QStringLiteral("hint"), area);
    // Parented to the scroll area so it stays outside the area's children.
    QLabel *status = new QLabel(&scroll);
    FileList list {
        area,
        layout,
        empty,
        status,
        services.services(),
        [](const QString &key, const TextValues &values) { return translate(QStringLiteral("en"), key, values); },
        [] { return Mode::Convert; },
        nullptr};

    ScrolledListFixture()
    {
        layout->addWidget(empty);
        // With a resizable widget the area takes the viewport's width, and its minimum height
        // decides how far the view scrolls.
        scroll.setWidgetResizable(true);
        scroll.setWidget(area);
        scroll.resize(500, 300);
        // Shown so that the viewport gets a real height, which the list needs to decide which rows
        // are near the view.
        scroll.show();
    }
    // The names of the shown rows, in list order.
    QStringList shown() const
    {
        // Lets scroll-driven visibility changes apply first; unlike layout_names, this keeps list
        // order and checks no geometry.
        QCoreApplication::processEvents();
        QStringList out;
        for (const FileRow *row : list.rows()) {
            if (!row->isHidden()) {
                out << QFileInfo(row->item().path).fileName();
            }
        }
        return out;
    }
};

// Names that also sort A, B, C, so a moved row's new place is easy to read.
QStringList abc()
{
    return {"/m/A.png", "/m/B.png", "/m/C.png"};
}

}  // namespace

class TestFileList final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Runs once before all tests, so no test reads or writes the user's real settings.
        testing::isolateSettings();
        // QSignalSpy can only record signals whose argument types are registered, and the row
        // signals carry FileRow pointers.
        qRegisterMetaType<FileRow *>();
    }
    // Each _data slot feeds rows to the test of the same name, which reads them with QFETCH.
    void addSkipsExactDuplicates_data();
    void addSkipsExactDuplicates();
    void extensionDecidesTargetAndCompressSupport_data();
    void extensionDecidesTargetAndCompressSupport();
    void largeAdditionsArriveInSlices();
    void operationsReachWaitingFiles_data();
    void operationsReachWaitingFiles();
    void removingTheLastRowShowsTheHint();
    void moveRowTo_data();
    void moveRowTo();
    void moveRow_data();
    void moveRow();
    void sortIsStableByKey_data();
    void sortIsStableByKey();
    void filterLooksAtTheFileNameOnly_data();
    void filterLooksAtTheFileNameOnly();
    void clearListKeepsRunningRowsOutsideJoin_data();
    void clearListKeepsRunningRowsOutsideJoin();
    void folderListingSkipsDotFilesAndFolders();
    void droppedUrlsKeepLocalPathsOnly();
    void screenReadersMeetRowsInListOrder_data();
    void screenReadersMeetRowsInListOrder();
    void longListShowsOnlyRowsNearTheView();
};

void TestFileList::addSkipsExactDuplicates_data()
{
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("twice in one call") << QStringList {"/m/a.png", "/m/a.png"} << QStringList {}
                                       << QStringList {"/m/a.png"};
    QTest::newRow("twice in two calls") << QStringList {"/m/a.png"} << QStringList {"/m/a.png"}
                                        << QStringList {"/m/a.png"};
    // Duplicates are found by exact string equality: a path spelled with other slashes, or another
    // case as in the next row, counts as a new file.
    QTest::newRow("slashes differ") << QStringList {"C:\\m\\a.png"} << QStringList {"C:/m/a.png"}
                                    << QStringList {"C:\\m\\a.png", "C:/m/a.png"};
    QTest::newRow("case differs") << QStringList {"/m/a.png", "/m/A.PNG"} << QStringList {}
                                  << QStringList {"/m/a.png", "/m/A.PNG"};
}

void TestFileList::addSkipsExactDuplicates()
{
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    QFETCH(QStringList, expected);
    ListFixture f;
    // Two calls check duplicates both within one call and against paths already listed.
    f.list.add_files(first);
    f.list.add_files(second);
    QCOMPARE(f.list.listed_paths(), expected);
    // The count is of distinct paths, e.g. "twice in one call" gives "1 file(s) ready".
    QCOMPARE(f.status->text(), QStringLiteral("%1 file(s) ready").arg(expected.size()));
    QVERIFY(f.empty->isHidden());
}

void TestFileList::extensionDecidesTargetAndCompressSupport_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("fmt");
    QTest::addColumn<bool>("runnable");
    // The upper-case ".PNG" expects the first target for ".png", so the extension is matched in
    // lower case with its dot.
    QTest::newRow("picture") << Mode::Compress << "/m/a.PNG" << targets_for(".png").constFirst() << true;
    // The same text file is runnable in convert and join mode but not in compress mode.
    QTest::newRow("text, compress") << Mode::Compress << "/m/notes.txt" << targets_for(".txt").constFirst() << false;
    QTest::newRow("text, convert") << Mode::Convert << "/m/notes.txt" << targets_for(".txt").constFirst() << true;
    QTest::newRow("text, join") << Mode::Join << "/m/notes.txt" << targets_for(".txt").constFirst() << true;
    // A name whose only dot leads it has no extension, even if the rest reads like one.
    QTest::newRow("dot file, compress") << Mode::Compress << "/m/.png" << targets_for(QString()).constFirst() << false;
    // The only dot is in the folder "v.1"; the file name "mp3" has no extension, so it gets the
    // targets for an empty extension.
    QTest::newRow("dot in folder only") << Mode::Compress << "/m/v.1/mp3" << targets_for(QString()).constFirst()
                                        << false;
}

void TestFileList::extensionDecidesTargetAndCompressSupport()
{
    QFETCH(Mode, mode);
    QFETCH(QString, path);
    QFETCH(QString, fmt);
    QFETCH(bool, runnable);
    ListFixture f;
    f.mode = mode;
    // Counts how many single-row runs the list passes on.
    QSignalSpy runs(&f.list, &FileList::convert_requested);
    f.list.add_files({path});
    QCOMPARE(f.list.rows().size(), 1);
    FileRow *row = f.list.rows().constFirst();
    QCOMPARE(row->item().fmt.get(), fmt);
    // Emitting the row's own signal stands in for its button; the list forwards it only for a
    // runnable row.
    emit row->convert_requested(row);
    QCOMPARE(runs.size(), runnable ? 1 : 0);
    // The button is off only for an unsupported file in compress mode; in any other mode it stays
    // on.
    QCOMPARE(row->action_enabled(), runnable || mode != Mode::Compress);
}

void TestFileList::largeAdditionsArriveInSlices()
{
    ListFixture f;
    QStringList paths;
    // Three full slices plus 7, so the last slice is partial and at least three later turns are
    // needed.
    for (int i = 0; i < 3 * FileList::ROWS_PER_TURN + 7; ++i) {
        paths << QStringLiteral("/m/f%1.png").arg(i);
    }
    f.list.add_files(paths);
    // Duplicates and the count see every file at once, before its row exists.
    QCOMPARE(f.list.rows().size(), FileList::ROWS_PER_TURN);
    QCOMPARE(f.list.listed_paths(), paths);
    QCOMPARE(f.status->text(), QStringLiteral("%1 file(s) ready").arg(paths.size()));
    // The last path is still waiting, not yet a row, and is still skipped as a duplicate.
    f.list.add_files({paths.last()});
    QCOMPARE(f.list.count(), paths.size());

    // A mode chosen before a row is made is the one it is made with.
    f.mode = Mode::Split;
    // Waits while the event loop builds the remaining slices.
    QTRY_COMPARE(f.list.rows().size(), paths.size());
    QCOMPARE(f.list.rows().constFirst()->mode(), Mode::Convert);
    QCOMPARE(f.list.rows().constLast()->mode(), Mode::Split);
    // All rows, built across several turns, end up stacked with no gaps or overlaps.
    QCOMPARE(f.layout_names().size(), paths.size());

    // Clear List drops files still waiting, and flushing builds the rest at once.
    f.list.add_files({"/m/x1.png", "/m/x2.png"});
    f.list.clear_list();
    QCOMPARE(f.list.count(), 0);
    QVERIFY(!f.empty->isHidden());
    f.list.add_files(paths);
    // Builds every waiting row at once, without the event loop.
    f.list.flush_pending();
    QCOMPARE(f.list.rows().size(), paths.size());
}

void TestFileList::operationsReachWaitingFiles_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("waiting");  // added after a full first slice of fillers
    QTest::addColumn<QStringList>("observed");  // what the operation made of them, once all are rows
    QTest::newRow("sort by name") << Mode::Convert << "sort" << QStringList {"z.png", "b.png", "a.png"}
                                  << QStringList {"a.png", "b.png", "z.png"};
    QTest::newRow("search") << Mode::Convert << "search" << QStringList {"b.png", "a.png"} << QStringList {"a.png"};
    // In convert mode both files go, whichever can be run.
    QTest::newRow("clear, convert") << Mode::Convert << "clear" << QStringList {"a.png", "notes.txt"} << QStringList {};
    // An unsupported row keeps its disabled button through Clear List; so does its file.
    QTest::newRow("clear, compress") << Mode::Compress << "clear" << QStringList {"a.png", "notes.txt"}
                                     << QStringList {"notes.txt"};
    // Each of these newer kinds is cleared, so compress mode treats each as supported; only the
    // text file stays.
    QTest::newRow("clear, compress, newer kinds")
        << Mode::Compress << "clear" << QStringList {"a.heic", "b.ogv", "c.opus", "d.jfif", "notes.txt"}
        << QStringList {"notes.txt"};
    // Expected entries read "name=quality".
    QTest::newRow("quality for all") << Mode::Compress << "quality" << QStringList {"a.png", "b.mp4"}
                                     << QStringList {"a.png=30", "b.mp4=30"};
    // Outside compress mode the quality for all leaves a waiting row at 80.
    QTest::newRow("quality outside compress")
        << Mode::Convert << "quality" << QStringList {"a.png"} << QStringList {"a.png=80"};
    // The unsupported check happens in the mode a file was added in, as for any row: added
    // in convert mode, a text file stays an ordinary row after the switch...
    QTest::newRow("switch to compress") << Mode::Convert << "switch" << QStringList {"a.png", "notes.txt"}
                                        << QStringList {"a.png=compress button:on single run:on",
                                                        "notes.txt=compress button:on single run:on"};
    // ...and added in compress mode, it keeps its unsupported mark (no single run) while the
    // switch turns its button back on.
    QTest::newRow("switch to convert") << Mode::Compress << "switch" << QStringList {"notes.txt"}
                                       << QStringList {"notes.txt=convert button:on single run:off"};
}

void TestFileList::operationsReachWaitingFiles()
{
    QFETCH(Mode, mode);
    QFETCH(QString, operation);
    QFETCH(QStringList, waiting);
    QFETCH(QStringList, observed);
    ListFixture f;
    f.mode = mode;
    QStringList paths;
    // Exactly one slice of fillers, so every file in the waiting column is still pending when the
    // operation runs, as the next check confirms.
    for (int i = 0; i < FileList::ROWS_PER_TURN; ++i) {
        paths << QStringLiteral("/m/fill%1.png").arg(i, 2, 10, QLatin1Char('0'));
    }
    for (const QString &name : waiting) {
        paths << QStringLiteral("/m/") + name;
    }
    f.list.add_files(paths);
    QCOMPARE(f.list.pending_count(), waiting.size());
    // Created after the additions, so only signals from the switch step are counted.
    QSignalSpy runs(&f.list, &FileList::convert_requested);

    if (operation == QLatin1String("sort")) {
        f.list.sort_rows(QStringLiteral("name"));
    } else if (operation == QLatin1String("search")) {
        f.list.filter_rows(QStringLiteral("A"));
    } else if (operation == QLatin1String("clear")) {
        f.list.clear_list();
    } else if (operation == QLatin1String("quality")) {
        f.list.set_quality_for_all(30);
    } else if (operation == QLatin1String("switch")) {
        // As the window does it: the list hears of the switch before the lookup changes.
        const Mode next = mode == Mode::Convert ? Mode::Compress : Mode::Convert;
        f.list.set_mode(next);
        f.mode = next;
    }
    // The operation must carry over to files that became rows only after it ran.
    QTRY_COMPARE(f.list.pending_count(), 0);

    QStringList seen;
    for (FileRow *row : f.list.rows()) {
        const QString name = QFileInfo(row->item().path).fileName();
        // Fillers only fill the first slice; the checks are about the waiting files.
        if (name.startsWith(QLatin1String("fill"))) {
            continue;
        }
        if (operation == QLatin1String("search")) {
            if (!row->filtered_out()) {
                seen << name;
            }
        } else if (operation == QLatin1String("quality")) {
            seen << name + QLatin1Char('=') + QString::number(row->quality());
        } else if (operation == QLatin1String("switch")) {
            // A signal that reaches the list's convert_requested shows that the row is connected
            // for a single run.
            const int before = runs.size();
            emit row->convert_requested(row);
            const bool connected = runs.size() > before;
            const auto on_off = [](bool on) { return on ? QStringLiteral("on") : QStringLiteral("off"); };
            seen << QStringLiteral("%1=%2 button:%3 single run:%4")
                        .arg(name, mode_text(row->mode()), on_off(row->action_enabled()), on_off(connected));
        } else {
            seen << name;
        }
    }
    QCOMPARE(seen, observed);
    // Pending files are all rows now, and the status count agrees.
    QCOMPARE(f.list.count(), f.list.rows().size());
    QCOMPARE(f.status->text(), QStringLiteral("%1 file(s) ready").arg(f.list.count()));
}

void TestFileList::removingTheLastRowShowsTheHint()
{
    ListFixture f;
    f.list.add_files({"/m/a.png", "/m/b.png"});
    // A guarded pointer becomes null once the row is deleted, which shows when that happens.
    QPointer<FileRow> a = f.row("a.png");
    // Removal through the row's own signal, as its remove button would ask; the second row below
    // is removed by direct call.
    emit a->remove_requested(a);
    QCOMPARE(f.names(), QStringList {"b.png"});
    QCOMPARE(f.layout_names(), QStringList {"b.png"});
    QVERIFY(f.empty->isHidden());
    QCOMPARE(f.status->text(), QStringLiteral("1 file(s) ready"));
    f.list.remove_row(f.row("b.png"));
    QVERIFY(!f.empty->isHidden());
    QCOMPARE(f.status->text(), QStringLiteral("0 file(s) ready"));
    // The widget goes after the current event; its path may be added again at once.
    QVERIFY(!a.isNull());
    QTRY_VERIFY(a.isNull());
    // The path is free again once its row has left the list, even if that happens before the
    // widget is deleted.
    f.list.add_files({"/m/a.png"});
    QCOMPARE(f.names(), QStringList {"a.png"});
}

void TestFileList::moveRowTo_data()
{
    QTest::addColumn<QString>("moved");
    QTest::addColumn<int>("target");
    QTest::addColumn<QStringList>("expected");
    // The target is a gap in the list before the move: 0 is above A and 3 is after C. Moving A to
    // 1 is the gap just below itself and changes nothing, while moving A to 2 lands it between B
    // and C.
    QTest::newRow("first to end") << "A.png" << 3 << QStringList {"B.png", "C.png", "A.png"};
    QTest::newRow("last to top") << "C.png" << 0 << QStringList {"C.png", "A.png", "B.png"};
    QTest::newRow("just below itself") << "A.png" << 1 << QStringList {"A.png", "B.png", "C.png"};
    QTest::newRow("down one") << "A.png" << 2 << QStringList {"B.png", "A.png", "C.png"};
    QTest::newRow("up one") << "B.png" << 0 << QStringList {"B.png", "A.png", "C.png"};
}

void TestFileList::moveRowTo()
{
    QFETCH(QString, moved);
    QFETCH(int, target);
    QFETCH(QStringList, expected);
    ListFixture f;
    f.list.add_files(abc());
    f.list.move_row_to(f.row(moved), target);
    QCOMPARE(f.names(), expected);
    QCOMPARE(f.layout_names(), expected);
    // The hint stays in the layout, after the rows.
    QCOMPARE(f.layout->itemAt(f.layout->count() - 1)->widget(), f.empty);
}

void TestFileList::moveRow_data()
{
    QTest::addColumn<QString>("moved");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QStringList>("expected");
    // Direction is a step of one row; a move past either end leaves the order as it was.
    QTest::newRow("first down") << "A.png" << 1 << QStringList {"B.png", "A.png", "C.png"};
    QTest::newRow("last up") << "C.png" << -1 << QStringList {"A.png", "C.png", "B.png"};
    QTest::newRow("first up") << "A.png" << -1 << QStringList {"A.png", "B.png", "C.png"};
    QTest::newRow("last down") << "C.png" << 1 << QStringList {"A.png", "B.png", "C.png"};
}

void TestFileList::moveRow()
{
    QFETCH(QString, moved);
    QFETCH(int, direction);
    QFETCH(QStringList, expected);
    ListFixture f;
    // Rows here are made in join mode; the move goes through the list's connection to the row's
    // move signal.
    f.mode = Mode::Join;
    f.list.add_files(abc());
    FileRow *row = f.row(moved);
    emit row->move_requested(row, direction);
    QCOMPARE(f.names(), expected);
    QCOMPARE(f.layout_names(), expected);
}

void TestFileList::sortIsStableByKey_data()
{
    QTest::addColumn<QString>("criterion");
    QTest::addColumn<QStringList>("files");  // name=size in bytes, -1: not on disk
    QTest::addColumn<QStringList>("expected");
    // Names are compared case-folded, and equal keys keep the order they were added in, so "b"
    // stays ahead of "B".
    QTest::newRow("name, case folded, stable") << "name" << QStringList {"b.png=1", "B.png=1", "a.png=1", "Z.png=1"}
                                               << QStringList {"a.png", "b.png", "B.png", "Z.png"};
    // After case folding, names compare by code point: '_' is 0x5F, 'z' 0x7A and 'é' 0xE9.
    QTest::newRow("name by character codes")
        << "name" << QStringList {"é.png=1", "z.png=1", "_.png=1"} << QStringList {"_.png", "z.png", "é.png"};
    // Largest first and equal sizes in added order; the file never written to disk comes last.
    QTest::newRow("size, largest first, ties kept")
        << "size" << QStringList {"s1.bin=10", "big.bin=500", "s2.bin=10", "gone.bin=-1", "s3.bin=10"}
        << QStringList {"big.bin", "s1.bin", "s2.bin", "s3.bin", "gone.bin"};
    // A criterion the list does not know leaves the rows as added.
    QTest::newRow("unknown criterion keeps order")
        << "colour" << QStringList {"b.png=1", "a.png=1"} << QStringList {"b.png", "a.png"};
}

void TestFileList::sortIsStableByKey()
{
    QFETCH(QString, criterion);
    QFETCH(QStringList, files);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    QStringList paths;
    for (const QString &entry : files) {
        const QString name = entry.section(QLatin1Char('='), 0, 0);
        // The number after '='; a negative size means no file is created.
        const int size = entry.section(QLatin1Char('='), 1).toInt();
        const QString path = dir.filePath(name);
        if (size >= 0) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Writes exactly size bytes, so a size sort sees the file's true length.
            file.write(QByteArray(size, 'x'));
        }
        paths << path;
    }
    ListFixture f;
    f.list.add_files(paths);
    f.list.sort_rows(criterion);
    QCOMPARE(f.names(), expected);
    QCOMPARE(f.layout_names(), expected);
}

void TestFileList::filterLooksAtTheFileNameOnly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("shown");
    // Matching ignores case and looks only at the file name: "holiday" in the folder matches
    // nothing, an empty text keeps every row, and a leading space is kept as part of the text.
    QTest::newRow("extension, any case") << "PNG" << QStringList {"photo.png"};
    QTest::newRow("folder name") << "holiday" << QStringList {};
    QTest::newRow("empty") << "" << QStringList {"photo.png", "clip.mp4"};
    QTest::newRow("not trimmed") << " photo" << QStringList {};
}

void TestFileList::filterLooksAtTheFileNameOnly()
{
    QFETCH(QString, text);
    QFETCH(QStringList, shown);
    ListFixture f;
    f.list.add_files({"/m/holiday/photo.png", "/m/holiday/clip.mp4"});
    f.list.filter_rows(text);
    QStringList visible;
    for (const FileRow *row : f.list.rows()) {
        if (!row->isHidden()) {
            visible << QFileInfo(row->item().path).fileName();
        }
    }
    QCOMPARE(visible, shown);
    // Hidden rows take no space.
    QCOMPARE(f.layout_names(), shown);
    // Hidden rows still count.
    QCOMPARE(f.status->text(), QStringLiteral("2 file(s) ready"));
}

void TestFileList::clearListKeepsRunningRowsOutsideJoin_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QStringList>("kept");
    QTest::newRow("convert") << Mode::Convert << QStringList {"B.png"};
    QTest::newRow("join") << Mode::Join << QStringList {};
}

void TestFileList::clearListKeepsRunningRowsOutsideJoin()
{
    QFETCH(Mode, mode);
    QFETCH(QStringList, kept);
    ListFixture f;
    f.mode = mode;
    f.list.add_files(abc());
    // Marks B as running before the clear.
    f.row("B.png")->set_converting();
    // Hidden as a search would hide it.
    f.row("C.png")->hide();  // filtered out: goes all the same
    f.list.clear_list();
    // Outside join mode the running row survives Clear List; in join mode every row goes.
    QCOMPARE(f.names(), kept);
    QCOMPARE(f.empty->isHidden(), !kept.isEmpty());
    QCOMPARE(f.status->text(), QStringLiteral("%1 file(s) ready").arg(kept.size()));
}

void TestFileList::folderListingSkipsDotFilesAndFolders()
{
    QTemporaryDir dir;
    // Created in non-alphabetical order, with a dot file among them.
    for (const char *name : {"b.mp3", "a.png", ".hidden.png"}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // A folder whose name ends like an image file.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub.png")));
    // Full paths of plain files, sorted by name; the dot file and the folder are left out.
    QCOMPARE(list_folder_files(dir.path()), (QStringList {dir.filePath("a.png"), dir.filePath("b.mp3")}));
    // A folder that does not exist lists nothing.
    QVERIFY(list_folder_files(dir.filePath("missing")).isEmpty());

    // An unreadable folder lists nothing and does not fail.
    const QString locked = dir.filePath(QStringLiteral("locked"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("locked")));
    QFile(locked + QStringLiteral("/x.png")).open(QIODevice::WriteOnly);
    // Clearing every permission makes the folder unreadable.
    QVERIFY(QFile::setPermissions(locked, QFileDevice::Permissions()));
    const QStringList listed = list_folder_files(locked);
    // Restores access so the temporary folder and its file can be removed afterwards.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Root is not held back by permission bits, so the empty result is only checked for other
    // users.
    if (::geteuid() != 0) {
        QVERIFY(listed.isEmpty());
    }
}

void TestFileList::droppedUrlsKeepLocalPathsOnly()
{
    const QList<QUrl> urls {QUrl(QStringLiteral("https://example.com/a.png")), QUrl::fromLocalFile("/m/b.png"),
                            QUrl(QStringLiteral("ftp://host/c.mp3")), QUrl::fromLocalFile("/m/folder")};
    // Only file URLs are kept, in their order, whether they name a file or a folder.
    QCOMPARE(local_paths_of(urls), (QStringList {"/m/b.png", "/m/folder"}));
}

void TestFileList::screenReadersMeetRowsInListOrder_data()
{
    // Steps, applied in order to the rows cat, apple, bat (made in that order).
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("as added") << QStringList {} << QStringList {"cat.png", "apple.png", "bat.png"};
    QTest::newRow("sorted") << QStringList {"sort"} << QStringList {"apple.png", "bat.png", "cat.png"};
    QTest::newRow("dragged to the top") << QStringList {"top:bat.png"}
                                        << QStringList {"bat.png", "cat.png", "apple.png"};
    QTest::newRow("one step down") << QStringList {"down:cat.png"} << QStringList {"apple.png", "cat.png", "bat.png"};
    // Sort and search give the same shown order whichever runs first.
    QTest::newRow("sorted, then searched") << QStringList {"sort", "search:at"} << QStringList {"bat.png", "cat.png"};
    QTest::newRow("searched, then sorted") << QStringList {"search:at", "sort"} << QStringList {"bat.png", "cat.png"};
}

// The accessible children of the list are its rows in list order, those the search keeps,
// whatever order their widgets were made in; each row's index says the same.
void TestFileList::screenReadersMeetRowsInListOrder()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);
    ListFixture f;
    f.list.add_files({"/m/cat.png", "/m/apple.png", "/m/bat.png"});
    for (const QString &step : std::as_const(steps)) {
        // The part after the colon; for "sort" it is empty and unused.
        const QString name = step.section(QLatin1Char(':'), 1);
        if (step == QLatin1String("sort")) {
            f.list.sort_rows(QStringLiteral("name"));
        } else if (step.startsWith(QLatin1String("top:"))) {
            f.list.move_row_to(f.row(name), 0);
        } else if (step.startsWith(QLatin1String("down:"))) {
            // The list's own step move, called directly with one row down.
            f.list._move_row(f.row(name), 1);
        } else if (step.startsWith(QLatin1String("search:"))) {
            f.list.filter_rows(name);
        }
    }
    // Lets layout and accessibility updates run before the tree is read.
    QCoreApplication::processEvents();

    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(f.area);
    QVERIFY(list != nullptr);
    QStringList met;
    bool past_rows = false;
    // Each child must know its own index and parent, and no row may follow a non-row child such as
    // the hint.
    for (int i = 0; i < list->childCount(); ++i) {
        QAccessibleInterface *child = list->child(i);
        QVERIFY(child != nullptr);
        QCOMPARE(list->indexOfChild(child), i);
        QCOMPARE(child->parent()->object(), f.area);
        if (const auto *row = qobject_cast<FileRow *>(child->object())) {
            QVERIFY2(!past_rows, "a row after the list's other parts");
            met << QFileInfo(row->item().path).fileName();
        } else {
            past_rows = true;
        }
    }
    QCOMPARE(met, expected);
}

void TestFileList::longListShowsOnlyRowsNearTheView()
{
    ScrolledListFixture f;
    QStringList paths;
    // Three-digit, zero-padded names so that text order matches number order, e.g. x009 before
    // x010.
    for (int i = 0; i < 120; ++i) {
        paths << QStringLiteral("/m/x%1.png").arg(i, 3, 10, QLatin1Char('0'));
    }
    f.list.add_files(paths);
    // Builds every row now, so visibility depends on the viewport alone.
    f.list.flush_pending();
    // Row visibility needs a laid-out viewport with a real height.
    QTRY_VERIFY(f.scroll.viewport()->height() > 0);

    // The first rows are shown, and a viewport's height beyond them; the rest wait hidden.
    QStringList shown = f.shown();
    // A wide range, since how many rows fit in about 300 pixels depends on row height and style.
    QVERIFY2(shown.size() >= 3 && shown.size() <= 15, qPrintable(shown.join(' ')));
    QCOMPARE(shown.constFirst(), QStringLiteral("x000.png"));
    // Every row has its slot, shown or not, so a drop finds its place among them.
    const QMargins margins = f.layout->contentsMargins();
    for (int i = 0; i < f.list.rows().size(); ++i) {
        const FileRow *row = f.list.rows().at(i);
        // Slots are a fixed step apart: with margin 8, spacing 4 and rows 40 high, row i sits at 8
        // + 44·i, shown or hidden.
        QCOMPARE(row->y(), margins.top() + i * (row->height() + f.layout->spacing()));
    }
    // QRect::bottom() is one pixel above the rectangle's end, hence the +1 before adding the
    // bottom margin.
    QCOMPARE(f.area->minimumHeight(), f.list.rows().constLast()->geometry().bottom() + 1 + margins.bottom());

    // A row holding the focus stays shown wherever the list scrolls.
    f.scroll.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.scroll));
    QPushButton *button = f.list.rows().constFirst()->findChild<QPushButton *>();
    QVERIFY(button != nullptr);
    button->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), button);

    // Scrolling to the end shows the last rows and hides those far above.
    f.scroll.verticalScrollBar()->setValue(f.scroll.verticalScrollBar()->maximum());
    shown = f.shown();
    QVERIFY(shown.contains(QStringLiteral("x119.png")));
    QVERIFY(!shown.contains(QStringLiteral("x050.png")));
    // x000 is far above the view but holds the focus, so it stays shown.
    QVERIFY(shown.contains(QStringLiteral("x000.png")));
    QCOMPARE(QApplication::focusWidget(), button);
    // Once the focus has left it, the next scroll step lets it go.
    f.list.rows().constLast()->findChild<QPushButton *>()->setFocus();
    // One pixel up from the end counts as a scroll step, after which the list re-checks which rows
    // to show.
    f.scroll.verticalScrollBar()->setValue(f.scroll.verticalScrollBar()->maximum() - 1);
    QVERIFY(!f.shown().contains(QStringLiteral("x000.png")));

    // The search stacks its matches from the top, however far down they were, and shows
    // those in view.
    f.list.filter_rows(QStringLiteral("x11"));
    QCOMPARE(f.list.rows().at(110)->y(), margins.top());
    QTRY_VERIFY(f.shown().contains(QStringLiteral("x119.png")));
    for (const QString &name : f.shown()) {
        QVERIFY2(name.startsWith(QStringLiteral("x11")), qPrintable(name));
    }
    f.scroll.verticalScrollBar()->setValue(0);
    // With the view back at the top, the first shown row is the first match.
    QTRY_COMPARE(f.shown().constFirst(), QStringLiteral("x110.png"));
    f.list.filter_rows(QString());
    // Clearing the search shows all rows again, but only those near the view are made visible.
    QVERIFY(f.shown().size() <= 15);
}

VELMORA_TEST_MAIN(TestFileList)
#include "tst_filelist.moc"
