# corvantis-cli with its report module, the manual pages and the changelog. Included from
# packaging/CMakeLists.txt, after the install rules of the program.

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
