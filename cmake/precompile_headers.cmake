# Precompiled headers. Much of the time of a build goes into parsing the
# same headers again for every source: GoogleTest and the standard library
# in each test source, Qt in each source of the backend. Each test program
# and each library with windows gets a header of them, compiled once per
# target (the targets' flags and definitions differ, so none is shared):
# the standard headers our sources include most; GoogleTest for what links it;
# Qt only for the targets that link it and whose every source may include
# it (platform/qt/ and platform/testing/, as orv_check_qt_seam allows), so
# the precompiled header gives no source a header its layer may not use.
# The core libraries' sources include little: g++ takes longer to load its
# precompiled header (some 90 MB with debug information) than to parse
# what they include, so they go without.
# It only saves time: every source still includes what it uses, and builds
# with ORV_PRECOMPILE_HEADERS=OFF. ccache caches such builds only with
# sloppiness = pch_defines,time_macros,include_file_mtime,include_file_ctime.
option(ORV_PRECOMPILE_HEADERS "Precompile the common headers of each target" ON)

set(ORV_PCH_STANDARD <algorithm> <array> <cmath> <cstdint> <cstdio> <filesystem>
    <functional> <map> <memory> <optional> <string> <utility> <vector>)
set(ORV_PCH_GTEST <gtest/gtest.h>)
set(ORV_PCH_QT <QApplication> <QGuiApplication> <QImage> <QKeyEvent> <QMouseEvent>
    <QPainter> <QPointer> <QString> <QTimer> <QWidget>)
# A precompiled header costs about as much as two sources: below this many
# sources a target compiles faster without.
set(ORV_PCH_MIN_SOURCES 4)

# Whether the target links GoogleTest, itself or through our libraries.
function(_orv_links_gtest target out)
    set(found FALSE)
    get_target_property(direct ${target} LINK_LIBRARIES)
    get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
    foreach(item IN LISTS direct interface)
        if(item MATCHES "^GTest::")
            set(found TRUE)
        elseif(item MATCHES "^orv_" AND TARGET ${item} AND NOT item STREQUAL target)
            _orv_links_gtest(${item} found)
        endif()
        if(found)
            break()
        endif()
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# The targets declared in the folder and below it.
function(_orv_targets_below dir out)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
        _orv_targets_below(${sub} below)
        list(APPEND targets ${below})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Gives every library and program of ours its precompiled header.
function(orv_precompile_headers)
    if(NOT ORV_PRECOMPILE_HEADERS)
        return()
    endif()
    _orv_targets_below(${CMAKE_SOURCE_DIR} targets)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(NOT target MATCHES "^orv_" OR NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$"
           OR target IN_LIST ORV_CORE_LIBRARIES)
            continue()
        endif()
        get_target_property(sources ${target} SOURCES)
        get_target_property(source_dir ${target} SOURCE_DIR)
        list(FILTER sources INCLUDE REGEX "\\.cpp$")
        list(LENGTH sources count)
        if(count LESS ORV_PCH_MIN_SOURCES)
            continue()
        endif()
        set(headers ${ORV_PCH_STANDARD})
        _orv_links_gtest(${target} gtest)
        if(gtest)
            list(APPEND headers ${ORV_PCH_GTEST})
        endif()
        get_target_property(links ${target} LINK_LIBRARIES)
        if("Qt6::Widgets" IN_LIST links)
            set(qt_everywhere TRUE)
            foreach(source IN LISTS sources)
                cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE)
                cmake_path(RELATIVE_PATH source BASE_DIRECTORY ${CMAKE_SOURCE_DIR})
                if(NOT source MATCHES "^platform/(qt|testing)/")
                    set(qt_everywhere FALSE)
                endif()
            endforeach()
            if(qt_everywhere)
                list(APPEND headers ${ORV_PCH_QT})
            endif()
        endif()
        target_precompile_headers(${target} PRIVATE ${headers})
        # GCC 12 reports false overflows inside std::string concatenation
        # (fixed in GCC 13, as -Wno-restrict in CMakeLists.txt) in sources
        # compiled with a precompiled header, though the same source
        # including the same headers itself compiles clean.
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
            target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow
                                                     -Wno-stringop-overread)
        endif()
    endforeach()
endfunction()
