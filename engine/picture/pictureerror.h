#pragma once

#include <QString>

#include <exception>
#include <stdexcept>

namespace velmora {

// A picture operation that cannot go on; the entry point puts its own prefix before the text.
class PictureError final : public std::runtime_error
{
public:
    explicit PictureError(const QString &message)
        : std::runtime_error(message.toStdString())
    {
    }
};

// The readable text of a failure: an image library exception loses the program name in front
// and the source position behind, anything else keeps its own text.
QString picture_error_text(const std::exception &error);

// The same for a text in the image library's own form.
QString library_text(const QString &text);

}  // namespace velmora
