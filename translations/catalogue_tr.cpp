/*
 * Holds the Turkish text for each user-facing key as a lookup table built on the first call and
 * shared by later calls. Texts may carry placeholders in braces such as {n}, {path} or {name},
 * which translate fills in later from the values passed with the key. Counted messages appear only
 * under suffixed keys (_one and _other), so a bare key such as tasks_done is found through the
 * plural lookup in translate. In this table both forms of each counted message hold the same text,
 * so the count decides nothing for Turkish.
 */
#include "translations/catalogue.h"

namespace velmora::catalogue {

// Turkish: every key of the English table, in catalogue order.
const QHash<QString, QString> &turkish()
{
    // A function-local static, so the hash is built once, on the first call, and the language
    // guarantees that this happens once even if several threads call at the same time. The
    // trailing numbers pair each entry with its place in the catalogue, and the two plural forms
    // of one message share a number. Some texts contain braces that are not meant to be filled,
    // such as {name}_yeni in rename_pattern and the tag list in rename_hint. These pass through
    // unchanged unless a caller supplies a value with the same name.
    static const QHash<QString, QString> texts = {
        {QStringLiteral("window_title"), QStringLiteral("Velmora")},  // 1
        {QStringLiteral("select_file"), QStringLiteral("Dosya Seç:")},  // 2
        {QStringLiteral("no_file"), QStringLiteral("Dosya seçilmedi...")},  // 3
        {QStringLiteral("browse"), QStringLiteral("Gözat")},  // 4
        {QStringLiteral("target_format"), QStringLiteral("Hedef Biçim:")},  // 5
        {QStringLiteral("size"), QStringLiteral("Boyut:")},  // 6
        {QStringLiteral("convert"), QStringLiteral("Dönüştür")},  // 7
        {QStringLiteral("converting"), QStringLiteral("Dönüştürülüyor...")},  // 8
        {QStringLiteral("log_ph"), QStringLiteral("Dönüştürme günlükleri burada görünecek...")},  // 9
        {QStringLiteral("menu_theme"), QStringLiteral("Tema")},  // 10
        {QStringLiteral("theme_dark"), QStringLiteral("Koyu")},  // 11
        {QStringLiteral("theme_light"), QStringLiteral("Açık")},  // 12
        {QStringLiteral("theme_auto"), QStringLiteral("Otomatik (Sistem)")},  // 13
        {QStringLiteral("menu_language"), QStringLiteral("Dil")},  // 14
        {QStringLiteral("err_no_file"), QStringLiteral("Lütfen önce geçerli bir dosya seçin.")},  // 15
        {QStringLiteral("err_no_custom_bg"), QStringLiteral("Lütfen özel bir arka plan görseli seçin.")},  // 16
        {QStringLiteral("success_title"), QStringLiteral("Başarılı")},  // 17
        {QStringLiteral("success_msg"),
         QStringLiteral("Dosya başarıyla dönüştürüldü ve şuraya kaydedildi:\n{path}")},  // 18
        {QStringLiteral("error_title"), QStringLiteral("Hata")},  // 19
        {QStringLiteral("error_msg"), QStringLiteral("Dönüştürme başarısız oldu:\n{err}")},  // 20
        {QStringLiteral("preview_ph"), QStringLiteral("Önizleme Yok")},  // 21
        {QStringLiteral("bg_color"), QStringLiteral("Arka Plan Rengi:")},  // 22
        {QStringLiteral("audio_bg_mode"), QStringLiteral("Video Arka Planı:")},  // 23
        {QStringLiteral("album_art"), QStringLiteral("Albüm Kapağı")},  // 24
        {QStringLiteral("custom_image"), QStringLiteral("Özel Görsel/GIF")},  // 25
        {QStringLiteral("browse_image"), QStringLiteral("Gözat")},  // 26
        {QStringLiteral("open_folder"), QStringLiteral("Klasörü Aç")},  // 27
        {QStringLiteral("output_dir"), QStringLiteral("Çıktı Klasörü:")},  // 28
        {QStringLiteral("output_dir_ph"), QStringLiteral("Her giriş dosyasıyla aynı klasör...")},  // 29
        {QStringLiteral("browse_output"), QStringLiteral("Gözat")},  // 30
        {QStringLiteral("gif_frame"), QStringLiteral("GIF Karesi:")},  // 31
        {QStringLiteral("bitrate"), QStringLiteral("Bit Hızı:")},  // 32
        {QStringLiteral("resolution"), QStringLiteral("Çözünürlük:")},  // 33
        {QStringLiteral("change_cover"), QStringLiteral("Albüm Kapağını Değiştir")},  // 34
        {QStringLiteral("cover_mode"), QStringLiteral("Albüm Kapağını Değiştir")},  // 35
        {QStringLiteral("ok"), QStringLiteral("Tamam")},  // 36
        {QStringLiteral("add_files"), QStringLiteral("Dosya Ekle")},  // 37
        {QStringLiteral("add_folder"), QStringLiteral("Klasör Ekle")},  // 38
        {QStringLiteral("convert_all"), QStringLiteral("Tümünü Dönüştür")},  // 39
        {QStringLiteral("files_ready"), QStringLiteral("{n} dosya hazır")},  // 40
        {QStringLiteral("drop_files_here"),
         QStringLiteral("Dosyaları buraya bırakın ya da \"Dosya Ekle\" düğmesine tıklayın")},  // 41
        {QStringLiteral("options"), QStringLiteral("Seçenekler")},  // 42
        {QStringLiteral("done"), QStringLiteral("Tamamlandı")},  // 43
        {QStringLiteral("failed"), QStringLiteral("Başarısız")},  // 44
        {QStringLiteral("converting_n"), QStringLiteral("{n} dosya dönüştürülüyor...")},  // 45
        {QStringLiteral("all_done_n"), QStringLiteral("{ok} tamamlandı, {fail} başarısız")},  // 46
        {QStringLiteral("clear_list"), QStringLiteral("Listeyi Temizle")},  // 47
        {QStringLiteral("cancel"), QStringLiteral("İptal")},  // 48
        {QStringLiteral("cancelled"), QStringLiteral("İptal Edildi")},  // 49
        {QStringLiteral("custom_color"), QStringLiteral("Vurgu Rengini Değiştir...")},  // 50
        {QStringLiteral("reset_color"), QStringLiteral("Sistem Rengine Sıfırla")},  // 51
        {QStringLiteral("tab_convert"), QStringLiteral("Dönüştür")},  // 52
        {QStringLiteral("tab_compress"), QStringLiteral("Sıkıştır")},  // 53
        {QStringLiteral("compress"), QStringLiteral("Sıkıştır")},  // 54
        {QStringLiteral("compressing_n"), QStringLiteral("{n} dosya sıkıştırılıyor...")},  // 55
        {QStringLiteral("compress_all"), QStringLiteral("Tümünü Sıkıştır")},  // 56
        {QStringLiteral("quality"), QStringLiteral("Kalite:")},  // 57
        {QStringLiteral("convert_and_zip"), QStringLiteral("Dönüştür ve ZIP'le")},  // 58
        {QStringLiteral("search_ph"), QStringLiteral("Dosyalarda ara...")},  // 59
        {QStringLiteral("open_when_done"), QStringLiteral("Bitince klasörü aç")},  // 60
        {QStringLiteral("play_sound"), QStringLiteral("Bildirim sesi çal")},  // 61
        {QStringLiteral("cancel_all"), QStringLiteral("Tümünü İptal Et")},  // 62
        {QStringLiteral("overwrite"), QStringLiteral("Var olan dosyaların üzerine yaz")},  // 63
        {QStringLiteral("finished"), QStringLiteral("Bitti")},  // 64
        {QStringLiteral("all_tasks_done"), QStringLiteral("Tüm görevler başarıyla tamamlandı.")},  // 65
        {QStringLiteral("some_tasks_failed"),
         QStringLiteral("{n} görev başarısız oldu. Günlükleri kontrol edin.")},  // 66
        {QStringLiteral("settings"), QStringLiteral("Ayarlar")},  // 67
        {QStringLiteral("gpu_accel"), QStringLiteral("GPU Hızlandırmayı Etkinleştir")},  // 68
        {QStringLiteral("rename_pattern"), QStringLiteral("Yeniden Adlandırma Kalıbı (ör. {name}_yeni):")},  // 69
        {QStringLiteral("register_context"), QStringLiteral("Sağ Tık Menüsüne Ekle")},  // 70
        {QStringLiteral("unregister_context"), QStringLiteral("Sağ Tık Menüsünden Kaldır")},  // 71
        {QStringLiteral("gpu_encoder"), QStringLiteral("Tercih Edilen GPU Kodlayıcı:")},  // 72
        {QStringLiteral("check_ffmpeg"), QStringLiteral("FFmpeg Kurulumunu Denetle")},  // 73
        {QStringLiteral("ffmpeg_ok"), QStringLiteral("FFmpeg bulundu ve çalışıyor.")},  // 74
        {QStringLiteral("ffmpeg_err"), QStringLiteral("FFmpeg BULUNAMADI!")},  // 75
        {QStringLiteral("sort"), QStringLiteral("Sırala")},  // 76
        {QStringLiteral("show_log"), QStringLiteral("Hata Günlüğünü Görüntüle")},  // 77
        {QStringLiteral("trim"), QStringLiteral("Videoyu Kırp (İsteğe Bağlı):")},  // 78
        {QStringLiteral("start_time"), QStringLiteral("Başlangıç (00:00:00):")},  // 79
        {QStringLiteral("end_time"), QStringLiteral("Bitiş (00:00:00):")},  // 80
        {QStringLiteral("tab_join"), QStringLiteral("Birleştir")},  // 81
        {QStringLiteral("joining"), QStringLiteral("Birleştiriliyor...")},  // 82
        {QStringLiteral("join_all"), QStringLiteral("Tümünü Birleştir")},  // 83
        {QStringLiteral("media_info"), QStringLiteral("Medya Bilgisi")},  // 84
        {QStringLiteral("codec"), QStringLiteral("Kodek:")},  // 85
        {QStringLiteral("frame_rate"), QStringLiteral("Kare Hızı:")},  // 86
        {QStringLiteral("volume"), QStringLiteral("Ses Düzeyi:")},  // 87
        {QStringLiteral("watermark"), QStringLiteral("Filigran Metni:")},  // 88
        {QStringLiteral("err_ffmpeg"), QStringLiteral("FFmpeg hatası: {e}")},  // 89
        {QStringLiteral("all_tasks_finished"), QStringLiteral("Tüm görevler başarıyla bitti!")},  // 90
        {QStringLiteral("tasks_finished_with_errors"), QStringLiteral("Görevler bazı hatalarla bitti.")},  // 91
        {QStringLiteral("etr"), QStringLiteral("Kalan:")},  // 92
        {QStringLiteral("etr_ph"), QStringLiteral("Hesaplanıyor...")},  // 93
        {QStringLiteral("wm_size"), QStringLiteral("Yazı Boyutu:")},  // 94
        {QStringLiteral("wm_opacity"), QStringLiteral("Opaklık:")},  // 95
        {QStringLiteral("wm_font"), QStringLiteral("Yazı Tipi:")},  // 96
        {QStringLiteral("apply_to_all_tip"), QStringLiteral("İlk dosyanın ayarlarını tüm dosyalara uygula")},  // 97
        {QStringLiteral("auto_shutdown"), QStringLiteral("Bitince bilgisayarı kapat")},  // 98
        {QStringLiteral("finish_action"), QStringLiteral("Bitince:")},  // 99
        {QStringLiteral("action_none"), QStringLiteral("Hiçbir şey yapma")},  // 100
        {QStringLiteral("action_open"), QStringLiteral("Klasörü aç")},  // 101
        {QStringLiteral("action_sleep"), QStringLiteral("Uyku")},  // 102
        {QStringLiteral("action_shutdown"), QStringLiteral("Bilgisayarı kapat")},  // 103
        {QStringLiteral("export_logs"), QStringLiteral("Hata Günlüklerini Dışa Aktar")},  // 104
        {QStringLiteral("logs_exported"), QStringLiteral("Günlükler şuraya aktarıldı: {path}")},  // 105
        {QStringLiteral("apply_to_all_done"), QStringLiteral("Ayarlar tüm dosyalara uygulandı.")},  // 106
        {QStringLiteral("fps"), QStringLiteral("FPS (İsteğe Bağlı):")},  // 107
        {QStringLiteral("stream_audio"), QStringLiteral("Ses Akışı:")},  // 108
        {QStringLiteral("stream_sub"), QStringLiteral("Altyazı Akışı:")},  // 109
        {QStringLiteral("sort_name"), QStringLiteral("Ad (A-Z)")},  // 110
        {QStringLiteral("sort_size"), QStringLiteral("Boyut")},  // 111
        {QStringLiteral("sort_status"), QStringLiteral("Durum")},  // 112
        {QStringLiteral("tab_split"), QStringLiteral("Ayır")},  // 113
        {QStringLiteral("split"), QStringLiteral("Ayır")},  // 114
        {QStringLiteral("splitting"), QStringLiteral("Ayrılıyor...")},  // 115
        {QStringLiteral("split_all"), QStringLiteral("Tümünü Ayır")},  // 116
        {QStringLiteral("video_fmt"), QStringLiteral("Video Biçimi:")},  // 117
        {QStringLiteral("audio_fmt"), QStringLiteral("Ses Biçimi:")},  // 118
        {QStringLiteral("rename_hint"), QStringLiteral("Etiketler: {name}, {res}, {size}, {date}, {length}")},  // 119
        {QStringLiteral("warning"), QStringLiteral("Uyarı")},  // 120
        {QStringLiteral("sec_general"), QStringLiteral("Genel")},  // 121
        {QStringLiteral("sec_encoding"), QStringLiteral("Kodlama")},  // 122
        {QStringLiteral("sec_naming"), QStringLiteral("Dosya Adlandırma")},  // 123
        {QStringLiteral("sec_system"), QStringLiteral("Sistem")},  // 124
        {QStringLiteral("zip_close_question"),
         QStringLiteral("Bir ZIP arşivi hâlâ yazılıyor. Yine de kapatılsın mı? Yazma durur, yarım arşiv kalmaz "
                        "ve dönüştürülen dosyalar paketlenmeden oldukları yerde kalır.")},  // 125
        {QStringLiteral("remove_file"), QStringLiteral("Kaldır")},  // 126
        {QStringLiteral("watermark_settings"), QStringLiteral("Filigran Ayarları")},  // 127
        {QStringLiteral("output_folder_tip"),
         QStringLiteral("\"out\" gibi göreli bir klasör, her dosyanın kendi klasöründe oluşturulur.")},  // 128
        {QStringLiteral("show_preview"), QStringLiteral("Önizlemeyi Göster")},  // 129
        {QStringLiteral("move_up"), QStringLiteral("Yukarı Taşı")},  // 130
        {QStringLiteral("move_down"), QStringLiteral("Aşağı Taşı")},  // 131
        {QStringLiteral("drag_to_reorder"), QStringLiteral("Sıralamak İçin Sürükle")},  // 132
        {QStringLiteral("invalid_fps"),
         QStringLiteral(
             "0'dan büyük ve en fazla 1001000 olan bir kare hızı girin; örneğin 30, 29.97 veya 30000/1001.")},  // 133
        {QStringLiteral("invalid_time"), QStringLiteral("90, 01:30 veya 00:01:30.5 gibi bir zaman girin.")},  // 134
        {QStringLiteral("end_before_start"),
         QStringLiteral("Bitiş zamanı başlangıç zamanından sonra olmalıdır.")},  // 135
        {QStringLiteral("wm_preview"), QStringLiteral("Önizleme")},  // 136
        {QStringLiteral("check_logs"), QStringLiteral("Günlükleri kontrol edin.")},  // 137
        {QStringLiteral("open_folder_failed"), QStringLiteral("Klasör açılamadı")},  // 138
        {QStringLiteral("files_are_in"), QStringLiteral("Dosyalarınız burada: {path}")},  // 139
        {QStringLiteral("tasks_done_one"), QStringLiteral("{n} görev tamamlandı")},  // 140
        {QStringLiteral("tasks_done_other"), QStringLiteral("{n} görev tamamlandı")},  // 140
        {QStringLiteral("tasks_failed_one"), QStringLiteral("{n} görev başarısız oldu")},  // 141
        {QStringLiteral("tasks_failed_other"), QStringLiteral("{n} görev başarısız oldu")},  // 141
        {QStringLiteral("tasks_cancelled_one"), QStringLiteral("{n} görev iptal edildi")},  // 142
        {QStringLiteral("tasks_cancelled_other"), QStringLiteral("{n} görev iptal edildi")},  // 142
        {QStringLiteral("save_as_preset"), QStringLiteral("Ön ayar olarak kaydet…")},  // 143
        {QStringLiteral("preset_label"), QStringLiteral("Ön ayar:")},  // 144
        {QStringLiteral("preset_none"), QStringLiteral("Bir ön ayar seçin")},  // 145
        {QStringLiteral("preset_name"), QStringLiteral("Ön ayar adı:")},  // 146
        {QStringLiteral("preset_name_empty"), QStringLiteral("Ön ayar için bir ad girin.")},  // 147
        {QStringLiteral("preset_name_built_in"),
         QStringLiteral("Bu ad yerleşik bir ön ayara ait. Başka bir ad seçin.")},  // 148
        {QStringLiteral("preset_name_taken"), QStringLiteral("Bu ad başka bir ön ayarda kullanılıyor.")},  // 149
        {QStringLiteral("preset_replace_question"),
         QStringLiteral("\"{name}\" adlı bir ön ayar zaten var. Değiştirilsin mi?")},  // 150
        {QStringLiteral("preset_saved"), QStringLiteral("\"{name}\" ön ayarı kaydedildi.")},  // 151
        {QStringLiteral("menu_presets"), QStringLiteral("Ön Ayarlar")},  // 152
        {QStringLiteral("apply_preset_row"), QStringLiteral("Seçili satıra uygula")},  // 153
        {QStringLiteral("apply_preset_kind"), QStringLiteral("Türüne uyan tüm satırlara uygula")},  // 154
        {QStringLiteral("manage_presets"), QStringLiteral("Ön ayarları yönet")},  // 155
        {QStringLiteral("preset_built_in_entry"), QStringLiteral("{name} (yerleşik)")},  // 156
        {QStringLiteral("rename_preset"), QStringLiteral("Yeniden adlandır…")},  // 157
        {QStringLiteral("delete_preset"), QStringLiteral("Sil")},  // 158
        {QStringLiteral("preset_delete_question"), QStringLiteral("\"{name}\" ön ayarı silinsin mi?")},  // 159
        {QStringLiteral("close"), QStringLiteral("Kapat")},  // 160
        {QStringLiteral("presets_damaged"),
         QStringLiteral("Kaydedilmiş bazı ön ayarlar bozuk olduğu için atlandı.")},  // 161
        {QStringLiteral("preset_applied"), QStringLiteral("\"{name}\" ön ayarı uygulandı.")},  // 162
        {QStringLiteral("preset_no_rows"), QStringLiteral("Listedeki hiçbir satır bu ön ayara uymuyor.")},  // 163
        {QStringLiteral("preset_web_video"), QStringLiteral("Web videosu (MP4, 720p)")},  // 164
        {QStringLiteral("preset_podcast"), QStringLiteral("Podcast (MP3, 96 kbit/sn)")},  // 165
        {QStringLiteral("preset_email_picture"), QStringLiteral("E-posta resmi (JPG, 1280×720)")},  // 166
        {QStringLiteral("preset_lossless_audio"), QStringLiteral("Kayıpsız ses (FLAC)")},  // 167
        {QStringLiteral("close_jobs_question"),
         QStringLiteral("Dönüştürmeler hâlâ sürüyor. Durdurulup kapatılsın mı, yoksa arka planda bitmelerine izin "
                        "verilsin mi? Durdurmak yarım kalan dosyaları siler.")},  // 168
        {QStringLiteral("close_zip_question"),
         QStringLiteral(
             "Bir ZIP arşivi hâlâ yazılıyor. Durdurulup kapatılsın mı, yoksa arka planda bitmesine izin verilsin mi? "
             "Durdurulursa yarım arşiv kalmaz ve dönüştürülen dosyalar paketlenmeden oldukları yerde kalır.")},  // 169
        {QStringLiteral("close_jobs_zip_question"),
         QStringLiteral(
             "Dönüştürmeler hâlâ sürüyor ve bir ZIP arşivi yazılıyor. Durdurulup kapatılsın mı, yoksa arka planda "
             "bitmelerine izin verilsin mi? Durdurmak yarım kalan dosyaları siler ve yarım arşiv bırakmaz.")},  // 170
        {QStringLiteral("close_stop"), QStringLiteral("Durdur ve Kapat")},  // 171
        {QStringLiteral("close_finish"), QStringLiteral("Arka Planda Bitir")},  // 172
        {QStringLiteral("close_keep"), QStringLiteral("Pencereyi Açık Tut")},  // 173
        {QStringLiteral("retry_failed"), QStringLiteral("Başarısızları yeniden dene")},  // 174
        {QStringLiteral("restore_offer"),
         QStringLiteral(
             "Velmora geçen sefer düzgün kapanmadı. Üzerinde çalıştığınız liste geri yüklensin mi?")},  // 175
        {QStringLiteral("restore"), QStringLiteral("Geri Yükle")},  // 176
        {QStringLiteral("files_left_out_one"), QStringLiteral("Artık bulunmayan {n} dosya listeye alınmadı.")},  // 177
        {QStringLiteral("files_left_out_other"),
         QStringLiteral("Artık bulunmayan {n} dosya listeye alınmadı.")},  // 177
        {QStringLiteral("already_compact"), QStringLiteral("Zaten sıkıştırılmış: orijinal korundu")},  // 178
        {QStringLiteral("saved_size"), QStringLiteral("{size} tasarruf edildi.")},  // 179
    };
    // The reference stays valid for the whole program because it points at the static.
    // TRANSLATIONS stores this table by value under the code "tr".
    return texts;
}

}  // namespace velmora::catalogue
