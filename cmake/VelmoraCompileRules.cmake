# The warnings and defines every target is compiled with, in one place: VelmoraFlags.cmake
# puts them on the build's interface target, and scripts/check-windows reads them through
# print-compile-rules.cmake, so the Windows check compiles with exactly the build's rules.
set(VELMORA_WARNINGS
    -Wall -Wextra -Wpedantic -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual)
set(VELMORA_DEFINES
    QT_NO_CAST_FROM_ASCII
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_USE_QSTRINGBUILDER
    QT_NO_FOREACH
    QT_DISABLE_DEPRECATED_BEFORE=0x050F00)
# Windows: the wide (W) form of every Win32 name and TEXT() literal, the C runtime's wide
# forms, no rarely used headers pulled in by windows.h, and no min/max macros to break
# std::min and qMin.
set(VELMORA_WINDOWS_DEFINES
    UNICODE
    _UNICODE
    WIN32_LEAN_AND_MEAN
    NOMINMAX)
