# Usage: cmake -D build_dir= -D prefix= -D config= -D expected=a|b -D datadir= -D appstreamcli=
#              -D update_mime_database= -P this
file(REMOVE_RECURSE ${prefix})
set(config_args)
if(config)
    set(config_args --config ${config})
endif()
execute_process(
    COMMAND ${CMAKE_COMMAND} --install ${build_dir} --prefix ${prefix} ${config_args}
    RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cmake --install into ${prefix} failed (${rc})")
endif()

string(REPLACE "|" ";" expected "${expected}")
foreach(path IN LISTS expected)
    if(NOT EXISTS ${prefix}/${path})
        message(SEND_ERROR "not installed: ${path}")
    endif()
endforeach()

# The menu finds the icon by the desktop entry's Icon= name, so that name must match an installed icon.
file(GLOB desktop_files ${prefix}/${datadir}/applications/*.desktop)
foreach(desktop IN LISTS desktop_files)
    file(STRINGS ${desktop} icon_line REGEX "^Icon=")
    string(REPLACE "Icon=" "" icon_name "${icon_line}")
    file(GLOB_RECURSE icons ${prefix}/${datadir}/icons/hicolor/*/apps/${icon_name}.*)
    if(icon_name STREQUAL "" OR NOT icons)
        message(SEND_ERROR "${desktop}: no installed icon named '${icon_name}'")
    endif()
endforeach()

# A file manager opens a plan with Corvantis only if the installed type claims *.corvantis and the desktop
# entry offers to open that type.
if(NOT update_mime_database)
    message(FATAL_ERROR "update-mime-database is not installed (Debian package shared-mime-info; scripts/setup installs it)")
endif()
# Naming the folder in XDG_DATA_DIRS keeps the tool from warning that applications would not search it.
execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_DIRS=${prefix}/${datadir}
                        ${update_mime_database} ${prefix}/${datadir}/mime
                RESULT_VARIABLE rc ERROR_VARIABLE mime_errors)
if(NOT rc EQUAL 0 OR NOT mime_errors STREQUAL "")
    message(FATAL_ERROR "update-mime-database refused the installed types (${rc}): ${mime_errors}")
endif()
file(STRINGS ${prefix}/${datadir}/mime/globs2 plan_glob REGEX ":application/x-corvantis-plan:\\*\\.corvantis$")
if(NOT plan_glob)
    message(SEND_ERROR "no installed MIME type claims *.corvantis")
endif()
file(STRINGS ${prefix}/${datadir}/mime/globs2 comparison_glob
     REGEX ":application/x-corvantis-comparison:\\*\\.corvantis-comparison$")
if(NOT comparison_glob)
    message(SEND_ERROR "no installed MIME type claims *.corvantis-comparison")
endif()
foreach(desktop IN LISTS desktop_files)
    file(STRINGS ${desktop} mime_line REGEX "^MimeType=")
    file(STRINGS ${desktop} exec_line REGEX "^Exec=")
    if(NOT mime_line MATCHES "^MimeType=(.*;)?application/x-corvantis-plan"
       OR NOT mime_line MATCHES "application/x-corvantis-comparison" OR NOT exec_line MATCHES " %f$")
        message(SEND_ERROR "${desktop}: does not open plan and comparison files (${mime_line}, ${exec_line})")
    endif()
endforeach()

if(NOT appstreamcli)
    message(FATAL_ERROR "appstreamcli is not installed (Debian package appstream; scripts/setup installs it)")
endif()
# validate-tree also checks that the metainfo's launchable names an installed desktop entry.
get_filename_component(root ${prefix} DIRECTORY)
execute_process(COMMAND ${appstreamcli} validate-tree --no-net ${root} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "appstreamcli validate-tree failed on ${root} (${rc})")
endif()
