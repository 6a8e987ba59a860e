# The tests of a test program run in a few processes, not in one each. A
# process of a test program takes up to half a second to start in the
# sanitizer build (the loader, the sanitizers' set-up, Qt with its fonts,
# the parsed resources), longer than most of its tests take, and with one
# process per test that start was most of the suite's time. Each process
# runs one shard of the program's tests (GoogleTest's GTEST_TOTAL_SHARDS and
# GTEST_SHARD_INDEX: every SHARDS-th test, in the program's order), so that
# ctest still spreads a large program over the processors: give a program
# as many shards as its run in the sanitizer build has half minutes.
#
# ctest names a shard <program>.<index> (the program alone with one shard);
# the output of a failing shard names the failing tests. One test runs alone
# by the program's own --gtest_filter.
#
# In the optimised build a test program's own sources carry line tables
# only (-g1: enough for a backtrace, no variables): with full debug
# information g++ takes a third longer over each of them, and the test
# sources are most of that build's compile time. The libraries under test
# keep their full debug information.
function(orv_test_program target)
    target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo>:-g1>)
    cmake_parse_arguments(ARG "" "SHARDS" "" ${ARGN})
    if(NOT ARG_SHARDS)
        set(ARG_SHARDS 1)
    endif()
    math(EXPR last "${ARG_SHARDS} - 1")
    foreach(index RANGE ${last})
        if(ARG_SHARDS EQUAL 1)
            set(name ${target})
        else()
            set(name ${target}.${index})
        endif()
        add_test(NAME ${name} COMMAND ${target} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
        set_tests_properties(${name} PROPERTIES
            ENVIRONMENT "GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${index}")
    endforeach()
endfunction()
