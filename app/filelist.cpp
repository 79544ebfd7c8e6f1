#include "app/filelist.h"

#include "app/rowstack.h"

#include "engine/jobs/jobrecords.h"
#include "engine/jobs/mediakinds.h"
#include "rows/droparea.h"
#include "rows/filerow.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <vector>

namespace velmora {

namespace {

bool is_known_media(const QString &ext)
{
    return IMAGE_EXTS.contains(ext) || VIDEO_EXTS.contains(ext) || AUDIO_EXTS.contains(ext);
}

// A row compress mode cannot run: its action button is shown but disabled for good.
bool is_unsupported(Mode mode, const QString &path)
{
    return mode == Mode::Compress && !is_known_media(extension_of(path));
}

// Suspends painting of the list while many rows change at once; the list is painted once
// when the change is done.
class PaintPause final
{
public:
    explicit PaintPause(QWidget *area)
        : _area(area)
        , _was_enabled(area->updatesEnabled())
    {
        _area->setUpdatesEnabled(false);
    }
    ~PaintPause() { _area->setUpdatesEnabled(_was_enabled); }
    PaintPause(const PaintPause &) = delete;
    PaintPause &operator=(const PaintPause &) = delete;

private:
    QWidget *_area;
    bool _was_enabled;
};

}  // namespace

QString last_component(const QString &path)
{
    return QFileInfo(path).fileName();
}

QStringList list_folder_files(const QString &folder)
{
    // Hidden is asked for so that the dot rule alone decides, as on every system.
    const QFileInfoList entries = QDir(folder).entryInfoList(
        {QStringLiteral("*")}, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    QStringList files;
    for (const QFileInfo &entry : entries) {
        if (!entry.fileName().startsWith(QLatin1Char('.')) && entry.isFile()) {
            files << entry.filePath();
        }
    }
    return files;
}

QStringList local_paths_of(const QList<QUrl> &urls)
{
    QStringList paths;
    for (const QUrl &url : urls) {
        if (url.isLocalFile() && !url.toLocalFile().isEmpty()) {
            paths << url.toLocalFile();
        }
    }
    return paths;
}

QStringList dropped_files(const QStringList &paths)
{
    QStringList files;
    for (const QString &path : paths) {
        if (QFileInfo(path).isDir()) {
            files << list_folder_files(path);
        } else {
            files << path;
        }
    }
    return files;
}

FileList::FileList(DropArea *area, QVBoxLayout *list_layout, QLabel *empty_lbl, QLabel *status_lbl,
                   const RowServices &services, Translator t, ModeLookup mode, QObject *parent)
    : QObject(parent)
    , _area(area)
    , _list_layout(list_layout)
    , _stack(new RowStack(
          area, list_layout->contentsMargins(), list_layout->spacing(),
          [this]() -> const QList<FileRow *> & { return _rows; }, this))
    , _empty_lbl(empty_lbl)
    , _status_lbl(status_lbl)
    , _services(services)
    , _t(std::move(t))
    , _mode(std::move(mode))
{
    _area->set_rows_lookup([this] { return _rows; });
    _area->set_listed_lookup([this]() -> const QList<FileRow *> & { return _stack->listed_rows(); });
    _area->set_move_row([this](FileRow *row, int target) { move_row_to(row, target); });
    connect(_area, &DropArea::files_dropped, this,
            [this](const QStringList &paths) { add_files(dropped_files(paths)); });
}

FileList::~FileList()
{
    // Rows live in the window's widget tree and may outlast this object by a moment, or may
    // have gone already with the drop area when the window's children are deleted.
    if (_area.isNull()) {
        return;
    }
    for (FileRow *row : std::as_const(_rows)) {
        row->set_position_lookup({});
    }
    _area->set_rows_lookup({});
    _area->set_listed_lookup({});
    _area->set_move_row({});
}

QStringList FileList::listed_paths() const
{
    QStringList paths;
    paths.reserve(count());
    for (const FileRow *row : _rows) {
        paths << row->item().path;
    }
    for (const auto &item : _pending) {
        paths << item->path;
    }
    return paths;
}

QList<const FileItem *> FileList::listed_items() const
{
    QList<const FileItem *> items;
    items.reserve(count());
    for (const FileRow *row : _rows) {
        items << &row->item();
    }
    for (const auto &item : _pending) {
        items << item.get();
    }
    return items;
}

int FileList::count() const
{
    return _rows.size() + pending_count();
}

void FileList::add_files(const QStringList &paths)
{
    bool added = false;
    for (const QString &path : paths) {
        if (_listed.contains(path)) {
            continue;
        }
        _listed.insert(path);
        auto item = std::make_unique<FileItem>();
        item->path = path;
        item->fmt.set(default_target_for(extension_of(path)));
        _pending.push_back(std::move(item));
        added = true;
    }
    if (!added) {
        update_status();
        return;
    }
    _make_rows(ROWS_PER_TURN, -1);
    _schedule_pending();
}

void FileList::flush_pending()
{
    if (_pending.empty()) {
        return;
    }
    _make_rows(pending_count(), -1);
    _stack->place();
}

void FileList::_schedule_pending()
{
    if (_pending.empty() || _slice_scheduled) {
        return;
    }
    _slice_scheduled = true;
    // A zero timer runs after the input and paint events already queued.
    QTimer::singleShot(0, this, [this] {
        _slice_scheduled = false;
        _make_rows(ROWS_PER_TURN, SLICE_BUDGET_MS);
        _schedule_pending();
    });
}

void FileList::_make_rows(int limit, int budget_ms)
{
    if (_pending.empty() || limit <= 0) {
        return;
    }
    const Mode mode = _mode();
    QElapsedTimer clock;
    clock.start();
    {
        for (int made = 0; made < limit && !_pending.empty(); ++made) {
            // At least one row per slice, so a loaded machine still gets through the list.
            if (budget_ms >= 0 && made > 0 && clock.elapsed() >= budget_ms) {
                break;
            }
            std::unique_ptr<FileItem> item = std::move(_pending.front());
            _pending.pop_front();
            const bool unsupported = is_unsupported(mode, item->path);
            auto *row = new FileRow(std::move(item), _services, _t, mode, _area, FileRow::Build::WhenShown);
            row->set_position_lookup([this](const FileRow *asked) { return _index_of(asked); });
            connect(row, &FileRow::remove_requested, this, &FileList::remove_row);
            connect(row, &FileRow::move_requested, this, &FileList::_move_row);
            if (unsupported) {
                row->set_unsupported();
            } else {
                connect(row, &FileRow::convert_requested, this, &FileList::convert_requested);
            }
            _rows.append(row);
            // Shown by the stack when it lies near the visible part of the list.
            _stack->place_appended(row);
        }
        _empty_lbl->hide();
    }
    update_status();
    // The window's layout nudge once the whole addition is in: per slice, it would lay out
    // the window again each turn.
    if (_pending.empty()) {
        _area->update();
        emit rows_added();
    }
}

void FileList::remove_row(FileRow *row)
{
    const int index = _index_of(row);
    if (index < 0) {
        return;
    }
    _rows.removeAt(index);
    _listed.remove(row->item().path);
    row->hide();
    _stack->request();
    row->set_position_lookup({});
    row->deleteLater();
    if (count() == 0) {
        _empty_lbl->show();
    }
    update_status();
}

void FileList::clear_list()
{
    // A waiting file goes as its row would: all but those compress mode will mark unsupported,
    // whose button is shown and disabled. Nothing is built for the files that go.
    const Mode mode = _mode();
    std::deque<std::unique_ptr<FileItem>> kept;
    for (auto &item : _pending) {
        if (is_unsupported(mode, item->path)) {
            kept.push_back(std::move(item));
        } else {
            _listed.remove(item->path);
        }
    }
    _pending = std::move(kept);
    const QList<FileRow *> rows = _rows;
    for (FileRow *row : rows) {
        if (row->action_enabled() || !row->action_visible()) {
            remove_row(row);
        }
    }
    if (count() == 0) {
        _empty_lbl->show();
    }
    update_status();
}

void FileList::move_row_to(FileRow *row, int target_index)
{
    const int old_index = _index_of(row);
    if (old_index < 0) {
        return;
    }
    _rows.removeAt(old_index);
    int target = target_index;
    if (old_index < target) {
        --target;
    }
    target = std::clamp(target, 0, static_cast<int>(_rows.size()));
    _rows.insert(target, row);
    _reinsert_rows();
    update_status();
}

void FileList::_move_row(FileRow *row, int direction)
{
    const int index = _index_of(row);
    const int target = index + direction;
    if (index < 0 || target < 0 || target >= _rows.size()) {
        return;
    }
    _rows.move(index, target);
    _reinsert_rows();
}

void FileList::on_sort_index_changed(int index)
{
    static const char *const CRITERIA[] = {"name", "size", "status"};
    if (index >= 0 && index < 3) {
        sort_rows(QString::fromLatin1(CRITERIA[index]));
    }
}

void FileList::sort_rows(const QString &criterion)
{
    flush_pending();
    // Keys are read once per row, so a size is asked of the disk once per sort.
    std::vector<std::pair<QString, FileRow *>> text_keys;
    std::vector<std::pair<qint64, FileRow *>> size_keys;
    if (criterion == QLatin1String("size")) {
        size_keys.reserve(_rows.size());
        for (FileRow *row : std::as_const(_rows)) {
            const QFileInfo info(row->item().path);
            size_keys.emplace_back(info.isFile() ? info.size() : 0, row);
        }
        std::stable_sort(size_keys.begin(), size_keys.end(),
                         [](const auto &a, const auto &b) { return a.first > b.first; });
        for (int i = 0; i < _rows.size(); ++i) {
            _rows[i] = size_keys[static_cast<size_t>(i)].second;
        }
    } else if (criterion == QLatin1String("name") || criterion == QLatin1String("status")) {
        const bool by_name = criterion == QLatin1String("name");
        text_keys.reserve(_rows.size());
        for (FileRow *row : std::as_const(_rows)) {
            text_keys.emplace_back(by_name ? last_component(row->item().path).toLower() : row->action_text(), row);
        }
        // QString's operator< compares UTF-16 code units: character codes, not the locale.
        std::stable_sort(text_keys.begin(), text_keys.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
        for (int i = 0; i < _rows.size(); ++i) {
            _rows[i] = text_keys[static_cast<size_t>(i)].second;
        }
    } else {
        return;
    }
    _reinsert_rows();
}

void FileList::filter_rows(const QString &text)
{
    // Waiting files were listed before the text was typed: they are searched like the rows.
    // Files added after it come in unfiltered, as they always do.
    flush_pending();
    const QString needle = text.toLower();
    for (FileRow *row : std::as_const(_rows)) {
        row->set_filtered_out(!needle.isEmpty() && !last_component(row->item().path).toLower().contains(needle));
    }
    // One pass at once: it hides what the search left out and shows what lies in view.
    _stack->place();
}

void FileList::update_status()
{
    _status_lbl->setText(_t(QStringLiteral("files_ready"), {{QStringLiteral("n"), count()}}));
}

void FileList::repaint()
{
    _area->update();
}

void FileList::set_mode(Mode mode)
{
    flush_pending();
    PaintPause pause(_area);
    for (FileRow *row : std::as_const(_rows)) {
        row->set_mode(mode);
        row->reset_status();
    }
}

void FileList::set_quality_for_all(int quality)
{
    if (_mode() != Mode::Compress) {
        return;  // only rows in compress mode have a quality slider
    }
    flush_pending();
    for (FileRow *row : std::as_const(_rows)) {
        row->set_quality(quality);
    }
}

void FileList::retranslate(Translator t)
{
    _t = std::move(t);
    for (FileRow *row : std::as_const(_rows)) {
        row->retranslate(_t);
    }
}

void FileList::remove_or_cancel(FileRow *row)
{
    if (_index_of(row) < 0) {
        return;
    }
    // What the row's own delete button does: the row asks this list to remove it, or its
    // running job is cancelled.
    row->on_rm_clicked();
}

FileRow *FileList::row_of(const QWidget *widget) const
{
    for (const QWidget *w = widget; w != nullptr; w = w->parentWidget()) {
        if (auto *row = qobject_cast<FileRow *>(const_cast<QWidget *>(w)); row != nullptr) {
            return _index_of(row) >= 0 ? row : nullptr;
        }
    }
    return nullptr;
}

QList<QWidget *> FileList::focus_order() const
{
    // The rows in the order the stack places them; only those it shows near the view have
    // controls to visit.
    QList<QWidget *> order;
    for (const FileRow *row : _stack->listed_rows()) {
        if (!row->isHidden()) {
            order << row->tab_controls();
        }
    }
    return order;
}

void FileList::_reinsert_rows()
{
    // The stack places rows by their index in _rows: a new order needs one pass, no moves.
    _stack->request();
}

int FileList::_index_of(const FileRow *row) const
{
    return _rows.indexOf(const_cast<FileRow *>(row));
}

}  // namespace velmora
