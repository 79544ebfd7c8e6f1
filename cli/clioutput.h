#pragma once

#include "engine/av/mediaprobe.h"
#include "cli/clirequest.h"
#include "engine/jobs/jobrecords.h"
#include "engine/naming/renametags.h"

#include <QString>

namespace velmora::cli {

// "ok" or "failed", TAB, the input, TAB, the message; tabs and line breaks inside the input
// or the message are written as \t, \n and \r so every result stays one line.
QString result_line(bool success, const QString &input, const QString &message);
void write_result_line(bool success, const QString &input, const QString &message);

// --json: one finished file as one JSON object on one line:
//   {"input": as given, "status": "ok"|"failed"|"cancelled", "output": the output ("" on failure;
//    a split's two parts joined by "||"), "message": why it failed or a note, "seconds": time taken,
//    and for compress "input_bytes", "output_bytes"}
enum class Sizes { Left, Shown };
QString result_json(const QString &input, const JobResult &result, double seconds, Sizes sizes);

// One finished file in the run's format: the tab line or the JSON object.
void write_result(ResultFormat format, const QString &input, const JobResult &result, double seconds = 0.0,
                  Sizes sizes = Sizes::Left);

// One JSON object per file, on one line.
QString media_info_json(const QString &path, const MediaInfo &info);
QString rename_tags_json(const QString &path, const RenameTags &tags);
void write_stdout_line(const QString &line);
void write_error_line(const QString &line);

}  // namespace velmora::cli
