# Usage: cmake -D build_dir= -D version= -D lintian= -P this. Runs lintian on the package the build made.
file(GLOB packages ${build_dir}/corvantis_${version}_*.deb)
list(LENGTH packages count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one corvantis_${version}_*.deb in ${build_dir}, found ${count}: ${packages}")
endif()
execute_process(
    COMMAND ${lintian} --fail-on error,warning --tag-display-limit 0 ${packages}
    RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "lintian found errors or warnings in ${packages} (${rc})")
endif()
message(STATUS "lintian: ${packages} is clean")
