# The downloads for Windows, from the built programs:
#   cmake -DPROGRAMS=<exe;...> -DSTRIP=<strip> -DZIP=<zip> -DWIXL=<wixl> -DMSIBUILD=<msibuild>
#         -DFAKETIME=<faketime> -DSOURCE_DIR=<repository> -DOUT_DIR=<folder> -DVERSION=<x.y.z>
#         -DFILE_VERSION=<x.y.z.0> -DICON=<ico> -DHOMEPAGE=<url> -DBUG_URL=<url>
#         -P make_packages.cmake
# writes OUT_DIR/quillaro-VERSION-windows-x64.zip (the portable programs with the README and the
# licence) and OUT_DIR/quillaro-VERSION-windows-x64.msi. The first program is the one the
# Start-menu shortcut starts.
#
# Both are the same bytes for the same programs: every time in them is SOURCE_DATE_EPOCH (from
# the environment, else the last commit, else 0), and the MSI's product and package codes follow
# from the version, that time and the files.

if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(epoch $ENV{SOURCE_DATE_EPOCH})
else()
    execute_process(COMMAND git -C "${SOURCE_DIR}" log -1 --format=%ct
                    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(NOT epoch MATCHES "^[0-9]+$")
        set(epoch 0)
    endif()
endif()

set(stage "${OUT_DIR}/Quillaro")
file(REMOVE_RECURSE "${stage}")
file(MAKE_DIRECTORY "${stage}")

function(run)
    execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${OUT_DIR}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        string(REPLACE ";" " " command "${ARGN}")
        message(FATAL_ERROR "failed (${status}): ${command}")
    endif()
endfunction()

set(files)
set(programs)
foreach(program IN LISTS PROGRAMS)
    get_filename_component(name "${program}" NAME)
    run("${STRIP}" -o "${stage}/${name}" "${program}")
    list(APPEND files "${name}")
    list(APPEND programs "${name}")
endforeach()
list(GET files 0 SHORTCUT_TARGET)

# The documents as text with CR LF line ends, which Windows opens with a double-click.
configure_file("${CMAKE_CURRENT_LIST_DIR}/README.txt.in" "${stage}/README.txt" @ONLY NEWLINE_STYLE CRLF)
configure_file("${SOURCE_DIR}/LICENSE" "${stage}/LICENSE.txt" @ONLY NEWLINE_STYLE CRLF)
list(APPEND files README.txt LICENSE.txt)

# One time for every file, in the zip and in the MSI's cabinet.
set(staged)
foreach(name IN LISTS files)
    list(APPEND staged "Quillaro/${name}")
endforeach()
run(touch -h -d "@${epoch}" "${stage}" ${staged})

set(base "quillaro-${VERSION}-windows-x64")
file(REMOVE "${OUT_DIR}/${base}.zip")
# The files in a fixed order, with their times and nothing else of the build machine's: no
# extra fields (libarchive writes each file's inode change time), and a zip's times are local
# ones, read here in UTC.
set(ENV{SOURCE_DATE_EPOCH} ${epoch})
string(TIMESTAMP stamp "%Y-%m-%d %H:%M:%S" UTC)
run("${CMAKE_COMMAND}" -E env TZ=UTC "${ZIP}" -X -D -q -9 "${base}.zip" ${staged})

# The product code: the same for the same build, new for any other build of the version (other
# files or another commit's time), so that installing a rebuild replaces the installed one (the
# Upgrade table's range includes the version itself) instead of standing beside it.
set(content "${VERSION} ${epoch}")
foreach(name IN LISTS files)
    file(SHA256 "${stage}/${name}" sum)
    string(APPEND content " ${name}=${sum}")
endforeach()
set(UPGRADE_CODE F19EADD6-511A-4E3D-AE94-387EC9183F27)
string(TOLOWER ${UPGRADE_CODE} namespace)
string(UUID PRODUCT_CODE NAMESPACE ${namespace} NAME "product ${content}" TYPE SHA1 UPPER)
string(UUID PACKAGE_CODE NAMESPACE ${namespace} NAME "package ${content}" TYPE SHA1 UPPER)

# One component a file; its GUID follows from its path, so it stays the same across versions.
set(FILE_COMPONENTS)
set(COMPONENT_REFS)
foreach(name IN LISTS files)
    string(MAKE_C_IDENTIFIER "file_${name}" id)
    string(UUID guid NAMESPACE ${namespace} NAME "INSTALLDIR/${name}" TYPE SHA1)
    string(APPEND FILE_COMPONENTS
           "          <Component Id=\"${id}\" Guid=\"${guid}\" Win64=\"yes\">\n"
           "            <File Id=\"${id}\" Name=\"${name}\" Source=\"Quillaro/${name}\" KeyPath=\"yes\"/>\n"
           "          </Component>\n")
    string(APPEND COMPONENT_REFS "      <ComponentRef Id=\"${id}\"/>\n")
endforeach()
file(COPY_FILE "${ICON}" "${OUT_DIR}/quillaro.ico")
configure_file("${CMAKE_CURRENT_LIST_DIR}/quillaro.wxs.in" "${OUT_DIR}/quillaro.wxs" @ONLY)

# wixl takes the files' sources relative to the folder it runs in, and stamps the summary with
# the time it runs at, for which it has no option: it runs at SOURCE_DATE_EPOCH.
file(REMOVE "${OUT_DIR}/${base}.msi")
set(at_epoch "${CMAKE_COMMAND}" -E env TZ=UTC "${FAKETIME}" -f "${stamp}")
run(${at_epoch} "${WIXL}" -a x64 -o "${base}.msi" quillaro.wxs)
# What wixl leaves out or gets wrong, mended in its tables:
# - the upgrade range includes this version itself (wixl drops IncludeMaximum), so that a
#   rebuild of the version replaces the installed one, and the features carry over;
# - the programs' versions in the File table, by which Windows Installer decides whether to
#   replace a file (a versioned file has no hash);
# - the package code, for which wixl draws a random one.
set(queries
    "DELETE FROM `Upgrade` WHERE `ActionProperty` = 'WIX_UPGRADE_DETECTED'"
    "INSERT INTO `Upgrade` (`UpgradeCode`, `VersionMin`, `VersionMax`, `Attributes`, `ActionProperty`) VALUES ('{${UPGRADE_CODE}}', '0.0.0', '${VERSION}', 769, 'WIX_UPGRADE_DETECTED')")
foreach(name IN LISTS programs)
    string(MAKE_C_IDENTIFIER "file_${name}" id)
    list(APPEND queries
         "UPDATE `File` SET `Version` = '${FILE_VERSION}', `Language` = '1033' WHERE `File` = '${id}'"
         "DELETE FROM `MsiFileHash` WHERE `File_` = '${id}'")
endforeach()
set(query_options)
foreach(query IN LISTS queries)
    list(APPEND query_options -q "${query}")
endforeach()
run(${at_epoch} "${MSIBUILD}" "${base}.msi" ${query_options})
# Not through run(): its list would split the template "x64;1033" in two.
execute_process(COMMAND ${at_epoch} "${MSIBUILD}" "${base}.msi" -s
                        "Quillaro ${VERSION}, an exact calculator for decimal numbers of any length"
                        "The Quillaro developers" "x64;1033" "{${PACKAGE_CODE}}"
                WORKING_DIRECTORY "${OUT_DIR}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${MSIBUILD} -s ${base}.msi failed")
endif()
message(STATUS "Windows downloads: ${OUT_DIR}/${base}.zip ${OUT_DIR}/${base}.msi")
