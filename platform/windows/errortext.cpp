/*
 * Turns a Win32 error code into the system's message text, or "error" and the number.
 */
#include "platform/windows/errortext.h"

#include "platform/windows/core/errorcore.h"

namespace velmora::platform {

QString system_error_text(DWORD error)
{
    const QString message = QString::fromStdWString(wincore::system_message(error));
    return message.isEmpty() ? QStringLiteral("error ") + QString::number(error) : message;
}

}  // namespace velmora::platform
