#pragma once

#include "app/closequestion.h"
#include "app/completion.h"
#include "app/listsession.h"
#include "app/runstate.h"
#include "app/services.h"
#include "engine/jobs/jobrecords.h"
#include "engine/jobs/mode.h"
#include "platform/wakelock.h"
#include "translations/translations.h"

#include <QList>
#include <QMainWindow>
#include <QMargins>
#include <QPointer>
#include <QSize>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <optional>

class QAction;
class QStackedWidget;
class QSystemTrayIcon;
class QThreadPool;
class TestLanguage;

namespace velmora {

class BatchRunner;
class Completion;
class FileList;
class FileRow;
class MainPage;
class PageSwitcher;
class PresetActions;
class SingleInstanceServer;
class ZipCollector;

namespace fluent {
class TransparentDropDownPushButton;
class TransparentToolButton;
}  // namespace fluent

// The one main window: it coordinates the main page, the file list, the menu bar row, the
// mode, the run counters and the worker pool. Everything here runs on the user-interface
// thread; jobs talk back only through their Signals carrier, so the counters need no lock.
class ConverterUI final : public QMainWindow
{
    Q_OBJECT

public:
    // The file and folder pickers (title, starting folder); tests hand in answers instead.
    struct Pickers
    {
        std::function<QStringList(QWidget *parent, const QString &title, const QString &folder)> files;
        std::function<QString(QWidget *parent, const QString &title, const QString &folder)> folder;
        // The error log file to write (title, proposed name); empty when cancelled.
        std::function<QString(QWidget *parent, const QString &title, const QString &proposed)> save_log;
    };
    static Pickers dialog_pickers();

    // The size the window opens at where the screen has room, and the least it can be: the
    // width grows to what the page's bars need in the widest language (MainPage::
    // fit_minimum_width) when the window first shows.
    static constexpr QSize PREFERRED_SIZE {1100, 700};
    static constexpr QSize MINIMUM_SIZE {950, 550};
    // What the desktop is taken to draw around the window (title bar, borders) before it is
    // shown, when nobody can tell yet.
    static constexpr QMargins FRAME_ALLOWANCE {4, 38, 4, 4};

    // The services must outlive the window.
    explicit ConverterUI(const WindowServices &services);
    ~ConverterUI() override;

    // The translation function handed to every row and dialog: the window's language of the
    // moment, with named placeholder values.
    QString _t(const QString &key, const TextValues &values = {}) const;

    // Adds paths in order, skipping those already listed.
    void add_files(const QStringList &paths);

    // The listed files' paths in display order.
    QStringList listed_paths() const;

    QString current_language() const { return _lang; }
    Mode mode() const { return _mode; }
    QThreadPool *executor() const { return _executor; }
    MainPage *main_page() const { return _main_page; }
    FileList *file_list() const { return _file_list; }
    // Whether this window took the single-instance channel (the first copy running).
    bool listening() const { return _listening; }
    QStackedWidget *main_stack() const { return _main_stack; }
    // Index 1 of the stack; a theme or language change replaces it.
    QWidget *settings_page() const;
    PageSwitcher *page_switcher() const { return _switcher; }
    QWidget *menubar_widget() const { return _menubar_widget; }
    fluent::TransparentDropDownPushButton *btn_theme() const { return _btn_theme; }
    fluent::TransparentDropDownPushButton *btn_lang() const { return _btn_lang; }
    fluent::TransparentToolButton *btn_logs() const { return _btn_logs; }
    fluent::TransparentToolButton *btn_settings() const { return _btn_settings; }

    // Mode tabs, quality for all rows, language.
    void _on_tab_changed(Mode mode);
    void _on_global_quality_changed(int value);
    void _set_lang(const QString &code);
    void _retranslate();

    void _browse_files();
    void _browse_folder();
    void _browse_output();
    void set_pickers(Pickers pickers) { _pickers = std::move(pickers); }

    void _on_wm_text_changed(const QString &text);

    // Batch runner entry points.
    void _run_all(bool zip);
    void _run_single(FileRow *row);
    // Runs the rows whose last job failed again, as they are set now (BatchRunner::retry_failed).
    void _retry_failed();
    QAction *retry_failed_action() const { return _act_retry; }
    void _apply_to_all();
    void _lock_ui(bool lock);

    // The error logs into a file the user picks; the outputs of a "Convert & Zip" run into
    // an archive, off the user-interface thread, after any archive still being written.
    void _export_logs();
    void _do_zip_collection(const QString &output_dir, const QStringList &converted_results);
    // Writes the error log text to the chosen file and tells the user how that went.
    void _write_logs(const QString &file_path, const QString &text);
    ZipCollector *zip_collector() const { return _zip; }

    // The counters of the current run (_active_jobs, _fail_count, _converted_paths,
    // _cancelled_all, _zip_after).
    const RunState &run_state() const { return _run; }
    bool keeping_awake() const { return _keep_awake.held(); }

    // Closing while jobs run or an archive is written asks through this first (the kit's
    // dialog unless a test hands in its own); with nothing running the window closes at once.
    void set_close_asker(CloseAsker asker) { _close_asker = std::move(asker); }

    // Keeps the list (paths, each row's options, the mode and the output folder) in `session`
    // from now on, and offers the list a crash or forced end left there. Called once, by the
    // copy of the program that shows the window; the session must outlive the window. A
    // normal close ends it; a stop request leaves it, so that the next start offers the list.
    void keep_list_in(ListSession &session);
    // The list as the session keeps it.
    SavedList saved_list() const;
    // Puts a kept list back: the mode, the output folder, and the files not listed yet with
    // their options.
    void restore_list(const SavedList &list);

    // Switches between the main page and the settings page (menu bar row, back button).
    void toggle_settings_panel();
    void _open_wm_settings();

    // The program is asked to stop (SIGTERM, SIGHUP, Ctrl+C; main connects it): the window
    // closes, every job is cancelled, the jobs get STOP_WAIT_MS to end their children and
    // remove their partial outputs, and the event loop exits. Nothing is announced and no
    // finish action runs. A job still running after that cannot be waited for: the process
    // ends at once, its children with it.
    static constexpr int STOP_WAIT_MS = 10000;
    void handle_stop_request();
    // After the event loop: a window closed during a batch leaves its jobs running, and the
    // loop runs on until they end, so that a stop request meanwhile still reaches them.
    void wait_for_jobs();

protected:
    void closeEvent(QCloseEvent *event) override;
    // User input anywhere in the program may change a row's options: the list is compared with
    // the kept one a moment later.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // Tab and Shift+Tab on the main page follow the screen from top to bottom, the list's rows
    // in their list order between the output bar and the bottom bar (MainPage::focus_chain).
    bool focusNextPrevChild(bool next) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // Tests stand in for a running batch (_active_jobs, the locked settings button).
    friend class ::TestLanguage;

    Translator _translator() const;
    // The preferred size, or less where the screen's available area has no room for it.
    void _fit_to_screen();
    void _build_ui();
    void build_menubar();
    void _build_shortcuts();
    // The main page is the one shown, not sliding: the list's shortcuts work.
    bool _list_page_shown() const;
    void _trigger_layout_refresh();
    void _delete_focused_row();
    void _on_new_instance(const QStringList &paths);
    void _build_runner();
    void _on_run_finished();
    void _on_zip_finished(bool success, const QString &archive_path_or_error);
    // Asks what closing should do with the jobs and the archive, then does it.
    void _ask_before_closing(CloseQuestion question);
    // Hands the list to the session when it differs from the one handed last.
    void _save_list_if_changed();
    void _offer_restore(const SavedList &list, int missing);
    void _add_chosen_files(const QStringList &files);
    void _add_chosen_folder(const QString &folder);
    void _set_chosen_output(const QString &folder);

    QString _lang;
    Mode _mode = Mode::Convert;
    RunState _run;
    const WindowServices _services;
    KeepAwake _keep_awake;
    BatchRunner *_runner = nullptr;
    Completion *_completion = nullptr;
    ZipCollector *_zip = nullptr;
    CloseAsker _close_asker;
    bool _close_asked = false;  // a question waits for its answer
    std::optional<CloseChoice> _close_choice;  // the answer that lets the next close through
    ListSession *_session = nullptr;
    std::optional<SavedList> _saved;  // what the session was handed last
    QTimer _session_check;
    QAction *_act_retry = nullptr;
    // False once the window closed: nothing new starts and no run is announced.
    bool _accepting_jobs = true;
    bool _stopping = false;
    Pickers _pickers = dialog_pickers();

    QThreadPool *_executor;
    QSystemTrayIcon *_tray;
    SingleInstanceServer *_local_server;
    bool _listening = false;
    // Index 0: the main page; index 1: the settings page, once it exists.
    QStackedWidget *_main_stack = nullptr;
    MainPage *_main_page = nullptr;
    // Owns `_rows`, the list in display order.
    FileList *_file_list = nullptr;
    PageSwitcher *_switcher = nullptr;
    PresetActions *_presets = nullptr;
    // Builds a settings page in the language and theme of the moment (the window's
    // build_settings_panel); theme and language changes rebuild the page through it.
    std::function<QWidget *()> _settings_builder;
    QString _settings_lang;  // the language the settings page was built in
    QWidget *_menubar_widget = nullptr;
    fluent::TransparentDropDownPushButton *_btn_theme = nullptr;
    fluent::TransparentDropDownPushButton *_btn_lang = nullptr;
    fluent::TransparentToolButton *_btn_logs = nullptr;
    fluent::TransparentToolButton *_btn_settings = nullptr;
    bool _holding_thumbnails = false;
    bool _minimum_width_fitted = false;
};

}  // namespace velmora
