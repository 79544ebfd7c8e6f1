# cmake -P cmake/print-compile-rules.cmake: the build's compile rules for a Windows compiler,
# one argument a line (warnings, then -D defines), for scripts/check-windows.
include(${CMAKE_CURRENT_LIST_DIR}/VelmoraCompileRules.cmake)
foreach(_warning IN LISTS VELMORA_WARNINGS)
    message("${_warning}")
endforeach()
foreach(_define IN LISTS VELMORA_DEFINES VELMORA_WINDOWS_DEFINES)
    message("-D${_define}")
endforeach()
