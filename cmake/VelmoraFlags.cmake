# One interface target carries the language level, warnings and Qt strictness for every target.
add_library(velmora_flags INTERFACE)
target_compile_features(velmora_flags INTERFACE cxx_std_17)
target_compile_options(velmora_flags INTERFACE
    -Wall -Wextra -Wpedantic -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual
    $<$<BOOL:${VELMORA_WERROR}>:-Werror>)
target_compile_definitions(velmora_flags INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_USE_QSTRINGBUILDER
    QT_NO_FOREACH
    QT_DISABLE_DEPRECATED_BEFORE=0x050F00)

if(VELMORA_SANITIZE)
    string(REPLACE ";" "," _velmora_sanitizers "${VELMORA_SANITIZE}")
    target_compile_options(velmora_flags INTERFACE -fsanitize=${_velmora_sanitizers} -fno-omit-frame-pointer -g)
    target_link_options(velmora_flags INTERFACE -fsanitize=${_velmora_sanitizers})
endif()

# Library sources of a folder: every .cpp/.h beside the CMakeLists, so parallel work on
# different files of one folder never collides in the build description.
function(velmora_glob_sources out_var)
    file(GLOB _sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    set(${out_var} ${_sources} PARENT_SCOPE)
endfunction()

# A folder's library: static when the folder has sources yet, an empty interface target
# otherwise, so dependants can link it before its first file lands. Headers are included
# from the project root ("engine/jobrecords.h").
function(velmora_folder_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
    if(ARG_SOURCES)
        add_library(${name} STATIC ${ARG_SOURCES})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
        target_link_libraries(${name} PUBLIC velmora_flags ${ARG_LINK})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
        target_link_libraries(${name} INTERFACE velmora_flags ${ARG_LINK})
    endif()
endfunction()
