#include "rows/filerow.h"

#include <QMouseEvent>

// Placeholder bodies: the row's widgets land with the row itself.
namespace velmora {

struct FileRow::Widgets
{
};

FileRow::FileRow(std::unique_ptr<FileItem> item, Translator t, const QString &mode, QWidget *parent)
    : QWidget(parent)
    , _item(std::move(item))
    , _t(std::move(t))
    , _mode(mode)
    , _w(std::make_unique<Widgets>())
{
    setAccessibleName(_item->path.section(QLatin1Char('/'), -1));
}

FileRow::~FileRow() = default;

void FileRow::set_converting() { _is_converting = true; }
void FileRow::set_progress(int, const QString &) {}
void FileRow::set_done(bool success, const QString &message)
{
    _is_converting = false;
    _tracker.reset();
    if (!success) {
        _last_output = message;
        _log_data = message;
    }
}
void FileRow::set_unsupported() {}
void FileRow::reset_status() {}
void FileRow::set_mode(const QString &mode) { _mode = mode; }
void FileRow::_setup_mode_ui() {}
void FileRow::retranslate(Translator t) { _t = std::move(t); }
void FileRow::set_position_lookup(PositionLookup lookup) { _position_of = std::move(lookup); }
bool FileRow::action_enabled() const { return !_is_converting; }
bool FileRow::action_visible() const { return _mode != QLatin1String("join"); }
QString FileRow::action_text() const { return _mode_text(); }
int FileRow::quality() const { return 80; }
void FileRow::set_quality(int) {}
QString FileRow::split_video_format() const { return QStringLiteral("mp4"); }
QString FileRow::split_audio_format() const { return QStringLiteral("mp3"); }
QString FileRow::status_text() const { return {}; }
bool FileRow::progress_visible() const { return false; }
int FileRow::progress_value() const { return 0; }
void FileRow::mousePressEvent(QMouseEvent *event) { QWidget::mousePressEvent(event); }
void FileRow::mouseMoveEvent(QMouseEvent *event) { QWidget::mouseMoveEvent(event); }
void FileRow::_build_widgets() {}
void FileRow::_on_rm_clicked() {}
void FileRow::_open_options() {}
void FileRow::_open_output_folder() {}
void FileRow::_show_log() {}
void FileRow::_show_interactive_preview() {}
QString FileRow::_mode_text() const
{
    if (_mode == QLatin1String("compress")) {
        return _t(QStringLiteral("compress"), {});
    }
    if (_mode == QLatin1String("split")) {
        return _t(QStringLiteral("split"), {});
    }
    return _t(QStringLiteral("convert"), {});
}

}  // namespace velmora
