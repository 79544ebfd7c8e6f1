// Which file a program name starts: only an executable file, found by a path with a folder
// part or in the absolute folders of the search path and the fallback folders, never in the
// working directory.
#include "platform/programlookup.h"
#include "support/testmain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

namespace {

// Creates the file holding only a shell script's first line and gives the owner read and write,
// plus execute unless executable is false. The non-executable copy is how a/tool shows that a file
// that exists is still passed over. A failing QVERIFY here returns from this helper only, and the
// failure is recorded against the running row.
void makeExecutable(const QString &path, bool executable = true)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    QVERIFY(file.setPermissions(executable ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                           : QFile::ReadOwner | QFile::WriteOwner));
}

}  // namespace

class TestProgramLookup final : public QObject
{
    Q_OBJECT

private slots:
    void findsProgramsOnlyInAbsoluteFolders_data();
    void findsProgramsOnlyInAbsoluteFolders();
};

// Search paths and fallbacks are written as ':'-separated letters so one table fits any temporary
// root. An empty found means the lookup must return an empty string.
void TestProgramLookup::findsProgramsOnlyInAbsoluteFolders_data()
{
    // In a folder holding a/tool (not executable), b/tool and r/tool, made the working
    // directory, so that "r" as a relative folder would find r/tool. "A", "B", "R" stand for
    // those folders, "R" given relatively; "@" in program for the folder's absolute path.
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("path_value");
    QTest::addColumn<QString>("fallback");
    QTest::addColumn<QString>("found");  // the file below the folder, or empty
    // A comes first, but a/tool lacks the execute bit, so the search moves on and B supplies the
    // answer.
    QTest::newRow("first absolute folder wins") << "tool"
                                                << "A:B"
                                                << ""
                                                << "b/tool";
    // R expands to the bare relative "r". It is skipped even though the working directory makes
    // r/tool reachable through it.
    QTest::newRow("relative entry skipped") << "tool"
                                            << "R:B"
                                            << ""
                                            << "b/tool";
    // "::B" splits into two empty entries and B. An empty entry must not stand for the working
    // directory.
    QTest::newRow("empty entries skipped") << "tool"
                                           << "::B"
                                           << ""
                                           << "b/tool";
    // Fallback folders come only after every search-path entry. Here the single entry is relative,
    // so B from the fallback answers.
    QTest::newRow("fallback after PATH") << "tool"
                                         << "R"
                                         << "B"
                                         << "b/tool";
    QTest::newRow("not executable, not found") << "tool"
                                               << "A"
                                               << ""
                                               << "";
    QTest::newRow("nothing") << "tool"
                             << ""
                             << ""
                             << "";
    QTest::newRow("no name") << ""
                             << "B"
                             << ""
                             << "";
    // @ expands to the root, where b exists but is a directory, so a match has to be a file.
    QTest::newRow("a folder is no program") << "b"
                                            << "@"
                                            << ""
                                            << "";
    QTest::newRow("full path taken as it is") << "@/b/tool"
                                              << ""
                                              << ""
                                              << "b/tool";
    // A name with a folder part is never searched for, so when it is not executable the B entry is
    // not consulted either.
    QTest::newRow("full path not executable") << "@/a/tool"
                                              << "B"
                                              << ""
                                              << "";
    // A relative search-path entry is skipped, but a relative name with a folder part resolves
    // against the working directory, giving root/r/tool.
    QTest::newRow("relative path made absolute") << "r/tool"
                                                 << ""
                                                 << ""
                                                 << "r/tool";
}

void TestProgramLookup::findsProgramsOnlyInAbsoluteFolders()
{
    QFETCH(QString, program);
    QFETCH(QString, path_value);
    QFETCH(QString, fallback);
    QFETCH(QString, found);
    QTemporaryDir root;
    for (const char *folder : {"a", "b", "r"}) {
        QVERIFY(QDir(root.path()).mkpath(QLatin1String(folder)));
    }
    makeExecutable(root.filePath(QStringLiteral("a/tool")), false);
    makeExecutable(root.filePath(QStringLiteral("b/tool")));
    makeExecutable(root.filePath(QStringLiteral("r/tool")));
    // An empty letter maps to an empty entry, so empty entries survive into the joined value. Any
    // letter other than R, @ or empty becomes its lowercase folder under the root.
    const auto expand = [&root](const QString &letters) {
        QStringList folders;
        for (const QString &letter : letters.split(QLatin1Char(':'))) {
            folders << (letter == QLatin1String("R")       ? QStringLiteral("r")
                            : letter == QLatin1String("@") ? root.path()
                            : letter.isEmpty()             ? QString()
                                                           : root.filePath(letter.toLower()));
        }
        return folders;
    };
    // The root is the working directory only around the call and is put back before the
    // comparison, so a failing QCOMPARE leaves no later row inside the temporary folder.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(root.path());
    // An empty column becomes a null string or list rather than a join of nothing. Entries are
    // joined with QDir::listSeparator(), so the value has the form of a real search path.
    const QString result =
        platform::find_program_on(QString(program).replace(QLatin1Char('@'), root.path()),
                                  path_value.isEmpty() ? QString() : expand(path_value).join(QDir::listSeparator()),
                                  fallback.isEmpty() ? QStringList() : expand(fallback));
    QDir::setCurrent(previous);
    QCOMPARE(result, found.isEmpty() ? QString() : root.filePath(found));
}

VELMORA_TEST_GUILESS_MAIN(TestProgramLookup)
#include "tst_programlookup.moc"
