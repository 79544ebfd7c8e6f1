/*
 * Converts between Mode and its stored text in both directions through one shared table, so a mode
 * added there serves both lookups.
 */
#include "engine/jobs/mode.h"

#include <array>
#include <utility>

namespace velmora {

namespace {

const std::array<std::pair<Mode, const char *>, 4> MODE_TEXTS {{
    {Mode::Convert, "convert"},
    {Mode::Compress, "compress"},
    {Mode::Split, "split"},
    {Mode::Join, "join"},
}};

}  // namespace

QString mode_text(Mode mode)
{
    for (const auto &[value, text] : MODE_TEXTS) {
        if (value == mode) {
            return QString::fromLatin1(text);
        }
    }
    // Reached only for a value missing from the table; the caller gets an empty text.
    return {};
}

std::optional<Mode> mode_from_text(const QString &text)
{
    for (const auto &[value, name] : MODE_TEXTS) {
        if (text == QLatin1String(name)) {
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace velmora
