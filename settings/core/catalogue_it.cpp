/*
 * Returns the Italian text catalogue, built once on first use; it holds only the window title.
 */
#include "settings/core/catalogue.h"

namespace velmora::catalogue {

const QHash<QString, QString> &italian()
{
    static const QHash<QString, QString> texts = {
        {QStringLiteral("window_title"), QStringLiteral("Velmora")},
    };
    return texts;
}

}  // namespace velmora::catalogue
