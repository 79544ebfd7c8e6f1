/*
 * Tests the include rules three ways. A table of source and include pairs is run through
 * include_problem. A small tree written into a temporary folder checks the file, line and include
 * that scan_includes reports. The real source tree is checked for violations and for unknown
 * top-level source folders, and the first diagram in docs/architecture.md must draw the same layer
 * links as layer_rules. The helpers flatten a rule map to sorted "layer: a, b" lines, so a
 * mismatch prints as readable text.
 */
#include "support/testmain.h"
#include "tools/includerules.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora::tools;

namespace {

// "layer: a, b" per layer, sorted, so a difference reads as text.
QStringList linesOf(QMap<QString, QStringList> rules)
{
    QStringList lines;
    for (auto it = rules.begin(); it != rules.end(); ++it) {
        // rules was taken by value, so this sorts a copy and leaves layer_rules' own map
        // untouched; {"engine": [settingsstore, platform]} becomes "engine: platform,
        // settingsstore", and a layer with no targets becomes "fluent: " on both sides alike.
        it.value().sort();
        lines << it.key() + QStringLiteral(": ") + it.value().join(QStringLiteral(", "));
    }
    return lines;
}

// The link diagram of docs/architecture.md: "layer ─► a, b, Qt Core, ..." per line of the
// first fenced block; names that are not layers (Qt modules, libraries, notes) are left out.
QStringList diagramOf(const QString &page)
{
    QMap<QString, QStringList> diagram;
    const QStringList lines = page.split(QLatin1Char('\n'));
    bool inBlock = false;
    for (const QString &line : lines) {
        // The first fence opens the block and the second ends the whole scan, so only the first
        // fenced block of the page is ever read.
        if (line.startsWith(QLatin1String("```"))) {
            if (inBlock)
                break;
            inBlock = true;
            continue;
        }
        const int arrow = line.indexOf(QChar(0x25BA));  // ►
        if (!inBlock || arrow < 0)
            continue;
        // The layer is the first word before the arrow: for "app ─► rows, ..." the text before the
        // arrow is "app ─" and its first word is "app".
        const QString layer = line.left(arrow).section(QLatin1Char(' '), 0, 0);
        QStringList targets;
        for (const QString &item : line.mid(arrow + 1).split(QLatin1Char(','))) {
            // Each comma-separated item is cut to its first word and kept only when it names a
            // layer, so "Qt Core" becomes "Qt" and is dropped.
            const QString name = item.trimmed().section(QLatin1Char(' '), 0, 0);
            if (layer_rules().contains(name))
                targets << name;
        }
        // insert replaces any earlier entry, so if a layer has two arrow lines only the targets of
        // the last one count.
        diagram.insert(layer, targets);
    }
    return linesOf(diagram);
}

void writeFile(const QString &path, const QByteArray &text)
{
    // A failing QVERIFY here records the failure and returns from writeFile only; the calling test
    // carries on without that file.
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The QFile closes when it leaves scope, which flushes the bytes before the scan reads them.
    file.write(text);
}

}  // namespace

class TestIncludes final : public QObject
{
    Q_OBJECT

private slots:
    void includeProblem_data();
    void includeProblem();
    void scanNamesFileAndLine();
    void treeKeepsItsLayers();
    void architecturePageDrawsTheRules();
};

void TestIncludes::includeProblem_data()
{
    // Each row gives a source path, the include as written, whether a bare name exists beside the
    // source, and whether include_problem must return an empty string.
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("included");
    QTest::addColumn<bool>("besideSource");
    QTest::addColumn<bool>("allowed");

    QTest::newRow("engine part includes another part") << "engine/av/avcommands.cpp"
                                                       << "engine/jobs/jobrecords.h" << false << true;
    QTest::newRow("engine includes the settings store") << "engine/enginesettings.cpp"
                                                        << "settingsstore/settingsstore.h" << false << true;
    QTest::newRow("engine includes the settings page") << "engine/av/x.cpp"
                                                       << "settings/settingspage.h" << false << false;
    QTest::newRow("engine includes the catalogue") << "engine/x.cpp"
                                                   << "translations/translations.h" << false << false;
    QTest::newRow("engine includes the widget kit") << "engine/picture/x.cpp"
                                                    << "fluent/theme.h" << false << false;
    QTest::newRow("engine includes a row") << "engine/x.h"
                                           << "rows/filerow.h" << false << false;
    QTest::newRow("engine includes the window") << "engine/x.cpp"
                                                << "app/converterui.h" << false << false;
    QTest::newRow("engine includes a platform header") << "engine/av/x.cpp"
                                                       << "platform/childprocess.h" << false << true;
    QTest::newRow("settings store includes the settings page") << "settingsstore/x.cpp"
                                                               << "settings/settingspage.h" << false << false;
    QTest::newRow("settings store includes the catalogue") << "settingsstore/x.cpp"
                                                           << "translations/translations.h" << false << false;
    QTest::newRow("catalogue includes the settings store") << "translations/translations.cpp"
                                                           << "settingsstore/settingsstore.h" << false << true;
    QTest::newRow("settings store includes the engine") << "settingsstore/x.cpp"
                                                        << "engine/engine.h" << false << false;
    // This row and the next both include the engine, which the settings layer may include; only
    // the header differs, the front door against one of its parts.
    QTest::newRow("settings page includes the engine's front door") << "settings/ffmpegcheck.cpp"
                                                                    << "engine/engine.h" << false << true;
    QTest::newRow("settings page includes an engine part") << "settings/discretegpu.cpp"
                                                           << "engine/av/gpuprobe.h" << false << false;
    QTest::newRow("settings page includes the store") << "settings/settingssections.cpp"
                                                      << "settingsstore/settingsstore.h" << false << true;
    QTest::newRow("settings page includes the window chrome") << "settings/settingspage.cpp"
                                                              << "app/theme.h" << false << false;
    QTest::newRow("platform includes the engine") << "platform/linux/x.cpp"
                                                  << "engine/engine.h" << false << false;
    // A file directly under platform/ belongs to the platform layer, which may include nothing but
    // itself.
    QTest::newRow("platform includes the settings store") << "platform/x.cpp"
                                                          << "settingsstore/settingsstore.h" << false << false;
    QTest::newRow("widget kit includes the platform") << "fluent/theme.cpp"
                                                      << "platform/titlebar.h" << false << false;
    QTest::newRow("widget kit includes itself") << "fluent/theme.cpp"
                                                << "fluent/tokens.h" << false << true;
    QTest::newRow("row includes the window") << "rows/filerow.cpp"
                                             << "app/signals.h" << false << false;
    QTest::newRow("row includes the settings page") << "rows/filerow.cpp"
                                                    << "settings/settingspage.h" << false << false;
    QTest::newRow("row includes the engine") << "rows/filerow.cpp"
                                             << "engine/jobs/mediakinds.h" << false << true;
    QTest::newRow("window includes everything") << "app/converterui.cpp"
                                                << "rows/filerow.h" << false << true;
    QTest::newRow("cli includes the widget kit") << "cli/main.cpp"
                                                 << "fluent/theme.h" << false << false;
    QTest::newRow("cli includes a row") << "cli/main.cpp"
                                        << "rows/translator.h" << false << false;
    QTest::newRow("cli includes the engine") << "cli/main.cpp"
                                             << "engine/engine.h" << false << true;
    QTest::newRow("linux file includes its own folder") << "platform/linux/a_linux.cpp"
                                                        << "platform/linux/b.h" << false << true;
    QTest::newRow("linux file includes windows") << "platform/linux/a_linux.cpp"
                                                 << "platform/windows/b.h" << false << false;
    // The same layer, but os_folder_of gives this generic file no OS folder, so it may not reach
    // into platform/linux.
    QTest::newRow("generic platform file includes linux") << "platform/systemappearance.cpp"
                                                          << "platform/linux/b.h" << false << false;
    QTest::newRow("engine includes an OS folder") << "engine/av/x.cpp"
                                                  << "platform/linux/b.h" << false << false;
    QTest::newRow("climbing out with ..") << "rows/filerow.cpp"
                                          << "../app/signals.h" << false << false;
    // layer_of reads "engine/../fluent/theme.h" as the engine's own header, so only the ".." check
    // stops it.
    QTest::newRow("climbing out inside the path") << "engine/x.cpp"
                                                  << "engine/../fluent/theme.h" << false << false;
    // besideSource true means the bare name exists next to the source, so it must be written from
    // the project root.
    QTest::newRow("sibling without its folder") << "platform/linux/a.cpp"
                                                << "portalappearance.h" << true << false;
    // besideSource false stands for a generated file that does not exist beside the source, which
    // is allowed to be written bare.
    QTest::newRow("generated moc file") << "rows/filerow.cpp"
                                        << "filerow.moc" << false << true;
    // "tests" is not in layer_rules, so layer_of gives an empty string and the row fails as "not a
    // header of any layer".
    QTest::newRow("a folder that is no layer") << "engine/x.cpp"
                                               << "tests/support/testenv.h" << false << false;
}

void TestIncludes::includeProblem()
{
    QFETCH(QString, source);
    QFETCH(QString, included);
    QFETCH(bool, besideSource);
    QFETCH(bool, allowed);
    const QString problem = include_problem(source, included, besideSource);
    // The message shows the reason when an allowed include got a problem, or "allowed" when a
    // forbidden one passed.
    QVERIFY2(problem.isEmpty() == allowed, qPrintable(problem.isEmpty() ? QStringLiteral("allowed") : problem));
}

void TestIncludes::scanNamesFileAndLine()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    writeFile(root.filePath("engine/av/bad.cpp"),
              "#include \"engine/av/bad.h\"\n"
              "\n"
              "// #include \"fluent/theme.h\" is only a comment\n"
              "  #  include \"fluent/theme.h\"\n"
              "#include <QWidget>\n");
    writeFile(root.filePath("engine/av/bad.h"), "#pragma once\n");
    writeFile(root.filePath("settingsstore/store.h"), "#pragma once\n#include \"settings/settingspage.h\"\n");
    writeFile(root.filePath("platform/linux/a.cpp"), "#include \"b.h\"\n");
    writeFile(root.filePath("platform/linux/b.h"), "#pragma once\n");
    // tests/ is not a layer, so the scan never opens this file and its forbidden include does not
    // appear.
    writeFile(root.filePath("tests/engine/tst_x.cpp"), "#include \"app/converterui.h\"\n");

    QStringList found;
    for (const IncludeViolation &violation : scan_includes(root.path()))
        found << QStringLiteral("%1:%2 %3").arg(violation.file).arg(violation.line).arg(violation.included);
    // Expected in sorted source order, since scan_includes sorts its sources before reading them.
    QCOMPARE(found,
             (QStringList {"engine/av/bad.cpp:4 fluent/theme.h", "platform/linux/a.cpp:1 b.h",
                           "settingsstore/store.h:2 settings/settingspage.h"}));
}

void TestIncludes::treeKeepsItsLayers()
{
    const QString root = QStringLiteral(VELMORA_SOURCE_DIR);
    // Makes sure the path leads to a real tree, so a scan of a wrong path that finds nothing
    // cannot pass.
    QVERIFY(QFileInfo::exists(root + QStringLiteral("/engine/engine.h")));

    QStringList problems;
    for (const IncludeViolation &violation : scan_includes(root))
        problems << violation.text();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));

    // A new top-level folder of sources needs its place in the rules (and on the page).
    const QStringList unknown = folders_outside_layers(root);
    QVERIFY2(unknown.isEmpty(), qPrintable(QStringLiteral("not a layer: ") + unknown.join(QLatin1String(", "))));
}

void TestIncludes::architecturePageDrawsTheRules()
{
    QFile page(QStringLiteral(VELMORA_SOURCE_DIR "/docs/architecture.md"));
    QVERIFY(page.open(QIODevice::ReadOnly));
    // Both sides go through linesOf, so they compare as sorted "layer: a, b" lines.
    QCOMPARE(diagramOf(QString::fromUtf8(page.readAll())), linesOf(layer_rules()));
}

VELMORA_TEST_GUILESS_MAIN(TestIncludes)
#include "tst_includes.moc"
