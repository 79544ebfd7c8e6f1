#include "engine/svg/svgreferences.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QUrl>
#include <QXmlStreamReader>

namespace velmora {

namespace {

bool is_image_element(const QXmlStreamReader &xml)
{
    return xml.name() == QLatin1String("image") || xml.qualifiedName().endsWith(QLatin1String(":image"));
}

bool is_href(const QXmlStreamAttribute &attribute)
{
    return attribute.qualifiedName() == QLatin1String("href")
        || attribute.qualifiedName().endsWith(QLatin1String(":href"));
}

bool is_inside(const QString &canonical_path, const QString &canonical_folder)
{
    if (canonical_folder.isEmpty() || canonical_path.isEmpty()) {
        return false;
    }
    return canonical_path == canonical_folder
        || canonical_path.startsWith(canonical_folder.endsWith(QLatin1Char('/')) ? canonical_folder
                                                                                 : canonical_folder + QLatin1Char('/'));
}

// The files Qt's image reader may open for a path: the path itself, or, when nothing is
// there, the path with each known picture suffix appended.
QStringList files_opened_for(const QString &path)
{
    if (QFileInfo::exists(path)) {
        return {path};
    }
    QStringList files;
    const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    for (const QByteArray &format : formats) {
        const QString candidate = path + QLatin1Char('.') + QString::fromLatin1(format);
        if (QFileInfo::exists(candidate)) {
            files.append(candidate);
        }
    }
    return files;
}

bool loads_from_outside(const QString &href, const QDir &svg_folder, const QString &canonical_folder)
{
    // The renderer takes any href that starts with "data" as inline data and never opens it.
    if (href.isEmpty() || href.startsWith(QLatin1String("data"))) {
        return false;
    }
    const QString path = QUrl(href).isRelative() ? svg_folder.absoluteFilePath(href) : href;
    const QStringList files = files_opened_for(path);
    for (const QString &file : files) {
        if (!is_inside(QFileInfo(file).canonicalFilePath(), canonical_folder)) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<QString> outside_svg_reference(const QString &svg_path, const QByteArray &svg_bytes)
{
    const QDir svg_folder = QFileInfo(svg_path).absoluteDir();
    const QString canonical_folder = svg_folder.canonicalPath();
    QXmlStreamReader xml(svg_bytes);
    // The renderer reads its elements the same way: prefixes kept as written.
    xml.setNamespaceProcessing(false);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || !is_image_element(xml)) {
            continue;
        }
        const QXmlStreamAttributes attributes = xml.attributes();
        for (const QXmlStreamAttribute &attribute : attributes) {
            const QString href = attribute.value().toString().trimmed();
            if (is_href(attribute) && loads_from_outside(href, svg_folder, canonical_folder)) {
                return href;
            }
        }
    }
    return std::nullopt;
}

}  // namespace velmora
