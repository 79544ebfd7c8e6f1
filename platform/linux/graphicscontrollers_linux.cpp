#include "platform/graphicscontrollers.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace velmora::platform {

namespace {

// PCI class 0x03xxxx is a display controller; the vendor id names the maker the way the
// Windows controller names do ("NVIDIA GeForce ...", "AMD Radeon ...").
QString vendor_name(const QString &vendor_id)
{
    if (vendor_id == QLatin1String("0x10de")) {
        return QStringLiteral("nvidia");
    }
    if (vendor_id == QLatin1String("0x1002")) {
        return QStringLiteral("amd radeon");
    }
    if (vendor_id == QLatin1String("0x8086")) {
        return QStringLiteral("intel");
    }
    // An unknown vendor keeps its raw id, so two different ones still read differently.
    return QStringLiteral("vendor ") + vendor_id;
}

QString read_small_file(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    // Reads at most 64 bytes. Trimming drops the newline, and the lower case lets ids compare with
    // the constants above. An unreadable file gives an empty string, which matches no class or
    // vendor.
    return QString::fromLatin1(file.read(64)).trimmed().toLower();
}

}  // namespace

// Reads the PCI devices in sysfs in folder-name order. Each display controller adds its maker's
// name, one per line. The result is empty when there is no such device or sysfs cannot be read.
QString graphics_controller_names()
{
    const QDir devices(QStringLiteral("/sys/bus/pci/devices"));
    QStringList names;
    const QStringList entries = devices.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &entry : entries) {
        const QString folder = devices.filePath(entry);
        if (!read_small_file(folder + QStringLiteral("/class")).startsWith(QLatin1String("0x03"))) {
            continue;
        }
        names << vendor_name(read_small_file(folder + QStringLiteral("/vendor")));
    }
    return names.join(QLatin1Char('\n'));
}

}  // namespace velmora::platform
