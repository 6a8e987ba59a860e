# Configures a small project that calls orv_pdf_deflate_level_option()
# (cmake/pdf_deflate_level.cmake) with one case's zlib, and fails unless
# the option comes out as the case expects, or the configuration fails
# with the expected message.
#   cmake -DCASE=<name> -DMODULE=<pdf_deflate_level.cmake> -DWORK=<dir>
#         -DGENERATOR=<generator> -DZLIB_STATIC=<libz.a> -P pdf_deflate_level_case.cmake
set(source ${WORK}/${CASE}/src)
set(binary ${WORK}/${CASE}/build)
file(REMOVE_RECURSE ${WORK}/${CASE})
file(WRITE ${source}/CMakeLists.txt
     "cmake_minimum_required(VERSION 3.25)\n"
     "project(deflate_option C)\n"
     "find_package(Qt6 REQUIRED COMPONENTS Core)\n"
     "find_package(ZLIB REQUIRED)\n"
     "include(${MODULE})\n"
     "orv_pdf_deflate_level_option()\n"
     "message(STATUS \"option: \${ORV_PDF_DEFLATE_LEVEL_OVERRIDE}\")\n")

if(CASE STREQUAL "shared_zlib")
    set(arguments "")
    set(expected "option: ON")
elseif(CASE STREQUAL "static_library_named")
    set(arguments -DZLIB_LIBRARY=${ZLIB_STATIC})
    set(expected "option: OFF")
elseif(CASE STREQUAL "static_libraries_preferred")
    set(arguments -DZLIB_USE_STATIC_LIBS=ON)
    set(expected "option: OFF")
elseif(CASE STREQUAL "static_asked_to_override")
    set(arguments -DZLIB_LIBRARY=${ZLIB_STATIC} -DORV_PDF_DEFLATE_LEVEL_OVERRIDE=ON)
    set(expected "ORV_PDF_DEFLATE_LEVEL_OVERRIDE cannot work here: zlib is linked statically")
elseif(CASE STREQUAL "shared_turned_off")
    set(arguments -DORV_PDF_DEFLATE_LEVEL_OVERRIDE=OFF)
    set(expected "option: OFF")
else()
    message(FATAL_ERROR "no case ${CASE}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -S ${source} -B ${binary} -G ${GENERATOR} ${arguments}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE result)
string(REPLACE "\n" " " text "${out} ${err}")
string(REGEX REPLACE " +" " " text "${text}")
string(FIND "${text}" "${expected}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "case ${CASE}: expected \"${expected}\", got (status ${result}):\n${out}\n${err}")
endif()
