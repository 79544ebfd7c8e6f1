#include "app/converterui.h"

#include "app/batchrunner.h"
#include "app/filelist.h"
#include "app/listsession.h"
#include "app/mainpage.h"
#include "app/logexport.h"
#include "app/singleinstance.h"
#include "app/zipcollector.h"
#include "engine/jobs/itemfields.h"
#include "fluent/combobox.h"
#include "fluent/icons.h"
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
#include "app/presetactions.h"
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
// How long after the user's last input the list is compared with the kept one: a burst of
// clicks and keys is looked at once.
constexpr int SESSION_CHECK_MS = 300;

bool is_user_input(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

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
    _listening = _local_server->listen();

    _close_asker = dialog_close_asker(this, _translator());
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
    _presets = new PresetActions(
        *_file_list, this, [this](const QString &key, const TextValues &values) { return _t(key, values); }, this);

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
    _act_retry = _main_page->ca_menu()->addAction(fluent::icon(fluent::FluentIcon::Sync), QString());
    connect(_act_retry, &QAction::triggered, this, &ConverterUI::_retry_failed);
    // Offered while nothing runs and some row's last job failed; looked at as the menu opens.
    connect(_main_page->ca_menu(), &QMenu::aboutToShow, this,
            [this] { _act_retry->setEnabled(_run._active_jobs == 0 && _runner->has_failed_rows()); });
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
    actions.fill_presets_menu = [this](QMenu *menu) { _presets->fill_menu(menu); };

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
    _act_retry->setText(_t(QStringLiteral("retry_failed")));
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
    connect(_completion, &Completion::retry_failed_requested, this, &ConverterUI::_retry_failed);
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

void ConverterUI::_retry_failed()
{
    _runner->retry_failed();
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
    if (!_accepting_jobs) {
        return;  // stopped or finished after the window closed: nobody is there to read it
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

void ConverterUI::_ask_before_closing(CloseQuestion question)
{
    if (_close_asked) {
        return;  // the question already waits
    }
    _close_asked = true;
    const QPointer<ConverterUI> self(this);
    _close_asker(question, [self](CloseChoice choice) {
        if (!self) {
            return;
        }
        self->_close_asked = false;
        if (choice == CloseChoice::KeepWindow) {
            return;
        }
        self->_close_choice = choice;
        // From the event loop: an answer given at once arrives while the close that asked is
        // still being handled, and Qt ignores a close inside another.
        QTimer::singleShot(0, self.data(), [self] { self->close(); });
    });
}

void ConverterUI::closeEvent(QCloseEvent *event)
{
    // A stop request asks nobody and stops everything.
    if (!_stopping && !_close_choice) {
        const CloseQuestion question = close_question(_run._active_jobs, _zip->running());
        if (question != CloseQuestion::None) {
            // The window stays until the user says what becomes of the work in progress.
            event->ignore();
            _ask_before_closing(question);
            return;
        }
    }
    if (_stopping || _close_choice == CloseChoice::StopAndClose) {
        // Cancelled now, not when the window is destroyed; the jobs end their children and
        // remove their partial outputs while the event loop goes on.
        _runner->cancel_all();
        _zip->cancel();
    }
    // New jobs are refused from now on; those still running finish unless cancelled above.
    _accepting_jobs = false;
    // The process may live on for running jobs; a later start must not hand its paths to a
    // window that is going away.
    _local_server->stop_listening();
    _runner->stop_accepting();
    if (_session != nullptr) {
        _session_check.stop();
        // A stop request is no normal end: the next start offers the list.
        if (!_stopping) {
            _session->end_normally();
        }
        _session = nullptr;
    }
    QMainWindow::closeEvent(event);
}

void ConverterUI::handle_stop_request()
{
    if (_stopping) {
        return;
    }
    _stopping = true;
    // Closing refuses new jobs, gives up the single-instance channel and cancels every job and
    // the archive (its files stay unpacked), so nothing starts after the cancel. A window closed
    // before is closed again: it cancels what it left running.
    close();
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
    // An archive let finish in the background counts as work too, unless a stop cancelled it.
    const auto done = [this] { return _executor->waitForDone(0) && (_stopping || !_zip->running()); };
    if (done()) {
        return;
    }
    QEventLoop loop;
    QTimer poll;
    connect(&poll, &QTimer::timeout, &loop, [&done, &loop] {
        if (done()) {
            loop.quit();
        }
    });
    poll.start(STOP_POLL_MS);
    loop.exec();
}

void ConverterUI::keep_list_in(ListSession &session)
{
    int missing = 0;
    const std::optional<SavedList> last = session.begin(&missing);
    _session = &session;
    _session_check.setSingleShot(true);
    _session_check.setInterval(SESSION_CHECK_MS);
    connect(&_session_check, &QTimer::timeout, this, &ConverterUI::_save_list_if_changed, Qt::UniqueConnection);
    // Options change only by the user's hand; files also come from a later start's hand-over
    // and from slices of a large addition, which announce themselves.
    qApp->installEventFilter(this);
    connect(_file_list, &FileList::rows_added, &_session_check, qOverload<>(&QTimer::start));
    connect(_main_page, &MainPage::mode_chosen, &_session_check, qOverload<>(&QTimer::start));
    _save_list_if_changed();
    if (last) {
        _offer_restore(*last, missing);
    }
}

bool ConverterUI::eventFilter(QObject *watched, QEvent *event)
{
    if (_session != nullptr && is_user_input(event->type())) {
        _session_check.start();
    }
    return QMainWindow::eventFilter(watched, event);
}

SavedList ConverterUI::saved_list() const
{
    SavedList list;
    list.mode = _mode;
    list.output_dir = _main_page->output_dir();
    for (const FileItem *item : _file_list->listed_items()) {
        SavedRow row;
        row.path = item->path;
        for (const ItemField &field : item_fields()) {
            if (const std::optional<QString> text = field.read(*item)) {
                row.fields.append({field.key, *text});
            }
        }
        list.rows.append(row);
    }
    return list;
}

void ConverterUI::_save_list_if_changed()
{
    if (_session == nullptr) {
        return;
    }
    SavedList list = saved_list();
    if (_saved && *_saved == list) {
        return;
    }
    _session->changed(list);
    _saved = std::move(list);
}

void ConverterUI::_offer_restore(const SavedList &list, int missing)
{
    QString text = _t(QStringLiteral("restore_offer"));
    if (missing > 0) {
        text += QLatin1Char(' ') + _t(QStringLiteral("files_left_out"), {{QStringLiteral("n"), missing}});
    }
    // Kept until the user restores or closes it: nothing restores behind the user's back.
    auto *bar = new fluent::InfoBar(fluent::InfoBarSeverity::Information, QString(), text, -1,
                                    fluent::InfoBar::DEFAULT_POSITION, this);
    QAbstractButton *restore = bar->addButton(_t(QStringLiteral("restore")));
    connect(restore, &QAbstractButton::clicked, bar, [this, bar, list] {
        restore_list(list);
        bar->dismiss();
    });
    bar->show();
}

void ConverterUI::restore_list(const SavedList &list)
{
    if (_mode != list.mode && _main_page->pivot()->isEnabled()) {
        _main_page->pivot()->setCurrentItem(mode_text(list.mode));
    }
    if (!list.output_dir.isEmpty()) {
        _main_page->set_output_dir(list.output_dir);
    }
    const QStringList before = listed_paths();
    QStringList paths;
    QHash<QString, const SavedRow *> saved;
    for (const SavedRow &row : list.rows) {
        if (!before.contains(row.path)) {
            paths << row.path;
            saved.insert(row.path, &row);
        }
    }
    add_files(paths);
    _file_list->flush_pending();
    for (FileRow *row : _file_list->rows()) {
        const SavedRow *kept = saved.value(row->item().path);
        if (kept == nullptr) {
            continue;
        }
        for (const auto &[key, text] : kept->fields) {
            // A field this version does not know, or a value it no longer takes, stays as new.
            set_item_field(row->item(), key, text, nullptr);
        }
        row->setup_mode_ui();
    }
    _save_list_if_changed();
}

void ConverterUI::_on_new_instance(const QStringList &paths)
{
    add_files(paths);
    show();
    raise();
    activateWindow();
}

}  // namespace velmora
