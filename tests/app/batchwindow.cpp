// The window program with one addition: once shown, it runs its listed files as Convert All
// does. Tests start it to see how the program ends while a batch runs. With
// VELMORA_TEST_CLOSE_WINDOW set, the window is closed as soon as the batch has started, as a
// user closes it while jobs run and lets them finish in the background.
#include "app/converterui.h"
#include "app/windowprogram.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    return velmora::run_window_program([](velmora::ConverterUI &window) {
        window._run_all(false);
        if (qEnvironmentVariableIsSet("VELMORA_TEST_CLOSE_WINDOW")) {
            window.set_close_asker([](velmora::CloseQuestion, const std::function<void(velmora::CloseChoice)> &answer) {
                answer(velmora::CloseChoice::FinishInBackground);
            });
            // From the event loop: closing the last window ends it.
            QTimer::singleShot(0, &window, [&window] { window.close(); });
        }
    });
}
