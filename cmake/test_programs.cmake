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
# sources are most of that build's compile time. They are also optimised
# less (-O1: an eighth less processor time for g++ on the largest of them,
# and a larger share with the precompiled headers). The libraries under
# test keep -O2 and their full debug information: the code users run is
# what the tests exercise.
#
# With ORV_SHUFFLE_TESTS (on in the sanitizer preset) each process runs its
# shard's tests in a random order, its seed printed at the start ("Note:
# Randomizing tests' orders with a seed of N"), so a test that passes only
# because one before it set something up fails. The same order runs again
# with the shard's variables and the seed:
#   GTEST_TOTAL_SHARDS=12 GTEST_SHARD_INDEX=3 build/asan/app/tests/orv_app_ui_tests \
#       --gtest_shuffle --gtest_random_seed=N
# Every test program's main() also fails a test that leaves a window open or
# a handler, hook or setting of the process changed (base/testing/
# left_behind_check.h).
option(ORV_SHUFFLE_TESTS "Run each test process's tests in a random order" OFF)

function(orv_test_program target)
    target_compile_options(${target} PRIVATE "$<$<CONFIG:RelWithDebInfo>:-g1;-O1>")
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
        set(environment "GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${index}")
        if(ORV_SHUFFLE_TESTS)
            list(APPEND environment "GTEST_SHUFFLE=1")
        endif()
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}")
    endforeach()
endfunction()
