# Runs the layer check (cmake/layers.cmake) on a copy of the fixture tree in
# layer_fixture/ with one case's files added, and fails unless the check
# passes or fails as the case expects, with the expected message.
#   cmake -DCASE=<name> -DFIXTURE=<dir> -DWORK=<dir> -DLAYERS=<layers.cmake>
#         -DGENERATOR=<generator> -DCXX=<compiler> -P layer_check_case.cmake
set(tree ${WORK}/${CASE})
file(REMOVE_RECURSE ${tree})
file(COPY ${FIXTURE}/ DESTINATION ${tree}/src)
set(dual ${tree}/src/dual)

# Each case: the files it adds, and the message the check gives ("" for a
# tree the check accepts).
if(CASE STREQUAL "clean")
    set(expected "")
elseif(CASE STREQUAL "reader_includes_dialog_by_folder")
    file(WRITE ${dual}/extra.cpp "#include \"dual/dialog.h\"\n")
    file(APPEND ${dual}/CMakeLists.txt "target_sources(fx_reader PRIVATE extra.cpp)\n")
    set(expected "dual/extra.cpp includes \"dual/dialog.h\", which belongs to fx_dialog, not below fx_reader: fx_reader may use only fx_base")
elseif(CASE STREQUAL "reader_includes_dialog_beside")
    file(WRITE ${dual}/extra.cpp "#include \"dialog.h\"\n")
    file(APPEND ${dual}/CMakeLists.txt "target_sources(fx_reader PRIVATE extra.cpp)\n")
    set(expected "dual/extra.cpp includes \"dialog.h\", which belongs to fx_dialog, not below fx_reader")
elseif(CASE STREQUAL "reader_includes_dialog_below")
    file(WRITE ${dual}/parts/layout.h "#pragma once\n")
    file(WRITE ${dual}/extra.cpp "#include \"parts/layout.h\"\n")
    file(APPEND ${dual}/CMakeLists.txt "target_sources(fx_dialog PRIVATE parts/layout.h)\n"
                                       "target_sources(fx_reader PRIVATE extra.cpp)\n")
    set(expected "dual/extra.cpp includes \"parts/layout.h\", which belongs to fx_dialog, not below fx_reader")
elseif(CASE STREQUAL "reader_test_includes_dialog")
    file(WRITE ${dual}/tests/reader_test.cpp "#include \"dual/dialog.h\"\nint main() {}\n")
    file(APPEND ${dual}/CMakeLists.txt
         "add_executable(fx_reader_tests tests/reader_test.cpp)\n"
         "target_link_libraries(fx_reader_tests PRIVATE fx_reader)\n"
         "orv_layer_member(fx_reader_tests fx_reader)\n")
    set(expected "dual/tests/reader_test.cpp includes \"dual/dialog.h\", which belongs to fx_dialog, not below fx_reader")
elseif(CASE STREQUAL "header_in_no_library")
    file(WRITE ${dual}/stray.h "#pragma once\n")
    set(expected "dual/stray.h is in no library's sources: its folder holds fx_reader and fx_dialog")
elseif(CASE STREQUAL "core_includes_folder_above")
    file(WRITE ${tree}/src/base/extra.cpp "#include \"dual/reader.h\"\n")
    file(APPEND ${tree}/src/base/CMakeLists.txt "target_sources(fx_base PRIVATE extra.cpp)\n")
    set(expected "base/extra.cpp includes \"dual/reader.h\", which belongs to fx_reader, not below fx_base: fx_base may use only nothing")
elseif(CASE STREQUAL "backend_includes_framework_header")
    file(WRITE ${tree}/src/platform/qt/extra.cpp "#include \"platform/wnd.h\"\n")
    set(expected "platform/qt/extra.cpp includes \"platform/wnd.h\", which is the framework's: the backend includes only the face, platform/backend/")
elseif(CASE STREQUAL "framework_includes_backend_header")
    file(WRITE ${tree}/src/platform/extra.cpp "#include \"platform/qt/window_impl.h\"\n")
    set(expected "platform/extra.cpp includes \"platform/qt/window_impl.h\", which is the Qt backend's: the framework classes reach it through the face, platform/backend/")
elseif(CASE STREQUAL "framework_includes_backend_header_beside")
    file(WRITE ${tree}/src/platform/qt/window_impl.h "#pragma once\n")
    file(WRITE ${tree}/src/platform/extra.cpp "#include \"qt/window_impl.h\"\n")
    set(expected "platform/extra.cpp includes \"qt/window_impl.h\", which is the Qt backend's: the framework classes reach it through the face, platform/backend/")
elseif(CASE STREQUAL "face_includes_framework_header")
    file(WRITE ${tree}/src/platform/backend/extra.h "#include \"platform/wnd.h\"\n")
    set(expected "platform/backend/extra.h includes \"platform/wnd.h\", which is a framework class's header: the face includes only itself")
else()
    message(FATAL_ERROR "Unknown case ${CASE}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -S ${tree}/src -B ${tree}/build -G ${GENERATOR}
                        -DCMAKE_CXX_COMPILER=${CXX} -DORV_LAYERS_CMAKE=${LAYERS}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
# CMake wraps its error messages; compare them as one line.
string(REGEX REPLACE "[ \t\n]+" " " flat "${output}")
if(expected STREQUAL "")
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "The check refused a tree that keeps its layers:\n${output}")
    endif()
else()
    if(result EQUAL 0)
        message(FATAL_ERROR "The check accepted the tree; expected: ${expected}")
    endif()
    string(FIND "${flat}" "${expected}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "Expected the message\n  ${expected}\ngot:\n${output}")
    endif()
endif()
file(REMOVE_RECURSE ${tree})
