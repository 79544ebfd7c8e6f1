#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

namespace velmora::fluent {

// The roles the program names icons by; each maps to one Fluent System Icon.
enum class FluentIcon {
    Copy,
    Settings,
    Document,
    Folder,
    FolderAdd,
    Delete,
    FolderZip,
    Menu,
    Cancel,
    Up,
    Down,
    Search,
    Palette,
    Language,
    History,
    Left,
    Accept,
    Globe,
    QuietHours,
    Brightness,
    Sync,
    SpeedHigh,
    Music,
    Code,
    Edit,
    Embed,
    RemoveFrom,
    DeveloperTools,
    ChevronDown,
    ChevronUp,
    Add,
    Subtract,
    StatusSuccess,
    StatusWarning,
    StatusError,
    StatusInfo,
};

constexpr int FLUENT_ICON_COUNT = static_cast<int>(FluentIcon::StatusInfo) + 1;

// An icon that takes the theme's text colour each time it is painted (disabled text colour
// when disabled, the text-on-accent colour in QIcon::Selected mode), so it follows theme
// changes without being rebuilt. QIcon::name() gives the role's English name.
QIcon icon(FluentIcon role);
// The same shape in one fixed colour.
QIcon icon(FluentIcon role, const QColor &color);

// The resource path of a role's SVG file, e.g. ":/fluent/icons/copy_20_regular.svg".
QString iconResource(FluentIcon role);
// The role's name in English words ("Delete", "Folder add"): the accessible fallback of
// icon-only buttons.
QString iconName(FluentIcon role);

// The shape filled with one colour at a size in device-independent pixels.
QPixmap iconPixmap(FluentIcon role, const QSize &size, const QColor &color, qreal devicePixelRatio = 1.0);

}  // namespace velmora::fluent
