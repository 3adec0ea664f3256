# corvantis-cli with its report module, the manual pages and the changelog, and the lintian check of the
# package that carries them. Included from packaging/CMakeLists.txt, after the install rules of the program.

if(TARGET corvantis-cli)
    set_target_properties(corvantis-cli corvantis_cli_report PROPERTIES INSTALL_RPATH "")
    install(TARGETS corvantis-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    # A private module, which the program finds relative to its own folder.
    install(TARGETS corvantis_cli_report LIBRARY DESTINATION ${corvantis_cli_module_dir})
endif()

# Debian wants manual pages and changelogs compressed with gzip -9n: no name or time stamp in the archive.
find_program(GZIP gzip REQUIRED)
set(compressed_docs)
foreach(source corvantis.1 corvantis-cli.1 changelog)
    set(compressed ${CMAKE_CURRENT_BINARY_DIR}/${source}.gz)
    add_custom_command(OUTPUT ${compressed}
        COMMAND ${GZIP} -9n -c ${CMAKE_CURRENT_SOURCE_DIR}/${source} > ${compressed}
        DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${source}
        VERBATIM)
    list(APPEND compressed_docs ${compressed})
endforeach()
add_custom_target(corvantis_compressed_docs ALL DEPENDS ${compressed_docs})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/corvantis.1.gz ${CMAKE_CURRENT_BINARY_DIR}/corvantis-cli.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The package's version has no Debian revision, so Debian counts it native: its changelog is changelog.gz.
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

if(TARGET corvantis-cli)
    add_test(NAME packaging.installed_cli COMMAND ${CMAKE_COMMAND}
        -D build_dir=${PROJECT_BINARY_DIR} -D prefix=${CMAKE_CURRENT_BINARY_DIR}/installed_cli/usr -D config=$<CONFIG>
        -P ${PROJECT_SOURCE_DIR}/tests/packaging/check_installed_cli.cmake)
endif()

# The package check builds the package first (a fixture), then lets lintian fail on any error or warning. A
# package of sanitizer-built programs is nobody's to ship, so that build leaves the check out.
if(CORVANTIS_SANITIZE)
    return()
endif()
add_test(NAME packaging.deb_built
    COMMAND ${CMAKE_COMMAND} --build ${PROJECT_BINARY_DIR} --config $<CONFIG> --target package)
set_tests_properties(packaging.deb_built PROPERTIES FIXTURES_SETUP corvantis_deb TIMEOUT 600 RUN_SERIAL ON)
find_program(LINTIAN lintian)
if(LINTIAN)
    add_test(NAME packaging.lintian COMMAND ${CMAKE_COMMAND}
        -D build_dir=${PROJECT_BINARY_DIR} -D version=${PROJECT_VERSION} -D lintian=${LINTIAN}
        -P ${PROJECT_SOURCE_DIR}/tests/packaging/run_lintian.cmake)
else()
    add_test(NAME packaging.lintian COMMAND ${CMAKE_COMMAND}
        -D tool=lintian -D package=lintian -P ${require_tool})
endif()
set_tests_properties(packaging.lintian PROPERTIES FIXTURES_REQUIRED corvantis_deb TIMEOUT 600)
