#pragma once

#include "engine/jobs/jobrecords.h"
#include "settings/core/translations.h"

#include <QMainWindow>
#include <QStringList>

#include <memory>
#include <vector>

class QStackedWidget;
class QSystemTrayIcon;
class QThreadPool;

namespace velmora {

class SingleInstanceServer;

// The one main window: the file list, the mode, the run counters and the worker pool.
// Everything here runs on the user-interface thread; jobs talk back only through their
// Signals carrier, so the counters need no lock.
class ConverterUI final : public QMainWindow
{
    Q_OBJECT

public:
    ConverterUI();
    ~ConverterUI() override;

    // The translation function handed to every row and dialog: the window's language of the
    // moment, with named placeholder values.
    QString _t(const QString &key, const TextValues &values = {}) const;

    // Adds paths in order, skipping those already listed.
    void _add_files(const QStringList &paths);

    // The listed files' paths in display order.
    QStringList listed_paths() const;

    QString current_language() const { return _lang; }
    QThreadPool *executor() const { return _executor; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void _on_new_instance(const QStringList &paths);

    QString _lang;
    QString _mode = QStringLiteral("convert");
    // Until the row widgets land, the list keeps the records themselves, in display order.
    std::vector<std::unique_ptr<FileItem>> _rows;
    int _active_jobs = 0;
    int _fail_count = 0;
    QStringList _converted_paths;
    bool _cancelled_all = false;
    bool _zip_after = false;
    bool _accepting_jobs = true;

    QThreadPool *_executor;
    QSystemTrayIcon *_tray;
    SingleInstanceServer *_local_server;
    // Index 0: the main page; index 1: the settings page, once it exists.
    QStackedWidget *_main_stack = nullptr;
};

}  // namespace velmora
