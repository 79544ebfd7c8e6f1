#include "engine/picture/picturepreview.h"

#include "engine/picture/picturefile.h"
#include "engine/picture/pictureops.h"
#include "engine/picture/pngencode.h"

#include <exception>

namespace velmora {

QImage library_preview(const QByteArray &bytes, QSize box)
{
    try {
        Magick::Image picture = PictureFile::from_bytes(bytes).picture();
        if (box.isValid() && !box.isEmpty()) {
            shrink_to_fit(picture, box);
        }
        return to_qimage(picture);
    } catch (const std::exception &) {
        // A row without a thumbnail says enough; the conversion gives the reason.
        return {};
    }
}

}  // namespace velmora
