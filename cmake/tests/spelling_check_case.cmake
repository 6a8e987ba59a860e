# Runs scripts/check-spellings on the fixture tree in spelling_fixture/ and
# fails unless it refuses the tree listing exactly the lines of expected.txt:
# every pasted form found, nothing in the definitions or the accepted file.
#   cmake -DPERL=<perl> -DSCRIPT=<check-spellings> -DFIXTURE=<dir> -P spelling_check_case.cmake
execute_process(COMMAND ${PERL} ${SCRIPT} ${FIXTURE}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
file(READ ${FIXTURE}/expected.txt expected)
if(result EQUAL 0)
    message(FATAL_ERROR "The check accepted the fixture:\n${output}${errors}")
endif()
if(NOT output STREQUAL expected)
    message(FATAL_ERROR "Expected:\n${expected}\ngot:\n${output}${errors}")
endif()
