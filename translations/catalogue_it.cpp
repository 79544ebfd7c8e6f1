/*
 * Supplies the Italian interface texts as one lookup table that maps stable ASCII keys to
 * translated strings. The table is built once and then handed out by reference. Each entry's
 * trailing number gives its position in the catalogue, and plural variants share a number. Counted
 * messages such as tasks_done, tasks_failed, tasks_cancelled and files_left_out come in two forms,
 * with the suffixes _one and _other. Brace tokens such as {n}, {path}, {err}, {ok}, {fail},
 * {name}, {size} and {e} are stored verbatim, spelled the same way as in the Russian table.
 */
#include "translations/catalogue.h"

namespace velmora::catalogue {

// Italian: every key of the English table, in catalogue order.
const QHash<QString, QString> &italian()
{
    // The function-local static is built on the first call only, and C++ makes that first
    // initialization thread-safe. Later calls reuse the same object. QStringLiteral builds each
    // string's data at compile time, so filling the table needs no runtime text conversion. QHash
    // does not keep insertion order, so the catalogue order exists only in this source and is lost
    // when the table is iterated. If a key were written twice, the hash would keep a single value
    // for it. Escaped quotes (\") and line breaks (\n) become part of the stored text.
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
        {QStringLiteral("convert_and_zip"), QStringLiteral("Converti e comprimi in ZIP")},  // 58
        {QStringLiteral("search_ph"), QStringLiteral("Cerca file...")},  // 59
        {QStringLiteral("open_when_done"), QStringLiteral("Apri la cartella al termine")},  // 60
        {QStringLiteral("play_sound"), QStringLiteral("Riproduci un suono di notifica")},  // 61
        {QStringLiteral("cancel_all"), QStringLiteral("Annulla tutto")},  // 62
        {QStringLiteral("overwrite"), QStringLiteral("Sovrascrivi i file esistenti")},  // 63
        {QStringLiteral("finished"), QStringLiteral("Completato")},  // 64
        {QStringLiteral("all_tasks_done"),
         QStringLiteral("Tutte le attività sono state completate correttamente.")},  // 65
        {QStringLiteral("some_tasks_failed"), QStringLiteral("Attività non riuscite: {n}. Controlla i log.")},  // 66
        {QStringLiteral("settings"), QStringLiteral("Impostazioni")},  // 67
        {QStringLiteral("gpu_accel"), QStringLiteral("Abilita l'accelerazione GPU")},  // 68
        {QStringLiteral("rename_pattern"), QStringLiteral("Schema di rinomina (es. {name}_nuovo):")},  // 69
        {QStringLiteral("register_context"), QStringLiteral("Aggiungi al menu contestuale")},  // 70
        {QStringLiteral("unregister_context"), QStringLiteral("Rimuovi dal menu contestuale")},  // 71
        {QStringLiteral("gpu_encoder"), QStringLiteral("Encoder GPU preferito:")},  // 72
        {QStringLiteral("check_ffmpeg"), QStringLiteral("Verifica l'installazione di FFmpeg")},  // 73
        {QStringLiteral("ffmpeg_ok"), QStringLiteral("FFmpeg trovato e funzionante.")},  // 74
        {QStringLiteral("ffmpeg_err"), QStringLiteral("FFmpeg NON trovato!")},  // 75
        {QStringLiteral("sort"), QStringLiteral("Ordina")},  // 76
        {QStringLiteral("show_log"), QStringLiteral("Visualizza log degli errori")},  // 77
        {QStringLiteral("trim"), QStringLiteral("Taglia video (facoltativo):")},  // 78
        {QStringLiteral("start_time"), QStringLiteral("Inizio (00:00:00):")},  // 79
        {QStringLiteral("end_time"), QStringLiteral("Fine (00:00:00):")},  // 80
        {QStringLiteral("tab_join"), QStringLiteral("Unisci")},  // 81
        {QStringLiteral("joining"), QStringLiteral("Unione in corso...")},  // 82
        {QStringLiteral("join_all"), QStringLiteral("Unisci tutto")},  // 83
        {QStringLiteral("media_info"), QStringLiteral("Informazioni sul file")},  // 84
        {QStringLiteral("codec"), QStringLiteral("Codec:")},  // 85
        {QStringLiteral("frame_rate"), QStringLiteral("Frequenza fotogrammi:")},  // 86
        {QStringLiteral("volume"), QStringLiteral("Volume:")},  // 87
        {QStringLiteral("watermark"), QStringLiteral("Filigrana:")},  // 88
        {QStringLiteral("err_ffmpeg"), QStringLiteral("Errore FFmpeg: {e}")},  // 89
        {QStringLiteral("all_tasks_finished"),
         QStringLiteral("Tutte le attività sono terminate correttamente!")},  // 90
        {QStringLiteral("tasks_finished_with_errors"), QStringLiteral("Attività terminate con alcuni errori.")},  // 91
        {QStringLiteral("etr"), QStringLiteral("Rimanente:")},  // 92
        {QStringLiteral("etr_ph"), QStringLiteral("Calcolo in corso...")},  // 93
        {QStringLiteral("wm_size"), QStringLiteral("Dimensione carattere:")},  // 94
        {QStringLiteral("wm_opacity"), QStringLiteral("Opacità:")},  // 95
        {QStringLiteral("wm_font"), QStringLiteral("Carattere:")},  // 96
        {QStringLiteral("apply_to_all_tip"),
         QStringLiteral("Applica le impostazioni del primo file a tutti i file")},  // 97
        {QStringLiteral("auto_shutdown"), QStringLiteral("Spegni il PC al termine")},  // 98
        {QStringLiteral("finish_action"), QStringLiteral("Al termine:")},  // 99
        {QStringLiteral("action_none"), QStringLiteral("Non fare nulla")},  // 100
        {QStringLiteral("action_open"), QStringLiteral("Apri cartella")},  // 101
        {QStringLiteral("action_sleep"), QStringLiteral("Sospendi")},  // 102
        {QStringLiteral("action_shutdown"), QStringLiteral("Spegni")},  // 103
        {QStringLiteral("export_logs"), QStringLiteral("Esporta log degli errori")},  // 104
        {QStringLiteral("logs_exported"), QStringLiteral("Log esportati in {path}")},  // 105
        {QStringLiteral("apply_to_all_done"), QStringLiteral("Impostazioni applicate a tutti i file.")},  // 106
        {QStringLiteral("fps"), QStringLiteral("FPS (facoltativo):")},  // 107
        {QStringLiteral("stream_audio"), QStringLiteral("Traccia audio:")},  // 108
        {QStringLiteral("stream_sub"), QStringLiteral("Traccia sottotitoli:")},  // 109
        {QStringLiteral("sort_name"), QStringLiteral("Nome (A-Z)")},  // 110
        {QStringLiteral("sort_size"), QStringLiteral("Grandezza")},  // 111
        {QStringLiteral("sort_status"), QStringLiteral("Stato")},  // 112
        {QStringLiteral("tab_split"), QStringLiteral("Dividi")},  // 113
        {QStringLiteral("split"), QStringLiteral("Dividi")},  // 114
        {QStringLiteral("splitting"), QStringLiteral("Divisione in corso...")},  // 115
        {QStringLiteral("split_all"), QStringLiteral("Dividi tutto")},  // 116
        {QStringLiteral("video_fmt"), QStringLiteral("Formato video:")},  // 117
        {QStringLiteral("audio_fmt"), QStringLiteral("Formato audio:")},  // 118
        {QStringLiteral("rename_hint"), QStringLiteral("Tag: {name}, {res}, {size}, {date}, {length}")},  // 119
        {QStringLiteral("warning"), QStringLiteral("Avviso")},  // 120
        {QStringLiteral("sec_general"), QStringLiteral("Generale")},  // 121
        {QStringLiteral("sec_encoding"), QStringLiteral("Codifica")},  // 122
        {QStringLiteral("sec_naming"), QStringLiteral("Nomi dei file")},  // 123
        {QStringLiteral("sec_system"), QStringLiteral("Sistema")},  // 124
        {QStringLiteral("zip_close_question"),
         QStringLiteral("Un archivio ZIP è ancora in fase di scrittura. Chiudere comunque? La scrittura si "
                        "interrompe, non rimane alcun archivio parziale e i file convertiti restano dove sono, non "
                        "compressi.")},  // 125
        {QStringLiteral("remove_file"), QStringLiteral("Rimuovi")},  // 126
        {QStringLiteral("watermark_settings"), QStringLiteral("Impostazioni filigrana")},  // 127
        {QStringLiteral("output_folder_tip"),
         QStringLiteral("Una cartella relativa come \"out\" viene creata nella cartella di ciascun file.")},  // 128
        {QStringLiteral("show_preview"), QStringLiteral("Mostra anteprima")},  // 129
        {QStringLiteral("move_up"), QStringLiteral("Sposta su")},  // 130
        {QStringLiteral("move_down"), QStringLiteral("Sposta giù")},  // 131
        {QStringLiteral("drag_to_reorder"), QStringLiteral("Trascina per riordinare")},  // 132
        {QStringLiteral("invalid_fps"),
         QStringLiteral("Inserisci una frequenza dei fotogrammi maggiore di 0 e fino a 1001000, ad esempio 30, 29.97 o "
                        "30000/1001.")},  // 133
        {QStringLiteral("invalid_time"), QStringLiteral("Inserisci un tempo come 90, 01:30 o 00:01:30.5.")},  // 134
        {QStringLiteral("end_before_start"), QStringLiteral("La fine deve essere successiva all'inizio.")},  // 135
        {QStringLiteral("wm_preview"), QStringLiteral("Anteprima")},  // 136
        {QStringLiteral("check_logs"), QStringLiteral("Controlla i log.")},  // 137
        {QStringLiteral("open_folder_failed"), QStringLiteral("Impossibile aprire la cartella")},  // 138
        {QStringLiteral("files_are_in"), QStringLiteral("I tuoi file si trovano in {path}")},  // 139
        {QStringLiteral("tasks_done_one"), QStringLiteral("{n} attività completata")},  // 140
        {QStringLiteral("tasks_done_other"), QStringLiteral("{n} attività completate")},  // 140
        {QStringLiteral("tasks_failed_one"), QStringLiteral("{n} attività non riuscita")},  // 141
        {QStringLiteral("tasks_failed_other"), QStringLiteral("{n} attività non riuscite")},  // 141
        {QStringLiteral("tasks_cancelled_one"), QStringLiteral("{n} attività annullata")},  // 142
        {QStringLiteral("tasks_cancelled_other"), QStringLiteral("{n} attività annullate")},  // 142
        {QStringLiteral("save_as_preset"), QStringLiteral("Salva come preset…")},  // 143
        {QStringLiteral("preset_label"), QStringLiteral("Preset:")},  // 144
        {QStringLiteral("preset_none"), QStringLiteral("Scegli un preset")},  // 145
        {QStringLiteral("preset_name"), QStringLiteral("Nome del preset:")},  // 146
        {QStringLiteral("preset_name_empty"), QStringLiteral("Inserisci un nome per il preset.")},  // 147
        {QStringLiteral("preset_name_built_in"),
         QStringLiteral("Questo nome appartiene a un preset integrato. Scegline un altro.")},  // 148
        {QStringLiteral("preset_name_taken"), QStringLiteral("Un altro preset ha già questo nome.")},  // 149
        {QStringLiteral("preset_replace_question"),
         QStringLiteral("Esiste già un preset chiamato \"{name}\". Sostituirlo?")},  // 150
        {QStringLiteral("preset_saved"), QStringLiteral("Preset \"{name}\" salvato.")},  // 151
        {QStringLiteral("menu_presets"), QStringLiteral("Preset")},  // 152
        {QStringLiteral("apply_preset_row"), QStringLiteral("Applica alla riga selezionata")},  // 153
        {QStringLiteral("apply_preset_kind"), QStringLiteral("Applica a tutte le righe del suo tipo")},  // 154
        {QStringLiteral("manage_presets"), QStringLiteral("Gestisci i preset")},  // 155
        {QStringLiteral("preset_built_in_entry"), QStringLiteral("{name} (integrato)")},  // 156
        {QStringLiteral("rename_preset"), QStringLiteral("Rinomina…")},  // 157
        {QStringLiteral("delete_preset"), QStringLiteral("Elimina")},  // 158
        {QStringLiteral("preset_delete_question"), QStringLiteral("Eliminare il preset \"{name}\"?")},  // 159
        {QStringLiteral("close"), QStringLiteral("Chiudi")},  // 160
        {QStringLiteral("presets_damaged"),
         QStringLiteral("Alcuni preset salvati sono danneggiati e sono stati ignorati.")},  // 161
        {QStringLiteral("preset_applied"), QStringLiteral("Preset \"{name}\" applicato.")},  // 162
        {QStringLiteral("preset_no_rows"),
         QStringLiteral("Nessuna riga dell'elenco è adatta a questo preset.")},  // 163
        {QStringLiteral("preset_web_video"), QStringLiteral("Video per il web (MP4, 720p)")},  // 164
        {QStringLiteral("preset_podcast"), QStringLiteral("Podcast (MP3, 96 kbit/s)")},  // 165
        {QStringLiteral("preset_email_picture"), QStringLiteral("Immagine per e-mail (JPG, 1280×720)")},  // 166
        {QStringLiteral("preset_lossless_audio"), QStringLiteral("Audio senza perdita (FLAC)")},  // 167
        {QStringLiteral("close_jobs_question"),
         QStringLiteral("Ci sono ancora conversioni in corso. Interromperle e chiudere, o lasciarle terminare in "
                        "background? L'interruzione elimina i file incompleti.")},  // 168
        {QStringLiteral("close_zip_question"),
         QStringLiteral("Un archivio ZIP è ancora in fase di scrittura. Interromperlo e chiudere, o lasciarlo "
                        "terminare in background? L'interruzione non lascia alcun archivio parziale e i file "
                        "convertiti restano dove sono, non compressi.")},  // 169
        {QStringLiteral("close_jobs_zip_question"),
         QStringLiteral("Ci sono ancora conversioni in corso e un archivio ZIP in fase di scrittura. Interrompere "
                        "tutto e chiudere, o lasciarli terminare in background? L'interruzione elimina i file "
                        "incompleti e non lascia alcun archivio parziale.")},  // 170
        {QStringLiteral("close_stop"), QStringLiteral("Interrompi e chiudi")},  // 171
        {QStringLiteral("close_finish"), QStringLiteral("Termina in background")},  // 172
        {QStringLiteral("close_keep"), QStringLiteral("Mantieni aperta la finestra")},  // 173
        {QStringLiteral("retry_failed"), QStringLiteral("Riprova non riusciti")},  // 174
        {QStringLiteral("restore_offer"),
         QStringLiteral("Velmora non si è chiuso correttamente l'ultima volta. Ripristinare l'elenco su cui stavi "
                        "lavorando?")},  // 175
        {QStringLiteral("restore"), QStringLiteral("Ripristina")},  // 176
        {QStringLiteral("files_left_out_one"), QStringLiteral("Escluso {n} file non più presente.")},  // 177
        {QStringLiteral("files_left_out_other"), QStringLiteral("Esclusi {n} file non più presenti.")},  // 177
        {QStringLiteral("already_compact"), QStringLiteral("Già compatto: mantenuto l'originale")},  // 178
        {QStringLiteral("saved_size"), QStringLiteral("Risparmiati {size}.")},  // 179
    };
    // The function returns a const reference to the static table rather than a copy. Every caller
    // therefore sees the same object, which lives until the program ends. A caller cannot change
    // the table through this reference.
    return texts;
}

}  // namespace velmora::catalogue
