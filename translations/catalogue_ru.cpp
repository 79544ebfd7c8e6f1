#include "translations/catalogue.h"

namespace velmora::catalogue {

// Russian: the first 57 keys; the rest fall back to English.
const QHash<QString, QString> &russian()
{
    static const QHash<QString, QString> texts = {
        {QStringLiteral("window_title"), QStringLiteral("Velmora")},  // 1
        {QStringLiteral("select_file"), QStringLiteral("Выберите файл:")},  // 2
        {QStringLiteral("no_file"), QStringLiteral("Файл не выбран...")},  // 3
        {QStringLiteral("browse"), QStringLiteral("Обзор")},  // 4
        {QStringLiteral("target_format"), QStringLiteral("Целевой формат:")},  // 5
        {QStringLiteral("size"), QStringLiteral("Размер:")},  // 6
        {QStringLiteral("convert"), QStringLiteral("Конвертировать")},  // 7
        {QStringLiteral("converting"), QStringLiteral("Конвертация...")},  // 8
        {QStringLiteral("log_ph"), QStringLiteral("Здесь появятся журналы конвертации...")},  // 9
        {QStringLiteral("menu_theme"), QStringLiteral("Тема")},  // 10
        {QStringLiteral("theme_dark"), QStringLiteral("Тёмная")},  // 11
        {QStringLiteral("theme_light"), QStringLiteral("Светлая")},  // 12
        {QStringLiteral("theme_auto"), QStringLiteral("Авто (как в системе)")},  // 13
        {QStringLiteral("menu_language"), QStringLiteral("Язык")},  // 14
        {QStringLiteral("err_no_file"), QStringLiteral("Сначала выберите допустимый файл.")},  // 15
        {QStringLiteral("err_no_custom_bg"), QStringLiteral("Выберите собственное фоновое изображение.")},  // 16
        {QStringLiteral("success_title"), QStringLiteral("Успешно")},  // 17
        {QStringLiteral("success_msg"), QStringLiteral("Файл успешно конвертирован и сохранён в:\n{path}")},  // 18
        {QStringLiteral("error_title"), QStringLiteral("Ошибка")},  // 19
        {QStringLiteral("error_msg"), QStringLiteral("Ошибка конвертации:\n{err}")},  // 20
        {QStringLiteral("preview_ph"), QStringLiteral("Нет предпросмотра")},  // 21
        {QStringLiteral("bg_color"), QStringLiteral("Цвет фона:")},  // 22
        {QStringLiteral("audio_bg_mode"), QStringLiteral("Фон видео:")},  // 23
        {QStringLiteral("album_art"), QStringLiteral("Обложка альбома")},  // 24
        {QStringLiteral("custom_image"), QStringLiteral("Своё изображение/GIF")},  // 25
        {QStringLiteral("browse_image"), QStringLiteral("Обзор")},  // 26
        {QStringLiteral("open_folder"), QStringLiteral("Открыть папку")},  // 27
        {QStringLiteral("output_dir"), QStringLiteral("Папка сохранения:")},  // 28
        {QStringLiteral("output_dir_ph"), QStringLiteral("Та же папка, что и у исходного файла...")},  // 29
        {QStringLiteral("browse_output"), QStringLiteral("Обзор")},  // 30
        {QStringLiteral("gif_frame"), QStringLiteral("Кадр GIF:")},  // 31
        {QStringLiteral("bitrate"), QStringLiteral("Битрейт:")},  // 32
        {QStringLiteral("resolution"), QStringLiteral("Разрешение:")},  // 33
        {QStringLiteral("change_cover"), QStringLiteral("Сменить обложку альбома")},  // 34
        {QStringLiteral("cover_mode"), QStringLiteral("Сменить обложку альбома")},  // 35
        {QStringLiteral("ok"), QStringLiteral("ОК")},  // 36
        {QStringLiteral("add_files"), QStringLiteral("Добавить файлы")},  // 37
        {QStringLiteral("add_folder"), QStringLiteral("Добавить папку")},  // 38
        {QStringLiteral("convert_all"), QStringLiteral("Конвертировать все")},  // 39
        {QStringLiteral("files_ready"), QStringLiteral("{n} файл(ов) готово")},  // 40
        {QStringLiteral("drop_files_here"),
         QStringLiteral("Перетащите файлы сюда или нажмите «Добавить файлы»")},  // 41
        {QStringLiteral("options"), QStringLiteral("Параметры")},  // 42
        {QStringLiteral("done"), QStringLiteral("Готово")},  // 43
        {QStringLiteral("failed"), QStringLiteral("Ошибка")},  // 44
        {QStringLiteral("converting_n"), QStringLiteral("Конвертация файлов: {n}...")},  // 45
        {QStringLiteral("all_done_n"), QStringLiteral("Готово: {ok}, с ошибкой: {fail}")},  // 46
        {QStringLiteral("clear_list"), QStringLiteral("Очистить список")},  // 47
        {QStringLiteral("cancel"), QStringLiteral("Отмена")},  // 48
        {QStringLiteral("cancelled"), QStringLiteral("Отменено")},  // 49
        {QStringLiteral("custom_color"), QStringLiteral("Изменить цвет акцента...")},  // 50
        {QStringLiteral("reset_color"), QStringLiteral("Вернуть системный цвет")},  // 51
        {QStringLiteral("tab_convert"), QStringLiteral("Конвертация")},  // 52
        {QStringLiteral("tab_compress"), QStringLiteral("Сжатие")},  // 53
        {QStringLiteral("compress"), QStringLiteral("Сжать")},  // 54
        {QStringLiteral("compressing_n"), QStringLiteral("Сжатие файлов: {n}...")},  // 55
        {QStringLiteral("compress_all"), QStringLiteral("Сжать все")},  // 56
        {QStringLiteral("quality"), QStringLiteral("Качество:")},  // 57
        {QStringLiteral("output_folder_tip"),
         QStringLiteral("Относительная папка, например «out», создаётся в папке каждого файла.")},  // 128
    };
    return texts;
}

}  // namespace velmora::catalogue
