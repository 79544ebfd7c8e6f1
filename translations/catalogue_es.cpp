#include "translations/catalogue.h"

namespace velmora::catalogue {

// Spanish: the first 57 keys; the rest fall back to English.
const QHash<QString, QString> &spanish()
{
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
        {QStringLiteral("output_folder_tip"),
         QStringLiteral("Una carpeta relativa como «out» se crea dentro de la carpeta de cada archivo.")},  // 128
    };
    return texts;
}

}  // namespace velmora::catalogue
