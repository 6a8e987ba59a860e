# The libraries of the program and the one direction they depend on each
# other. Each library names the libraries below it that it may include and
# link; a library never reaches above itself. docs/dev/layers.md explains
# the picture.
#
#   orv_project    the project root, project file, defaults, class factory,
#        |         obtrusive-light calculations
#   orv_calc       the engine and its calculations, rooms, iso lines
#     |      \
#   orv_model  orv_road    installation records | road design records
#     |      /
#   orv_photometry         data sets, luminaire types, R-tables, UGR
#        |
#   orv_base               archive, lists, vectors, numbers, error box
#
# The user interface stands apart: orv_controls on orv_platform (the
# window-system stand-in, using orv_base only for its bounded reading of
# outside files), using orv_base for its numbers; orv_platform is the
# framework and links no Qt, its backend orv_platform_qt (the only library
# with Qt) stands on it; orv_app on the controls
# and the whole core. The photometric file readers (orv_readers) stand on
# the core without windows; the selection's window side (orv_selection) on
# the readers and the controls.
set(ORV_MAY_USE_orv_base "")
set(ORV_MAY_USE_orv_photometry orv_base)
set(ORV_MAY_USE_orv_model orv_photometry orv_base)
set(ORV_MAY_USE_orv_road orv_photometry orv_base)
set(ORV_MAY_USE_orv_calc orv_model orv_road orv_photometry orv_base)
set(ORV_MAY_USE_orv_project orv_calc orv_model orv_road orv_photometry orv_base)
# The road layer generator: the project's road objects made from a scheme.
set(ORV_MAY_USE_orv_road_layer orv_project orv_calc orv_model orv_road orv_photometry orv_base)
set(ORV_MAY_USE_orv_platform orv_base)
# The backend implements the framework's face over Qt and calls the
# framework's answers.
set(ORV_MAY_USE_orv_platform_qt orv_platform orv_base)
# The framework names its backend for the linker only (the two call each
# other); it includes nothing of it.
set(ORV_MAY_LINK_ONLY_orv_platform orv_platform_qt)
set(ORV_MAY_USE_orv_controls orv_platform orv_base)
# Road design on the document's side: the generator, messages and windows.
set(ORV_MAY_USE_orv_road_design orv_road_layer orv_controls orv_platform orv_project orv_calc
    orv_model orv_road orv_photometry orv_base)
set(ORV_MAY_USE_orv_app orv_report orv_road_design orv_road_layer orv_edit_room_lum orv_drawing
    orv_controls orv_platform orv_project orv_calc orv_model orv_road
    orv_photometry orv_base)
# The application shell opens the field, grid and calculation dialogs.
list(APPEND ORV_MAY_USE_orv_app orv_edit_field_grid_calc)
# Drawing objects and the view projection: on the core, drawn through the
# platform's device contexts.
set(ORV_MAY_USE_orv_drawing orv_controls orv_platform orv_project orv_calc orv_model orv_road orv_photometry
    orv_base)
# The room and luminaire editing dialogs: on the drawing objects, the
# controls and the whole core.
set(ORV_MAY_USE_orv_edit_room_lum orv_drawing orv_controls orv_platform orv_project orv_calc
    orv_model orv_road orv_photometry orv_base)
# The field, grid and calculation editing dialogs: on the drawing objects,
# the controls and the whole core.
set(ORV_MAY_USE_orv_edit_field_grid_calc orv_drawing orv_controls orv_platform orv_project orv_calc
    orv_model orv_road orv_photometry orv_base)
# The printed report: on the core, the controls' texts and the platform's
# device contexts; the application's document hands it what it prints.
set(ORV_MAY_USE_orv_report orv_drawing orv_controls orv_platform orv_project orv_calc orv_model
    orv_road orv_photometry orv_base)
# The photometric file readers (readers/) stand on the core without
# windows; the luminaire database needs nothing of the program; the
# selection's dialogs (selection/) stand on both and on the controls.
set(ORV_MAY_USE_orv_readers orv_project orv_calc orv_model orv_road orv_photometry orv_base)
set(ORV_MAY_USE_orv_luminaire_db orv_base)
set(ORV_MAY_USE_orv_luminaire_products orv_luminaire_db ${ORV_MAY_USE_orv_readers} orv_readers)
set(ORV_MAY_USE_orv_selection orv_readers orv_luminaire_db orv_controls orv_platform
    ${ORV_MAY_USE_orv_readers})
# The add-one-product dialog makes luminaire types from database products
# and shows their pictures.
list(APPEND ORV_MAY_USE_orv_selection orv_luminaire_products)
# The application installs the selection's message boxes at start-up and
# runs its product selector.
list(APPEND ORV_MAY_USE_orv_app orv_selection orv_readers orv_luminaire_db
     orv_luminaire_products)
# The option, defaults and cost dialogs: on the drawing objects, the
# controls and the whole core, and on the cost calculation, which stands
# without windows on the calculation records. The report prints the costs,
# the application opens the dialogs.
set(ORV_MAY_USE_orv_options_calc orv_calc orv_model orv_road orv_photometry orv_base)
set(ORV_MAY_USE_orv_options orv_options_calc orv_drawing orv_controls orv_platform orv_project
    orv_calc orv_model orv_road orv_photometry orv_base)
list(APPEND ORV_MAY_USE_orv_report orv_options_calc)
list(APPEND ORV_MAY_USE_orv_app orv_options orv_options_calc)
# The road chapters of the report are tested on schemes the road layer
# generator computed; the generator is a core library below the report.
list(APPEND ORV_MAY_USE_orv_report orv_road_layer)
# What stands on the framework is linked with its backend: the programs and
# the tests that make windows link orv_platform_qt (platform/CMakeLists.txt).
# Its headers stay out of reach all the same: they compile only in the
# backend and its tests' door (platform/testing/), and orv_check_qt_seam
# refuses them elsewhere.
get_cmake_property(_orv_maps VARIABLES)
list(FILTER _orv_maps INCLUDE REGEX "^ORV_MAY_USE_")
foreach(_orv_map IN LISTS _orv_maps)
    if(orv_platform IN_LIST ${_orv_map} AND NOT _orv_map STREQUAL "ORV_MAY_USE_orv_platform_qt")
        list(APPEND ${_orv_map} orv_platform_qt)
    endif()
endforeach()
# The libraries without Qt.
set(ORV_CORE_LIBRARIES orv_base orv_photometry orv_model orv_road orv_calc orv_project
    orv_readers orv_luminaire_db orv_luminaire_products orv_road_layer)
# The cost calculation.
list(APPEND ORV_CORE_LIBRARIES orv_options_calc)

# Gives the library the include root of its own folder: a folder in the build
# tree that holds only a link to the library's source folder. Headers are
# included as "<folder>/<name>.h", so a source sees the headers of its own
# library and of the libraries it links, and no others: an upward include
# does not compile. Each library is defined in the folder it is named after.
function(orv_library_headers target)
    cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME folder)
    set(root ${CMAKE_BINARY_DIR}/include_roots/${folder})
    file(MAKE_DIRECTORY ${root})
    # A folder may hold more than one library; they share the link.
    if(NOT EXISTS ${root}/${folder})
        file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
    endif()
    target_include_directories(${target} PUBLIC ${root})
    set_property(TARGET ${target} PROPERTY ORV_FOLDER ${folder})
    set_property(GLOBAL APPEND PROPERTY ORV_LIBRARIES ${target})
endfunction()

# Declares a helper library of tests (or a test program) as belonging to the
# layer of the library: it may use what that library may use.
function(orv_layer_member target library)
    set_property(TARGET ${target} PROPERTY ORV_LAYER ${library})
    set_property(GLOBAL APPEND PROPERTY ORV_LAYER_MEMBERS ${target})
endfunction()

# The library a target belongs to: itself, or the one it was declared a
# member of; empty for targets outside the program (Qt, GTest, Eigen).
function(_orv_layer_of target out)
    set(layer "")
    if(TARGET ${target})
        get_target_property(member ${target} ORV_LAYER)
        get_target_property(folder ${target} ORV_FOLDER)
        if(member)
            set(layer ${member})
        elseif(folder)
            set(layer ${target})
        endif()
    endif()
    set(${out} ${layer} PARENT_SCOPE)
endfunction()

# The libraries a source or header belongs to, by its absolute path: the
# layers of the targets that list it, else the libraries defined in its folder
# or in the nearest folder above it that defines one (a test's helper header
# that no target lists). Reads the maps orv_check_layers builds.
function(_orv_owners_of file out)
    set(owners ${owners_of_${file}})
    cmake_path(GET file PARENT_PATH dir)
    while(NOT owners AND dir MATCHES "/" AND NOT dir STREQUAL CMAKE_SOURCE_DIR)
        set(owners ${libraries_in_${dir}})
        cmake_path(GET dir PARENT_PATH dir)
    endwhile()
    set(${out} ${owners} PARENT_SCOPE)
endfunction()

# Fails the configuration when a library, a test helper library or a test
# program links or includes above its layer, or a core library reaches Qt.
# The include check works per library, not per folder: a folder may hold two
# libraries (the cost calculation and the option dialogs share options/),
# so each included header is traced to the library that lists
# it among its sources, and a header in such a folder must be listed.
function(orv_check_layers)
    get_property(libraries GLOBAL PROPERTY ORV_LIBRARIES)
    get_property(members GLOBAL PROPERTY ORV_LAYER_MEMBERS)
    set(folders "")
    set(library_dirs "")
    foreach(lib IN LISTS libraries)
        get_target_property(folder ${lib} ORV_FOLDER)
        get_target_property(dir ${lib} SOURCE_DIR)
        list(APPEND folders ${folder})
        list(APPEND library_dirs ${dir})
        set(dir_of_folder_${folder} ${dir})
        list(APPEND libraries_in_${dir} ${lib})
    endforeach()
    list(REMOVE_DUPLICATES library_dirs)
    # Who lists each file: the layer of every target that has it as a source.
    foreach(target IN LISTS libraries members)
        _orv_layer_of(${target} layer)
        get_target_property(sources ${target} SOURCES)
        get_target_property(source_dir ${target} SOURCE_DIR)
        foreach(source IN LISTS sources)
            if(source MATCHES "^\\$<")
                continue()
            endif()
            cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE)
            list(APPEND owners_of_${source} ${layer})
        endforeach()
    endforeach()
    # In a folder of more than one library every source and header names its
    # library, or the check could not tell which one a header belongs to.
    foreach(dir IN LISTS library_dirs)
        list(LENGTH libraries_in_${dir} count)
        if(count GREATER 1)
            file(GLOB files LIST_DIRECTORIES false ${dir}/*.h ${dir}/*.cpp)
            foreach(file IN LISTS files)
                if(NOT owners_of_${file})
                    list(JOIN libraries_in_${dir} " and " holders)
                    message(FATAL_ERROR "${file} is in no library's sources: its folder holds "
                                        "${holders}, so list it in the one it belongs to "
                                        "(cmake/layers.cmake).")
                endif()
            endforeach()
        endif()
    endforeach()
    foreach(target IN LISTS libraries members)
        _orv_layer_of(${target} layer)
        set(allowed ${layer} ${ORV_MAY_USE_${layer}})
        list(JOIN ORV_MAY_USE_${layer} ", " below)
        if(NOT below)
            set(below "nothing")
        endif()
        # Link edges.
        get_target_property(links ${target} LINK_LIBRARIES)
        get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
        foreach(item IN LISTS links interface)
            if(item MATCHES "^\\$<LINK_ONLY:(.*)>$" AND CMAKE_MATCH_1 IN_LIST
                                                        ORV_MAY_LINK_ONLY_${layer})
                continue()
            endif()
            string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
            if(layer IN_LIST ORV_CORE_LIBRARIES AND item MATCHES "^Qt6?::")
                message(FATAL_ERROR "${target} links ${item}: Qt stays out of the core "
                                    "libraries (cmake/layers.cmake).")
            endif()
            if(layer STREQUAL "orv_platform" AND item MATCHES "^Qt6?::")
                message(FATAL_ERROR "${target} links ${item}: Qt stays out of the framework, "
                                    "orv_platform; the backend orv_platform_qt links it "
                                    "(cmake/layers.cmake).")
            endif()
            _orv_layer_of("${item}" used)
            if(used AND NOT used IN_LIST allowed)
                message(FATAL_ERROR "${target} links ${item}, which is not below "
                                    "${layer}: ${layer} may use only ${below} "
                                    "(cmake/layers.cmake).")
            endif()
        endforeach()
        # Include lines: a header of a library outside the layer (found through
        # its folder, "calc/room.h", or beside the source, "room.h"), or a path
        # that climbs out of the source's folder.
        get_target_property(sources ${target} SOURCES)
        get_target_property(source_dir ${target} SOURCE_DIR)
        foreach(source IN LISTS sources)
            if(source MATCHES "^\\$<")
                continue()
            endif()
            cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE)
            cmake_path(GET source PARENT_PATH here)
            file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
            foreach(line IN LISTS includes)
                string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">].*$" "\\1"
                       path "${line}")
                set(wrong "")
                set(header "")
                if(path MATCHES "(^|/)\\.\\./")
                    set(wrong "climbs out of its folder")
                elseif(layer IN_LIST ORV_CORE_LIBRARIES AND path MATCHES "^Q[A-Za-z]*(/|$)")
                    set(wrong "is Qt, which stays out of the core libraries")
                elseif(path MATCHES "^([a-z_]+)/(.*)$" AND CMAKE_MATCH_1 IN_LIST folders)
                    set(header ${dir_of_folder_${CMAKE_MATCH_1}}/${CMAKE_MATCH_2})
                elseif(EXISTS ${here}/${path})
                    # Beside the source, or in a folder below it ("qt/x.h").
                    set(header ${here}/${path})
                endif()
                if(header)
                    _orv_owners_of(${header} owners)
                    set(reachable FALSE)
                    foreach(owner IN LISTS owners)
                        if(owner IN_LIST allowed)
                            set(reachable TRUE)
                        endif()
                    endforeach()
                    if(owners AND NOT reachable)
                        list(JOIN owners " and " holders)
                        string(CONCAT wrong "belongs to ${holders}, not below ${layer}: "
                                            "${layer} may use only ${below}")
                    endif()
                endif()
                if(wrong)
                    message(FATAL_ERROR "${source} includes \"${path}\", which ${wrong} "
                                        "(cmake/layers.cmake).")
                endif()
            endforeach()
        endforeach()
    endforeach()
    orv_check_qt_seam()
endfunction()

# Tests of the platform that look at what Qt made (the clipboard's data,
# fonts as Qt resolved them, Qt's own windows, its regions) and so include
# Qt or the backend's private headers themselves.
set(ORV_QT_SEAM_EXCEPTIONS
    platform/tests/dc_surface_test.cpp
    platform/tests/dc_text_test.cpp
    platform/tests/framework_test.cpp
    platform/tests/menu_input_test.cpp
    platform/tests/polygon_region_test.cpp
    platform/tests/print_test.cpp
    platform/tests/qt_text_test.cpp)

# The face between the framework classes of platform/ and the Qt backend
# is platform/backend/: the declarations the portable side owns and the
# backend implements, with the plain value headers below that the face
# includes. A face header includes only other face headers and these.
set(ORV_PLATFORM_FACE_VALUES
    platform/command_ids.h
    platform/geometry.h
    platform/object.h
    platform/resources.h
    platform/strings.h
    platform/win_defs.h)

# Fails the configuration when the include direction of the platform is
# broken; the second line behind the compiler, which refuses the same
# includes in the framework (platform/CMakeLists.txt). Outside platform/qt/
# (the Qt backend) and platform/testing/ (the tests' and tools' door to it)
# no source includes Qt or a header of the backend, by its path from the top
# or beside the source ("qt/window_impl.h" from platform/): the framework classes reach the backend through the face,
# platform/backend/. The backend includes of platform/ only the face and its
# own headers, never a framework class's header. The face includes only
# itself and the value headers of ORV_PLATFORM_FACE_VALUES.
# platform/testing/ stands above both and may include either; the tests of ORV_QT_SEAM_EXCEPTIONS may
# include Qt and the backend. Every folder of the source tree with a
# CMakeLists.txt is read, whether or not its targets are built (benchmarks,
# fuzz targets).
function(orv_check_qt_seam)
    file(GLOB folders LIST_DIRECTORIES true RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/*)
    set(sources "")
    foreach(folder IN LISTS folders)
        if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${folder} AND EXISTS
           ${CMAKE_SOURCE_DIR}/${folder}/CMakeLists.txt)
            file(GLOB_RECURSE found RELATIVE ${CMAKE_SOURCE_DIR}
                 ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.h)
            list(APPEND sources ${found})
        endif()
    endforeach()
    foreach(source IN LISTS sources)
        if(source MATCHES "^platform/testing/" OR source IN_LIST ORV_QT_SEAM_EXCEPTIONS)
            continue()
        endif()
        file(STRINGS ${CMAKE_SOURCE_DIR}/${source} includes
             REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">].*$" "\\1"
                   path "${line}")
            # A path beside the source ("qt/window_impl.h" from platform/) is
            # judged as the path from the top it names.
            set(shown ${path})
            cmake_path(GET source PARENT_PATH here)
            if(NOT path MATCHES "^(platform|Q[A-Za-z]*)/" AND EXISTS ${CMAKE_SOURCE_DIR}/${here}/${path})
                set(path ${here}/${path})
                cmake_path(NORMAL_PATH path)
            endif()
            set(wrong "")
            if(source MATCHES "^platform/qt/")
                if(path MATCHES "^platform/" AND NOT path MATCHES "^platform/(backend|qt)/")
                    set(wrong "is the framework's: the backend includes only the face, "
                              "platform/backend/, and its own headers")
                endif()
            elseif(path MATCHES "^Q[A-Za-z]*(/|$)")
                set(wrong "is Qt, kept to platform/qt/ and platform/testing/")
            elseif(path MATCHES "^platform/qt/")
                if(source MATCHES "^platform/[^/]+$")
                    set(wrong "is the Qt backend's: the framework classes reach it through "
                              "the face, platform/backend/")
                else()
                    set(wrong "is the Qt backend's: outside platform/, reach it through "
                              "platform/testing/")
                endif()
            elseif(source MATCHES "^platform/backend/" AND path MATCHES "^platform/"
                   AND NOT path MATCHES "^platform/backend/"
                   AND NOT path IN_LIST ORV_PLATFORM_FACE_VALUES)
                set(wrong "is a framework class's header: the face includes only itself "
                          "and the value headers of ORV_PLATFORM_FACE_VALUES")
            endif()
            if(wrong)
                string(CONCAT wrong ${wrong})
                message(FATAL_ERROR "${source} includes \"${shown}\", which ${wrong} "
                                    "(cmake/layers.cmake).")
            endif()
        endforeach()
    endforeach()
endfunction()
