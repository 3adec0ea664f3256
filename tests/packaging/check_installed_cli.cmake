# Usage: cmake -D build_dir= -D prefix= -D config= -P this. Installs into a scratch prefix, then has the
# installed corvantis-cli write a report, which needs the module from its installed place.
file(REMOVE_RECURSE ${prefix})
set(config_args)
if(config)
    set(config_args --config ${config})
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --install ${build_dir} --prefix ${prefix} ${config_args}
    RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cmake --install into ${prefix} failed (${rc})")
endif()
foreach(page corvantis.1.gz corvantis-cli.1.gz)
    if(NOT EXISTS ${prefix}/share/man/man1/${page})
        message(SEND_ERROR "not installed: share/man/man1/${page}")
    endif()
endforeach()

set(report ${prefix}/report.pdf)
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=QT_QPA_PLATFORM --unset=DISPLAY
            ${prefix}/bin/corvantis-cli --current-age 40 --end-age 65 --growth 7 --contributions 10000
            --principal 50000 --tax 15 --years 25 --desired 40000 --report ${report}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS ${report})
    message(FATAL_ERROR "the installed corvantis-cli wrote no report (${rc}): ${err}")
endif()
if(NOT out MATCHES "^Total Investment Years: 25\n")
    message(FATAL_ERROR "the installed corvantis-cli printed: ${out}")
endif()
