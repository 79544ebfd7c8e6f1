#pragma once

#include <QHash>
#include <QString>

// The built-in texts, one table per language, each defined in its own catalogue_<code>.cpp.
// Every language holds every key the English table has.
namespace velmora::catalogue {

const QHash<QString, QString> &english();
const QHash<QString, QString> &turkish();
const QHash<QString, QString> &french();
const QHash<QString, QString> &spanish();
const QHash<QString, QString> &italian();
const QHash<QString, QString> &russian();

}  // namespace velmora::catalogue
