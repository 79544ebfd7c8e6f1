// Pictures of the window for review: the main page in every mode (and once with keyboard
// focus on a tab and messages shown), the settings page, the options, watermark, colour and
// preset dialogs and the presets menu, at the narrowest width and at 1100 px, in one language and theme, as the display
// it runs on shows them (scripts/screenshots runs it under a virtual X display at each scale). The window is built on
// recorded services and private settings, so nothing on the machine is touched.
//
//     velmora_screenshots OUT_FOLDER LANG THEME [NAME_PREFIX]
#include "app/closequestion.h"
#include "app/converterui.h"
#include "app/filelist.h"
#include "app/mainpage.h"
#include "app/pageswitcher.h"
#include "app/theme.h"
#include "fluent/colordialog.h"
#include "fluent/infobar.h"
#include "fluent/pivot.h"
#include "fluent/pivotitem.h"
#include "engine/jobs/sizechange.h"
#include "rows/droparea.h"
#include "rows/filerow.h"
#include "rows/presetnamedialog.h"
#include "rows/presetsdialog.h"
#include "rows/presetview.h"
#include "settingsstore/settingsstore.h"
#include "support/testenv.h"
#include "support/windowenv.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <cstdio>

using namespace velmora;

namespace {

constexpr int HEIGHT = 700;
constexpr int SETTLE_MS = 400;  // longer than the page switch and the rows' fade-in

void settle(int ms = SETTLE_MS)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Sample files of each kind the list shows, made with Qt and FFmpeg.
QStringList make_samples(const QString &folder)
{
    QStringList files;
    QImage picture(320, 200, QImage::Format_RGB32);
    picture.fill(QColor(0x2b, 0x6c, 0xb0));
    QPainter(&picture).fillRect(40, 40, 120, 80, QColor(0xf2, 0xc1, 0x4e));
    for (const char *name : {"holiday photo.png", "scan.jpg"}) {
        const QString path = QDir(folder).filePath(QString::fromLatin1(name));
        if (picture.save(path)) {
            files << path;
        }
    }
    const QString clip = QDir(folder).filePath(QStringLiteral("clip.mp4"));
    if (testing::makeWithFfmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                 QStringLiteral("testsrc=size=320x180:rate=10:duration=1"), clip})) {
        files << clip;
    }
    const QString tune = QDir(folder).filePath(QStringLiteral("tune.mp3"));
    if (testing::makeWithFfmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                 QStringLiteral("sine=frequency=440:duration=1"), tune})) {
        files << tune;
    }
    return files;
}

// The window as it is on screen, with the dialog open over it, if any (a dialog is a window of
// its own, drawn where it stands over the main one).
QImage picture_of(ConverterUI &window, QWidget *dialog = nullptr)
{
    QImage image = window.grab().toImage();
    if (dialog != nullptr && dialog->isVisible()) {
        QPainter painter(&image);
        const QPoint offset = dialog->mapToGlobal(QPoint(0, 0)) - window.mapToGlobal(QPoint(0, 0));
        painter.drawPixmap(offset, dialog->grab());
        if (!dialog->testAttribute(Qt::WA_TranslucentBackground)) {
            // A framed dialog: where the desktop would draw its frame, a line.
            painter.setPen(QColor(128, 128, 128));
            painter.drawRect(QRect(offset, dialog->size()).adjusted(-1, -1, 0, 0));
        }
    }
    return image;
}

class Shooter
{
public:
    Shooter(QString folder, QString prefix)
        : _folder(std::move(folder))
        , _prefix(std::move(prefix))
    {
    }

    void save(const QImage &image, const QString &what, int width)
    {
        const QString path = QDir(_folder).filePath(QStringLiteral("%1%2-%3.png").arg(_prefix, what).arg(width));
        if (!image.save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            _failed = true;
            return;
        }
        std::printf("%s\n", qPrintable(path));
    }
    bool failed() const { return _failed; }

private:
    QString _folder;
    QString _prefix;
    bool _failed = false;
};

QDialog *open_dialog_of(ConverterUI &window, const char *class_name)
{
    const QList<QDialog *> dialogs = window.findChildren<QDialog *>();
    for (QDialog *dialog : dialogs) {
        if (dialog->isVisible() && dialog->inherits(class_name)) {
            return dialog;
        }
    }
    return nullptr;
}

void close_dialog(QDialog *dialog)
{
    if (dialog != nullptr) {
        dialog->reject();
        settle(100);
    }
}

void shoot_width(ConverterUI &window, int width, Shooter &shooter)
{
    window.resize(width, HEIGHT);
    settle();
    for (const char *mode : {"convert", "compress", "split", "join"}) {
        window.main_page()->pivot()->setCurrentItem(QString::fromLatin1(mode));
        settle();
        shooter.save(picture_of(window), QStringLiteral("main-%1").arg(QString::fromLatin1(mode)), width);
    }
    // A finished compress run: what each row saved, a row kept as it was, a failure and a
    // cancel, with the notice that offers the retry.
    window.main_page()->pivot()->setCurrentItem(QStringLiteral("compress"));
    const QList<FileRow *> &rows = window.file_list()->rows();
    if (rows.size() >= 4) {
        rows[0]->set_done(true, QString(), SizeChange {2516582, 624640, false});
        rows[1]->set_done(true, QString(), SizeChange {48213, 48213, true});
        rows[2]->set_done(false, QStringLiteral("moov atom not found"));
        rows[3]->set_cancelled();
    }
    QPointer<fluent::InfoBar> retry = fluent::InfoBar::error(
        window._t(QStringLiteral("error_title")),
        window._t(QStringLiteral("tasks_failed"), {{QStringLiteral("n"), 1}}) + QStringLiteral(". ")
            + window._t(QStringLiteral("saved_size"), {{QStringLiteral("size"), QStringLiteral("1.8 MB")}}),
        &window, -1);
    retry->addButton(window._t(QStringLiteral("retry_failed")));
    settle();
    shooter.save(picture_of(window), QStringLiteral("main-compress-finished"), width);
    delete retry.data();
    for (FileRow *row : rows) {
        row->reset_status();
    }
    const Translator ask = [&window](const QString &key, const TextValues &values) { return window._t(key, values); };
    QPointer<CloseQuestionDialog> question = new CloseQuestionDialog(CloseQuestion::JobsAndArchive, ask, &window);
    question->setAttribute(Qt::WA_DeleteOnClose);
    question->open();
    settle();
    shooter.save(picture_of(window, question), QStringLiteral("dialog-close-question"), width);
    close_dialog(question);
    window.main_page()->pivot()->setCurrentItem(QStringLiteral("convert"));

    // Keyboard focus on a tab, and the messages a finished run with failures shows.
    QApplication::setActiveWindow(&window);
    window.main_page()->pivot()->item(QStringLiteral("compress"))->setFocus(Qt::TabFocusReason);
    const QList<QPointer<fluent::InfoBar>> messages = {
        fluent::InfoBar::success(window._t(QStringLiteral("finished")), window._t(QStringLiteral("all_tasks_done")),
                                 &window, -1),
        fluent::InfoBar::error(window._t(QStringLiteral("error_title")),
                               window._t(QStringLiteral("some_tasks_failed"), {{QStringLiteral("n"), 2}}), &window, -1),
    };
    settle();
    shooter.save(picture_of(window), QStringLiteral("main-focus-messages"), width);
    for (const QPointer<fluent::InfoBar> &message : messages) {
        delete message.data();
    }

    window.toggle_settings_panel();
    settle(PageSwitcher::OUT_MS + PageSwitcher::IN_MS + SETTLE_MS);
    shooter.save(picture_of(window), QStringLiteral("settings"), width);
    window.toggle_settings_panel();
    settle(PageSwitcher::OUT_MS + PageSwitcher::IN_MS + SETTLE_MS);

    if (auto *options = window.main_page()->drop_area()->findChild<QAbstractButton *>(QStringLiteral("opts_btn"))) {
        options->click();
        settle();
        QDialog *dialog = open_dialog_of(window, "velmora::OptionsDialog");
        shooter.save(picture_of(window, dialog), QStringLiteral("dialog-options"), width);
        close_dialog(dialog);
    }

    window._open_wm_settings();
    settle();
    QDialog *watermark = open_dialog_of(window, "velmora::WatermarkDialog");
    shooter.save(picture_of(window, watermark), QStringLiteral("dialog-watermark"), width);
    close_dialog(watermark);

    QPointer<fluent::ColorDialog> colour =
        new fluent::ColorDialog(QColor(0x00, 0x78, 0xd4), window._t(QStringLiteral("custom_color")), &window);
    colour->setAttribute(Qt::WA_DeleteOnClose);
    colour->open();
    settle();
    shooter.save(picture_of(window, colour), QStringLiteral("dialog-colour"), width);
    close_dialog(colour);

    // The presets: the menu bar's menu, the dialog that manages them and the name question,
    // refusing a built-in preset's name.
    if (auto *presets = window.menubar_widget()->findChild<QPushButton *>(QStringLiteral("presetsButton"))) {
        presets->menu()->popup(presets->mapToGlobal(QPoint(0, presets->height())));
        settle();
        shooter.save(picture_of(window, presets->menu()), QStringLiteral("menu-presets"), width);
        presets->menu()->close();
    }
    const Translator t = [&window](const QString &key, const TextValues &values) { return window._t(key, values); };
    QPointer<PresetsDialog> manager = new PresetsDialog(t, &window);
    manager->setAttribute(Qt::WA_DeleteOnClose);
    manager->open();
    settle();
    shooter.save(picture_of(window, manager), QStringLiteral("dialog-presets"), width);
    close_dialog(manager);
    QPointer<PresetNameDialog> name = new PresetNameDialog(
        window._t(QStringLiteral("save_as_preset")), preset_display_name(built_in_presets().at(1), t),
        [t](const QString &text) { return preset_name_problem(text, t, TakenNames::Allowed); }, t, &window);
    name->setAttribute(Qt::WA_DeleteOnClose);
    name->open();
    settle();
    shooter.save(picture_of(window, name), QStringLiteral("dialog-preset-name"), width);
    close_dialog(name);
}

}  // namespace

int main(int argc, char *argv[])
{
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 4) {
        std::fprintf(stderr, "usage: velmora_screenshots OUT_FOLDER LANG THEME [NAME_PREFIX]\n");
        return 2;
    }
    const QString folder = arguments.at(1);
    if (!QDir().mkpath(folder) || !testing::isolateWindow()) {
        std::fprintf(stderr, "cannot prepare %s or the private settings\n", qPrintable(folder));
        return 1;
    }
    testing::resetWindowSettings();
    SettingsStore::set_text(SettingKey::Lang, arguments.at(2));
    SettingsStore::set_text(SettingKey::Theme, arguments.at(3));
    apply_process_theme();
    QApplication::setFont(application_font());

    QTemporaryDir samples;
    testing::RecordedServices services;
    ConverterUI window(services.window());
    window.add_files(make_samples(samples.path()));
    window.show();
    settle(1000);  // thumbnails

    Shooter shooter(folder, arguments.value(4));
    for (const int width : {window.minimumWidth(), 1100}) {
        shoot_width(window, width, shooter);
    }
    return shooter.failed() ? 1 : 0;
}
