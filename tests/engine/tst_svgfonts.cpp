/*
 * Exercises the engine's SVG font lookup: turning registry display names and loose file names into
 * lowercase keys, building a FontMap from a platform font table, looking a family up in a map,
 * collecting the named families of SVG text, and resolving an SVG's families to files with
 * warnings. Most tests build their inputs by hand, from temporary folders of placeholder files or
 * from maps made by mapOf, so their results do not depend on what is installed. Only
 * installedFontsOfThisSystem reads this machine's real font table. find_svg_font_files takes a
 * FontMapSource callback, and the tests count its calls to check when the map gets built.
 */
#include "engine/svg/fontmap.h"
#include "engine/svg/svgfonts.h"
#include "platform/fontsource.h"
#include "support/testmain.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

namespace {

// Absolute paths of a common Linux font install; findingFilesAndWarnings only places them in a
// hand-made map, and installedFontsOfThisSystem checks DEJAVU against the real map only where that
// file exists.
const QString DEJAVU = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
const QString DEJAVU_BOLD = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");

// Creates or truncates a placeholder file and returns true only if it opened and every byte was
// written; the default content is no real font, which is enough where only the path must exist.
bool touch(const QString &path, const QByteArray &content = "font")
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Calls set once per entry in list order, so the map's own rules for order and repeated keys
// decide the result.
FontMap mapOf(const QList<FontMap::Entry> &entries)
{
    FontMap font_map;
    for (const FontMap::Entry &entry : entries) {
        font_map.set(entry.first, entry.second);
    }
    return font_map;
}

}  // namespace

class TestSvgFonts final : public QObject
{
    Q_OBJECT

private slots:
    void registryNameKeys_data();
    void registryNameKeys();
    void looseFileNameKeys_data();
    void looseFileNameKeys();
    void mapFromTheFontTable();
    void unavailableTableGivesNoMap();
    void lookup_data();
    void lookup();
    void familiesInSvgText_data();
    void familiesInSvgText();
    void findingFilesAndWarnings();
    void textWithoutNamedFontsBuildsNoMap();
    void installedFontsOfThisSystem();
};

// Each row pairs a display name with its expected key: parenthesised parts are dropped, blanks
// trimmed and the rest lowercased. In the shortest match row both bracketed parts go and the words
// between them keep one space ("foo bar"), so the match cannot run from the first '(' to the last
// ')'. The last row has no parentheses and is only lowercased.
void TestSvgFonts::registryNameKeys_data()
{
    QTest::addColumn<QString>("display_name");
    QTest::addColumn<QString>("key");

    QTest::newRow("TrueType") << QStringLiteral("Arial Bold (TrueType)") << QStringLiteral("arial bold");
    QTest::newRow("semibold") << QStringLiteral("Segoe UI Semibold (TrueType)") << QStringLiteral("segoe ui semibold");
    QTest::newRow("two parts") << QStringLiteral("Cambria & Cambria Math (TrueType) (1)")
                               << QStringLiteral("cambria & cambria math");
    QTest::newRow("shortest match") << QStringLiteral("Foo (A) Bar (B)") << QStringLiteral("foo bar");
    QTest::newRow("fontconfig full name") << QStringLiteral("DejaVu Sans Bold") << QStringLiteral("dejavu sans bold");
}

void TestSvgFonts::registryNameKeys()
{
    QFETCH(QString, display_name);
    QFETCH(QString, key);
    QCOMPARE(font_name_key(display_name), key);
}

// The extension goes, '-' and '_' become spaces, and the name is cut at the first style word that
// follows a separator, in any case. The word continues row shows the cut happens even where a
// longer word only begins with a style word. The last row is not cut because no separator comes
// before the style word. Camel case is not split, so "OpenSans" stays one word.
void TestSvgFonts::looseFileNameKeys_data()
{
    QTest::addColumn<QString>("file_name");
    QTest::addColumn<QString>("key");

    QTest::newRow("bold") << QStringLiteral("OpenSans-Bold.ttf") << QStringLiteral("opensans");
    QTest::newRow("underscores") << QStringLiteral("Source_Sans_Pro-Regular.otf") << QStringLiteral("source sans pro");
    QTest::newRow("word continues") << QStringLiteral("Fraktur-Blackletter.ttf") << QStringLiteral("fraktur");
    QTest::newRow("first style word wins")
        << QStringLiteral("Noto-Sans-Light-Italic.ttf") << QStringLiteral("noto sans");
    QTest::newRow("any case") << QStringLiteral("My_Font_BOLD.TTF") << QStringLiteral("my font");
    QTest::newRow("no style word") << QStringLiteral("Fira-Code.ttf") << QStringLiteral("fira code");
    QTest::newRow("style word without a separator") << QStringLiteral("Boldface.ttf") << QStringLiteral("boldface");
}

void TestSvgFonts::looseFileNameKeys()
{
    QFETCH(QString, file_name);
    QFETCH(QString, key);
    QCOMPARE(font_file_name_key(file_name), key);
}

// Three folders of placeholder files stand for the system folder, the user folder and a place
// reached only through absolute paths. The user folder also holds notes.txt and a second file of
// an already used family, to show what the loose-file scan skips.
void TestSvgFonts::mapFromTheFontTable()
{
    QTemporaryDir root;
    QDir folders(root.path());
    QVERIFY(folders.mkpath(QStringLiteral("system")) && folders.mkpath(QStringLiteral("user"))
            && folders.mkpath(QStringLiteral("elsewhere")));
    const auto in = [&root](const QString &relative) { return root.filePath(relative); };
    for (const QString &name : {QStringLiteral("system/arial.ttf"), QStringLiteral("system/arialbd.ttf"),
                                QStringLiteral("system/segoeui.ttf"), QStringLiteral("system/segoeuisb.ttf"),
                                QStringLiteral("user/userreg.ttf"), QStringLiteral("user/Roboto-Regular.ttf"),
                                QStringLiteral("user/OpenSans-Bold.ttf"), QStringLiteral("user/Custom.OTF"),
                                QStringLiteral("user/Arial-Regular.ttf"), QStringLiteral("user/notes.txt"),
                                QStringLiteral("elsewhere/abs.otf"), QStringLiteral("elsewhere/arial2.ttf")}) {
        QVERIFY(touch(in(name)));
    }

    // Relative file names are found in the system or the user folder, whichever holds them; an
    // absolute name is used as it stands, and gone.ttf exists in neither folder, so it yields no
    // entry.
    platform::FontSourceTable table;
    table.available = true;
    table.system_font_folder = in(QStringLiteral("system"));
    table.user_font_folder = in(QStringLiteral("user"));
    table.fonts = {
        {QStringLiteral("Arial (TrueType)"), QStringLiteral("arial.ttf")},
        {QStringLiteral("Arial Bold (TrueType)"), QStringLiteral("arialbd.ttf")},
        {QStringLiteral("Segoe UI (TrueType)"), QStringLiteral("segoeui.ttf")},
        {QStringLiteral("Segoe UI Semibold (TrueType)"), QStringLiteral("segoeuisb.ttf")},
        {QStringLiteral("Gone (TrueType)"), QStringLiteral("gone.ttf")},
        {QStringLiteral("User Font (TrueType)"), QStringLiteral("userreg.ttf")},
        {QStringLiteral("Absolute (OpenType)"), in(QStringLiteral("elsewhere/abs.otf"))},
        // The user's hive names Arial again: the path changes, the place does not.
        {QStringLiteral("Arial (TrueType)"), in(QStringLiteral("elsewhere/arial2.ttf"))},
    };
    const FontMap font_map = build_font_map(table);

    // Table entries come first, in table order, under the keys of registryNameKeys; the entry for
    // gone.ttf is absent because the file is missing.
    const QVector<FontMap::Entry> expected_first = {
        {QStringLiteral("arial"), in(QStringLiteral("elsewhere/arial2.ttf"))},
        {QStringLiteral("arial bold"), in(QStringLiteral("system/arialbd.ttf"))},
        {QStringLiteral("segoe ui"), in(QStringLiteral("system/segoeui.ttf"))},
        {QStringLiteral("segoe ui semibold"), in(QStringLiteral("system/segoeuisb.ttf"))},
        {QStringLiteral("user font"), in(QStringLiteral("user/userreg.ttf"))},
        {QStringLiteral("absolute"), in(QStringLiteral("elsewhere/abs.otf"))},
    };
    QCOMPARE(font_map.entries().mid(0, expected_first.size()), expected_first);

    // Loose files follow in listing order, only under names not taken yet.
    QVector<FontMap::Entry> loose = font_map.entries().mid(expected_first.size());
    // Sorted before comparing, since folder listing order is not fixed. Only the user folder is
    // scanned: system files such as arialbd.ttf would give free keys yet are absent. notes.txt has
    // no font extension, Custom.OTF shows the extension test ignores case, and userreg.ttf appears
    // a second time under its file-name key because that key is still free.
    std::sort(loose.begin(), loose.end());
    const QVector<FontMap::Entry> expected_loose = {
        {QStringLiteral("custom"), in(QStringLiteral("user/Custom.OTF"))},
        {QStringLiteral("opensans"), in(QStringLiteral("user/OpenSans-Bold.ttf"))},
        {QStringLiteral("roboto"), in(QStringLiteral("user/Roboto-Regular.ttf"))},
        {QStringLiteral("userreg"), in(QStringLiteral("user/userreg.ttf"))},
    };
    QCOMPARE(loose, expected_loose);
}

// With available not set to true, the map stays empty even though the user folder holds a font
// file, so the loose scan also depends on the table being available.
void TestSvgFonts::unavailableTableGivesNoMap()
{
    QTemporaryDir user;
    QVERIFY(touch(user.filePath(QStringLiteral("Roboto-Regular.ttf"))));
    platform::FontSourceTable table;
    table.user_font_folder = user.path();
    QVERIFY(build_font_map(table).isEmpty());
}

// A family matches its exact key and every key that extends it by a space and more words, after
// trimming and ignoring case. When nothing matches that way, a key that begins the family serves
// as a prefix, with or without a following space, and brings its own group. The short key rows
// show a three-letter key works only as an exact match, never as a prefix.
void TestSvgFonts::lookup_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QStringList>("files");

    QTest::newRow("whole group") << QStringLiteral("Segoe UI")
                                 << QStringList {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    QTest::newRow("one member") << QStringLiteral("segoe ui semibold") << QStringList {QStringLiteral("c")};
    QTest::newRow("no space, no group") << QStringLiteral("segoe uix") << QStringList {QStringLiteral("d")};
    QTest::newRow("case and blanks") << QStringLiteral("  ROBOTO ")
                                     << QStringList {QStringLiteral("e"), QStringLiteral("f")};
    QTest::newRow("prefix fallback") << QStringLiteral("Roboto Condensed Light")
                                     << QStringList {QStringLiteral("e"), QStringLiteral("f")};
    QTest::newRow("prefix without a space")
        << QStringLiteral("robotoslab") << QStringList {QStringLiteral("e"), QStringLiteral("f")};
    QTest::newRow("short keys are no prefix") << QStringLiteral("abcdef") << QStringList {};
    QTest::newRow("exact short key") << QStringLiteral("abc") << QStringList {QStringLiteral("g")};
    QTest::newRow("nothing") << QStringLiteral("Helvetica") << QStringList {};
}

void TestSvgFonts::lookup()
{
    QFETCH(QString, family);
    QFETCH(QStringList, files);
    // The bold roboto key is inserted after the short key, yet the roboto group still lists e
    // before f, so group members come back in map order.
    const FontMap font_map = mapOf({{QStringLiteral("segoe ui"), QStringLiteral("a")},
                                    {QStringLiteral("segoe ui bold"), QStringLiteral("b")},
                                    {QStringLiteral("segoe ui semibold"), QStringLiteral("c")},
                                    {QStringLiteral("segoe uix"), QStringLiteral("d")},
                                    {QStringLiteral("roboto"), QStringLiteral("e")},
                                    {QStringLiteral("abc"), QStringLiteral("g")},
                                    {QStringLiteral("roboto bold"), QStringLiteral("f")}});
    QCOMPARE(find_font_files(family, font_map), files);
    // find_font_file must agree with the list: its value is the list's first file, and it is empty
    // exactly when the list is.
    const std::optional<QString> first = find_font_file(family, font_map);
    QCOMPARE(first.value_or(QString()), files.value(0));
    QCOMPARE(first.has_value(), !files.isEmpty());
}

// Generic families are dropped in any case (the "Serif" spelling counts as generic). Results lose
// duplicates, keep their case and are sorted by code value, so an upper-case name sorts before the
// same name in lower case. Style sheets are read as well as attributes and style properties.
void TestSvgFonts::familiesInSvgText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("families");

    QTest::newRow("generic only") << QStringLiteral(
        "<text font-family=\"sans-serif\"/><text style=\"font-family:Serif\"/>")
                                  << QStringList {};
    QTest::newRow("quoted list in an attribute")
        << QStringLiteral("<text font-family=\"'Segoe UI', Arial\">x</text>") << QStringList {};
    QTest::newRow("quoted list in a style") << QStringLiteral("<text style=\"font-family: 'Segoe UI', Arial\">x</text>")
                                            << QStringList {QStringLiteral("Segoe UI")};
    QTest::newRow("unquoted list") << QStringLiteral("<text style=\"font-family:Arial,Helvetica,sans-serif\"/>")
                                   << QStringList {QStringLiteral("Arial"), QStringLiteral("Helvetica")};
    QTest::newRow("attribute") << QStringLiteral("<text font-family = \"Open Sans\">x</text>")
                               << QStringList {QStringLiteral("Open Sans")};
    QTest::newRow("style sheet") << QStringLiteral("<style>text { font-family: Open Sans, serif; }</style>")
                                 << QStringList {QStringLiteral("Open Sans")};
    QTest::newRow("case kept, sorted by code value")
        << QStringLiteral(
               "<a font-family=\"b\"/><a font-family=\"arial\"/><a font-family=\"Arial\"/><a font-family=\"b\"/>")
        << QStringList {QStringLiteral("Arial"), QStringLiteral("arial"), QStringLiteral("b")};
    QTest::newRow("no family") << QStringLiteral("<svg><rect/></svg>") << QStringList {};
}

void TestSvgFonts::familiesInSvgText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, families);
    QCOMPARE(svg_font_families(text), families);
}

// not_a_font names a file that never exists on disk, and its path still comes back in the results.
void TestSvgFonts::findingFilesAndWarnings()
{
    const QString not_a_font = QStringLiteral("/fonts/broken.ttf");
    const QString svg =
        QStringLiteral("<svg><text font-family=\"DejaVu Sans\">a</text><text font-family=\"Nowhere Font\">b</text>"
                       "<text style=\"font-family: arial\">c</text><text font-family=\"Arial\">d</text>"
                       "<text font-family=\"Broken\">e</text></svg>");
    int builds = 0;
    // Counts its calls so the test can prove that five families share a single map build.
    const FontMapSource source = [&builds, &not_a_font] {
        ++builds;
        return mapOf({{QStringLiteral("dejavu sans"), DEJAVU},
                      {QStringLiteral("dejavu sans bold"), DEJAVU_BOLD},
                      {QStringLiteral("arial"), DEJAVU},
                      {QStringLiteral("broken"), not_a_font}});
    };
    const SvgFontFiles found = find_svg_font_files(svg, source);
    QCOMPARE(builds, 1);
    // Arial, Broken, DejaVu Sans (its group of two), arial: fontconfig leaves out what is no font.
    QCOMPARE(found.files, (QStringList {DEJAVU, not_a_font, DEJAVU, DEJAVU_BOLD, DEJAVU}));
    // A family with no match in the map gives one warning and no file; the wording names the
    // Windows font folder on every platform.
    QCOMPARE(found.warnings,
             QStringList {QStringLiteral("[WARN] Font 'Nowhere Font' not found in Windows Fonts \u2014 it may not be "
                                         "installed on this system.")});

    // An empty map from the source counts as an unreadable registry: that one warning replaces the
    // per-family warnings and no file is returned.
    const SvgFontFiles without_map = find_svg_font_files(svg, [] { return FontMap(); });
    QVERIFY(without_map.files.isEmpty());
    QCOMPARE(without_map.warnings, QStringList {QStringLiteral("[WARN] Cannot read Windows font registry.")});
}

void TestSvgFonts::textWithoutNamedFontsBuildsNoMap()
{
    int builds = 0;
    const FontMapSource counting = [&builds] {
        ++builds;
        return FontMap();
    };
    // Generic-only text and empty text both find no named family, so the source is never called
    // and no warnings appear.
    for (const QString &text :
         {QStringLiteral("<svg><text font-family=\"sans-serif\">a</text><text style=\"font-family:serif\"/></svg>"),
          QString()}) {
        const SvgFontFiles found = find_svg_font_files(text, counting);
        QVERIFY(found.files.isEmpty());
        QVERIFY(found.warnings.isEmpty());
    }
    QCOMPARE(builds, 0);
}

// Reads this machine's fonts: the table must be available and nonempty, with a name and an
// absolute file for every entry, and the fallback file must exist. The DEJAVU check runs only
// where that file is installed, and it must then be found through get_windows_font_map.
void TestSvgFonts::installedFontsOfThisSystem()
{
    const platform::FontSourceTable table = platform::installed_font_table();
    QVERIFY(table.available);
    QVERIFY(!table.fonts.isEmpty());
    for (const platform::InstalledFont &font : table.fonts) {
        QVERIFY(!font.display_name.isEmpty());
        QVERIFY2(QFileInfo(font.file).isAbsolute(), qPrintable(font.file));
    }
    const QString fallback = platform::fallback_font_file();
    QVERIFY2(QFile::exists(fallback), qPrintable(fallback));
    if (QFile::exists(DEJAVU)) {
        const FontMap font_map = get_windows_font_map();
        QVERIFY(find_font_files(QStringLiteral("DejaVu Sans"), font_map).contains(DEJAVU));
    }
}

// Provides the test program's main for this class; the moc include follows because the Q_OBJECT
// class is declared in this .cpp file.
VELMORA_TEST_MAIN(TestSvgFonts)
#include "tst_svgfonts.moc"
