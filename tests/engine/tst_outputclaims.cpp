// One run never writes one output twice nor over a listed file: the claim keys, the
// all-or-nothing claim, listed inputs compared as files, claims that belong to jobs and their
// owners, racing workers, and the refusals coming out of the entry points.
#include "engine/convertfile.h"
#include "engine/enginesettings.h"
#include "engine/jobs/outputclaims.h"
#include "support/testmain.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <filesystem>
#include <thread>
#include <vector>

using namespace velmora;

class TestOutputClaims final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void keys_data();
    void keys();
    void claims_data();
    void claims();
    void listedInputs_data();
    void listedInputs();
    void claimsBelongToJobsAndOwners_data();
    void claimsBelongToJobsAndOwners();
    void racingWorkersGetEachPathOnce();
    void conversionsOfOneBatchNeverShareAnOutput();
    void typedFolderIsMadeOrTheJobFails();

private:
    // Holds "out", "out/sub" and the link "link" to "out", shared by the keys, claims, racing and
    // batch slots.
    QTemporaryDir _dir;
};

void TestOutputClaims::initTestCase()
{
    QVERIFY(_dir.isValid());
    QVERIFY(QDir(_dir.path()).mkpath(QStringLiteral("out/sub")));
    // QFile::link makes a symbolic link here, which lets the key rows reach "out" through another
    // folder name.
    QVERIFY(QFile::link(_dir.filePath(QStringLiteral("out")), _dir.filePath(QStringLiteral("link"))));
}

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // Gives an empty array when the file cannot be opened.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

void TestOutputClaims::keys_data()
{
    // Paths relative to the test folder; "link" is a symbolic link to "out".
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("case_insensitive");
    QTest::addColumn<bool>("same");
    // Keys clean dot segments and doubled slashes and resolve linked folders. With CaseInsensitive
    // the case is folded, folder names included, and a missing folder is still cleaned as text.
    QTest::newRow("dot segments") << "out/a.png" << "out/sub/../a.png" << false << true;
    QTest::newRow("doubled slashes") << "out/a.png" << "out//./a.png" << false << true;
    QTest::newRow("folder through a link") << "out/a.png" << "link/a.png" << false << true;
    QTest::newRow("case differs on Linux") << "out/x.PNG" << "out/x.png" << false << false;
    QTest::newRow("case differs on Windows") << "out/x.PNG" << "out/x.png" << true << true;
    QTest::newRow("folder case on Windows") << "OUT/new/a.png" << "out/NEW/a.png" << true << true;
    QTest::newRow("missing folder, cleaned") << "gone/x/../a.png" << "gone/a.png" << false << true;
    QTest::newRow("other folder") << "out/a.png" << "out/sub/a.png" << false << false;
    // Ignoring case does not merge different extensions.
    QTest::newRow("other extension") << "out/a.png" << "out/a.jpg" << true << false;
}

void TestOutputClaims::keys()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, case_insensitive);
    QFETCH(bool, same);
    const Qt::CaseSensitivity names = case_insensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // Only key equality is checked, not what a key contains.
    QCOMPARE(OutputClaims::key_for(_dir.filePath(first), names) == OutputClaims::key_for(_dir.filePath(second), names),
             same);
}

void TestOutputClaims::claims_data()
{
    // Each job's paths separated by ","; jobs by ";". The results: 1 claimed, 0 refused.
    QTest::addColumn<QString>("jobs");
    QTest::addColumn<QString>("results");
    QTest::addColumn<QString>("taken");
    QTest::addColumn<int>("held");
    // "results" has one character per job, "taken" is the file name of the last refused path and
    // "held" is the final claim count.
    QTest::newRow("distinct outputs") << "a.png;b.png;c.png" << "111" << "" << 3;
    QTest::newRow("second writer refused") << "a.png;a.png" << "10" << "a.png" << 1;
    // All or nothing: job 2 is refused over m_audio.mp3 and so holds m_video.mp4 neither, which
    // leaves job 3 free to take it, giving 101 with 2 held.
    QTest::newRow("split clashing with a conversion holds nothing")
        << "m_audio.mp3;m_video.mp4,m_audio.mp3;m_video.mp4" << "101" << "m_audio.mp3" << 2;
    // A job naming one path twice is refused and holds nothing.
    QTest::newRow("one job naming one path twice") << "a.png,a.png" << "0" << "a.png" << 0;
    // Splitting "" gives one job with no paths, which is granted and holds nothing.
    QTest::newRow("nothing to claim") << "" << "1" << "" << 0;
}

void TestOutputClaims::claims()
{
    QFETCH(QString, jobs);
    QFETCH(QString, results);
    QFETCH(QString, taken);
    QFETCH(int, held);
    OutputClaims claims;
    QString actual_results;
    QString last_taken;
    for (const QString &job : jobs.split(QLatin1Char(';'))) {
        QStringList paths;
        for (const QString &name : job.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            paths << _dir.filePath(QStringLiteral("out/") + name);
        }
        // Every job its own owner, as in velmora-cli.
        const quint64 id = JobTracker::next_id();
        const OutputClaims::Outcome outcome = claims.claim(paths, {id, id});
        actual_results += outcome.granted() ? QLatin1Char('1') : QLatin1Char('0');
        if (!outcome.granted()) {
            QCOMPARE(outcome.refusal, OutputClaims::Refusal::OtherJob);
            // outcome.path names the output that clashed.
            last_taken = QFileInfo(outcome.path).fileName();
        }
    }
    QCOMPARE(actual_results, results);
    QCOMPARE(last_taken, taken);
    QCOMPARE(claims.size(), held);
}

void TestOutputClaims::listedInputs_data()
{
    // In "in/": listed.png (listed), other.png (not listed), symlink.png -> listed.png,
    // hard.png a hard link of listed.png; "inlink" is a link to the folder "in".
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("case_insensitive");
    QTest::addColumn<bool>("refused");
    // Refusals follow file identity: cleaned spelling, linked folder, symbolic link and hard link
    // all reach listed.png. A listed path not on disk yet is refused as well, while twin.png,
    // which only matches the listed file's size, is accepted.
    QTest::newRow("same string") << "in/listed.png" << false << true;
    QTest::newRow("other spelling") << "in/./x/../listed.png" << false << true;
    QTest::newRow("folder through a link") << "inlink/listed.png" << false << true;
    QTest::newRow("symbolic link to it") << "in/symlink.png" << false << true;
    QTest::newRow("hard link of it") << "in/hard.png" << false << true;
    QTest::newRow("case, names ignore case") << "in/LISTED.png" << true << true;
    QTest::newRow("case, names keep case") << "in/LISTED.png" << false << false;
    QTest::newRow("listed, not there yet") << "in/later.png" << false << true;
    QTest::newRow("unlisted file") << "in/other.png" << false << false;
    QTest::newRow("unlisted, same size") << "in/twin.png" << false << false;
    QTest::newRow("new file") << "in/new.png" << false << false;
}

void TestOutputClaims::listedInputs()
{
    QFETCH(QString, output);
    QFETCH(bool, case_insensitive);
    QFETCH(bool, refused);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("in/x")));
    writeFile(dir.filePath(QStringLiteral("in/listed.png")), "listed");
    writeFile(dir.filePath(QStringLiteral("in/twin.png")), "twin!!");  // the listed file's size
    writeFile(dir.filePath(QStringLiteral("in/other.png")), "other file");
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("in/listed.png")), dir.filePath(QStringLiteral("in/symlink.png"))));
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("in")), dir.filePath(QStringLiteral("inlink"))));
    std::error_code error;
    // With an error_code argument the call reports failure there instead of throwing; the check
    // below reads it.
    std::filesystem::create_hard_link(QFile::encodeName(dir.filePath(QStringLiteral("in/listed.png"))).toStdString(),
                                      QFile::encodeName(dir.filePath(QStringLiteral("in/hard.png"))).toStdString(), error);
    QVERIFY2(!error, error.message().c_str());

    // Listed as the window lists them: absolute paths, one not on disk yet.
    OutputClaims claims({dir.filePath(QStringLiteral("in/listed.png")), dir.filePath(QStringLiteral("in/later.png"))},
                        case_insensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
    // One output claimed by job 1 of owner 1 against the two listed inputs.
    const OutputClaims::Outcome outcome = claims.claim({dir.filePath(output)}, {1, 1});
    QCOMPARE(outcome.refusal, refused ? OutputClaims::Refusal::ListedInput : OutputClaims::Refusal::None);
    // A refused claim holds nothing.
    QCOMPARE(claims.size(), refused ? 0 : 1);
}

void TestOutputClaims::claimsBelongToJobsAndOwners_data()
{
    // Steps separated by ";": "c<job>/<owner>=<1 granted|0 refused>" claims out/a.png,
    // "s<job>+" settles a job that succeeded, "s<job>-" one that failed or was cancelled.
    QTest::addColumn<QString>("steps");
    // For the last row: c1/1 and c2/1 are granted, since both jobs belong to owner 1. s1- ends job
    // 1 but job 2 keeps the claim, so c3/3 is refused. s2- frees the claim, and c4/3 is granted.
    QTest::newRow("two owners collide") << "c1/1=1;c2/2=0";
    QTest::newRow("a row runs again after success") << "c1/1=1;s1+;c2/1=1";
    // After a success the claim stays with its owner, so the same row may run again but another
    // row may not.
    QTest::newRow("another row stays refused after success") << "c1/1=1;s1+;c2/2=0";
    QTest::newRow("failure gives the output back") << "c1/1=1;s1-;c2/2=1";
    QTest::newRow("a refused job settling frees nothing") << "c1/1=1;c2/2=0;s2-;c3/3=0";
    QTest::newRow("a failed rerun keeps the earlier success") << "c1/1=1;s1+;c2/1=1;s2-;c3/2=0";
    QTest::newRow("a cancelled job still ending keeps the rerun's claim") << "c1/1=1;c2/1=1;s1-;c3/3=0;s2-;c4/3=1";
}

void TestOutputClaims::claimsBelongToJobsAndOwners()
{
    QFETCH(QString, steps);
    OutputClaims claims;
    const QString output = _dir.filePath(QStringLiteral("out/a.png"));
    for (const QString &step : steps.split(QLatin1Char(';'))) {
        if (step.startsWith(QLatin1Char('s'))) {
            // mid(1, size-2) drops the leading 's' and the trailing sign, so "s12+" settles job 12
            // as a success.
            claims.settle(step.mid(1, step.size() - 2).toULongLong(), step.endsWith(QLatin1Char('+')));
            continue;
        }
        // "c1/2=1" becomes "1/2=1", which splits on '/' and '=' into job 1, owner 2 and expected
        // result 1.
        const QStringList parts = step.mid(1).split(QRegularExpression(QStringLiteral("[/=]")));
        const OutputClaims::Outcome outcome = claims.claim({output}, {parts[0].toULongLong(), parts[1].toULongLong()});
        QVERIFY2(outcome.granted() == (parts[2] == QLatin1String("1")), qPrintable(step));
    }
}

void TestOutputClaims::racingWorkersGetEachPathOnce()
{
    // Eight workers race for the same forty outputs; every output goes to exactly one.
    constexpr int WORKERS = 8;
    constexpr int PATHS = 40;
    OutputClaims claims;
    std::atomic_int wins{0};
    std::atomic_bool go{false};
    std::vector<std::thread> workers;
    const QString folder = _dir.filePath(QStringLiteral("out"));
    for (int worker = 0; worker < WORKERS; ++worker) {
        workers.emplace_back([&claims, &wins, &go, folder, worker] {
            // Every worker is its own job and owner, so no worker may take a path another already
            // holds.
            const OutputClaims::Claimant claimant{quint64(worker) + 1, quint64(worker) + 1};
            // Spinning on go makes the workers start together, which maximises contention for the
            // same paths.
            while (!go.load()) {
                std::this_thread::yield();
            }
            for (int index = 0; index < PATHS; ++index) {
                // Paths f0.png to f39.png under "out"; every worker tries all forty in the same
                // order.
                if (claims.claim({folder + QStringLiteral("/f") + QString::number(index) + QStringLiteral(".png")}, claimant)
                        .granted()) {
                    ++wins;
                }
            }
        });
    }
    go = true;
    for (std::thread &worker : workers) {
        worker.join();
    }
    // Exactly forty grants in total means no path was granted twice and none was lost.
    QCOMPARE(wins.load(), PATHS);
    QCOMPARE(claims.size(), PATHS);
}

void TestOutputClaims::conversionsOfOneBatchNeverShareAnOutput()
{
    // a/pic.png and b/pic.bmp both become out/pic.jpg with the default pattern "{name}".
    QVERIFY(QDir(_dir.path()).mkpath(QStringLiteral("a")));
    QVERIFY(QDir(_dir.path()).mkpath(QStringLiteral("b")));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(_dir.filePath(QStringLiteral("a/pic.png"))));
    picture.fill(Qt::blue);
    QVERIFY(picture.save(_dir.filePath(QStringLiteral("b/pic.bmp"))));
    const QString output_dir = _dir.filePath(QStringLiteral("out"));
    const QString output = output_dir + QStringLiteral("/pic.jpg");

    // Both trackers share one OutputClaims, which is what makes the two conversions one batch.
    const auto batch = std::make_shared<OutputClaims>();
    const auto first = std::make_shared<JobTracker>();
    const auto second = std::make_shared<JobTracker>();
    first->set_output_claims(batch);
    second->set_output_claims(batch);
    const JobResult written = convert_file(_dir.filePath(QStringLiteral("a/pic.png")), QStringLiteral("JPG"), {},
                                           output_dir, first);
    QVERIFY2(written.success, qPrintable(written.message));
    // Keeps the first output's bytes to prove that the refused job did not overwrite them.
    const QByteArray red_output = [&output] {
        QFile file(output);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    const JobResult refused = convert_file(_dir.filePath(QStringLiteral("b/pic.bmp")), QStringLiteral("JPG"), {},
                                           output_dir, second);
    QVERIFY(!refused.success);
    QCOMPARE(refused.message,
             QStringLiteral("Another file of this batch writes the same output: ") + QDir::toNativeSeparators(output));
    QFile file(output);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), red_output);

    // A later run (a new batch) may write it again.
    const auto next_run = std::make_shared<JobTracker>();
    // A fresh OutputClaims holds no earlier claims, so the same output succeeds although
    // out/pic.jpg already exists.
    next_run->set_output_claims(std::make_shared<OutputClaims>());
    QVERIFY(convert_file(_dir.filePath(QStringLiteral("b/pic.bmp")), QStringLiteral("JPG"), {}, output_dir, next_run)
                .success);
}

void TestOutputClaims::typedFolderIsMadeOrTheJobFails()
{
    // A typed folder that does not exist is made; one that cannot be made fails the job,
    // which never falls back to writing beside its input.
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("pic.png"));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QVERIFY(picture.save(input));
    // With a null tracker no claims are involved; the missing folder and its parent are created.
    const JobResult made = convert_file(input, QStringLiteral("JPG"), {}, dir.filePath(QStringLiteral("new/deeper")),
                                        nullptr);
    QVERIFY2(made.success, qPrintable(made.message));
    // On success the message is the output path inside the typed folder.
    QCOMPARE(made.message, dir.filePath(QStringLiteral("new/deeper/pic.jpg")));
    QVERIFY(QFileInfo(made.message).isFile());

    // A plain file where a folder is needed makes creating "plainfile/sub" fail.
    writeFile(dir.filePath(QStringLiteral("plainfile")), "in the way");
    const JobResult blocked = convert_file(input, QStringLiteral("JPG"), {}, dir.filePath(QStringLiteral("plainfile/sub")),
                                           std::make_shared<JobTracker>());
    QVERIFY(!blocked.success);
    QVERIFY2(blocked.message.startsWith(QStringLiteral("Cannot create the output folder: ")), qPrintable(blocked.message));
    QVERIFY2(blocked.message.contains(QDir::toNativeSeparators(dir.filePath(QStringLiteral("plainfile/sub")))),
             qPrintable(blocked.message));
    // Nothing is written beside the input, and the blocking file keeps its bytes.
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("pic.jpg"))));
    QCOMPARE(readFile(dir.filePath(QStringLiteral("plainfile"))), QByteArray("in the way"));
}

VELMORA_TEST_GUILESS_MAIN(TestOutputClaims)
#include "tst_outputclaims.moc"
