// Runs picture jobs through the engine's picture path on a pool of worker threads, one job per
// worker at a time, as the batch runner does; prints the wall time in seconds.
//   picturebench convert <target> <output folder> <pictures...>
//   picturebench compress <quality> <output folder> <pictures...>
#include "engine/jobs/mediakinds.h"
#include "engine/picture/picturecompress.h"
#include "engine/picture/rasterconvert.h"
#include "engine/svg/svgrender.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

// The mode picks the engine path. For compress, the output keeps the input's file name and setting
// is read as an integer quality. For convert, setting is the target extension, so "a.b.png" with
// "jpg" writes "a.b.jpg". SVG inputs go through convert_svg, while every other picture goes
// through the image library.
velmora::JobResult runOne(const QString &mode, const QString &setting, const QString &input, const QDir &output_dir)
{
    const QFileInfo info(input);
    const QString ext = velmora::extension_of(input);
    if (mode == QLatin1String("compress")) {
        // A quality that is not a number becomes 0, as QString::toInt returns on failure.
        return velmora::compress_picture(input, output_dir.filePath(info.fileName()), ext, setting.toInt());
    }
    const QString output = output_dir.filePath(info.completeBaseName() + QLatin1Char('.') + setting);
    if (ext == QLatin1String(".svg")) {
        return velmora::convert_svg(input, output, setting, {});
    }
    return velmora::convert_with_image_library(input, output, ext, setting, {});
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    // Five arguments means program, mode, setting, folder and at least one picture.
    if (arguments.size() < 5) {
        std::fprintf(stderr, "usage: picturebench convert|compress <target|quality> <output folder> <pictures...>\n");
        return 2;
    }
    const QString mode = arguments.at(1);
    const QString setting = arguments.at(2);
    const QDir output_dir(arguments.at(3));
    const QStringList inputs = arguments.mid(4);
    const int workers = qMax(1, QThread::idealThreadCount());

    std::atomic_int next {0};
    std::atomic_int failures {0};
    QElapsedTimer timer;
    timer.start();
    std::vector<std::thread> pool;
    for (int worker = 0; worker < workers; ++worker) {
        pool.emplace_back([&] {
            // The atomic post-increment gives each worker a distinct index, so no picture is run
            // twice. A worker stops at the first index past the end.
            for (int index = next++; index < inputs.size(); index = next++) {
                const velmora::JobResult result = runOne(mode, setting, inputs.at(index), output_dir);
                if (!result.success) {
                    std::fprintf(stderr, "%s: %s\n", qPrintable(inputs.at(index)), qPrintable(result.message));
                    ++failures;
                }
            }
        });
    }
    for (std::thread &worker : pool) {
        worker.join();
    }
    // The wall time covers starting and joining the threads, converted from nanoseconds to
    // seconds.
    std::printf("%.3f\n", static_cast<double>(timer.nsecsElapsed()) / 1e9);
    // Any failed job makes the exit status 1, and its message has already gone to standard error.
    return failures == 0 ? 0 : 1;
}
