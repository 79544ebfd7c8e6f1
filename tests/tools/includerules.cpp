/*
 * Checks quoted #include lines in the source tree against a fixed table of which top-level folders
 * may include which. layer_rules holds the table and layer_of maps a path to its folder by prefix.
 * include_problem runs its checks in order (path form, bare names, unknown folder, layer
 * direction, the settings-to-engine front door, OS-folder privacy) and returns the first failure
 * as text, or an empty string when all pass. scan_includes walks every layer folder, feeds each
 * include through include_problem and collects IncludeViolation records. folders_outside_layers
 * reports top-level source folders the table does not know.
 */
#include "tools/includerules.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

namespace velmora::tools {

namespace {

// The OS folders of the platform layer: only files of the same OS folder include them.
const QStringList OS_FOLDERS {QStringLiteral("platform/linux"), QStringLiteral("platform/windows")};

// The one engine header the settings page includes: its front door, never the engine's parts.
const QString ENGINE_FRONT_DOOR = QStringLiteral("engine/engine.h");

// Top-level folders that may hold C++ sources without being a layer.
const QStringList NOT_LAYERS {QStringLiteral("tests"), QStringLiteral("bench"), QStringLiteral("node_modules")};

// The trailing slash keeps a folder such as "platform/linuxish" from counting as platform/linux;
// generic platform files and every non-platform path give an empty string.
QString os_folder_of(const QString &path)
{
    for (const QString &folder : OS_FOLDERS) {
        if (path.startsWith(folder + QLatin1Char('/')))
            return folder;
    }
    return {};
}

}  // namespace

QString IncludeViolation::text() const
{
    return QStringLiteral("%1:%2: #include \"%3\": %4").arg(file).arg(line).arg(included, reason);
}

const QMap<QString, QStringList> &layer_rules()
{
    // Keep in step with the diagram in docs/architecture.md (the test compares them) and with
    // the link lists of each folder's CMakeLists.txt, which give each library only the
    // folders it may include.
    static const QMap<QString, QStringList> rules {
        {QStringLiteral("app"),
         {QStringLiteral("rows"), QStringLiteral("settings"), QStringLiteral("engine"), QStringLiteral("fluent"),
          QStringLiteral("platform"), QStringLiteral("settingsstore"), QStringLiteral("translations"),
          QStringLiteral("resources")}},
        {QStringLiteral("rows"),
         {QStringLiteral("engine"), QStringLiteral("fluent"), QStringLiteral("platform"),
          QStringLiteral("settingsstore"), QStringLiteral("translations")}},
        {QStringLiteral("settings"),
         {QStringLiteral("settingsstore"), QStringLiteral("translations"), QStringLiteral("engine"),
          QStringLiteral("fluent"), QStringLiteral("platform")}},
        {QStringLiteral("cli"),
         {QStringLiteral("engine"), QStringLiteral("settingsstore"), QStringLiteral("platform")}},
        {QStringLiteral("engine"), {QStringLiteral("settingsstore"), QStringLiteral("platform")}},
        {QStringLiteral("translations"), {QStringLiteral("settingsstore")}},
        {QStringLiteral("settingsstore"), {}},
        {QStringLiteral("fluent"), {}},
        {QStringLiteral("platform"), {}},
        {QStringLiteral("resources"), {}},
    };
    return rules;
}

QString layer_of(const QString &path)
{
    // The longest layer name that is a folder prefix wins, should layers ever nest.
    QString found;
    for (auto it = layer_rules().cbegin(); it != layer_rules().cend(); ++it) {
        // "engine/av/x.h" matches only "engine/" and gives "engine"; "settingsstore/x.h" does not
        // match "settings/" because of the slash, so it gives "settingsstore"; "tests/x.h" matches
        // nothing and gives an empty string.
        if (path.startsWith(it.key() + QLatin1Char('/')) && it.key().size() > found.size())
            found = it.key();
    }
    return found;
}

QString include_problem(const QString &source, const QString &included, bool beside_source)
{
    // The form check comes first, so "engine/../fluent/theme.h" is rejected for its "..", even
    // though layer_of would read it as the engine's own header.
    if (included.contains(QLatin1String("..")) || included.startsWith(QLatin1String("./"))
        || included.contains(QLatin1Char('\\')))
        return QStringLiteral("includes are written from the project root, without ./, .. or backslashes");
    // A bare name is a problem only when such a file exists next to the source, and the reason
    // spells out the root-relative path, e.g. "platform/linux/portalappearance.h"; a bare name
    // with no file beside it, such as a generated "filerow.moc", passes.
    if (!included.contains(QLatin1Char('/'))) {
        return beside_source ? QStringLiteral("includes are written from the project root (%1)")
                                   .arg(QFileInfo(source).path() + QLatin1Char('/') + included)
                             : QString();
    }

    const QString from = layer_of(source);
    const QString to = layer_of(included);
    // Checked before the direction, so an include into "tests/..." or any other folder outside the
    // table fails even from "app", which may include every layer.
    if (to.isEmpty())
        return QStringLiteral("not a header of any layer");
    // A layer may always include itself. A source outside every layer has an empty from, and value
    // gives an empty list for it, so every layer it includes fails with "only itself".
    if (to != from && !layer_rules().value(from).contains(to))
        return QStringLiteral("%1 may not include %2 (allowed: %3)")
            .arg(from, to,
                 layer_rules().value(from).isEmpty() ? QStringLiteral("only itself")
                                                     : layer_rules().value(from).join(QLatin1String(", ")));

    // Only the settings layer is held to the front door; settingsstore is a layer of its own, and
    // its includes never reach this check.
    if (from == QLatin1String("settings") && to == QLatin1String("engine") && included != ENGINE_FRONT_DOOR)
        return QStringLiteral("the settings page reaches the engine through %1 only").arg(ENGINE_FRONT_DOOR);

    // Runs last: "platform/linux/b.h" included from the engine passes the direction (the engine
    // may include platform) and is stopped here, and so is one included from
    // "platform/systemappearance.cpp", whose OS folder is empty and so differs from
    // "platform/linux".
    const QString target_os = os_folder_of(included);
    if (!target_os.isEmpty() && os_folder_of(source) != target_os)
        return QStringLiteral("%1 is private to its own files; include the platform/ header of the concern")
            .arg(target_os);
    return {};
}

QList<IncludeViolation> scan_includes(const QString &root)
{
    // Compiled once. Anchored at the line start, so "// #include" does not match; spaces are
    // allowed around the #; only quoted includes are captured, never <...>.
    static const QRegularExpression include_line(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]*)")re"));
    const QDir base(root);
    QList<IncludeViolation> found;
    QStringList sources;
    for (auto it = layer_rules().cbegin(); it != layer_rules().cend(); ++it) {
        // Each layer folder is walked recursively for .cpp and .h files; a folder that does not
        // exist yields no files.
        QDirIterator files(base.filePath(it.key()), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = base.relativeFilePath(files.next());
            if (layer_of(path) == it.key())  // a file of a nested layer is scanned once, as that layer
                sources << path;
        }
    }
    // Sorted so the violations come out in path order whatever order the file system lists them
    // in, which keeps the test's expected list stable.
    sources.sort();

    for (const QString &source : sources) {
        QFile file(base.filePath(source));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            found.append({source, 0, QString(), QStringLiteral("cannot be read")});
            continue;
        }
        QTextStream stream(&file);
        int number = 0;
        while (!stream.atEnd()) {
            const QString line = stream.readLine();
            ++number;
            const QRegularExpressionMatch match = include_line.match(line);
            if (!match.hasMatch())
                continue;
            const QString included = match.captured(1);
            // Resolved against the file's own folder on disk; include_problem reads this flag only
            // for names without a slash.
            const bool beside = QFileInfo::exists(QFileInfo(file.fileName()).dir().filePath(included));
            const QString problem = include_problem(source, included, beside);
            if (!problem.isEmpty())
                found.append({source, number, included, problem});
        }
    }
    return found;
}

QStringList folders_outside_layers(const QString &root)
{
    QStringList found;
    const QDir base(root);
    for (const QString &folder : base.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // Skips the layers, the known folders outside them and every folder whose name starts with
        // "build" (build, build-debug and so on); hidden folders are not listed at all, because
        // the filter lacks QDir::Hidden.
        if (layer_rules().contains(folder) || NOT_LAYERS.contains(folder) || folder.startsWith(QLatin1String("build")))
            continue;
        QDirIterator files(base.filePath(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                           QDirIterator::Subdirectories);
        // One source file anywhere below is enough to report the folder; a folder that holds only
        // other kinds of file passes.
        if (files.hasNext())
            found << folder;
    }
    return found;
}

}  // namespace velmora::tools
