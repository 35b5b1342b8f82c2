# Every unity batch of a test binary compiled as one, for its syntax alone. The batches are
# cut by count, so a file added anywhere moves the others into new company: two files that
# define a struct, class, function or alias of one name (in their anonymous namespaces, or
# over a name of the program's) must fail here at once, not in a later change whose
# batches bring them together. Two functions of one name that differ in their parameters
# overload each other, and a macro defined twice is only warned of: neither fails here.
# Run as: cmake -DBUILD=<build dir> -DBINARY=<test binary> -P OneBatch.cmake
cmake_minimum_required(VERSION 3.25)

# The batches as CMake writes them for the binary, in the order of their numbers.
set(unity ${BUILD}/tests/CMakeFiles/${BINARY}.dir/Unity)
file(GLOB batches ${unity}/unity_*_cxx.cxx)
if(NOT batches)
    message(FATAL_ERROR "${BINARY} has no unity batches in ${unity}: build the tests first")
endif()
set(together "")
foreach(batch ${batches})
    file(READ ${batch} text)
    string(APPEND together "${text}")
endforeach()
set(source ${BUILD}/tests/${BINARY}_one_batch.cxx)
file(WRITE ${source} "${together}")

# The command that compiles the first batch, from the build's compilation database (a JSON
# string: "\\" stands for a backslash, "\"" for a quote), made to check the syntax of the
# one batch and to write nothing.
file(READ ${BUILD}/compile_commands.json database)
string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" first "${unity}/unity_0_cxx.cxx")
string(REGEX MATCH "\"command\": \"([^\n]*)\",\n  \"file\": \"${first}\"" found "${database}")
if(NOT found)
    message(FATAL_ERROR "The compilation database of ${BUILD} has no command for ${unity}/unity_0_cxx.cxx")
endif()
set(command "${CMAKE_MATCH_1}")
string(REPLACE "\\\\" "\n" command "${command}")
string(REPLACE "\\\"" "\"" command "${command}")
string(REPLACE "\n" "\\" command "${command}")
string(REGEX REPLACE " -MD -MT [^ ]+ -MF [^ ]+" "" command "${command}")
# The batch compiled is named as written, quoted where its folder holds a blank.
string(REGEX REPLACE " -o [^ ]+ -c (\"[^\"]*\"|[^ ]+)" " -fsyntax-only \"${source}\"" command "${command}")

execute_process(COMMAND sh -c "${command}" WORKING_DIRECTORY ${BUILD} RESULT_VARIABLE code ERROR_VARIABLE errors)
file(REMOVE ${source})
if(NOT code EQUAL 0)
    message(FATAL_ERROR "The test files of ${BINARY} cannot share one batch; each helper needs a name "
                        "of its own:\n${errors}")
endif()
list(LENGTH batches count)
message(STATUS "The unity batches of ${BINARY} (${count}) compile as one")
