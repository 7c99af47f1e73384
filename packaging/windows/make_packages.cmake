# The downloads for Windows, from the built programs:
#   cmake -DPROGRAMS=<exe;...> -DSTRIP=<strip> -DWIXL=<wixl> -DSOURCE_DIR=<repository>
#         -DOUT_DIR=<folder> -DVERSION=<x.y.z> -DDISPLAY_VERSION=<text> -P make_packages.cmake
# writes OUT_DIR/quillaro-DISPLAY_VERSION-windows-x64.zip (the portable programs with the README
# and the licence) and OUT_DIR/quillaro-DISPLAY_VERSION-windows-x64.msi. The first program is the
# one the Start-menu shortcut starts.

set(stage "${OUT_DIR}/Quillaro")
file(REMOVE_RECURSE "${stage}")
file(MAKE_DIRECTORY "${stage}")

set(files)
foreach(program IN LISTS PROGRAMS)
    get_filename_component(name "${program}" NAME)
    execute_process(COMMAND "${STRIP}" -o "${stage}/${name}" "${program}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${STRIP} ${program} failed")
    endif()
    list(APPEND files "${name}")
endforeach()
list(GET files 0 SHORTCUT_TARGET)

# Documents as .txt, which Windows opens with a double-click.
foreach(document README.md LICENSE)
    if(EXISTS "${SOURCE_DIR}/${document}")
        get_filename_component(name "${document}" NAME_WE)
        configure_file("${SOURCE_DIR}/${document}" "${stage}/${name}.txt" COPYONLY)
        list(APPEND files "${name}.txt")
    endif()
endforeach()

set(base "quillaro-${DISPLAY_VERSION}-windows-x64")
file(REMOVE "${OUT_DIR}/${base}.zip")
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "${base}.zip" --format=zip Quillaro
                WORKING_DIRECTORY "${OUT_DIR}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "writing ${base}.zip failed")
endif()

# One component a file; its GUID follows from its path, so it stays the same across versions.
set(FILE_COMPONENTS)
set(COMPONENT_REFS)
foreach(name IN LISTS files)
    string(MAKE_C_IDENTIFIER "file_${name}" id)
    string(UUID guid NAMESPACE f19eadd6-511a-4e3d-ae94-387ec9183f27 NAME "INSTALLDIR/${name}" TYPE SHA1)
    string(APPEND FILE_COMPONENTS
           "          <Component Id=\"${id}\" Guid=\"${guid}\" Win64=\"yes\">\n"
           "            <File Id=\"${id}\" Name=\"${name}\" Source=\"Quillaro/${name}\" KeyPath=\"yes\"/>\n"
           "          </Component>\n")
    string(APPEND COMPONENT_REFS "      <ComponentRef Id=\"${id}\"/>\n")
endforeach()
configure_file("${CMAKE_CURRENT_LIST_DIR}/quillaro.wxs.in" "${OUT_DIR}/quillaro.wxs" @ONLY)

# wixl takes the files' sources relative to the folder it runs in.
execute_process(COMMAND "${WIXL}" -a x64 -o "${base}.msi" quillaro.wxs WORKING_DIRECTORY "${OUT_DIR}"
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${WIXL} failed on ${OUT_DIR}/quillaro.wxs")
endif()
message(STATUS "Windows downloads: ${OUT_DIR}/${base}.zip ${OUT_DIR}/${base}.msi")
