#pragma once

#include <QMetaType>
#include <QString>

#include <optional>

namespace velmora {

// The four things the list can do with its files. The settings store and the catalogue know
// a mode by its text ("convert", "compress", "split", "join"); everywhere else it is this type.
enum class Mode { Convert, Compress, Split, Join };

QString mode_text(Mode mode);
// The mode a stored or typed text names; none for any other text.
std::optional<Mode> mode_from_text(const QString &text);

}  // namespace velmora

Q_DECLARE_METATYPE(velmora::Mode)
