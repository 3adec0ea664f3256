# Usage: cmake -D build_dir= -D prefix= -D config= -D expected=a|b -D datadir= -D appstreamcli= -P this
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

if(NOT appstreamcli)
    message(FATAL_ERROR "appstreamcli is not installed (Debian package appstream; scripts/setup installs it)")
endif()
# validate-tree also checks that the metainfo's launchable names an installed desktop entry.
get_filename_component(root ${prefix} DIRECTORY)
execute_process(COMMAND ${appstreamcli} validate-tree --no-net ${root} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "appstreamcli validate-tree failed on ${root} (${rc})")
endif()
