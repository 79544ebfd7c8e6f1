# One interface target carries the language level, warnings and Qt strictness for every target.
include(${CMAKE_CURRENT_LIST_DIR}/VelmoraCompileRules.cmake)
add_library(velmora_flags INTERFACE)
target_compile_features(velmora_flags INTERFACE cxx_std_17)
target_compile_options(velmora_flags INTERFACE
    ${VELMORA_WARNINGS}
    $<$<BOOL:${VELMORA_WERROR}>:-Werror>)
target_compile_definitions(velmora_flags INTERFACE ${VELMORA_DEFINES})
if(WIN32)
    target_compile_definitions(velmora_flags INTERFACE ${VELMORA_WINDOWS_DEFINES})
endif()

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

# The folders a target may include from, as "<folder>/<file>.h" from the project root: a
# directory under the build tree holding one link per folder. A library passes its own root
# on to whoever links it, so a header is reachable exactly where the link graph allows it and
# the compiler reports an include that skips a layer. (The include test states the same rules
# as a readable table.)
function(velmora_include_root target scope)
    set(_root ${PROJECT_BINARY_DIR}/include-roots/${target})
    foreach(_folder IN LISTS ARGN)
        if(NOT EXISTS ${_root}/${_folder})
            get_filename_component(_parent ${_root}/${_folder} DIRECTORY)
            file(MAKE_DIRECTORY ${_parent})
            file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${_folder} ${_root}/${_folder} SYMBOLIC)
        endif()
    endforeach()
    target_include_directories(${target} ${scope} ${_root})
endfunction()

# A folder's library: every source of the folder, reached by dependants as "<folder>/x.h".
#   velmora_folder_library(<name> SOURCES <files...> [PUBLIC <libs...>] [PRIVATE <libs...>])
# PUBLIC names what the library's headers expose (a dependant needs it too); PRIVATE what
# only its sources use.
function(velmora_folder_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
    file(RELATIVE_PATH _folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    add_library(${name} STATIC ${ARG_SOURCES})
    _velmora_unity_exclusions(${ARG_SOURCES})
    velmora_include_root(${name} PUBLIC ${_folder})
    target_link_libraries(${name} PUBLIC velmora_flags ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
    velmora_qt_level(_level ${ARG_PUBLIC} ${ARG_PRIVATE})
    if(_level)
        velmora_precompile(${name} ${_level})
    endif()
endfunction()
