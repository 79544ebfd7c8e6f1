#pragma once

#include <QHash>
#include <QString>

// The built-in texts, one table per language, each defined in its own catalogue_<code>.cpp.
// English and Turkish hold every key; French, Spanish, Italian and Russian hold the first 57
// and fall back to English for the rest.
namespace velmora::catalogue {

const QHash<QString, QString> &english();
const QHash<QString, QString> &turkish();
const QHash<QString, QString> &french();
const QHash<QString, QString> &spanish();
const QHash<QString, QString> &italian();
const QHash<QString, QString> &russian();

}  // namespace velmora::catalogue
