# Reference pictures (docs/dev/pictures.md): a test program that compares
# the pictures it writes (EXPECT_MATCHES_REFERENCE of
# platform/testing/reference_picture.h) names its set of references, the
# folder tests/references/<set>. A picture that differs, or has no
# reference yet, is kept in the build tree's pictures-to-accept/<set>, from
# where scripts/accept-pictures copies it over the reference.
function(orv_reference_pictures target set)
    target_compile_definitions(${target} PRIVATE
        ORV_REFERENCE_PICTURES="${CMAKE_SOURCE_DIR}/tests/references/${set}"
        ORV_PICTURES_TO_ACCEPT="${CMAKE_BINARY_DIR}/pictures-to-accept/${set}")
    # The folder the program's tests write their pictures to, made before
    # any test runs: ctest runs them in parallel and the slowest first, so
    # no test may count on another having made it.
    file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/drawn)
endfunction()
