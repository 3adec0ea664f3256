# Fails when any C++ file of the tree differs from what .clang-format lays out. Run with
# -DSOURCE_DIR=<tree> -DCLANG_FORMAT=<program>; the files are found at test time, so new ones count at once.
file(GLOB_RECURSE sources LIST_DIRECTORIES false RELATIVE ${SOURCE_DIR}
    ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.h)
list(FILTER sources EXCLUDE REGEX "^(build|\\.git)/")
list(TRANSFORM sources PREPEND ${SOURCE_DIR}/)
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${sources} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "clang-format would change the files named above: run ${CLANG_FORMAT} -i on them")
endif()
list(LENGTH sources count)
message(STATUS "${count} files laid out as .clang-format says")
