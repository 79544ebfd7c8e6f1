/*
 * Maps each FluentIcon role to an SVG file name and an English name, and builds QIcons and
 * coloured pixmaps from roles. icon() wraps a ThemedIconEngine. iconPixmap renders the SVG at
 * device-pixel size, recolours it and caches the result in QPixmapCache, keyed by role, pixel size
 * and colour. ensureResources registers the compiled resources before any path that reads the SVG
 * files.
 */
#include "fluent/icons.h"

#include "fluent/iconengine.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QSvgRenderer>

#include <array>

// The kit is a static library: its resources register only when something refers to them.
static void registerFluentIconResources()
{
    // Q_INIT_RESOURCE has to be used at global scope, which is why this wrapper sits outside the
    // namespace.
    Q_INIT_RESOURCE(fluent_icons);
}

namespace velmora::fluent {

namespace {

struct IconEntry
{
    FluentIcon role;
    const char *file;
    const char *name;
};

// Rows must follow the enum's order, because entry() indexes this array by the role's integer
// value.
constexpr std::array<IconEntry, FLUENT_ICON_COUNT> ICONS = {{
    {FluentIcon::Copy, "copy_20_regular", "Copy"},
    {FluentIcon::Settings, "settings_20_regular", "Settings"},
    {FluentIcon::Document, "document_20_regular", "Document"},
    {FluentIcon::Folder, "folder_20_regular", "Folder"},
    {FluentIcon::FolderAdd, "folder_add_20_regular", "Add folder"},
    {FluentIcon::Delete, "delete_20_regular", "Delete"},
    {FluentIcon::FolderZip, "folder_zip_20_regular", "Zip folder"},
    {FluentIcon::Menu, "navigation_20_regular", "Menu"},
    {FluentIcon::Cancel, "dismiss_20_regular", "Cancel"},
    {FluentIcon::Up, "arrow_up_20_regular", "Move up"},
    {FluentIcon::Down, "arrow_down_20_regular", "Move down"},
    {FluentIcon::Search, "search_20_regular", "Search"},
    {FluentIcon::Palette, "color_20_regular", "Colour"},
    {FluentIcon::Language, "local_language_20_regular", "Language"},
    {FluentIcon::History, "history_20_regular", "History"},
    {FluentIcon::Left, "arrow_left_20_regular", "Back"},
    {FluentIcon::Accept, "checkmark_20_regular", "Selected"},
    {FluentIcon::Globe, "globe_20_regular", "Globe"},
    {FluentIcon::QuietHours, "weather_moon_20_regular", "Dark"},
    {FluentIcon::Brightness, "brightness_high_20_regular", "Light"},
    {FluentIcon::Sync, "arrow_sync_20_regular", "Sync"},
    {FluentIcon::SpeedHigh, "top_speed_20_regular", "Speed"},
    {FluentIcon::Music, "music_note_2_20_regular", "Music"},
    {FluentIcon::Code, "code_20_regular", "Code"},
    {FluentIcon::Edit, "edit_20_regular", "Edit"},
    {FluentIcon::Embed, "code_block_20_regular", "Embed"},
    {FluentIcon::RemoveFrom, "subtract_circle_20_regular", "Remove"},
    {FluentIcon::DeveloperTools, "wrench_20_regular", "Tools"},
    {FluentIcon::ChevronDown, "chevron_down_20_regular", "Expand"},
    {FluentIcon::ChevronUp, "chevron_up_20_regular", "Collapse"},
    {FluentIcon::Add, "add_20_regular", "Increase"},
    {FluentIcon::Subtract, "subtract_20_regular", "Decrease"},
    {FluentIcon::StatusSuccess, "checkmark_circle_20_filled", "Success"},
    {FluentIcon::StatusWarning, "warning_20_filled", "Warning"},
    {FluentIcon::StatusError, "dismiss_circle_20_filled", "Error"},
    {FluentIcon::StatusInfo, "info_20_filled", "Information"},
}};

const IconEntry &entry(FluentIcon role)
{
    // at() throws std::out_of_range for a value past the table rather than reading beyond it.
    return ICONS.at(static_cast<std::size_t>(role));
}

void ensureResources()
{
    // A function-local static is initialised once, and that initialisation is thread-safe in C++11
    // and later, so registration runs only on the first call.
    static const bool registered = [] {
        registerFluentIconResources();
        return true;
    }();
    Q_UNUSED(registered)
}

}  // namespace

QIcon icon(FluentIcon role)
{
    ensureResources();
    return QIcon(new ThemedIconEngine(role));
}

QIcon icon(FluentIcon role, const QColor &color)
{
    ensureResources();
    return QIcon(new ThemedIconEngine(role, color));
}

QString iconResource(FluentIcon role)
{
    return QStringLiteral(":/fluent/icons/") + QLatin1String(entry(role).file) + QStringLiteral(".svg");
}

QString iconName(FluentIcon role)
{
    return QString::fromLatin1(entry(role).name);
}

QPixmap iconPixmap(FluentIcon role, const QSize &size, const QColor &color, qreal devicePixelRatio)
{
    ensureResources();
    // The image and the cache key use device pixels: a 16×16 request at ratio 1.5 becomes 24×24.
    const QSize pixels = (QSizeF(size) * devicePixelRatio).toSize();
    if (pixels.isEmpty()) {
        return {};
    }
    // The colour goes into the key as hex ARGB, so each colour of a shape has its own entry. The
    // ratio stays out of the key because two ratios that give the same pixel size can share the
    // same pixels.
    const QString cacheKey = QStringLiteral("velmora-fluent:%1:%2x%3:%4")
                                 .arg(static_cast<int>(role))
                                 .arg(pixels.width())
                                 .arg(pixels.height())
                                 .arg(color.rgba(), 0, 16);
    QPixmap cached;
    if (QPixmapCache::find(cacheKey, &cached)) {
        // The ratio is set on the returned copy, so one cached image can serve requests with
        // different ratios.
        cached.setDevicePixelRatio(devicePixelRatio);
        return cached;
    }

    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        QSvgRenderer renderer(iconResource(role));
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
        // The files are black shapes: keep their coverage, replace their colour.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        // The fill colour's own alpha is multiplied with the shape's coverage, so a translucent
        // colour gives a translucent icon.
        painter.fillRect(image.rect(), color);
    }
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    // The pixmap is inserted before its ratio is set, and a later lookup sets the ratio again on
    // its own copy.
    QPixmapCache::insert(cacheKey, pixmap);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

}  // namespace velmora::fluent
