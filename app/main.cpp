/*
 * Sets the high-DPI attributes before the application object exists, then runs the window program
 * and returns its exit code.
 */
#include "app/windowprogram.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QApplication app(argc, argv);
    return velmora::run_window_program();
}
