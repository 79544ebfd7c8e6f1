/*
 * Tests context-menu registration: toggle_context_menu writes or removes a KDE service menu, a
 * Nautilus script and a Nemo action under the data home. initTestCase points HOME at a temporary
 * folder and unsets XDG_DATA_HOME, and init deletes .local, so each test starts with nothing
 * registered. unescapeKeyFile and parseExec read an Exec value back through both key-file escapes
 * and desktop-entry quoting. That lets program paths full of quotes, dollars, percents, backticks
 * and shell syntax be checked to come back as exactly the program and %F. A small recording script
 * checks the Nautilus script's arguments, and explorer_command_line is checked for its quoted
 * form.
 */
#include "platform/shellmenu.h"
#include "settings/shellregistration.h"
#include "support/testenv.h"
#include "support/testmain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

namespace {

// Reads a key-file string value back: \s \n \t \r \\ escapes.
QString unescapeKeyFile(const QString &value)
{
    QString out;
    for (int index = 0; index < value.size(); ++index) {
        // A lone backslash at the very end is kept as is.
        if (value.at(index) != QLatin1Char('\\') || index + 1 == value.size()) {
            out += value.at(index);
            continue;
        }
        const QChar next = value.at(++index);
        // An unknown escape drops the backslash and keeps the character, so "\\" gives one
        // backslash and "a\sb" gives "a b".
        out += next == QLatin1Char('s') ? QChar(QLatin1Char(' '))
            : next == QLatin1Char('n')  ? QChar(QLatin1Char('\n'))
            : next == QLatin1Char('t')  ? QChar(QLatin1Char('\t'))
            : next == QLatin1Char('r')  ? QChar(QLatin1Char('\r'))
                                        : next;
    }
    return out;
}

// Splits an Exec value the way the desktop-entry rules read it: arguments separated by
// spaces; in double quotes " ` $ \ must be escaped by a backslash; reserved characters only
// inside quotes; %% a literal percent, %F a field code standing alone. Empty on a rule broken.
QStringList parseExec(const QString &key_file_value, QString *problem)
{
    // Key-file escapes are undone first, so a file holding \\$ inside quotes becomes \$ here and
    // then a lone $ below.
    const QString exec = unescapeKeyFile(key_file_value);
    // Space is not listed: outside quotes it separates arguments.
    const QString reserved = QStringLiteral("\t\n\"'\\><~|&;$*?#()`");
    QStringList arguments;
    QString current;
    bool quoted = false;
    // Marks an open argument, so "" x gives the two arguments "" and "x", while runs of spaces
    // give none.
    bool started = false;
    for (int index = 0; index < exec.size(); ++index) {
        const QChar character = exec.at(index);
        if (quoted) {
            if (character == QLatin1Char('"')) {
                quoted = false;
            } else if (character == QLatin1Char('\\')) {
                ++index;
                // A backslash at the very end reads as QChar(), which is not an allowed escape, so
                // it is reported.
                const QChar next = index < exec.size() ? exec.at(index) : QChar();
                if (!QStringLiteral("\"`$\\").contains(next)) {
                    *problem = QStringLiteral("bad escape at ") + QString::number(index);
                    return {};
                }
                current += next;
            } else if (character == QLatin1Char('`') || character == QLatin1Char('$')) {
                *problem = QStringLiteral("unescaped ") + character + QStringLiteral(" inside quotes");
                return {};
            } else {
                current += character;
            }
        } else if (character == QLatin1Char(' ')) {
            if (started) {
                arguments << current;
            }
            current.clear();
            started = false;
        } else if (character == QLatin1Char('"')) {
            quoted = started = true;
        } else if (reserved.contains(character)) {
            *problem = QStringLiteral("reserved character outside quotes: ") + character;
            return {};
        } else {
            current += character;
            started = true;
        }
    }
    if (quoted) {
        *problem = QStringLiteral("unterminated quote");
        return {};
    }
    if (started) {
        arguments << current;
    }
    // Field codes: %% is a percent sign; %F may only stand alone.
    for (QString &argument : arguments) {
        // Only an argument that is exactly %F is kept as written; "x%F" falls through and is
        // rejected.
        if (argument == QLatin1String("%F")) {
            continue;
        }
        QString expanded;
        for (int index = 0; index < argument.size(); ++index) {
            if (argument.at(index) != QLatin1Char('%')) {
                expanded += argument.at(index);
            } else if (index + 1 < argument.size() && argument.at(index + 1) == QLatin1Char('%')) {
                // "100%%" becomes "100%", while "100%" or "%f" is reported as a field code.
                expanded += QLatin1Char('%');
                ++index;
            } else {
                *problem = QStringLiteral("field code inside an argument: ") + argument;
                return {};
            }
        }
        argument = expanded;
    }
    return arguments;
}

// Returns the text after the first line that starts with "key=", ignoring groups; empty if the
// file is unreadable or no line matches.
QString keyOf(const QString &path, const QString &key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (line.startsWith(key + QLatin1Char('='))) {
            return line.mid(key.size() + 1);
        }
    }
    return {};
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    // An unreadable or missing file gives empty bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class TestShellRegistration : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void explorerCommandLine_data();
    void explorerCommandLine();
    void registerThenRemove();
    void hostileProgramPaths_data();
    void hostileProgramPaths();
    void unusableProgramPathsWriteNothing_data();
    void unusableProgramPathsWriteNothing();
    void followsXdgDataHome();
    void removalThatFailsIsReported();

private:
    // Matches the default data home while XDG_DATA_HOME is unset.
    QString dataHome() const { return _home.path() + QStringLiteral("/.local/share"); }
    QString kdeMenu() const { return dataHome() + QStringLiteral("/kio/servicemenus/velmora.desktop"); }
    QString nautilusScript() const { return dataHome() + QStringLiteral("/nautilus/scripts/Convert with Velmora"); }
    QString nemoAction() const { return dataHome() + QStringLiteral("/nemo/actions/velmora.nemo_action"); }
    // Kept in the order KDE, Nautilus, Nemo, which shell_menu_files is compared against.
    QStringList ourFiles() const { return {kdeMenu(), nautilusScript(), nemoAction()}; }

    QTemporaryDir _home;
    QTemporaryDir _programs;
};

void TestShellRegistration::initTestCase()
{
    testing::isolateSettings();
    QVERIFY(_home.isValid());
    QVERIFY(_programs.isValid());
    // Registration then lands under _home instead of the real home folder.
    qputenv("HOME", QFile::encodeName(_home.path()));
    qunsetenv("XDG_DATA_HOME");
}

void TestShellRegistration::init()
{
    // _programs is not cleaned, so each hostile-path row creates its own folder.
    QDir(_home.path() + QStringLiteral("/.local")).removeRecursively();
}

void TestShellRegistration::explorerCommandLine_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("command");
    // Forward slashes become backslashes, and both the program and %1 are wrapped in double
    // quotes.
    QTest::newRow("forward slashes") << "C:/Program Files/Velmora/velmora.exe"
                                     << R"("C:\Program Files\Velmora\velmora.exe" "%1")";
    QTest::newRow("native") << R"(D:\apps\velmora.exe)"
                            << R"("D:\apps\velmora.exe" "%1")";
}

void TestShellRegistration::explorerCommandLine()
{
    QFETCH(QString, program);
    QFETCH(QString, command);
    QCOMPARE(platform::explorer_command_line(program), command);
}

void TestShellRegistration::registerThenRemove()
{
    // Neighbours of our files, which removal must leave alone.
    const QStringList neighbours = {dataHome() + QStringLiteral("/kio/servicemenus/other.desktop"),
                                    dataHome() + QStringLiteral("/nautilus/scripts/Convert with Other"),
                                    dataHome() + QStringLiteral("/nemo/actions/velmora.nemo_action.bak")};
    for (const QString &path : neighbours) {
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("keep");
    }

    const QString program = QStringLiteral("/opt/velmora/velmora");
    QVERIFY(toggle_context_menu(true, program));
    QCOMPARE(platform::shell_menu_files(), ourFiles());
    for (const QString &path : ourFiles()) {
        QVERIFY2(QFileInfo::exists(path), qPrintable(path));
    }
    // Only the KDE menu and the Nautilus script are checked for the execute bit.
    QVERIFY(QFileInfo(kdeMenu()).isExecutable());
    QVERIFY(QFileInfo(nautilusScript()).isExecutable());
    QCOMPARE(keyOf(kdeMenu(), QStringLiteral("Name")), QStringLiteral("Convert with Velmora"));
    QCOMPARE(keyOf(nemoAction(), QStringLiteral("Name")), QStringLiteral("Convert with Velmora"));

    // Registering again rewrites the same entry and adds nothing.
    QList<QByteArray> first;
    for (const QString &path : ourFiles()) {
        first << contents(path);
    }
    QVERIFY(toggle_context_menu(true, program));
    for (int index = 0; index < ourFiles().size(); ++index) {
        QCOMPARE(contents(ourFiles().at(index)), first.at(index));
        // Two files per folder: ours plus the one neighbour placed there.
        QCOMPARE(QDir(QFileInfo(ourFiles().at(index)).path()).entryList(QDir::Files).size(), 2);
    }

    QVERIFY(toggle_context_menu(false));
    for (const QString &path : ourFiles()) {
        QVERIFY2(!QFileInfo::exists(path), qPrintable(path));
    }
    for (const QString &path : neighbours) {
        QCOMPARE(contents(path), QByteArray("keep"));
    }
    // Nothing registered: removal still succeeds.
    QVERIFY(toggle_context_menu(false));
}

void TestShellRegistration::hostileProgramPaths_data()
{
    QTest::addColumn<QString>("folder");
    // Each folder name holds characters that desktop-entry quoting or the shell treats specially;
    // the percent row includes codes that must come out literally.
    QTest::newRow("spaces") << "My Programs/Velmora 2";
    QTest::newRow("double quotes") << R"(say "hi")";
    QTest::newRow("single quote") << "it's";
    QTest::newRow("dollar") << "$HOME and ${PATH}";
    QTest::newRow("percent") << "100% %F %f %%";
    QTest::newRow("backtick") << "`touch pwned`";
    QTest::newRow("backslash") << R"(back\slash\ and \" mix)";
    QTest::newRow("shell syntax") << "a;b|c&d>e<f*g?h#i~j(k)";
}

void TestShellRegistration::hostileProgramPaths()
{
    QFETCH(QString, folder);
    const QString program_folder = _programs.path() + QLatin1Char('/') + folder;
    QVERIFY(QDir().mkpath(program_folder));
    // The stand-in program records its arguments, one per line.
    const QString program = program_folder + QStringLiteral("/velmora");
    {
        QFile fake(program);
        QVERIFY(fake.open(QIODevice::WriteOnly));
        // Writes each argument on its own line to the file named by VELMORA_RECORD.
        fake.write("#!/bin/sh\nfor argument do printf '%s\\n' \"$argument\"; done > \"$VELMORA_RECORD\"\n");
    }
    QVERIFY(QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    QVERIFY(toggle_context_menu(true, program));

    for (const QString &entry : {kdeMenu(), nemoAction()}) {
        QString problem;
        const QStringList arguments = parseExec(keyOf(entry, QStringLiteral("Exec")), &problem);
        QVERIFY2(problem.isEmpty(), qPrintable(entry + QStringLiteral(": ") + problem));
        // Parsing back to exactly these two arguments shows every character of the path survived
        // quoting.
        QCOMPARE(arguments, QStringList({program, QStringLiteral("%F")}));
    }

    // Nautilus: the full paths from its variable, or the given names made absolute.
    const QString record = _programs.filePath(QStringLiteral("record.txt"));
    const QStringList selected = {QStringLiteral("/media/a b.png"), QStringLiteral("/media/$x `y` 'z'.mp4")};
    struct Run
    {
        QString selected_paths;
        QStringList arguments;
        QStringList expected;
    };
    const QString work = _programs.path();
    const QList<Run> runs = {
        {selected.join(QLatin1Char('\n')) + QLatin1Char('\n'), {QStringLiteral("a b.png")}, selected},
        {QString(),
         {QStringLiteral("c d.png"), QStringLiteral("/abs/e.wav")},
         {work + QStringLiteral("/c d.png"), QStringLiteral("/abs/e.wav")}},
    };
    for (const Run &run : runs) {
        QFile::remove(record);
        QProcess shell;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VELMORA_RECORD"), record);
        environment.insert(QStringLiteral("NAUTILUS_SCRIPT_SELECTED_FILE_PATHS"), run.selected_paths);
        shell.setProcessEnvironment(environment);
        shell.setWorkingDirectory(work);
        shell.start(QStringLiteral("sh"), QStringList {nautilusScript()} + run.arguments);
        QVERIFY(shell.waitForFinished(10000));
        QCOMPARE(shell.exitCode(), 0);
        // SkipEmptyParts drops the empty piece after the final newline; expected equals selected,
        // so $x and the backticks pass through unexpanded.
        QCOMPARE(QString::fromUtf8(contents(record)).split(QLatin1Char('\n'), Qt::SkipEmptyParts), run.expected);
    }
    // Checked in both the working folder and the current one, since a run backtick command would
    // have created this file.
    QVERIFY(!QFileInfo::exists(work + QStringLiteral("/pwned")));
    QVERIFY(!QFileInfo::exists(QStringLiteral("pwned")));
}

void TestShellRegistration::unusableProgramPathsWriteNothing_data()
{
    QTest::addColumn<QString>("program");
    // A line break would put a second line starting with Exec= into the key file.
    QTest::newRow("line break") << "/opt/velmora\nExec=evil/velmora";
    QTest::newRow("carriage return") << "/opt/vel\rmora";
    QTest::newRow("relative") << "velmora";
    QTest::newRow("empty") << "";
}

void TestShellRegistration::unusableProgramPathsWriteNothing()
{
    QFETCH(QString, program);
    // Refused with false, and none of the three files is written.
    QVERIFY(!toggle_context_menu(true, program));
    for (const QString &path : ourFiles()) {
        QVERIFY2(!QFileInfo::exists(path), qPrintable(path));
    }
}

void TestShellRegistration::followsXdgDataHome()
{
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    const bool added = toggle_context_menu(true, QStringLiteral("/opt/velmora/velmora"));
    const QStringList files = platform::shell_menu_files();
    const bool removed = toggle_context_menu(false);
    // Unset before any check, so a failing QVERIFY, which returns at once, cannot leave it set for
    // later tests.
    qunsetenv("XDG_DATA_HOME");
    QVERIFY(added);
    QVERIFY(removed);
    // The first file lies under XDG_DATA_HOME rather than under HOME.
    QCOMPARE(files.value(0), data.path() + QStringLiteral("/kio/servicemenus/velmora.desktop"));
    QVERIFY(!QFileInfo::exists(kdeMenu()));
    QVERIFY(!QFileInfo::exists(files.value(0)));
}

void TestShellRegistration::removalThatFailsIsReported()
{
    QVERIFY(toggle_context_menu(true, QStringLiteral("/opt/velmora/velmora")));
    // Something of our name that is not our file (a folder with contents) is left alone,
    // and the entry counts as not removed.
    QVERIFY(QFile::remove(nemoAction()));
    // A folder with contents now sits where the Nemo action was.
    QVERIFY(QDir().mkpath(nemoAction() + QStringLiteral("/inside")));
    // Reported as failed, yet the other two files are still removed, as the checks below show.
    QVERIFY(!toggle_context_menu(false));
    QVERIFY(QFileInfo(nemoAction() + QStringLiteral("/inside")).isDir());
    QVERIFY(!QFileInfo::exists(kdeMenu()));
    QVERIFY(!QFileInfo::exists(nautilusScript()));
}

VELMORA_TEST_GUILESS_MAIN(TestShellRegistration)
#include "tst_shellregistration.moc"
