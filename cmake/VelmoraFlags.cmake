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
    # Line tables (-g1) are all a sanitizer report needs for its file:line stacks; full debug
    # information only makes every object and link of these builds bigger. -O1, which the
    # sanitizers' authors advise, compiles about a fifth faster than -O2.
    target_compile_options(velmora_flags INTERFACE
        -fsanitize=${_velmora_sanitizers} -fno-omit-frame-pointer -O1 -g1)
    target_link_options(velmora_flags INTERFACE -fsanitize=${_velmora_sanitizers})
endif()

# lld links the test executables, each holding the whole stack, several times faster than the
# default linker.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld VELMORA_HAVE_LLD)
if(VELMORA_HAVE_LLD)
    target_link_options(velmora_flags INTERFACE -fuse-ld=lld)
endif()

# Unity builds (-DCMAKE_UNITY_BUILD=ON, the sanitizer passes of scripts/test) compile a
# folder's files a few at a time as one translation unit, which parses the shared headers once
# for all of them. Files whose file-local names or macros clash with another file's stay out,
# listed here from the project root.
set(VELMORA_UNITY_EXCLUDED
    app/completion.cpp
    fluent/lineedit.cpp fluent/menustyle.cpp fluent/pivotitem.cpp fluent/pushbutton.cpp fluent/spinbox.cpp
    rows/previewmaker.cpp rows/thumbnaillabel.cpp rows/watermarkdialog.cpp
    tests/app/tst_completion.cpp
    tests/engine/tst_outputnaming.cpp tests/engine/tst_pictureconvert.cpp tests/engine/tst_picturethreads.cpp
    tests/engine/tst_svgconvert.cpp tests/engine/tst_wholefile.cpp
    tests/platform/tst_programlookup.cpp tests/platform/tst_wakelock.cpp
    tests/rows/tst_optionsdialog.cpp tests/rows/tst_watermarkdialog.cpp)

function(_velmora_unity_exclusions)
    foreach(_source IN LISTS ARGN)
        get_filename_component(_source ${_source} ABSOLUTE)
        file(RELATIVE_PATH _relative ${PROJECT_SOURCE_DIR} ${_source})
        if(_relative IN_LIST VELMORA_UNITY_EXCLUDED)
            set_source_files_properties(${_source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        endif()
    endforeach()
endfunction()

# Precompiled Qt headers: Qt's headers are most of what every translation unit parses.
# Each list is what most files of that kind include; a header missing here is only slower.
option(VELMORA_PCH "Precompile the common Qt headers" ON)
set(VELMORA_PCH_CORE
    <memory> <functional> <vector> <algorithm> <atomic>
    <QtCore/QObject> <QtCore/QString> <QtCore/QStringList> <QtCore/QByteArray> <QtCore/QList>
    <QtCore/QVector> <QtCore/QHash> <QtCore/QMap> <QtCore/QSet> <QtCore/QVariant>
    <QtCore/QDir> <QtCore/QFile> <QtCore/QFileInfo> <QtCore/QRegularExpression>
    <QtCore/QMutex> <QtCore/QThread> <QtCore/QPointer> <QtCore/QTimer> <QtCore/QDebug>)
set(VELMORA_PCH_GUI ${VELMORA_PCH_CORE}
    <QtGui/QImage> <QtGui/QColor> <QtGui/QPainter> <QtGui/QFont> <QtGui/QPixmap> <QtGui/QIcon>)
set(VELMORA_PCH_WIDGETS ${VELMORA_PCH_GUI}
    <QtWidgets/QWidget> <QtWidgets/QApplication> <QtWidgets/QLabel> <QtWidgets/QBoxLayout>
    <QtWidgets/QAbstractButton> <QtWidgets/QStyle>)

# velmora_precompile(<target> CORE|GUI|WIDGETS [extra headers...])
function(velmora_precompile target level)
    if(VELMORA_PCH)
        target_precompile_headers(${target} PRIVATE ${VELMORA_PCH_${level}} ${ARGN})
    endif()
endfunction()

# The widest Qt level a list of link items names directly: WIDGETS, GUI, CORE or nothing.
function(velmora_qt_level out_var)
    set(_level "")
    if("Qt5::Widgets" IN_LIST ARGN)
        set(_level WIDGETS)
    elseif("Qt5::Gui" IN_LIST ARGN)
        set(_level GUI)
    elseif("Qt5::Core" IN_LIST ARGN)
        set(_level CORE)
    endif()
    set(${out_var} ${_level} PARENT_SCOPE)
endfunction()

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
        _velmora_unity_exclusions(${ARG_SOURCES})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
        target_link_libraries(${name} PUBLIC velmora_flags ${ARG_LINK})
        velmora_qt_level(_level ${ARG_LINK})
        if(_level)
            velmora_precompile(${name} ${_level})
        endif()
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
        target_link_libraries(${name} INTERFACE velmora_flags ${ARG_LINK})
    endif()
endfunction()
