/*
 * Formats byte counts in binary units and builds the before-and-after text of a compression,
 * adding a rounded, signed percentage.
 */
#include "engine/jobs/sizechange.h"

#include <cmath>

namespace velmora {

QString short_size_text(qint64 bytes)
{
    static const char *const UNITS[] = {"KB", "MB", "GB", "TB"};
    if (bytes < 1024) {
        return QString::number(bytes) + QStringLiteral(" B");
    }
    double value = static_cast<double>(bytes) / 1024.0;
    int unit = 0;
    // 1023.6 KB would print as "1024 KB": move up once the rounded value reaches the next unit.
    while (unit < 3 && std::round(value) >= 1024.0) {
        value /= 1024.0;
        ++unit;
    }
    // One decimal only while the tenths round below 100: 9.94 gives 99 tenths and prints "9.9",
    // while 9.96 gives 100 and prints "10".
    const int decimals = std::round(value * 10.0) < 100.0 ? 1 : 0;
    return QString::number(value, 'f', decimals) + QLatin1Char(' ') + QLatin1String(UNITS[unit]);
}

QString size_change_text(qint64 before_bytes, qint64 after_bytes)
{
    QString text = short_size_text(before_bytes) + QStringLiteral(" \u2192 ") + short_size_text(after_bytes);
    // An empty or unmeasured input leaves no base to take a percentage of.
    if (before_bytes <= 0) {
        return text;
    }
    const double change = 100.0 * static_cast<double>(after_bytes - before_bytes) / static_cast<double>(before_bytes);
    const long long percent = std::llround(change);
    // The sign comes from the rounded value, so a change of −0.4 % prints "0 %" with no sign.
    const QString sign = percent < 0 ? QStringLiteral("\u2212") : percent > 0 ? QStringLiteral("+") : QString();
    return text + QStringLiteral(" (") + sign + QString::number(std::llabs(percent)) + QStringLiteral(" %)");
}

}  // namespace velmora
