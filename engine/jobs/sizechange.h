#pragma once

#include <QString>

namespace velmora {

// What compressing did to one file's size, in bytes. Not measured (-1) for every other job.
// kept_original: compressing gained nothing, so the output is a copy of the input.
struct SizeChange
{
    qint64 before_bytes = -1;
    qint64 after_bytes = -1;
    bool kept_original = false;

    bool measured() const { return before_bytes >= 0 && after_bytes >= 0; }
};

// A size for people: "900 B", "610 KB", "2.4 MB", "1.1 GB" (binary units, as Explorer counts;
// one decimal below ten, none from ten up; always a point, whatever the locale).
QString short_size_text(qint64 bytes);

// A compressed file's change: "2.4 MB → 610 KB (−75 %)". The percentage is rounded to a whole
// number and signed with a true minus; a file that grew says "+"; an empty input says no
// percentage.
QString size_change_text(qint64 before_bytes, qint64 after_bytes);

}  // namespace velmora
