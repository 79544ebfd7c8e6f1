// Renders SVG drawings with Qt's SVG renderer and with librsvg (the engine's SvgDrawing), one
// after the other on one thread, each at the drawing's own size (1024 x 1024 when it names
// none), and prints the time of each renderer in milliseconds, best of `runs`, by kind of
// drawing. Then converts
// every drawing to PNG through the engine (convert_svg), timing the conversions, and counts
// the outputs whose pixels are exactly librsvg's render: the engine adds no loss of its own to
// librsvg's picture.
//   svgbench <runs> <output folder> <drawings...>
#include "engine/jobs/jobrecords.h"
#include "engine/svg/svgdrawing.h"
#include "engine/svg/svgrender.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

constexpr int FALLBACK_SIDE_PX = 1024;

QSize sized(QSize natural)
{
    return natural.isEmpty() ? QSize(FALLBACK_SIDE_PX, FALLBACK_SIDE_PX) : natural;
}

QImage with_qt(const QByteArray &bytes)
{
    QSvgRenderer renderer(bytes);
    QImage canvas(sized(renderer.defaultSize()), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    if (renderer.isValid()) {
        QPainter painter(&canvas);
        renderer.render(&painter, QRectF(QPointF(0, 0), canvas.size()));
    }
    return canvas;
}

QImage with_librsvg(const QString &path, const QByteArray &bytes)
{
    try {
        const velmora::SvgDrawing drawing(path, bytes);
        return drawing.render(sized(drawing.natural_size()));
    } catch (const std::exception &) {
        return {};
    }
}

double ratio(qint64 numerator, qint64 denominator)
{
    return denominator > 0 ? static_cast<double>(numerator) / static_cast<double>(denominator) : 0.0;
}

template<typename Render> qint64 best_of(int runs, const QList<int> &members, Render render)
{
    qint64 best = std::numeric_limits<qint64>::max();
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        for (const int index : members) {
            render(index);
        }
        best = std::min(best, timer.elapsed());
    }
    return best;
}

}  // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 4) {
        std::fprintf(stderr, "usage: svgbench <runs> <output folder> <drawings...>\n");
        return 2;
    }
    const int runs = std::max(1, arguments.at(1).toInt());
    const QString output_folder = arguments.at(2);
    const QStringList paths = arguments.mid(3);
    QList<QByteArray> drawings;
    for (const QString &path : paths) {
        QFile file(path);
        drawings.append(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }

    // By kind: the name up to its first '-' (svgcorpus.py names drawings so), then all.
    QMap<QString, QList<int>> kinds;
    for (int index = 0; index < paths.size(); ++index) {
        const QString name = QFileInfo(paths.at(index)).completeBaseName();
        kinds[name.left(name.indexOf(QLatin1Char('-')))].append(index);
    }
    std::printf("%-16s %8s %8s %11s %6s\n", "kind", "drawings", "qt_ms", "librsvg_ms", "ratio");
    qint64 qt_total = 0;
    qint64 rsvg_total = 0;
    for (auto kind = kinds.cbegin(); kind != kinds.cend(); ++kind) {
        const QList<int> &members = kind.value();
        const qint64 qt_ms = best_of(runs, members, [&](int index) { with_qt(drawings.at(index)); });
        const qint64 rsvg_ms =
            best_of(runs, members, [&](int index) { with_librsvg(paths.at(index), drawings.at(index)); });
        qt_total += qt_ms;
        rsvg_total += rsvg_ms;
        std::printf("%-16s %8d %8lld %11lld %6.2f\n", qPrintable(kind.key()), static_cast<int>(members.size()),
                    static_cast<long long>(qt_ms), static_cast<long long>(rsvg_ms), ratio(rsvg_ms, qt_ms));
    }
    std::printf("%-16s %8d %8lld %11lld %6.2f\n", "all", static_cast<int>(paths.size()),
                static_cast<long long>(qt_total), static_cast<long long>(rsvg_total), ratio(rsvg_total, qt_total));

    int identical = 0;
    int converted = 0;
    qint64 converting_ms = 0;
    for (int index = 0; index < paths.size(); ++index) {
        const QString output =
            output_folder + QLatin1Char('/') + QFileInfo(paths.at(index)).completeBaseName() + QStringLiteral(".png");
        QElapsedTimer timer;
        timer.start();
        const bool success = velmora::convert_svg(paths.at(index), output, QStringLiteral("png"), {}).success;
        converting_ms += timer.elapsed();
        if (!success) {
            continue;
        }
        ++converted;
        const QImage direct = with_librsvg(paths.at(index), drawings.at(index)).convertToFormat(QImage::Format_ARGB32);
        const QImage written = QImage(output).convertToFormat(QImage::Format_ARGB32);
        identical += direct == written ? 1 : 0;
    }
    std::printf(
        "converted to PNG: %d in %lld ms (whole conversions, once each), pixel for pixel librsvg's render: %d\n",
        converted, static_cast<long long>(converting_ms), identical);
    return 0;
}
