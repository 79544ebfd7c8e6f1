/*
 * Supplies the Russian interface texts as one lookup table that maps the same ASCII keys as the
 * Italian table to Cyrillic strings. The table is built once and shared by reference. The trailing
 * numbers keep the shared catalogue positions. Counted messages take three forms here, with the
 * suffixes _one, _few and _many, where Italian uses _one and _other. No _other key appears in this
 * table, so the key set differs from the Italian one at those numbers. Brace tokens such as {n},
 * {path}, {err} and {name} are kept verbatim inside the translated sentences.
 */
#include "translations/catalogue.h"

namespace velmora::catalogue {

// Russian: every key of the English table, in catalogue order.
const QHash<QString, QString> &russian()
{
    // The function-local static is initialized once, on first use, and that initialization is
    // thread-safe under C++. Every later call gets the same table. QStringLiteral stores each
    // Cyrillic string's data at compile time. Russian guillemets (« ») mark quoted names such as
    // «{name}», so these strings need fewer escaped double quotes than the Italian ones. QHash
    // iteration order does not follow the order written here. For example, the three
    // files_left_out entries numbered 177 can come out of an iteration in any order.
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
        {QStringLiteral("convert_and_zip"), QStringLiteral("Конвертировать и упаковать в ZIP")},  // 58
        {QStringLiteral("search_ph"), QStringLiteral("Поиск файлов...")},  // 59
        {QStringLiteral("open_when_done"), QStringLiteral("Открыть папку по завершении")},  // 60
        {QStringLiteral("play_sound"), QStringLiteral("Воспроизводить звук уведомления")},  // 61
        {QStringLiteral("cancel_all"), QStringLiteral("Отменить все")},  // 62
        {QStringLiteral("overwrite"), QStringLiteral("Перезаписывать существующие файлы")},  // 63
        {QStringLiteral("finished"), QStringLiteral("Завершено")},  // 64
        {QStringLiteral("all_tasks_done"), QStringLiteral("Все задачи успешно выполнены.")},  // 65
        {QStringLiteral("some_tasks_failed"), QStringLiteral("Задач с ошибкой: {n}. Проверьте журналы.")},  // 66
        {QStringLiteral("settings"), QStringLiteral("Настройки")},  // 67
        {QStringLiteral("gpu_accel"), QStringLiteral("Включить ускорение на GPU")},  // 68
        {QStringLiteral("rename_pattern"), QStringLiteral("Шаблон переименования (напр., {name}_новый):")},  // 69
        {QStringLiteral("register_context"), QStringLiteral("Добавить в контекстное меню")},  // 70
        {QStringLiteral("unregister_context"), QStringLiteral("Удалить из контекстного меню")},  // 71
        {QStringLiteral("gpu_encoder"), QStringLiteral("Предпочтительный кодировщик GPU:")},  // 72
        {QStringLiteral("check_ffmpeg"), QStringLiteral("Проверить установку FFmpeg")},  // 73
        {QStringLiteral("ffmpeg_ok"), QStringLiteral("FFmpeg найден и работает.")},  // 74
        {QStringLiteral("ffmpeg_err"), QStringLiteral("FFmpeg НЕ найден!")},  // 75
        {QStringLiteral("sort"), QStringLiteral("Порядок")},  // 76
        {QStringLiteral("show_log"), QStringLiteral("Показать журнал ошибок")},  // 77
        {QStringLiteral("trim"), QStringLiteral("Обрезка видео (необязательно):")},  // 78
        {QStringLiteral("start_time"), QStringLiteral("Начало (00:00:00):")},  // 79
        {QStringLiteral("end_time"), QStringLiteral("Конец (00:00:00):")},  // 80
        {QStringLiteral("tab_join"), QStringLiteral("Объединение")},  // 81
        {QStringLiteral("joining"), QStringLiteral("Объединение...")},  // 82
        {QStringLiteral("join_all"), QStringLiteral("Объединить все")},  // 83
        {QStringLiteral("media_info"), QStringLiteral("Сведения о файле")},  // 84
        {QStringLiteral("codec"), QStringLiteral("Кодек:")},  // 85
        {QStringLiteral("frame_rate"), QStringLiteral("Частота кадров:")},  // 86
        {QStringLiteral("volume"), QStringLiteral("Громкость:")},  // 87
        {QStringLiteral("watermark"), QStringLiteral("Водяной знак:")},  // 88
        {QStringLiteral("err_ffmpeg"), QStringLiteral("Ошибка FFmpeg: {e}")},  // 89
        {QStringLiteral("all_tasks_finished"), QStringLiteral("Все задачи успешно завершены!")},  // 90
        {QStringLiteral("tasks_finished_with_errors"), QStringLiteral("Задачи завершены с ошибками.")},  // 91
        {QStringLiteral("etr"), QStringLiteral("Осталось:")},  // 92
        {QStringLiteral("etr_ph"), QStringLiteral("Вычисление...")},  // 93
        {QStringLiteral("wm_size"), QStringLiteral("Размер шрифта:")},  // 94
        {QStringLiteral("wm_opacity"), QStringLiteral("Непрозрачность:")},  // 95
        {QStringLiteral("wm_font"), QStringLiteral("Шрифт:")},  // 96
        {QStringLiteral("apply_to_all_tip"), QStringLiteral("Применить настройки первого файла ко всем файлам")},  // 97
        {QStringLiteral("auto_shutdown"), QStringLiteral("Выключить компьютер по завершении")},  // 98
        {QStringLiteral("finish_action"), QStringLiteral("По завершении:")},  // 99
        {QStringLiteral("action_none"), QStringLiteral("Ничего")},  // 100
        {QStringLiteral("action_open"), QStringLiteral("Открыть папку")},  // 101
        {QStringLiteral("action_sleep"), QStringLiteral("Сон")},  // 102
        {QStringLiteral("action_shutdown"), QStringLiteral("Выключить")},  // 103
        {QStringLiteral("export_logs"), QStringLiteral("Экспорт журналов ошибок")},  // 104
        {QStringLiteral("logs_exported"), QStringLiteral("Журналы экспортированы в {path}")},  // 105
        {QStringLiteral("apply_to_all_done"), QStringLiteral("Настройки применены ко всем файлам.")},  // 106
        {QStringLiteral("fps"), QStringLiteral("FPS (необязательно):")},  // 107
        {QStringLiteral("stream_audio"), QStringLiteral("Аудиодорожка:")},  // 108
        {QStringLiteral("stream_sub"), QStringLiteral("Дорожка субтитров:")},  // 109
        {QStringLiteral("sort_name"), QStringLiteral("Имя (А-Я)")},  // 110
        {QStringLiteral("sort_size"), QStringLiteral("Размер")},  // 111
        {QStringLiteral("sort_status"), QStringLiteral("Статус")},  // 112
        {QStringLiteral("tab_split"), QStringLiteral("Разделение")},  // 113
        {QStringLiteral("split"), QStringLiteral("Разделить")},  // 114
        {QStringLiteral("splitting"), QStringLiteral("Разделение...")},  // 115
        {QStringLiteral("split_all"), QStringLiteral("Разделить все")},  // 116
        {QStringLiteral("video_fmt"), QStringLiteral("Формат видео:")},  // 117
        {QStringLiteral("audio_fmt"), QStringLiteral("Формат аудио:")},  // 118
        {QStringLiteral("rename_hint"), QStringLiteral("Теги: {name}, {res}, {size}, {date}, {length}")},  // 119
        {QStringLiteral("warning"), QStringLiteral("Предупреждение")},  // 120
        {QStringLiteral("sec_general"), QStringLiteral("Общие")},  // 121
        {QStringLiteral("sec_encoding"), QStringLiteral("Кодирование")},  // 122
        {QStringLiteral("sec_naming"), QStringLiteral("Имена файлов")},  // 123
        {QStringLiteral("sec_system"), QStringLiteral("Система")},  // 124
        {QStringLiteral("zip_close_question"),
         QStringLiteral("ZIP-архив ещё записывается. Всё равно закрыть? Запись прервётся, недописанный архив будет "
                        "удалён, а конвертированные файлы останутся на своих местах без упаковки.")},  // 125
        {QStringLiteral("remove_file"), QStringLiteral("Убрать")},  // 126
        {QStringLiteral("watermark_settings"), QStringLiteral("Настройки водяного знака")},  // 127
        {QStringLiteral("output_folder_tip"),
         QStringLiteral("Относительная папка, например «out», создаётся в папке каждого файла.")},  // 128
        {QStringLiteral("show_preview"), QStringLiteral("Открыть предпросмотр")},  // 129
        {QStringLiteral("move_up"), QStringLiteral("Переместить вверх")},  // 130
        {QStringLiteral("move_down"), QStringLiteral("Переместить вниз")},  // 131
        {QStringLiteral("drag_to_reorder"), QStringLiteral("Перетащите, чтобы изменить порядок")},  // 132
        {QStringLiteral("invalid_fps"),
         QStringLiteral(
             "Введите частоту кадров больше 0 и не выше 1001000, например 30, 29.97 или 30000/1001.")},  // 133
        {QStringLiteral("invalid_time"), QStringLiteral("Введите время, например 90, 01:30 или 00:01:30.5.")},  // 134
        {QStringLiteral("end_before_start"),
         QStringLiteral("Время окончания должно быть позже времени начала.")},  // 135
        {QStringLiteral("wm_preview"), QStringLiteral("Предпросмотр")},  // 136
        {QStringLiteral("check_logs"), QStringLiteral("Проверьте журналы.")},  // 137
        {QStringLiteral("open_folder_failed"), QStringLiteral("Не удалось открыть папку")},  // 138
        {QStringLiteral("files_are_in"), QStringLiteral("Ваши файлы находятся в папке {path}")},  // 139
        {QStringLiteral("tasks_done_one"), QStringLiteral("{n} задача выполнена")},  // 140
        {QStringLiteral("tasks_done_few"), QStringLiteral("{n} задачи выполнены")},  // 140
        {QStringLiteral("tasks_done_many"), QStringLiteral("{n} задач выполнено")},  // 140
        {QStringLiteral("tasks_failed_one"), QStringLiteral("{n} задача завершилась с ошибкой")},  // 141
        {QStringLiteral("tasks_failed_few"), QStringLiteral("{n} задачи завершились с ошибкой")},  // 141
        {QStringLiteral("tasks_failed_many"), QStringLiteral("{n} задач завершились с ошибкой")},  // 141
        {QStringLiteral("tasks_cancelled_one"), QStringLiteral("{n} задача отменена")},  // 142
        {QStringLiteral("tasks_cancelled_few"), QStringLiteral("{n} задачи отменены")},  // 142
        {QStringLiteral("tasks_cancelled_many"), QStringLiteral("{n} задач отменено")},  // 142
        {QStringLiteral("save_as_preset"), QStringLiteral("Сохранить как пресет…")},  // 143
        {QStringLiteral("preset_label"), QStringLiteral("Пресет:")},  // 144
        {QStringLiteral("preset_none"), QStringLiteral("Выберите пресет")},  // 145
        {QStringLiteral("preset_name"), QStringLiteral("Имя пресета:")},  // 146
        {QStringLiteral("preset_name_empty"), QStringLiteral("Введите имя пресета.")},  // 147
        {QStringLiteral("preset_name_built_in"),
         QStringLiteral("Это имя занято встроенным пресетом. Выберите другое.")},  // 148
        {QStringLiteral("preset_name_taken"), QStringLiteral("Это имя уже занято другим пресетом.")},  // 149
        {QStringLiteral("preset_replace_question"),
         QStringLiteral("Пресет «{name}» уже существует. Заменить его?")},  // 150
        {QStringLiteral("preset_saved"), QStringLiteral("Пресет «{name}» сохранён.")},  // 151
        {QStringLiteral("menu_presets"), QStringLiteral("Пресеты")},  // 152
        {QStringLiteral("apply_preset_row"), QStringLiteral("Применить к выбранной строке")},  // 153
        {QStringLiteral("apply_preset_kind"), QStringLiteral("Применить ко всем строкам этого типа")},  // 154
        {QStringLiteral("manage_presets"), QStringLiteral("Управление пресетами")},  // 155
        {QStringLiteral("preset_built_in_entry"), QStringLiteral("{name} (встроенный)")},  // 156
        {QStringLiteral("rename_preset"), QStringLiteral("Переименовать…")},  // 157
        {QStringLiteral("delete_preset"), QStringLiteral("Удалить")},  // 158
        {QStringLiteral("preset_delete_question"), QStringLiteral("Удалить пресет «{name}»?")},  // 159
        {QStringLiteral("close"), QStringLiteral("Закрыть")},  // 160
        {QStringLiteral("presets_damaged"),
         QStringLiteral("Некоторые сохранённые пресеты повреждены и пропущены.")},  // 161
        {QStringLiteral("preset_applied"), QStringLiteral("Пресет «{name}» применён.")},  // 162
        {QStringLiteral("preset_no_rows"),
         QStringLiteral("Ни одна строка списка не подходит к этому пресету.")},  // 163
        {QStringLiteral("preset_web_video"), QStringLiteral("Видео для веба (MP4, 720p)")},  // 164
        {QStringLiteral("preset_podcast"), QStringLiteral("Подкаст (MP3, 96 кбит/с)")},  // 165
        {QStringLiteral("preset_email_picture"), QStringLiteral("Картинка для почты (JPG, 1280×720)")},  // 166
        {QStringLiteral("preset_lossless_audio"), QStringLiteral("Аудио без потерь (FLAC)")},  // 167
        {QStringLiteral("close_jobs_question"),
         QStringLiteral("Конвертация ещё идёт. Остановить её и закрыть или дать ей завершиться в фоне? При остановке "
                        "недоделанные файлы удаляются.")},  // 168
        {QStringLiteral("close_zip_question"),
         QStringLiteral("ZIP-архив ещё записывается. Остановить запись и закрыть или дать ей завершиться в фоне? При "
                        "остановке недописанный архив будет удалён, а конвертированные файлы останутся на своих местах "
                        "без упаковки.")},  // 169
        {QStringLiteral("close_jobs_zip_question"),
         QStringLiteral(
             "Конвертация ещё идёт, и записывается ZIP-архив. Остановить всё и закрыть или дать им завершиться в фоне? "
             "При остановке недоделанные файлы и недописанный архив удаляются.")},  // 170
        {QStringLiteral("close_stop"), QStringLiteral("Остановить и закрыть")},  // 171
        {QStringLiteral("close_finish"), QStringLiteral("Завершить в фоне")},  // 172
        {QStringLiteral("close_keep"), QStringLiteral("Оставить окно открытым")},  // 173
        {QStringLiteral("retry_failed"), QStringLiteral("Повторить неудачные")},  // 174
        {QStringLiteral("restore_offer"),
         QStringLiteral(
             "В прошлый раз Velmora завершилась некорректно. Восстановить список, с которым вы работали?")},  // 175
        {QStringLiteral("restore"), QStringLiteral("Восстановить")},  // 176
        {QStringLiteral("files_left_out_one"), QStringLiteral("Пропущен {n} отсутствующий файл.")},  // 177
        {QStringLiteral("files_left_out_few"), QStringLiteral("Пропущено {n} отсутствующих файла.")},  // 177
        {QStringLiteral("files_left_out_many"), QStringLiteral("Пропущено {n} отсутствующих файлов.")},  // 177
        {QStringLiteral("already_compact"), QStringLiteral("Уже сжат: сохранён оригинал")},  // 178
        {QStringLiteral("saved_size"), QStringLiteral("Сэкономлено {size}.")},  // 179
    };
    // The function returns the static table by const reference, so callers share one long-lived
    // object and cannot change it.
    return texts;
}

}  // namespace velmora::catalogue
