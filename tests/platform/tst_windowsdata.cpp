/*
 * Checks the values the Windows layer builds before handing them to the system, on any platform:
 * registry locations, per-user single-instance names, which program paths may be started,
 * PowerShell arguments, extended-length paths, file-name problems, font file paths and the
 * Explorer menu's registry values. Most checks pair a _data slot that lays out rows with a slot
 * that fetches one row and compares one function's result with it. Only the font case touches the
 * disk, and it builds a new temporary tree of folders and empty files for every row.
 */
#include "platform/fontsource.h"
#include "platform/shellmenu.h"
#include "platform/windowsdata.h"
#include "support/testmain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora::platform;

// QTest columns and QFETCH need these types registered as meta-types.
Q_DECLARE_METATYPE(velmora::platform::RegistryValueRef)
Q_DECLARE_METATYPE(velmora::platform::ProgramRules)

// What the Windows layer hands to the system, checked where the Windows calls cannot run.
class TestWindowsData final : public QObject
{
    Q_OBJECT

private slots:
    void themeRegistryValues_data();
    void themeRegistryValues();
    void singleInstanceNames_data();
    void singleInstanceNames();
    void namesKeepUsersAndSessionsApart();
    void programAcceptance_data();
    void programAcceptance();
    void powershellArguments();
    void extendedLengthPath_data();
    void extendedLengthPath();
    void windowsFileNames_data();
    void windowsFileNames();
    void fontValuePath_data();
    void fontValuePath();
    void explorerVerbValues();
};

// Each row gives a value reference with the key path and value name it must carry. The hive is the
// same for both rows and is checked in the test itself.
void TestWindowsData::themeRegistryValues_data()
{
    QTest::addColumn<RegistryValueRef>("value");
    QTest::addColumn<QString>("key_path");
    QTest::addColumn<QString>("value_name");
    QTest::newRow("app theme") << apps_use_light_theme_value()
                               << "Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize"
                               << "AppsUseLightTheme";
    QTest::newRow("accent colour") << accent_color_value() << "Software\\Microsoft\\Windows\\DWM"
                                   << "AccentColor";
}

void TestWindowsData::themeRegistryValues()
{
    QFETCH(RegistryValueRef, value);
    QFETCH(QString, key_path);
    QFETCH(QString, value_name);
    QCOMPARE(value.hive, RegistryHive::CurrentUser);
    QCOMPARE(value.key_path, key_path);
    QCOMPARE(value.value_name, value_name);
}

// The pipe name is the base, the SID and the session number joined with '-'. The mutex name is the
// same base and SID after "Local\" with no session. A SID that fails the check leaves both names
// empty.
void TestWindowsData::singleInstanceNames_data()
{
    QTest::addColumn<QString>("sid");
    QTest::addColumn<quint32>("session");
    QTest::addColumn<QString>("pipe");
    QTest::addColumn<QString>("mutex");
    const QString sid = QStringLiteral("S-1-5-21-3623811015-3361044348-30300820-1013");
    QTest::newRow("user") << sid << 1u << "Velmora_SingleInstance_Server-" + sid + "-1"
                          << "Local\\Velmora_SingleInstance_Server-" + sid;
    // Session 0 still gets its number, so the pipe name ends in "-0".
    QTest::newRow("session 0") << QStringLiteral("S-1-5-18") << 0u << "Velmora_SingleInstance_Server-S-1-5-18-0"
                               << "Local\\Velmora_SingleInstance_Server-S-1-5-18";
    // Without a real SID the name would be shared by all users again: no name at all.
    QTest::newRow("no SID") << QString() << 1u << QString() << QString();
    // A bare prefix, a word that is no SID, and one whose backslashes and dot segments would add
    // path parts are all refused like a missing SID.
    QTest::newRow("truncated") << QStringLiteral("S-1-") << 1u << QString() << QString();
    QTest::newRow("not a SID") << QStringLiteral("Everyone") << 1u << QString() << QString();
    QTest::newRow("path inside") << QStringLiteral("S-1-5\\..\\x") << 1u << QString() << QString();
}

void TestWindowsData::singleInstanceNames()
{
    QFETCH(QString, sid);
    QFETCH(quint32, session);
    QFETCH(QString, pipe);
    QFETCH(QString, mutex);
    const QString base = QStringLiteral("Velmora_SingleInstance_Server");
    QCOMPARE(single_instance_pipe_name(base, sid, session), pipe);
    QCOMPARE(single_instance_mutex_name(base, sid), mutex);
}

// Only differences are checked here. A change of SID must change both names, and a change of
// session only the pipe name, since the mutex name takes no session.
void TestWindowsData::namesKeepUsersAndSessionsApart()
{
    const QString base = QStringLiteral("Velmora");
    const QString alice = QStringLiteral("S-1-5-21-1-2-3-1001");
    const QString bob = QStringLiteral("S-1-5-21-1-2-3-1002");
    QVERIFY(single_instance_pipe_name(base, alice, 1) != single_instance_pipe_name(base, bob, 1));
    QVERIFY(single_instance_pipe_name(base, alice, 1) != single_instance_pipe_name(base, alice, 2));
    QVERIFY(single_instance_mutex_name(base, alice) != single_instance_mutex_name(base, bob));
}

// Under the Windows rules, only a last path part ending in ".exe", in any case, is accepted. The
// Posix rules take any absolute path whatever its suffix and refuse relative ones.
void TestWindowsData::programAcceptance_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<ProgramRules>("rules");
    QTest::addColumn<bool>("accepted");
    const auto win = ProgramRules::Windows;
    QTest::newRow("exe") << "C:\\ffmpeg\\bin\\ffmpeg.exe" << win << true;
    QTest::newRow("exe upper case") << "C:/Tools/FFMPEG.EXE" << win << true;
    QTest::newRow("folder with dots") << "C:\\my.tools\\ffmpeg.exe" << win << true;
    QTest::newRow("bat") << "C:\\ffmpeg\\ffmpeg.bat" << win << false;
    QTest::newRow("cmd") << "C:\\ffmpeg\\ffmpeg.CMD" << win << false;
    QTest::newRow("com") << "C:\\ffmpeg\\ffmpeg.com" << win << false;
    // Only the final suffix counts, so an ".exe" before ".bat" does not help.
    QTest::newRow("exe then bat") << "C:\\ffmpeg\\ffmpeg.exe.bat" << win << false;
    QTest::newRow("no suffix") << "C:\\ffmpeg\\ffmpeg" << win << false;
    // The suffix sits on a folder, and the last part has none.
    QTest::newRow("folder named .exe") << "C:\\ffmpeg.exe\\ffmpeg" << win << false;
    QTest::newRow("trailing dot") << "C:\\ffmpeg\\ffmpeg.exe." << win << false;
    QTest::newRow("trailing blank") << "C:\\ffmpeg\\ffmpeg.exe " << win << false;
    // Text after the colon follows ".exe", so the path no longer ends in it and is refused.
    QTest::newRow("stream") << "C:\\ffmpeg\\ffmpeg.exe:run.bat" << win << false;
    QTest::newRow("only suffix") << "C:\\ffmpeg\\.exe" << win << false;
    QTest::newRow("empty") << QString() << win << false;
    QTest::newRow("posix") << "/usr/bin/ffmpeg" << ProgramRules::Posix << true;
    QTest::newRow("posix script") << "/opt/ffmpeg/ffmpeg.sh" << ProgramRules::Posix << true;
    QTest::newRow("posix relative") << "bin/ffmpeg" << ProgramRules::Posix << false;
}

void TestWindowsData::programAcceptance()
{
    QFETCH(QString, path);
    QFETCH(ProgramRules, rules);
    QFETCH(bool, accepted);
    QCOMPARE(is_acceptable_program(path, rules), accepted);
}

// Whatever follows -Command is read as the command, so the script must come last, -Command just
// before it, and both switches earlier.
void TestWindowsData::powershellArguments()
{
    const QStringList arguments = powershell_video_controller_arguments();
    // Everything after -Command is the command: the switches must come before it.
    const int command = arguments.indexOf(QStringLiteral("-Command"));
    // With five arguments, -Command must sit at index 3 and the script at 4.
    QCOMPARE(command, arguments.size() - 2);
    QVERIFY(arguments.indexOf(QStringLiteral("-NoProfile")) >= 0);
    QVERIFY(arguments.indexOf(QStringLiteral("-NonInteractive")) >= 0);
    QVERIFY(arguments.indexOf(QStringLiteral("-NoProfile")) < command);
    QVERIFY(arguments.indexOf(QStringLiteral("-NonInteractive")) < command);
    const QString script = arguments.last();
    // The script must first switch the console's output encoding to UTF-8, and then query the
    // video controllers.
    QVERIFY(script.startsWith(QStringLiteral("[Console]::OutputEncoding=[Text.Encoding]::UTF8;")));
    QVERIFY(script.contains(QStringLiteral("Get-CimInstance Win32_VideoController")));
}

void TestWindowsData::extendedLengthPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    // Thirty levels of "\folder1234" at 11 characters each, plus "C:" and "\clip.mp4", give 341
    // characters.
    QString deep = QStringLiteral("C:");
    for (int level = 0; level < 30; ++level) {
        deep += QStringLiteral("\\folder1234");
    }
    deep += QStringLiteral("\\clip.mp4");
    QTest::newRow("drive") << "C:\\Videos\\clip.mp4"
                           << "\\\\?\\C:\\Videos\\clip.mp4";
    QTest::newRow("forward slashes") << "D:/Out/a b/clip.png"
                                     << "\\\\?\\D:\\Out\\a b\\clip.png";
    QTest::newRow("past 260") << deep << QStringLiteral("\\\\?\\") + deep;
    // The system takes \\?\ paths literally, so . and .. must be gone before.
    QTest::newRow("dots") << "C:\\a\\.\\b\\..\\c.png"
                          << "\\\\?\\C:\\a\\c.png";
    // Dot segments cannot climb above the drive root. Each extra ".." is dropped, so
    // C:\..\..\c.png ends as C:\c.png.
    QTest::newRow("dots above root") << "C:\\..\\..\\c.png"
                                     << "\\\\?\\C:\\c.png";
    QTest::newRow("doubled separators") << "C:\\a\\\\b//c.png"
                                        << "\\\\?\\C:\\a\\b\\c.png";
    // A trailing separator is dropped, except on a drive root, which keeps its backslash.
    QTest::newRow("drive root") << "C:/"
                                << "\\\\?\\C:\\";
    QTest::newRow("trailing separator") << "C:\\out\\"
                                        << "\\\\?\\C:\\out";
    // A UNC path swaps its two leading backslashes for \\?\UNC\, and its ".." segments stop at the
    // share.
    QTest::newRow("unc") << "\\\\server\\share\\dir\\clip.mp4"
                         << "\\\\?\\UNC\\server\\share\\dir\\clip.mp4";
    QTest::newRow("unc slashes") << "//server/share/clip.mp4"
                                 << "\\\\?\\UNC\\server\\share\\clip.mp4";
    QTest::newRow("unc dots stay in share") << "\\\\server\\share\\..\\..\\x"
                                            << "\\\\?\\UNC\\server\\share\\x";
    QTest::newRow("unc share only") << "\\\\server\\share"
                                    << "\\\\?\\UNC\\server\\share";
    QTest::newRow("already extended") << "\\\\?\\C:\\a\\..\\b"
                                      << "\\\\?\\C:\\a\\..\\b";
    QTest::newRow("device") << "\\\\.\\pipe\\x"
                            << "\\\\.\\pipe\\x";
    // Paths that are not fully qualified get no prefix: relative, drive-relative, root-relative,
    // or a server with no share. Only their slashes become backslashes, so out/clip.mp4 becomes
    // out\clip.mp4.
    QTest::newRow("relative") << "out/clip.mp4"
                              << "out\\clip.mp4";
    QTest::newRow("drive relative") << "C:clip.mp4"
                                    << "C:clip.mp4";
    QTest::newRow("root relative") << "\\clip.mp4"
                                   << "\\clip.mp4";
    QTest::newRow("server only") << "\\\\server"
                                 << "\\\\server";
}

void TestWindowsData::extendedLengthPath()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(extended_length_path(path), expected);
}

void TestWindowsData::windowsFileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("problem");  // empty: Windows can hold it

    // The device message quotes the part before the first dot, with trailing blanks removed and
    // the case kept as written, as prn and Com1 show.
    const QString device = QStringLiteral("Windows reserves the name \"%1\" for a device");
    QTest::newRow("plain") << "clip_1080p.mp4"
                           << "";
    QTest::newRow("device") << "con" << device.arg(QStringLiteral("con"));
    QTest::newRow("device with extension") << "NUL.mp4" << device.arg(QStringLiteral("NUL"));
    // Only the part before the first dot counts, so aux.tar.gz is still aux.
    QTest::newRow("device with two extensions") << "aux.tar.gz" << device.arg(QStringLiteral("aux"));
    QTest::newRow("device, blanks before the dot") << "prn  .mp3" << device.arg(QStringLiteral("prn"));
    QTest::newRow("numbered port") << "Com1.wav" << device.arg(QStringLiteral("Com1"));
    QTest::newRow("printer port") << "lpt9.png" << device.arg(QStringLiteral("lpt9"));
    // A superscript one after com counts as a port number as well.
    QTest::newRow("superscript port") << QStringLiteral("com\u00b9.mp4") << device.arg(QStringLiteral("com\u00b9"));
    QTest::newRow("console input") << "CONIN$.txt" << device.arg(QStringLiteral("CONIN$"));
    // A device name must be the whole part before the first dot, so console, a device after the
    // dot, com with no digit and com10 all pass.
    QTest::newRow("device as part of a name") << "console.mp4"
                                              << "";
    QTest::newRow("device after a dot") << "clip.con"
                                        << "";
    QTest::newRow("port without number") << "com.mp4"
                                         << "";
    QTest::newRow("port with two digits") << "com10.mp4"
                                          << "";
    // Each forbidden character is named in its message.
    QTest::newRow("stream colon") << "clip:hidden.mp4"
                                  << "Windows does not allow \":\" in a file name";
    QTest::newRow("question mark") << "what?.mp3"
                                   << "Windows does not allow \"?\" in a file name";
    QTest::newRow("pipe") << "a|b.png"
                          << "Windows does not allow \"|\" in a file name";
    QTest::newRow("backslash") << "a\\b.png"
                               << "Windows does not allow \"\\\" in a file name";
    // Control characters share one message that names no character.
    QTest::newRow("tab") << "a\tb.png"
                         << "Windows does not allow a control character in a file name";
    QTest::newRow("trailing dot") << "clip."
                                  << "Windows does not allow a file name to end in a dot or a space";
    QTest::newRow("trailing blank") << "clip.mp4 "
                                    << "Windows does not allow a file name to end in a dot or a space";
    // Only the end of a name is restricted, so a leading blank and inner double dots pass.
    QTest::newRow("leading blank and dots inside") << " my..clip.mp4"
                                                   << "";
    QTest::newRow("non-ASCII") << QStringLiteral("M\u00fcsik \u0444\u0430\u0439\u043b.mp3") << "";
    QTest::newRow("empty") << ""
                           << "it names no file";
    QTest::newRow("dot dot") << ".."
                             << "it names no file";
}

void TestWindowsData::windowsFileNames()
{
    QFETCH(QString, name);
    QFETCH(QString, problem);
    QCOMPARE(windows_file_name_problem(name), problem);
}

// A bare name is looked for in the system font folder first, then the user one. "@" becomes the
// temporary root, giving a full path that is taken only if a file is there.
void TestWindowsData::fontValuePath_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("expected");  // relative to the fixture folder; empty: none
    QTest::newRow("system folder") << "arial.ttf"
                                   << "system/arial.ttf";
    QTest::newRow("user folder") << "mine.ttf"
                                 << "user/mine.ttf";
    QTest::newRow("system first") << "both.ttf"
                                  << "system/both.ttf";
    // A folder of that name is not a font; the user's file still counts.
    QTest::newRow("folder skipped") << "odd.ttf"
                                    << "user/odd.ttf";
    QTest::newRow("empty names the folder") << ""
                                            << "";
    QTest::newRow("blank") << "  "
                           << "";
    QTest::newRow("missing") << "gone.ttf"
                             << "";
    QTest::newRow("full path") << "@/elsewhere/full.ttf"
                               << "elsewhere/full.ttf";
    QTest::newRow("full path missing") << "@/elsewhere/none.ttf"
                                       << "";
    QTest::newRow("full path to folder") << "@/elsewhere"
                                         << "";
}

void TestWindowsData::fontValuePath()
{
    QFETCH(QString, data);
    QFETCH(QString, expected);
    // A new tree is built for every row, so no row sees another's files.
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QDir dir(root.path());
    // The folders come first, since opening a file for writing does not create the folder it sits
    // in.
    for (const char *folder : {"system", "user", "elsewhere", "system/odd.ttf"}) {
        QVERIFY(dir.mkpath(QString::fromLatin1(folder)));
    }
    for (const char *file : {"system/arial.ttf", "system/both.ttf", "user/both.ttf", "user/mine.ttf", "user/odd.ttf",
                             "elsewhere/full.ttf"}) {
        QFile font(dir.filePath(QString::fromLatin1(file)));
        QVERIFY(font.open(QIODevice::WriteOnly));
    }
    FontSourceTable table;
    table.system_font_folder = dir.filePath(QStringLiteral("system"));
    table.user_font_folder = dir.filePath(QStringLiteral("user"));
    // The fetched value is changed in place, so "@" rows carry this row's root.
    data.replace(QStringLiteral("@"), root.path());
    QCOMPARE(font_value_path(data, table), expected.isEmpty() ? QString() : dir.filePath(expected));
}

// The three values come in order. The verb key's default value holds the caption and its Icon
// value the program path plus ",0". The default value of its command subkey holds the quoted
// program followed by the quoted "%1".
void TestWindowsData::explorerVerbValues()
{
    const ShellMenuEntry entry {QStringLiteral("Convert with Velmora"),
                                QStringLiteral("C:/Program Files/Velmora/velmora.exe")};
    const QList<VerbValue> values = explorer_verb_values(entry);
    const QString verb = QStringLiteral("Software\\Classes\\*\\shell\\Velmora");
    QCOMPARE(explorer_verb_key(), verb);
    QCOMPARE(values.size(), 3);
    // Parents first, so creating each key in turn never misses one.
    QCOMPARE(values.at(0).key_path, verb);
    QCOMPARE(values.at(0).value_name, QString());
    QCOMPARE(values.at(0).data, entry.caption);
    QCOMPARE(values.at(1).key_path, verb);
    QCOMPARE(values.at(1).value_name, QStringLiteral("Icon"));
    // Slashes in the program path become backslashes, and the icon value stays unquoted even
    // though the path holds a space.
    QCOMPARE(values.at(1).data, QStringLiteral("C:\\Program Files\\Velmora\\velmora.exe,0"));
    QCOMPARE(values.at(2).key_path, verb + QStringLiteral("\\command"));
    QCOMPARE(values.at(2).value_name, QString());
    // Quoting keeps "Program Files", and any clicked path with blanks, each in one argument.
    QCOMPARE(values.at(2).data, QStringLiteral("\"C:\\Program Files\\Velmora\\velmora.exe\" \"%1\""));
}

VELMORA_TEST_GUILESS_MAIN(TestWindowsData)
#include "tst_windowsdata.moc"
