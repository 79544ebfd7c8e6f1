#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// The include directions between the source folders (the layers of docs/architecture.md) and
// a scanner that finds every quoted include crossing them. Paths are relative to the
// repository root, with forward slashes.
namespace velmora::tools {

struct IncludeViolation
{
    QString file;  // the including source, "engine/av/avcommands.cpp"
    int line = 0;  // 1-based
    QString included;  // as written between the quotes
    QString reason;

    QString text() const;  // "file:line: #include "included": reason"
};

// Each layer and the other layers it may include. A layer always includes itself.
const QMap<QString, QStringList> &layer_rules();

// The layer a repository path belongs to ("engine" for "engine/av/x.h", "settingsstore" for
// "settingsstore/x.h"), or an empty string outside every layer.
QString layer_of(const QString &path);

// Why source may not include included, or an empty string when it may. beside_source tells
// whether a bare name ("x.h") is a file next to the source, which the tree never includes
// that way (only generated files such as "x.moc" are included without a folder). Within
// the layers, the settings page (settings/, not its store) reaches the engine only through
// its front door, engine/engine.h.
QString include_problem(const QString &source, const QString &included, bool beside_source);

// Every .cpp/.h under root's layer folders, checked line by line.
QList<IncludeViolation> scan_includes(const QString &root);

// Top-level folders under root that hold C++ sources but are neither a layer nor a folder
// known to stand outside the layers (tests, bench, build trees).
QStringList folders_outside_layers(const QString &root);

}  // namespace velmora::tools
