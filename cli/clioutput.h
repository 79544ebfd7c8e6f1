#pragma once

#include "engine/av/mediaprobe.h"
#include "cli/clirequest.h"
#include "engine/jobs/jobrecords.h"
#include "engine/naming/renametags.h"

#include <QString>

namespace velmora::cli {

enum class Sizes { Left, Shown };

// What a successful compress job adds to its result: the size change ("2.4 MB → 610 KB
// (−75 %)", see size_change_text), or "Already compact: kept the original" when its output is
// a copy of the input. Empty for a result without sizes (a failure, any other job).
QString compress_note(const JobResult &result);

// A finished file's line: "ok" or "failed", TAB, the input, TAB, the message, and with sizes
// shown a successful compress job's note as a fourth field (TAB first). Tabs and line breaks
// inside a field are written as \t, \n and \r so every result stays one line.
QString result_line(const QString &input, const JobResult &result, Sizes sizes);

// --json: one finished file as one JSON object on one line:
//   {"input": as given, "status": "ok"|"failed"|"cancelled", "output": the output ("" on failure;
//    a split's two parts joined by "||"), "message": why it failed or a note (compress_note),
//    "seconds": time taken, and for compress "input_bytes", "output_bytes" (null when nothing
//    was written) and "kept_original"}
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
