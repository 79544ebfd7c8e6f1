#pragma once

#include "settings/core/translations.h"

#include <functional>

namespace velmora {

// The window's translation function (_t), handed to every row and dialog: a key and named
// values give the text in the window's language of the moment.
using Translator = std::function<QString(const QString &key, const TextValues &values)>;

}  // namespace velmora
