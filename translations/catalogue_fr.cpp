#include "translations/catalogue.h"

namespace velmora::catalogue {

// French: the first 57 keys; the rest fall back to English.
const QHash<QString, QString> &french()
{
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
        {QStringLiteral("output_folder_tip"),
         QStringLiteral("Un dossier relatif comme « out » est créé dans le dossier de chaque fichier.")},  // 128
    };
    return texts;
}

}  // namespace velmora::catalogue
