# Every place that states the version states the one set in CMake:
#   cmake -DHEADER=<quillaro_version.h> [-DMETAINFO=<metainfo.xml>] [-DCPACK_CONFIG=<CPackConfig.cmake>]
#         -DPROGRAMS=<program;...> [-DEMULATOR=<runner>] -P version_agreement_test.cmake
# A cross-built program runs through EMULATOR.

file(STRINGS "${HEADER}" display REGEX "^#define QUILLARO_DISPLAY_VERSION ")
string(REGEX REPLACE ".*\"(.*)\".*" "\\1" display "${display}")
file(STRINGS "${HEADER}" date REGEX "^#define QUILLARO_RELEASE_DATE ")
string(REGEX REPLACE ".*\"(.*)\".*" "\\1" date "${date}")
if(NOT display MATCHES "^[0-9]+\\.[0-9][0-9][a-z]?$")
    message(FATAL_ERROR "no display version in ${HEADER}: [${display}]")
endif()

function(expect what actual expected)
    if(NOT actual STREQUAL expected)
        message(SEND_ERROR "${what}: [${actual}], expected [${expected}]")
    endif()
endfunction()

if(METAINFO)
    file(READ "${METAINFO}" metainfo)
    string(REGEX MATCH "<release version=\"([^\"]*)\" date=\"([^\"]*)\"" release "${metainfo}")
    expect("metainfo's newest release" "${CMAKE_MATCH_1} ${CMAKE_MATCH_2}" "${display} ${date}")
endif()

if(CPACK_CONFIG)
    include("${CPACK_CONFIG}")
    expect("Debian package version" "${CPACK_DEBIAN_PACKAGE_VERSION}" "${display}")
endif()

foreach(program IN LISTS PROGRAMS)
    get_filename_component(name "${program}" NAME_WE)
    execute_process(COMMAND ${EMULATOR} "${program}" --version TIMEOUT 20 OUTPUT_VARIABLE out
                    RESULT_VARIABLE status)
    string(REGEX MATCH "^[^\r\n]*" first_line "${out}")
    expect("${name} --version" "${status}: ${first_line}" "0: ${name} (Quillaro) ${display}")
endforeach()
