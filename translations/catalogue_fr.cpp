/*
 * Builds the French text table, a lookup from fixed key strings to the words the program shows for
 * them. The table is kept in one hash that is filled on the first call and then returned by
 * reference on every call. Brace markers such as {path}, {err}, {n}, {ok}, {fail}, {name}, {e} and
 * {size} stay in the texts untouched, because the table does no substitution. Wording that depends
 * on a count comes in _one and _other key pairs that share one trailing number, so the numbering
 * tracks concepts rather than entries. The hash is const and never changes once built.
 */
#include "translations/catalogue.h"

namespace velmora::catalogue {

// French: every key of the English table, in catalogue order.
const QHash<QString, QString> &french()
{
    // Because texts is a function-local static, its initializer runs only on the first call. The
    // language makes simultaneous first callers wait for it, so every caller sees the whole table.
    // QStringLiteral builds the QString data when the program is compiled, so no text is converted
    // while the hash is filled. Accented capitals such as É and À, the « » quotes, × and … come
    // out right only when this source is compiled as UTF-8. The hash does not keep the order
    // written here, so iteration may return keys in any order. A key written twice would be
    // inserted twice, and the later text would replace the earlier one.
    static const QHash<QString, QString> texts = {
        {QStringLiteral("window_title"), QStringLiteral("Velmora")},  // 1
        {QStringLiteral("select_file"), QStringLiteral("Sélectionner un fichier:")},  // 2
        {QStringLiteral("no_file"), QStringLiteral("Aucun fichier sélectionné...")},  // 3
        {QStringLiteral("browse"), QStringLiteral("Parcourir")},  // 4
        {QStringLiteral("target_format"), QStringLiteral("Format cible:")},  // 5
        {QStringLiteral("size"), QStringLiteral("Taille:")},  // 6
        {QStringLiteral("convert"), QStringLiteral("Convertir")},  // 7
        {QStringLiteral("converting"), QStringLiteral("Conversion en cours...")},  // 8
        {QStringLiteral("log_ph"), QStringLiteral("Les journaux de conversion s'afficheront ici...")},  // 9
        {QStringLiteral("menu_theme"), QStringLiteral("Thème")},  // 10
        {QStringLiteral("theme_dark"), QStringLiteral("Sombre")},  // 11
        {QStringLiteral("theme_light"), QStringLiteral("Clair")},  // 12
        {QStringLiteral("theme_auto"), QStringLiteral("Automatique (système)")},  // 13
        {QStringLiteral("menu_language"), QStringLiteral("Langue")},  // 14
        {QStringLiteral("err_no_file"), QStringLiteral("Veuillez d'abord sélectionner un fichier valide.")},  // 15
        {QStringLiteral("err_no_custom_bg"),
         QStringLiteral("Veuillez sélectionner une image d'arrière-plan personnalisée.")},  // 16
        {QStringLiteral("success_title"), QStringLiteral("Succès")},  // 17
        {QStringLiteral("success_msg"),
         QStringLiteral("Fichier converti avec succès et enregistré dans:\n{path}")},  // 18
        {QStringLiteral("error_title"), QStringLiteral("Erreur")},  // 19
        {QStringLiteral("error_msg"), QStringLiteral("Échec de la conversion:\n{err}")},  // 20
        {QStringLiteral("preview_ph"), QStringLiteral("Aucun aperçu")},  // 21
        {QStringLiteral("bg_color"), QStringLiteral("Couleur de fond:")},  // 22
        {QStringLiteral("audio_bg_mode"), QStringLiteral("Arrière-plan de la vidéo:")},  // 23
        {QStringLiteral("album_art"), QStringLiteral("Pochette de l'album")},  // 24
        {QStringLiteral("custom_image"), QStringLiteral("Image/GIF personnalisé")},  // 25
        {QStringLiteral("browse_image"), QStringLiteral("Parcourir")},  // 26
        {QStringLiteral("open_folder"), QStringLiteral("Ouvrir le dossier")},  // 27
        {QStringLiteral("output_dir"), QStringLiteral("Dossier de sortie:")},  // 28
        {QStringLiteral("output_dir_ph"), QStringLiteral("Même dossier que chaque fichier source...")},  // 29
        {QStringLiteral("browse_output"), QStringLiteral("Parcourir")},  // 30
        {QStringLiteral("gif_frame"), QStringLiteral("Image du GIF:")},  // 31
        {QStringLiteral("bitrate"), QStringLiteral("Débit binaire:")},  // 32
        {QStringLiteral("resolution"), QStringLiteral("Résolution:")},  // 33
        {QStringLiteral("change_cover"), QStringLiteral("Changer la pochette de l'album")},  // 34
        {QStringLiteral("cover_mode"), QStringLiteral("Changer la pochette de l'album")},  // 35
        {QStringLiteral("ok"), QStringLiteral("OK")},  // 36
        {QStringLiteral("add_files"), QStringLiteral("Ajouter des fichiers")},  // 37
        {QStringLiteral("add_folder"), QStringLiteral("Ajouter un dossier")},  // 38
        {QStringLiteral("convert_all"), QStringLiteral("Tout convertir")},  // 39
        {QStringLiteral("files_ready"), QStringLiteral("{n} fichier(s) prêt(s)")},  // 40
        {QStringLiteral("drop_files_here"),
         QStringLiteral("Déposez des fichiers ici ou cliquez sur « Ajouter des fichiers »")},  // 41
        {QStringLiteral("options"), QStringLiteral("Options")},  // 42
        {QStringLiteral("done"), QStringLiteral("Terminé")},  // 43
        {QStringLiteral("failed"), QStringLiteral("Échoué")},  // 44
        {QStringLiteral("converting_n"), QStringLiteral("Conversion de {n} fichier(s)...")},  // 45
        {QStringLiteral("all_done_n"), QStringLiteral("{ok} terminé(s), {fail} échoué(s)")},  // 46
        {QStringLiteral("clear_list"), QStringLiteral("Vider la liste")},  // 47
        {QStringLiteral("cancel"), QStringLiteral("Annuler")},  // 48
        {QStringLiteral("cancelled"), QStringLiteral("Annulé")},  // 49
        {QStringLiteral("custom_color"), QStringLiteral("Changer la couleur d'accentuation...")},  // 50
        {QStringLiteral("reset_color"), QStringLiteral("Rétablir la couleur du système")},  // 51
        {QStringLiteral("tab_convert"), QStringLiteral("Convertir")},  // 52
        {QStringLiteral("tab_compress"), QStringLiteral("Compresser")},  // 53
        {QStringLiteral("compress"), QStringLiteral("Compresser")},  // 54
        {QStringLiteral("compressing_n"), QStringLiteral("Compression de {n} fichier(s)...")},  // 55
        {QStringLiteral("compress_all"), QStringLiteral("Tout compresser")},  // 56
        {QStringLiteral("quality"), QStringLiteral("Qualité:")},  // 57
        {QStringLiteral("convert_and_zip"), QStringLiteral("Convertir et zipper")},  // 58
        {QStringLiteral("search_ph"), QStringLiteral("Rechercher des fichiers...")},  // 59
        {QStringLiteral("open_when_done"), QStringLiteral("Ouvrir le dossier une fois terminé")},  // 60
        {QStringLiteral("play_sound"), QStringLiteral("Émettre un son de notification")},  // 61
        {QStringLiteral("cancel_all"), QStringLiteral("Tout annuler")},  // 62
        {QStringLiteral("overwrite"), QStringLiteral("Écraser les fichiers existants")},  // 63
        {QStringLiteral("finished"), QStringLiteral("Terminé")},  // 64
        {QStringLiteral("all_tasks_done"), QStringLiteral("Toutes les tâches ont été effectuées avec succès.")},  // 65
        {QStringLiteral("some_tasks_failed"), QStringLiteral("{n} tâche(s) en échec. Consultez les journaux.")},  // 66
        {QStringLiteral("settings"), QStringLiteral("Paramètres")},  // 67
        {QStringLiteral("gpu_accel"), QStringLiteral("Activer l'accélération GPU")},  // 68
        {QStringLiteral("rename_pattern"), QStringLiteral("Modèle de renommage (ex. {name}_nouveau):")},  // 69
        {QStringLiteral("register_context"), QStringLiteral("Ajouter au menu contextuel")},  // 70
        {QStringLiteral("unregister_context"), QStringLiteral("Retirer du menu contextuel")},  // 71
        {QStringLiteral("gpu_encoder"), QStringLiteral("Encodeur GPU préféré:")},  // 72
        {QStringLiteral("check_ffmpeg"), QStringLiteral("Vérifier l'installation de FFmpeg")},  // 73
        {QStringLiteral("ffmpeg_ok"), QStringLiteral("FFmpeg est installé et fonctionne.")},  // 74
        {QStringLiteral("ffmpeg_err"), QStringLiteral("FFmpeg INTROUVABLE!")},  // 75
        {QStringLiteral("sort"), QStringLiteral("Trier")},  // 76
        {QStringLiteral("show_log"), QStringLiteral("Afficher le journal des erreurs")},  // 77
        {QStringLiteral("trim"), QStringLiteral("Découper la vidéo (facultatif):")},  // 78
        {QStringLiteral("start_time"), QStringLiteral("Début (00:00:00):")},  // 79
        {QStringLiteral("end_time"), QStringLiteral("Fin (00:00:00):")},  // 80
        {QStringLiteral("tab_join"), QStringLiteral("Fusionner")},  // 81
        {QStringLiteral("joining"), QStringLiteral("Fusion en cours...")},  // 82
        {QStringLiteral("join_all"), QStringLiteral("Tout fusionner")},  // 83
        {QStringLiteral("media_info"), QStringLiteral("Informations sur le média")},  // 84
        {QStringLiteral("codec"), QStringLiteral("Codec:")},  // 85
        {QStringLiteral("frame_rate"), QStringLiteral("Fréquence d'images:")},  // 86
        {QStringLiteral("volume"), QStringLiteral("Volume:")},  // 87
        {QStringLiteral("watermark"), QStringLiteral("Texte du filigrane:")},  // 88
        {QStringLiteral("err_ffmpeg"), QStringLiteral("Erreur FFmpeg: {e}")},  // 89
        {QStringLiteral("all_tasks_finished"),
         QStringLiteral("Toutes les tâches se sont terminées avec succès!")},  // 90
        {QStringLiteral("tasks_finished_with_errors"), QStringLiteral("Tâches terminées avec des erreurs.")},  // 91
        {QStringLiteral("etr"), QStringLiteral("Restant:")},  // 92
        {QStringLiteral("etr_ph"), QStringLiteral("Calcul en cours...")},  // 93
        {QStringLiteral("wm_size"), QStringLiteral("Taille de police:")},  // 94
        {QStringLiteral("wm_opacity"), QStringLiteral("Opacité:")},  // 95
        {QStringLiteral("wm_font"), QStringLiteral("Police:")},  // 96
        {QStringLiteral("apply_to_all_tip"),
         QStringLiteral("Appliquer les paramètres du premier fichier à tous les fichiers")},  // 97
        {QStringLiteral("auto_shutdown"), QStringLiteral("Éteindre l'ordinateur à la fin")},  // 98
        {QStringLiteral("finish_action"), QStringLiteral("À la fin:")},  // 99
        {QStringLiteral("action_none"), QStringLiteral("Ne rien faire")},  // 100
        {QStringLiteral("action_open"), QStringLiteral("Ouvrir le dossier")},  // 101
        {QStringLiteral("action_sleep"), QStringLiteral("Mise en veille")},  // 102
        {QStringLiteral("action_shutdown"), QStringLiteral("Éteindre")},  // 103
        {QStringLiteral("export_logs"), QStringLiteral("Exporter les journaux d'erreurs")},  // 104
        {QStringLiteral("logs_exported"), QStringLiteral("Journaux exportés vers {path}")},  // 105
        {QStringLiteral("apply_to_all_done"), QStringLiteral("Paramètres appliqués à tous les fichiers.")},  // 106
        {QStringLiteral("fps"), QStringLiteral("Images/s (facultatif):")},  // 107
        {QStringLiteral("stream_audio"), QStringLiteral("Piste audio:")},  // 108
        {QStringLiteral("stream_sub"), QStringLiteral("Piste de sous-titres:")},  // 109
        {QStringLiteral("sort_name"), QStringLiteral("Nom (A-Z)")},  // 110
        {QStringLiteral("sort_size"), QStringLiteral("Taille")},  // 111
        {QStringLiteral("sort_status"), QStringLiteral("État")},  // 112
        {QStringLiteral("tab_split"), QStringLiteral("Diviser")},  // 113
        {QStringLiteral("split"), QStringLiteral("Diviser")},  // 114
        {QStringLiteral("splitting"), QStringLiteral("Division en cours...")},  // 115
        {QStringLiteral("split_all"), QStringLiteral("Tout diviser")},  // 116
        {QStringLiteral("video_fmt"), QStringLiteral("Format vidéo:")},  // 117
        {QStringLiteral("audio_fmt"), QStringLiteral("Format audio:")},  // 118
        {QStringLiteral("rename_hint"), QStringLiteral("Balises: {name}, {res}, {size}, {date}, {length}")},  // 119
        {QStringLiteral("warning"), QStringLiteral("Avertissement")},  // 120
        {QStringLiteral("sec_general"), QStringLiteral("Général")},  // 121
        {QStringLiteral("sec_encoding"), QStringLiteral("Encodage")},  // 122
        {QStringLiteral("sec_naming"), QStringLiteral("Nommage des fichiers")},  // 123
        {QStringLiteral("sec_system"), QStringLiteral("Système")},  // 124
        {QStringLiteral("zip_close_question"),
         QStringLiteral("Une archive ZIP est encore en cours d'écriture. Fermer quand même? L'écriture s'arrête, "
                        "aucune archive incomplète n'est conservée et les fichiers convertis restent là où ils sont, "
                        "sans être archivés.")},  // 125
        {QStringLiteral("remove_file"), QStringLiteral("Retirer")},  // 126
        {QStringLiteral("watermark_settings"), QStringLiteral("Paramètres du filigrane")},  // 127
        {QStringLiteral("output_folder_tip"),
         QStringLiteral("Un dossier relatif comme « out » est créé dans le dossier de chaque fichier.")},  // 128
        {QStringLiteral("show_preview"), QStringLiteral("Afficher l'aperçu")},  // 129
        {QStringLiteral("move_up"), QStringLiteral("Monter")},  // 130
        {QStringLiteral("move_down"), QStringLiteral("Descendre")},  // 131
        {QStringLiteral("drag_to_reorder"), QStringLiteral("Glisser pour réordonner")},  // 132
        {QStringLiteral("invalid_fps"),
         QStringLiteral("Saisissez une fréquence d'images supérieure à 0 et d'au plus 1001000, par exemple 30, 29.97 "
                        "ou 30000/1001.")},  // 133
        {QStringLiteral("invalid_time"), QStringLiteral("Saisissez un temps tel que 90, 01:30 ou 00:01:30.5.")},  // 134
        {QStringLiteral("end_before_start"), QStringLiteral("La fin doit être postérieure au début.")},  // 135
        {QStringLiteral("wm_preview"), QStringLiteral("Aperçu")},  // 136
        {QStringLiteral("check_logs"), QStringLiteral("Consultez les journaux.")},  // 137
        {QStringLiteral("open_folder_failed"), QStringLiteral("Impossible d'ouvrir le dossier")},  // 138
        {QStringLiteral("files_are_in"), QStringLiteral("Vos fichiers se trouvent dans {path}")},  // 139
        {QStringLiteral("tasks_done_one"), QStringLiteral("{n} tâche terminée")},  // 140
        {QStringLiteral("tasks_done_other"), QStringLiteral("{n} tâches terminées")},  // 140
        {QStringLiteral("tasks_failed_one"), QStringLiteral("{n} tâche a échoué")},  // 141
        {QStringLiteral("tasks_failed_other"), QStringLiteral("{n} tâches ont échoué")},  // 141
        {QStringLiteral("tasks_cancelled_one"), QStringLiteral("{n} tâche annulée")},  // 142
        {QStringLiteral("tasks_cancelled_other"), QStringLiteral("{n} tâches annulées")},  // 142
        {QStringLiteral("save_as_preset"), QStringLiteral("Enregistrer comme préréglage…")},  // 143
        {QStringLiteral("preset_label"), QStringLiteral("Préréglage:")},  // 144
        {QStringLiteral("preset_none"), QStringLiteral("Choisir un préréglage")},  // 145
        {QStringLiteral("preset_name"), QStringLiteral("Nom du préréglage:")},  // 146
        {QStringLiteral("preset_name_empty"), QStringLiteral("Saisissez un nom pour le préréglage.")},  // 147
        {QStringLiteral("preset_name_built_in"),
         QStringLiteral("Un préréglage intégré porte déjà ce nom. Choisissez-en un autre.")},  // 148
        {QStringLiteral("preset_name_taken"), QStringLiteral("Un autre préréglage porte déjà ce nom.")},  // 149
        {QStringLiteral("preset_replace_question"),
         QStringLiteral("Un préréglage nommé « {name} » existe déjà. Le remplacer ?")},  // 150
        {QStringLiteral("preset_saved"), QStringLiteral("Préréglage « {name} » enregistré.")},  // 151
        {QStringLiteral("menu_presets"), QStringLiteral("Préréglages")},  // 152
        {QStringLiteral("apply_preset_row"), QStringLiteral("Appliquer à la ligne sélectionnée")},  // 153
        {QStringLiteral("apply_preset_kind"), QStringLiteral("Appliquer à toutes les lignes de ce type")},  // 154
        {QStringLiteral("manage_presets"), QStringLiteral("Gérer les préréglages")},  // 155
        {QStringLiteral("preset_built_in_entry"), QStringLiteral("{name} (intégré)")},  // 156
        {QStringLiteral("rename_preset"), QStringLiteral("Renommer…")},  // 157
        {QStringLiteral("delete_preset"), QStringLiteral("Supprimer")},  // 158
        {QStringLiteral("preset_delete_question"), QStringLiteral("Supprimer le préréglage « {name} » ?")},  // 159
        {QStringLiteral("close"), QStringLiteral("Fermer")},  // 160
        {QStringLiteral("presets_damaged"),
         QStringLiteral("Certains préréglages enregistrés sont endommagés et ont été ignorés.")},  // 161
        {QStringLiteral("preset_applied"), QStringLiteral("Préréglage « {name} » appliqué.")},  // 162
        {QStringLiteral("preset_no_rows"),
         QStringLiteral("Aucune ligne de la liste ne convient à ce préréglage.")},  // 163
        {QStringLiteral("preset_web_video"), QStringLiteral("Vidéo web (MP4, 720p)")},  // 164
        {QStringLiteral("preset_podcast"), QStringLiteral("Podcast (MP3, 96 kbit/s)")},  // 165
        {QStringLiteral("preset_email_picture"), QStringLiteral("Image pour e-mail (JPG, 1280×720)")},  // 166
        {QStringLiteral("preset_lossless_audio"), QStringLiteral("Audio sans perte (FLAC)")},  // 167
        {QStringLiteral("close_jobs_question"),
         QStringLiteral("Des conversions sont encore en cours. Les arrêter et fermer, ou les laisser se terminer en "
                        "arrière-plan? L'arrêt supprime les fichiers inachevés.")},  // 168
        {QStringLiteral("close_zip_question"),
         QStringLiteral("Une archive ZIP est encore en cours d'écriture. L'arrêter et fermer, ou la laisser se "
                        "terminer en arrière-plan? L'arrêt ne laisse aucune archive incomplète et les fichiers "
                        "convertis restent là où ils sont, sans être archivés.")},  // 169
        {QStringLiteral("close_jobs_zip_question"),
         QStringLiteral("Des conversions sont encore en cours et une archive ZIP est en cours d'écriture. Tout arrêter "
                        "et fermer, ou laisser terminer en arrière-plan? L'arrêt supprime les fichiers inachevés et ne "
                        "laisse aucune archive incomplète.")},  // 170
        {QStringLiteral("close_stop"), QStringLiteral("Arrêter et fermer")},  // 171
        {QStringLiteral("close_finish"), QStringLiteral("Terminer en arrière-plan")},  // 172
        {QStringLiteral("close_keep"), QStringLiteral("Garder la fenêtre ouverte")},  // 173
        {QStringLiteral("retry_failed"), QStringLiteral("Relancer les échecs")},  // 174
        {QStringLiteral("restore_offer"),
         QStringLiteral("Velmora ne s'est pas fermé normalement la dernière fois. Restaurer la liste sur laquelle vous "
                        "travailliez?")},  // 175
        {QStringLiteral("restore"), QStringLiteral("Restaurer")},  // 176
        {QStringLiteral("files_left_out_one"), QStringLiteral("{n} fichier introuvable ignoré.")},  // 177
        {QStringLiteral("files_left_out_other"), QStringLiteral("{n} fichiers introuvables ignorés.")},  // 177
        {QStringLiteral("already_compact"), QStringLiteral("Déjà compact: original conservé")},  // 178
        {QStringLiteral("saved_size"), QStringLiteral("{size} économisés.")},  // 179
    };
    // The reference stays valid from the first call until static objects are destroyed at exit, so
    // callers can hold it instead of copying the hash. A key not in the table is simply absent:
    // QHash::value and const operator[] return an empty QString for it. Different keys can share a
    // text: done and finished both read Terminé, browse, browse_image and browse_output all read
    // Parcourir, and change_cover equals cover_mode. A text thus cannot be traced back to one key.
    // Replacing {n} in tasks_failed_other with 4 would give "4 tâches ont échoué". With 1,
    // tasks_failed_one would give "1 tâche a échoué".
    return texts;
}

}  // namespace velmora::catalogue
