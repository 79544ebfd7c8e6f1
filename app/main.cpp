#include "app/converterui.h"
#include "app/singleinstance.h"
#include "settings/theme.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Dravik"));
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    const QIcon icon(QStringLiteral(":/velmora.ico"));
    QApplication::setWindowIcon(icon);

    // Theme and accent before any window exists, so the first paint has the right colours.
    velmora::apply_process_theme();
    QApplication::setFont(velmora::application_font());

    const QStringList paths = QApplication::arguments().mid(1);
    if (velmora::single_instance::hand_over_to_running_copy(paths)) {
        return 0;
    }

    velmora::ConverterUI window;
    if (!paths.isEmpty()) {
        window._add_files(paths);
    }
    window.setWindowIcon(icon);
    window.show();
    return QApplication::exec();
}
