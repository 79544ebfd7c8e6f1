// fluent-gallery [--theme dark|light] [--screenshot FILE.png]
// Shows every kit widget; with --screenshot it writes a picture of them and exits.
#include "gallery/gallerywindow.h"

#include "fluent/theme.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFontDatabase>
#include <QTextStream>

int main(int argc, char *argv[])
{
    // Both attributes must be set before the QApplication is constructed to take effect.
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Shows every widget of the Fluent kit."));
    parser.addHelpOption();
    // The option takes a value and defaults to light, so leaving out --theme gives the light
    // theme.
    const QCommandLineOption theme(QStringLiteral("theme"), QStringLiteral("dark or light"), QStringLiteral("theme"),
                                   QStringLiteral("light"));
    // This option has no default; the path is read only when the option is set.
    const QCommandLineOption screenshot(QStringLiteral("screenshot"), QStringLiteral("Write a PNG and exit."),
                                        QStringLiteral("file"));
    parser.addOption(theme);
    parser.addOption(screenshot);
    // process handles --help itself and ends the program on options it doesn't know.
    parser.process(app);

    const QString themeName = parser.value(theme);
    // Any other value, including an empty one, ends the program with exit code 2 before a window
    // is made.
    if (themeName != QLatin1String("dark") && themeName != QLatin1String("light")) {
        QTextStream(stderr) << "--theme takes dark or light\n";
        return 2;
    }
    // As the program does: the theme before the first window, "Segoe UI" first in the font.
    velmora::fluent::setTheme(themeName == QLatin1String("dark") ? velmora::fluent::ThemeMode::Dark
                                                                 : velmora::fluent::ThemeMode::Light);
    QFont font(QStringLiteral("Segoe UI"), 11, QFont::Medium);
    // The family list puts the named font first and the system's general font second, so the
    // second is used when the first is not installed.
    font.setFamilies({QStringLiteral("Segoe UI"), QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()});
    QApplication::setFont(font);

    velmora::fluent::gallery::GalleryWindow window;
    window.show();
    // The info bars are raised before the screenshot is taken, so they appear in the picture.
    window.showInfoBars();
    if (parser.isSet(screenshot)) {
        const QString file = parser.value(screenshot);
        // Returns 1 if the image can't be saved. With --screenshot the event loop never runs.
        if (!window.screenshot().save(file)) {
            QTextStream(stderr) << "Could not write " << file << '\n';
            return 1;
        }
        return 0;
    }
    return QApplication::exec();
}
