// The window program with one addition: once shown, it runs its listed files as Convert All
// does. Tests start it to see how the program ends while a batch runs.
#include "app/converterui.h"
#include "app/windowprogram.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    return velmora::run_window_program([](velmora::ConverterUI &window) { window._run_all(false); });
}
