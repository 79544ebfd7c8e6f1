#include "engine/picture/palettequantize.h"

#include "engine/picture/pictureerror.h"

#include <libimagequant.h>
#include <omp.h>

#include <QVector>

#include <algorithm>
#include <memory>

namespace velmora {

namespace {

struct LiqAttrDeleter
{
    void operator()(liq_attr *attr) const { liq_attr_destroy(attr); }
};
struct LiqImageDeleter
{
    void operator()(liq_image *image) const { liq_image_destroy(image); }
};
struct LiqResultDeleter
{
    void operator()(liq_result *result) const { liq_result_destroy(result); }
};

// The library spreads its loops over OpenMP threads of the calling thread. A batch already
// runs one job per core (the image library is held to one thread for the same reason), and
// OpenMP's own threads would be invisible to the pool and to ThreadSanitizer: the calling
// thread does the work alone, its own setting given back afterwards.
class OneOpenMpThread final
{
public:
    OneOpenMpThread()
        : _previous(omp_get_max_threads())
    {
        omp_set_num_threads(1);
    }
    ~OneOpenMpThread() { omp_set_num_threads(_previous); }
    OneOpenMpThread(const OneOpenMpThread &) = delete;
    OneOpenMpThread &operator=(const OneOpenMpThread &) = delete;

private:
    int _previous;
};

void check_liq(liq_error error, const char *what)
{
    if (error == LIQ_OUT_OF_MEMORY) {
        throw PictureError(QStringLiteral("Not enough memory to reduce the colours."));
    }
    if (error != LIQ_OK) {
        throw PictureError(QStringLiteral("Cannot reduce the colours (%1, error %2).")
                               .arg(QLatin1String(what))
                               .arg(static_cast<int>(error)));
    }
}

}  // namespace

QImage quantize_to_palette(const QImage &rgba, int colours)
{
    Q_ASSERT(rgba.format() == QImage::Format_RGBA8888);
    const OneOpenMpThread one_thread;
    const std::unique_ptr<liq_attr, LiqAttrDeleter> attr(liq_attr_create());
    if (!attr) {
        throw PictureError(QStringLiteral("Not enough memory to reduce the colours."));
    }
    check_liq(liq_set_max_colors(attr.get(), std::clamp(colours, 2, 256)), "palette size");

    const int width = rgba.width();
    const int height = rgba.height();
    // 4 bytes a pixel: the lines of an RGBA8888 image are contiguous, as the library expects.
    const std::unique_ptr<liq_image, LiqImageDeleter> image(
        liq_image_create_rgba(attr.get(), rgba.constBits(), width, height, 0.0));
    if (!image) {
        throw PictureError(QStringLiteral("The picture is too large to reduce its colours."));
    }
    liq_result *raw_result = nullptr;
    check_liq(liq_image_quantize(image.get(), attr.get(), &raw_result), "palette");
    const std::unique_ptr<liq_result, LiqResultDeleter> result(raw_result);
    check_liq(liq_set_dithering_level(result.get(), 0.0f), "dithering");

    QImage indexed(width, height, QImage::Format_Indexed8);
    if (indexed.isNull()) {
        throw PictureError(QStringLiteral("The picture is too large."));
    }
    // The lines of an indexed QImage are padded to 4 bytes: the library writes them one by one.
    QVector<unsigned char *> rows(height);
    for (int y = 0; y < height; ++y) {
        rows[y] = indexed.scanLine(y);
    }
    check_liq(liq_write_remapped_image_rows(result.get(), image.get(), rows.data()), "pixels");

    // Read after the pixels are written: remapping refines the palette it maps to.
    const liq_palette *palette = liq_get_palette(result.get());
    QVector<QRgb> table;
    table.reserve(static_cast<int>(palette->count));
    for (unsigned int i = 0; i < palette->count; ++i) {
        const liq_color &entry = palette->entries[i];
        table.append(qRgba(entry.r, entry.g, entry.b, entry.a));
    }
    indexed.setColorTable(table);
    return indexed;
}

}  // namespace velmora
