#include "translations/catalogue.h"

namespace velmora::catalogue {

// Italian: the first 57 keys; the rest fall back to English.
const QHash<QString, QString> &italian()
{
    static const QHash<QString, QString> texts = {
        {QStringLiteral("window_title"), QStringLiteral("Velmora")},  // 1
        {QStringLiteral("select_file"), QStringLiteral("Seleziona file:")},  // 2
        {QStringLiteral("no_file"), QStringLiteral("Nessun file selezionato...")},  // 3
        {QStringLiteral("browse"), QStringLiteral("Sfoglia")},  // 4
        {QStringLiteral("target_format"), QStringLiteral("Formato di destinazione:")},  // 5
        {QStringLiteral("size"), QStringLiteral("Dimensione:")},  // 6
        {QStringLiteral("convert"), QStringLiteral("Converti")},  // 7
        {QStringLiteral("converting"), QStringLiteral("Conversione in corso...")},  // 8
        {QStringLiteral("log_ph"), QStringLiteral("I log di conversione appariranno qui...")},  // 9
        {QStringLiteral("menu_theme"), QStringLiteral("Tema")},  // 10
        {QStringLiteral("theme_dark"), QStringLiteral("Scuro")},  // 11
        {QStringLiteral("theme_light"), QStringLiteral("Chiaro")},  // 12
        {QStringLiteral("theme_auto"), QStringLiteral("Automatico (sistema)")},  // 13
        {QStringLiteral("menu_language"), QStringLiteral("Lingua")},  // 14
        {QStringLiteral("err_no_file"), QStringLiteral("Seleziona prima un file valido.")},  // 15
        {QStringLiteral("err_no_custom_bg"), QStringLiteral("Seleziona un'immagine di sfondo personalizzata.")},  // 16
        {QStringLiteral("success_title"), QStringLiteral("Operazione completata")},  // 17
        {QStringLiteral("success_msg"), QStringLiteral("File convertito correttamente e salvato in:\n{path}")},  // 18
        {QStringLiteral("error_title"), QStringLiteral("Errore")},  // 19
        {QStringLiteral("error_msg"), QStringLiteral("Conversione non riuscita:\n{err}")},  // 20
        {QStringLiteral("preview_ph"), QStringLiteral("Nessuna anteprima")},  // 21
        {QStringLiteral("bg_color"), QStringLiteral("Colore di sfondo:")},  // 22
        {QStringLiteral("audio_bg_mode"), QStringLiteral("Sfondo del video:")},  // 23
        {QStringLiteral("album_art"), QStringLiteral("Copertina dell'album")},  // 24
        {QStringLiteral("custom_image"), QStringLiteral("Immagine/GIF personalizzata")},  // 25
        {QStringLiteral("browse_image"), QStringLiteral("Sfoglia")},  // 26
        {QStringLiteral("open_folder"), QStringLiteral("Apri cartella")},  // 27
        {QStringLiteral("output_dir"), QStringLiteral("Cartella di destinazione:")},  // 28
        {QStringLiteral("output_dir_ph"), QStringLiteral("Stessa cartella di ogni file di origine...")},  // 29
        {QStringLiteral("browse_output"), QStringLiteral("Sfoglia")},  // 30
        {QStringLiteral("gif_frame"), QStringLiteral("Fotogramma GIF:")},  // 31
        {QStringLiteral("bitrate"), QStringLiteral("Bitrate:")},  // 32
        {QStringLiteral("resolution"), QStringLiteral("Risoluzione:")},  // 33
        {QStringLiteral("change_cover"), QStringLiteral("Cambia copertina dell'album")},  // 34
        {QStringLiteral("cover_mode"), QStringLiteral("Cambia copertina dell'album")},  // 35
        {QStringLiteral("ok"), QStringLiteral("OK")},  // 36
        {QStringLiteral("add_files"), QStringLiteral("Aggiungi file")},  // 37
        {QStringLiteral("add_folder"), QStringLiteral("Aggiungi cartella")},  // 38
        {QStringLiteral("convert_all"), QStringLiteral("Converti tutto")},  // 39
        {QStringLiteral("files_ready"), QStringLiteral("{n} file pronti")},  // 40
        {QStringLiteral("drop_files_here"),
         QStringLiteral("Trascina qui i file o fai clic su \"Aggiungi file\"")},  // 41
        {QStringLiteral("options"), QStringLiteral("Opzioni")},  // 42
        {QStringLiteral("done"), QStringLiteral("Fatto")},  // 43
        {QStringLiteral("failed"), QStringLiteral("Fallito")},  // 44
        {QStringLiteral("converting_n"), QStringLiteral("Conversione di {n} file...")},  // 45
        {QStringLiteral("all_done_n"), QStringLiteral("{ok} completati, {fail} non riusciti")},  // 46
        {QStringLiteral("clear_list"), QStringLiteral("Svuota elenco")},  // 47
        {QStringLiteral("cancel"), QStringLiteral("Annulla")},  // 48
        {QStringLiteral("cancelled"), QStringLiteral("Annullato")},  // 49
        {QStringLiteral("custom_color"), QStringLiteral("Cambia colore principale...")},  // 50
        {QStringLiteral("reset_color"), QStringLiteral("Ripristina colore di sistema")},  // 51
        {QStringLiteral("tab_convert"), QStringLiteral("Converti")},  // 52
        {QStringLiteral("tab_compress"), QStringLiteral("Comprimi")},  // 53
        {QStringLiteral("compress"), QStringLiteral("Comprimi")},  // 54
        {QStringLiteral("compressing_n"), QStringLiteral("Compressione di {n} file...")},  // 55
        {QStringLiteral("compress_all"), QStringLiteral("Comprimi tutto")},  // 56
        {QStringLiteral("quality"), QStringLiteral("Qualità:")},  // 57
        {QStringLiteral("output_folder_tip"),
         QStringLiteral("Una cartella relativa come «out» viene creata nella cartella di ciascun file.")},  // 128
    };
    return texts;
}

}  // namespace velmora::catalogue
