#include "app/converterui.h"

#include "app/singleinstance.h"
#include "engine/jobs/mediakinds.h"
#include "settings/theme.h"

#include <QCloseEvent>
#include <QIcon>
#include <QStackedWidget>
#include <QSystemTrayIcon>
#include <QThread>
#include <QThreadPool>

namespace velmora {

ConverterUI::ConverterUI()
    : _lang(_load_lang())
    , _executor(new QThreadPool(this))
    , _tray(new QSystemTrayIcon(QIcon(QStringLiteral(":/velmora.ico")), this))
    , _local_server(new SingleInstanceServer(this))
{
    _executor->setMaxThreadCount(QThread::idealThreadCount());
    _tray->show();

    connect(_local_server, &SingleInstanceServer::paths_received, this, &ConverterUI::_on_new_instance);
    _local_server->listen();

    _main_stack = new QStackedWidget(this);
    _main_stack->addWidget(new QWidget(_main_stack));
    setCentralWidget(_main_stack);
    _apply_theme(this, _main_stack, {});

    setWindowTitle(_t(QStringLiteral("window_title")));
    resize(1100, 700);
    setMinimumSize(950, 550);
    setAcceptDrops(true);
}

ConverterUI::~ConverterUI()
{
    // Queued and running jobs finish their work; the pool waits for them before it goes.
    _executor->waitForDone();
}

QString ConverterUI::_t(const QString &key, const TextValues &values) const
{
    return translate(_lang, key, values);
}

void ConverterUI::_add_files(const QStringList &paths)
{
    for (const QString &path : paths) {
        const bool listed = std::any_of(_rows.cbegin(), _rows.cend(),
                                        [&path](const auto &item) { return item->path == path; });
        if (listed) {
            continue;
        }
        auto item = std::make_unique<FileItem>();
        item->path = path;
        item->fmt.set(_targets_for(extension_of(path)).constFirst());
        _rows.push_back(std::move(item));
    }
}

QStringList ConverterUI::listed_paths() const
{
    QStringList paths;
    for (const auto &item : _rows) {
        paths << item->path;
    }
    return paths;
}

void ConverterUI::closeEvent(QCloseEvent *event)
{
    // New jobs are refused from now on; those queued or running are not cancelled.
    _accepting_jobs = false;
    // The process may live on for running jobs; a later start must not hand its paths to a
    // window that is going away.
    _local_server->stop_listening();
    QMainWindow::closeEvent(event);
}

void ConverterUI::_on_new_instance(const QStringList &paths)
{
    _add_files(paths);
    show();
    raise();
    activateWindow();
}

}  // namespace velmora
