#include "app/converterui.h"

#include "app/batchrunner.h"
#include "app/filelist.h"
#include "app/mainpage.h"
#include "app/logexport.h"
#include "app/singleinstance.h"
#include "app/zipcollector.h"
#include "fluent/combobox.h"
#include "fluent/infobar.h"
#include "fluent/infobarstack.h"
#include "fluent/lineedit.h"
#include "fluent/messagebox.h"
#include "fluent/pivot.h"
#include "fluent/primarysplitpushbutton.h"
#include "fluent/pushbutton.h"
#include "fluent/searchlineedit.h"
#include "fluent/splitbuttonpart.h"
#include "fluent/slider.h"
#include "fluent/transparenttoolbutton.h"
#include "rows/droparea.h"
#include "rows/filerow.h"
#include "rows/optionsdialog.h"
#include "rows/previewmaker.h"
#include "rows/watermarkdialog.h"
#include "settingsstore/settingsstore.h"
#include "app/menubar.h"
#include "app/pageswitcher.h"
#include "settings/settingspage.h"
#include "app/theme.h"
#include "app/windowsize.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QSystemTrayIcon>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

namespace velmora {

namespace {

// How often a closing or stopping window looks whether the pool's jobs have ended.
constexpr int STOP_POLL_MS = 50;

}  // namespace

ConverterUI::Pickers ConverterUI::dialog_pickers()
{
    Pickers pickers;
    pickers.files = [](QWidget *parent, const QString &title, const QString &folder) {
        return QFileDialog::getOpenFileNames(parent, title, folder, QStringLiteral("All Files (*.*)"));
    };
    pickers.folder = [](QWidget *parent, const QString &title, const QString &folder) {
        return QFileDialog::getExistingDirectory(parent, title, folder);
    };
    pickers.save_log = [](QWidget *parent, const QString &title, const QString &proposed) {
        return QFileDialog::getSaveFileName(parent, title, proposed, QStringLiteral("Text (*.txt)"));
    };
    return pickers;
}

ConverterUI::ConverterUI(const WindowServices &services)
    : _lang(load_lang())
    , _services(services)
    , _keep_awake(services.wake_lock)
    , _executor(new QThreadPool(this))
    , _tray(new QSystemTrayIcon(QIcon(QStringLiteral(":/velmora.ico")), this))
    , _local_server(new SingleInstanceServer(this))
{
    _executor->setMaxThreadCount(QThread::idealThreadCount());
    _tray->show();

    connect(_local_server, &SingleInstanceServer::paths_received, this, &ConverterUI::_on_new_instance);
    _local_server->listen();

    _build_ui();
    _build_runner();
    apply_theme(this, _main_stack, _settings_builder);

    setWindowTitle(_t(QStringLiteral("window_title")));
    setMinimumSize(MINIMUM_SIZE);
    _fit_to_screen();
    setAcceptDrops(true);
    // Messages gather over the bottom of the list, clear of the mode tabs and the bars.
    fluent::InfoBarStack::placeWithin(this, _main_page->scroll_area(), fluent::InfoBarPosition::Bottom);
    _retranslate();
}

void ConverterUI::_fit_to_screen()
{
    const QScreen *shown_on = screen();
    if (shown_on == nullptr) {
        resize(PREFERRED_SIZE);
        return;
    }
    WindowFit fit;
    fit.available = shown_on->availableGeometry();
    fit.frame = FRAME_ALLOWANCE;
    fit.minimum = minimumSize();
    fit.preferred = PREFERRED_SIZE;
    const StoredWindow stored = stored_window();
    fit.saved = stored.geometry;
    const QRect geometry = fitted_window_geometry(fit);
    if (stored.geometry) {
        setGeometry(geometry);
    } else {
        resize(geometry.size());
    }
    if (stored.maximised) {
        setWindowState(windowState() | Qt::WindowMaximized);
    }
    new WindowSizeKeeper(this);
}

void ConverterUI::showEvent(QShowEvent *event)
{
    // The page's controls are shown by now (hidden ones take no room when measured) and not
    // yet on screen.
    if (!_minimum_width_fitted && _main_stack->currentWidget() == _main_page) {
        _minimum_width_fitted = true;
        _main_page->fit_minimum_width(_mode, _services.rows());
        setMinimumWidth(std::max(MINIMUM_SIZE.width(), _main_page->minimumSizeHint().width()));
    }
    QMainWindow::showEvent(event);
}

bool ConverterUI::focusNextPrevChild(bool next)
{
    QWidget *current = QApplication::focusWidget();
    if (current == nullptr || current->window() != this || !_list_page_shown() || !_main_page->isAncestorOf(current)) {
        return QMainWindow::focusNextPrevChild(next);
    }
    const QList<QWidget *> list = _file_list->focus_order();
    const QList<QWidget *> chain = _main_page->focus_chain(list);
    // The list's controls come where the bottom bar's first control would be without them.
    const int list_start = _main_page->focus_chain({}).indexOf(_main_page->btn_add_files());
    QScrollArea *scroll = _main_page->scroll_area();
    int from = chain.indexOf(current);
    if (from < 0) {
        if (!scroll->isAncestorOf(current) && current != scroll) {
            return QMainWindow::focusNextPrevChild(next);
        }
        // The list itself, or a row's part that Tab does not visit: just before the rows.
        from = next ? list_start - 1 : list_start;
    }
    const int count = chain.size();
    for (int step = 1; step <= count; ++step) {
        QWidget *candidate = chain.at(((from + (next ? step : -step)) % count + count) % count);
        if (candidate->isVisible() && candidate->isEnabled() && (candidate->focusPolicy() & Qt::TabFocus)) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            if (scroll->isAncestorOf(candidate)) {
                scroll->ensureWidgetVisible(candidate);
            }
            return true;
        }
    }
    return false;
}

ConverterUI::~ConverterUI()
{
    // Queued and running jobs finish their work; the pool waits for them before it goes.
    _executor->waitForDone();
    if (_holding_thumbnails) {
        _services.previews.set_held(false);
    }
}

QString ConverterUI::_t(const QString &key, const TextValues &values) const
{
    return translate(_lang, key, values);
}

Translator ConverterUI::_translator() const
{
    return [this](const QString &key, const TextValues &values) { return _t(key, values); };
}

QWidget *ConverterUI::settings_page() const
{
    return _main_stack->widget(1);
}

void ConverterUI::_build_ui()
{
    auto *central = new QWidget(this);
    auto *central_layout = new QVBoxLayout(central);
    central_layout->setContentsMargins(0, 0, 0, 0);
    central_layout->setSpacing(0);
    _main_stack = new QStackedWidget(central);
    central_layout->addWidget(_main_stack, 1);
    setCentralWidget(central);

    const Translator t = _translator();
    _main_page = new MainPage(t, _main_stack);
    _main_stack->addWidget(_main_page);

    _switcher = new PageSwitcher(_main_stack, this);
    SettingsPageHooks hooks;
    hooks.toggle_page = [this] { toggle_settings_panel(); };
    _settings_builder = [this, hooks] {
        _settings_lang = _lang;
        return build_settings_panel(_translator(), hooks, _main_stack);
    };
    _main_stack->addWidget(_settings_builder());
    _main_stack->setCurrentIndex(0);
    build_menubar();

    _file_list = new FileList(
        _main_page->drop_area(), _main_page->list_layout(), _main_page->empty_lbl(), _main_page->status_lbl(),
        _services.rows(), t, [this] { return _mode; }, this);
    _file_list->update_status();

    connect(_file_list, &FileList::convert_requested, this, &ConverterUI::_run_single);
    connect(_file_list, &FileList::rows_added, this, &ConverterUI::_trigger_layout_refresh);
    connect(_main_page->search_inp(), &QLineEdit::textChanged, _file_list, &FileList::filter_rows);
    connect(_main_page->sort_combo(), qOverload<int>(&QComboBox::currentIndexChanged), _file_list,
            &FileList::on_sort_index_changed);
    connect(_main_page->apply_all_btn(), &QAbstractButton::clicked, this, &ConverterUI::_apply_to_all);
    connect(_main_page, &MainPage::mode_chosen, this, &ConverterUI::_on_tab_changed);
    connect(_main_page->btn_od(), &QAbstractButton::clicked, this, &ConverterUI::_browse_output);
    connect(_main_page->wm_inp(), &QLineEdit::textChanged, this, &ConverterUI::_on_wm_text_changed);
    connect(_main_page->wm_btn(), &QAbstractButton::clicked, this, &ConverterUI::_open_wm_settings);
    connect(_main_page->global_qual_slider(), &QSlider::valueChanged, this, &ConverterUI::_on_global_quality_changed);
    connect(_main_page->btn_add_files(), &QAbstractButton::clicked, this, &ConverterUI::_browse_files);
    connect(_main_page->btn_add_folder(), &QAbstractButton::clicked, this, &ConverterUI::_browse_folder);
    connect(_main_page->btn_clear(), &QAbstractButton::clicked, _file_list, &FileList::clear_list);
    connect(_main_page->btn_convert_all(), &fluent::PrimarySplitPushButton::clicked, this, [this] { _run_all(false); });
    connect(_main_page->act_zip(), &QAction::triggered, this, [this] { _run_all(true); });
    _build_shortcuts();
}

void ConverterUI::build_menubar()
{
    MenuBarActions actions;
    actions.set_theme = [this](const QString &mode) { set_theme(mode, this, _main_stack, _settings_builder); };
    actions.change_accent_color = [this] { change_accent_color(this, _t(QStringLiteral("custom_color"))); };
    actions.reset_accent_color = [] { reset_accent_color(); };
    actions.set_lang = [this](const QString &code) { _set_lang(code); };
    actions.export_logs = [this] { _export_logs(); };
    actions.toggle_settings_panel = [this] { toggle_settings_panel(); };

    const MenuBarRow built = velmora::build_menubar(this, _lang, _menubar_widget, actions);
    _menubar_widget = built.row;
    _btn_theme = built.theme_btn;
    _btn_lang = built.lang_btn;
    _btn_logs = built.logs_btn;
    _btn_settings = built.settings_btn;
    if (_main_page != nullptr) {
        _main_page->set_menubar(_menubar_widget);
    }
    // A row rebuilt while jobs run stays locked like the one it replaces.
    _btn_settings->setEnabled(_run._active_jobs == 0);
}

void ConverterUI::_build_shortcuts()
{
    // The shortcuts press the buttons, so they do whatever the buttons do at that moment. They
    // are the main page's: hidden behind the settings page, or while the pages slide, they do
    // nothing, so no batch starts and no file goes while settings are half edited.
    const auto on_list_page = [this](QShortcut *shortcut, auto action) {
        connect(shortcut, &QShortcut::activated, this, [this, action] {
            if (_list_page_shown()) {
                action();
            }
        });
    };
    auto *open = new QShortcut(QKeySequence::Open, _main_page);
    on_list_page(open, [this] { _main_page->btn_add_files()->click(); });
    for (const QKeySequence &keys : {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        auto *run = new QShortcut(keys, _main_page);
        on_list_page(run, [this] { _main_page->btn_convert_all()->mainPart()->click(); });
    }
    // Only inside the list: Delete in the search or output field edits text.
    auto *remove = new QShortcut(QKeySequence(QKeySequence::Delete), _main_page->drop_area());
    remove->setContext(Qt::WidgetWithChildrenShortcut);
    on_list_page(remove, [this] { _delete_focused_row(); });
}

bool ConverterUI::_list_page_shown() const
{
    return _main_stack->currentWidget() == _main_page && !_switcher->is_switching();
}

void ConverterUI::_delete_focused_row()
{
    if (FileRow *row = _file_list->row_of(QApplication::focusWidget())) {
        _file_list->remove_or_cancel(row);
    }
}

void ConverterUI::add_files(const QStringList &paths)
{
    _file_list->add_files(paths);
}

QStringList ConverterUI::listed_paths() const
{
    return _file_list->listed_paths();
}

void ConverterUI::_trigger_layout_refresh()
{
    // Nudging the window's size lays out newly shown rows once more; the timers die with it.
    QTimer::singleShot(400, this, [this] { resize(width() + 1, height() + 1); });
    QTimer::singleShot(700, this, [this] { resize(width() - 1, height() - 1); });
}

void ConverterUI::_on_tab_changed(Mode mode)
{
    // The list first, while _mode is still the old one: files waiting for their row are made
    // in the mode they were added in, then switched with the others.
    _file_list->set_mode(mode);
    _mode = mode;
    _main_page->apply_mode(mode);
}

void ConverterUI::_on_global_quality_changed(int value)
{
    _file_list->set_quality_for_all(value);
}

void ConverterUI::_set_lang(const QString &code)
{
    _lang = code;
    SettingsStore::set_text(SettingKey::Lang, code, Flush::Now);
    _retranslate();
}

void ConverterUI::_retranslate()
{
    setWindowTitle(_t(QStringLiteral("window_title")));
    const Translator t = _translator();
    _main_page->retranslate(t, _mode);
    if (_run._active_jobs > 0) {
        // A click on the button still cancels the batch, so its caption keeps saying so.
        _main_page->set_action_caption(_t(QStringLiteral("cancel_all")));
    }
    build_menubar();
    _file_list->retranslate(t);
    _file_list->update_status();

    // The settings page takes its texts when it is built; rebuilding keeps it shown if it was.
    if (_settings_lang != _lang) {
        update_settings_theme(_main_stack, _settings_builder);
    }
    // Dialogs open over the window (an options dialog is a row's child).
    for (OptionsDialog *dialog : findChildren<OptionsDialog *>()) {
        dialog->retranslate(t);
    }
    for (WatermarkDialog *dialog : findChildren<WatermarkDialog *>()) {
        dialog->retranslate(t);
    }
}

void ConverterUI::_browse_files()
{
    const QStringList files = _pickers.files(this, _t(QStringLiteral("add_files")),
                                             SettingsStore::text(SettingKey::LastBrowseDir, QString()));
    _add_chosen_files(files);
}

void ConverterUI::_add_chosen_files(const QStringList &files)
{
    if (files.isEmpty()) {
        return;
    }
    add_files(files);
    SettingsStore::set_text(SettingKey::LastBrowseDir, QFileInfo(files.constFirst()).absolutePath());
}

void ConverterUI::_browse_folder()
{
    const QString folder = _pickers.folder(this, _t(QStringLiteral("add_folder")),
                                           SettingsStore::text(SettingKey::LastBrowseDir, QString()));
    _add_chosen_folder(folder);
}

void ConverterUI::_add_chosen_folder(const QString &folder)
{
    if (folder.isEmpty()) {
        return;
    }
    const QStringList files = list_folder_files(folder);
    if (!files.isEmpty()) {
        add_files(files);
    }
    SettingsStore::set_text(SettingKey::LastBrowseDir, folder);
}

void ConverterUI::_browse_output()
{
    const QString folder = _pickers.folder(this, _t(QStringLiteral("output_dir")),
                                           SettingsStore::text(SettingKey::LastOutputDir, QString()));
    _set_chosen_output(folder);
}

void ConverterUI::_set_chosen_output(const QString &folder)
{
    if (folder.isEmpty()) {
        return;
    }
    _main_page->set_output_dir(folder);
    SettingsStore::set_text(SettingKey::LastOutputDir, folder);
}

void ConverterUI::_on_wm_text_changed(const QString &text)
{
    SettingsStore::set_text(SettingKey::WmText, text, Flush::Now);
}

void ConverterUI::_build_runner()
{
    const Translator t = [this](const QString &key, const TextValues &values) { return _t(key, values); };
    BatchRunner::Context context;
    context.window = this;
    context.list = _file_list;
    context.pool = _executor;
    context.state = &_run;
    context.t = t;
    context.mode = [this] { return _mode; };
    context.choices = [this] { return _main_page->run_choices(); };
    context.set_caption = [this](const QString &caption) { _main_page->set_action_caption(caption); };
    context.lock_ui = [this](bool lock) { _lock_ui(lock); };
    context.active_jobs_changed = [this](int active_jobs) { _keep_awake.follow_active_jobs(active_jobs); };
    context.overall_progress = [this](int average) {
        _services.effects.taskbar(winId(), average, 100, TaskbarState::Normal);
    };
    context.run_finished = [this] { _on_run_finished(); };
    _runner = new BatchRunner(std::move(context), this);
    _completion = new Completion(
        this, _tray, t, _services, [this](const QString &caption) { _main_page->set_action_caption(caption); }, this);
    connect(_completion, &Completion::zip_requested, this, &ConverterUI::_do_zip_collection);
    _zip = new ZipCollector(this);
    connect(_zip, &ZipCollector::progress, this, [this](int packed, int total) {
        _main_page->status_lbl()->setText(QStringLiteral("ZIP: %1 of %2 files packed").arg(packed).arg(total));
    });
    connect(_zip, &ZipCollector::finished, this, &ConverterUI::_on_zip_finished);
}

void ConverterUI::_run_all(bool zip)
{
    _runner->run_all(zip);
}

void ConverterUI::_run_single(FileRow *row)
{
    _runner->run_single(row);
}

void ConverterUI::_apply_to_all()
{
    _runner->apply_to_all();
}

void ConverterUI::_lock_ui(bool lock)
{
    _main_page->pivot()->setEnabled(!lock);
    _btn_settings->setEnabled(!lock);
    _main_page->search_inp()->setEnabled(!lock);
    _main_page->sort_combo()->setEnabled(!lock);
    // Thumbnails wait while a batch runs: a frame grab costs about what converting a short
    // clip does, and the batch should have the processors.
    if (_holding_thumbnails != lock) {
        _holding_thumbnails = lock;
        _services.previews.set_held(lock);
    }
}

void ConverterUI::_on_run_finished()
{
    // Results that arrive after the window closed (its jobs finishing, or cancelled by a stop
    // request) end without the balloon, the sound or a finish action such as shutting down,
    // and thumbnails stay held while the program ends.
    if (!_accepting_jobs) {
        return;
    }
    _lock_ui(false);
    _completion->run(_mode, _run, _main_page->run_choices());
}

void ConverterUI::_do_zip_collection(const QString &output_dir, const QStringList &converted_results)
{
    if (!_accepting_jobs) {
        return;  // a run that ends after the window closed keeps its outputs unpacked
    }
    // Without a place for the archive there is nothing to do: the outputs stay where they are.
    _zip->start(output_dir, converted_results);
}

void ConverterUI::_on_zip_finished(bool success, const QString &archive_path_or_error)
{
    if (_closing_stops_zip) {
        return;  // stopped by closing, as the user agreed; the window is going away
    }
    _file_list->update_status();
    const QString title = success ? _t(QStringLiteral("success_title")) : _t(QStringLiteral("error_title"));
    const QString text = success ? QStringLiteral("ZIP created: ") + archive_path_or_error
                                 : QStringLiteral("ZIP failed: ") + archive_path_or_error;
    // open(), not exec(): the window keeps running while the message waits to be read.
    auto *box = new fluent::MessageBox(title, text, this);
    box->setCancelButtonHidden(true);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void ConverterUI::_export_logs()
{
    QList<ErrorLogEntry> entries;
    for (const FileRow *row : _file_list->rows()) {
        // The log as the job left it: the export puts the cause first itself.
        entries.append({row->item().path, row->state().log});
    }
    const QString text = build_error_log(entries);
    if (text.isEmpty()) {
        fluent::InfoBar::warning(_t(QStringLiteral("warning")), QStringLiteral("No error logs found to export."), this,
                                 3000);
        return;
    }
    const QString file_path =
        _pickers.save_log(this, _t(QStringLiteral("export_logs")), QStringLiteral("error_logs.txt"));
    if (!file_path.isEmpty()) {
        _write_logs(file_path, text);
    }
}

void ConverterUI::_write_logs(const QString &file_path, const QString &text)
{
    const LogExportResult written = write_error_log(file_path, text);
    if (!written.written) {
        // The rows keep their logs, so the user can try another place.
        fluent::InfoBar::error(
            _t(QStringLiteral("error_title")),
            QStringLiteral("Could not write %1: %2").arg(QFileInfo(file_path).fileName(), written.reason), this, 5000);
        return;
    }
    const QString message = _t(QStringLiteral("logs_exported"), {{QStringLiteral("path"), written.file_name}});
    fluent::InfoBar::success(_t(QStringLiteral("success_title")), message, this, 3000);
    _tray->showMessage(_t(QStringLiteral("success_title")), message, QSystemTrayIcon::Information, 3000);
}

void ConverterUI::toggle_settings_panel()
{
    _switcher->toggle_settings_panel();
}

void ConverterUI::_open_wm_settings()
{
    // open(), not exec(): window-modal without a nested event loop.
    auto *dialog = new WatermarkDialog(_translator(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog has already stored the text; the bar's field only shows it, without
    // running its own handler, which would write wm_text a second time.
    fluent::LineEdit *field = _main_page->wm_inp();
    connect(dialog, &WatermarkDialog::wm_text_changed, field, [field](const QString &text) {
        const QSignalBlocker blocker(field);
        field->setText(text);
    });
    dialog->open();
}

void ConverterUI::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

void ConverterUI::dropEvent(QDropEvent *event)
{
    const QStringList paths = local_paths_of(event->mimeData()->urls());
    if (paths.isEmpty()) {
        event->ignore();
        return;
    }
    // Left unaccepted, the drop reads as refused to the program the files came from.
    event->acceptProposedAction();
    add_files(dropped_files(paths));
}

void ConverterUI::_ask_to_stop_zip()
{
    if (_zip_close_box) {
        _zip_close_box->raise();
        return;
    }
    // open(), not exec(): the archive goes on being written while the question waits.
    auto *box = new fluent::MessageBox(_t(QStringLiteral("warning")), _t(QStringLiteral("zip_close_question")), this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QDialog::finished, this, [this](int answer) {
        _zip_close_box = nullptr;
        if (answer == QDialog::Accepted) {
            _closing_stops_zip = true;
            close();
        }
    });
    _zip_close_box = box;
    box->open();
}

void ConverterUI::closeEvent(QCloseEvent *event)
{
    if (_zip->running()) {
        if (!_closing_stops_zip) {
            // Closing would stop the archive half written; the window stays until the user says.
            event->ignore();
            _ask_to_stop_zip();
            return;
        }
        // Stopped now, not when the window is destroyed: running jobs may keep the process on.
        _zip->cancel();
    }
    // New jobs are refused from now on; those queued or running are not cancelled.
    _accepting_jobs = false;
    // The process may live on for running jobs; a later start must not hand its paths to a
    // window that is going away.
    _local_server->stop_listening();
    _runner->stop_accepting();
    QMainWindow::closeEvent(event);
}

void ConverterUI::handle_stop_request()
{
    if (_stopping) {
        return;
    }
    _stopping = true;
    // A stop asks nobody: an archive being written is stopped and its files stay unpacked.
    _closing_stops_zip = true;
    // Closing refuses new jobs and gives up the single-instance channel first, so nothing
    // starts after the cancel.
    close();
    _runner->cancel_all();
    QElapsedTimer waited;
    waited.start();
    auto *poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, [this, waited] {
        if (_executor->waitForDone(0)) {
            QCoreApplication::exit(0);
        } else if (waited.hasExpired(STOP_WAIT_MS)) {
            // The window's destructor would wait for the pool without end.
            std::_Exit(EXIT_FAILURE);
        }
    });
    poll->start(STOP_POLL_MS);
}

void ConverterUI::wait_for_jobs()
{
    if (_executor->waitForDone(0)) {
        return;
    }
    QEventLoop loop;
    QTimer poll;
    connect(&poll, &QTimer::timeout, &loop, [this, &loop] {
        if (_executor->waitForDone(0)) {
            loop.quit();
        }
    });
    poll.start(STOP_POLL_MS);
    loop.exec();
}

void ConverterUI::_on_new_instance(const QStringList &paths)
{
    add_files(paths);
    show();
    raise();
    activateWindow();
}

}  // namespace velmora
