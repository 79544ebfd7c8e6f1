/*
 * Builds the Spanish text table, a lookup from fixed key strings to the words the program shows
 * for them. The table lives in one hash that is filled on the first call and then handed out by
 * reference. Texts holding brace markers such as {path}, {n}, {ok}, {fail}, {name}, {e} or {size}
 * keep them letter for letter, because the table itself replaces nothing. Counted wording comes as
 * key pairs ending in _one and _other, and both halves of a pair carry the same trailing number.
 * Those numbers therefore count concepts rather than entries. Nothing in the hash changes after it
 * is built.
 */
#include "translations/catalogue.h"

namespace velmora::catalogue {

// Spanish: every key of the English table, in catalogue order.
const QHash<QString, QString> &spanish()
{
    // The function-local static is built only on the first call, and C++ makes any concurrent
    // first callers wait until that finishes, so no caller sees a half-filled table.
    // QStringLiteral turns each literal into QString data when the program is compiled, so filling
    // the hash does no text conversion at run time. The accented letters, «», × and … reach the
    // program correctly only if the compiler reads this source as UTF-8. QHash keeps no order, so
    // the catalogue order written here is for readers only and is not the order iteration returns.
    // If a key were written twice, the initializer list inserts both and the later text would win.
    static const QHash<QString, QString> texts = {
        {QStringLiteral("window_title"), QStringLiteral("Velmora")},  // 1
        {QStringLiteral("select_file"), QStringLiteral("Seleccionar archivo:")},  // 2
        {QStringLiteral("no_file"), QStringLiteral("Ningún archivo seleccionado...")},  // 3
        {QStringLiteral("browse"), QStringLiteral("Examinar")},  // 4
        {QStringLiteral("target_format"), QStringLiteral("Formato de destino:")},  // 5
        {QStringLiteral("size"), QStringLiteral("Tamaño:")},  // 6
        {QStringLiteral("convert"), QStringLiteral("Convertir")},  // 7
        {QStringLiteral("converting"), QStringLiteral("Convirtiendo...")},  // 8
        {QStringLiteral("log_ph"), QStringLiteral("Los registros de conversión aparecerán aquí...")},  // 9
        {QStringLiteral("menu_theme"), QStringLiteral("Tema")},  // 10
        {QStringLiteral("theme_dark"), QStringLiteral("Oscuro")},  // 11
        {QStringLiteral("theme_light"), QStringLiteral("Claro")},  // 12
        {QStringLiteral("theme_auto"), QStringLiteral("Automático (sistema)")},  // 13
        {QStringLiteral("menu_language"), QStringLiteral("Idioma")},  // 14
        {QStringLiteral("err_no_file"), QStringLiteral("Seleccione primero un archivo válido.")},  // 15
        {QStringLiteral("err_no_custom_bg"), QStringLiteral("Seleccione una imagen de fondo personalizada.")},  // 16
        {QStringLiteral("success_title"), QStringLiteral("Éxito")},  // 17
        {QStringLiteral("success_msg"),
         QStringLiteral("Archivo convertido correctamente y guardado en:\n{path}")},  // 18
        {QStringLiteral("error_title"), QStringLiteral("Error")},  // 19
        {QStringLiteral("error_msg"), QStringLiteral("Error en la conversión:\n{err}")},  // 20
        {QStringLiteral("preview_ph"), QStringLiteral("Sin vista previa")},  // 21
        {QStringLiteral("bg_color"), QStringLiteral("Color de fondo:")},  // 22
        {QStringLiteral("audio_bg_mode"), QStringLiteral("Fondo del vídeo:")},  // 23
        {QStringLiteral("album_art"), QStringLiteral("Carátula del álbum")},  // 24
        {QStringLiteral("custom_image"), QStringLiteral("Imagen/GIF personalizado")},  // 25
        {QStringLiteral("browse_image"), QStringLiteral("Examinar")},  // 26
        {QStringLiteral("open_folder"), QStringLiteral("Abrir carpeta")},  // 27
        {QStringLiteral("output_dir"), QStringLiteral("Carpeta de salida:")},  // 28
        {QStringLiteral("output_dir_ph"), QStringLiteral("La misma carpeta que cada archivo de origen...")},  // 29
        {QStringLiteral("browse_output"), QStringLiteral("Examinar")},  // 30
        {QStringLiteral("gif_frame"), QStringLiteral("Fotograma del GIF:")},  // 31
        {QStringLiteral("bitrate"), QStringLiteral("Tasa de bits:")},  // 32
        {QStringLiteral("resolution"), QStringLiteral("Resolución:")},  // 33
        {QStringLiteral("change_cover"), QStringLiteral("Cambiar carátula del álbum")},  // 34
        {QStringLiteral("cover_mode"), QStringLiteral("Cambiar carátula del álbum")},  // 35
        {QStringLiteral("ok"), QStringLiteral("Aceptar")},  // 36
        {QStringLiteral("add_files"), QStringLiteral("Añadir archivos")},  // 37
        {QStringLiteral("add_folder"), QStringLiteral("Añadir carpeta")},  // 38
        {QStringLiteral("convert_all"), QStringLiteral("Convertir todo")},  // 39
        {QStringLiteral("files_ready"), QStringLiteral("{n} archivo(s) listo(s)")},  // 40
        {QStringLiteral("drop_files_here"),
         QStringLiteral("Suelte los archivos aquí o haga clic en «Añadir archivos»")},  // 41
        {QStringLiteral("options"), QStringLiteral("Opciones")},  // 42
        {QStringLiteral("done"), QStringLiteral("Listo")},  // 43
        {QStringLiteral("failed"), QStringLiteral("Fallido")},  // 44
        {QStringLiteral("converting_n"), QStringLiteral("Convirtiendo {n} archivo(s)...")},  // 45
        {QStringLiteral("all_done_n"), QStringLiteral("{ok} completado(s), {fail} fallido(s)")},  // 46
        {QStringLiteral("clear_list"), QStringLiteral("Vaciar lista")},  // 47
        {QStringLiteral("cancel"), QStringLiteral("Cancelar")},  // 48
        {QStringLiteral("cancelled"), QStringLiteral("Cancelado")},  // 49
        {QStringLiteral("custom_color"), QStringLiteral("Cambiar color de énfasis...")},  // 50
        {QStringLiteral("reset_color"), QStringLiteral("Restablecer color del sistema")},  // 51
        {QStringLiteral("tab_convert"), QStringLiteral("Convertir")},  // 52
        {QStringLiteral("tab_compress"), QStringLiteral("Comprimir")},  // 53
        {QStringLiteral("compress"), QStringLiteral("Comprimir")},  // 54
        {QStringLiteral("compressing_n"), QStringLiteral("Comprimiendo {n} archivo(s)...")},  // 55
        {QStringLiteral("compress_all"), QStringLiteral("Comprimir todo")},  // 56
        {QStringLiteral("quality"), QStringLiteral("Calidad:")},  // 57
        {QStringLiteral("convert_and_zip"), QStringLiteral("Convertir y comprimir en ZIP")},  // 58
        {QStringLiteral("search_ph"), QStringLiteral("Buscar archivos...")},  // 59
        {QStringLiteral("open_when_done"), QStringLiteral("Abrir la carpeta al terminar")},  // 60
        {QStringLiteral("play_sound"), QStringLiteral("Reproducir un sonido de notificación")},  // 61
        {QStringLiteral("cancel_all"), QStringLiteral("Cancelar todo")},  // 62
        {QStringLiteral("overwrite"), QStringLiteral("Sobrescribir los archivos existentes")},  // 63
        {QStringLiteral("finished"), QStringLiteral("Finalizado")},  // 64
        {QStringLiteral("all_tasks_done"), QStringLiteral("Todas las tareas se completaron correctamente.")},  // 65
        {QStringLiteral("some_tasks_failed"), QStringLiteral("{n} tarea(s) fallida(s). Revise los registros.")},  // 66
        {QStringLiteral("settings"), QStringLiteral("Configuración")},  // 67
        {QStringLiteral("gpu_accel"), QStringLiteral("Activar la aceleración por GPU")},  // 68
        {QStringLiteral("rename_pattern"), QStringLiteral("Patrón de renombrado (p. ej., {name}_nuevo):")},  // 69
        {QStringLiteral("register_context"), QStringLiteral("Añadir al menú contextual")},  // 70
        {QStringLiteral("unregister_context"), QStringLiteral("Quitar del menú contextual")},  // 71
        {QStringLiteral("gpu_encoder"), QStringLiteral("Codificador GPU preferido:")},  // 72
        {QStringLiteral("check_ffmpeg"), QStringLiteral("Comprobar la instalación de FFmpeg")},  // 73
        {QStringLiteral("ffmpeg_ok"), QStringLiteral("FFmpeg está instalado y funciona.")},  // 74
        {QStringLiteral("ffmpeg_err"), QStringLiteral("¡NO se encontró FFmpeg!")},  // 75
        {QStringLiteral("sort"), QStringLiteral("Ordenar")},  // 76
        {QStringLiteral("show_log"), QStringLiteral("Ver registro de errores")},  // 77
        {QStringLiteral("trim"), QStringLiteral("Recortar vídeo (opcional):")},  // 78
        {QStringLiteral("start_time"), QStringLiteral("Inicio (00:00:00):")},  // 79
        {QStringLiteral("end_time"), QStringLiteral("Fin (00:00:00):")},  // 80
        {QStringLiteral("tab_join"), QStringLiteral("Unir")},  // 81
        {QStringLiteral("joining"), QStringLiteral("Uniendo...")},  // 82
        {QStringLiteral("join_all"), QStringLiteral("Unir todo")},  // 83
        {QStringLiteral("media_info"), QStringLiteral("Información del archivo")},  // 84
        {QStringLiteral("codec"), QStringLiteral("Códec:")},  // 85
        {QStringLiteral("frame_rate"), QStringLiteral("Velocidad de fotogramas:")},  // 86
        {QStringLiteral("volume"), QStringLiteral("Volumen:")},  // 87
        {QStringLiteral("watermark"), QStringLiteral("Marca de agua:")},  // 88
        {QStringLiteral("err_ffmpeg"), QStringLiteral("Error de FFmpeg: {e}")},  // 89
        {QStringLiteral("all_tasks_finished"), QStringLiteral("¡Todas las tareas finalizaron correctamente!")},  // 90
        {QStringLiteral("tasks_finished_with_errors"),
         QStringLiteral("Las tareas finalizaron con algunos errores.")},  // 91
        {QStringLiteral("etr"), QStringLiteral("Restante:")},  // 92
        {QStringLiteral("etr_ph"), QStringLiteral("Calculando...")},  // 93
        {QStringLiteral("wm_size"), QStringLiteral("Tamaño de fuente:")},  // 94
        {QStringLiteral("wm_opacity"), QStringLiteral("Opacidad:")},  // 95
        {QStringLiteral("wm_font"), QStringLiteral("Fuente:")},  // 96
        {QStringLiteral("apply_to_all_tip"),
         QStringLiteral("Aplicar la configuración del primer archivo a todos los archivos")},  // 97
        {QStringLiteral("auto_shutdown"), QStringLiteral("Apagar el equipo al terminar")},  // 98
        {QStringLiteral("finish_action"), QStringLiteral("Al terminar:")},  // 99
        {QStringLiteral("action_none"), QStringLiteral("Nada")},  // 100
        {QStringLiteral("action_open"), QStringLiteral("Abrir carpeta")},  // 101
        {QStringLiteral("action_sleep"), QStringLiteral("Suspender")},  // 102
        {QStringLiteral("action_shutdown"), QStringLiteral("Apagar")},  // 103
        {QStringLiteral("export_logs"), QStringLiteral("Exportar registros de errores")},  // 104
        {QStringLiteral("logs_exported"), QStringLiteral("Registros exportados a {path}")},  // 105
        {QStringLiteral("apply_to_all_done"), QStringLiteral("Configuración aplicada a todos los archivos.")},  // 106
        {QStringLiteral("fps"), QStringLiteral("FPS (opcional):")},  // 107
        {QStringLiteral("stream_audio"), QStringLiteral("Pista de audio:")},  // 108
        {QStringLiteral("stream_sub"), QStringLiteral("Pista de subtítulos:")},  // 109
        {QStringLiteral("sort_name"), QStringLiteral("Nombre")},  // 110
        {QStringLiteral("sort_size"), QStringLiteral("Tamaño")},  // 111
        {QStringLiteral("sort_status"), QStringLiteral("Estado")},  // 112
        {QStringLiteral("tab_split"), QStringLiteral("Dividir")},  // 113
        {QStringLiteral("split"), QStringLiteral("Dividir")},  // 114
        {QStringLiteral("splitting"), QStringLiteral("Dividiendo...")},  // 115
        {QStringLiteral("split_all"), QStringLiteral("Dividir todo")},  // 116
        {QStringLiteral("video_fmt"), QStringLiteral("Formato de vídeo:")},  // 117
        {QStringLiteral("audio_fmt"), QStringLiteral("Formato de audio:")},  // 118
        {QStringLiteral("rename_hint"), QStringLiteral("Etiquetas: {name}, {res}, {size}, {date}, {length}")},  // 119
        {QStringLiteral("warning"), QStringLiteral("Advertencia")},  // 120
        {QStringLiteral("sec_general"), QStringLiteral("General")},  // 121
        {QStringLiteral("sec_encoding"), QStringLiteral("Codificación")},  // 122
        {QStringLiteral("sec_naming"), QStringLiteral("Nombres de archivo")},  // 123
        {QStringLiteral("sec_system"), QStringLiteral("Sistema")},  // 124
        {QStringLiteral("zip_close_question"),
         QStringLiteral("Todavía se está escribiendo un archivo ZIP. ¿Cerrar de todos modos? La escritura se "
                        "detiene, no queda ningún ZIP a medias y los archivos convertidos se quedan donde están, sin "
                        "comprimir.")},  // 125
        {QStringLiteral("remove_file"), QStringLiteral("Quitar")},  // 126
        {QStringLiteral("watermark_settings"), QStringLiteral("Configuración de la marca de agua")},  // 127
        {QStringLiteral("output_folder_tip"),
         QStringLiteral("Una carpeta relativa como «out» se crea dentro de la carpeta de cada archivo.")},  // 128
        {QStringLiteral("show_preview"), QStringLiteral("Mostrar vista previa")},  // 129
        {QStringLiteral("move_up"), QStringLiteral("Subir")},  // 130
        {QStringLiteral("move_down"), QStringLiteral("Bajar")},  // 131
        {QStringLiteral("drag_to_reorder"), QStringLiteral("Arrastrar para reordenar")},  // 132
        {QStringLiteral("invalid_fps"),
         QStringLiteral("Introduzca una velocidad de fotogramas mayor que 0 y de hasta 1001000, por ejemplo 30, 29.97 "
                        "o 30000/1001.")},  // 133
        {QStringLiteral("invalid_time"), QStringLiteral("Introduzca un tiempo como 90, 01:30 o 00:01:30.5.")},  // 134
        {QStringLiteral("end_before_start"), QStringLiteral("El final debe ser posterior al inicio.")},  // 135
        {QStringLiteral("wm_preview"), QStringLiteral("Vista previa")},  // 136
        {QStringLiteral("check_logs"), QStringLiteral("Revise los registros.")},  // 137
        {QStringLiteral("open_folder_failed"), QStringLiteral("No se pudo abrir la carpeta")},  // 138
        {QStringLiteral("files_are_in"), QStringLiteral("Sus archivos están en {path}")},  // 139
        {QStringLiteral("tasks_done_one"), QStringLiteral("{n} tarea completada")},  // 140
        {QStringLiteral("tasks_done_other"), QStringLiteral("{n} tareas completadas")},  // 140
        {QStringLiteral("tasks_failed_one"), QStringLiteral("{n} tarea falló")},  // 141
        {QStringLiteral("tasks_failed_other"), QStringLiteral("{n} tareas fallaron")},  // 141
        {QStringLiteral("tasks_cancelled_one"), QStringLiteral("{n} tarea cancelada")},  // 142
        {QStringLiteral("tasks_cancelled_other"), QStringLiteral("{n} tareas canceladas")},  // 142
        {QStringLiteral("save_as_preset"), QStringLiteral("Guardar como preajuste…")},  // 143
        {QStringLiteral("preset_label"), QStringLiteral("Preajuste:")},  // 144
        {QStringLiteral("preset_none"), QStringLiteral("Elija un preajuste")},  // 145
        {QStringLiteral("preset_name"), QStringLiteral("Nombre del preajuste:")},  // 146
        {QStringLiteral("preset_name_empty"), QStringLiteral("Escriba un nombre para el preajuste.")},  // 147
        {QStringLiteral("preset_name_built_in"),
         QStringLiteral("Un preajuste integrado ya tiene este nombre. Elija otro.")},  // 148
        {QStringLiteral("preset_name_taken"), QStringLiteral("Otro preajuste ya tiene este nombre.")},  // 149
        {QStringLiteral("preset_replace_question"),
         QStringLiteral("Ya existe un preajuste llamado «{name}». ¿Desea reemplazarlo?")},  // 150
        {QStringLiteral("preset_saved"), QStringLiteral("Preajuste «{name}» guardado.")},  // 151
        {QStringLiteral("menu_presets"), QStringLiteral("Preajustes")},  // 152
        {QStringLiteral("apply_preset_row"), QStringLiteral("Aplicar a la fila seleccionada")},  // 153
        {QStringLiteral("apply_preset_kind"), QStringLiteral("Aplicar a todas las filas de su tipo")},  // 154
        {QStringLiteral("manage_presets"), QStringLiteral("Administrar preajustes")},  // 155
        {QStringLiteral("preset_built_in_entry"), QStringLiteral("{name} (integrado)")},  // 156
        {QStringLiteral("rename_preset"), QStringLiteral("Cambiar nombre…")},  // 157
        {QStringLiteral("delete_preset"), QStringLiteral("Eliminar")},  // 158
        {QStringLiteral("preset_delete_question"), QStringLiteral("¿Desea eliminar el preajuste «{name}»?")},  // 159
        {QStringLiteral("close"), QStringLiteral("Cerrar")},  // 160
        {QStringLiteral("presets_damaged"),
         QStringLiteral("Algunos preajustes guardados están dañados y se omitieron.")},  // 161
        {QStringLiteral("preset_applied"), QStringLiteral("Preajuste «{name}» aplicado.")},  // 162
        {QStringLiteral("preset_no_rows"),
         QStringLiteral("Ninguna fila de la lista se ajusta a este preajuste.")},  // 163
        {QStringLiteral("preset_web_video"), QStringLiteral("Vídeo web (MP4, 720p)")},  // 164
        {QStringLiteral("preset_podcast"), QStringLiteral("Pódcast (MP3, 96 kbit/s)")},  // 165
        {QStringLiteral("preset_email_picture"), QStringLiteral("Imagen para correo (JPG, 1280×720)")},  // 166
        {QStringLiteral("preset_lossless_audio"), QStringLiteral("Audio sin pérdida (FLAC)")},  // 167
        {QStringLiteral("close_jobs_question"),
         QStringLiteral("Todavía hay conversiones en curso. ¿Detenerlas y cerrar, o dejar que terminen en segundo "
                        "plano? Al detenerlas se eliminan los archivos sin terminar.")},  // 168
        {QStringLiteral("close_zip_question"),
         QStringLiteral("Todavía se está escribiendo un archivo ZIP. ¿Detenerlo y cerrar, o dejar que termine en "
                        "segundo plano? Al detenerlo no queda ningún ZIP a medias y los archivos convertidos se quedan "
                        "donde están, sin comprimir.")},  // 169
        {QStringLiteral("close_jobs_zip_question"),
         QStringLiteral("Todavía hay conversiones en curso y se está escribiendo un archivo ZIP. ¿Detener todo y "
                        "cerrar, o dejar que terminen en segundo plano? Al detenerlo se eliminan los archivos sin "
                        "terminar y no queda ningún ZIP a medias.")},  // 170
        {QStringLiteral("close_stop"), QStringLiteral("Detener y cerrar")},  // 171
        {QStringLiteral("close_finish"), QStringLiteral("Terminar en segundo plano")},  // 172
        {QStringLiteral("close_keep"), QStringLiteral("Mantener la ventana abierta")},  // 173
        {QStringLiteral("retry_failed"), QStringLiteral("Reintentar fallidos")},  // 174
        {QStringLiteral("restore_offer"),
         QStringLiteral("Velmora no se cerró correctamente la última vez. ¿Restaurar la lista con la que estaba "
                        "trabajando?")},  // 175
        {QStringLiteral("restore"), QStringLiteral("Restaurar")},  // 176
        {QStringLiteral("files_left_out_one"), QStringLiteral("Se omitió {n} archivo que ya no existe.")},  // 177
        {QStringLiteral("files_left_out_other"),
         QStringLiteral("Se omitieron {n} archivos que ya no existen.")},  // 177
        {QStringLiteral("already_compact"), QStringLiteral("Ya compacto: original conservado")},  // 178
        {QStringLiteral("saved_size"), QStringLiteral("Se ahorraron {size}.")},  // 179
    };
    // The returned reference points at the static, so it stays valid from the first call until
    // static destruction at program exit. Callers may keep it without copying. A key missing from
    // the table is simply absent: QHash::value and const operator[] then give an empty QString
    // rather than failing. Several keys share one text here: browse, browse_image and
    // browse_output all read Examinar, and change_cover and cover_mode are identical. A text
    // therefore cannot be mapped back to a single key. Replacing {n} in files_ready with 3 would
    // give "3 archivo(s) listo(s)". With 1, tasks_done_one would read "1 tarea completada".
    return texts;
}

}  // namespace velmora::catalogue
