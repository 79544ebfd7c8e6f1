/*
 * Builds the English text table, which maps each key to its text. Keys with counted forms come as
 * _one/_other pairs that share one catalogue number, which is how 179 numbers make 183 entries.
 * Texts may carry braced placeholders such as {path}, {n}, {ok} or {name}. In rename_hint the
 * braced tags are themselves the text shown. Two texts use \n to put a path or an error on a line
 * of its own. The table is built on the first call and kept until the program ends.
 */
#include "translations/catalogue.h"

namespace velmora::catalogue {

// All 179 keys, in catalogue order, the plural ones (140 to 142, 177) in their forms; every other
// language falls back to these texts.
const QHash<QString, QString> &english()
{
    // The function-local static is built once, on the first call, and C++ makes that first build
    // safe even when threads call at the same time. Non-ASCII characters such as the curly quotes,
    // the ellipsis and × appear inside QStringLiteral, so they come out right only if the compiler
    // reads this source as UTF-8.
    static const QHash<QString, QString> texts = {
        {QStringLiteral("window_title"), QStringLiteral("Velmora")},  // 1
        {QStringLiteral("select_file"), QStringLiteral("Select File:")},  // 2
        {QStringLiteral("no_file"), QStringLiteral("No file selected...")},  // 3
        {QStringLiteral("browse"), QStringLiteral("Browse")},  // 4
        {QStringLiteral("target_format"), QStringLiteral("Target Format:")},  // 5
        {QStringLiteral("size"), QStringLiteral("Size:")},  // 6
        {QStringLiteral("convert"), QStringLiteral("Convert")},  // 7
        {QStringLiteral("converting"), QStringLiteral("Converting...")},  // 8
        {QStringLiteral("log_ph"), QStringLiteral("Conversion logs will appear here...")},  // 9
        {QStringLiteral("menu_theme"), QStringLiteral("Theme")},  // 10
        {QStringLiteral("theme_dark"), QStringLiteral("Dark")},  // 11
        {QStringLiteral("theme_light"), QStringLiteral("Light")},  // 12
        {QStringLiteral("theme_auto"), QStringLiteral("Auto (System)")},  // 13
        {QStringLiteral("menu_language"), QStringLiteral("Language")},  // 14
        {QStringLiteral("err_no_file"), QStringLiteral("Please select a valid file first.")},  // 15
        {QStringLiteral("err_no_custom_bg"), QStringLiteral("Please select a custom background image.")},  // 16
        {QStringLiteral("success_title"), QStringLiteral("Success")},  // 17
        {QStringLiteral("success_msg"), QStringLiteral("File successfully converted and saved to:\n{path}")},  // 18
        {QStringLiteral("error_title"), QStringLiteral("Error")},  // 19
        {QStringLiteral("error_msg"), QStringLiteral("Conversion failed:\n{err}")},  // 20
        {QStringLiteral("preview_ph"), QStringLiteral("No Preview")},  // 21
        {QStringLiteral("bg_color"), QStringLiteral("BG Color:")},  // 22
        {QStringLiteral("audio_bg_mode"), QStringLiteral("Video Background:")},  // 23
        {QStringLiteral("album_art"), QStringLiteral("Album Art")},  // 24
        {QStringLiteral("custom_image"), QStringLiteral("Custom Image/GIF")},  // 25
        {QStringLiteral("browse_image"), QStringLiteral("Browse")},  // 26
        {QStringLiteral("open_folder"), QStringLiteral("Open Folder")},  // 27
        {QStringLiteral("output_dir"), QStringLiteral("Output Folder:")},  // 28
        {QStringLiteral("output_dir_ph"), QStringLiteral("Same as each input file...")},  // 29
        {QStringLiteral("browse_output"), QStringLiteral("Browse")},  // 30
        {QStringLiteral("gif_frame"), QStringLiteral("GIF Frame:")},  // 31
        {QStringLiteral("bitrate"), QStringLiteral("Bitrate:")},  // 32
        {QStringLiteral("resolution"), QStringLiteral("Resolution:")},  // 33
        {QStringLiteral("change_cover"), QStringLiteral("Change Album Art")},  // 34
        {QStringLiteral("cover_mode"), QStringLiteral("Change Album Art")},  // 35
        {QStringLiteral("ok"), QStringLiteral("OK")},  // 36
        {QStringLiteral("add_files"), QStringLiteral("Add Files")},  // 37
        {QStringLiteral("add_folder"), QStringLiteral("Add Folder")},  // 38
        {QStringLiteral("convert_all"), QStringLiteral("Convert All")},  // 39
        {QStringLiteral("files_ready"), QStringLiteral("{n} file(s) ready")},  // 40
        {QStringLiteral("drop_files_here"), QStringLiteral("Drop files here or click \"Add Files\"")},  // 41
        {QStringLiteral("options"), QStringLiteral("Options")},  // 42
        {QStringLiteral("done"), QStringLiteral("Done")},  // 43
        {QStringLiteral("failed"), QStringLiteral("Failed")},  // 44
        {QStringLiteral("converting_n"), QStringLiteral("Converting {n} file(s)...")},  // 45
        {QStringLiteral("all_done_n"), QStringLiteral("{ok} done, {fail} failed")},  // 46
        {QStringLiteral("clear_list"), QStringLiteral("Clear List")},  // 47
        {QStringLiteral("cancel"), QStringLiteral("Cancel")},  // 48
        {QStringLiteral("cancelled"), QStringLiteral("Cancelled")},  // 49
        {QStringLiteral("custom_color"), QStringLiteral("Change Accent Color...")},  // 50
        {QStringLiteral("reset_color"), QStringLiteral("Reset System Color")},  // 51
        {QStringLiteral("tab_convert"), QStringLiteral("Convert")},  // 52
        {QStringLiteral("tab_compress"), QStringLiteral("Compress")},  // 53
        {QStringLiteral("compress"), QStringLiteral("Compress")},  // 54
        {QStringLiteral("compressing_n"), QStringLiteral("Compressing {n} file(s)...")},  // 55
        {QStringLiteral("compress_all"), QStringLiteral("Compress All")},  // 56
        {QStringLiteral("quality"), QStringLiteral("Quality:")},  // 57
        {QStringLiteral("convert_and_zip"), QStringLiteral("Convert & Zip")},  // 58
        {QStringLiteral("search_ph"), QStringLiteral("Search files...")},  // 59
        {QStringLiteral("open_when_done"), QStringLiteral("Open folder when done")},  // 60
        {QStringLiteral("play_sound"), QStringLiteral("Play notification sound")},  // 61
        {QStringLiteral("cancel_all"), QStringLiteral("Cancel All")},  // 62
        {QStringLiteral("overwrite"), QStringLiteral("Overwrite existing files")},  // 63
        {QStringLiteral("finished"), QStringLiteral("Finished")},  // 64
        {QStringLiteral("all_tasks_done"), QStringLiteral("All tasks completed successfully.")},  // 65
        {QStringLiteral("some_tasks_failed"), QStringLiteral("{n} tasks failed. Check logs.")},  // 66
        {QStringLiteral("settings"), QStringLiteral("Settings")},  // 67
        {QStringLiteral("gpu_accel"), QStringLiteral("Enable GPU Acceleration")},  // 68
        {QStringLiteral("rename_pattern"), QStringLiteral("Rename Pattern (e.g., {name}_new):")},  // 69
        {QStringLiteral("register_context"), QStringLiteral("Add to Right-click Menu")},  // 70
        {QStringLiteral("unregister_context"), QStringLiteral("Remove from Right-click Menu")},  // 71
        {QStringLiteral("gpu_encoder"), QStringLiteral("Preferred GPU Encoder:")},  // 72
        {QStringLiteral("check_ffmpeg"), QStringLiteral("Check FFmpeg Installation")},  // 73
        {QStringLiteral("ffmpeg_ok"), QStringLiteral("FFmpeg found and working.")},  // 74
        {QStringLiteral("ffmpeg_err"), QStringLiteral("FFmpeg NOT found!")},  // 75
        {QStringLiteral("sort"), QStringLiteral("Sort")},  // 76
        {QStringLiteral("show_log"), QStringLiteral("View Error Log")},  // 77
        {QStringLiteral("trim"), QStringLiteral("Trim Video (Optional):")},  // 78
        {QStringLiteral("start_time"), QStringLiteral("Start (00:00:00):")},  // 79
        {QStringLiteral("end_time"), QStringLiteral("End (00:00:00):")},  // 80
        {QStringLiteral("tab_join"), QStringLiteral("Join")},  // 81
        {QStringLiteral("joining"), QStringLiteral("Joining...")},  // 82
        {QStringLiteral("join_all"), QStringLiteral("Join All")},  // 83
        {QStringLiteral("media_info"), QStringLiteral("Media Info")},  // 84
        {QStringLiteral("codec"), QStringLiteral("Codec:")},  // 85
        {QStringLiteral("frame_rate"), QStringLiteral("Frame Rate:")},  // 86
        {QStringLiteral("volume"), QStringLiteral("Volume:")},  // 87
        {QStringLiteral("watermark"), QStringLiteral("Watermark Text:")},  // 88
        {QStringLiteral("err_ffmpeg"), QStringLiteral("FFmpeg error: {e}")},  // 89
        {QStringLiteral("all_tasks_finished"), QStringLiteral("All tasks finished successfully!")},  // 90
        {QStringLiteral("tasks_finished_with_errors"), QStringLiteral("Tasks finished with some errors.")},  // 91
        {QStringLiteral("etr"), QStringLiteral("Remaining:")},  // 92
        {QStringLiteral("etr_ph"), QStringLiteral("Calculating...")},  // 93
        {QStringLiteral("wm_size"), QStringLiteral("Font Size:")},  // 94
        {QStringLiteral("wm_opacity"), QStringLiteral("Opacity:")},  // 95
        {QStringLiteral("wm_font"), QStringLiteral("Font:")},  // 96
        {QStringLiteral("apply_to_all_tip"), QStringLiteral("Apply first file's settings to all files")},  // 97
        {QStringLiteral("auto_shutdown"), QStringLiteral("Shutdown PC when finished")},  // 98
        {QStringLiteral("finish_action"), QStringLiteral("When finished:")},  // 99
        {QStringLiteral("action_none"), QStringLiteral("Do nothing")},  // 100
        {QStringLiteral("action_open"), QStringLiteral("Open folder")},  // 101
        {QStringLiteral("action_sleep"), QStringLiteral("Sleep")},  // 102
        {QStringLiteral("action_shutdown"), QStringLiteral("Shut down")},  // 103
        {QStringLiteral("export_logs"), QStringLiteral("Export Error Logs")},  // 104
        {QStringLiteral("logs_exported"), QStringLiteral("Logs exported to {path}")},  // 105
        {QStringLiteral("apply_to_all_done"), QStringLiteral("Settings applied to all files.")},  // 106
        {QStringLiteral("fps"), QStringLiteral("FPS (Optional):")},  // 107
        {QStringLiteral("stream_audio"), QStringLiteral("Audio Stream:")},  // 108
        {QStringLiteral("stream_sub"), QStringLiteral("Subtitle Stream:")},  // 109
        {QStringLiteral("sort_name"), QStringLiteral("Name (A-Z)")},  // 110
        {QStringLiteral("sort_size"), QStringLiteral("Size")},  // 111
        {QStringLiteral("sort_status"), QStringLiteral("Status")},  // 112
        {QStringLiteral("tab_split"), QStringLiteral("Split")},  // 113
        {QStringLiteral("split"), QStringLiteral("Split")},  // 114
        {QStringLiteral("splitting"), QStringLiteral("Splitting...")},  // 115
        {QStringLiteral("split_all"), QStringLiteral("Split All")},  // 116
        {QStringLiteral("video_fmt"), QStringLiteral("Video Format:")},  // 117
        {QStringLiteral("audio_fmt"), QStringLiteral("Audio Format:")},  // 118
        {QStringLiteral("rename_hint"), QStringLiteral("Tags: {name}, {res}, {size}, {date}, {length}")},  // 119
        {QStringLiteral("warning"), QStringLiteral("Warning")},  // 120
        {QStringLiteral("sec_general"), QStringLiteral("General")},  // 121
        {QStringLiteral("sec_encoding"), QStringLiteral("Encoding")},  // 122
        {QStringLiteral("sec_naming"), QStringLiteral("File Naming")},  // 123
        {QStringLiteral("sec_system"), QStringLiteral("System")},  // 124
        {QStringLiteral("zip_close_question"),
         QStringLiteral("A ZIP archive is still being written. Close anyway? Writing stops, "
                        "no partial archive is left, and the converted files stay where they are, unpacked.")},  // 125
        {QStringLiteral("remove_file"), QStringLiteral("Remove")},  // 126
        {QStringLiteral("watermark_settings"), QStringLiteral("Watermark Settings")},  // 127
        {QStringLiteral("output_folder_tip"),
         QStringLiteral("A relative folder such as “out” is made inside each file's own folder.")},  // 128
        {QStringLiteral("show_preview"), QStringLiteral("Show Preview")},  // 129
        {QStringLiteral("move_up"), QStringLiteral("Move Up")},  // 130
        {QStringLiteral("move_down"), QStringLiteral("Move Down")},  // 131
        {QStringLiteral("drag_to_reorder"), QStringLiteral("Drag to Reorder")},  // 132
        {QStringLiteral("invalid_fps"),
         QStringLiteral("Enter a frame rate above 0 and up to 1001000, such as 30, 29.97 or 30000/1001.")},  // 133
        {QStringLiteral("invalid_time"), QStringLiteral("Enter a time such as 90, 01:30 or 00:01:30.5.")},  // 134
        {QStringLiteral("end_before_start"), QStringLiteral("The end time must be later than the start time.")},  // 135
        {QStringLiteral("wm_preview"), QStringLiteral("Preview")},  // 136
        {QStringLiteral("check_logs"), QStringLiteral("Check logs.")},  // 137
        {QStringLiteral("open_folder_failed"), QStringLiteral("Could not open the folder")},  // 138
        {QStringLiteral("files_are_in"), QStringLiteral("Your files are in {path}")},  // 139
        {QStringLiteral("tasks_done_one"), QStringLiteral("{n} task completed")},  // 140
        {QStringLiteral("tasks_done_other"), QStringLiteral("{n} tasks completed")},  // 140
        {QStringLiteral("tasks_failed_one"), QStringLiteral("{n} task failed")},  // 141
        {QStringLiteral("tasks_failed_other"), QStringLiteral("{n} tasks failed")},  // 141
        {QStringLiteral("tasks_cancelled_one"), QStringLiteral("{n} task cancelled")},  // 142
        {QStringLiteral("tasks_cancelled_other"), QStringLiteral("{n} tasks cancelled")},  // 142
        {QStringLiteral("save_as_preset"), QStringLiteral("Save as preset…")},  // 143
        {QStringLiteral("preset_label"), QStringLiteral("Preset:")},  // 144
        {QStringLiteral("preset_none"), QStringLiteral("Choose a preset")},  // 145
        {QStringLiteral("preset_name"), QStringLiteral("Preset name:")},  // 146
        {QStringLiteral("preset_name_empty"), QStringLiteral("Enter a name for the preset.")},  // 147
        {QStringLiteral("preset_name_built_in"),
         QStringLiteral("A built-in preset has this name. Choose another one.")},  // 148
        {QStringLiteral("preset_name_taken"), QStringLiteral("Another preset has this name.")},  // 149
        {QStringLiteral("preset_replace_question"),
         QStringLiteral("A preset named \"{name}\" already exists. Replace it?")},  // 150
        {QStringLiteral("preset_saved"), QStringLiteral("Preset \"{name}\" saved.")},  // 151
        {QStringLiteral("menu_presets"), QStringLiteral("Presets")},  // 152
        {QStringLiteral("apply_preset_row"), QStringLiteral("Apply to the selected row")},  // 153
        {QStringLiteral("apply_preset_kind"), QStringLiteral("Apply to all rows of its kind")},  // 154
        {QStringLiteral("manage_presets"), QStringLiteral("Manage presets")},  // 155
        {QStringLiteral("preset_built_in_entry"), QStringLiteral("{name} (built-in)")},  // 156
        {QStringLiteral("rename_preset"), QStringLiteral("Rename…")},  // 157
        {QStringLiteral("delete_preset"), QStringLiteral("Delete")},  // 158
        {QStringLiteral("preset_delete_question"), QStringLiteral("Delete the preset \"{name}\"?")},  // 159
        {QStringLiteral("close"), QStringLiteral("Close")},  // 160
        {QStringLiteral("presets_damaged"), QStringLiteral("Some saved presets are damaged and were skipped.")},  // 161
        {QStringLiteral("preset_applied"), QStringLiteral("Preset \"{name}\" applied.")},  // 162
        {QStringLiteral("preset_no_rows"), QStringLiteral("No row in the list fits this preset.")},  // 163
        {QStringLiteral("preset_web_video"), QStringLiteral("Web video (MP4, 720p)")},  // 164
        {QStringLiteral("preset_podcast"), QStringLiteral("Podcast (MP3, 96 kbit/s)")},  // 165
        {QStringLiteral("preset_email_picture"), QStringLiteral("E-mail picture (JPG, 1280×720)")},  // 166
        {QStringLiteral("preset_lossless_audio"), QStringLiteral("Lossless audio (FLAC)")},  // 167
        {QStringLiteral("close_jobs_question"),
         QStringLiteral("Conversions are still running. Stop them and close, or let them finish in the background? "
                        "Stopping removes their unfinished files.")},  // 168
        {QStringLiteral("close_zip_question"),
         QStringLiteral(
             "A ZIP archive is still being written. Stop it and close, or let it finish in the background? Stopping "
             "leaves no partial archive, and the converted files stay where they are, unpacked.")},  // 169
        {QStringLiteral("close_jobs_zip_question"),
         QStringLiteral(
             "Conversions are still running and a ZIP archive is being written. Stop them and close, or let them "
             "finish in the background? Stopping removes unfinished files and leaves no partial archive.")},  // 170
        {QStringLiteral("close_stop"), QStringLiteral("Stop and Close")},  // 171
        {QStringLiteral("close_finish"), QStringLiteral("Finish in Background")},  // 172
        {QStringLiteral("close_keep"), QStringLiteral("Keep Window Open")},  // 173
        {QStringLiteral("retry_failed"), QStringLiteral("Retry failed")},  // 174
        {QStringLiteral("restore_offer"),
         QStringLiteral("Velmora did not close normally last time. Restore the list you were working on?")},  // 175
        {QStringLiteral("restore"), QStringLiteral("Restore")},  // 176
        {QStringLiteral("files_left_out_one"), QStringLiteral("Left out {n} missing file.")},  // 177
        {QStringLiteral("files_left_out_other"), QStringLiteral("Left out {n} missing files.")},  // 177
        {QStringLiteral("already_compact"), QStringLiteral("Already compact: kept the original")},  // 178
        {QStringLiteral("saved_size"), QStringLiteral("Saved {size}.")},  // 179
    };
    // The reference points at the static table, so it stays valid after the call and no copy is
    // made.
    return texts;
}

}  // namespace velmora::catalogue
